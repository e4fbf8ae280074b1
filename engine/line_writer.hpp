#pragma once
// One report line built piece by piece and then added to a ReportLines. The
// numbers go through number_text's writers, so the report and the tests of
// those writers run the same code.

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>

#include "report_lines.hpp"

namespace ventolux {

// A field text the report shows and the number readNumber reads from it
// (nullopt when it is not a number: the report then shows the text itself).
struct ReportField {
    std::string_view text;
    std::optional<double> value;
};

class LineWriter {
public:
    LineWriter& put(std::string_view text);
    LineWriter& put(char c);
    LineWriter& repeat(std::size_t count, char c);
    // Blanks up to the given width; nothing when the line is that long already.
    LineWriter& padTo(std::size_t width);

    // writeNumber: x with a leading blank unless negative.
    LineWriter& number(double x);
    // writeNumber of the number a field holds; the text itself when none.
    LineWriter& number(const ReportField& field);
    // padLeft4: the text in a four-character column.
    LineWriter& column(std::string_view text);
    // The display rounding of x, as number() and as column() write it. The
    // caller has checked the range (firstUndisplayableValue); a value that
    // still cannot be rounded is written unrounded rather than wrongly.
    LineWriter& rounded(double x);
    LineWriter& roundedColumn(double x);

    std::size_t size() const { return line_.size(); }
    std::string_view text() const { return line_; }
    // Adds the line to lines and starts an empty one, keeping the storage.
    void endInto(ReportLines& lines);
    void clear() { line_.clear(); }

private:
    std::string line_;
};

}  // namespace ventolux
