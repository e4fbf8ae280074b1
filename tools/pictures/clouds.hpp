#pragma once
#include "canvas.hpp"

namespace ventolux::pictures {

// A towering cumulus lit orange by a low sun on the right against a dusk
// sky, 785 x 572, with a dark tree line along the bottom.
Canvas makeClouds();

}  // namespace ventolux::pictures
