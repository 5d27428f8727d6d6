// BASE_ROLL_COUNT_LIST and HERO_COOLTIME_LIST, the lists read during play, as their load-time check reads
// them: a list the check takes gives every stage a roll count and every battle a cool time in range.
#include "FuzzSettings.h"
#include "config/RemoteListCheck.h"
#include "platform/DocumentCodec.h"
#include "platform/RemoteConfigAccess.h"

namespace {

void Check(const char* key, const std::string& text, void (*check)()) {
    ConfigTest::Fixture fixture(ConfigTest::Fixture::With(key, text));
    try {
        check();
    } catch (const Mirel_Utils::RemoteConfigError& refused) {
        Fuzz::Expect(refused.key() == key, "a refused list does not name its key");
        return;
    }
    if (std::string(key) == "BASE_ROLL_COUNT_LIST") {
        for (int32_t rolls : Mirel_Utils::RemoteConfigAccess::GetList<int32_t>(key))
            Fuzz::Expect(rolls >= 1 && rolls <= App::RemoteListCheck::kMaxRollCount, "a roll count out of range was taken");
    } else {
        for (double seconds : Mirel_Utils::RemoteConfigAccess::GetList<double>(key))
            Fuzz::Expect(seconds > 0 && seconds <= App::RemoteListCheck::kMaxCoolTimeSeconds, "a cool time out of range was taken");
    }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    static const bool quiet = (Fuzz::QuietLog(), true);
    (void)quiet;
    const std::string text = Fuzz::Text(data, size);
    // A remote value's text comes out of a JSON document, so it is always UTF-8.
    if (!Platform::DocumentCodec::IsValidUtf8(text)) return 0;
    Check("BASE_ROLL_COUNT_LIST", text, &App::RemoteListCheck::CheckRollCounts);
    Check("HERO_COOLTIME_LIST", text, &App::RemoteListCheck::CheckHeroCoolTimes);
    return 0;
}
