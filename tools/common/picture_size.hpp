#pragma once
// The --size WxH option of the picture tools: a width and a height in whole
// pixels, each written in decimal digits only (no sign, no blanks) and
// within the tool's bounds.

#include <optional>
#include <string_view>

namespace ventolux {

struct PictureSize {
    int width = 0;
    int height = 0;
    bool operator==(const PictureSize&) const = default;
};

// "720x800" -> 720 x 800 when both sides lie in [smallest, largest]; none
// for anything else ("720", "720x", "x800", "+720x800", "720X800", "720x800 ").
std::optional<PictureSize> pictureSizeFromText(std::string_view text, int smallest, int largest);

}  // namespace ventolux
