#include "report_json.hpp"

#include <charconv>
#include <cstdio>

namespace ventolux {

namespace {

void appendNumber(std::string& out, double x) {
    char buffer[32];
    // Seventeen significant digits ("%.17g") read back as the same double.
    char* end = std::to_chars(buffer, buffer + sizeof buffer, x, std::chars_format::general, 17).ptr;
    out.append(buffer, end);
}

void appendString(std::string& out, const std::string& text) {
    out += '"';
    for (const char c : text) {
        if (c == '"' || c == '\\') {
            out += '\\';
            out += c;
        } else if (static_cast<unsigned char>(c) < 0x20) {
            char escape[8];
            std::snprintf(escape, sizeof escape, "\\u%04x", static_cast<unsigned>(static_cast<unsigned char>(c)));
            out += escape;
        } else {
            out += c;
        }
    }
    out += '"';
}

void appendMember(std::string& out, const char* name, double value) {
    out += ",\"";
    out += name;
    out += "\":";
    appendNumber(out, value);
}

}  // namespace

void appendResultsJson(std::string& out, long lineNumber, ElevationCategory category, const CalculateOutcome& outcome,
                       const SourceComment* source) {
    const ProfileResults& r = outcome.results;
    out += "{\"line\":";
    out += std::to_string(lineNumber);
    if (source != nullptr) {
        const auto appendText = [&out](const char* name, const std::string& text) {
            out += ",\"";
            out += name;
            out += "\":";
            if (text.empty()) {
                out += "null";
            } else {
                appendString(out, text);
            }
        };
        appendText("source", source->source);
        appendText("station", source->station);
        appendText("time", source->time);
    }
    out += ",\"category\":\"";
    out += categoryName(category);
    out += "\",\"texts\":[";
    const int fields = fieldCount(category);
    for (int i = 0; i < fields; ++i) {
        if (i > 0) out += ',';
        appendString(out, chainText(outcome.rewritten, i));
    }
    out += ']';
    appendMember(out, "meanWind06Dir", r.environment.meanWind06Dir);
    appendMember(out, "meanWind06Kt", r.environment.meanWind06Kt);
    appendMember(out, "meanWind06Ms", r.environment.meanWind06Ms);
    appendMember(out, "shear06Kt", r.environment.shear06Kt);
    appendMember(out, "shear06Ms", r.environment.shear06Ms);
    appendMember(out, "shear03Kt", r.environment.shear03Kt);
    appendMember(out, "shear03Ms", r.environment.shear03Ms);
    appendMember(out, "brnShear", r.environment.brnShear);
    appendMember(out, "brn", r.environment.brn);
    appendMember(out, "helicity03", r.helicity03);
    appendMember(out, "ehiUnrounded", r.ehiUnrounded);
    appendMember(out, "ehi", r.ehi);
    out += ",\"storms\":[";
    const int levels = levelCount(category);
    for (std::size_t k = 0; k < r.storms.size(); ++k) {
        const StormResults& s = r.storms[k];
        if (k > 0) out += ',';
        out += "{\"motionMs\":";
        appendNumber(out, s.motionMs);
        appendMember(out, "srh03", s.srh03);
        appendMember(out, "srWind500Kt", s.srWind500Kt);
        appendMember(out, "srWind500Ms", s.srWind500Ms);
        appendMember(out, "inflow02Kt", s.inflow02Kt);
        appendMember(out, "inflow02Ms", s.inflow02Ms);
        out += ",\"srWinds\":[";
        for (int i = 0; i < levels; ++i) {
            if (i > 0) out += ',';
            out += "{\"dir\":";
            appendNumber(out, s.srWinds[static_cast<std::size_t>(i)].dir);
            appendMember(out, "speedKt", s.srWinds[static_cast<std::size_t>(i)].speedKt);
            out += '}';
        }
        out += "]}";
    }
    out += "]}";
}

}  // namespace ventolux
