#include "information_texts.hpp"

namespace ventolux {

namespace {

const QString RULE(90, QLatin1Char('-'));
// The second and third lines of each category line up under its "0-2 KM".
const QString INDENT(27, QLatin1Char(' '));

}  // namespace

QStringList windLevelLines() {
    return {
        "Wind Level Definitions",
        RULE,
        "",
        "Low Elevation-    0-2 KM = SFC-775 MB",
        INDENT + "0-3 KM = SFC-670 MB",
        INDENT + "0-6 KM = SFC-450 MB",
        "",
        "Mid Elevation-     0-2 KM = SFC-700 MB",
        INDENT + "0-3 KM = SFC-650 MB",
        INDENT + "0-6 KM = SFC-400 MB",
        "",
        "High Elevation-   0-2 KM = SFC-650 MB",
        INDENT + "0-3 KM = SFC-600 MB",
        INDENT + "0-6 KM = SFC-400 MB",
        "",
        "",
        "Shear Calculations",
        RULE,
        "The above pressure levels were derived by simply looking",
        "at a Skew-T and determining which pressure levels fit the",
        "average AGL heights the best.  The calculated parameters",
        "are therefore not exact...but well within the range of",
        "forecasting error.",
    };
}

QStringList programCodeLines(const QString& contactAddress) {
    return {
        "Trust me...you don't want to see it.", "", "Drop me an email and I'll send it to you.", "", contactAddress,
    };
}

QString joinWithCrLf(const QStringList& lines) { return lines.join(QStringLiteral("\r\n")); }

}  // namespace ventolux
