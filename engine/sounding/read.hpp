#pragma once
// Reading a sounding text into rows, its format told by the content alone.
// A file may hold several soundings (an SPC file with several %TITLE% ..
// %END% blocks, several TEXT:LIST tables, a saved page with several
// stations): each is read, or refused, on its own.

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "sounding/load.hpp"
#include "sounding/refusal.hpp"
#include "thermo/sounding_rows.hpp"

namespace ventolux {

// One sounding of a text.
struct SoundingRead {
    std::optional<SoundingRefusal> refusal;  // set: no rows (station and time may be named)
    SoundingFormat format = SoundingFormat::SpcText;
    bool htmlPage = false;
    Sounding sounding;
    // The line the sounding starts at: its %TITLE% (or %RAW%) line, its
    // station or <H2> line, or its column header; 0 for a refused text.
    int line = 0;
    // What the reader did to the values, for the load message: "speeds in
    // m/s (line 1) converted to knots".
    std::vector<std::string> notes;
};

struct SoundingReads {
    std::optional<SoundingRefusal> refusal;  // the text as a whole: empty, binary, not a sounding
    std::vector<SoundingRead> soundings;     // in file order; empty when refusal is set
};

// An SPC text sounding when a line is %TITLE% or %RAW%; a TEXT:LIST page when
// the text holds a <PRE> or <HTML> tag; a TEXT:LIST table when a line names
// PRES HGHT TEMP DWPT; otherwise a CSV table when its first line is a header
// of columns separated by commas, two of them (or the pressure) named. A
// UTF-8 byte-order mark is skipped. Every value is a number, missing (NaN),
// or a refusal.
SoundingReads readSoundings(std::string_view content);

// The first sounding of the text (the refusal of the text as a whole, when
// there is one).
SoundingRead readSounding(std::string_view content);

}  // namespace ventolux
