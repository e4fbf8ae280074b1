// Every control of the three calculator windows: name, place, caption, font
// and colour, and the menu bar's items. The expected values are written out
// from the window tables, not taken from the window's own layout data.

#include <QAction>
#include <QFontInfo>
#include <QFontMetrics>
#include <QImage>
#include <QLabel>
#include <QMenu>
#include <QMenuBar>
#include <QtTest>
#include <memory>

#include "calculator_test_support.hpp"
#include "fonts.hpp"
#include "program_settings.hpp"

using namespace ventolux;
using namespace calculator_test;

namespace {

// Exact opaque values. YELLOW is compared with label palettes and also with rendered pixels of the
// drawn lines, so a line blended with the picture behind it would fail.
const QColor YELLOW(255, 255, 0);
const QColor GREEN(0, 255, 0);
const QColor WHITE(255, 255, 255);

// Pixel sizes at 96 dpi: 8.25 pt -> 11, 9.75 -> 13, 12 -> 16, 13.5 -> 18, 18 -> 24.
struct Face {
    // Compared with QFont::pixelSize(), which returns -1 for a font set in points, so the window
    // has to set its fonts in pixels.
    int pixels;
    bool bold;
    // The family Qt really resolves through QFontInfo, not the one requested. A machine without
    // the Liberation fonts gets a substitute and fails here.
    QString family;
};
const Face DEFAULT_FONT{11, false, "Liberation Sans"};
const Face FIELD_FONT{13, true, "Liberation Sans"};
const Face CAPTION_FONT{16, true, "Liberation Sans"};
const Face SECTION_FONT{18, false, "Liberation Sans"};
const Face TITLE_FONT{24, true, "Liberation Sans"};
const Face FIXED_WIDTH_FONT{11, false, "Liberation Mono"};

// One row per control, used by controls(). The rectangle is relative to the client area, below the
// menu bar. Rows for fields, buttons and lists leave the colour as {}, an invalid QColor, because
// only the label branch reads it.
struct Expected {
    QString name;
    QString className;
    QRect rect;
    QString text;  // caption or label text; ignored for fields and lists
    Face face;
    QColor colour;  // text colour of labels; invalid when not checked
};

// Builds the table afresh on every call. controls_data() passes on only a row index and controls()
// looks the row up again, so the order must depend on nothing but the window name.
QList<Expected> expectedControls(const QString& window) {
    const QString s = suffixOf(window);
    const bool high = window == "high";
    QList<Expected> rows;

    // Entry fields in chain order, each at its Left/Top.
    const QList<QPoint> fieldPositions{{64, 144},  {128, 144}, {64, 184},  {128, 184}, {64, 224},
                                       {128, 224}, {64, 264},  {128, 264}, {64, 304},  {128, 304},
                                       {64, 344},  {128, 344}, {64, 384},  {128, 384}, {288, 144},
                                       {352, 144}, {288, 184}, {352, 184}, {336, 232}};
    // Copied because the high window takes two entries out, while the full table stays constant.
    QList<QPoint> positions = fieldPositions;
    // Indexes 12 and 13 are the pair at top 384. Removing them moves the storm fields and the last
    // field down by two, so index 16 is then (336, 232), matching the 17 names of the high window.
    if (high) positions.remove(12, 2);  // no seventh row
    const QStringList names = chainFieldNames(window);
    // Names and positions are paired by index alone. A name added to the chain needs a position at
    // the same place in the list, or every later field is compared with the wrong spot.
    for (int i = 0; i < names.size(); ++i) {
        // The last field of the chain is wider than the others, 66 instead of 50 pixels. It stands
        // to the right of the "Enter CAPE" label.
        const QSize size = i == names.size() - 1 ? QSize(66, 25) : QSize(50, 25);
        rows.append({names[i], "QLineEdit", QRect(positions[i], size), "", FIELD_FONT, {}});
    }

    // Level captions of the Label2 array.
    struct LevelCaption {
        // The number in the object name, which does not follow the order on screen: in the low
        // window index 6 is the second row from the top and index 1 the last.
        int index;
        QString text;
        int top;
    };
    // Stays empty for an unknown window name, which would drop the level rows without any error.
    QList<LevelCaption> levels;
    if (window == "low")
        levels = {{0, "SFC", 144}, {6, "900", 184}, {5, "800", 224}, {4, "700", 264},
                  {3, "600", 304}, {2, "500", 344}, {1, "450", 384}};
    if (window == "middle")
        levels = {{0, "SFC", 144}, {6, "850", 184}, {5, "800", 224}, {4, "700", 264},
                  {3, "600", 304}, {2, "500", 344}, {1, "400", 384}};
    // With one level fewer, index 6 is left out and the rows below SFC move up. absentControls()
    // checks that Label2_6 really does not exist here.
    if (high)
        levels = {{0, "SFC", 144}, {5, "800", 184}, {4, "700", 224}, {3, "600", 264}, {2, "500", 304}, {1, "400", 344}};
    for (const LevelCaption& level : levels)
        rows.append({QString("Label2_%1").arg(level.index), "QLabel", QRect(16, level.top, 33, 25), level.text,
                     CAPTION_FONT, YELLOW});

    // The four column headings share their left edges with the fields under them: 64 and 128 for
    // the winds, 288 and 352 for the storm motions.
    rows.append({"Label2_7", "QLabel", QRect(64, 112, 49, 25), "DDD", CAPTION_FONT, YELLOW});
    rows.append({"Label2_8", "QLabel", QRect(128, 112, 41, 25), "KT", CAPTION_FONT, YELLOW});
    rows.append({"Label2_13", "QLabel", QRect(288, 112, 49, 25), "DDD", CAPTION_FONT, YELLOW});
    rows.append({"Label2_15", "QLabel", QRect(352, 112, 41, 25), "KT", CAPTION_FONT, YELLOW});
    rows.append({"Label2_11", "QLabel", QRect(216, 144, 73, 25), "Storm 1", CAPTION_FONT, YELLOW});
    rows.append({"Label2_12", "QLabel", QRect(216, 184, 73, 25), "Storm 2", CAPTION_FONT, YELLOW});
    rows.append({"Label2_10", "QLabel", QRect(0, 80, 137, 25), "Enter Winds", SECTION_FONT, GREEN});
    // The leading blanks are part of the caption. Label and button texts are compared exactly, so
    // blanks here and at the end of "Calculate " and "Print " must stay.
    rows.append({"Label2_9", "QLabel", QRect(192, 80, 225, 25), "  Enter Storm Motion(s)", SECTION_FONT, GREEN});
    rows.append({"Label2_18", "QLabel", QRect(208, 232, 113, 25), "Enter CAPE", SECTION_FONT, GREEN});
    rows.append({"Label2_14", "QLabel", QRect(432, 80, 233, 25), "Calculated Parameters", SECTION_FONT, GREEN});
    rows.append({"Label1", "QLabel", QRect(488, 8, 257, 35), "The Ventolux", TITLE_FONT, WHITE});
    // The text in this row is not compared, since the label goes on with a credit that can differ
    // between builds. controls() checks only how it starts and that something follows.
    rows.append(
        {"version", "QLabel", QRect(616, 40, window == "low" ? 121 : 113, 17), "Version 1.0", DEFAULT_FONT, WHITE});

    rows.append({"calculate" + s, "QPushButton", QRect(216, 296, 193, 41), "Calculate ", CAPTION_FONT, {}});
    rows.append({"reset" + s, "QPushButton", QRect(216, 368, 89, 41), "Clear all", CAPTION_FONT, {}});
    // In the low window this button and Command1 have bare names, while its calculate, reset and
    // output names still go through the suffix.
    rows.append(
        {window == "low" ? "print" : "print" + s, "QPushButton", QRect(320, 368, 89, 41), "Print ", CAPTION_FONT, {}});
    rows.append({window == "low" ? "Command1" : "Command1" + s,
                 "QPushButton",
                 QRect(664, 80, 73, 25),
                 "Clear",
                 FIELD_FONT,
                 {}});

    rows.append({"output" + s, "QListWidget", QRect(448, 112, 289, 329), "", DEFAULT_FONT, {}});
    // This second list is expected to stay hidden. controls() recognises it by the "2" at the end
    // of its name.
    rows.append({"output" + s + "2",
                 "QListWidget",
                 QRect(high ? QPoint(424, 416) : QPoint(424, 424), QSize(11, 18)),
                 "",
                 FIXED_WIDTH_FONT,
                 {}});
    return rows;
}

struct ExpectedLine {
    QString name;
    QRect rect;  // both end points included
};

// QRect counts both ends, so a line from y 272 to y 408 has height 408 - 272 + 1 = 137. The high
// window has the same five lines, but Line3 and Line5 swap places.
QList<ExpectedLine> expectedLines(const QString& window) {
    const bool high = window == "high";
    return {{"Line1", QRect(200, 272, 1, 137)},
            {"Line2", QRect(200, 272, 225, 1)},
            {"Line4", QRect(424, 112, 1, 161)},
            {high ? "Line5" : "Line3", QRect(408, 384, 41, 1)},
            {high ? "Line3" : "Line5", QRect(408, 392, 41, 1)}};
}

const QStringList WINDOWS{"low", "middle", "high"};

QWidget* client(const CalculatorWindow& window) { return window.centralWidget(); }

// Maps through all parents up to the client area, so the result does not depend on how deeply a
// control is nested. The widget must be a descendant of the central widget, as mapTo() requires.
QRect placeInClient(const CalculatorWindow& window, const QWidget* widget) {
    return QRect(widget->mapTo(client(window), QPoint(0, 0)), widget->size());
}

}  // namespace

// Qt Test runs each slot once for every row its _data partner adds. Each run builds its own
// CalculatorWindow, so no state passes from one row to the next and rows can be run singly by
// name.
class CalculatorLayoutTest : public QObject {
    Q_OBJECT
private slots:
    void windowFrame_data();
    void windowFrame();
    void controls_data();
    void controls();
    void absentControls_data();
    void absentControls();
    void picture_data();
    void picture();
    void lines_data();
    void lines();
    void menuItems_data();
    void menuItems();
    void theCreditFitsTheVersionLabel_data();
    void theCreditFitsTheVersionLabel();
};

void CalculatorLayoutTest::windowFrame_data() {
    QTest::addColumn<QString>("window");
    QTest::addColumn<QString>("title");
    QTest::addColumn<QSize>("clientSize");
    QTest::addColumn<QPoint>("clientPosition");
    QTest::newRow("low") << "low"
                         << "The Ventolux-Low Elevation" << QSize(750, 456) << QPoint(33, 75);
    QTest::newRow("middle") << "middle"
                            << "The Ventolux-Mid Elevation" << QSize(750, 456) << QPoint(32, 75);
    QTest::newRow("high") << "high"
                          << "The Ventolux-High Elevation" << QSize(752, 456) << QPoint(32, 75);
}

// The window is on the stack yet has WA_DeleteOnClose set, so a test must not call close() on it:
// Qt would then delete an object it does not own on the heap. It is left to go out of scope
// instead.
void CalculatorLayoutTest::windowFrame() {
    QFETCH(QString, window);
    QFETCH(QString, title);
    QFETCH(QSize, clientSize);
    QFETCH(QPoint, clientPosition);
    CalculatorWindow calculator(categoryOf(window));
    calculator.show();
    // Positions on screen are settled only once the window system has exposed the window. The wait
    // returns false on a timeout, which fails the row.
    QVERIFY(QTest::qWaitForWindowExposed(&calculator));

    QCOMPARE(calculator.objectName(), window);
    QCOMPARE(calculator.windowTitle(), title);
    QCOMPARE(client(calculator)->size(), clientSize);
    // This is the place of the client area on the screen, not of the window frame. It differs by
    // one pixel between low (33) and the other two (32).
    QCOMPARE(client(calculator)->mapToGlobal(QPoint(0, 0)), clientPosition);
    // The client area sits below the menu bar and fills the rest of the window.
    QCOMPARE(calculator.menuBar()->geometry().bottom() + 1, client(calculator)->y());
    // Together with the width below, this leaves no room for a status bar or docked panel around
    // the client area.
    QCOMPARE(calculator.height(), client(calculator)->y() + clientSize.height());
    QCOMPARE(calculator.width(), clientSize.width());
    // Equal limits mean that the user cannot resize the window, which the fixed positions of the
    // controls rely on.
    QCOMPARE(calculator.minimumSize(), calculator.maximumSize());
    QVERIFY(calculator.testAttribute(Qt::WA_DeleteOnClose));
}

void CalculatorLayoutTest::controls_data() {
    QTest::addColumn<QString>("window");
    QTest::addColumn<int>("row");
    // The index goes into the row instead of the Expected struct, because an int column needs no
    // meta-type registration. The control's name goes into the row title, so a failure shows which
    // one is wrong.
    for (const QString& window : WINDOWS) {
        const QList<Expected> rows = expectedControls(window);
        for (int i = 0; i < rows.size(); ++i)
            QTest::addRow("%s %s", qPrintable(window), qPrintable(rows[i].name)) << window << i;
    }
}

void CalculatorLayoutTest::controls() {
    QFETCH(QString, window);
    QFETCH(int, row);
    const Expected expected = expectedControls(window)[row];
    CalculatorWindow calculator(categoryOf(window));
    calculator.show();
    QVERIFY(QTest::qWaitForWindowExposed(&calculator));

    // The search covers all descendants and must find exactly one, so both a missing control and a
    // name used twice fail.
    const QList<QWidget*> found = calculator.findChildren<QWidget*>(expected.name);
    QCOMPARE(found.size(), 1);
    QWidget* widget = found.front();
    // The class must match exactly. A subclass with its own Q_OBJECT macro reports its own name
    // and fails here, even though the qobject_cast branches below would accept it.
    QCOMPARE(widget->metaObject()->className(), expected.className);
    QCOMPARE(placeInClient(calculator, widget), expected.rect);

    const QFont font = widget->font();
    QCOMPARE(font.pixelSize(), expected.face.pixels);
    QCOMPARE(font.bold(), expected.face.bold);
    QCOMPARE(QFontInfo(font).family(), expected.face.family);

    if (auto* label = qobject_cast<QLabel*>(widget)) {
        if (expected.name == "version") {
            // "Version 1.0", blanks, then the author credit.
            QVERIFY2(label->text().startsWith("Version 1.0  "), qPrintable(label->text()));
            QVERIFY(label->text().size() > QString("Version 1.0  ").size());
        } else {
            QCOMPARE(label->text(), expected.text);
        }
        QCOMPARE(label->palette().color(QPalette::WindowText), expected.colour);
        // A filled background would hide the picture behind the label, which picture() checks by
        // pixel.
        QVERIFY(!label->autoFillBackground());
    }
    if (auto* button = qobject_cast<QPushButton*>(widget)) {
        QCOMPARE(button->text(), expected.text);
        QVERIFY(!button->isDefault());
        QVERIFY(!button->autoDefault());
    }
    if (auto* edit = qobject_cast<QLineEdit*>(widget)) {
        QVERIFY(edit->text().isEmpty());
        // Fields take any text: no validator, no mask, and a length limit far above QLineEdit's
        // default of 32767, so the window has to raise it.
        QVERIFY(edit->validator() == nullptr);
        QVERIFY(edit->inputMask().isEmpty());
        QVERIFY(edit->maxLength() >= 1000000);
    }
    if (auto* lines = qobject_cast<QListWidget*>(widget)) {
        QCOMPARE(lines->count(), 0);
        QCOMPARE(lines->isSortingEnabled(), false);
        const bool fixedWidth = expected.name.endsWith("2");
        // isVisible() is false for every widget until its window is shown, so the check on the
        // large output list depends on the show() above.
        QCOMPARE(lines->isVisible(), !fixedWidth);
    }
}

void CalculatorLayoutTest::absentControls_data() {
    QTest::addColumn<QString>("window");
    QTest::addColumn<QString>("name");
    for (const QString& window : WINDOWS) {
        QTest::addRow("%s Label2_16", qPrintable(window)) << window << "Label2_16";
        QTest::addRow("%s Label2_17", qPrintable(window)) << window << "Label2_17";
    }
    QTest::newRow("high Label2_6") << "high"
                                   << "Label2_6";
    QTest::newRow("high seventh row") << "high"
                                      << "d45h";
}

void CalculatorLayoutTest::absentControls() {
    QFETCH(QString, window);
    QFETCH(QString, name);
    CalculatorWindow calculator(categoryOf(window));
    QVERIFY(calculator.findChild<QWidget*>(name) == nullptr);
    // High has 17 fields, the others 19.
    QCOMPARE(calculator.findChildren<QLineEdit*>().size(), window == "high" ? 17 : 19);
}

// The object name differs only in its first letter between low and the others. Lookup by name is
// case-sensitive, so both spellings matter.
void CalculatorLayoutTest::picture_data() {
    QTest::addColumn<QString>("window");
    QTest::addColumn<QString>("pictureName");
    QTest::newRow("low") << "low"
                         << "clouds";
    QTest::newRow("middle") << "middle"
                            << "Clouds";
    QTest::newRow("high") << "high"
                          << "Clouds";
}

// The photograph fills the client area unscaled from its top-left corner and
// shows through around the letters of the labels.
void CalculatorLayoutTest::picture() {
    QFETCH(QString, window);
    QFETCH(QString, pictureName);
    CalculatorWindow calculator(categoryOf(window));
    calculator.show();
    QVERIFY(QTest::qWaitForWindowExposed(&calculator));

    auto* box = control<QLabel>(&calculator, pictureName);
    // The label is larger than the client area, which cuts it at the right and bottom, and 19
    // pixels shorter than the 572-pixel photograph.
    QCOMPARE(placeInClient(calculator, box), QRect(0, 0, 785, 553));
    const QImage photo(":/pictures/clouds.png");
    QCOMPARE(photo.size(), QSize(785, 572));

    // The grab has the size of the client area only at a device pixel ratio of 1. The pixel
    // comparison needs that too, as it uses the same coordinates in both images.
    const QImage shown = client(calculator)->grab().toImage();
    QCOMPARE(shown.size(), client(calculator)->size());
    // Spots where no control draws, including the far corner where the
    // window edge cuts the picture, and spots inside labels beside their text.
    const QList<QPoint> spots{{5, 5},     {300, 20},  {440, 60},  {shown.width() - 1, shown.height() - 1},
                              {600, 448}, {150, 440}, {165, 130}, {390, 130},
                              {660, 100}};
    // Because the picture is unscaled and starts at (0, 0), a spot has the same coordinates in the
    // grab and in the photograph. A control moved over one of these spots makes the test fail, and
    // the spot must then be moved.
    for (const QPoint& spot : spots)
        QVERIFY2(shown.pixelColor(spot).rgb() == photo.pixelColor(spot).rgb(),
                 qPrintable(QString("at %1,%2").arg(spot.x()).arg(spot.y())));
}

void CalculatorLayoutTest::lines_data() {
    QTest::addColumn<QString>("window");
    QTest::addColumn<int>("row");
    // The 5 is the length of the list from expectedLines() and has to change with it.
    for (const QString& window : WINDOWS)
        for (int i = 0; i < 5; ++i)
            QTest::addRow("%s %s", qPrintable(window), qPrintable(expectedLines(window)[i].name)) << window << i;
}

void CalculatorLayoutTest::lines() {
    QFETCH(QString, window);
    QFETCH(int, row);
    const ExpectedLine expected = expectedLines(window)[row];
    CalculatorWindow calculator(categoryOf(window));
    calculator.show();
    QVERIFY(QTest::qWaitForWindowExposed(&calculator));

    auto* line = control<QWidget>(&calculator, expected.name);
    QCOMPARE(placeInClient(calculator, line), expected.rect);
    const QImage shown = client(calculator)->grab().toImage();
    // Both ends are included in the rectangle. For the short lines they are x 408, the last column
    // of the print button, and x 408 + 41 - 1 = 448, the first column of the output list. The
    // lines must therefore be stacked above both controls to show yellow there.
    for (const QPoint& spot : {expected.rect.topLeft(), expected.rect.center(), expected.rect.bottomRight()})
        QCOMPARE(shown.pixelColor(spot), YELLOW);
}

void CalculatorLayoutTest::menuItems_data() {
    QTest::addColumn<QString>("window");
    QTest::addColumn<QString>("owner");  // the menu's object name, or "bar"
    QTest::addColumn<QStringList>("names");
    QTest::addColumn<QStringList>("captions");
    for (const QString& window : WINDOWS) {
        const bool middle = window == "middle";
        // The object names differ between windows, even in the case of single letters, while the
        // captions are the same.
        const QString wind = window == "low" ? "mnuWindspeed" : middle ? "mnuWind" : "mnuWInd";
        const QString tornadic = middle ? "mnuTornadic" : "mnutornadic";
        QTest::addRow("%s bar", qPrintable(window))
            << window << "bar" << QStringList{"mnuFile", "mnuElev", "mnuTools", "mnuHelp"}
            << QStringList{"File", "Elevation", "Tools", "Help"};
        QTest::addRow("%s File", qPrintable(window))
            << window << "mnuFile" << QStringList{"mnuSave", "mnuPrint", "mnuExit"}
            << QStringList{"Save as .txt", "Print", "Exit"};
        QTest::addRow("%s Tools", qPrintable(window)) << window << "mnuTools" << QStringList{"mnuGuide", wind}
                                                      << QStringList{"Convective Guidance", "Wind Speed Converter"};
        // The numbers in names and captions do not match: the name ending in 2 carries the caption
        // ending in 1, the one ending in 3 the caption ending in 2, and the bare name is
        // "Tornadoes and Shear".
        QTest::addRow("%s Guidance", qPrintable(window))
            << window << "mnuGuide" << QStringList{tornadic + "2", tornadic + "3", tornadic, "mnuBRN", "mnuEHI"}
            << QStringList{"Tornadic vs Non-Tornadic 1", "Tornadic vs Non-Tornadic 2", "Tornadoes and Shear", "BRN",
                           "EHI"};
    }
}

// The sounding, Bunkers, hodograph, Skew-T and user guide items, which stand below a
// menu's first items between separators; the first items are compared
// without them and without the separators.
static const QStringList ADDED_ITEMS{"mnuOpenSounding", "mnuPasteSounding", "mnuBunkers",  "mnuSoundingParameters",
                                     "mnuHodograph",    "mnuSkewT",         "mnuGuideText"};

// An entry that opens a drop-down is named by its menu; the others by their action.
static QString entryName(QAction* action) {
    // The action that QMenu creates for itself does not take over the menu's object name, so the
    // name has to be read from the menu.
    return action->menu() != nullptr ? action->menu()->objectName() : action->objectName();
}

void CalculatorLayoutTest::menuItems() {
    QFETCH(QString, window);
    QFETCH(QString, owner);
    QFETCH(QStringList, names);
    QFETCH(QStringList, captions);
    CalculatorWindow calculator(categoryOf(window));

    // The cast gives both branches a common type, since QMenuBar and QMenu do not convert to each
    // other. actions() belongs to QWidget, so the rest works for the bar and for a menu alike.
    QWidget* menu = owner == "bar" ? static_cast<QWidget*>(calculator.menuBar()) : control<QMenu>(&calculator, owner);
    const QList<QAction*> actions = menu->actions();
    QStringList actualNames;
    QStringList actualCaptions;
    for (QAction* action : actions) {
        // These four checks run before the filter below, so they hold for the added items and
        // separators as well.
        QVERIFY(action->shortcut().isEmpty());
        QVERIFY(!action->isCheckable());
        QVERIFY(action->isEnabled());
        // An ampersand in a menu text marks an access key, and none of the entries has one.
        QVERIFY(!action->text().contains('&'));
        // An item that is neither a separator nor listed in ADDED_ITEMS counts as one of the first
        // items, so a new menu entry fails the comparison until it is listed in one place or the
        // other.
        if (action->isSeparator() || ADDED_ITEMS.contains(entryName(action))) continue;
        actualNames << entryName(action);
        actualCaptions << action->text();
    }
    // Lists are compared in order, so moving an entry fails as surely as renaming it.
    QCOMPARE(actualNames, names);
    QCOMPARE(actualCaptions, captions);
}

void CalculatorLayoutTest::theCreditFitsTheVersionLabel_data() {
    QTest::addColumn<QString>("window");
    QTest::addColumn<int>("width");
    QTest::newRow("low") << "low" << 121;
    QTest::newRow("middle") << "middle" << 113;
    QTest::newRow("high") << "high" << 113;
}

// The label keeps its width; the default credit is short enough to be read
// whole in it, measured with the label's own font.
void CalculatorLayoutTest::theCreditFitsTheVersionLabel() {
    QFETCH(QString, window);
    QFETCH(int, width);
    // Without the skip, a build with a longer credit would fail for its text and not for its
    // layout.
    if (QString::fromUtf8(VERSION_CREDIT) != QString::fromUtf8(DEFAULT_VERSION_CREDIT))
        QSKIP("this build sets its own credit; a longer one is cut at the label's edge");
    CalculatorWindow calculator(categoryOf(window));
    auto* version = control<QLabel>(&calculator, "version");
    // The window is not shown here, so the label must already have its final width when the
    // constructor returns.
    QCOMPARE(version->width(), width);
    QCOMPARE(version->text(), "Version 1.0    " + QString::fromUtf8(DEFAULT_VERSION_CREDIT));
    const int needed = QFontMetrics(version->font()).horizontalAdvance(version->text());
    // contentsRect() leaves out any frame and margins, so this is the room the text really has.
    QVERIFY2(needed <= version->contentsRect().width(),
             qPrintable(QString("the text needs %1 px of %2").arg(needed).arg(version->contentsRect().width())));
}

// The moc file is included below because a class with Q_OBJECT is defined in this source file and
// not in a header.
QTEST_MAIN(CalculatorLayoutTest)
#include "test_calculator_layout.moc"
