// Benchmarks that compare two things run them in alternating rounds and compare the fastest
// round of each: load on the machine only ever adds time, so the fastest round is the fairest.
#pragma once
#include <benchmark/benchmark.h>

#include <algorithm>
#include <map>
#include <string>
#include <vector>

namespace kp::bench {

// Keeps each benchmark's per-iteration times in microseconds, by name before the round suffix.
class BestRoundReporter : public benchmark::ConsoleReporter {
public:
    void ReportRuns(const std::vector<Run>& runs) override {
        for (const Run& run : runs) {
            if (run.run_type != Run::RT_Iteration || run.error_occurred) continue;
            const std::string name = run.benchmark_name();
            const double seconds = run.GetAdjustedRealTime() / benchmark::GetTimeUnitMultiplier(run.time_unit);
            times_[name.substr(0, name.find('/'))].push_back(seconds * 1e6);
        }
        ConsoleReporter::ReportRuns(runs);
    }
    // The fastest round of `name`, in microseconds; 0 when it did not run.
    double Best(const std::string& name) const {
        const auto it = times_.find(name);
        if (it == times_.end() || it->second.empty()) return 0;
        return *std::min_element(it->second.begin(), it->second.end());
    }

private:
    std::map<std::string, std::vector<double>> times_;
};

}  // namespace kp::bench
