#include "config/MetaSetting.h"

#include "config/SettingsReader.h"

namespace App {

MetaSetting MetaSetting::Read(const SettingsReader& reader) {
    reader.ExpectObject();
    MetaSetting m;
    m.HEART_RFRESH_TIME = reader.Int("HEART_RFRESH_TIME", m.HEART_RFRESH_TIME);
    m.HEART_CHARGE_COUNT = reader.Int("HEART_CHARGE_COUNT", m.HEART_CHARGE_COUNT);
    // The heart refill steps the next-heart time forward by this much until it passes the clock.
    if (m.HEART_RFRESH_TIME <= 0)
        reader.Member("HEART_RFRESH_TIME").Fail("must be a positive number of seconds, got " +
                                                std::to_string(m.HEART_RFRESH_TIME));
    return m;
}

nlohmann::json MetaSetting::ToJson() const {
    return nlohmann::json{{"HEART_RFRESH_TIME", HEART_RFRESH_TIME}, {"HEART_CHARGE_COUNT", HEART_CHARGE_COUNT}};
}

}  // namespace App
