/*
 * Checks which background music the four page presenters start and keep as page, focused world and
 * popup change. Show writes those three values into the app state and steps the loop; the
 * presenters react through the sound manager, which plays on a recording audio device. Two views
 * of the result are compared: the list of clips started, which reveals restarts, and the sources
 * the manager still holds, which reveal music that was not released. The audio device and the
 * sound table are in place before the manager is first asked for.
 */
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "core/CoreSceneFixture.h"
#include "engine/GameObject.h"
#include "platform/SilentAudioDevice.h"
#include "services/BattleBgmPresenter.h"
#include "services/InGameBoardBgmPresenter.h"
#include "services/ShopBgmPresenter.h"
#include "services/SoundInfoDatabase.h"
#include "services/SoundManager.h"
#include "services/StageSelectBgmPresenter.h"

namespace {

using App::MiniPopupType;
using App::PageType;

// Hears every clip started and stopped; music clips are named after their key.
class MusicRecorder : public Platform::SilentAudioDevice {
public:
    std::vector<std::string> started;
    // The clip is noted before the call goes on to the silent device, so the list keeps the order
    // in which clips were started.
    void Play(Platform::AudioSourceId source, const Platform::AudioSourceSettings& settings) override {
        started.push_back(settings.clip);
        SilentAudioDevice::Play(source, settings);
    }
};

// Three worlds of music for each page, the main track and one effect, every key playing its own clip.
std::shared_ptr<App::SoundInfoDatabase> MusicTable() {
    auto table = std::make_shared<App::SoundInfoDatabase>();
    table->masterMixer.name = "Master";
    table->masterMixer.exposedParameters = {{"BgmVolume", "BGM"}, {"SfxVolume", "SFX"}};
    table->mixerGroupList = {{App::SoundType::BGM, "BGM"}, {App::SoundType::SFX, "SFX"}};
    std::vector<std::string> keys = {"BGM_MAIN"};
    // Three pages with three worlds give nine keys such as BGM_WORLD_PLAY_2, ten together with the
    // main track.
    for (const char* page : {"SELECT", "PLAY", "BATTLE"})
        for (int world = 0; world < 3; ++world) keys.push_back(std::string("BGM_WORLD_") + page + "_" + std::to_string(world));
    for (const auto& key : keys) {
        App::SoundInfo info;
        info.key = key;
        // Source and key are the same text, so a started clip can be compared directly with a
        // music key.
        info.source = key;
        info.type = App::SoundType::BGM;
        info.isLoop = true;
        table->soundTable.push_back(info);
    }
    return table;
}

class BgmPresenterTest : public ::testing::Test {
protected:
    BgmPresenterTest() {
        core.scene.services().Set<Platform::AudioDevice>(device);
        core.scene.resources().Add<App::SoundInfoDatabase>(MusicTable());
        App::SoundManager::Instance();
        // The presenters share one object, so a single SetActive call switches all four on or off.
        auto& pages = core.scene.CreateObject("Pages");
        pages.AddComponent<App::StageSelectBgmPresenter>();
        pages.AddComponent<App::InGameBoardBgmPresenter>();
        pages.AddComponent<App::BattleBgmPresenter>();
        pages.AddComponent<App::ShopBgmPresenter>();
        presenters = &pages;
        // The first step lets the presenters react to the page the fixture starts on. Whatever
        // they started is then dropped, so a test sees just the clips caused by its own steps.
        core.loop.Step();
        device->started.clear();
    }

    // The music in use now (the keys of the sources the manager holds).
    std::vector<std::string> MusicInUse() {
        std::vector<std::string> keys;
        for (const auto& [id, view] : App::SoundManager::Instance()->dict) keys.push_back(view->key);
        return keys;
    }

    // Page, world and popup are all set before the loop runs, so no presenter sees a half-changed
    // state. World and popup fall back to 0 and NONE when left out, which means that a plain call
    // also closes an open popup.
    void Show(PageType page, int world = 0, MiniPopupType popup = MiniPopupType::NONE) {
        core.app->SetCurrentPage(page);
        core.app->SetFocusedWorld(world);
        core.app->SetCurrentPopup(popup);
        core.loop.StepFrames(2);
    }

    CoreTest::CoreScene core;
    std::shared_ptr<MusicRecorder> device = std::make_shared<MusicRecorder>();
    Engine::GameObject* presenters = nullptr;
};

TEST_F(BgmPresenterTest, EachPagePlaysTheMusicOfTheFocusedWorld) {
    struct Case {
        const char* name;
        PageType page;
        int world;
        const char* music;
    };
    // The shop row uses world 2 and still expects the main track, since the shop's music does not
    // depend on the focused world.
    const Case cases[] = {
        {"stage select", PageType::STAGE_SELECT, 1, "BGM_WORLD_SELECT_1"},
        {"board", PageType::INGMAE_BOARD, 2, "BGM_WORLD_PLAY_2"},
        {"battle", PageType::INGAME_BATTLE, 0, "BGM_WORLD_BATTLE_0"},
        {"shop", PageType::SHOP, 2, "BGM_MAIN"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        Show(c.page, c.world);
        // A list of exactly one key also proves that the music of the page before was let go.
        EXPECT_EQ(MusicInUse(), std::vector<std::string>{c.music});
    }
}

TEST_F(BgmPresenterTest, SwipingToAnotherWorldChangesTheMusicOnceAndStayingKeepsItPlaying) {
    Show(PageType::STAGE_SELECT, 0);
    Show(PageType::STAGE_SELECT, 1);
    // The idle frames and the repeated Show would each add a start to the list if the presenter
    // began its music again without a change of world.
    core.loop.StepFrames(30);
    Show(PageType::STAGE_SELECT, 1);
    EXPECT_EQ(device->started, (std::vector<std::string>{"BGM_WORLD_SELECT_0", "BGM_WORLD_SELECT_1"}));
    EXPECT_EQ(MusicInUse(), std::vector<std::string>{"BGM_WORLD_SELECT_1"});
}

TEST_F(BgmPresenterTest, ComingBackToAPageOfTheSameWorldStartsItsMusicAgain) {
    Show(PageType::STAGE_SELECT, 1);
    Show(PageType::INGMAE_BOARD, 1);
    Show(PageType::INGAME_BATTLE, 1);
    Show(PageType::STAGE_SELECT, 1);
    // The select music appears twice because leaving the page ended it, even though the world
    // stayed 1 throughout.
    EXPECT_EQ(device->started, (std::vector<std::string>{"BGM_WORLD_SELECT_1", "BGM_WORLD_PLAY_1",
                                                         "BGM_WORLD_BATTLE_1", "BGM_WORLD_SELECT_1"}));
    EXPECT_EQ(MusicInUse(), std::vector<std::string>{"BGM_WORLD_SELECT_1"});
}

TEST_F(BgmPresenterTest, TheGachaResultSilencesTheShopMusicUntilItCloses) {
    Show(PageType::SHOP);
    Show(PageType::SHOP, 0, MiniPopupType::GACHA_RESULT);
    EXPECT_TRUE(MusicInUse().empty());
    Show(PageType::SHOP, 0, MiniPopupType::NONE);
    EXPECT_EQ(MusicInUse(), std::vector<std::string>{"BGM_MAIN"});
    // Other popups of the shop leave the music alone.
    Show(PageType::SHOP, 0, MiniPopupType::CONFIRM);
    // One start comes from opening the shop and one from closing the gacha result. The confirm
    // popup adds none.
    EXPECT_EQ(device->started, (std::vector<std::string>{"BGM_MAIN", "BGM_MAIN"}));
    EXPECT_EQ(MusicInUse(), std::vector<std::string>{"BGM_MAIN"});
}

TEST_F(BgmPresenterTest, InactivePresentersPlayNothing) {
    presenters->SetActive(false);
    Show(PageType::STAGE_SELECT, 2);
    Show(PageType::SHOP);
    EXPECT_TRUE(device->started.empty());
    presenters->SetActive(true);
    core.loop.StepFrames(2);
    // After waking, the presenters follow the current page, so the shop's track starts and the
    // stage select music passed over while inactive is not made up for.
    EXPECT_EQ(device->started, std::vector<std::string>{"BGM_MAIN"});
}

}  // namespace
