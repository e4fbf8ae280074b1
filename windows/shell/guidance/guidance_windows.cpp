#include "guidance_windows.hpp"

#include "colours.hpp"
#include "fonts.hpp"
#include "guidance_pictures.hpp"
#include "guidance_window.hpp"
#include "widget_kit.hpp"

#include <QLabel>
#include <QPixmap>
#include <QPushButton>

#include <vector>

namespace ventolux {

namespace {

using guidance::GuidanceWindow;
using namespace colours;

const QString TITLE = QStringLiteral("The Ventolux-Convective Guidance");

struct LabelSpec {
    const char* name;
    QRect geometry;
    bool bold;  // "MS Sans Serif" 9.75 pt bold, otherwise the default window font
    QColor colour;
    QString text;
};

// Where the window's picture goes: a picture control of that name at
// `pictureAt`, or (empty name) the window's own background.
struct WindowSpec {
    const char* name;
    QString title;
    QRect geometry;  // client area on the screen
    QColor background;
    QImage (*picture)();
    const char* pictureControl;
    QPoint pictureAt;
    std::vector<LabelSpec> labels;
    QRect closeGeometry;
};

// Shown as the tooltip of every picture: its dots and marks are generated to
// follow the published figures' spread, they are not the studies' cases.
const QString PICTURE_NOTE = QStringLiteral(
    "The points of this chart are reconstructions of the published figure's distributions, not the original cases.");

QString mesocycloneCitation() {
    return QStringLiteral("From \"On the Environments of Tornadic and Nontornadic Mesocyclones\",") +
           QString(17, QLatin1Char(' ')) + QStringLiteral("Brooks, Doswell and Cooper (1994) ");
}

QString stormRelativeWindCitation() {
    return QStringLiteral(
        "From \"Eta Model Storm-Relative Winds Associated with Tornadic and Nontornadic "
        "Supercells\", R. L. Thompson, Weather and Forecasting 1998.");
}

const std::vector<WindowSpec>& windowSpecs() {
    static const std::vector<WindowSpec> specs{
        {"tornadic",
         TITLE + QLatin1Char(' '),
         QRect(180, 95, 430, 388),
         BLACK,
         guidance::tornadoShearPicture,
         "Image1",
         QPoint(8, 8),
         {{"Label1", QRect(32, 328, 249, 17), true, GREEN, QStringLiteral("Shear (left) is 0-2 km shear in m/s.")},
          {"Label2", QRect(32, 360, 273, 17), true, YELLOW,
           QStringLiteral("0-2 km Helicity (right) is storm relative.")}},
         QRect(360, 352, 65, 25)},
        {"BRNform",
         TITLE,
         QRect(179, 96, 430, 364),
         LIGHT_ORANGE,
         guidance::brnPicture,
         "Image1",
         QPoint(8, 8),
         {},
         QRect(152, 328, 113, 25)},
        {"EHIform",
         TITLE,
         QRect(180, 95, 430, 364),
         BLACK,
         guidance::ehiPicture,
         "EHI",
         QPoint(8, 8),
         {},
         QRect(160, 328, 113, 25)},
        {"qmax",
         TITLE,
         QRect(131, 20, 537, 547),
         BLACK,
         guidance::mesocyclonePicture,
         "",
         QPoint(0, 0),
         {{"Label1", QRect(24, 400, 49, 17), true, GREEN, QStringLiteral("Qmax")},
          {"Label4", QRect(96, 400, 417, 25), true, WHITE,
           QStringLiteral("is defined as the maximum boundary layer mixing ratio.")},
          {"Label2", QRect(24, 424, 57, 17), true, GREEN, QStringLiteral("Helicity")},
          {"Label5", QRect(96, 424, 417, 33), true, WHITE,
           QStringLiteral(
               "is defined as the maximum storm relative helicity found in a layer between 0 and 3 km AGL.")},
          {"Label3", QRect(24, 464, 49, 17), true, GREEN, QStringLiteral("Vmin")},
          {"Label6", QRect(96, 464, 417, 33), true, WHITE,
           QStringLiteral("The Minimum Wind is defined as the minimum average wind speed over a 1 km depth between 2 "
                          "and 9 km AGL.")},
          {"Label7", QRect(24, 512, 433, 33), false, WHITE, mesocycloneCitation()}},
         QRect(456, 520, 73, 25)},
        {"sr500",
         TITLE,
         QRect(156, 85, 482, 415),
         WHITE,
         guidance::stormRelativeWindPicture,
         "",
         QPoint(0, 0),
         {{"Label1", QRect(24, 368, 361, 41), false, BLACK, stormRelativeWindCitation()}},
         QRect(392, 384, 89, 25)},
    };
    return specs;
}

// Labels taller than one line wrap their words; all are transparent and
// take no focus.
void addLabel(QWidget* window, const LabelSpec& spec) {
    QLabel* label = makeLabel(window, QString::fromLatin1(spec.name), spec.text, spec.geometry,
                              spec.bold ? msSansSerif(9.75, true) : defaultWindowFont(), spec.colour);
    label->setWordWrap(spec.geometry.height() > 30);
}

QWidget* buildWindow(const WindowSpec& spec) {
    const bool pictureIsBackground = *spec.pictureControl == '\0';
    QImage picture = spec.picture();
    auto* window = new GuidanceWindow(spec.background, pictureIsBackground ? picture : QImage());
    window->setObjectName(QString::fromLatin1(spec.name));
    window->setWindowTitle(spec.title);
    window->setFont(defaultWindowFont());

    const QRect pictureArea = QRect(spec.pictureAt, picture.size()) & QRect(QPoint(0, 0), spec.geometry.size());
    if (!pictureIsBackground) {
        makePicture(window, QString::fromLatin1(spec.pictureControl), QRect(spec.pictureAt, picture.size()),
                    QPixmap::fromImage(picture));
    }
    window->setPictureToolTip(pictureArea, PICTURE_NOTE);
    for (const LabelSpec& label : spec.labels) addLabel(window, label);

    QPushButton* close = makeButton(window, QStringLiteral("close"), QStringLiteral("Close"), spec.closeGeometry,
                                    msSansSerif(9.75, true));
    QObject::connect(close, &QPushButton::clicked, window, &QWidget::close);

    window->setFixedSize(spec.geometry.size());
    window->setGeometry(spec.geometry);
    close->setFocus();
    return window;
}

}  // namespace

QStringList guidanceWindowNames() {
    QStringList names;
    for (const WindowSpec& spec : windowSpecs()) names << QString::fromLatin1(spec.name);
    return names;
}

QWidget* createGuidanceWindow(const QString& name) {
    for (const WindowSpec& spec : windowSpecs())
        if (name == QLatin1String(spec.name)) return buildWindow(spec);
    return nullptr;
}

}  // namespace ventolux
