/*
 * Follows a data asset from registration in the scene's resources to its life as a singleton. The
 * first call of Instance picks the registered asset, or makes one if there is none, and puts a
 * BehaviourProxy on a scene object that passes lifecycle calls on to it. Later calls return the
 * same asset silently. TallyAsset carries a label to show which asset was chosen and counters to
 * show which calls reached it. The instance belongs to the current scene, so the tests build a new
 * Scene to start clean.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/AssetSingleton.h"
#include "engine/BehaviourProxy.h"
#include "engine/FrameLoop.h"
#include "engine/Log.h"
#include "engine/Scene.h"

namespace {

using Engine::FrameLoop;
using Engine::LogCapture;
using Engine::LogLevel;
using Engine::Scene;

// A data asset that counts the lifecycle calls its proxy passes on.
class TallyAsset : public App::AssetSingleton<TallyAsset> {
public:
    // Tells a registered asset from one made at run time, whose label stays empty.
    std::string label;
    int awakes = 0;
    int starts = 0;
    int updates = 0;
    int fixedUpdates = 0;

    void Awake() override { ++awakes; }
    void Start() override { ++starts; }
    void Update() override { ++updates; }
    void FixedUpdate() override { ++fixedUpdates; }
};

std::shared_ptr<TallyAsset> MakeAsset(const std::string& label) {
    auto asset = std::make_shared<TallyAsset>();
    asset->label = label;
    return asset;
}

struct RegistrationCase {
    const char* name;
    std::vector<std::string> registered;
    std::string expectedLabel;  // empty: the one made at run time
    const char* expectedError;  // null: no error
};

TEST(AssetSingletonTest, InstanceUsesTheRegisteredAssetOrLogsWhy) {
    const RegistrationCase cases[] = {
        {"one", {"shipped"}, "shipped", nullptr},
        {"two", {"first", "second"}, "first", "[TallyAsset] There must be only one TallyAsset asset, but 2 were found"},
        {"none", {}, "", "[TallyAsset] No TallyAsset asset was found; an empty one is created at run time and will not persist"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        Scene scene;
        for (const auto& label : c.registered) scene.resources().Add(MakeAsset(label));
        LogCapture log;

        // Asked before the first access: IsBuilt reports the state without creating the instance,
        // even when an asset is registered.
        EXPECT_FALSE(TallyAsset::IsBuilt());
        TallyAsset* asset = TallyAsset::Instance();
        ASSERT_NE(asset, nullptr);
        EXPECT_TRUE(TallyAsset::IsBuilt());
        EXPECT_EQ(asset->label, c.expectedLabel);
        if (c.expectedError) {
            EXPECT_TRUE(log.Contains(LogLevel::ERROR, c.expectedError));
        } else {
            EXPECT_TRUE(log.Texts(LogLevel::ERROR).empty());
        }

        // Drops the lines of the first access so that the emptiness check below covers the second
        // access alone.
        log.Clear();
        EXPECT_EQ(TallyAsset::Instance(), asset);
        EXPECT_TRUE(log.Lines().empty()) << "a later access is silent";
    }
}

TEST(AssetSingletonTest, EachSceneStartsWithoutAnInstance) {
    TallyAsset* first = nullptr;
    {
        // This scene ends with the inner block, before the second one is made, and its instance
        // must not carry over.
        Scene scene;
        scene.resources().Add(MakeAsset("old scene"));
        first = TallyAsset::Instance();
        EXPECT_EQ(first->label, "old scene");
    }
    Scene scene;
    scene.resources().Add(MakeAsset("new scene"));
    EXPECT_FALSE(TallyAsset::IsBuilt());
    EXPECT_EQ(TallyAsset::Instance()->label, "new scene");
}

TEST(AssetSingletonTest, TheAssetLivesOnOneProxyObjectNamedAfterItsType) {
    Scene scene;
    FrameLoop loop(scene);
    auto shipped = MakeAsset("shipped");
    scene.resources().Add(shipped);

    TallyAsset* asset = TallyAsset::Instance();
    TallyAsset::Instance();
    auto* holder = scene.Find("TallyAsset");
    ASSERT_NE(holder, nullptr);
    EXPECT_TRUE(holder->activeSelf());
    auto* proxy = holder->GetComponent<App::BehaviourProxy>();
    ASSERT_NE(proxy, nullptr);
    EXPECT_EQ(proxy->Parent, asset);
    EXPECT_EQ(scene.Root().children().size(), 1u) << "a second access makes no second object";

    // Parent is in place before the proxy wakes, so the asset sees its creation exactly once.
    EXPECT_EQ(asset->awakes, 1);
    // Creating the proxy wakes the asset at once, but Start waits for the first frame. Three
    // frames then give one Start and three Updates.
    EXPECT_EQ(asset->starts, 0);
    loop.StepFrames(3);
    EXPECT_EQ(asset->awakes, 1);
    EXPECT_EQ(asset->starts, 1);
    EXPECT_EQ(asset->updates, 3);
    // Called by hand. The total of 1 also shows that the three frames stepped above ran no fixed
    // update of their own.
    proxy->FixedUpdate();
    EXPECT_EQ(asset->fixedUpdates, 1);

    holder->SetActive(false);
    loop.Step();
    // Even a direct call is not passed on while the object is inactive, so the count stays at 1.
    proxy->FixedUpdate();
    EXPECT_EQ(asset->updates, 3);
    EXPECT_EQ(asset->fixedUpdates, 1);
}

TEST(AssetSingletonTest, NullEntriesOfAFailedLoadAreNotAssets) {
    Scene scene;
    // The null entry comes first: if it were counted, two assets would be found, an error logged
    // and the null one chosen.
    scene.resources().Add(std::shared_ptr<TallyAsset>());
    scene.resources().Add(MakeAsset("loaded"));
    LogCapture log;
    EXPECT_EQ(TallyAsset::Instance()->label, "loaded");
    EXPECT_TRUE(log.Texts(LogLevel::ERROR).empty());
}

}  // namespace
