// A stored save document read by the game's own loaders: the text is decoded as the database decodes it
// and put where the user, inventory and first board documents live, and the whole save is loaded as at a
// start. Any document is either refused or loaded into what the game can reach (no negative stage count,
// holding or heart count); never an exception, an abort or undefined behaviour.

#include <memory>
#include <optional>

#include "FuzzSupport.h"
#include "core/CoreSceneFixture.h"
#include "persistence/GameSaveManager.h"
#include "persistence/SignInManager.h"
#include "platform/AuthService.h"
#include "platform/DocumentCodec.h"
#include "platform/MemoryDocumentDatabase.h"

namespace {

constexpr const char* kUid = "FuzzPlayer000000000000000000";

class SignedInAuth : public Platform::AuthService {
public:
    std::optional<Platform::AuthUser> CurrentUser() const override {
        return Platform::AuthUser{.uid = kUid, .isAnonymous = true, .providerId = "", .displayName = "", .email = "", .photoUrl = ""};
    }
    void SetStateChangedHandler(Platform::AuthStateHandler handler) override { handler(); }
    void SignInAnonymously(Platform::AuthCompletion) override {}
    void SignInWithCredential(const std::string&, const std::string&, const std::string&, Platform::AuthCompletion) override {}
    void LinkWithCredential(const std::string&, const std::string&, Platform::AuthCompletion) override {}
    void SignOut() override {}
};

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    static const bool quiet = (Fuzz::QuietLog(), true);
    (void)quiet;
    auto document = Platform::DocumentCodec::Decode(Fuzz::Text(data, size));
    if (!document) return 0;

    CoreTest::CoreScene world;
    auto database = std::make_shared<Platform::MemoryDocumentDatabase>(world.scene.dispatcher());
    world.scene.services().Set<Platform::DocumentDatabase>(database);
    world.scene.services().Set<Platform::AuthService>(std::make_shared<SignedInAuth>());
    App::SignInManager::Instance()->Init();
    const Platform::DocumentPath user{"userData", kUid};
    for (const auto& path : {user, Platform::DocumentPath{"userInventory", kUid}, user.Child("boardData").Child("0")})
        database->ReplaceDocument(path, *document, nullptr);
    world.scene.dispatcher().Drain();

    std::optional<bool> loaded;
    App::GameSaveManager::LoadSaveData([&](const Platform::DocumentStatus& status) { loaded = status.ok; });
    for (int round = 0; round < 8; ++round) {
        database->Flush();
        world.scene.dispatcher().Drain();
    }
    Fuzz::Expect(loaded.has_value(), "loading a save never ended");
    if (*loaded) {
        const App::UserState& state = *world.user;
        for (int32_t count : state.StageCountList()) Fuzz::Expect(count >= 0, "a negative stage count was loaded");
        Fuzz::Expect(state.Credit() >= 0 && state.Diamond() >= 0, "a negative holding was loaded");
        Fuzz::Expect(state.Heart() >= 0, "a negative heart count was loaded");
    }
    return 0;
}
