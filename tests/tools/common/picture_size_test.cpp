#include "picture_size.hpp"

#include <gtest/gtest.h>

#include <optional>
#include <string_view>

namespace ventolux {
namespace {

TEST(PictureSize, ReadsWidthAndHeightWithinTheBounds) {
    const struct {
        std::string_view text;
        std::optional<PictureSize> size;
    } cases[] = {
        {"720x800", PictureSize{720, 800}},
        {"320x320", PictureSize{320, 320}},      // both at the smallest
        {"8000x8000", PictureSize{8000, 8000}},  // both at the largest
        {"2000x1200", PictureSize{2000, 1200}},
        {"0720x00800", PictureSize{720, 800}},  // leading zeros are still digits
        {"319x800", std::nullopt},              // a side below the smallest
        {"720x8001", std::nullopt},             // a side above the largest
        {"720", std::nullopt},
        {"720x", std::nullopt},
        {"x800", std::nullopt},
        {"", std::nullopt},
        {"720X800", std::nullopt},
        {"720x800x900", std::nullopt},
        {"+720x800", std::nullopt},
        {"-720x800", std::nullopt},
        {"720x-800", std::nullopt},
        {" 720x800", std::nullopt},
        {"720x800 ", std::nullopt},
        {"720.0x800", std::nullopt},
        {"000720x800", std::nullopt},       // more digits than any side needs
        {"99999999999x800", std::nullopt},  // would overflow an int
    };
    for (const auto& c : cases) EXPECT_EQ(pictureSizeFromText(c.text, 320, 8000), c.size) << c.text;
}

TEST(PictureSize, TheBoundsAreTheTools) {
    EXPECT_EQ(pictureSizeFromText("400x400", 400, 8000), (PictureSize{400, 400}));
    EXPECT_EQ(pictureSizeFromText("399x400", 400, 8000), std::nullopt);
    EXPECT_EQ(pictureSizeFromText("400x399", 400, 8000), std::nullopt);
    EXPECT_EQ(pictureSizeFromText("320x320", 320, 8000), (PictureSize{320, 320}));
}

}  // namespace
}  // namespace ventolux
