/*
 * Turns the expectation comments of a script into a list of items, then tests a runner's trace and
 * exit status against that list. Parsing checks that each pattern is valid JSON before storing its
 * text, so the checking step can parse it again without handling errors. Neither step stops at the
 * first problem: both collect messages carrying the script line, and the caller decides what
 * fails.
 */
#include "ScenarioExpectations.h"

#include <nlohmann/json.hpp>

#include <sstream>

namespace kp::test {
namespace {

using Json = nlohmann::json;

// Recurses through objects only: {"a":{"b":1}} is found in {"a":{"b":1,"c":2}}, but [1] is not
// found in [1,2]. An empty object matches any object.
bool Contains(const Json& line, const Json& pattern) {
    if (pattern.is_object()) {
        if (!line.is_object()) return false;
        for (const auto& [key, value] : pattern.items()) {
            auto it = line.find(key);
            if (it == line.end() || !Contains(*it, value)) return false;
        }
        return true;
    }
    // Compared as doubles, so 1 matches 1.0.
    if (pattern.is_number() && line.is_number()) return pattern.get<double>() == line.get<double>();
    return pattern == line;
}

}  // namespace

ScenarioExpectations ScenarioExpectations::Parse(const std::string& script, std::vector<std::string>& errors) {
    ScenarioExpectations out;
    std::istringstream in(script);
    std::string text;
    for (int number = 1; std::getline(in, text); ++number) {
        auto fail = [&](const std::string& why) { errors.push_back("line " + std::to_string(number) + ": " + why); };
        auto pattern = [&](const std::string& body, Item::Kind kind, int count) {
            if (!Json::accept(body)) return fail("not JSON: " + body);
            out.items.push_back({kind, body, count, number});
        };
        // The marker must start at the first column; an indented one is passed over like any other
        // script line.
        if (text.rfind("#>", 0) == 0) {
            pattern(text.substr(2), Item::Kind::InOrder, 0);
        } else if (text.rfind("#!", 0) == 0) {
            pattern(text.substr(2), Item::Kind::Never, 0);
        } else if (text.rfind("#count ", 0) == 0) {
            std::istringstream rest(text.substr(7));
            // Stays -1 when nothing follows the keyword. For a word instead of a number, the
            // extraction stores 0 and fails the stream, so the body stays empty and is reported as
            // not JSON.
            int n = -1;
            rest >> n;
            std::string body;
            std::getline(rest, body);
            if (n < 0)
                fail("#count needs a number");
            else
                pattern(body, Item::Kind::Count, n);
        } else if (text.rfind("#exit ", 0) == 0) {
            // stoi throws without leading digits or when out of range. The last #exit in the
            // script wins.
            try {
                out.exitStatus = std::stoi(text.substr(6));
            } catch (...) {
                fail("#exit needs a number");
            }
        }
    }
    return out;
}

std::vector<std::string> ScenarioExpectations::Check(const std::string& trace, int status) const {
    std::vector<Json> lines;
    std::vector<std::string> failures;
    std::istringstream in(trace);
    std::string text;
    while (std::getline(in, text)) {
        if (text.empty()) continue;
        Json j = Json::parse(text, nullptr, false);
        if (j.is_discarded())
            failures.push_back("trace line is not JSON: " + text);
        else
            lines.push_back(std::move(j));
    }
    if (status != exitStatus)
        failures.push_back("exit status " + std::to_string(status) + ", expected " + std::to_string(exitStatus));
    std::size_t next = 0;  // in-order expectations search from here
    for (const auto& item : items) {
        const Json pattern = Json::parse(item.pattern);
        const std::string where = "line " + std::to_string(item.line) + ": ";
        switch (item.kind) {
            case Item::Kind::InOrder: {
                // A miss leaves next where it was, so one failure doesn't cause others. With trace
                // A, B and expectations A, C, B: A sets next to 1, C fails, and B is still found
                // at 1.
                std::size_t i = next;
                while (i < lines.size() && !Contains(lines[i], pattern)) ++i;
                if (i == lines.size())
                    failures.push_back(where + "no later trace line contains " + pattern.dump());
                else
                    next = i + 1;
                break;
            }
            case Item::Kind::Never:
                for (const auto& l : lines)
                    if (Contains(l, pattern)) failures.push_back(where + "unexpected " + l.dump());
                break;
            // Counts over the whole trace, whatever the in-order position is.
            case Item::Kind::Count: {
                int n = 0;
                for (const auto& l : lines) n += Contains(l, pattern) ? 1 : 0;
                if (n != item.count)
                    failures.push_back(where + std::to_string(n) + " lines contain " + pattern.dump() + ", expected " +
                                       std::to_string(item.count));
                break;
            }
        }
    }
    return failures;
}

}  // namespace kp::test
