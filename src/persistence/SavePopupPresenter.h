#pragma once
// The saving popup: shown exactly while AppState::IsSavingPopupOpened holds.

#include "core/AppState.h"
#include "persistence/FlagPopupPresenter.h"

namespace App {

class SavePopupPresenter : public FlagPopupPresenter {
public:
    SavePopupPresenter() : FlagPopupPresenter(&AppState::IsSavingPopupOpened) {}
};

}  // namespace App
