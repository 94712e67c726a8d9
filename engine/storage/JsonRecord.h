// JSON records: a record lists its fields in `void Fields(kp::RecordFields&)`; field names are the keys.
#pragma once
#include <functional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "engine/storage/RecordFields.h"

namespace kp {

class JsonRecord {
public:
    using Describe = std::function<void(RecordFields&)>;

    // An object with the fields as keys, in the order Fields() lists them.
    template <class Record>
    static std::string Write(const Record& record) {
        // The writer only reads the fields; Fields() is non-const so that one list serves both ways.
        return WriteFields([&](RecordFields& fields) { const_cast<Record&>(record).Fields(fields); });
    }

    // False for malformed text, a missing field or a wrong type (logged); the record is then untouched.
    // Keys the record does not list are ignored.
    template <class Record>
    static bool Read(std::string_view text, Record& record) {
        Record copy = record;
        if (!ReadFields(text, [&](RecordFields& fields) { copy.Fields(fields); })) return false;
        record = std::move(copy);
        return true;
    }

    // The keys of the object in `text`, in their order there; empty when the text is not an
    // object. Lets a reader tell which record a shared stored key holds before reading it.
    static std::vector<std::string> Keys(std::string_view text);

    static std::string WriteFields(const Describe& describe);
    static bool ReadFields(std::string_view text, const Describe& describe);
};

}  // namespace kp
