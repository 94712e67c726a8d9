// Expectations written into a runner script as comments:
//   #> {json}          a later trace line contains these keys and values (checked in order)
//   #! {json}          no trace line contains these
//   #count N {json}    exactly N trace lines contain these
//   #exit N            the runner's exit status (0 when not given)
// "Contains" is a subset match: every key of the expectation is in the line with an equal
// value; objects nest the same way; arrays and scalars compare whole.
#pragma once
#include <string>
#include <vector>

namespace kp::test {

struct ScenarioExpectations {
    struct Item {
        enum class Kind { InOrder, Never, Count } kind = Kind::InOrder;
        std::string pattern;  // JSON text
        int count = 0;
        int line = 0;  // script line, for messages
    };
    std::vector<Item> items;
    int exitStatus = 0;

    // Parses the expectation comments of a script; a malformed one is an error message.
    static ScenarioExpectations Parse(const std::string& script, std::vector<std::string>& errors);
    // Checks a trace (one JSON object per line); returns the failures, empty when all hold.
    std::vector<std::string> Check(const std::string& trace, int status) const;
};

}  // namespace kp::test
