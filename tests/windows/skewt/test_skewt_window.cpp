// The Skew-T window of a calculator: opened from Tools > Skew-T, one per
// calculator, saying how to load a sounding until one is loaded, following
// each new load (and not the typed fields), choosing the parcel with its
// option buttons, saving a PNG and printing through the calculator's printer.

#include <sys/resource.h>
#include <QAbstractFileIconProvider>
#include <QClipboard>
#include <QFile>
#include <QFileDialog>
#include <QFileInfo>
#include <QLabel>
#include <QPrinter>
#include <QPushButton>
#include <QRadioButton>
#include <QStackedWidget>
#include <QtTest>
#include <csignal>
#include <memory>

#include "calculator_test_support.hpp"
#include "colours.hpp"
#include "skewt_window.hpp"

using namespace ventolux;
using namespace calculator_test;
namespace ink = colours::skewt;

namespace {

QByteArray fixture(const QString& path) {
    QFile file(QStringLiteral(VENTOLUX_FIXTURES_DIR) + '/' + path);
    if (!file.open(QIODevice::ReadOnly)) qFatal("cannot read %s", qPrintable(path));
    return file.readAll();
}

// Pastes a sounding into the calculator as the user does, answering the
// message that names what was loaded.
void paste(CalculatorWindow& calculator, const QByteArray& content) {
    MessageBoxAnswerer messages;
    QGuiApplication::clipboard()->setText(QString::fromUtf8(content));
    clickMenuPath(calculator, {"mnuFile", "mnuPasteSounding"});
    QTRY_COMPARE(messages.seen().size(), 1);
}

SkewTWindow* openSkewT(CalculatorWindow& calculator) {
    clickMenuPath(calculator, {"mnuTools", "mnuSkewT"});
    const QList<SkewTWindow*> found = calculator.findChildren<SkewTWindow*>();
    return found.size() == 1 ? found.front() : nullptr;
}

// Pixels within `tolerance` of the colour in every channel (thin lines are
// mostly antialiased edge).
int countColour(const QImage& image, const QColor& colour, int tolerance = 0) {
    int count = 0;
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x) {
            const QColor c = image.pixelColor(x, y);
            count += std::abs(c.red() - colour.red()) <= tolerance &&
                     std::abs(c.green() - colour.green()) <= tolerance &&
                     std::abs(c.blue() - colour.blue()) <= tolerance;
        }
    return count;
}

QImage pictureOf(SkewTWindow* window) {
    return control<QWidget>(window, "picture")->grab().toImage().convertToFormat(QImage::Format_RGB32);
}

// Types a file name into the next file dialog and presses Enter; with a
// `probe` file, first asks the dialog the type it lists that file as.
class SaveDialogAnswerer {
public:
    explicit SaveDialogAnswerer(QString name, QString probe = {}) : name_(std::move(name)), probe_(std::move(probe)) {
        timer_.setInterval(10);
        QObject::connect(&timer_, &QTimer::timeout, [this] {
            auto* dialog = qobject_cast<QFileDialog*>(QApplication::activeModalWidget());
            if (offered_ || dialog == nullptr || !dialog->isVisible()) return;
            auto* edit = dialog->findChild<QLineEdit*>(QStringLiteral("fileNameEdit"));
            if (edit == nullptr) qFatal("the file dialog has no file name field");
            offered_ = edit->text();
            if (!probe_.isEmpty() && dialog->iconProvider() != nullptr)
                probedType_ = dialog->iconProvider()->type(QFileInfo(probe_));
            edit->selectAll();
            QTest::keyClicks(edit, name_);
            QTest::keyClick(edit, Qt::Key_Return);
        });
        timer_.start();
    }
    const std::optional<QString>& offered() const { return offered_; }
    const QString& probedType() const { return probedType_; }

private:
    QString name_;
    QString probe_;
    QString probedType_;
    QTimer timer_;
    std::optional<QString> offered_;
};

class SkewTWindowTest : public QObject {
    Q_OBJECT

private slots:
    // Skew-T stands right below Hodograph, before the user guide's separator.
    void menuItemStandsBelowHodograph() {
        CalculatorWindow calculator(ElevationCategory::Mid);
        const QList<QAction*> items = calculator.findChild<QMenu*>("mnuTools")->actions();
        QStringList names;
        for (const QAction* a : items) names << (a->isSeparator() ? QStringLiteral("|") : a->objectName());
        const qsizetype hodograph = names.indexOf("mnuHodograph");
        QVERIFY(hodograph >= 0);
        QCOMPARE(names.value(hodograph + 1), QStringLiteral("mnuSkewT"));
        QCOMPARE(names.value(hodograph + 2), QStringLiteral("|"));
        QCOMPARE(items[hodograph + 1]->text(), QStringLiteral("Skew-T"));
    }

    void withoutASoundingItSaysHowToLoadOne() {
        CalculatorWindow calculator(ElevationCategory::Mid);
        showAndActivate(&calculator);
        SkewTWindow* skewt = openSkewT(calculator);
        QVERIFY(skewt != nullptr);
        QCOMPARE(skewt->objectName(), QStringLiteral("skewtm"));
        QVERIFY(QTest::qWaitForWindowExposed(skewt));
        const auto* hint = control<QLabel>(skewt, "noSounding");
        QVERIFY(hint->isVisible());
        QVERIFY(hint->text().contains("File > Open sounding"));
        QVERIFY(hint->text().contains("Paste sounding"));
        QVERIFY(!control<QWidget>(skewt, "picture")->isVisible());
        QVERIFY(!control<QPushButton>(skewt, "savePicture")->isEnabled());
        QVERIFY(!control<QPushButton>(skewt, "printPicture")->isEnabled());
        // One window per calculator: the menu item brings the same one back.
        QCOMPARE(openSkewT(calculator), skewt);
    }

    // The window follows each load, not the typed fields, and draws the
    // parcel chosen: the elevated sounding's surface parcel has no CAPE, its
    // most-unstable one has.
    void followsEachLoadAndTheParcelChosen() {
        CalculatorWindow calculator(ElevationCategory::Mid);
        showAndActivate(&calculator);
        SkewTWindow* skewt = openSkewT(calculator);
        QVERIFY(skewt != nullptr);
        paste(calculator, fixture("soundings/spc_oax.txt"));
        QVERIFY(skewt->sounding());
        QCOMPARE(skewt->sounding()->station, std::string("OAX"));
        QTRY_VERIFY(control<QWidget>(skewt, "picture")->isVisible());
        QVERIFY(!control<QLabel>(skewt, "noSounding")->isVisible());
        const QImage oax = pictureOf(skewt);
        QVERIFY2(countColour(oax, ink::TEMPERATURE, 40) > 300,
                 qPrintable(QString::number(countColour(oax, ink::TEMPERATURE, 40))));
        QVERIFY(countColour(oax, ink::CAPE_AREA) > 3000);

        paste(calculator, fixture("skewt/elevated.txt"));
        QCOMPARE(skewt->sounding()->station, std::string("SGF"));
        QCOMPARE(skewt->parcel(), ParcelKind::SurfaceBased);
        QVERIFY(control<QRadioButton>(skewt, "parcelSB")->isChecked());
        const int surfaceCape = countColour(pictureOf(skewt), ink::CAPE_AREA);

        QTest::mouseClick(control<QRadioButton>(skewt, "parcelMU"), Qt::LeftButton);
        QCOMPARE(skewt->parcel(), ParcelKind::MostUnstable);
        const int unstableCape = countColour(pictureOf(skewt), ink::CAPE_AREA);
        QVERIFY2(unstableCape > surfaceCape + 3000,
                 qPrintable(QStringLiteral("%1 vs %2").arg(unstableCape).arg(surfaceCape)));

        // Arrow keys move within the options.
        showAndActivate(skewt);
        QRadioButton* mu = control<QRadioButton>(skewt, "parcelMU");
        mu->setFocus();
        QTRY_VERIFY(mu->hasFocus());
        QTest::keyClick(mu, Qt::Key_Left);
        QCOMPARE(skewt->parcel(), ParcelKind::MixedLayer);
        QVERIFY(control<QRadioButton>(skewt, "parcelML")->isChecked());

        // Typing in the calculator is not a new sounding.
        typeInto(field(&calculator, "dblm"), "300");
        QCOMPARE(skewt->sounding()->station, std::string("SGF"));
        QCOMPARE(skewt->parcel(), ParcelKind::MixedLayer);
    }

    void savesThePictureAsPng() {
        TemporaryWorkingDirectory folder;
        CalculatorWindow calculator(ElevationCategory::Mid);
        showAndActivate(&calculator);
        SkewTWindow* skewt = openSkewT(calculator);
        paste(calculator, fixture("soundings/spc_oax.txt"));
        // A file whose content is a PDF's start but whose name says nothing:
        // the dialog types it by its name alone, without reading it.
        QFile data(folder.filePath("data"));
        QVERIFY(data.open(QIODevice::WriteOnly) && data.write("%PDF-1.4\n%\xe2\xe3\xcf\xd3\n1 0 obj\n") > 0);
        data.close();
        {
            SaveDialogAnswerer answer("oax.png", folder.filePath("data"));
            QTest::mouseClick(control<QPushButton>(skewt, "savePicture"), Qt::LeftButton);
            QCOMPARE(answer.offered(), std::optional<QString>("skewt.png"));
            QCOMPARE(answer.probedType(), QString("File"));
        }
        const QImage saved(folder.filePath("oax.png"));
        QCOMPARE(saved.size(), QSize(800, 800));
        QVERIFY(countColour(saved, ink::CAPE_AREA) > 3000);
        QVERIFY(control<QLabel>(skewt, "status")->text().startsWith("Saved to"));

        // A write that fails (files limited to 1 KiB): the system's reason, and no file.
        MessageBoxAnswerer messages;
        {
            const auto oldHandler = std::signal(SIGXFSZ, SIG_IGN);
            rlimit old{};
            getrlimit(RLIMIT_FSIZE, &old);
            rlimit small = old;
            small.rlim_cur = 1024;
            setrlimit(RLIMIT_FSIZE, &small);
            SaveDialogAnswerer answer("big.png");
            QTest::mouseClick(control<QPushButton>(skewt, "savePicture"), Qt::LeftButton);
            setrlimit(RLIMIT_FSIZE, &old);
            std::signal(SIGXFSZ, oldHandler);
        }
        QTRY_COMPARE(messages.seen().size(), 1);
        QVERIFY2(messages.seen().front().text.contains("big.png could not be saved: "),
                 qPrintable(messages.seen().front().text));
        QVERIFY(!QFile::exists(folder.filePath("big.png")));
    }

    void printsThroughTheCalculatorsPrinter() {
        TemporaryWorkingDirectory folder;
        CalculatorWindow calculator(ElevationCategory::Low);
        const QString pdf = folder.filePath("skewt.pdf");
        calculator.setPrinterFactory([pdf] {
            auto printer = std::make_unique<QPrinter>(QPrinter::HighResolution);
            printer->setOutputFormat(QPrinter::PdfFormat);
            printer->setOutputFileName(pdf);
            return printer;
        });
        showAndActivate(&calculator);
        SkewTWindow* skewt = openSkewT(calculator);
        QCOMPARE(skewt->objectName(), QStringLiteral("skewtl"));
        paste(calculator, fixture("soundings/spc_oax.txt"));
        QTest::mouseClick(control<QPushButton>(skewt, "printPicture"), Qt::LeftButton);
        QFile printed(pdf);
        QVERIFY(printed.open(QIODevice::ReadOnly));
        const QByteArray bytes = printed.readAll();
        QVERIFY(bytes.startsWith("%PDF"));
        QVERIFY(bytes.size() > 10000);

        calculator.setPrinterFactory([] { return std::unique_ptr<QPrinter>(); });
        MessageBoxAnswerer messages;
        QTest::mouseClick(control<QPushButton>(skewt, "printPicture"), Qt::LeftButton);
        QTRY_COMPARE(messages.seen().size(), 1);
        QVERIFY(messages.seen().front().text.contains("No printer is available"));
    }
};

}  // namespace

QTEST_MAIN(SkewTWindowTest)
#include "test_skewt_window.moc"
