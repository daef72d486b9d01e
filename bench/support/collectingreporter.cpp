/*
 * Prints runs through the console reporter, then files their counters by benchmark name and size
 * for later lookup. The helper at the end gives benchmarks a common set of timing counters.
 */
#include "collectingreporter.h"

#include <algorithm>
#include <cctype>

void CCollectingReporter::ReportRuns(const std::vector<Run> &runs)
{
    ConsoleReporter::ReportRuns(runs);
    for (const Run &run : runs) {
        // With repetitions the median stands for the size (it comes after
        // the single runs); the mean, spread and variation would otherwise
        // overwrite it under the same size.
        if (run.run_type == Run::RT_Aggregate && run.aggregate_name != "median")
            continue;
        const std::string strName = run.run_name.str();
        const size_t nSlash = strName.rfind('/');
        const bool bSized = nSlash != std::string::npos && nSlash + 1 < strName.size() &&
                            std::isdigit(static_cast<unsigned char>(strName[nSlash + 1]));
        // "a/b/16" goes under "a/b" and 16; "a/b" keeps its whole name and size 0. The digit check
        // ensures stoi has a number to parse.
        Counters &counters =
            results[bSized ? strName.substr(0, nSlash) : strName][bSized ? std::stoi(strName.substr(nSlash + 1)) : 0];
        for (const auto &[strCounter, counter] : run.counters)
            counters[strCounter] = counter.value;
    }
}

double CCollectingReporter::Value(const Counters &counters, const std::string &strName)
{
    const auto found = counters.find(strName);
    return found == counters.end() ? 0.0 : found->second;
}

void SetCallCounters(benchmark::State &state, double dCells, int nSteps)
{
    // Call this after the timing loop, when iterations() gives the finished count.
    const double dCalls = double(state.iterations());
    state.counters["frames"] = nSteps;
    // An inverted rate is time over count: 1000 cells, 10 steps and 5 calls in 0.1 s give 0.1 /
    // 50000, or 2 microseconds. Zero steps count as one.
    state.counters["s_per_cell"] = benchmark::Counter(dCells * std::max(nSteps, 1) * dCalls,
                                                      benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
    state.counters["s_per_call"] =
        benchmark::Counter(dCalls, benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
}
