#pragma once
// One report line written straight into the buffer of a ReportLines. The
// numbers go through number_text's writers, so the report and the tests of
// those writers run the same code.

#include <cassert>
#include <cstddef>
#include <cstring>
#include <optional>
#include <string_view>

#include "report/report_lines.hpp"
#include "text/number_text.hpp"
#include "text/wind_profile.hpp"

namespace ventolux {

// A field text and the number readNumber reads from it (nullopt when it is
// not a number: the report then shows the text itself).
struct ReadText {
    std::string_view text;
    std::optional<double> value;
};
inline ReadText readText(std::string_view text) { return {text, readNumber(text)}; }

// Speed: the room for a whole line is taken once, as much as its pieces can
// need, so that each piece is one std::memcpy straight into the lines' buffer
// with no capacity check. Appending each piece to a std::string instead made
// ventolux-report take twice its earlier time per profile; this keeps it
// within the 1.5 x it may take (docs/performance.md).
class LineWriter {
public:
    // Room for at most `room` characters after the lines held so far.
    LineWriter(ReportLines& lines, std::size_t room) : lines_(lines), start_(lines.room(room)), at_(start_) {
#ifndef NDEBUG
        limit_ = start_ + room;
#endif
    }
    LineWriter(const LineWriter&) = delete;
    LineWriter& operator=(const LineWriter&) = delete;

    LineWriter& put(std::string_view text) {
        if (!text.empty()) std::memcpy(at_, text.data(), text.size());
        at_ += text.size();
        return *this;
    }
    LineWriter& put(char c) {
        *at_++ = c;
        return *this;
    }
    LineWriter& repeat(std::size_t count, char c) {
        std::memset(at_, c, count);
        at_ += count;
        return *this;
    }
    // Blanks up to the given width; nothing when the line is that long already.
    LineWriter& padTo(std::size_t width) { return size() < width ? repeat(width - size(), ' ') : *this; }

    // writeNumber: x with a leading blank unless negative.
    LineWriter& number(double x) {
        at_ = writeNumber(at_, x);
        return *this;
    }
    // writeNumber of the number a field text holds; the text itself when it
    // holds none.
    LineWriter& numberOf(const ReadText& field) { return field.value ? number(*field.value) : put(field.text); }
    // padLeft4: the text in a four-character column.
    LineWriter& column(std::string_view text) {
        at_ = padLeft4(at_, text);
        return *this;
    }
    // The display rounding of x, as number() and as column() write it. The
    // caller has checked the range (firstUndisplayableValue); a value that
    // still cannot be rounded is written unrounded rather than wrongly.
    // Speed: the whole number goes to the whole-number writer at once
    // rather than back through a double; without this ventolux-report runs
    // 3-6 % more instructions per profile (docs/performance.md).
    LineWriter& rounded(double x) {
        const std::optional<std::int16_t> whole = displayRound(x);
        if (!whole) return number(x);
        at_ = writeWholeNumber(at_, *whole);
        return *this;
    }
    LineWriter& roundedColumn(double x) {
        char text[NUMBER_TEXT_MAX];
        const std::optional<std::int16_t> whole = displayRound(x);
        const char* end = whole ? writeWholeToText(text, *whole) : writeNumberToText(text, x);
        return column(std::string_view(text, static_cast<std::size_t>(end - text)));
    }

    std::size_t size() const { return static_cast<std::size_t>(at_ - start_); }
    std::string_view text() const { return std::string_view(start_, size()); }
    // Closes the line.
    void end() {
        assert(at_ <= limit_);
        lines_.endLine(at_);
    }

private:
    ReportLines& lines_;
    char* start_;
    char* at_;
#ifndef NDEBUG
    const char* limit_;
#endif
};

}  // namespace ventolux
