/*
 * Moves the app through its pages and checks that the animator's integer parameter takes the
 * number of the current page once the store notification has arrived.
 */
#include <gtest/gtest.h>

#include "ShellScene.h"
#include "engine/Animator.h"
#include "shell/PageTransitionPresenter.h"

namespace {

using App::PageType;

TEST(PageTransitionPresenterTest, PageTypeFollowsTheCurrentPageTheFrameAfter) {
    ShellTest::ShellScene shell;
    auto& page = shell.scene.CreateObject("Page");
    auto& animator = page.AddComponent<Engine::Animator>();
    page.AddComponent<App::PageTransitionPresenter>();
    // Even without a page change the parameter must be set, here to the starting page SPLASH.
    shell.Settle();
    EXPECT_EQ(animator.GetInteger(App::PageTransitionPresenter::PAGE_TYPE_KEY), static_cast<int>(PageType::SPLASH));

    // STAGE_SELECT comes twice, so returning to an earlier page is covered as well.
    for (auto next : {PageType::STAGE_SELECT, PageType::INGMAE_BOARD, PageType::INGAME_BATTLE, PageType::SHOP,
                      PageType::INVENTORY, PageType::STAGE_SELECT}) {
        SCOPED_TRACE(static_cast<int>(next));
        shell.app->SetCurrentPage(next);
        shell.Settle();
        EXPECT_EQ(animator.GetInteger(App::PageTransitionPresenter::PAGE_TYPE_KEY), static_cast<int>(next));
    }
}

}  // namespace
