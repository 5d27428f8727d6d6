/*
 * Checks how presses, moves and releases at screen positions become clicks, toggles and drags. A
 * scene with overlapping views is built once per test; the pointer finds the topmost view that
 * takes rays at a position, and counters and recorded events show who was reached. The second
 * fixture adds a draggable carousel to the same page, to check where a tap ends and a swipe
 * begins.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/Animator.h"
#include "engine/Button.h"
#include "engine/CanvasGroup.h"
#include "engine/DragInput.h"
#include "engine/FrameLoop.h"
#include "engine/GameObject.h"
#include "engine/Image.h"
#include "engine/Scene.h"
#include "engine/Toggle.h"
#include "render/Motion.h"
#include "render/PointerInput.h"

namespace {

using Engine::Vec2;

// A page with a button, and above it a popup whose panel holds a second button; the two buttons overlap.
class PointerInputTest : public ::testing::Test {
protected:
    PointerInputTest() {
        // The page is created before the popup, which puts the popup on top. On screen the page
        // button covers 100 to 400 in both directions, the popup 200 to 600, and the popup's
        // button 250 to 350, so each test position can be checked against these ranges.
        page = &scene.CreateObject("Page");
        page->rect.Stretch();
        pageButton = &AddButton(*page, "PageButton", 100, 100, 300, 300, pageClicks);

        popup = &scene.CreateObject("Popup");
        popup->rect.SetRect(200, 200, 400, 400);
        popupPanel = &popup->AddComponent<Engine::Image>();
        popupButton = &AddButton(*popup, "PopupButton", 50, 50, 100, 100, popupClicks);  // 250..350 on screen
    }

    // The counter is captured by reference, so it must live for as long as the button can be
    // clicked; the fixture's own members do.
    Engine::GameObject& AddButton(Engine::GameObject& parent, const char* name, float x, float y, float w, float h,
                                  int& clicks) {
        auto& object = parent.CreateChild(name);
        object.rect.SetRect(x, y, w, h);
        object.AddComponent<Engine::Image>();
        object.AddComponent<Engine::Button>().OnClickAsObservable().Subscribe([&clicks](auto) { ++clicks; });
        return object;
    }

    Engine::Scene scene;
    Engine::FrameLoop loop{scene};
    Render::PointerInput pointer{scene};
    Engine::GameObject* page = nullptr;
    Engine::GameObject* popup = nullptr;
    Engine::GameObject* pageButton = nullptr;
    Engine::GameObject* popupButton = nullptr;
    Engine::Image* popupPanel = nullptr;
    int pageClicks = 0;
    int popupClicks = 0;
};

TEST_F(PointerInputTest, TapReachesTheTopmostButtonOnly) {
    // (380, 380) lies inside the page button and the popup panel but outside the popup's button.
    // The panel takes the tap there and has nothing to click, so neither counter moves.
    const struct {
        const char* what;
        Vec2 at;
        int pageClicks;
        int popupClicks;
    } cases[] = {
        {"on both buttons: the popup's is on top", {300, 300}, 0, 1},
        {"on the page button only", {150, 150}, 1, 0},
        {"on the popup panel above the page button: shielded", {380, 380}, 0, 0},
        {"on nothing", {650, 1000}, 0, 0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        // The views live on between rows, so the counters have to start again from zero.
        pageClicks = popupClicks = 0;
        pointer.Tap(c.at);
        EXPECT_EQ(pageClicks, c.pageClicks);
        EXPECT_EQ(popupClicks, c.popupClicks);
    }
}

TEST_F(PointerInputTest, GroupsAndRaycastTargetsDecideWhatThePointerReaches) {
    // A group on the popup governs its panel and its button together. Not interactable still
    // blocks the tap, while not blocking rays lets it fall through to the page.
    auto& group = popup->AddComponent<Engine::CanvasGroup>();
    const struct {
        const char* what;
        bool interactable;
        bool blocksRaycasts;
        bool panelTakesRays;
        int pageClicks;
        int popupClicks;
    } cases[] = {
        {"a non-interactable popup swallows the tap", false, true, true, 0, 0},
        {"a popup that lets rays through shows the page button", true, false, true, 1, 0},
        {"a panel that takes no rays still has its button", true, true, false, 0, 1},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        group.interactable = c.interactable;
        group.blocksRaycasts = c.blocksRaycasts;
        popupPanel->raycastTarget = c.panelTakesRays;
        pageClicks = popupClicks = 0;
        pointer.Tap({300, 300});
        EXPECT_EQ(pageClicks, c.pageClicks);
        EXPECT_EQ(popupClicks, c.popupClicks);
    }
    // Without its panel's rays the popup lets a tap beside its button fall to the page.
    pageClicks = 0;
    // Relies on the state left by the last row, where the panel takes no rays. The same position
    // was shielded in the test above.
    pointer.Tap({380, 380});
    EXPECT_EQ(pageClicks, 1);
}

TEST_F(PointerInputTest, ClickNeedsTheReleaseOverThePressedButton) {
    pointer.Press({300, 300});
    // The release lands on the page button, yet neither button is clicked, because the press began
    // on the other one.
    EXPECT_FALSE(pointer.Release({150, 150}));
    pointer.Press({300, 300});
    // Moving 20 across and 30 down stays within the popup's button. No view here listens for
    // drags, so the distance does not spoil the click.
    pointer.Move({320, 330});
    EXPECT_TRUE(pointer.Release({310, 310}));
    EXPECT_EQ(popupClicks, 1);
    EXPECT_EQ(pageClicks, 0);
}

TEST_F(PointerInputTest, InactiveAndHiddenViewsTakeNoTaps) {
    popup->SetActive(false);
    pointer.Tap({300, 300});
    EXPECT_EQ(pageClicks, 1);

    // A popup closed by its animator stays active but is out of the pointer's way once hidden.
    popup->SetActive(true);
    auto& animator = popup->AddComponent<Engine::Animator>();
    popup->AddComponent<Render::Motion>(Render::MotionSet::Popup());
    // The Motion needs a frame to read isOpened before it hides the popup and gets it out of the
    // pointer's way.
    loop.Step();
    pointer.Tap({300, 300});
    EXPECT_EQ(pageClicks, 2) << "closed from the start";
    animator.SetBool("isOpened", true);
    loop.Step();
    pointer.Tap({300, 300});
    EXPECT_EQ(popupClicks, 1) << "opening takes taps at once";
    animator.SetBool("isOpened", false);
    // A single frame is enough to stop input, long before the fade is over.
    loop.Step();
    pointer.Tap({300, 300});
    EXPECT_EQ(popupClicks, 1) << "closing takes none, while still fading out";
    EXPECT_EQ(pageClicks, 3) << "the page is reachable as soon as the popup starts closing";
}

TEST_F(PointerInputTest, ToggleClickFlipsItUnlessItsGroupIsLocked) {
    auto& switchObject = page->CreateChild("Switch");
    switchObject.rect.SetRect(100, 800, 120, 60);
    auto& toggle = switchObject.AddComponent<Engine::Toggle>();
    pointer.Tap({150, 820});
    EXPECT_TRUE(toggle.isOn());
    // The group sits on the page, not on the switch: a lock on a parent reaches the controls below
    // it, and the toggle keeps its value.
    page->AddComponent<Engine::CanvasGroup>().interactable = false;
    pointer.Tap({150, 820});
    EXPECT_TRUE(toggle.isOn());
}

class DragInputTest : public PointerInputTest {
protected:
    DragInputTest() {
        auto& carousel = page->CreateChild("Carousel");
        // Spans the page's width from y 700 to 1000, clear of the popup, which ends at 600. The
        // card covers 260 to 460 across and 750 to 950 down, so the presses below all land on it.
        carousel.rect.SetRect(0, 700, 720, 300);
        carousel.AddComponent<Engine::Image>();
        drag = &carousel.AddComponent<Engine::DragInput>();
        drag->OnDragAsObservable().Subscribe([this](const Engine::DragEvent& e) { events.push_back(e); });
        // A card of the carousel is a button: tapping it clicks, dragging over it swipes.
        AddButton(carousel, "Card", 260, 50, 200, 200, cardClicks);
    }
    Engine::DragInput* drag = nullptr;
    std::vector<Engine::DragEvent> events;
    int cardClicks = 0;
};

TEST_F(DragInputTest, DragArrivesWithItsWholeDelta) {
    // BEGIN is held back until the pointer has moved far enough, yet it carries the position of
    // the press. The delta at the end is measured from there too: 250 - 400 = -150 and 860 - 850 =
    // 10.
    pointer.Press({400, 850});
    pointer.Move({380, 850});
    pointer.Move({300, 860});
    pointer.Release({250, 860});
    ASSERT_EQ(events.size(), 4u);
    EXPECT_EQ(events[0].phase, Engine::DragPhase::BEGIN);
    EXPECT_EQ(events[0].position, (Vec2{400, 850}));
    EXPECT_EQ(events[1].phase, Engine::DragPhase::MOVE);
    EXPECT_EQ(events[3].phase, Engine::DragPhase::END);
    EXPECT_EQ(events[3].Delta(), (Vec2{-150, 10}));
    EXPECT_EQ(cardClicks, 0) << "a swipe that started on a card does not click it";
}

TEST_F(DragInputTest, SmallMovesStayATap) {
    pointer.Press({360, 850});
    // Moves of 5 and 3, then 6 and 3 from the press, are too small to begin a drag, so the release
    // still clicks the card.
    pointer.Move({365, 853});
    EXPECT_TRUE(pointer.Release({366, 853}));
    EXPECT_TRUE(events.empty());
    EXPECT_EQ(cardClicks, 1);
}

TEST_F(DragInputTest, DraggedViewDestroyedMidwayIsLeftAlone) {
    pointer.Press({400, 850});
    pointer.Move({300, 850});
    // One long move yields both BEGIN and MOVE.
    ASSERT_EQ(events.size(), 2u);
    // With the view gone, the rest of the gesture is delivered to nobody, but the release must
    // still clear the pressed state for the next press.
    scene.Destroy(drag->gameObject());
    pointer.Move({250, 850});
    pointer.Release({200, 850});
    EXPECT_EQ(events.size(), 2u);
    EXPECT_FALSE(pointer.IsPressed());
}

TEST_F(DragInputTest, CancelEndsTheDragWhereThePointerWas) {
    pointer.Press({400, 850});
    pointer.Move({330, 850});
    // Cancel is given no position, so END uses that of the last move: 330 - 400 = -70.
    pointer.Cancel();
    ASSERT_EQ(events.size(), 3u);
    EXPECT_EQ(events.back().phase, Engine::DragPhase::END);
    EXPECT_EQ(events.back().Delta(), (Vec2{-70, 0}));
}

}  // namespace
