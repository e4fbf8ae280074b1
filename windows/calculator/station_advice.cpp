#include "station_advice.hpp"

#include <QMessageBox>
#include <QPushButton>
#include <string>

namespace ventolux {

namespace {

QString elevationTitle(ElevationCategory category) {
    return QStringLiteral("%1 Elevation").arg(QString::fromLatin1(categoryTitle(category)));
}

}  // namespace

StationAdvice stationAdvice(const LoadedSounding& sounding) {
    const std::string where = "in this " + elevationTitle(sounding.category).toStdString() + " window";
    const std::optional<std::string> text = sounding.advice(where);
    if (!text) return {};
    return {QStringLiteral("\n\n") + QString::fromStdString(*text), sounding.stationFit->fits};
}

StationAdvice refusalAdvice(const LoadedSounding& refused, bool fitsLoads) {
    if (!refused.stationFit || refused.stationFit->fits == refused.category || !fitsLoads) return {};
    // The refused window's layers are not what matters here: the category that fits.
    StationFit fit = *refused.stationFit;
    fit.top02AglM.reset();
    const std::optional<std::string> text = categoryAdvice(refused.station, fit, refused.category, "");
    if (!text) return {};
    return {QStringLiteral("\n") + QString::fromStdString(*text), fit.fits};
}

QPushButton* addOpenButton(QMessageBox& box, const StationAdvice& advice) {
    if (!advice.fits) return nullptr;
    QPushButton* open =
        box.addButton(QStringLiteral("Open in %1").arg(elevationTitle(*advice.fits)), QMessageBox::AcceptRole);
    open->setObjectName(QStringLiteral("openFittingWindow"));
    // Enter keeps answering OK: the user opens the other window on purpose.
    box.setDefaultButton(QMessageBox::Ok);
    return open;
}

}  // namespace ventolux
