/*
 * Writes records as JSON objects and reads them back, through a Describe callback that names each
 * field to a RecordFields visitor. One callback serves both directions: JsonWriter copies fields
 * into an object, while JsonReader looks them up and overwrites only what converts. Reading
 * repairs the text to UTF-8, then parses up to the first syntax error, so what came before the
 * damage is still used. Problems are counted and described in a Reading, from which LoadFields
 * decides whether to keep the original text under a second key.
 */
#include "engine/storage/JsonRecord.h"

#include <nlohmann/json.hpp>

#include <cfloat>
#include <charconv>
#include <climits>
#include <cmath>
#include <cstdint>
#include <vector>

#include "engine/core/Log.h"
#include "engine/core/Utf8.h"
#include "engine/storage/Prefs.h"

namespace kp {
namespace {

using Json = nlohmann::json;
using OrderedJson = nlohmann::ordered_json;

constexpr std::size_t kMaxDetails = 6;  // problems spelled out in a reading
constexpr std::size_t kMaxDepth = 64;   // deeper text is not a record of ours
constexpr std::size_t kLoggedTextBytes = 200;

// The shortest text that reads back as the float, so 0.1f is written as 0.1 and not 0.10000000149.
double ShortestDouble(float value) {
    char buffer[64];
    const auto written = std::to_chars(buffer, buffer + sizeof buffer, value);
    double out = value;
    std::from_chars(buffer, written.ptr, out);
    return out;
}

class JsonWriter final : public RecordFields {
public:
    // The ordered type writes fields in the order the callback names them, not sorted by name.
    OrderedJson object = OrderedJson::object();

    void Field(const char* name, int& value) override { object[name] = value; }
    void Field(const char* name, bool& value) override { object[name] = value; }
    void Field(const char* name, std::string& value) override { object[name] = value; }
    void Field(const char* name, std::vector<bool>& value) override { object[name] = value; }
    void Field(const char* name, std::vector<int>& value) override { object[name] = value; }
    // JSON has no NaN or infinity; writing one would make the whole record unreadable.
    void Field(const char* name, float& value) override {
        if (!std::isfinite(value)) {
            Debug::Log(std::string("JSON record: field \"") + name + "\" is not a finite number; writing 0");
            object[name] = 0.0;
            return;
        }
        object[name] = ShortestDouble(value);
    }
};

// The counter passed in must be one of the reading's own two, as their sum before the increment
// decides what is written. Problems one to six are spelled out, the seventh adds "; ..." and later
// ones are only counted.
void Note(JsonRecord::Reading& reading, std::size_t& counter, const std::string& problem) {
    const std::size_t noted = reading.unreadable + reading.missing;
    ++counter;
    if (noted < kMaxDetails) {
        if (!reading.details.empty()) reading.details += "; ";
        reading.details += problem;
    } else if (noted == kMaxDetails) {
        reading.details += "; ...";
    }
}

// Builds what a text holds up to its first syntax error, so a damaged record still yields the
// fields and entries before the damage.
class PartialParse final : public nlohmann::json_sax<Json> {
public:
    // Stays null until a first value arrives, which ReadFields uses to recognise a text that
    // failed before giving anything.
    Json root;
    std::string error;  // empty when the whole text parsed

    bool null() override { return Scalar(Json()); }
    bool boolean(bool value) override { return Scalar(Json(value)); }
    bool number_integer(number_integer_t value) override { return Number(Json(value)); }
    bool number_unsigned(number_unsigned_t value) override { return Number(Json(value)); }
    bool number_float(number_float_t value, const string_t&) override { return Number(Json(value)); }
    bool string(string_t& value) override { return Scalar(Json(std::move(value))); }
    bool binary(binary_t&) override { return Scalar(Json()); }
    bool start_object(std::size_t) override { return Open(Json::object()); }
    bool start_array(std::size_t) override { return Open(Json::array()); }
    bool key(string_t& value) override {
        lastWasNumber_ = false;
        key_ = std::move(value);
        return true;
    }
    bool end_object() override { return Close(); }
    bool end_array() override { return Close(); }
    bool parse_error(std::size_t position, const std::string&, const nlohmann::detail::exception&) override {
        // A number that runs into the end of the text may have lost digits: it is not taken.
        if (lastWasNumber_ && endsInNumber_) DropLast();
        error = "malformed text at byte " + std::to_string(position);
        return false;
    }

    void Parse(std::string_view text) {
        // Tests the last character of the whole text, because a number followed by some other bad
        // token was not cut short.
        endsInNumber_ =
            !text.empty() && std::string_view("0123456789.eE+-").find(text.back()) != std::string_view::npos;
        nlohmann::json::sax_parse(text.begin(), text.end(), this);
    }

private:
    // Adds a value to the innermost open container (or as the root) and returns where it went.
    Json* Add(Json value) {
        if (open_.empty()) {
            root = std::move(value);
            return &root;
        }
        Json& top = *open_.back();
        if (top.is_array()) {
            top.push_back(std::move(value));
            return &top.back();
        }
        Json& slot = top[key_];
        // When a key is repeated, the later value replaces the earlier one.
        slot = std::move(value);
        return &slot;
    }
    bool Scalar(Json value) {
        Add(std::move(value));
        lastWasNumber_ = false;
        return true;
    }
    bool Number(Json value) {
        Add(std::move(value));
        lastWasNumber_ = true;
        return true;
    }
    bool Open(Json container) {
        lastWasNumber_ = false;
        // The root container counts as a level, so 64 may be open and the 65th is refused.
        // Returning false stops the parser without a parse_error call, which is why the error is
        // set here.
        if (open_.size() >= kMaxDepth) {
            error = "nested more than " + std::to_string(kMaxDepth) + " deep";
            return false;
        }
        // The pointer stays valid while it is on the stack: a container receives no new values
        // while one inside it is open, so the parent's storage does not move.
        open_.push_back(Add(std::move(container)));
        return true;
    }
    bool Close() {
        lastWasNumber_ = false;
        if (!open_.empty()) open_.pop_back();
        return true;
    }
    void DropLast() {
        if (open_.empty()) {
            root = Json();
            return;
        }
        Json& top = *open_.back();
        if (top.is_array() && !top.empty()) {
            top.erase(top.size() - 1);
        } else if (top.is_object()) {
            // key_ still names the number just added, because reading another key would have
            // cleared lastWasNumber_.
            top.erase(key_);
        }
    }

    std::vector<Json*> open_;
    std::string key_;
    bool endsInNumber_ = false;
    bool lastWasNumber_ = false;
};

bool ToInt(const Json& json, int& out) {
    // The unsigned case goes first because is_number_integer is also true for unsigned values, and
    // a very large one would turn negative as int64. 2147483647 is accepted and 2147483648 is not;
    // 3.0 is a float and is refused by the check below.
    if (json.is_number_unsigned()) {
        const auto value = json.get<std::uint64_t>();
        if (value > static_cast<std::uint64_t>(INT_MAX)) return false;
        out = static_cast<int>(value);
        return true;
    }
    if (!json.is_number_integer()) return false;
    const auto value = json.get<std::int64_t>();
    if (value < INT_MIN || value > INT_MAX) return false;
    out = static_cast<int>(value);
    return true;
}

bool ToFloat(const Json& json, float& out) {
    if (!json.is_number()) return false;
    const double value = json.get<double>();
    // Whole numbers are accepted too, but 1e39 is refused: it fits a double, and converting it to
    // a float out of range is undefined.
    if (!std::isfinite(value) || std::fabs(value) > FLT_MAX) return false;
    out = static_cast<float>(value);
    return true;
}

bool ToBool(const Json& json, bool& out) {
    if (!json.is_boolean()) return false;
    out = json.get<bool>();
    return true;
}

bool ToString(const Json& json, std::string& out) {
    if (!json.is_string()) return false;
    out = json.get<std::string>();
    return true;
}

// Fills fields from a parsed object, entry by entry; what does not read keeps its value.
class JsonReader final : public RecordFields {
public:
    // Both arguments are kept by reference and must outlive the reader.
    JsonReader(const Json& object, JsonRecord::Reading& reading) : object_(object), reading_(reading) {}

    void Field(const char* name, int& value) override { Take(name, value, "an integer", ToInt); }
    void Field(const char* name, float& value) override { Take(name, value, "a number", ToFloat); }
    void Field(const char* name, bool& value) override { Take(name, value, "a boolean", ToBool); }
    void Field(const char* name, std::string& value) override { Take(name, value, "a text", ToString); }
    void Field(const char* name, std::vector<bool>& value) override {
        TakeEach<bool>(name, value, "a boolean", ToBool);
    }
    void Field(const char* name, std::vector<int>& value) override { TakeEach<int>(name, value, "an integer", ToInt); }

private:
    const Json* Find(const char* name) {
        const auto it = object_.find(name);
        if (it != object_.end()) return &*it;
        // An absent field is counted apart from an unreadable one, because only unreadable content
        // makes LoadFields keep a copy of the text.
        Note(reading_, reading_.missing, std::string("no field \"") + name + "\"");
        return nullptr;
    }

    template <class T>
    void Take(const char* name, T& value, const char* expected, bool (*convert)(const Json&, T&)) {
        const Json* json = Find(name);
        // The converters write to value only on success, so a field of the wrong type keeps what
        // it held before.
        if (json && !convert(*json, value))
            Note(reading_, reading_.unreadable, std::string("field \"") + name + "\" is not " + expected);
    }

    template <class Element, class Vector>
    void TakeEach(const char* name, Vector& value, const char* expected, bool (*convert)(const Json&, Element&)) {
        const Json* json = Find(name);
        if (!json) return;
        if (!json->is_array()) {
            Note(reading_, reading_.unreadable, std::string("field \"") + name + "\" is not an array");
            return;
        }
        // The vector grows but never shrinks: three stored entries read into five leave the last
        // two alone, and seven make it seven long. An added entry that does not convert stays 0 or
        // false.
        if (value.size() < json->size()) value.resize(json->size());
        for (std::size_t i = 0; i < json->size(); ++i) {
            // Converted through a local because an element of vector<bool> is a proxy and cannot
            // bind to a bool reference.
            Element element{};
            if (convert((*json)[i], element)) {
                value[i] = element;
            } else {
                Note(reading_, reading_.unreadable,
                     std::string("entry ") + std::to_string(i) + " of \"" + name + "\" is not " + expected);
            }
        }
    }

    const Json& object_;
    JsonRecord::Reading& reading_;
};

}  // namespace

// The text comes out on one line without indentation.
std::string JsonRecord::WriteFields(const Describe& describe) {
    JsonWriter writer;
    describe(writer);
    // Texts that are not UTF-8 get replacement characters instead of an exception.
    return writer.object.dump(-1, ' ', false, OrderedJson::error_handler_t::replace);
}

JsonRecord::Reading JsonRecord::ReadFields(std::string_view text, const Describe& describe) {
    Reading reading;
    const std::string repaired = Utf8::Repaired(text);
    // Counted as unreadable even if every field then reads, so LoadFields still keeps the original
    // bytes.
    if (repaired != text) Note(reading, reading.unreadable, "the text is not UTF-8");
    PartialParse parse;
    parse.Parse(repaired);
    if (!parse.error.empty()) Note(reading, reading.unreadable, parse.error);
    if (!parse.root.is_object()) {
        // A null root after a syntax error means nothing was read, and the error is already noted.
        // The valid text null has no error and is noted here. In either case describe is not run,
        // so no field changes or counts as absent.
        if (parse.error.empty() || !parse.root.is_null())
            Note(reading, reading.unreadable, std::string("the text is ") + parse.root.type_name() + ", not an object");
        return reading;
    }
    JsonReader reader(parse.root, reading);
    describe(reader);
    return reading;
}

std::string JsonRecord::UnreadableKey(std::string_view key) { return std::string(key) + "_unreadable"; }

JsonRecord::Reading JsonRecord::LoadFields(std::string_view key, const Describe& describe) {
    const std::string text = Prefs::GetString(key);
    // An empty text counts as nothing stored: the record keeps its values, and nothing is logged.
    if (text.empty()) return {};
    Reading reading = ReadFields(text, describe);
    reading.stored = true;
    if (reading.Whole()) return reading;
    std::string line = "JSON record \"" + std::string(key) + "\": " + reading.details;
    // When fields are only absent, the text itself was read in full, so no copy is made.
    if (reading.unreadable > 0) {
        // Kept before any store can overwrite it: the bytes may still mean something to a person.
        Prefs::SetString(UnreadableKey(key), text);
        const std::string_view shown = Utf8::Prefix(text, kLoggedTextBytes);
        line += "; kept the readable entries and the text under \"" + UnreadableKey(key) + "\": " + std::string(shown) +
                (shown.size() < text.size() ? "..." : "");
    } else {
        line += "; those fields keep their start values";
    }
    Debug::Log(line);
    return reading;
}

void JsonRecord::StoreText(std::string_view key, const std::string& text) { Prefs::SetString(key, text); }

std::vector<std::string> JsonRecord::Keys(std::string_view text) {
    // The last two arguments mean no callback and no exceptions. Malformed text gives a discarded
    // value, which is not an object, so the list is empty; unlike ReadFields, nothing before the
    // error is used. Keys keep the order of the text.
    OrderedJson parsed = OrderedJson::parse(text.begin(), text.end(), nullptr, false);
    std::vector<std::string> keys;
    if (!parsed.is_object()) return keys;
    for (const auto& item : parsed.items()) keys.push_back(item.key());
    return keys;
}

}  // namespace kp
