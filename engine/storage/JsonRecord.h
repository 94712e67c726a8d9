// JSON records: a record lists its fields once in `void Fields(kp::RecordFields&)`; the field names
// are the JSON keys, written in that order.
//
// A record kept under a stored-settings key takes one call each way:
//     Data_unicorn record = sceneDefaults;              // the content's start values
//     JsonRecord::Load("data_unicorn", record);        // at start, or each time the game opens
//     JsonRecord::Store("data_unicorn", record);       // after every change
// Reading goes entry by entry, so stored data never costs an unlock: a field or array entry that
// reads is taken, one that does not keeps the record's current value (its default), entries past
// the record's length are kept and entries the text lacks keep theirs. Storing what was loaded
// therefore never stores less than was read. Stored text that could not be read whole is copied
// under the key followed by "_unreadable" before anything overwrites it, with one log line.
#pragma once
#include <cstddef>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/storage/RecordFields.h"

namespace kp {

class JsonRecord {
public:
    using Describe = std::function<void(RecordFields&)>;

    // What a read found besides the values it took.
    struct Reading {
        bool stored = false;         // Load only: the key held a text
        std::size_t unreadable = 0;  // parts that could not be read: fields, entries, the syntax
        std::size_t missing = 0;     // fields the text does not have
        std::string details;         // the first few problems, "; " between them
        bool Whole() const { return unreadable == 0 && missing == 0; }
        // Readers that only ask "did it read whole?" keep working with a plain bool.
        operator bool() const { return Whole(); }
    };

    // An object with the fields as keys, in the order Fields() lists them.
    template <class Record>
    static std::string Write(const Record& record) {
        // The writer only reads the fields; Fields() is non-const so that one list serves both ways.
        return WriteFields([&](RecordFields& fields) { const_cast<Record&>(record).Fields(fields); });
    }

    // Takes every readable field and entry of text into record (see above); logs nothing.
    template <class Record>
    static Reading Read(std::string_view text, Record& record) {
        return ReadFields(text, [&](RecordFields& fields) { record.Fields(fields); });
    }

    // Reads the text stored under key into record; an absent or empty key leaves it as it is.
    // Anything unreadable is kept aside under key + "_unreadable" and logged in one line.
    template <class Record>
    static Reading Load(std::string_view key, Record& record) {
        return LoadFields(key, [&](RecordFields& fields) { record.Fields(fields); });
    }

    template <class Record>
    static void Store(std::string_view key, const Record& record) {
        StoreText(key, Write(record));
    }

    // The keys of the object in `text`, in their order there; empty when the text is not an
    // object. Lets a reader tell which record a shared stored key holds before reading it.
    static std::vector<std::string> Keys(std::string_view text);

    static std::string WriteFields(const Describe& describe);
    static Reading ReadFields(std::string_view text, const Describe& describe);
    static Reading LoadFields(std::string_view key, const Describe& describe);
    static void StoreText(std::string_view key, const std::string& text);
    // The key a damaged text is kept under.
    static std::string UnreadableKey(std::string_view key);
};

}  // namespace kp
