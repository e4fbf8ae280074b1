#include "sounding/read.hpp"

#include <string>

#include "sounding/formats.hpp"
#include "sounding/text_lines.hpp"

namespace ventolux {

namespace {

enum class Detected { Nothing, SpcText, WyomingPage, WyomingTable, Csv };

Detected detect(std::string_view content) {
    if (findNoCase(content, "<PRE") != std::string_view::npos || findNoCase(content, "<HTML") != std::string_view::npos) {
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

SoundingRead readSounding(std::string_view content) {
    SoundingRead read;
    if (content.size() > MAX_SOUNDING_BYTES) {
        read.refusal = SoundingRefusal{0, "the text is larger than " + std::to_string(MAX_SOUNDING_BYTES >> 20) +
                                              " MB: not a sounding"};
        return read;
    }
    if (content.find_first_not_of(" \t\r\n") == std::string_view::npos) {
        read.refusal = SoundingRefusal{0, "the text is empty"};
        return read;
    }
    if (const std::size_t nul = content.find('\0'); nul != std::string_view::npos) {
        TextLines lines(content.substr(0, nul + 1));
        std::string_view line;
        while (lines.next(line)) continue;  // to the line of the NUL
        read.refusal = SoundingRefusal{lines.number(), "a NUL byte: this is not a text file"};
        return read;
    }
    std::optional<SoundingRefusal> refusal;
    const Detected detected = detect(content);
    switch (detected) {
        case Detected::SpcText:
            read.format = SoundingFormat::SpcText;
            refusal = readSpcText(content, read.sounding);
            break;
        case Detected::WyomingPage:
        case Detected::WyomingTable:
            read.format = SoundingFormat::WyomingList;
            read.htmlPage = detected == Detected::WyomingPage;
            refusal = readWyomingList(content, read.htmlPage, read.sounding);
            break;
        case Detected::Csv:
            read.format = SoundingFormat::Csv;
            refusal = readCsv(content, read.sounding);
            break;
        case Detected::Nothing:
            refusal = SoundingRefusal{1, "not a sounding: no %RAW% rows, no PRES HGHT TEMP DWPT table and no "
                                         "header of comma-separated columns naming the pressure"};
            break;
    }
    if (refusal) {
        read.refusal = std::move(refusal);
        read.sounding.rows.clear();
    }
    return read;
}

}  // namespace ventolux
