/*
 * Keeps one indicator dot in step with two shared states: the user state decides its lock mark,
 * the app state decides which of its two looks is on. A tap writes the focused world into the app
 * state and touches no view; the dot then changes through the same subscription that serves a
 * change of focus from elsewhere.
 */
#include "stage/IndicatorElementPresenter.h"

#include "core/AppState.h"
#include "core/GlobalModel.h"
#include "core/UserState.h"
#include "engine/Button.h"
#include "engine/GameObject.h"

namespace App {

void IndicatorElementPresenter::OnEnable() {
    auto* app = GlobalModel::AppState();
    auto* user = GlobalModel::UserState();
    if (user) {
        user->AsObservable()
            .Subscribe([this](UserState* state) {
                if (lockObj) lockObj->SetActive(!state->IsWorldOpened(targetWorldIndex));
            })
            .AddTo(this);
    }
    if (app) {
        // Select reduces the app state to a yes or no for this dot, and DistinctUntilChanged
        // passes on flips alone. A move of focus from world 1 straight to world 3 therefore emits
        // nothing for the dot of world 2.
        const auto focused = app->AsObservable()
                                 .Select([this](AppState* state) { return state->FocusedWorld() == targetWorldIndex; })
                                 .DistinctUntilChanged();
        // The dot lights at once when the page opens, and trails the carousel afterwards.
        focused.Take(1).Subscribe([this](bool value) { ShowFocused(value); }).AddTo(this);
        // Skip(1) leaves out the value Take(1) has already shown, so the opening state is not
        // applied a second time after the delay.
        focused.Skip(1).Delay(FOCUS_DELAY_SECONDS).Subscribe([this](bool value) { ShowFocused(value); }).AddTo(this);
    }
    if (button) {
        button->OnClickAsObservable()
            .Subscribe([this](const Rx::Unit&) {
                if (auto* state = GlobalModel::AppState()) state->SetFocusedWorld(targetWorldIndex);
            })
            .AddTo(this);
    }
}

void IndicatorElementPresenter::ShowFocused(bool focused) {
    if (activeObj) activeObj->SetActive(focused);
    if (inactiveObj) inactiveObj->SetActive(!focused);
}

}  // namespace App
