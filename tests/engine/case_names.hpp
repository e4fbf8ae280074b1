#pragma once
// Short names for the cases of a value-parameterised test: the table row.

#include <gtest/gtest.h>

#include <string>

namespace ventolux::test {

struct RowName {
    template <class Param>
    std::string operator()(const ::testing::TestParamInfo<Param>& info) const {
        return "row" + std::to_string(info.index);
    }
};

}  // namespace ventolux::test
