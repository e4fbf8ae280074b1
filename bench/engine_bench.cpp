// The engine's cost per profile: computeProfile, buildResultsReport and the
// whole Calculate action, for one typical profile of each category.

#include <benchmark/benchmark.h>

#include <string>
#include <vector>

#include "calculate.hpp"
#include "profile_results.hpp"
#include "results_report.hpp"

namespace {

using namespace ventolux;

WindProfile typicalProfile(ElevationCategory category) {
    switch (category) {
        case ElevationCategory::Low:
            return profileFromChain(category, {"359.5", "10", "1.5", "12.5", "200", "13.5", "250", "25", "260", "30",
                                               "270", "40.5", "275", "45", "240.5", "28.5", "240.50", "25", "2500.0"});
        case ElevationCategory::Mid:
            return profileFromChain(category, {"160", "10", "190", "15", "210", "20", "230", "25.5", "240", "30", "250",
                                               "35", "260", "50", "240.5", "28.5", "240.5", "20", "1500.75"});
        case ElevationCategory::High: break;
    }
    return profileFromChain(category, {"180", "10", "270", "10", "270", "20", "270", "30", "270", "40", "270", "50",
                                       "0", "0", "270", "20", "3000"});
}

ElevationCategory categoryOf(const benchmark::State& state) { return static_cast<ElevationCategory>(state.range(0)); }

void computeProfileBench(benchmark::State& state) {
    const WindProfile profile = typicalProfile(categoryOf(state));
    for (auto _ : state) {
        ProfileOutcome outcome = computeProfile(profile);
        benchmark::DoNotOptimize(outcome);
    }
}

void buildResultsReportBench(benchmark::State& state) {
    const ElevationCategory category = categoryOf(state);
    const CalculateOutcome done = calculate(typicalProfile(category));
    const WindProfile rewritten = profileFromChain(category, done.rewrittenTexts);
    for (auto _ : state) {
        ResultsReport report;
        buildResultsReport(category, rewritten, done.results, report);
        benchmark::DoNotOptimize(report);
    }
}

// The same lines written over a report built before, reusing its storage.
void buildResultsReportReusedBench(benchmark::State& state) {
    const ElevationCategory category = categoryOf(state);
    const CalculateOutcome done = calculate(typicalProfile(category));
    const WindProfile rewritten = profileFromChain(category, done.rewrittenTexts);
    ResultsReport report;
    buildResultsReport(category, rewritten, done.results, report);
    for (auto _ : state) {
        buildResultsReport(category, rewritten, done.results, report);
        benchmark::DoNotOptimize(report);
    }
}

void calculateBench(benchmark::State& state) {
    const WindProfile profile = typicalProfile(categoryOf(state));
    for (auto _ : state) {
        CalculateOutcome outcome = calculate(profile);
        benchmark::DoNotOptimize(outcome);
    }
}

void categories(benchmark::internal::Benchmark* b) {
    b->ArgName("category");
    for (const ElevationCategory c : {ElevationCategory::Low, ElevationCategory::Mid, ElevationCategory::High}) {
        b->Arg(static_cast<int>(c));
    }
}

}  // namespace

BENCHMARK(computeProfileBench)->Apply(categories);
BENCHMARK(buildResultsReportBench)->Apply(categories);
BENCHMARK(buildResultsReportReusedBench)->Apply(categories);
BENCHMARK(calculateBench)->Apply(categories);

BENCHMARK_MAIN();
