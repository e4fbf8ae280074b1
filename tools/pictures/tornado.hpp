#pragma once
#include "canvas.hpp"

namespace ventolux::pictures {

// A tornado over a small-town street under a pale, hazy storm sky, 258 x 361.
Canvas makeTornado();

}  // namespace ventolux::pictures
