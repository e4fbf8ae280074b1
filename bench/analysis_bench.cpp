// Google Benchmark of the whole-sounding analysis: analyseSounding on
// soundings of 100 to 5000 rows (a radiosonde ascent at one row per second
// gives about 5000), and the --parameters row of a sounding text.

#include <benchmark/benchmark.h>

#include <cmath>
#include <cstdio>
#include <string>

#include "sounding/analysis.hpp"
#include "sounding/parameter_columns.hpp"

namespace {

using namespace ventolux;

// A warm, moist, conditionally unstable sounding from 965 to 100 hPa with
// `rows` rows evenly spaced in ln p: 7 K/km up to the tropopause at 12 km,
// the dewpoint depression growing with height, winds veering and
// strengthening; a row below the ground first, as archives have.
Sounding denseSounding(int rows) {
    Sounding s;
    s.station = "BNC";
    s.time = "261220/1200";
    SoundingRow below;
    below.line = 1;
    below.pressureHpa = 1000.0;
    below.heightM = 34.0;
    s.rows.push_back(below);
    const double top = std::log(965.0 / 100.0);
    for (int i = 0; i < rows; ++i) {
        const double x = top * i / (rows - 1);
        const double p = 965.0 * std::exp(-x);
        const double z = 350.0 + 7600.0 * x;  // m, a scale height of 7.6 km
        const double agl = z - 350.0;
        SoundingRow r;
        r.line = i + 2;
        r.pressureHpa = p;
        r.heightM = z;
        r.temperatureC = agl < 12000.0 ? 30.0 - 7.0e-3 * agl : 30.0 - 84.0;
        r.dewpointC = r.temperatureC - (4.0 + 2.0e-3 * agl);
        r.directionDeg = std::fmod(150.0 + 120.0 * std::min(agl, 9000.0) / 9000.0, 360.0);
        r.speedKt = 10.0 + 6.0 * agl / 1000.0;
        s.rows.push_back(r);
    }
    return s;
}

std::string spcText(const Sounding& s) {
    std::string text =
        "%TITLE%\n BNC   261220/1200\n\n   LEVEL       HGHT       TEMP       DWPT       WDIR       WSPD\n%RAW%\n";
    char line[160];
    for (const SoundingRow& r : s.rows) {
        const auto v = [](double x) { return std::isnan(x) ? -9999.0 : x; };
        std::snprintf(line, sizeof line, "%10.2f, %10.2f, %10.2f, %10.2f, %10.2f, %10.2f\n", r.pressureHpa,
                      v(r.heightM), v(r.temperatureC), v(r.dewpointC), v(r.directionDeg), v(r.speedKt));
        text += line;
    }
    return text + "%END%\n";
}

void BM_AnalyseSounding(benchmark::State& state) {
    const Sounding sounding = denseSounding(static_cast<int>(state.range(0)));
    for (auto _ : state) {
        SoundingAnalysis a = analyseSounding(sounding);
        benchmark::DoNotOptimize(a);
    }
    const SoundingAnalysis a = analyseSounding(sounding);
    state.counters["mlcape"] = a.ml ? a.ml->capeJkg : -1.0;
    state.counters["eff_top_m"] = a.effectiveTopAglM.value_or(-1.0);
}
BENCHMARK(BM_AnalyseSounding)->Arg(100)->Arg(500)->Arg(1000)->Arg(5000)->Unit(benchmark::kMillisecond);

void BM_ParametersRowOfText(benchmark::State& state) {
    const std::string text = spcText(denseSounding(static_cast<int>(state.range(0))));
    for (auto _ : state) {
        std::string line = csvLine(parameterRow(analyseSoundingText(text), "bnc.txt"));
        benchmark::DoNotOptimize(line);
    }
}
BENCHMARK(BM_ParametersRowOfText)->Arg(100)->Arg(5000)->Unit(benchmark::kMillisecond);

}  // namespace
