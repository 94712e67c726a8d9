// The fuzz target of a JSON record type: any bytes are read into a default record entry by entry,
// and what is then written must read back whole into the same record (a store of a loaded record
// is always readable, and loading it again changes nothing).
#pragma once
#include <cstddef>
#include <cstdint>
#include <string_view>

#include "engine/storage/JsonRecord.h"
#include "fuzz/FuzzCheck.h"

namespace kp::fuzz {

template <class Record>
void CheckRecordRoundTrip(const Record& record) {
    const std::string written = JsonRecord::Write(record);
    Record again{};
    KP_FUZZ_CHECK(JsonRecord::Read(written, again).Whole());
    KP_FUZZ_CHECK(JsonRecord::Write(again) == written);
}

template <class Record>
void FuzzRecord(const std::uint8_t* data, std::size_t size) {
    Record record{};
    JsonRecord::Read(std::string_view(reinterpret_cast<const char*>(data), size), record);
    CheckRecordRoundTrip(record);
}

}  // namespace kp::fuzz

#define KP_FUZZ_RECORD(Type)                                                            \
    KP_FUZZ_QUIET_LOG                                                                   \
    extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) { \
        kp::fuzz::FuzzRecord<Type>(data, size);                                         \
        return 0;                                                                       \
    }
