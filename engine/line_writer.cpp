#include "line_writer.hpp"

#include <cstdint>

#include "number_text.hpp"

namespace ventolux {

namespace {

// The value the report prints for x: its display rounding, or x itself when
// it has none.
double displayed(double x) {
    const std::optional<std::int16_t> whole = displayRound(x);
    return whole ? static_cast<double>(*whole) : x;
}

}  // namespace

LineWriter& LineWriter::put(std::string_view text) {
    line_ += text;
    return *this;
}

LineWriter& LineWriter::put(char c) {
    line_ += c;
    return *this;
}

LineWriter& LineWriter::repeat(std::size_t count, char c) {
    line_.append(count, c);
    return *this;
}

LineWriter& LineWriter::padTo(std::size_t width) { return size() < width ? repeat(width - size(), ' ') : *this; }

LineWriter& LineWriter::number(double x) {
    writeNumber(line_, x);
    return *this;
}

LineWriter& LineWriter::number(const ReportField& field) { return field.value ? number(*field.value) : put(field.text); }

LineWriter& LineWriter::column(std::string_view text) {
    padLeft4(line_, text);
    return *this;
}

LineWriter& LineWriter::rounded(double x) { return number(displayed(x)); }

LineWriter& LineWriter::roundedColumn(double x) { return column(numberToText(displayed(x))); }

void LineWriter::endInto(ReportLines& lines) {
    lines.push_back(line_);
    line_.clear();
}

}  // namespace ventolux
