/*
 * Turns a text of unknown format into soundings by refusing what cannot be text, detecting the
 * format, and handing the content to one of three readers. Refusals of the whole text come before
 * a reader runs, so they leave the list of soundings empty; a reader reports trouble with a single
 * sounding in that sounding's own refusal. Format and page flag are stamped on afterwards, in one
 * place for all readers. readSounding is the same path cut down to the first sounding.
 */
#include "sounding/read.hpp"

#include <string>

#include "sounding/formats.hpp"
#include "sounding/text_lines.hpp"

namespace ventolux {

namespace {

enum class Detected { Nothing, SpcText, WyomingPage, WyomingTable, Csv };

// Markers have a rank: an SPC marker on any line beats a table header found earlier, and a table
// header beats a CSV header. That is why the second loop returns at once for SPC but only
// remembers the other two until the end.
Detected detect(std::string_view content) {
    if (findNoCase(content, "<PRE") != std::string_view::npos ||
        findNoCase(content, "<HTML") != std::string_view::npos) {
        // An SPC text sounding saved as a page keeps its %RAW% rows: they decide.
        bool spc = false;
        TextLines lines(content);
        std::string_view line;
        while (lines.next(line)) spc = spc || trimmed(line) == "%RAW%";
        if (!spc) return Detected::WyomingPage;
    }
    TextLines lines(content);
    std::string_view line;
    bool wyoming = false;
    bool csv = false;
    bool firstLine = true;
    while (lines.next(line)) {
        const std::string_view text = trimmed(line);
        if (text == "%TITLE%" || text == "%RAW%") return Detected::SpcText;
        wyoming = wyoming || isWyomingHeader(line);
        // Only the first line that is not blank may be the CSV header; a header-like line further
        // down does not count.
        if (firstLine && !text.empty()) {
            csv = isCsvHeader(text);
            firstLine = false;
        }
    }
    if (wyoming) return Detected::WyomingTable;
    if (csv) return Detected::Csv;
    return Detected::Nothing;
}

}  // namespace

SoundingReads readSoundings(std::string_view content) {
    SoundingReads reads;
    // Fills the shared result and returns a copy of it, so each check can refuse and leave in one
    // statement.
    const auto refuse = [&reads](int line, std::string reason) {
        reads.refusal = SoundingRefusal{line, std::move(reason)};
        return reads;
    };
    // Comes first so that the scans below run on a text of limited size. The shift by 20 turns
    // bytes into whole megabytes of 1048576.
    if (content.size() > MAX_SOUNDING_BYTES) {
        return refuse(0, "the text is larger than " + std::to_string(MAX_SOUNDING_BYTES >> 20) + " MB: not a sounding");
    }
    // "Unicode text" from a spreadsheet: every other byte is a NUL.
    if (content.size() >= 2 &&
        ((content[0] == '\xFF' && content[1] == '\xFE') || (content[0] == '\xFE' && content[1] == '\xFF'))) {
        // Has to come before the NUL check, which would otherwise refuse most such texts without
        // saying how to save them.
        return refuse(1, "the text is UTF-16: save it as UTF-8 or plain text");
    }
    if (content.find_first_not_of(" \t\r\n") == std::string_view::npos ||
        (content.substr(0, 3) == "\xEF\xBB\xBF" && content.find_first_not_of(" \t\r\n", 3) == std::string_view::npos)) {
        return refuse(0, "the text is empty");
    }
    if (const std::size_t nul = content.find('\0'); nul != std::string_view::npos) {
        // The NUL itself is included because TextLines gives no empty line after a final line
        // ending. For "ab", a line feed and a NUL, the count reaches 2; cut before the NUL it
        // would stop at 1.
        TextLines lines(content.substr(0, nul + 1));
        std::string_view line;
        while (lines.next(line)) continue;  // to the line of the NUL
        return refuse(lines.number(), "a NUL byte: this is not a text file");
    }
    const Detected detected = detect(content);
    SoundingFormat format = SoundingFormat::SpcText;
    switch (detected) {
        case Detected::SpcText: readSpcText(content, reads.soundings); break;
        case Detected::WyomingPage:
        case Detected::WyomingTable:
            format = SoundingFormat::WyomingList;
            readWyomingList(content, detected == Detected::WyomingPage, reads.soundings);
            break;
        case Detected::Csv:
            format = SoundingFormat::Csv;
            readCsv(content, reads.soundings);
            break;
        case Detected::Nothing:
            return refuse(1,
                          "not a sounding: no %RAW% rows, no PRES HGHT TEMP DWPT table and no "
                          "header of comma-separated columns naming the pressure");
    }
    for (SoundingRead& read : reads.soundings) {
        read.format = format;
        read.htmlPage = detected == Detected::WyomingPage;
        // A reader may have stored rows before it met the bad one. They are dropped so that a
        // refused sounding has no partial profile, while its station and time stay.
        if (read.refusal) read.sounding.rows.clear();
    }
    return reads;
}

// A refusal of the whole text is moved into the single result, so callers have one refusal to
// test. Soundings after the first are read and then discarded.
SoundingRead readSounding(std::string_view content) {
    SoundingReads reads = readSoundings(content);
    if (reads.refusal) {
        SoundingRead read;
        read.refusal = std::move(reads.refusal);
        return read;
    }
    if (reads.soundings.empty()) {  // every reader hands on at least one; kept safe all the same
        SoundingRead read;
        read.refusal = SoundingRefusal{0, "not a sounding"};
        return read;
    }
    return std::move(reads.soundings.front());
}

}  // namespace ventolux
