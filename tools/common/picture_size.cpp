#include "picture_size.hpp"

namespace ventolux {

namespace {

// At most five digits: no side a tool takes is longer, and the sum cannot overflow.
std::optional<int> side(std::string_view text, int smallest, int largest) {
    if (text.empty() || text.size() > 5) return std::nullopt;
    int value = 0;
    for (const char c : text) {
        if (c < '0' || c > '9') return std::nullopt;
        value = value * 10 + (c - '0');
    }
    if (value < smallest || value > largest) return std::nullopt;
    return value;
}

}  // namespace

std::optional<PictureSize> pictureSizeFromText(std::string_view text, int smallest, int largest) {
    const std::size_t x = text.find('x');
    if (x == std::string_view::npos) return std::nullopt;
    const auto width = side(text.substr(0, x), smallest, largest);
    const auto height = side(text.substr(x + 1), smallest, largest);
    if (!width || !height) return std::nullopt;
    return PictureSize{*width, *height};
}

}  // namespace ventolux
