// The visitor a JSON record lists its fields to, once, for both writing and reading.
#pragma once
#include <string>
#include <vector>

namespace kp {

class RecordFields {
public:
    virtual ~RecordFields() = default;
    // name is the JSON key; the reference is read when writing and filled when reading.
    virtual void Field(const char* name, int& value) = 0;
    virtual void Field(const char* name, float& value) = 0;
    virtual void Field(const char* name, bool& value) = 0;
    virtual void Field(const char* name, std::string& value) = 0;
    virtual void Field(const char* name, std::vector<bool>& value) = 0;
    virtual void Field(const char* name, std::vector<int>& value) = 0;
};

}  // namespace kp
