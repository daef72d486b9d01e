#pragma once

#include <benchmark/benchmark.h>

#include <map>
#include <string>
#include <vector>

// The console table as usual, and every run's counters kept for a summary:
// "matrix/circles/32" under results["matrix/circles"][32]; a name that does
// not end in a number under size 0. With repetitions, the median.
class CCollectingReporter : public benchmark::ConsoleReporter
{
public:
    using Counters = std::map<std::string, double>;

    void ReportRuns(const std::vector<Run> &runs) override;

    // The counter, or 0 when the run has none.
    static double Value(const Counters &counters, const std::string &strName);

    std::map<std::string, std::map<int, Counters>> results;
};

// Counters every sized benchmark reports: seconds per call and, for nCells
// cells in each of nSteps frames (steps), seconds per cell and frame.
void SetCallCounters(benchmark::State &state, double dCells, int nSteps);
