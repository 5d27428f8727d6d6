/*
 * Decides whether a document can be stored and turns it into JSON text and back. CheckFields walks
 * each field's value recursively and stops at the first problem, with a Trail recording the way
 * down for the error text. Encode relies on that check having passed, while Decode runs it itself
 * on what it parsed, after bringing integers to one kind. The functions keep no state between
 * calls; Merge changes only the target it is given.
 */
#include "platform/DocumentCodec.h"

#include <cmath>
#include <cstdint>
#include <limits>
#include <vector>

#include "engine/TextFormat.h"

namespace Platform {

namespace {

// The steps from a field down to a value: a list index, or a key inside a map. Only an error spells
// them out ("stageCountList[2]", "ltvDict.USD"), so a document that passes builds no text.
struct Step {
    // Null marks a list step, where index counts. The key is borrowed from the document being
    // walked, so a step must be popped before that key goes away.
    const std::string* key = nullptr;
    size_t index = 0;
};

// Holds the field name by reference, so the name must outlive the trail. Each Push is matched by a
// Pop once the element has been checked, which keeps siblings out of each other's path.
class Trail {
public:
    explicit Trail(const std::string& field) : field(field) {}
    void Push(Step step) { steps.push_back(step); }
    void Pop() { steps.pop_back(); }
    std::string Where() const {
        std::string where = field;
        for (const auto& step : steps) {
            if (step.key) {
                where.push_back('.');
                where.append(*step.key);
            } else {
                where.push_back('[');
                where.append(std::to_string(step.index));
                where.push_back(']');
            }
        }
        return where;
    }

private:
    const std::string& field;
    std::vector<Step> steps;
};

// Returns the first problem found, or nullopt. A field's own value is at depth 1 and each list or
// map adds one, so a value at depth 64 passes and one at 65 is refused. Testing the depth first
// also bounds the recursion.
std::optional<std::string> CheckValue(const Document& value, Trail& trail, size_t depth) {
    if (depth > DocumentCodec::MAX_DEPTH) {
        return Engine::TextFormat::Format("\"{0}\" is nested more than {1} levels deep", trail.Where(),
                                          DocumentCodec::MAX_DEPTH);
    }
    switch (value.type()) {
        case Document::value_t::number_float:
            // JSON has no form for NaN or infinity; dump() would write null and the number would
            // be lost.
            if (!std::isfinite(value.get<double>())) {
                return Engine::TextFormat::Format("\"{0}\" holds a double that is not finite", trail.Where());
            }
            return std::nullopt;
        case Document::value_t::number_unsigned:
            // 9223372036854775807 passes, one more is refused.
            if (value.get<uint64_t>() > static_cast<uint64_t>(std::numeric_limits<int64_t>::max())) {
                return Engine::TextFormat::Format("\"{0}\" holds an integer beyond the signed 64-bit range",
                                                  trail.Where());
            }
            return std::nullopt;
        case Document::value_t::string:
            // dump() throws on invalid UTF-8, so such a string has to be stopped here.
            if (!DocumentCodec::IsValidUtf8(value.get_ref<const std::string&>())) {
                return Engine::TextFormat::Format("\"{0}\" holds a string that is not valid UTF-8", trail.Where());
            }
            return std::nullopt;
        case Document::value_t::binary:
            return Engine::TextFormat::Format("\"{0}\" holds binary data, which a document cannot keep",
                                              trail.Where());
        case Document::value_t::discarded:
            return Engine::TextFormat::Format("\"{0}\" holds no value", trail.Where());
        case Document::value_t::array: {
            size_t index = 0;
            for (const auto& element : value) {
                trail.Push(Step{nullptr, index});
                auto error = CheckValue(element, trail, depth + 1);
                trail.Pop();
                if (error) return error;
                ++index;
            }
            return std::nullopt;
        }
        case Document::value_t::object:
            for (const auto& [key, element] : value.items()) {
                if (!DocumentCodec::IsValidUtf8(key)) {
                    return Engine::TextFormat::Format("a key inside \"{0}\" is not valid UTF-8", trail.Where());
                }
                trail.Push(Step{&key, 0});
                auto error = CheckValue(element, trail, depth + 1);
                trail.Pop();
                if (error) return error;
            }
            return std::nullopt;
        // Signed integers, bools and nulls have nothing that could be out of range.
        default:
            return std::nullopt;
    }
}

// The parser reads non-negative integers as unsigned; the stored form only holds signed 64-bit integers,
// so readers get one integer kind whatever the sign.
void NormaliseIntegers(Document& value) {
    if (value.is_number_unsigned()) {
        auto number = value.get<uint64_t>();
        // A larger number stays unsigned, so that CheckFields refuses it in Decode instead of it
        // wrapping to a negative value.
        if (number <= static_cast<uint64_t>(std::numeric_limits<int64_t>::max())) {
            value = static_cast<int64_t>(number);
        }
    } else if (value.is_structured()) {
        for (auto& element : value) NormaliseIntegers(element);
    }
}

}  // namespace

std::optional<std::string> DocumentCodec::CheckFields(const Document& fields) {
    if (!fields.is_object()) {
        return "the fields of a document must be a map, not " + TypeName(fields);
    }
    for (const auto& [key, value] : fields.items()) {
        if (key.empty()) return std::string("a document field needs a name");
        if (!IsValidUtf8(key)) return std::string("a field name is not valid UTF-8");
        Trail trail(key);
        if (auto error = CheckValue(value, trail, 1)) return error;
    }
    return std::nullopt;
}

std::optional<std::string> DocumentCodec::CheckDocumentPath(const DocumentPath& path) {
    // An invalid path gives its own reason first; its shape is looked at only when its segments
    // are sound.
    if (!path.IsValid()) return path.Error();
    if (!path.IsDocument()) {
        return Engine::TextFormat::Format("\"{0}\" names a collection, not a document", path.ToString());
    }
    return std::nullopt;
}

std::optional<std::string> DocumentCodec::CheckCollectionPath(const DocumentPath& path) {
    if (!path.IsValid()) return path.Error();
    if (!path.IsCollection()) {
        return Engine::TextFormat::Format("\"{0}\" names a document, not a collection", path.ToString());
    }
    return std::nullopt;
}

std::string DocumentCodec::Encode(const Document& fields) {
    return fields.dump();
}

std::optional<Document> DocumentCodec::Decode(std::string_view text) {
    // With exceptions turned off, malformed text gives a discarded value, which the next line
    // turns into nullopt.
    Document value = Document::parse(text, nullptr, false);
    if (value.is_discarded() || !value.is_object()) return std::nullopt;
    NormaliseIntegers(value);
    // Text edited by hand can hold what no write could have stored; it is no stored document either.
    if (CheckFields(value)) return std::nullopt;
    return value;
}

void DocumentCodec::Merge(Document& target, const Document& fields) {
    // A target that is not a map, such as a default-made null, is replaced by an empty map, and
    // its old value is lost.
    if (!target.is_object()) target = Document::object();
    // A field already present keeps its place and a new one goes to the end: {"a":1,"b":2} merged
    // with {"b":3,"c":4} gives {"a":1,"b":3,"c":4}.
    for (const auto& [key, value] : fields.items()) target[key] = value;
}

// Reads one character at a time: the lead byte gives the length, the first bits of the code and
// the least code that needs this length. Empty text is valid.
bool DocumentCodec::IsValidUtf8(std::string_view text) {
    size_t i = 0;
    while (i < text.size()) {
        auto c = static_cast<unsigned char>(text[i]);
        size_t length = 0;
        uint32_t code = 0;
        uint32_t least = 0;
        if (c < 0x80) {
            ++i;
            continue;
        } else if ((c & 0xE0) == 0xC0) {
            length = 2, code = c & 0x1F, least = 0x80;
        } else if ((c & 0xF0) == 0xE0) {
            length = 3, code = c & 0x0F, least = 0x800;
        } else if ((c & 0xF8) == 0xF0) {
            length = 4, code = c & 0x07, least = 0x10000;
        } else {
            // A continuation byte with no lead before it (0x80 to 0xBF), or a byte from 0xF8 up.
            return false;
        }
        // Text cut off inside a character fails here, before the loop below could read past its
        // end.
        if (i + length > text.size()) return false;
        for (size_t k = 1; k < length; ++k) {
            auto next = static_cast<unsigned char>(text[i + k]);
            if ((next & 0xC0) != 0x80) return false;
            // Each continuation byte adds six bits: E2 82 AC goes from 0x2 to 0x82 to 0x20AC.
            code = (code << 6) | (next & 0x3F);
        }
        // C0 80 decodes to 0, below the least 0x80 for two bytes, so it is refused as overlong; ED
        // A0 80 gives the surrogate 0xD800.
        if (code < least || code > 0x10FFFF || (code >= 0xD800 && code <= 0xDFFF)) return false;
        i += length;
    }
    return true;
}

std::string DocumentCodec::TypeName(const Document& value) {
    switch (value.type()) {
        // Both integer kinds share one name, since signedness is only a matter of how the value
        // was parsed or built.
        case Document::value_t::number_integer:
        case Document::value_t::number_unsigned:
            return "integer";
        case Document::value_t::number_float:
            return "double";
        case Document::value_t::string:
            return "string";
        case Document::value_t::boolean:
            return "bool";
        case Document::value_t::null:
            return "null";
        case Document::value_t::array:
            return "list";
        case Document::value_t::object:
            return "map";
        case Document::value_t::binary:
            return "binary";
        case Document::value_t::discarded:
            return "nothing";
    }
    return "unknown";
}

}  // namespace Platform
