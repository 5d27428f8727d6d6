/*
 * Parses the remote text into one settings value held by the scene's instance and serves the heart
 * numbers from it. A load has to succeed before the getters are used. Loading needs the instance
 * as well, and throws std::logic_error without one.
 */
#include "config/MetaSettingModel.h"

#include <stdexcept>

#include "platform/RemoteConfigAccess.h"
#include "config/SettingsReader.h"

namespace App {
namespace {

MetaSettingModel& Model() {
    auto* model = MetaSettingModel::Instance();
    if (!model) throw std::logic_error("[MetaSettingModel] no instance in the running scene");
    return *model;
}

}  // namespace

void MetaSettingModel::UpdateSetting() {
    UpdateSetting(Mirel_Utils::RemoteConfigAccess::GetValue(REMOTE_KEY).StringValue());
}

void MetaSettingModel::UpdateSetting(const std::string& _json) {
    const nlohmann::json document = SettingsReader::Parse(REMOTE_KEY, _json);
    MetaSetting parsed = MetaSetting::Read(SettingsReader(REMOTE_KEY, document));
    // Reached only once parsing and the range check have passed, so a text that fails leaves the
    // previous settings in place.
    Model().settings = parsed;
}

Rx::Observable<Rx::Unit> MetaSettingModel::AsObservable() { return Model()._subject.AsObservable(); }

int32_t MetaSettingModel::GetHeartRefreshTime() { return Loaded().HEART_RFRESH_TIME; }

int32_t MetaSettingModel::GetHeartChargeCount() { return Loaded().HEART_CHARGE_COUNT; }

const MetaSetting& MetaSettingModel::Loaded() {
    const auto& settings = Model().settings;
    if (!settings) throw std::logic_error("[MetaSettingModel] META_SETTINGS is not loaded yet");
    return *settings;
}

}  // namespace App
