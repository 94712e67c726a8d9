#include "engine/storage/JsonRecord.h"

#include <nlohmann/json.hpp>

#include <charconv>
#include <cfloat>
#include <climits>
#include <cmath>
#include <cstdint>

#include "engine/core/Log.h"

namespace kp {
namespace {

using Json = nlohmann::json;
using OrderedJson = nlohmann::ordered_json;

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

bool ToInt(const Json& json, int& out) {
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

template <class Element, bool (*Convert)(const Json&, Element&)>
bool ToVector(const Json& json, std::vector<Element>& out) {
    if (!json.is_array()) return false;
    std::vector<Element> items;
    items.reserve(json.size());
    for (const Json& item : json) {
        Element element{};
        if (!Convert(item, element)) return false;
        items.push_back(element);
    }
    out = std::move(items);
    return true;
}

// Fills fields from a parsed object; stops at the first problem, which it keeps.
class JsonReader final : public RecordFields {
public:
    explicit JsonReader(const Json& object) : object_(object) {}
    const std::string& Problem() const { return problem_; }

    void Field(const char* name, int& value) override { Take(name, value, "an integer", ToInt); }
    void Field(const char* name, float& value) override { Take(name, value, "a number", ToFloat); }
    void Field(const char* name, bool& value) override { Take(name, value, "a boolean", ToBool); }
    void Field(const char* name, std::string& value) override { Take(name, value, "a text", ToString); }
    void Field(const char* name, std::vector<bool>& value) override {
        Take(name, value, "an array of booleans", ToVector<bool, ToBool>);
    }
    void Field(const char* name, std::vector<int>& value) override {
        Take(name, value, "an array of integers", ToVector<int, ToInt>);
    }

private:
    template <class T>
    void Take(const char* name, T& value, const char* expected, bool (*convert)(const Json&, T&)) {
        if (!problem_.empty()) return;
        const auto it = object_.find(name);
        if (it == object_.end()) {
            problem_ = std::string("missing field \"") + name + "\"";
        } else if (!convert(*it, value)) {
            problem_ = std::string("field \"") + name + "\" is not " + expected;
        }
    }

    const Json& object_;
    std::string problem_;
};

}  // namespace

std::string JsonRecord::WriteFields(const Describe& describe) {
    JsonWriter writer;
    describe(writer);
    // Texts that are not UTF-8 get replacement characters instead of an exception.
    return writer.object.dump(-1, ' ', false, OrderedJson::error_handler_t::replace);
}

bool JsonRecord::ReadFields(std::string_view text, const Describe& describe) {
    Json parsed;
    try {
        parsed = Json::parse(text.begin(), text.end());
    } catch (const Json::exception& error) {
        Debug::Log(std::string("JSON record: malformed text: ") + error.what());
        return false;
    }
    if (!parsed.is_object()) {
        Debug::Log(std::string("JSON record: the text is ") + parsed.type_name() + ", not an object");
        return false;
    }
    JsonReader reader(parsed);
    describe(reader);
    if (reader.Problem().empty()) return true;
    Debug::Log("JSON record: " + reader.Problem());
    return false;
}

std::vector<std::string> JsonRecord::Keys(std::string_view text) {
    OrderedJson parsed = OrderedJson::parse(text.begin(), text.end(), nullptr, false);
    std::vector<std::string> keys;
    if (!parsed.is_object()) return keys;
    for (const auto& item : parsed.items()) keys.push_back(item.key());
    return keys;
}

}  // namespace kp
