#pragma once
#include "canvas.hpp"

namespace pictures {

// A tornado over a small-town street under a pale, hazy storm sky, 258 x 361.
Canvas makeTornado();

} // namespace pictures
