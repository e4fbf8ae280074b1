// TEMPORARY placeholder until the parcel computation lands; deleted then.
// It finds the parcel but computes no buoyancy.
#include "parcel_cape.hpp"

namespace ventolux {

std::optional<double> surfaceBasedCape(const std::vector<SoundingRow>& rows) {
    for (const SoundingRow& row : rows) {
        if (!isMissing(row.pressureHpa) && !isMissing(row.temperatureC) && !isMissing(row.dewpointC)) return 0.0;
    }
    return std::nullopt;
}

}  // namespace ventolux
