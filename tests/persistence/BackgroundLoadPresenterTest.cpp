/*
 * Runs a headless game to check that a presenter fills its anchors with the backgrounds of the
 * focused world whenever its target page opens. Templates registered under their own names make
 * each instance recognisable. Each case opens the page for world 0, leaves it, moves the focus to
 * world 1 and opens the page again.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "app/HeadlessGame.h"
#include "config/WorldSettingModel.h"
#include "core/AppState.h"
#include "engine/GameObject.h"
#include "persistence/BackgroundLoadPresenter.h"
#include "shell/common/ViewTemplateDatabase.h"

namespace {

using App::PageType;

// Children already marked for destruction are skipped, since a replaced background can stay in the
// list until it is really removed.
std::vector<std::string> Names(const Engine::GameObject& anchor) {
    std::vector<std::string> names;
    for (const auto& child : anchor.children())
        if (!child->IsDestroyRequested()) names.push_back(child->name());
    return names;
}

// Each opening of the page replaces the backgrounds with those of the world in focus.
TEST(BackgroundLoadPresenterTest, OpeningThePageShowsTheFocusedWorldsBackgrounds) {
    // Both pages fill the main anchor, but only the board page fills the front one; for the battle
    // page it must stay empty.
    struct Case {
        PageType target;
        bool front;
    } cases[] = {{PageType::INGMAE_BOARD, true}, {PageType::INGAME_BATTLE, false}};
    for (const auto& c : cases) {
        SCOPED_TRACE(App::ToString(c.target));
        App::HeadlessGame game(App::HeadlessGame::Setup{});
        ASSERT_TRUE(game.LoadConfiguration());
        auto& scene = game.scene();
        // Instances named after their template, so the test can tell them apart.
        for (int32_t world = 0; world < 2; ++world) {
            for (const auto& key : {App::WorldSettingModel::GetBattleFieldKey(world),
                                    "INGAME_BOARD_BACKGROUND_" + std::to_string(world)}) {
                const auto name = *App::ViewTemplateDatabase::Instance()->GetStageBackgroundObject(key);
                // The name is captured by value because the scene keeps this factory after the
                // loop variable is gone.
                scene.templates().Register(name, [name](Engine::GameObject& parent) -> Engine::GameObject& {
                    return parent.CreateChild(name);
                });
            }
        }
        auto background = [](int32_t world) {
            return *App::ViewTemplateDatabase::Instance()->GetStageBackgroundObject(
                App::WorldSettingModel::GetBattleFieldKey(world));
        };
        auto front = [](int32_t world) {
            return *App::ViewTemplateDatabase::Instance()->GetStageBackgroundObject(
                "INGAME_BOARD_BACKGROUND_" + std::to_string(world));
        };
        auto& holder = scene.CreateObject("BackgroundTest");
        // The holder stays inactive while the presenter is added and its fields are set, so its
        // lifecycle callbacks first run with the page type and both anchors in place.
        holder.SetActive(false);
        auto& anchor = holder.CreateChild("Anchor");
        auto& anchorFront = holder.CreateChild("AnchorFront");
        auto& presenter = holder.AddComponent<App::BackgroundLoadPresenter>();
        presenter.targetPageType = c.target;
        presenter.anchor = &anchor;
        presenter.anchorFront = &anchorFront;
        holder.SetActive(true);

        auto& app = *game.core().appState;
        app.SetCurrentPage(c.target);
        game.Step(2);
        EXPECT_EQ(Names(anchor), std::vector<std::string>{background(0)});
        EXPECT_EQ(Names(anchorFront), c.front ? std::vector<std::string>{front(0)} : std::vector<std::string>{});

        // The page is left before the focus moves, so that setting the target page below counts as
        // a new opening.
        app.SetCurrentPage(PageType::STAGE_SELECT);
        app.SetFocusedWorld(1);
        game.Step(2);
        app.SetCurrentPage(c.target);
        game.Step(2);
        EXPECT_EQ(Names(anchor), std::vector<std::string>{background(1)});
        EXPECT_EQ(Names(anchorFront), c.front ? std::vector<std::string>{front(1)} : std::vector<std::string>{});
        ASSERT_FALSE(anchor.children().empty());
        // The last child is the one added most recently, and it must be switched on, not merely
        // present.
        EXPECT_TRUE(anchor.children().back()->activeSelf());
    }
}

}  // namespace
