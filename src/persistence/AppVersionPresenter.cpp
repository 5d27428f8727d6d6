/*
 * Writes the version text into the label whenever the component is enabled, joining two versions
 * with a line-break tag.
 */
#include "persistence/AppVersionPresenter.h"

#include "engine/Label.h"

namespace App {

std::string AppVersionPresenter::VersionText() const {
    const std::string app = "ver " + appVersion;
    return engineVersion.empty() ? app : engineVersion + "<br>" + app;
}

void AppVersionPresenter::OnEnable() {
    if (label) label->SetText(VersionText());
}

}  // namespace App
