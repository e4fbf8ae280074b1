// The engine's share of a refused Calculate when one field holds a long
// pasted text: calculate and the message, for texts of 1 KB to 16 MB.

#include <benchmark/benchmark.h>

#include <string>
#include <vector>

#include "report/calculate.hpp"

namespace {

using namespace ventolux;

// A Mid profile whose 850 mb speed holds `length` characters: letters (not a
// number) or the digits of a number too large to round.
WindProfile profileWithLongSpeed(std::size_t length, bool digits) {
    std::vector<std::string> texts{"160", "15", "190", "25", "210", "30",   "240", "35", "250", "45",
                                   "255", "50", "260", "60", "240", "28.5", "250", "20", "2500"};
    texts[3] = digits ? "0." + std::string(length, '0') + "1e" + std::to_string(length + 6) : std::string(length, 'x');
    return profileFromChain(ElevationCategory::Mid, texts);
}

void refusalBench(benchmark::State& state) {
    const WindProfile profile = profileWithLongSpeed(static_cast<std::size_t>(state.range(0)), state.range(1) != 0);
    CalculateOutcome outcome;
    for (auto _ : state) {
        calculate(profile, outcome);
        std::string message = outcome.message();
        benchmark::DoNotOptimize(message);
    }
    state.SetLabel(outcome.message().substr(0, 40) + "...");
}

}  // namespace

BENCHMARK(refusalBench)
    ->ArgNames({"length", "digits"})
    ->ArgsProduct({{1 << 10, 1 << 20, 4 << 20, 16 << 20}, {0, 1}})
    ->Unit(benchmark::kMillisecond);
