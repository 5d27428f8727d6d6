// WORLD_SETTINGS as the world settings model reads it; a world count it takes must have its worlds.
#include "FuzzSettings.h"
#include "config/WorldSettingModel.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    return Fuzz::ReadSettings(data, size, [](const std::string& text) {
        App::WorldSettingModel::UpdateSetting(text);
        const int32_t worlds = App::WorldSettingModel::GetWorldCount();
        Fuzz::Expect(worlds >= 1, "world settings with no world were taken");
        for (int32_t world = -1; world <= worlds; ++world) {
            (void)App::WorldSettingModel::GetWorldNameKey(world);
            (void)App::WorldSettingModel::GetVillainStatusScale(world);
            (void)App::WorldSettingModel::GetWorldLevelRestriction(world);
            (void)App::WorldSettingModel::GetPreconditionKey(world);
        }
    });
}
