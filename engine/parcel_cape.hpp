#pragma once
// Surface-based CAPE of a sounding.

#include <optional>
#include <vector>

#include "sounding_rows.hpp"

namespace ventolux {

// rows: the rows that count, in file order, pressure non-increasing, repeats
// skipped. nullopt when no row has pressure, temperature and dewpoint; 0 when
// no layer is buoyant.
std::optional<double> surfaceBasedCape(const std::vector<SoundingRow>& rows);

}  // namespace ventolux
