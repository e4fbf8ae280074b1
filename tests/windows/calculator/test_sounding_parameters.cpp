// The sounding a calculator holds: loadedSounding() and soundingLoaded(),
// which the picture windows follow, the three whole-sounding figures of the
// load message, and Tools > Sounding parameters, the window of the whole
// sounding's figures. Real windows, real menu clicks and key presses; the
// expected figures come from the engine's own analysis of the same text.

#include <QClipboard>
#include <QFile>
#include <QSignalSpy>
#include <QtTest>
#include <memory>

#include "calculator_test_support.hpp"
#include "sounding/analysis.hpp"
#include "sounding/analysis_text.hpp"

using namespace ventolux;
using namespace calculator_test;

namespace {

QByteArray fixture(const QString& name) {
    const QString folder = name == "spc_oax.txt" ? QStringLiteral(SOUNDING_FIXTURES) : QStringLiteral(STATION_FIXTURES);
    QFile file(folder + '/' + name);
    if (!file.open(QIODevice::ReadOnly)) qFatal("cannot read %s", qPrintable(name));
    return file.readAll();
}

SoundingAnalysis engineAnalysis(const QByteArray& content) {
    return analyseSoundingText(std::string_view(content.constData(), static_cast<std::size_t>(content.size())));
}

void paste(CalculatorWindow& calculator, const QByteArray& content) {
    QGuiApplication::clipboard()->setText(QString::fromUtf8(content));
    clickMenuPath(calculator, {"mnuFile", "mnuPasteSounding"});
}

}  // namespace

class SoundingParametersTest : public QObject {
    Q_OBJECT
private slots:
    void init() { directory_ = std::make_unique<TemporaryWorkingDirectory>(); }
    void cleanup() { directory_.reset(); }

    void theHookHoldsTheLoadedSoundingsAnalysis();
    void typingAndRefusalsLeaveTheHookAlone();
    void theLoadMessageLeadsWithThreeFigures_data();
    void theLoadMessageLeadsWithThreeFigures();

private:
    std::unique_ptr<TemporaryWorkingDirectory> directory_;
};

void SoundingParametersTest::theHookHoldsTheLoadedSoundingsAnalysis() {
    CalculatorWindow calculator(ElevationCategory::Mid);
    showAndActivate(&calculator);
    QVERIFY(calculator.loadedSounding() == nullptr);

    // The signal comes once the fields hold the sounding and before its message.
    QSignalSpy loaded(&calculator, &CalculatorWindow::soundingLoaded);
    bool messageShownAtSignal = true;
    QString surfaceFieldAtSignal;
    connect(&calculator, &CalculatorWindow::soundingLoaded, this, [&] {
        messageShownAtSignal = QApplication::activeModalWidget() != nullptr;
        surfaceFieldAtSignal = field(&calculator, "dblm")->text();
    });
    MessageBoxAnswerer messages;
    const QByteArray oax = fixture("spc_oax.txt");
    paste(calculator, oax);
    QTRY_COMPARE(messages.seen().size(), 1);
    QCOMPARE(loaded.count(), 1);
    QVERIFY(!messageShownAtSignal);
    QCOMPARE(surfaceFieldAtSignal, QString("150"));

    const SoundingAnalysis expected = engineAnalysis(oax);
    const SoundingAnalysis* held = calculator.loadedSounding();
    QVERIFY(held != nullptr);
    QCOMPARE(held->station, std::string("OAX"));
    QCOMPARE(held->levels.size(), expected.levels.size());
    QVERIFY(held->ml && expected.ml);
    QCOMPARE(held->ml->capeJkg, expected.ml->capeJkg);
    QCOMPARE(held->srh01M2s2, expected.srh01M2s2);
    QCOMPARE(held->stationElevationM, std::optional<double>(350.0));

    // A new load replaces it.
    const QByteArray jan = fixture("tornadic_jan.txt");
    paste(calculator, jan);
    QTRY_COMPARE(messages.seen().size(), 2);
    QCOMPARE(loaded.count(), 2);
    QCOMPARE(calculator.loadedSounding()->station, std::string("JAN"));
    QCOMPARE(calculator.loadedSounding()->ml->capeJkg, engineAnalysis(jan).ml->capeJkg);
}

void SoundingParametersTest::typingAndRefusalsLeaveTheHookAlone() {
    CalculatorWindow calculator(ElevationCategory::Low);
    showAndActivate(&calculator);
    MessageBoxAnswerer messages;
    const QByteArray oax = fixture("spc_oax.txt");
    paste(calculator, oax);
    QTRY_COMPARE(messages.seen().size(), 1);
    QSignalSpy loaded(&calculator, &CalculatorWindow::soundingLoaded);
    const double srh = *calculator.loadedSounding()->srh01M2s2;

    // The fields are the calculator's: typing a new wind does not touch the sounding.
    typeInto(field(&calculator, "dbll"), "300");
    typeInto(field(&calculator, "sbll"), "45");
    QTest::keyClick(field(&calculator, "sbll"), Qt::Key_Return);
    QCOMPARE(loaded.count(), 0);
    QCOMPARE(*calculator.loadedSounding()->srh01M2s2, srh);

    // A refused text changes nothing, the sounding held included.
    paste(calculator, "not a sounding at all\n");
    QTRY_COMPARE(messages.seen().size(), 2);
    QCOMPARE(messages.seen().back().icon, QMessageBox::Warning);
    QCOMPARE(loaded.count(), 0);
    QCOMPARE(calculator.loadedSounding()->station, std::string("OAX"));
}

void SoundingParametersTest::theLoadMessageLeadsWithThreeFigures_data() {
    QTest::addColumn<QString>("file");
    QTest::addColumn<QString>("window");
    QTest::newRow("tornadic") << "tornadic_jan.txt" << "low";
    QTest::newRow("capped") << "capped_ddc.html" << "middle";
    QTest::newRow("winds only") << "winds_only_lbf.csv" << "middle";
}

void SoundingParametersTest::theLoadMessageLeadsWithThreeFigures() {
    QFETCH(QString, file);
    QFETCH(QString, window);
    const QByteArray content = fixture(file);
    CalculatorWindow calculator(categoryOf(window));
    showAndActivate(&calculator);
    MessageBoxAnswerer messages;
    paste(calculator, content);
    QTRY_COMPARE(messages.seen().size(), 1);
    const SoundingAnalysis expected = engineAnalysis(content);
    const QString line = "\nWhole sounding: " + QString::fromStdString(headlineFigures(expected)) + ".";
    const QString text = messages.seen().front().text;
    QVERIFY2(text.contains(line), qPrintable(text + " lacks " + line));
    // Winds only: no parcel, so no MLCAPE, written as none and not as 0.
    if (file.startsWith("winds")) QVERIFY2(text.contains("MLCAPE none,"), qPrintable(text));
    else QVERIFY2(text.contains(QRegularExpression("MLCAPE [1-9][0-9]+ J/kg")), qPrintable(text));
}

QTEST_MAIN(SoundingParametersTest)
#include "test_sounding_parameters.moc"
