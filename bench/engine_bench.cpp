// The engine's cost per profile: computeProfile, buildResultsReport and the
// whole Calculate action, for one typical profile of each category; and the
// surface-based CAPE of a 100-row sounding.

#include <benchmark/benchmark.h>

#include <algorithm>
#include <cmath>
#include <optional>
#include <string>
#include <vector>

#include "kinematics/profile_results.hpp"
#include "report/calculate.hpp"
#include "report/results_report.hpp"
#include "thermo/parcel_cape.hpp"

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
    CalculateOutcome done;
    calculate(typicalProfile(category), done);
    const WindProfile& rewritten = done.rewritten;
    for (auto _ : state) {
        ResultsReport report;
        buildResultsReport(category, rewritten, done.results, report);
        benchmark::DoNotOptimize(report);
    }
}

// The same lines written over a report built before, reusing its storage.
void buildResultsReportReusedBench(benchmark::State& state) {
    const ElevationCategory category = categoryOf(state);
    CalculateOutcome done;
    calculate(typicalProfile(category), done);
    const WindProfile& rewritten = done.rewritten;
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
        CalculateOutcome outcome;
        calculate(profile, outcome);
        benchmark::DoNotOptimize(outcome);
    }
}

void categories(benchmark::internal::Benchmark* b) {
    b->ArgName("category");
    for (const ElevationCategory c : {ElevationCategory::Low, ElevationCategory::Mid, ElevationCategory::High}) {
        b->Arg(static_cast<int>(c));
    }
}

// 100 rows from 1000 to 100 hPa, equally spaced in ln p: a warm, moist
// surface (30 / 22 deg C), a lapse of about 7 K/km, a tropopause at -60 deg C
// and drier air aloft; heights missing on every other row, so both the
// file's heights and the hypsometric ones are used.
std::vector<SoundingRow> hundredRowSounding() {
    std::vector<SoundingRow> rows;
    for (int i = 0; i < 100; ++i) {
        SoundingRow row;
        row.line = i + 1;
        row.pressureHpa = 1000.0 * std::pow(0.1, i / 99.0);
        const double x = std::log(1000.0 / row.pressureHpa);
        row.temperatureC = std::max(30.0 - 57.0 * x, -60.0);
        row.dewpointC = row.temperatureC - 8.0 - 10.0 * x;
        row.heightM = i % 2 == 0 ? 8000.0 * x : MISSING;
        row.directionDeg = 250.0;
        row.speedKt = 10.0 + 40.0 * x;
        rows.push_back(row);
    }
    return rows;
}

void surfaceBasedCapeBench(benchmark::State& state) {
    const std::vector<SoundingRow> rows = hundredRowSounding();
    for (auto _ : state) {
        std::optional<double> cape = surfaceBasedCape(rows);
        benchmark::DoNotOptimize(cape);
    }
}

}  // namespace

BENCHMARK(surfaceBasedCapeBench);
BENCHMARK(computeProfileBench)->Apply(categories);
BENCHMARK(buildResultsReportBench)->Apply(categories);
BENCHMARK(buildResultsReportReusedBench)->Apply(categories);
BENCHMARK(calculateBench)->Apply(categories);

BENCHMARK_MAIN();
