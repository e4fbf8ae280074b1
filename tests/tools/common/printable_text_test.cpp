#include "printable_text.hpp"

#include <gtest/gtest.h>

#include <string>

namespace ventolux {
namespace {

TEST(PrintableText, EscapesEveryControlByteAndNothingElse) {
    const struct {
        std::string text;
        std::string shown;
    } cases[] = {
        {"3000 J/kg ~!@#$%^&*()", "3000 J/kg ~!@#$%^&*()"},
        {"a\tb\nc\rd", "a\\tb\\nc\\rd"},
        {"\x1B[2J", "\\x1B[2J"},
        {std::string("nul\0end", 7), "nul\\x00end"},
        {"\x07\x7F", "\\x07\\x7F"},
        {"back\\slash", "back\\\\slash"},
        // Well-formed UTF-8 from U+00A0 up stays: e acute, no-break space, euro, a 4-byte emoji.
        {"\xC3\xA9 \xC2\xA0 \xE2\x82\xAC \xF0\x9F\x8C\xAA", "\xC3\xA9 \xC2\xA0 \xE2\x82\xAC \xF0\x9F\x8C\xAA"},
        // C1 controls, raw and as UTF-8.
        {"\x9B"
         "2J",
         "\\x9B2J"},
        {"\xC2\x9B"
         "2J",
         "\\xC2\\x9B2J"},
        // Overlong forms, a surrogate, beyond U+10FFFF, a stray continuation, a cut sequence.
        {"\xC0\x9B", "\\xC0\\x9B"},
        {"\xE0\x80\x9B", "\\xE0\\x80\\x9B"},
        {"\xED\xA0\x80", "\\xED\\xA0\\x80"},
        {"\xF4\x90\x80\x80", "\\xF4\\x90\\x80\\x80"},
        {"\x80"
         "a",
         "\\x80a"},
        {"\xE2\x82", "\\xE2\\x82"},
    };
    for (const auto& c : cases) EXPECT_EQ(printableText(c.text), c.shown) << c.shown;
}

}  // namespace
}  // namespace ventolux
