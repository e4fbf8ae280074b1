#pragma once
// What the sounding readers share: walking a text line by line, trimming,
// comparing names without case, and reading one value of a row.

#include <optional>
#include <string>
#include <string_view>

#include "sounding/refusal.hpp"

namespace ventolux {

// Lines of a text, numbered from 1; "\n", "\r\n" and a lone "\r" end a line.
// A UTF-8 byte-order mark at the start of a line is not part of it.
class TextLines {
public:
    explicit TextLines(std::string_view text) : rest_(text), done_(text.empty()) {}
    // The next line without its ending; false at the end of the text.
    bool next(std::string_view& line);
    int number() const { return number_; }  // of the line last returned

private:
    std::string_view rest_;
    int number_ = 0;
    bool done_;
};

std::string_view trimmed(std::string_view text);
bool equalsNoCase(std::string_view a, std::string_view b);
// Position of `needle` in `text` ignoring case, or npos.
std::size_t findNoCase(std::string_view text, std::string_view needle);

enum class ValueKind { Number, Missing, NotANumber };

struct SoundingValue {
    ValueKind kind = ValueKind::Missing;
    double number = 0.0;  // on Number
};

// Empty, blanks, "nan" in any case, or a number at or below -998 (archives
// write -9999 and -999) are missing; otherwise a decimal number or not one.
SoundingValue readSoundingValue(std::string_view text);

// The refusal of a value that is neither a number nor missing:
// "the TEMP value \"2x.5\" is not a number".
SoundingRefusal notANumber(int line, std::string_view column, std::string_view text);

}  // namespace ventolux
