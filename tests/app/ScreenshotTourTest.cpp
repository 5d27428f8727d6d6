/*
 * Checks when the screenshot tour takes a picture and under which name. The fixture holds a page,
 * two overlays and a result popup, all hidden at first. A test switches them on through their
 * animators or the card, advances the frame loop, and calls Look, which returns the files written
 * by that call. The tour remembers what it has pictured, so the order of the steps within the test
 * matters.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <set>
#include <string>
#include <vector>

#include "app/ScreenshotTour.h"
#include "engine/Animator.h"
#include "engine/FrameLoop.h"
#include "engine/GameObject.h"
#include "engine/Image.h"
#include "engine/Scene.h"
#include "platform/TempDirectory.h"
#include "render/Motion.h"
#include "render/MotionSet.h"

namespace {

// Reduces the paths to bare file names, in a set because the order of the pictures does not
// matter, and checks on the way that each file was really written.
std::set<std::string> Names(const std::vector<std::filesystem::path>& files) {
    std::set<std::string> names;
    for (const auto& file : files) {
        EXPECT_TRUE(std::filesystem::exists(file)) << file;
        names.insert(file.filename().string());
    }
    return names;
}

// A board page shown by the page parameter, a heart popup and a tip toast above it.
class ScreenshotTourTest : public ::testing::Test {
protected:
    ScreenshotTourTest() {
        auto& board = scene.CreateObject("BoardPage");
        board.rect.Stretch();
        board.AddComponent<Engine::Image>();
        pageAnimator = &board.AddComponent<Engine::Animator>();
        board.AddComponent<Render::Motion>(Render::MotionSet::Page(2));
        popupAnimator = &Overlay("HeartPopup", Render::MotionSet::Popup());
        toastAnimator = &Overlay("TipToast", Render::MotionSet::FadeWhile("isShown"));
        // A result popup stays open and shows only its card.
        auto& result = scene.CreateObject("VictoryPopup");
        result.rect.Stretch();
        card = &result.CreateChild("Card");
        card->rect.SetRect(60, 300, 600, 500);
        card->AddComponent<Engine::Image>();
        // With its only image inactive, the popup's root has nothing to show although it is
        // present in the scene.
        card->SetActive(false);
        // Lets the motions settle with no parameter set, so that everything starts out hidden.
        loop.RunFor(1);
    }

    // Both overlays get the same rectangle and so cover each other, yet each is expected to have a
    // picture of its own. The returned animator is what shows and hides it.
    Engine::Animator& Overlay(const std::string& name, const Render::MotionSet& motion) {
        auto& root = scene.CreateObject(name);
        root.rect.SetRect(100, 400, 520, 400);
        root.AddComponent<Engine::Image>();
        auto& animator = root.AddComponent<Engine::Animator>();
        root.AddComponent<Render::Motion>(motion);
        return animator;
    }

    TempDirectory folder;
    Engine::Scene scene;
    Engine::FrameLoop loop{scene};
    Engine::Animator* pageAnimator = nullptr;
    Engine::Animator* popupAnimator = nullptr;
    Engine::Animator* toastAnimator = nullptr;
    Engine::GameObject* card = nullptr;
};

TEST_F(ScreenshotTourTest, EachScreenIsPicturedOnceWhenItHasFullyComeIn) {
    App::ScreenshotTour tour(folder.Path() / "shots");
    EXPECT_TRUE(tour.Look(scene).empty()) << "nothing is on show yet";

    pageAnimator->SetInteger("PageType", 2);
    // A single frame is too short for the fade, so the page is visible only in part and must wait.
    loop.Step();
    EXPECT_TRUE(tour.Look(scene).empty()) << "still fading in";
    loop.RunFor(1);
    EXPECT_EQ(Names(tour.Look(scene)), std::set<std::string>{"board_page.png"});

    // Both come in during the same run, so one Look has to return two files.
    popupAnimator->SetBool("isOpened", true);
    toastAnimator->SetBool("isShown", true);
    loop.RunFor(1);
    EXPECT_EQ(Names(tour.Look(scene)), (std::set<std::string>{"heart_popup.png", "tip_toast.png"}));

    // Closed and opened again without a Look in between; the tour must know the popup by its name,
    // not by its having stayed open.
    popupAnimator->SetBool("isOpened", false);
    loop.RunFor(1);
    popupAnimator->SetBool("isOpened", true);
    loop.RunFor(1);
    EXPECT_TRUE(tour.Look(scene).empty()) << "a screen seen before is not pictured again";
    // Taken gives the names without the extension, gathered over all calls.
    EXPECT_EQ(tour.Taken(), (std::set<std::string>{"board_page", "heart_popup", "tip_toast"}));

    card->SetActive(true);
    // One frame is enough here, since the card has no motion to wait for.
    loop.Step();
    EXPECT_EQ(Names(tour.Look(scene)), std::set<std::string>{"victory_popup.png"}) << "once its card is up";
}

}  // namespace
