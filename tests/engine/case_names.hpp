#pragma once
// Short names for the cases of a value-parameterised test: the table row.

#include <gtest/gtest.h>

#include <iomanip>
#include <ostream>
#include <string>

#include "text/wind_profile.hpp"

namespace ventolux::test {

struct RowName {
    template <class Param>
    std::string operator()(const ::testing::TestParamInfo<Param>& info) const {
        return "row" + std::to_string(info.index);
    }
};

// What a case's PrintTo shows: the texts and numbers that tell the rows apart,
// so that test listings stay short.
inline const char* categoryName(ElevationCategory category) {
    switch (category) {
        case ElevationCategory::Low: return "Low";
        case ElevationCategory::Mid: return "Mid";
        case ElevationCategory::High: break;
    }
    return "High";
}
// Every digit a double needs, so that 0.49999999999999994 is not shown as 0.5.
inline void printNumber(std::ostream* os, double x) {
    const std::ios_base::fmtflags flags = os->flags();
    const std::streamsize precision = os->precision(17);
    *os << x;
    os->precision(precision);
    os->flags(flags);
}
inline void printQuoted(std::ostream* os, const char* text) { *os << '"' << text << '"'; }

}  // namespace ventolux::test

namespace ventolux {

// A category parameter shown by its name, not its bytes.
inline void PrintTo(ElevationCategory category, std::ostream* os) { *os << test::categoryName(category); }

}  // namespace ventolux
