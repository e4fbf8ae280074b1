#pragma once
// Reading a sounding text into rows, its format told by the content alone.

#include <optional>
#include <string_view>

#include "sounding/load.hpp"
#include "sounding/refusal.hpp"
#include "thermo/sounding_rows.hpp"

namespace ventolux {

struct SoundingRead {
    std::optional<SoundingRefusal> refusal;  // set: no rows
    SoundingFormat format = SoundingFormat::SpcText;
    bool htmlPage = false;
    Sounding sounding;
};

// An SPC text sounding when a line is %TITLE% or %RAW%; a TEXT:LIST page when
// the text holds a <PRE> or <HTML> tag; a TEXT:LIST table when a line names
// PRES HGHT TEMP DWPT; otherwise a CSV table when its first line names a
// pressure column. Every value is a number, missing (NaN), or a refusal.
SoundingRead readSounding(std::string_view content);

}  // namespace ventolux
