// The save document decoder: any stored text either decodes to a document that the checks accept and that
// encodes back to the same document, or is refused; never an exception or undefined behaviour. A decoded
// document is then read by the typed reader the save loaders use, field by field and as every kind.

#include <string>

#include "FuzzSupport.h"
#include "platform/DocumentCodec.h"
#include "platform/DocumentReader.h"

namespace {

void ReadEveryWay(const Platform::Document& map) {
    if (!map.is_object()) return;
    for (const auto& [field, value] : map.items()) {
        Platform::DocumentReader reader(map);
        (void)reader.Int32(field);
        (void)reader.Int64(field);
        (void)reader.Double(field);
        (void)reader.Bool(field);
        (void)reader.String(field);
        (void)reader.Int32List(field);
        (void)reader.Int64List(field);
        (void)reader.BoolList(field);
        (void)reader.StringList(field);
        if (auto maps = reader.MapList(field))
            for (const auto& inner : *maps) ReadEveryWay(inner);
        (void)reader.DoubleMap(field);
        (void)reader.Int64Map(field);
        if (auto inner = reader.Map(field)) ReadEveryWay(*inner);
        (void)reader.List(field);
        (void)reader.Error();
    }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const auto decoded = Platform::DocumentCodec::Decode(Fuzz::Text(data, size));
    if (!decoded) return 0;
    Fuzz::Expect(!Platform::DocumentCodec::CheckFields(*decoded).has_value(), "a decoded document fails the checks");
    const std::string again = Platform::DocumentCodec::Encode(*decoded);
    const auto redecoded = Platform::DocumentCodec::Decode(again);
    Fuzz::Expect(redecoded.has_value() && *redecoded == *decoded, "a decoded document does not survive a round trip");
    ReadEveryWay(*decoded);
    return 0;
}
