#pragma once
// Why a sounding cannot fill a calculator: the file's line and the reason.

#include <string>

namespace ventolux {

struct SoundingRefusal {
    int line = 0;        // 1-based line of the file; 0 when no line is at fault (an empty file)
    std::string reason;  // "the pressure rises from 850 mb to 870 mb"

    // "line 12: the pressure rises ..." or the reason alone when line is 0.
    std::string message() const;
};

}  // namespace ventolux
