#pragma once
// Tools > Sounding parameters: the figures of the whole sounding last loaded
// into one calculator window. The parcel table (SB, ML, MU x CAPE, CIN, LCL,
// LFC, EL), then the temperatures and lapse rates, the kinematics by height,
// the Bunkers movers, the effective inflow layer and the composites with
// their terms. Copy as text puts it all on the clipboard; Save as CSV writes
// the --parameters columns. It follows each new load and nothing else: the
// calculator's typed fields are not the sounding's.

#include <QString>
#include <QWidget>
#include <functional>

#include "text/wind_profile.hpp"

class QLabel;
class QPushButton;
class QTableWidget;
class QTreeWidget;

namespace ventolux {

struct SoundingAnalysis;

class SoundingParametersWindow : public QWidget {
    Q_OBJECT
public:
    // The analysis the calculator holds (nullptr when none), and the name of
    // the file or text it came from.
    using AnalysisSource = std::function<const SoundingAnalysis*()>;
    using SourceName = std::function<QString()>;

    SoundingParametersWindow(ElevationCategory category, AnalysisSource analysis, SourceName sourceName,
                             QWidget* parent = nullptr);

public slots:
    // Shows the calculator's analysis again (after a new load).
    void refresh();
    void copyAsText();
    // Asks for a file name (parameters.csv in the working folder) and writes
    // the header and the sounding's row there.
    void saveAsCsv();

private:
    ElevationCategory category_;
    AnalysisSource analysis_;
    SourceName sourceName_;
    QLabel* heading_ = nullptr;
    QTableWidget* parcels_ = nullptr;
    QTreeWidget* figures_ = nullptr;
    QPushButton* copy_ = nullptr;
    QPushButton* save_ = nullptr;
    QLabel* status_ = nullptr;
};

}  // namespace ventolux
