#include "app/AutoPlayer.h"

#include <algorithm>
#include <cmath>

#include "app/HeadlessGame.h"
#include "app/KeyBindings.h"
#include "app/ScreenshotTour.h"
#include "app/sim/StageBot.h"
#include "app/sim/StageMoves.h"
#include "core/AppState.h"
#include "core/InGameState.h"
#include "engine/Button.h"
#include "engine/FrameLoop.h"
#include "engine/GameObject.h"
#include "engine/Scene.h"
#include "render/Motion.h"
#include "stage/model/DiceTableModel.h"
#include "stage/model/InGameUserModel.h"
#include "core/UserState.h"

namespace App {
namespace {

// The first button below the object that a player could tap now, depth first.
Engine::Button* FirstTappable(Engine::GameObject& object) {
    if (!object.activeInHierarchy() || !HeadlessGame::IsReachable(object)) return nullptr;
    if (auto* button = object.GetComponent<Engine::Button>(); button && button->IsClickable()) return button;
    for (const auto& child : object.children())
        if (auto* button = FirstTappable(*child)) return button;
    return nullptr;
}

// How long a new page is looked at before the first tap, and how often the bot looks at the screen,
// in seconds of unscaled game time.
constexpr double kSettleSeconds = 0.5;
constexpr double kLookSeconds = 0.1;

// The tenth of a second a moment falls in: the bot looks once in each.
int64_t LookSlot(double unscaledTime) { return static_cast<int64_t>(std::floor(unscaledTime / kLookSeconds)); }
// Placements refused in a row before the bot gives up placing until the next roll.
constexpr int32_t kMaxRefused = 20;

}  // namespace

AutoPlayer::AutoPlayer(HeadlessGame& game, std::ostream& out)
    : game(game),
      out(out),
      moves(std::make_unique<StageMoves>(game)),
      bot(std::make_unique<StageBot>(StageBot::Kind::LOOKAHEAD, 1)) {}

AutoPlayer::~AutoPlayer() = default;

void AutoPlayer::CountResult(bool victory) {
    if (resultCounted) return;
    resultCounted = true;
    ++result.stagesPlayed;
    ++(victory ? result.victories : result.defeats);
    out << (victory ? "  victory\n" : "  defeat\n");
}

AutoPlayer::Result AutoPlayer::Play(int32_t stages, int64_t maxFrames, const std::function<void()>& afterFrame) {
    // With time jumps the quiet frames between two looks are passed over; the looks fall on the very
    // frames they fall on when every frame is stepped (the tour looks at every frame).
    const bool jumping = game.TimeJumps() && !afterFrame;
    const Engine::Time& clock = game.scene().time();
    int32_t shownPage = -1;
    double settledAt = 0;
    // A new page is looked at for half a second first, as a player would (and the screenshot tour sees
    // it fully come in).
    const auto notePage = [&] {
        const int32_t page = static_cast<int32_t>(game.core().appState->CurrentPage());
        if (page == shownPage) return;
        shownPage = page;
        settledAt = clock.unscaledTime + kSettleSeconds;
    };
    int64_t lastLook = LookSlot(clock.unscaledTime) - 1;
    const Engine::FrameLoop::StopAfter nextLook = [&](double, double unscaled) {
        return unscaled >= settledAt && LookSlot(unscaled) > lastLook;
    };
    // The last look found nothing to do and no frame has run since: the screen it saw changes only when
    // a frame runs or a motion comes to rest, so a jump need not stop for the looks before either (they
    // would find the same screen and do nothing).
    bool screenSeen = false;
    double motionEnd = 0;
    const Engine::FrameLoop::StopAfter restOfAMotion = [&](double, double unscaled) { return unscaled >= motionEnd; };
    notePage();
    for (int64_t frame = 0; frame < maxFrames && result.stagesPlayed < stages && !result.outOfHearts;) {
        // A look at the screen every tenth of a second of game time leaves time for delays and motions.
        if (clock.unscaledTime >= settledAt && LookSlot(clock.unscaledTime) > lastLook) {
            lastLook = LookSlot(clock.unscaledTime);
            screenSeen = !Act();
            // A click changed the game from outside the frames.
            if (!screenSeen) game.NoteInput();
            else motionEnd = Render::Motion::NextEnd(game.scene());
        }
        if (jumping) {
            const int64_t skipped = game.SkipQuietFrames(maxFrames - frame, screenSeen ? restOfAMotion : nextLook);
            frame += skipped;
            result.frames += skipped;
            if (skipped > 0) {
                if (screenSeen && clock.unscaledTime >= motionEnd) {
                    // A motion came to rest: the screen is another from here. When this frame is not the
                    // first of its tenth of a second, that tenth's look came before and saw the old screen.
                    screenSeen = false;
                    const int64_t slot = LookSlot(clock.unscaledTime);
                    if (LookSlot(game.frameLoop().PreviousUnscaledTime()) == slot) lastLook = std::max(lastLook, slot);
                }
                continue;
            }
        }
        game.Step();
        ++frame;
        ++result.frames;
        screenSeen = false;
        if (afterFrame) afterFrame();
        notePage();
    }
    out << "Autoplay: " << result.stagesPlayed << " stages (" << result.victories << " won, " << result.defeats
        << " lost), " << result.clicks << " clicks in " << result.frames << " frames\n";
    return result;
}

// The shop visit of the tour: buy a good for diamonds, buy a diamond pack through the test store, leave.
bool AutoPlayer::ActOnShop() {
    const char* steps[] = {"ShopPage/Goods/ITEM_A/Buy", "ShopPage/Diamonds/Pack0/Buy", "ShopPage/Back"};
    const int32_t step = std::max(0, shopStep - 2);
    if (!showEveryScreen || step >= 3) return Click("ShopPage/Back");
    if (!Click(steps[step])) return false;
    out << "  shop: " << steps[step] << "\n";
    ++shopStep;
    return true;
}

bool AutoPlayer::ActOnShopPopup(const std::string& name) {
    if (name == "DiamondPopup" && shopStep == 1 && Click("DiamondPopup/Card/Shop")) {
        shopStep = 2;
        return true;
    }
    if (name == "ConfirmPopup") return Click("ConfirmPopup/Card/Ok");
    if (name == "SandboxStorePopup") return Click("SandboxStorePopup/Card/CompleteButton");
    return false;
}

bool AutoPlayer::Click(const std::string& path) {
    if (!game.Click(path)) return false;
    ++result.clicks;
    return true;
}

bool AutoPlayer::Act() {
    game.scene().MakeCurrent();
    auto* app = game.core().appState;
    if (!app) return false;

    // The topmost popup first: it keeps the page below out of reach.
    const auto& roots = game.scene().Root().children();
    for (auto it = roots.rbegin(); it != roots.rend(); ++it) {
        if (!KeyBindings::IsPopupShown(**it)) continue;
        const std::string& name = (*it)->name();
        // Read before tapping, as a player would: only once the popup has fully come in.
        if (!ScreenshotTour::IsRootShown(game.scene(), name)) return false;
        if (name == "LoginPanel") return Click("LoginPanel/Card/GuestButton");
        if (name == "InAppMessagePopup") return Click("InAppMessagePopup/Card/Button");
        if (showEveryScreen && ActOnShopPopup(name)) return true;
        // The battle counts when its result is on show, whatever the next tap leads to.
        if (name == "VictoryPopup" || name == "DefeatPopup") CountResult(name == "VictoryPopup");
        if (name == "VictoryPopup" && Click("VictoryPopup/Card/NextButton")) return true;
        if (name == "DefeatPopup" && (Click("DefeatPopup/Card/RetryButton") || Click("DefeatPopup/Card/BackButton")))
            return true;
        // Asked for a heart the player does not have (for a next stage, a retry or an entry): the bot is
        // done rather than tapping on until the hearts come back.
        if (name == "HeartPopup" && game.core().userState && game.core().userState->Heart() <= 0) {
            result.outOfHearts = true;
            out << "  out of hearts\n";
        }
        if (Click(name + "/Card/Close") || Click(name + "/Card/CloseButton") || Click(name + "/Shade")) return true;
        if (auto* button = FirstTappable(**it)) {
            ++result.clicks;
            game.NoteInput();
            return button->Click();
        }
        return false;  // a popup waiting for its card (the result popups appear a little late)
    }

    const int32_t page = static_cast<int32_t>(app->CurrentPage());
    if (page != lastPage) {
        out << "  page " << ToString(app->CurrentPage()) << "\n";
        if (app->CurrentPage() == PageType::INGAME_BATTLE) resultCounted = false;
        if (app->CurrentPage() == PageType::INGAME_BATTLE) ++battlesSeen;
        lastPage = page;
    }
    switch (app->CurrentPage()) {
        case PageType::SPLASH:
            return Click("SplashPage/SplashButton");
        case PageType::STAGE_SELECT:
            if (showEveryScreen && !settingsVisited && Click("StageSelectPage/Status/Setting")) {
                settingsVisited = true;
                out << "  open the settings\n";
                return true;
            }
            if (showEveryScreen && !inventoryVisited && Click("StageSelectPage/InventoryButton")) {
                inventoryVisited = true;
                out << "  look at the artifacts\n";
                return true;
            }
            if (showEveryScreen && shopStep == 0 && Click("StageSelectPage/Status/Diamond")) {
                shopStep = 1;
                out << "  open the diamond popup\n";
                return true;
            }
            if (Click("StageSelectPage/Worlds/EnterButton")) out << "  enter world " << app->FocusedWorld() + 1 << "\n";
            return true;
        case PageType::INGMAE_BOARD: return ActOnBoard();
        case PageType::SHOP: return ActOnShop();
        case PageType::INGAME_BATTLE:
            if (showEveryScreen && battlesSeen == 2 && Click("BattlePage/GiveupButton")) {
                out << "  give up\n";
                return true;
            }
            return Click("BattlePage/SkipButton");
        case PageType::INVENTORY: return Click("InventoryPage/Content/BackButton");
        default: return false;
    }
}

bool AutoPlayer::ActOnBoard() {
    // The tutorial first, hint by hint, each read before it is tapped on.
    if (auto* overlay = game.Find("BoardPage/TutorialOverlay");
        overlay && overlay->activeInHierarchy() && HeadlessGame::IsReachable(*overlay)) {
        if (!ScreenshotTour::SettledTutorialHint(game.scene())) return false;
        return Click("BoardPage/TutorialOverlay/Cutout/Hole");
    }
    if (PlaceBestDie()) return true;
    // Nothing worth placing: roll again (with no roll left the button opens the battle).
    refusedSinceRoll = 0;
    moves->ForgetRefusals();
    return Click("BoardPage/RollButton");
}

bool AutoPlayer::PlaceBestDie() {
    auto* stage = game.core().inGameState;
    if (!stage || !stage->DiceTable || !stage->InGameUser || refusedSinceRoll >= kMaxRefused) return false;
    moves->Bind();
    const std::vector<StageMove>& legal = moves->Legal();
    const auto choice = bot->Choose(legal, *stage);
    if (!choice) return false;
    const StageMove& move = legal[*choice];
    // The dice, then the tile: two or three clicks of a player.
    result.clicks += move.IsPair() ? 3 : 2;
    if (!moves->Make(move)) {
        // The board said no after all: the bot tries another placement, or rolls.
        ++refusedSinceRoll;
        return true;
    }
    out << "  die " << move.die + 1 << (move.IsPair() ? " and " + std::to_string(move.pair + 1) : "") << " -> "
        << ToString(move.board) << " tile " << move.tile + 1 << "\n";
    return true;
}

}  // namespace App
