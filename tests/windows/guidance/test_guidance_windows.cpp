// The five guidance windows as the user meets them: titles, client sizes,
// screen positions, pictures, labels and the close button, driven through
// the real widgets.

#include "fonts.hpp"
#include "guidance_windows.hpp"

#include <QApplication>
#include <QLabel>
#include <QPointer>
#include <QPushButton>
#include <QScrollBar>
#include <QTest>
#include <QToolTip>

#include <memory>

using namespace ventolux;

namespace {

// Deletes the widget outright. A handle therefore takes its window down even when a failed check
// returns from the test early. Tests whose window destroys itself hold a QPointer instead, because
// a handle would delete the same widget a second time.
struct WindowCloser {
    void operator()(QWidget* w) const { delete w; }
};
using WindowHandle = std::unique_ptr<QWidget, WindowCloser>;

// createGuidanceWindow gives null for a name it doesn't know, as namesInMenuOrder checks, so
// show() is guarded and the caller gets an empty handle.
WindowHandle open(const QString& name) {
    WindowHandle window(createGuidanceWindow(name));
    if (window) window->show();
    return window;
}

// Moves the pointer onto the control at `at` (window coordinates), or onto
// the window itself where no control lies.
void pointAt(QWidget* window, QPoint at) {
    // childAt returns null where no child lies, and the window then stands in for the control.
    // mouseMove wants a position in the receiving widget's own coordinates, hence mapFrom: a label
    // at (24, 400) hit at the window's (40, 406) gets the move at (16, 6).
    QWidget* under = window->childAt(at) ? window->childAt(at) : window;
    QTest::mouseMove(under, under->mapFrom(window, at));
}

// grab() renders the widget into a pixmap instead of reading the screen, so other windows lying
// over it don't matter. The coordinates are those of the image, which equal window coordinates at
// a device pixel ratio of 1. Each call renders the whole window again.
QRgb pixelOf(QWidget* window, int x, int y) { return window->grab().toImage().pixel(x, y); }

}  // namespace

// The tests share no window: each opens its own, so they can run singly or in another order. A
// slot ending in _data fills the table for the slot of the same name, which then runs once per
// row.
class GuidanceWindowsTest : public QObject {
    Q_OBJECT

private slots:
    // Runs once before the first test. The windows must be built after the font is in place,
    // because the tests compare font families and measure whether texts fit their labels.
    void initTestCase() { ventolux::installProgramFont(*qApp); }

    // The order matters as well as the names, since the lists are compared element by element.
    // Lookup is case-sensitive: "Tornadic" gives null although "tornadic" exists, and so does a
    // null string.
    void namesInMenuOrder() {
        QCOMPARE(ventolux::guidanceWindowNames(), QStringList({"tornadic", "BRNform", "EHIform", "qmax", "sr500"}));
        QVERIFY(createGuidanceWindow(QStringLiteral("Tornadic")) == nullptr);
        QVERIFY(createGuidanceWindow(QString()) == nullptr);
    }

    // The client rectangle is in screen coordinates and the close button's in window coordinates.
    // For tornadic the button spans x from 360 to 425, inside a client width of 430.
    void frame_data() {
        QTest::addColumn<QString>("name");
        QTest::addColumn<QString>("title");
        QTest::addColumn<QRect>("client");
        QTest::addColumn<QColor>("background");
        QTest::addColumn<QRect>("closeGeometry");
        const QString title = QStringLiteral("The Ventolux-Convective Guidance");
        // This title ends in a blank that the other four lack; the comparison in frame() is exact,
        // so trimming it would fail this row.
        QTest::newRow("tornadic") << "tornadic" << title + " " << QRect(180, 95, 430, 388) << QColor(0, 0, 0)
                                  << QRect(360, 352, 65, 25);
        QTest::newRow("BRNform") << "BRNform" << title << QRect(179, 96, 430, 364) << QColor(255, 192, 128)
                                 << QRect(152, 328, 113, 25);
        QTest::newRow("EHIform") << "EHIform" << title << QRect(180, 95, 430, 364) << QColor(0, 0, 0)
                                 << QRect(160, 328, 113, 25);
        QTest::newRow("qmax") << "qmax" << title << QRect(131, 20, 537, 547) << QColor(0, 0, 0)
                              << QRect(456, 520, 73, 25);
        QTest::newRow("sr500") << "sr500" << title << QRect(156, 85, 482, 415) << QColor(255, 255, 255)
                               << QRect(392, 384, 89, 25);
    }

    // Title, client area on the screen, background, and the close button:
    // caption, font, place, and the keyboard focus as the window opens.
    void frame() {
        QFETCH(QString, name);
        QFETCH(QString, title);
        QFETCH(QRect, client);
        QFETCH(QColor, background);
        QFETCH(QRect, closeGeometry);
        WindowHandle window = open(name);
        QVERIFY(window);
        // The geometry is read after the window is exposed, since the window system can still move
        // or resize a window while it is being mapped.
        QVERIFY(QTest::qWaitForWindowExposed(window.get()));
        QCOMPARE(window->objectName(), name);
        QCOMPARE(window->windowTitle(), title);
        QVERIFY(window->isWindow());
        // geometry() leaves out the window frame, so this fixes where the client area lies on the
        // screen, whatever the thickness of the title bar.
        QCOMPARE(window->geometry(), client);
        // Minimum and maximum both equal to the client size mean that the user can't resize the
        // window. The controls sit at fixed coordinates and rely on that.
        QCOMPARE(window->minimumSize(), client.size());
        QCOMPARE(window->maximumSize(), client.size());
        QCOMPARE(window->palette().color(QPalette::Window), background);
        QVERIFY(window->testAttribute(Qt::WA_DeleteOnClose));

        auto* close = window->findChild<QPushButton*>(QStringLiteral("close"));
        QVERIFY(close);
        QCOMPARE(close->text(), QStringLiteral("Close"));
        QCOMPARE(close->geometry(), closeGeometry);
        QCOMPARE(close->font().pixelSize(), 13);
        QVERIFY(close->font().bold());
        QCOMPARE(close->font().family(), QStringLiteral("Liberation Sans"));

        // Keyboard focus belongs to the active window, so activation is requested and awaited
        // before the focus is looked at.
        window->activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(window.get()));
        QCOMPARE(window->focusWidget(), close);
        // findChildren searches all descendants, not just direct children. With NoFocus on the
        // rest, neither Tab nor a mouse click can move the focus away from the close button.
        for (QWidget* child : window->findChildren<QWidget*>())
            if (child != close) QVERIFY2(child->focusPolicy() == Qt::NoFocus, qPrintable(child->objectName()));
    }

    // Lists the windows that show the whole picture in a QLabel. qmax paints its picture as a
    // background and sr500 cuts its own short, so those two have separate tests.
    void pictureControls_data() {
        QTest::addColumn<QString>("name");
        QTest::addColumn<QString>("control");
        QTest::newRow("tornadic") << "tornadic"
                                  << "Image1";
        QTest::newRow("BRNform") << "BRNform"
                                 << "Image1";
        QTest::newRow("EHIform") << "EHIform"
                                 << "EHI";
    }

    // The picture sits unscaled at (8, 8); the window's colour shows around it.
    void pictureControls() {
        QFETCH(QString, name);
        QFETCH(QString, control);
        WindowHandle window = open(name);
        auto* picture = window->findChild<QLabel*>(control);
        QVERIFY(picture);
        QCOMPARE(picture->geometry(), QRect(8, 8, 412, 309));
        QCOMPARE(picture->pixmap().size(), QSize(412, 309));
        QVERIFY(!picture->hasScaledContents());
        const QImage shown = window->grab().toImage();
        const QImage own = picture->pixmap().toImage();
        QCOMPARE(shown.pixelColor(8, 8), own.pixelColor(0, 0));
        // The last pixel of a 412 by 309 picture is (411, 308), and with the offset of 8 it must
        // show at (419, 316). Together with the first corner this ties down both position and
        // scale.
        QCOMPARE(shown.pixelColor(8 + 411, 8 + 308), own.pixelColor(411, 308));
        // (4, 4) lies in the 8-pixel margin above and to the left of the picture, so the window's
        // own colour must show there.
        QCOMPARE(shown.pixelColor(4, 4), window->palette().color(QPalette::Window));
    }

    // qmax's picture is the window's background from (0, 0): white chart
    // area, black border, and black rows under the definitions.
    void qmaxBackgroundPicture() {
        WindowHandle window = open(QStringLiteral("qmax"));
        QCOMPARE(QColor(pixelOf(window.get(), 20, 20)), QColor(Qt::white));
        QCOMPARE(QColor(pixelOf(window.get(), 10, 200)), QColor(Qt::black));
        // This point and the next share a column and lie on either side of the chart's lower edge:
        // row 391 is still white, row 396 already black. A picture shifted by a few rows would
        // fail one of them.
        QCOMPARE(QColor(pixelOf(window.get(), 516, 391)), QColor(Qt::white));
        QCOMPARE(QColor(pixelOf(window.get(), 516, 396)), QColor(Qt::black));
        QCOMPARE(QColor(pixelOf(window.get(), 530, 300)), QColor(Qt::black));
        QCOMPARE(QColor(pixelOf(window.get(), 5, 540)), QColor(Qt::black));
    }

    // sr500 is narrower than its picture: the blank margin is cut at the
    // edge, with no scroll bars.
    void sr500CutsItsPictureAtTheEdge() {
        WindowHandle window = open(QStringLiteral("sr500"));
        // The search also finds hidden scroll bars, so a scroll area that merely had its bars
        // switched off would fail here.
        QVERIFY(window->findChildren<QScrollBar*>().isEmpty());
        const QImage shown = window->grab().toImage();
        QCOMPARE(shown.size(), QSize(482, 415));
        // Column 481 is the last of the 482 shown. Every seventh row down to 357 is sampled, and
        // each sample must be a light neutral grey or white, with equal channels above 190, so the
        // cut runs through blank margin and not through the plot.
        for (int y = 0; y < 359; y += 7) {
            const QColor c = shown.pixelColor(481, y);
            QVERIFY2(c.red() == c.green() && c.green() == c.blue() && c.red() > 190, qPrintable(QString::number(y)));
        }
        // The plot's frame, drawn in ink, is part of what is shown.
        int darkInRow = 0;
        // The comparison adds 1 for a dark pixel and 0 otherwise. Two is the least that a left and
        // a right frame side, each one pixel wide, would leave in the row.
        for (int x = 0; x < 482; ++x) darkInRow += qGray(shown.pixel(x, 200)) < 100;
        QVERIFY(darkInRow >= 2);
    }

    // The bold column also settles the font size, since labels() expects 13 pixels for bold text
    // and 11 for the rest. Geometries are in window coordinates.
    void labels_data() {
        QTest::addColumn<QString>("window");
        QTest::addColumn<QString>("label");
        QTest::addColumn<QRect>("geometry");
        QTest::addColumn<bool>("bold");
        QTest::addColumn<QColor>("colour");
        QTest::addColumn<QString>("text");
        const QColor green(0, 255, 0), yellow(255, 255, 0), white(255, 255, 255), black(0, 0, 0);
        QTest::newRow("tornadic Label1") << "tornadic"
                                         << "Label1" << QRect(32, 328, 249, 17) << true << green
                                         << "Shear (left) is 0-2 km shear in m/s.";
        QTest::newRow("tornadic Label2") << "tornadic"
                                         << "Label2" << QRect(32, 360, 273, 17) << true << yellow
                                         << "0-2 km Helicity (right) is storm relative.";
        QTest::newRow("qmax Label1") << "qmax"
                                     << "Label1" << QRect(24, 400, 49, 17) << true << green << "Qmax";
        QTest::newRow("qmax Label4") << "qmax"
                                     << "Label4" << QRect(96, 400, 417, 25) << true << white
                                     << "is defined as the maximum boundary layer mixing ratio.";
        QTest::newRow("qmax Label2") << "qmax"
                                     << "Label2" << QRect(24, 424, 57, 17) << true << green << "Helicity";
        QTest::newRow("qmax Label5")
            << "qmax"
            << "Label5" << QRect(96, 424, 417, 33) << true << white
            << "is defined as the maximum storm relative helicity found in a layer between 0 and 3 km AGL.";
        QTest::newRow("qmax Label3") << "qmax"
                                     << "Label3" << QRect(24, 464, 49, 17) << true << green << "Vmin";
        QTest::newRow("qmax Label6") << "qmax"
                                     << "Label6" << QRect(96, 464, 417, 33) << true << white
                                     << "The Minimum Wind is defined as the minimum average wind speed over a 1 km "
                                        "depth between 2 and 9 km AGL.";
        // The two adjacent literals join into one string, so the run of blanks before "Brooks" is
        // part of the expected text. citationAuthorsOnSecondLine depends on it for the line break.
        QTest::newRow("qmax Label7") << "qmax"
                                     << "Label7" << QRect(24, 512, 433, 33) << false << white
                                     << "From \"On the Environments of Tornadic and Nontornadic Mesocyclones\","
                                        "                 Brooks, Doswell and Cooper (1994) ";
        QTest::newRow("sr500 Label1") << "sr500"
                                      << "Label1" << QRect(24, 368, 361, 41) << false << black
                                      << "From \"Eta Model Storm-Relative Winds Associated with Tornadic and "
                                         "Nontornadic Supercells\", R. L. Thompson, Weather and Forecasting 1998.";
    }

    void labels() {
        QFETCH(QString, window);
        QFETCH(QString, label);
        QFETCH(QRect, geometry);
        QFETCH(bool, bold);
        QFETCH(QColor, colour);
        QFETCH(QString, text);
        WindowHandle w = open(window);
        auto* l = w->findChild<QLabel*>(label);
        QVERIFY(l);
        QCOMPARE(l->text(), text);
        QCOMPARE(l->geometry(), geometry);
        QCOMPARE(l->font().family(), QStringLiteral("Liberation Sans"));
        QCOMPARE(l->font().pixelSize(), bold ? 13 : 11);
        QCOMPARE(l->font().bold(), bold);
        QCOMPARE(l->palette().color(QPalette::WindowText), colour);
        // Without a fill of its own the label lets the picture or the window's colour show behind
        // its text.
        QVERIFY(!l->autoFillBackground());
        // Everything said fits inside the label: a clipped line would lose words.
        if (l->wordWrap())
            QVERIFY(l->heightForWidth(geometry.width()) <= geometry.height());
        else
            QVERIFY(QFontMetrics(l->font()).horizontalAdvance(text) <= geometry.width());
    }

    // Label7's blanks push the author list onto its second line.
    void citationAuthorsOnSecondLine() {
        WindowHandle window = open(QStringLiteral("qmax"));
        auto* citation = window->findChild<QLabel*>(QStringLiteral("Label7"));
        QVERIFY(citation->wordWrap());
        const int oneLine = QFontMetrics(citation->font()).height();
        QVERIFY(citation->heightForWidth(433) >= 2 * oneLine);
        // The first line ends with the title's comma; the authors start the
        // second line at the label's left edge.
        const QImage shown = window->grab().toImage();
        // Counts bright pixels, because this text is white on black. The bottom and right bounds
        // are exclusive, so adjoining strips share no pixel.
        auto inkIn = [&](int top, int bottom, int left, int right) {
            int ink = 0;
            for (int y = top; y < bottom; ++y)
                for (int x = left; x < right; ++x) ink += qGray(shown.pixel(x, y)) > 128;
            return ink;
        };
        // The label starts at x = 24, so the title's measured width is added to that to get the
        // window column where the first line's ink should stop.
        const int titleEnd = 24 + QFontMetrics(citation->font())
                                      .horizontalAdvance(QStringLiteral(
                                          "From \"On the Environments of Tornadic and Nontornadic Mesocyclones\","));
        // The label's right edge is at 24 + 433 = 457. The title must end before 427, which leaves
        // a strip of at least 30 pixels; otherwise the emptiness check below would look at next to
        // nothing.
        QVERIFY(titleEnd < 24 + 433 - 30);
        QVERIFY(inkIn(512, 512 + oneLine, 24, 60) > 0);
        // Starting 3 pixels after the measured end allows for a glyph or its antialiasing reaching
        // past its advance width.
        QCOMPARE(inkIn(512, 512 + oneLine, titleEnd + 3, 24 + 433), 0);
        QVERIFY(inkIn(512 + oneLine, 512 + 2 * oneLine, 24, 60) > 0);
    }

    // Resting the pointer on a picture (or a label over it) shows the note
    // that its points are reconstructions; off the picture there is none.
    void pictureToolTip_data() {
        QTest::addColumn<QString>("name");
        QTest::addColumn<QPoint>("onPicture");
        QTest::addColumn<QPoint>("offPicture");
        QTest::newRow("tornadic") << "tornadic" << QPoint(120, 150) << QPoint(4, 360);
        QTest::newRow("BRNform") << "BRNform" << QPoint(200, 120) << QPoint(4, 340);
        QTest::newRow("EHIform") << "EHIform" << QPoint(200, 150) << QPoint(425, 150);
        // Both points lie on labels, (40, 406) on Label1 and (40, 480) on the last row of Label3.
        // The note must therefore depend on whether the picture is underneath, not on whether a
        // label is hit.
        QTest::newRow("qmax, on a label over the picture") << "qmax" << QPoint(40, 406) << QPoint(40, 480);
        QTest::newRow("sr500") << "sr500" << QPoint(470, 200) << QPoint(200, 400);
    }

    void pictureToolTip() {
        QFETCH(QString, name);
        QFETCH(QPoint, onPicture);
        QFETCH(QPoint, offPicture);
        WindowHandle window = open(name);
        QVERIFY(QTest::qWaitForWindowExposed(window.get()));
        // Clears a tip that an earlier row may have left up, which would fail the check for no
        // tip.
        QToolTip::hideText();
        // The blank spot comes first, so the later move onto the picture is a real change of
        // position that starts the tooltip's delay afresh.
        pointAt(window.get(), offPicture);
        QTest::qWait(1200);  // longer than the tooltip delay
        QVERIFY(!QToolTip::isVisible());

        pointAt(window.get(), onPicture);
        // The tip appears from a timer, so the check is repeated while the event loop runs.
        QTRY_VERIFY(QToolTip::isVisible());
        QCOMPARE(QToolTip::text(),
                 QStringLiteral("The points of this chart are reconstructions of the published figure's "
                                "distributions, not the original cases."));
        QToolTip::hideText();
    }

    // Rows come from the program's own list, so a window added there is tested here without a
    // change.
    void closeButtonDestroysItsWindow_data() {
        QTest::addColumn<QString>("name");
        for (const QString& name : ventolux::guidanceWindowNames()) QTest::newRow(qPrintable(name)) << name;
    }

    void closeButtonDestroysItsWindow() {
        QFETCH(QString, name);
        // QPointer turns null when the widget is destroyed, which is what the test waits for. The
        // window owns its own end here, through WA_DeleteOnClose.
        QPointer<QWidget> window = createGuidanceWindow(name);
        window->show();
        QVERIFY(QTest::qWaitForWindowExposed(window));
        auto* close = window->findChild<QPushButton*>(QStringLiteral("close"));
        QTest::mouseClick(close, Qt::LeftButton);
        // Closing schedules the deletion for the event loop, so the pointer isn't null straight
        // after the click; the macro keeps processing events until it is.
        QTRY_VERIFY(window.isNull());
    }

    // The focused close button answers the space bar like a click.
    void spaceOnFocusedCloseDestroysTheWindow() {
        QPointer<QWidget> window = createGuidanceWindow(QStringLiteral("EHIform"));
        window->show();
        window->activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(window));
        // This asks the whole application for its focus widget, which is null while none of its
        // windows is active; hence the wait above.
        QWidget* focused = QApplication::focusWidget();
        QVERIFY(focused);
        QCOMPARE(focused->objectName(), QStringLiteral("close"));
        // keyClick sends both press and release, and a push button fires on the release of the
        // space bar.
        QTest::keyClick(focused, Qt::Key_Space);
        QTRY_VERIFY(window.isNull());
    }

    // Closing through the window system has the same effect.
    void closingTheWindowDestroysIt() {
        QPointer<QWidget> window = createGuidanceWindow(QStringLiteral("sr500"));
        window->show();
        // close() returns true when the close event was accepted, so a window that refused to
        // close would fail here and not in the wait below.
        QVERIFY(window->close());
        QTRY_VERIFY(window.isNull());
    }

    void allFiveOpenTogetherAndCloseIndependently() {
        const QStringList names = ventolux::guidanceWindowNames();
        QList<QPointer<QWidget>> windows;
        for (const QString& name : names) {
            windows << QPointer<QWidget>(createGuidanceWindow(name));
            windows.back()->show();
        }
        // All five are on the screen before the first is closed, so a close that disturbed a
        // neighbour would be seen.
        for (QPointer<QWidget>& w : windows) QVERIFY(QTest::qWaitForWindowExposed(w));
        // Close them in an order unlike the opening one; each close takes
        // exactly its own window.
        const int order[] = {2, 0, 4, 1, 3};
        // By the menu order the sequence is EHIform, tornadic, sr500, BRNform, qmax. After each
        // step the windows still to come must exist and be visible; the null check goes first
        // because the next line dereferences the pointer.
        for (int step = 0; step < 5; ++step) {
            QPointer<QWidget>& target = windows[order[step]];
            QTest::mouseClick(target->findChild<QPushButton*>(QStringLiteral("close")), Qt::LeftButton);
            QTRY_VERIFY(target.isNull());
            for (int later = step + 1; later < 5; ++later) {
                QVERIFY(!windows[order[later]].isNull());
                QVERIFY(windows[order[later]]->isVisible());
            }
        }
    }
};

// Supplies main() with the application object that widgets need. The moc output is included after
// the class because Q_OBJECT is used in a source file, not in a header.
QTEST_MAIN(GuidanceWindowsTest)
#include "test_guidance_windows.moc"
