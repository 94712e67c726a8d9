// Runs every script of this folder through the scenario runner and checks the expectations
// written into it (see ScenarioExpectations.h).
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <sstream>

#include "ScenarioExpectations.h"
#include "app/ScriptRunner.h"

namespace kp::test {
namespace {

namespace fs = std::filesystem;

// Runs while the parameterised tests are being registered, before any test body. Directory order
// is unspecified, so the names are sorted to keep the test order stable.
std::vector<std::string> Scripts() {
    std::vector<std::string> names;
    for (const auto& entry : fs::directory_iterator(KP_SCENARIO_DIR))
        if (entry.path().extension() == ".txt" && entry.path().filename() != "CMakeLists.txt")
            names.push_back(entry.path().stem().string());
    std::sort(names.begin(), names.end());
    return names;
}

// A file that can't be opened gives an empty string, which the test then rejects for having no
// expectations.
std::string Read(const fs::path& path) {
    std::ifstream in(path);
    std::stringstream s;
    s << in.rdbuf();
    return s.str();
}

class Scenario : public ::testing::TestWithParam<std::string> {};

TEST_P(Scenario, TraceMeetsItsExpectations) {
    const std::string script = Read(fs::path(KP_SCENARIO_DIR) / (GetParam() + ".txt"));
    std::vector<std::string> errors;
    const auto expectations = ScenarioExpectations::Parse(script, errors);
    for (const auto& e : errors) ADD_FAILURE() << e;
    // An #exit line alone doesn't count as an item, so a script needs at least one trace
    // expectation.
    ASSERT_FALSE(expectations.items.empty()) << "a scenario without expectations checks nothing";

    std::ostringstream trace;
    int status = 0;
    {
        // The inner scope destroys the runner before the trace is read, so nothing can be added to
        // it afterwards.
        ScriptRunner runner(RunnerOptions{}, trace);
        std::istringstream in(script);
        status = runner.Run(in);
    }
    const auto failures = expectations.Check(trace.str(), status);
    for (const auto& f : failures) ADD_FAILURE() << f;
    if (!failures.empty()) std::cout << "trace of " << GetParam() << ":\n" << trace.str();
}

// The file stem becomes the test name, and GoogleTest accepts only letters, digits and underscores
// there.
INSTANTIATE_TEST_SUITE_P(Scripts, Scenario, ::testing::ValuesIn(Scripts()),
                         [](const auto& info) { return info.param; });

}  // namespace
}  // namespace kp::test
