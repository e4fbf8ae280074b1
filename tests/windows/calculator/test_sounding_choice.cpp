// A text that holds several soundings, pasted into a calculator: the window
// lists them in a small modal dialog, the user picks one with the keyboard or
// the mouse (or cancels), and only the chosen one fills the fields. Real
// widgets, real key and mouse events; the expected texts come from the
// engine's own load of the same text.

#include <QClipboard>
#include <QDialog>
#include <QFile>
#include <QLabel>
#include <QtTest>
#include <functional>
#include <string>

#include "calculator_test_support.hpp"
#include "sounding/load.hpp"

using namespace ventolux;
using namespace calculator_test;

namespace {

QByteArray archiveBytes(const QString& name) {
    QFile file(QStringLiteral(ARCHIVE_FIXTURES "/") + name);
    if (!file.open(QIODevice::ReadOnly)) qFatal("cannot read %s", qPrintable(name));
    return file.readAll();
}

// The field texts the engine makes of the text's sounding `index`, in chain order.
QStringList engineTexts(const QByteArray& content, const QString& window, std::size_t index) {
    const SoundingLoads loads = loadSoundings(
        std::string_view(content.constData(), static_cast<std::size_t>(content.size())), categoryOf(window));
    if (loads.refusal || index >= loads.soundings.size() || !loads.soundings[index].loaded()) qFatal("fixture refused");
    QStringList texts;
    for (const std::string& text : chainTexts(loads.soundings[index].sounding.profile(categoryOf(window))))
        texts << QString::fromStdString(text);
    return texts;
}

// Waits for the sounding choice dialog, reads what it shows, then answers it
// with `answer` as the user would.
class ChoiceAnswerer {
public:
    explicit ChoiceAnswerer(std::function<void(QDialog*, QListWidget*)> answer) : answer_(std::move(answer)) {
        timer_.setInterval(10);
        QObject::connect(&timer_, &QTimer::timeout, [this] { look(); });
        timer_.start();
    }
    bool answered() const { return answered_; }
    QString title() const { return title_; }
    QString text() const { return text_; }
    QStringList items() const { return items_; }
    int currentRow() const { return currentRow_; }
    QString focus() const { return focus_; }
    bool leftOpen() const { return leftOpen_; }

private:
    void look() {
        auto* dialog = qobject_cast<QDialog*>(QApplication::activeModalWidget());
        // Read once the dialog is the active window: only then has its list
        // the focus it was given.
        if (answered_ || dialog == nullptr || !dialog->isVisible() || !dialog->isActiveWindow() ||
            dialog->objectName() != QStringLiteral("soundingChoice"))
            return;
        // The user answers the dialog once it has the focus.
        if (QApplication::activeWindow() != dialog) return;
        answered_ = true;
        title_ = dialog->windowTitle();
        text_ = control<QLabel>(dialog, QStringLiteral("soundingChoiceText"))->text();
        QListWidget* list = control<QListWidget>(dialog, QStringLiteral("soundingChoiceList"));
        items_ = itemTexts(list);
        currentRow_ = list->currentRow();
        QWidget* focused = QApplication::focusWidget();
        focus_ = focused != nullptr ? focused->objectName() : QString("(none)");
        answer_(dialog, list);
        // An answer that did not close the dialog fails the test, not hangs it.
        if (dialog->isVisible()) {
            leftOpen_ = true;
            dialog->reject();
        }
    }
    std::function<void(QDialog*, QListWidget*)> answer_;
    QTimer timer_;
    bool answered_ = false;
    bool leftOpen_ = false;
    QString title_, text_;
    QStringList items_;
    int currentRow_ = -1;
    QString focus_;
};

void pressKeys(QListWidget* list, const QList<Qt::Key>& keys) {
    for (const Qt::Key key : keys) QTest::keyClick(list, key);
}

}  // namespace

class SoundingChoiceTest : public QObject {
    Q_OBJECT
private slots:
    void theKeyboardChoosesOne_data();
    void theKeyboardChoosesOne();
    void aDoubleClickLoadsTheSounding();
    void aDroppedFileIsNamedInTheListAndTheMessage();
    void cancellingChangesNothing_data();
    void cancellingChangesNothing();
    void aSoundingThatCannotBeLoadedIsRefusedWhenChosen();
    void oneSoundingNeedsNoChoice();
};

void SoundingChoiceTest::theKeyboardChoosesOne_data() {
    QTest::addColumn<QString>("window");
    QTest::addColumn<QString>("file");
    QTest::addColumn<QStringList>("items");
    QTest::addColumn<QString>("format");
    QTest::newRow("SPC blocks on middle")
        << "middle"
        << "two_stations_spc.txt" << QStringList{"OAX, 140616/1900 (line 1)", "TOP, 140616/1900 (line 25)"}
        << "SPC text sounding, line 25";
    QTest::newRow("page stations on high")
        << "high"
        << "two_stations_page.html"
        << QStringList{"72558 OAX Omaha, 00Z 17 Jun 2014 (line 7)", "72456 TOP Topeka, 00Z 17 Jun 2014 (line 34)"}
        << "TEXT:LIST page, line 34";
    QTest::newRow("copied tables on low")
        << "low"
        << "two_stations_list.txt"
        << QStringList{"72558 OAX Omaha, 00Z 17 Jun 2014 (line 2)", "72456 TOP Topeka, 00Z 17 Jun 2014 (line 28)"}
        << "TEXT:LIST table, line 28";
}

// Down and Enter load the second sounding; the message names it and the
// height its file lets fall.
void SoundingChoiceTest::theKeyboardChoosesOne() {
    QFETCH(QString, window);
    QFETCH(QString, file);
    QFETCH(QStringList, items);
    QFETCH(QString, format);
    const QByteArray content = archiveBytes(file);
    CalculatorWindow calculator(categoryOf(window));
    showAndActivate(&calculator);
    typeProfile(&calculator, window, sampleTexts(window));
    QGuiApplication::clipboard()->setText(QString::fromUtf8(content));
    MessageBoxAnswerer messages;
    ChoiceAnswerer choice([](QDialog*, QListWidget* list) { pressKeys(list, {Qt::Key_Down, Qt::Key_Return}); });

    clickMenuPath(calculator, {"mnuFile", "mnuPasteSounding"});
    QTRY_VERIFY(choice.answered());
    QCOMPARE(choice.title(), QString("Choose a sounding"));
    QCOMPARE(choice.text(), QString("The pasted text holds 2 soundings. Choose the one to load:"));
    QCOMPARE(choice.items(), items);
    QCOMPARE(choice.currentRow(), 0);
    QCOMPARE(choice.focus(), QString("soundingChoiceList"));
    QVERIFY(!choice.leftOpen());

    QTRY_COMPARE(messages.seen().size(), 1);
    QCOMPARE(fieldTexts(&calculator, window), engineTexts(content, window, 1));
    QVERIFY(engineTexts(content, window, 1) != engineTexts(content, window, 0));
    const SeenMessage& seen = messages.seen().front();
    QCOMPARE(seen.icon, QMessageBox::Information);
    // "Loaded the pasted text, line 25 (SPC text sounding)."
    const QString line = format.mid(format.lastIndexOf(", "));
    const QString name = format.left(format.lastIndexOf(", "));
    QVERIFY2(seen.text.startsWith("Loaded the pasted text" + line + " (" + name + ")."), qPrintable(seen.text));
    QVERIFY2(seen.text.contains("TOP"), qPrintable(seen.text));
    QVERIFY2(seen.text.contains(QRegularExpression("The height 3050 m \\(line \\d+\\) does not rise above 3120 m")),
             qPrintable(seen.text));
}

void SoundingChoiceTest::aDoubleClickLoadsTheSounding() {
    const QByteArray content = archiveBytes("two_stations_page.html");
    CalculatorWindow calculator(ElevationCategory::Mid);
    showAndActivate(&calculator);
    QGuiApplication::clipboard()->setText(QString::fromUtf8(content));
    MessageBoxAnswerer messages;
    // Down first, then a double click on the first: the clicked one is loaded.
    ChoiceAnswerer choice([](QDialog*, QListWidget* list) {
        QTest::keyClick(list, Qt::Key_Down);
        // A double click as the window system delivers it: a click, then the second press.
        const QPoint spot = list->visualItemRect(list->item(0)).center();
        QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, spot);
        QTest::mouseDClick(list->viewport(), Qt::LeftButton, {}, spot);
    });

    clickMenuPath(calculator, {"mnuFile", "mnuPasteSounding"});
    QTRY_VERIFY(choice.answered());
    QVERIFY(!choice.leftOpen());
    QTRY_COMPARE(messages.seen().size(), 1);
    QCOMPARE(fieldTexts(&calculator, "middle"), engineTexts(content, "middle", 0));
    QVERIFY2(messages.seen().front().text.startsWith("Loaded the pasted text, line 7 (TEXT:LIST page)."),
             qPrintable(messages.seen().front().text));
    QVERIFY2(messages.seen().front().text.contains("72558 OAX Omaha, 00Z 17 Jun 2014"),
             qPrintable(messages.seen().front().text));
}

// Dropped on a field: the file is read off the window's thread, then listed
// under its own name; End and Enter load the last sounding.
void SoundingChoiceTest::aDroppedFileIsNamedInTheListAndTheMessage() {
    const QString path = QStringLiteral(ARCHIVE_FIXTURES "/two_stations_spc.txt");
    const QByteArray content = archiveBytes("two_stations_spc.txt");
    CalculatorWindow calculator(ElevationCategory::High);
    showAndActivate(&calculator);
    MessageBoxAnswerer messages;
    ChoiceAnswerer choice([](QDialog*, QListWidget* list) { pressKeys(list, {Qt::Key_End, Qt::Key_Return}); });

    QVERIFY(dropFiles(field(&calculator, "d70h"), {path}));
    QTRY_VERIFY(choice.answered());
    QVERIFY(!choice.leftOpen());
    QCOMPARE(choice.text(), QString("two_stations_spc.txt holds 2 soundings. Choose the one to load:"));
    QTRY_COMPARE(messages.seen().size(), 1);
    QCOMPARE(fieldTexts(&calculator, "high"), engineTexts(content, "high", 1));
    QVERIFY2(messages.seen().front().text.startsWith("Loaded two_stations_spc.txt, line 25 (SPC text sounding).\nTOP, "
                                                     "140616/1900\n"),
             qPrintable(messages.seen().front().text));
}

void SoundingChoiceTest::cancellingChangesNothing_data() {
    QTest::addColumn<bool>("withMouse");
    QTest::newRow("Escape") << false;
    QTest::newRow("Cancel clicked") << true;
}

void SoundingChoiceTest::cancellingChangesNothing() {
    QFETCH(bool, withMouse);
    CalculatorWindow calculator(ElevationCategory::Mid);
    showAndActivate(&calculator);
    typeProfile(&calculator, "middle", sampleTexts("middle"));
    QGuiApplication::clipboard()->setText(QString::fromUtf8(archiveBytes("two_stations_spc.txt")));
    MessageBoxAnswerer messages;
    bool closed = false;
    ChoiceAnswerer choice([withMouse, &closed](QDialog* dialog, QListWidget* list) {
        QTest::keyClick(list, Qt::Key_Down);
        if (withMouse) {
            QTest::mouseClick(control<QPushButton>(dialog, QStringLiteral("soundingChoiceCancel")), Qt::LeftButton);
        } else {
            QTest::keyClick(list, Qt::Key_Escape);
        }
        closed = !dialog->isVisible();
    });

    clickMenuPath(calculator, {"mnuFile", "mnuPasteSounding"});
    QTRY_VERIFY(choice.answered());
    QVERIFY(closed);
    // The menu's action has returned: no message follows and no field changed.
    QTRY_VERIFY(QApplication::activeModalWidget() == nullptr);
    QTest::qWait(50);
    QCOMPARE(messages.seen().size(), 0);
    QCOMPARE(fieldTexts(&calculator, "middle"), sampleTexts("middle"));
}

void SoundingChoiceTest::aSoundingThatCannotBeLoadedIsRefusedWhenChosen() {
    const std::string good =
        "%TITLE%\n B 2\n%RAW%\n950,500,20,10,180,10\n850,1500,15,5,200,20\n400,7500,-20,-30,250,50\n%END%\n";
    const std::string text = "%TITLE%\n A 1\n%RAW%\n950,500,-500,-510,180,10\n%END%\n" + good;
    CalculatorWindow calculator(ElevationCategory::Mid);
    showAndActivate(&calculator);
    typeProfile(&calculator, "middle", sampleTexts("middle"));
    QGuiApplication::clipboard()->setText(QString::fromStdString(text));
    MessageBoxAnswerer messages;
    ChoiceAnswerer choice([](QDialog*, QListWidget* list) { pressKeys(list, {Qt::Key_Return}); });

    clickMenuPath(calculator, {"mnuFile", "mnuPasteSounding"});
    QTRY_VERIFY(choice.answered());
    QVERIFY(!choice.leftOpen());
    QCOMPARE(choice.items(),
             (QStringList{"A, 1 (line 1) - cannot be loaded: line 4: the temperature -500 C is outside -150 to 60 C",
                          "B, 2 (line 6)"}));
    QTRY_COMPARE(messages.seen().size(), 1);
    QCOMPARE(messages.seen().front().icon, QMessageBox::Warning);
    QCOMPARE(messages.seen().front().text,
             QString("The pasted text, line 1 was not loaded: line 4: the temperature -500 C is outside -150 to 60 "
                     "C.\nNo field was changed."));
    QCOMPARE(fieldTexts(&calculator, "middle"), sampleTexts("middle"));
}

// A byte-order mark and units in the header: one sounding, loaded at once.
void SoundingChoiceTest::oneSoundingNeedsNoChoice() {
    const QByteArray content = archiveBytes("excel_utf8.csv");
    CalculatorWindow calculator(ElevationCategory::Mid);
    showAndActivate(&calculator);
    QGuiApplication::clipboard()->setText(QString::fromUtf8(content));
    MessageBoxAnswerer messages;
    ChoiceAnswerer choice([](QDialog* dialog, QListWidget*) { dialog->reject(); });

    clickMenuPath(calculator, {"mnuFile", "mnuPasteSounding"});
    QTRY_COMPARE(messages.seen().size(), 1);
    QVERIFY(!choice.answered());
    QCOMPARE(fieldTexts(&calculator, "middle"), engineTexts(content, "middle", 0));
    QVERIFY2(messages.seen().front().text.startsWith("Loaded the pasted text (CSV table)."),
             qPrintable(messages.seen().front().text));
    QVERIFY2(messages.seen().front().text.contains("\nSpeeds in m/s (line 1) converted to knots."),
             qPrintable(messages.seen().front().text));
}

QTEST_MAIN(SoundingChoiceTest)
#include "test_sounding_choice.moc"
