// The station's category in the load message: a sounding loaded into a
// calculator whose category its station does not fit names the one that fits
// and how far this window's 0-2 km layer reaches above the station, and its
// button loads the same text into the fitting calculator, through the
// shell's registry, and shows it. A station that fits says nothing extra.
// Real windows, the menu clicked with the mouse, the message's buttons too.

#include <QClipboard>
#include <QFile>
#include <QListWidget>
#include <QtTest>
#include <memory>

#include "calculator_test_support.hpp"
#include "sounding/analysis.hpp"
#include "sounding/load.hpp"
#include "window_registry.hpp"

using namespace ventolux;
using namespace calculator_test;

namespace {

// The Omaha sounding every format fixture holds, and the realistic stations:
// a tornadic Jackson, a capped Dodge City page and winds only at North Platte.
QByteArray fixture(const QString& name) {
    const QString folder = name == "spc_oax.txt" ? QStringLiteral(SOUNDING_FIXTURES) : QStringLiteral(STATION_FIXTURES);
    QFile file(name.startsWith("two_") ? QStringLiteral(SOUNDING_FIXTURES "/archive/") + name : folder + '/' + name);
    if (!file.open(QIODevice::ReadOnly)) qFatal("cannot read %s", qPrintable(name));
    return file.readAll();
}

QStringList engineTexts(const QByteArray& content, const QString& window) {
    const SoundingLoad load = loadSounding(
        std::string_view(content.constData(), static_cast<std::size_t>(content.size())), categoryOf(window));
    if (!load.loaded()) qFatal("fixture refused: %s", load.refusal->message().c_str());
    QStringList texts;
    for (const std::string& text : chainTexts(load.sounding.profile(categoryOf(window))))
        texts << QString::fromStdString(text);
    return texts;
}

struct Answered {
    QString text;
    QStringList buttons;  // captions, in the box's order
    QString window;       // the object name of the box's parent window
};

// Answers each modal message box in turn: clicks the button of the next name
// in `clicks` with the mouse (OK once the names run out).
class ButtonAnswerer {
public:
    explicit ButtonAnswerer(QStringList clicks) : clicks_(std::move(clicks)) {
        timer_.setInterval(10);
        QObject::connect(&timer_, &QTimer::timeout, [this] { answer(); });
        timer_.start();
    }
    const QList<Answered>& seen() const { return seen_; }

private:
    void answer() {
        auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
        if (box == nullptr || !box->isVisible() || box == last_) return;
        last_ = box;
        Answered answered{box->text(), {}, box->parentWidget() ? box->parentWidget()->window()->objectName() : ""};
        for (QAbstractButton* button : box->buttons()) answered.buttons << button->text();
        seen_.append(answered);
        QAbstractButton* target = box->button(QMessageBox::Ok);
        if (!clicks_.isEmpty()) {
            const QString name = clicks_.takeFirst();
            if (!name.isEmpty()) target = box->findChild<QPushButton*>(name);
        }
        if (target == nullptr) qFatal("the message box lacks the button to click");
        QTest::mouseClick(target, Qt::LeftButton);
    }
    QStringList clicks_;
    QTimer timer_;
    QList<Answered> seen_;
    QPointer<QMessageBox> last_;
};

// Picks the second sounding of the choice dialog of a file of several, with
// Down and Enter, and counts the dialogs that came up.
class SecondSoundingChooser {
public:
    SecondSoundingChooser() {
        timer_.setInterval(10);
        QObject::connect(&timer_, &QTimer::timeout, [this] {
            auto* dialog = qobject_cast<QDialog*>(QApplication::activeModalWidget());
            if (dialog == nullptr || !dialog->isVisible() || dialog->objectName() != "soundingChoice" ||
                dialog == last_)
                return;
            last_ = dialog;
            ++shown_;
            auto* list = control<QListWidget>(dialog, "soundingChoiceList");
            QTest::keyClick(list, Qt::Key_Down);
            QTest::keyClick(list, Qt::Key_Return);
        });
        timer_.start();
    }
    int shown() const { return shown_; }

private:
    QTimer timer_;
    QPointer<QDialog> last_;
    int shown_ = 0;
};

void paste(CalculatorWindow& calculator, const QByteArray& content) {
    QGuiApplication::clipboard()->setText(QString::fromUtf8(content));
    clickMenuPath(calculator, {"mnuFile", "mnuPasteSounding"});
}

}  // namespace

class StationCategoryTest : public QObject {
    Q_OBJECT
private slots:
    void init() {
        directory_ = std::make_unique<TemporaryWorkingDirectory>();
        registry_ = std::make_unique<WindowRegistry>();
        registry_->setQuitHook([] {});
    }
    void cleanup() {
        registry_.reset();
        directory_.reset();
    }

    void aStationThatFitsSaysNothingExtra_data();
    void aStationThatFitsSaysNothingExtra();
    void anotherCategoryIsNamed_data();
    void anotherCategoryIsNamed();
    void theButtonOpensTheFittingWindowWithItsFields();
    void okKeepsTheSoundingWhereItWasLoaded();
    void theFittingWindowTakesTheSoundingChosenHere();
    void aRefusedStationIsOfferedTheWindowThatTakesIt();
    void noButtonWhenNoWindowTakesTheStation();

private:
    CalculatorWindow* shown(const QString& name) {
        auto* window = qobject_cast<CalculatorWindow*>(registry_->show(name));
        if (window == nullptr) qFatal("no calculator %s", qPrintable(name));
        showAndActivate(window);
        return window;
    }
    std::unique_ptr<TemporaryWorkingDirectory> directory_;
    std::unique_ptr<WindowRegistry> registry_;
};

void StationCategoryTest::aStationThatFitsSaysNothingExtra_data() {
    QTest::addColumn<QString>("file");
    QTest::addColumn<QString>("window");
    QTest::newRow("Omaha, 350 m, in Low") << "spc_oax.txt"
                                          << "low";
    QTest::newRow("Jackson, 91 m, in Low") << "tornadic_jan.txt"
                                           << "low";
    QTest::newRow("Dodge City, 790 m, in Mid") << "capped_ddc.html"
                                               << "middle";
    QTest::newRow("North Platte, 849 m, winds only, in Mid") << "winds_only_lbf.csv"
                                                             << "middle";
}

void StationCategoryTest::aStationThatFitsSaysNothingExtra() {
    QFETCH(QString, file);
    QFETCH(QString, window);
    const QByteArray content = fixture(file);
    CalculatorWindow* calculator = shown(window);
    ButtonAnswerer answers({});
    paste(*calculator, content);
    QTRY_COMPARE(answers.seen().size(), 1);
    const Answered& seen = answers.seen().front();
    QVERIFY2(!seen.text.contains("fits it"), qPrintable(seen.text));
    QVERIFY2(!seen.text.contains(" ft)"), qPrintable(seen.text));
    QCOMPARE(seen.buttons, QStringList{"OK"});
    QCOMPARE(fieldTexts(calculator, window), engineTexts(content, window));
}

void StationCategoryTest::anotherCategoryIsNamed_data() {
    QTest::addColumn<QString>("file");
    QTest::addColumn<QString>("window");
    QTest::addColumn<QString>("advice");
    QTest::addColumn<QString>("button");
    // Omaha's 700 mb row stands at 3080 m, 2730 m above the station; 650 mb
    // lies 48% of the way in ln p from there to 600 mb's 4350 m.
    QTest::newRow("sea level in Mid")
        << "spc_oax.txt"
        << "middle"
        << "OAX is at 350 m (1148 ft): Low Elevation fits it; in this Mid Elevation window the 0-2 km layer "
           "reaches 2.7 km above the station."
        << "Open in Low Elevation";
    QTest::newRow("sea level in High")
        << "spc_oax.txt"
        << "high"
        << "OAX is at 350 m (1148 ft): Low Elevation fits it; in this High Elevation window the 0-2 km layer "
           "reaches 3.3 km above the station."
        << "Open in Low Elevation";
    // Dodge City's 775 mb lies half-way in ln p between 800 mb (2070 m) and 750 mb.
    QTest::newRow("a Mid station in Low")
        << "capped_ddc.html"
        << "low"
        << "72451 DDC Dodge City is at 790 m (2592 ft): Mid Elevation fits it; in this Low Elevation window the "
           "0-2 km layer reaches 1.6 km above the station."
        << "Open in Mid Elevation";
}

void StationCategoryTest::anotherCategoryIsNamed() {
    QFETCH(QString, file);
    QFETCH(QString, window);
    QFETCH(QString, advice);
    QFETCH(QString, button);
    const QByteArray content = fixture(file);
    CalculatorWindow* calculator = shown(window);
    ButtonAnswerer answers({});
    paste(*calculator, content);
    QTRY_COMPARE(answers.seen().size(), 1);
    const Answered& seen = answers.seen().front();
    // The advice is a paragraph of its own after the summary.
    QVERIFY2(seen.text.endsWith("\n\n" + advice), qPrintable(seen.text));
    QCOMPARE(seen.buttons.size(), 2);
    QVERIFY(seen.buttons.contains("OK"));
    QVERIFY(seen.buttons.contains(button));
    // The load itself goes ahead: this window holds the sounding on its own levels.
    QCOMPARE(fieldTexts(calculator, window), engineTexts(content, window));
}

void StationCategoryTest::theButtonOpensTheFittingWindowWithItsFields() {
    const QByteArray content = fixture("spc_oax.txt");
    CalculatorWindow* middle = shown("middle");
    QVERIFY(registry_->window("low") == nullptr);
    auto answers = std::make_unique<ButtonAnswerer>(QStringList{"openFittingWindow"});
    paste(*middle, content);

    // The second message is the Low window's own load message.
    QTRY_COMPARE(answers->seen().size(), 2);
    auto* low = qobject_cast<CalculatorWindow*>(registry_->window("low"));
    QVERIFY(low != nullptr);
    QVERIFY(low->isVisible());
    QCOMPARE(answers->seen()[0].window, QString("middle"));
    QCOMPARE(answers->seen()[1].window, QString("low"));
    const QString lowMessage = answers->seen()[1].text;
    QVERIFY2(lowMessage.startsWith("Loaded the pasted text (SPC text sounding)."), qPrintable(lowMessage));
    QVERIFY2(!lowMessage.contains("fits it"), qPrintable(lowMessage));

    // The fields the Low window gets from a paste of its own, and the Mid
    // window keeps its load.
    QCOMPARE(fieldTexts(low, "low"), engineTexts(content, "low"));
    QCOMPARE(fieldTexts(middle, "middle"), engineTexts(content, "middle"));
    QVERIFY(fieldTexts(low, "low") != fieldTexts(middle, "middle").mid(0, 19));

    // A Low window that already holds another profile takes the sounding too.
    answers.reset();
    typeProfile(low, "low", sampleTexts("low"));
    showAndActivate(middle);
    ButtonAnswerer again({"openFittingWindow"});
    paste(*middle, content);
    QTRY_COMPARE(again.seen().size(), 2);
    QCOMPARE(fieldTexts(low, "low"), engineTexts(content, "low"));
}

void StationCategoryTest::okKeepsTheSoundingWhereItWasLoaded() {
    const QByteArray content = fixture("spc_oax.txt");
    CalculatorWindow* high = shown("high");
    ButtonAnswerer answers({""});
    paste(*high, content);
    QTRY_COMPARE(answers.seen().size(), 1);
    QTRY_VERIFY(QApplication::activeModalWidget() == nullptr);
    QTest::qWait(50);
    QCOMPARE(answers.seen().size(), 1);
    QVERIFY(registry_->window("low") == nullptr);
    QCOMPARE(fieldTexts(high, "high"), engineTexts(content, "high"));
}

// Of a file of several soundings the fitting window loads the one chosen
// here, without asking again.
void StationCategoryTest::theFittingWindowTakesTheSoundingChosenHere() {
    const QByteArray content = fixture("two_stations_spc.txt");
    const SoundingLoads loads = loadSoundings(
        std::string_view(content.constData(), static_cast<std::size_t>(content.size())), ElevationCategory::Low);
    QCOMPARE(loads.soundings.size(), std::size_t(2));
    QStringList expected;
    for (const std::string& text : chainTexts(loads.soundings[1].sounding.profile(ElevationCategory::Low)))
        expected << QString::fromStdString(text);

    CalculatorWindow* middle = shown("middle");
    SecondSoundingChooser chooser;
    ButtonAnswerer answers({"openFittingWindow"});
    paste(*middle, content);
    QTRY_COMPARE(answers.seen().size(), 2);
    QVERIFY2(answers.seen()[0].text.contains("TOP is at"), qPrintable(answers.seen()[0].text));
    QCOMPARE(chooser.shown(), 1);
    auto* low = qobject_cast<CalculatorWindow*>(registry_->window("low"));
    QVERIFY(low != nullptr);
    QCOMPARE(fieldTexts(low, "low"), expected);
    QCOMPARE(low->loadedSounding()->station, std::string("TOP"));
}

// Denver's surface at 835 mb lies above Low's 900 mb level: Low refuses it,
// and the refusal offers High, which takes it.
void StationCategoryTest::aRefusedStationIsOfferedTheWindowThatTakesIt() {
    const QByteArray content = fixture("high_dnr.txt");
    CalculatorWindow* low = shown("low");
    ButtonAnswerer answers({"openFittingWindow"});
    paste(*low, content);
    QTRY_COMPARE(answers.seen().size(), 2);
    const Answered& refusal = answers.seen()[0];
    QVERIFY2(refusal.text.endsWith("use High Elevation.\nDNR is at 1625 m (5331 ft): High Elevation fits it.\n"
                                   "No field was changed."),
             qPrintable(refusal.text));
    QVERIFY(refusal.buttons.contains("Open in High Elevation"));
    QCOMPARE(fieldTexts(low, "low"), QStringList(19, QString()));

    auto* high = qobject_cast<CalculatorWindow*>(registry_->window("high"));
    QVERIFY(high != nullptr);
    QVERIFY(high->isVisible());
    QCOMPARE(answers.seen()[1].window, QString("high"));
    QVERIFY2(answers.seen()[1].text.startsWith("Loaded the pasted text"), qPrintable(answers.seen()[1].text));
    QCOMPARE(fieldTexts(high, "high"), engineTexts(content, "high"));
}

// A station whose surface lies above 800 mb fits High by its height, but
// High cannot take it either: the refusal offers nothing.
void StationCategoryTest::noButtonWhenNoWindowTakesTheStation() {
    const QByteArray content =
        "%TITLE%\n ALS   150604/0000\n\n%RAW%\n"
        "790.00, 2297.00, 22.00, 2.00, 180.00, 10.00\n"
        "700.00, 3260.00, 14.00, -4.00, 220.00, 20.00\n"
        "600.00, 4480.00, 4.00, -12.00, 240.00, 30.00\n"
        "500.00, 5850.00, -7.00, -22.00, 250.00, 40.00\n"
        "400.00, 7450.00, -20.00, -34.00, 260.00, 50.00\n"
        "%END%\n";
    CalculatorWindow* mid = shown("middle");
    ButtonAnswerer answers({});
    paste(*mid, content);
    QTRY_COMPARE(answers.seen().size(), 1);
    QVERIFY2(answers.seen()[0].text.endsWith("\nNo field was changed."), qPrintable(answers.seen()[0].text));
    QVERIFY2(!answers.seen()[0].text.contains("fits it"), qPrintable(answers.seen()[0].text));
    QCOMPARE(answers.seen()[0].buttons, QStringList{"OK"});
    QTest::qWait(50);
    QVERIFY(registry_->window("high") == nullptr);
}

QTEST_MAIN(StationCategoryTest)
#include "test_station_category.moc"
