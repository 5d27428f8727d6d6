#include "persistence/AppVersionPresenter.h"

#include "engine/Label.h"

namespace App {

std::string AppVersionPresenter::VersionText() const { return engineVersion + "<br>ver " + appVersion; }

void AppVersionPresenter::OnEnable() {
    if (label) label->SetText(VersionText());
}

}  // namespace App
