#pragma once
// The loading popup, shown while a store purchase is under way: shown exactly while AppState::IsLoadingPopupOpened holds.

#include "core/AppState.h"
#include "persistence/FlagPopupPresenter.h"

namespace App {

class LoadingPopupPresenter : public FlagPopupPresenter {
public:
    LoadingPopupPresenter() : FlagPopupPresenter(&AppState::IsLoadingPopupOpened) {}
};

}  // namespace App
