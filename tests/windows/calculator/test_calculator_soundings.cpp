// A sounding fills a calculator window: File > Open sounding... through the
// file dialog, File > Paste sounding from the clipboard, a file dropped on the
// window or on a field, the refusals that change nothing, and Tools > Bunkers
// storm motions from the typed levels. Real widgets, real key, mouse and drop
// events; the expected texts come from the engine's own load of the same file
// and, where a value can be worked by hand, from the file itself.

#include <fcntl.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/un.h>
#include <unistd.h>
#include <QClipboard>
#include <QComboBox>
#include <QDialogButtonBox>
#include <QDropEvent>
#include <QElapsedTimer>
#include <QFile>
#include <QFileDialog>
#include <QFileSystemModel>
#include <QMimeData>
#include <QUrl>
#include <QtTest>
#include <atomic>
#include <cstring>
#include <memory>
#include <string>
#include <thread>

#include "calculator_test_support.hpp"
#include "kinematics/bunkers_motion.hpp"
#include "sounding/load.hpp"

using namespace ventolux;
using namespace calculator_test;

namespace {

const QStringList WINDOWS{"low", "middle", "high"};

QString fixture(const QString& name) { return QStringLiteral(SOUNDING_FIXTURES "/") + name; }

QByteArray fileBytes(const QString& path) {
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly)) qFatal("cannot read %s", qPrintable(path));
    return file.readAll();
}

SoundingLoad engineLoad(const QByteArray& content, const QString& window) {
    return loadSounding(std::string_view(content.constData(), static_cast<std::size_t>(content.size())),
                        categoryOf(window));
}

// The field texts the engine makes of a sounding, in chain order.
QStringList engineTexts(const QByteArray& content, const QString& window) {
    const SoundingLoad load = engineLoad(content, window);
    if (!load.loaded()) qFatal("fixture refused: %s", load.refusal->message().c_str());
    QStringList texts;
    for (const std::string& text : chainTexts(load.sounding.profile(categoryOf(window))))
        texts << QString::fromStdString(text);
    return texts;
}

QString focusName() {
    QWidget* focus = QApplication::focusWidget();
    return focus != nullptr ? focus->objectName() : QString("(none)");
}

// The window manager hands the focus back to the window under a closed
// dialog; the offscreen platform leaves that to the test.
void returnFromDialog(QWidget* window) {
    window->activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(window));
}

// Answers the next file dialog as the user does: types a file name of the
// folder it shows into its file name field and presses Enter (or Escape when
// the name is empty).
class FileDialogAnswerer {
public:
    explicit FileDialogAnswerer(QString name) : name_(std::move(name)) {
        timer_.setInterval(10);
        QObject::connect(&timer_, &QTimer::timeout, [this] { answer(); });
        timer_.start();
    }
    bool answered() const { return answered_; }
    QString title() const { return title_; }
    QString directory() const { return directory_; }

private:
    void answer() {
        auto* dialog = qobject_cast<QFileDialog*>(QApplication::activeModalWidget());
        if (answered_ || dialog == nullptr || !dialog->isVisible()) return;
        answered_ = true;
        title_ = dialog->windowTitle();
        directory_ = dialog->directory().absolutePath();
        auto* name = dialog->findChild<QLineEdit*>(QStringLiteral("fileNameEdit"));
        if (name == nullptr) qFatal("the file dialog has no file name field");
        if (name_.isEmpty()) {
            QTest::keyClick(name, Qt::Key_Escape);
            return;
        }
        QTest::keyClicks(name, name_);
        // The dialog looks the typed name up in the background before Open
        // (and so Enter) accepts it, as a user sees.
        auto* buttons = dialog->findChild<QDialogButtonBox*>(QStringLiteral("buttonBox"));
        QPushButton* open = buttons != nullptr ? buttons->button(QDialogButtonBox::Open) : nullptr;
        if (open != nullptr && !QTest::qWaitFor([open] { return open->isEnabled(); }, 5000))
            qWarning("the file dialog never enabled Open");
        QTest::keyClick(name, Qt::Key_Return);
    }
    QString name_;
    QTimer timer_;
    bool answered_ = false;
    QString title_;
    QString directory_;
};

QStringList menuEntries(const QMenu* menu) {
    QStringList entries;
    for (QAction* action : menu->actions()) {
        if (action->isSeparator()) {
            entries << "-";
        } else {
            entries << (action->menu() != nullptr ? action->menu()->objectName() : action->objectName());
        }
    }
    return entries;
}

QStringList menuCaptions(const QMenu* menu) {
    QStringList captions;
    for (QAction* action : menu->actions()) captions << (action->isSeparator() ? "-" : action->text());
    return captions;
}

void writeFile(const QString& path, const QByteArray& content) {
    QFile file(path);
    if (!file.open(QIODevice::WriteOnly) || file.write(content) != content.size())
        qFatal("cannot write %s", qPrintable(path));
}

}  // namespace

class CalculatorSoundingsTest : public QObject {
    Q_OBJECT
private slots:
    void init() { directory_ = std::make_unique<TemporaryWorkingDirectory>(); }
    void cleanup() { directory_.reset(); }

    void addedMenuItems_data();
    void addedMenuItems();
    void openFromTheFileMenu_data();
    void openFromTheFileMenu();
    void cancelledDialogChangesNothing();
    void pasteEachFormat_data();
    void pasteEachFormat();
    void emptyClipboardIsRefused();
    void dropOpensTheFile_data();
    void dropOpensTheFile();
    void dragsOfOtherThingsAreNotTaken();
    void severalDroppedFilesAreRefused();
    void refusalChangesNothing_data();
    void refusalChangesNothing();
    void unusableFileIsRefused_data();
    void unusableFileIsRefused();
    void namedPipeIsRefusedWithoutWaiting_data();
    void namedPipeIsRefusedWithoutWaiting();
    void fileDialogListsWithoutReading();
    void noTemperaturesLeavesCapeEmpty();
    void bunkersFillsTheStorms_data();
    void bunkersFillsTheStorms();
    void bunkersWithoutShearGivesTheMeanWind();
    void bunkersRefusesAField_data();
    void bunkersRefusesAField();

private:
    std::unique_ptr<TemporaryWorkingDirectory> directory_;
};

void CalculatorSoundingsTest::addedMenuItems_data() {
    QTest::addColumn<QString>("window");
    for (const QString& window : WINDOWS) QTest::newRow(qPrintable(window)) << window;
}

// The File menu keeps its items in order, with the sounding items between
// separators above Exit; Tools gains the Bunkers item first below its own
// items, after a separator.
void CalculatorSoundingsTest::addedMenuItems() {
    QFETCH(QString, window);
    CalculatorWindow calculator(categoryOf(window));
    const QMenu* file = control<QMenu>(&calculator, "mnuFile");
    QCOMPARE(menuEntries(file),
             (QStringList{"mnuSave", "mnuPrint", "-", "mnuOpenSounding", "mnuPasteSounding", "-", "mnuExit"}));
    QCOMPARE(menuCaptions(file),
             (QStringList{"Save as .txt", "Print", "-", "Open sounding...", "Paste sounding", "-", "Exit"}));

    const QString wind = window == "low" ? "mnuWindspeed" : window == "middle" ? "mnuWind" : "mnuWInd";
    const QMenu* tools = control<QMenu>(&calculator, "mnuTools");
    QCOMPARE(menuEntries(tools).mid(0, 4), (QStringList{"mnuGuide", wind, "-", "mnuBunkers"}));
    QCOMPARE(menuCaptions(tools).mid(0, 4),
             (QStringList{"Convective Guidance", "Wind Speed Converter", "-", "Bunkers storm motions"}));
}

void CalculatorSoundingsTest::openFromTheFileMenu_data() {
    QTest::addColumn<QString>("window");
    // Worked from the file: the surface row, a level that has a row at its
    // pressure, and the top level.
    QTest::addColumn<QStringList>("handWorked");  // chain texts 0-3 and of the top level
    QTest::newRow("low") << "low" << QStringList{"150", "11", "185", "35", "248", "60"};  // 450 mb between 500 and 400
    QTest::newRow("middle") << "middle" << QStringList{"150", "11", "200", "38", "250", "65"};
    QTest::newRow("high") << "high" << QStringList{"150", "11", "215", "36", "250", "65"};
}

void CalculatorSoundingsTest::openFromTheFileMenu() {
    QFETCH(QString, window);
    QFETCH(QStringList, handWorked);
    // The dialog opens in the working folder; the user picks a file there.
    const QByteArray content = fileBytes(fixture("oax-spc.txt"));
    writeFile(directory_->filePath("oax-spc.txt"), content);
    CalculatorWindow calculator(categoryOf(window));
    showAndActivate(&calculator);
    typeProfile(&calculator, window, sampleTexts(window));
    MessageBoxAnswerer messages;
    FileDialogAnswerer dialog("oax-spc.txt");

    clickMenuPath(calculator, {"mnuFile", "mnuOpenSounding"});
    QTRY_VERIFY(dialog.answered());
    QTRY_COMPARE(messages.seen().size(), 1);
    QCOMPARE(dialog.title(), QString("Open sounding"));
    QCOMPARE(dialog.directory(), QDir(directory_->path()).absolutePath());

    const QStringList texts = fieldTexts(&calculator, window);
    QCOMPARE(texts, engineTexts(content, window));
    const int top = 2 * (levelCount(categoryOf(window)) - 1);
    QCOMPARE((QStringList{texts[0], texts[1], texts[2], texts[3], texts[top], texts[top + 1]}), handWorked);
    // Storm 1 and Storm 2 are the Bunkers movers of the loaded levels.
    std::vector<DirSpeedTexts> levels;
    for (int i = 0; i <= top; i += 2) levels.push_back({texts[i].toStdString(), texts[i + 1].toStdString()});
    const BunkersTexts storms = bunkersStormTexts(categoryOf(window), levels);
    QCOMPARE(texts.mid(top + 2, 4), (QStringList{QString::fromStdString(storms.storms[0].dirText),
                                                 QString::fromStdString(storms.storms[0].speedText),
                                                 QString::fromStdString(storms.storms[1].dirText),
                                                 QString::fromStdString(storms.storms[1].speedText)}));
    QVERIFY(!texts.back().isEmpty());  // CAPE

    const SeenMessage& seen = messages.seen().front();
    QCOMPARE(seen.icon, QMessageBox::Information);
    QCOMPARE(seen.title, QString("The Ventolux"));
    for (const QString& part :
         {QString("oax-spc.txt"), QString("SPC text sounding"), QString("OAX"), QString("140616/1900"),
          QString("965 mb"), QString("Bunkers right and left movers"), "CAPE " + texts.back() + " J/kg"})
        QVERIFY2(seen.text.contains(part), qPrintable(seen.text + " lacks " + part));
    QVERIFY(!seen.text.contains("left empty"));

    returnFromDialog(&calculator);
    QCOMPARE(focusName(), "calculate" + suffixOf(window));
    // The loaded profile is complete: Calculate reports it.
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Space);
    QCOMPARE(messages.seen().size(), 1);
    compareWithEngineReport(itemTexts(list(&calculator, "output" + suffixOf(window))),
                            itemTexts(list(&calculator, "output" + suffixOf(window) + "2")), window,
                            fieldTexts(&calculator, window));
}

void CalculatorSoundingsTest::cancelledDialogChangesNothing() {
    CalculatorWindow calculator(ElevationCategory::Mid);
    showAndActivate(&calculator);
    typeProfile(&calculator, "middle", sampleTexts("middle"));
    MessageBoxAnswerer messages;
    FileDialogAnswerer dialog(QString{});

    clickMenuPath(calculator, {"mnuFile", "mnuOpenSounding"});
    QTRY_VERIFY(dialog.answered());
    QTRY_VERIFY(QApplication::activeModalWidget() == nullptr);
    QCOMPARE(fieldTexts(&calculator, "middle"), sampleTexts("middle"));
    QVERIFY(messages.seen().isEmpty());
}

void CalculatorSoundingsTest::pasteEachFormat_data() {
    QTest::addColumn<QString>("window");
    QTest::addColumn<QString>("file");
    QTest::addColumn<QString>("format");
    QTest::addColumn<QString>("named");  // station and time as the message shows them
    QTest::newRow("SPC text on low") << "low"
                                     << "oax-spc.txt"
                                     << "SPC text sounding"
                                     << "OAX, 140616/1900";
    QTest::newRow("TEXT:LIST table on middle") << "middle"
                                               << "oax-list.txt"
                                               << "TEXT:LIST table"
                                               << "";
    QTest::newRow("TEXT:LIST page on middle") << "middle"
                                              << "oax-page.html"
                                              << "TEXT:LIST page"
                                              << "72558 OAX Omaha, 00Z 17 Jun 2014";
    QTest::newRow("CSV on high") << "high"
                                 << "oax.csv"
                                 << "CSV table"
                                 << "";
}

// The same sounding in each format gives the same level texts; the message
// names the format, and the station and time where the text names them.
void CalculatorSoundingsTest::pasteEachFormat() {
    QFETCH(QString, window);
    QFETCH(QString, file);
    QFETCH(QString, format);
    QFETCH(QString, named);
    const QByteArray content = fileBytes(fixture(file));
    CalculatorWindow calculator(categoryOf(window));
    showAndActivate(&calculator);
    QGuiApplication::clipboard()->setText(QString::fromUtf8(content));
    MessageBoxAnswerer messages;

    clickMenuPath(calculator, {"mnuFile", "mnuPasteSounding"});
    QTRY_COMPARE(messages.seen().size(), 1);
    const QStringList texts = fieldTexts(&calculator, window);
    QCOMPARE(texts, engineTexts(content, window));
    const int levelFields = 2 * levelCount(categoryOf(window));
    QCOMPARE(texts.mid(0, levelFields), engineTexts(fileBytes(fixture("oax-spc.txt")), window).mid(0, levelFields));

    const SeenMessage& seen = messages.seen().front();
    QCOMPARE(seen.icon, QMessageBox::Information);
    QVERIFY2(seen.text.startsWith("Loaded the pasted text (" + format + ")."), qPrintable(seen.text));
    if (!named.isEmpty()) QVERIFY2(seen.text.contains(named), qPrintable(seen.text));
    returnFromDialog(&calculator);
    QCOMPARE(focusName(), "calculate" + suffixOf(window));
}

void CalculatorSoundingsTest::emptyClipboardIsRefused() {
    CalculatorWindow calculator(ElevationCategory::Low);
    showAndActivate(&calculator);
    typeProfile(&calculator, "low", sampleTexts("low"));
    QGuiApplication::clipboard()->clear();
    MessageBoxAnswerer messages;

    clickMenuPath(calculator, {"mnuFile", "mnuPasteSounding"});
    QTRY_COMPARE(messages.seen().size(), 1);
    QCOMPARE(messages.seen().front().icon, QMessageBox::Warning);
    QVERIFY2(messages.seen().front().text.startsWith("The pasted text was not loaded: "),
             qPrintable(messages.seen().front().text));
    QCOMPARE(fieldTexts(&calculator, "low"), sampleTexts("low"));
}

void CalculatorSoundingsTest::dropOpensTheFile_data() {
    QTest::addColumn<QString>("window");
    QTest::addColumn<QString>("target");  // "" for the window itself, else a control's name
    QTest::newRow("on the middle window") << "middle"
                                          << "";
    QTest::newRow("on the high window") << "high"
                                        << "";
    // A field would otherwise take the drop as text and insert the file's path.
    QTest::newRow("on a field of low") << "low"
                                       << "s80l";
    QTest::newRow("on the CAPE field of middle") << "middle"
                                                 << "capem";
}

void CalculatorSoundingsTest::dropOpensTheFile() {
    QFETCH(QString, window);
    QFETCH(QString, target);
    const QString path = fixture("oax.csv");
    CalculatorWindow calculator(categoryOf(window));
    showAndActivate(&calculator);
    MessageBoxAnswerer messages;

    QWidget* on = target.isEmpty() ? static_cast<QWidget*>(&calculator) : control<QWidget>(&calculator, target);
    QVERIFY(dropFiles(on, {path}));
    QTRY_COMPARE(messages.seen().size(), 1);
    QCOMPARE(messages.seen().front().icon, QMessageBox::Information);
    QVERIFY(messages.seen().front().text.startsWith("Loaded oax.csv (CSV table)."));
    QCOMPARE(fieldTexts(&calculator, window), engineTexts(fileBytes(path), window));
    returnFromDialog(&calculator);
    QCOMPARE(focusName(), "calculate" + suffixOf(window));
}

// Text and web addresses are not sounding files: the window does not take
// them, and a field keeps its ordinary text drop.
void CalculatorSoundingsTest::dragsOfOtherThingsAreNotTaken() {
    CalculatorWindow calculator(ElevationCategory::Mid);
    showAndActivate(&calculator);
    MessageBoxAnswerer messages;

    QMimeData text;
    text.setText("965,350,27.8");
    QVERIFY(!dropOn(&calculator, text));
    QMimeData web;
    web.setUrls({QUrl("https://example.org/sounding.txt")});
    QVERIFY(!dropOn(&calculator, web));

    QLineEdit* cape = field(&calculator, "capem");
    QMimeData number;
    number.setText("1234");
    QVERIFY(dropOn(cape, number));
    QCOMPARE(cape->text(), QString("1234"));
    QTest::qWait(50);
    QVERIFY(messages.seen().isEmpty());
}

void CalculatorSoundingsTest::severalDroppedFilesAreRefused() {
    CalculatorWindow calculator(ElevationCategory::Mid);
    showAndActivate(&calculator);
    typeProfile(&calculator, "middle", sampleTexts("middle"));
    MessageBoxAnswerer messages;

    QVERIFY(dropFiles(&calculator, {fixture("oax.csv"), fixture("oax-spc.txt")}));
    QTRY_COMPARE(messages.seen().size(), 1);
    QCOMPARE(messages.seen().front().icon, QMessageBox::Warning);
    QVERIFY2(messages.seen().front().text.contains("2 files were dropped"), qPrintable(messages.seen().front().text));
    QCOMPARE(fieldTexts(&calculator, "middle"), sampleTexts("middle"));
}

void CalculatorSoundingsTest::refusalChangesNothing_data() {
    QTest::addColumn<QString>("window");
    QTest::addColumn<QByteArray>("content");
    QTest::addColumn<int>("line");  // the line the refusal names, 0 for none
    const QByteArray spcHead = "%TITLE%\n OAX   140616/1900\n\n   LEVEL HGHT TEMP DWPT WDIR WSPD\n%RAW%\n";
    const QByteArray spcRows =
        " 965.00, 350.00, 27.80, 23.80, 150.00, 11.00\n"
        " 850.00, 1450.00, 20.00, 15.00, 200.00, 38.00\n"
        " 700.00, 3094.00, 9.60, 0.00, 230.00, 38.00\n"
        " 500.00, 5840.00, -8.50, -20.00, 245.00, 55.00\n"
        " 400.00, 7550.00, -20.10, -33.00, 250.00, 65.00\n";
    QTest::newRow("empty file") << "middle" << QByteArray() << 0;
    QTest::newRow("binary") << "middle"
                            << QByteArray(
                                   "\x7f"
                                   "ELF\x02\x01\x01\x00\x00\x00\n\x01\x02",
                                   13)
                            << 1;
    QTest::newRow("not a sounding") << "middle" << QByteArray("Dear forecaster,\nplease find the sounding.\n") << 1;
    QTest::newRow("increasing pressure") << "middle"
                                         << spcHead +
                                                " 965.00, 350.00, 27.80, 23.80, 150.00, 11.00\n"
                                                " 970.00, 300.00, 27.00, 23.00, 150.00, 12.00\n" +
                                                spcRows + "%END%\n"
                                         << 7;
    QTest::newRow("too few columns")
        << "middle" << spcHead + " 965.00, 350.00, 27.80, 23.80, 150.00, 11.00\n 850.00, 1450.00, 20.00\n%END%\n"
        << 7;
    QTest::newRow("not a number") << "high"
                                  << QByteArray(
                                         "pressure,height,temperature,dewpoint,direction,speed\n"
                                         "965,350,27.8,23.8,150,11\n850,1450,2x.5,15,200,38\n")
                                  << 3;
    QTest::newRow("direction past 360") << "middle"
                                        << spcHead +
                                               " 965.00, 350.00, 27.80, 23.80, 150.00, 11.00\n"
                                               " 900.00, 960.00, 22.40, 19.00, 365.00, 35.00\n" +
                                               spcRows + "%END%\n"
                                        << 7;
    QTest::newRow("surface above Low's 900 mb level") << "low"
                                                      << spcHead + " 880.00, 1200.00, 20.00, 15.00, 150.00, 11.00\n" +
                                                             spcRows.mid(spcRows.indexOf('\n') + 1) + "%END%\n"
                                                      << 6;
    QTest::newRow("no wind up to 400 mb")
        << "middle" << spcHead + spcRows.left(spcRows.lastIndexOf(" 400.00")) + "%END%\n"
        << 0;
}

// A sounding that cannot fill the window is a warning naming the file, the
// line and the reason (the engine's), and no field changes.
void CalculatorSoundingsTest::refusalChangesNothing() {
    QFETCH(QString, window);
    QFETCH(QByteArray, content);
    QFETCH(int, line);
    const SoundingLoad engine = engineLoad(content, window);
    QVERIFY(!engine.loaded());
    if (line > 0) QCOMPARE(engine.refusal->line, line);
    const QString path = directory_->filePath("refused.txt");
    writeFile(path, content);

    CalculatorWindow calculator(categoryOf(window));
    showAndActivate(&calculator);
    typeProfile(&calculator, window, sampleTexts(window));
    MessageBoxAnswerer messages;
    QVERIFY(dropFiles(&calculator, {path}));
    QTRY_COMPARE(messages.seen().size(), 1);

    const SeenMessage& seen = messages.seen().front();
    QCOMPARE(seen.icon, QMessageBox::Warning);
    QCOMPARE(seen.title, QString("The Ventolux"));
    const QString reason = QString::fromStdString(engine.refusal->message());
    QVERIFY2(seen.text.startsWith("refused.txt was not loaded: " + reason), qPrintable(seen.text));
    if (line > 0) QVERIFY2(seen.text.contains(QString("line %1: ").arg(line)), qPrintable(seen.text));
    QVERIFY(seen.text.endsWith("No field was changed."));
    QCOMPARE(fieldTexts(&calculator, window), sampleTexts(window));
    QCOMPARE(list(&calculator, "output" + suffixOf(window))->count(), 0);
}

void CalculatorSoundingsTest::unusableFileIsRefused_data() {
    QTest::addColumn<QString>("name");
    QTest::addColumn<QString>("reason");
    QTest::newRow("missing file") << "gone.txt"
                                  << "No such file or directory";
    QTest::newRow("a folder") << "folder.txt"
                              << "it is a folder, not a file";
    QTest::newRow("a 100 MB file") << "huge.txt"
                                   << "larger than 16 MB";
    QTest::newRow("a link to a device") << "zero.txt"
                                        << "it is a character device, not a file";
    QTest::newRow("a link to a folder") << "linked.txt"
                                        << "it is a folder, not a file";
    QTest::newRow("a socket") << "socket.txt"
                              << "it is a socket, not a file";
}

// A missing file, a folder and a file past the engine's size limit: the
// warning names the file and the system's or the engine's reason.
void CalculatorSoundingsTest::unusableFileIsRefused() {
    QFETCH(QString, name);
    QFETCH(QString, reason);
    QDir(directory_->path()).mkdir("folder.txt");
    QFile huge(directory_->filePath("huge.txt"));
    QVERIFY(huge.open(QIODevice::WriteOnly) && huge.resize(100 << 20));  // sparse: no 100 MB written
    huge.close();
    QVERIFY(QFile::link("/dev/zero", directory_->filePath("zero.txt")));
    QVERIFY(QFile::link(directory_->filePath("folder.txt"), directory_->filePath("linked.txt")));
    const int socket = ::socket(AF_UNIX, SOCK_STREAM, 0);
    sockaddr_un address{};
    address.sun_family = AF_UNIX;
    const QByteArray socketPath = QFile::encodeName(directory_->filePath("socket.txt"));
    QVERIFY(socketPath.size() < static_cast<qsizetype>(sizeof(address.sun_path)));
    std::memcpy(address.sun_path, socketPath.constData(), static_cast<std::size_t>(socketPath.size()));
    QCOMPARE(::bind(socket, reinterpret_cast<const sockaddr*>(&address), sizeof(address)), 0);
    struct CloseSocket {
        int fd;
        ~CloseSocket() { ::close(fd); }
    } closeSocket{socket};
    CalculatorWindow calculator(ElevationCategory::Mid);
    showAndActivate(&calculator);
    typeProfile(&calculator, "middle", sampleTexts("middle"));
    MessageBoxAnswerer messages;

    QVERIFY(dropFiles(&calculator, {directory_->filePath(name)}));
    QTRY_COMPARE(messages.seen().size(), 1);
    QCOMPARE(messages.seen().front().icon, QMessageBox::Warning);
    QVERIFY2(messages.seen().front().text.startsWith(name + " was not loaded: "),
             qPrintable(messages.seen().front().text));
    QVERIFY2(messages.seen().front().text.contains(reason), qPrintable(messages.seen().front().text));
    QCOMPARE(fieldTexts(&calculator, "middle"), sampleTexts("middle"));
}

void CalculatorSoundingsTest::namedPipeIsRefusedWithoutWaiting_data() {
    QTest::addColumn<bool>("fromTheMenu");
    QTest::newRow("dropped") << false;
    QTest::newRow("opened from the File menu") << true;
}

// A named pipe with no writer holds an ordinary open for good. The window
// names it and goes on answering; and nothing ever opened it: a writer trying
// all along never finds a reader at its other end.
void CalculatorSoundingsTest::namedPipeIsRefusedWithoutWaiting() {
    QFETCH(bool, fromTheMenu);
    const QByteArray pipe = QFile::encodeName(directory_->filePath("pipe.txt"));
    QCOMPARE(::mkfifo(pipe.constData(), 0600), 0);
    std::atomic<bool> stop{false};
    std::atomic<bool> readerFound{false};
    std::thread writer([&] {
        while (!stop) {
            const int fd = ::open(pipe.constData(), O_WRONLY | O_NONBLOCK);
            if (fd >= 0) {
                readerFound = true;
                ::close(fd);  // a reader stuck in its open goes on, and reads nothing
            }
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
        }
    });
    struct StopWriter {
        std::atomic<bool>& stop;
        std::thread& writer;
        ~StopWriter() {
            stop = true;
            writer.join();
        }
    } stopWriter{stop, writer};

    CalculatorWindow calculator(ElevationCategory::Mid);
    showAndActivate(&calculator);
    QStringList typed = sampleTexts("middle");
    typed.back() = QString();  // CAPE, typed once the pipe is refused
    typeProfile(&calculator, "middle", typed);
    MessageBoxAnswerer messages;
    std::unique_ptr<FileDialogAnswerer> dialog;
    if (fromTheMenu) {
        dialog = std::make_unique<FileDialogAnswerer>("pipe.txt");
        clickMenuPath(calculator, {"mnuFile", "mnuOpenSounding"});
        QTRY_VERIFY(dialog->answered());
    } else {
        QVERIFY(dropFiles(&calculator, {directory_->filePath("pipe.txt")}));
    }
    QTRY_COMPARE(messages.seen().size(), 1);
    QCOMPARE(messages.seen().front().icon, QMessageBox::Warning);
    QCOMPARE(messages.seen().front().text,
             QString("pipe.txt was not loaded: it is a named pipe (FIFO), not a file.\nNo field was changed."));
    QCOMPARE(fieldTexts(&calculator, "middle"), typed);

    // Still answering: the CAPE typed and a click on Calculate give the report.
    returnFromDialog(&calculator);
    typeInto(field(&calculator, "capem"), "1500");
    click(&calculator, "calculatem");
    QTRY_VERIFY(list(&calculator, "outputm")->count() > 0);
    QCOMPARE(messages.seen().size(), 1);
    QTest::qWait(50);
    QVERIFY(!readerFound);
}

// The folder the dialog lists holds a file without a name extension whose
// content is a PDF's start. Listing it, with its type and icon asked for as
// the detail view asks, reads nothing: the file's access time stays where it
// was set (the file system records a read as it does for a control file),
// and its type comes from the name alone.
void CalculatorSoundingsTest::fileDialogListsWithoutReading() {
    writeFile(directory_->filePath("data"), "%PDF-1.4\n%\xe2\xe3\xcf\xd3\n1 0 obj\n");
    writeFile(directory_->filePath("notes.txt"), "not a sounding\n");
    writeFile(directory_->filePath("control"), "read by the test\n");
    const auto accessTime = [this](const char* name) {
        struct stat status {};
        ::stat(QFile::encodeName(directory_->filePath(name)).constData(), &status);
        return status.st_atim.tv_sec;
    };
    const auto setLongAgo = [this](const char* name) {
        const timespec times[2] = {{978307200, 0}, {0, UTIME_NOW}};  // read in 2001, changed now
        QCOMPARE(::utimensat(AT_FDCWD, QFile::encodeName(directory_->filePath(name)).constData(), times, 0), 0);
    };
    for (const char* name : {"data", "notes.txt", "control"}) setLongAgo(name);
    fileBytes(directory_->filePath("control"));
    if (accessTime("control") == 978307200) QSKIP("this file system does not record reads");

    // While the dialog is up (its exec runs inside the menu click): once the
    // folder is listed, ask for each entry's type and icon, give the model's
    // background lookups time, then press Escape.
    QMap<QString, QString> types;
    bool iconsShown = true;
    QTimer inspector;
    inspector.setInterval(10);
    QElapsedTimer listed;
    QElapsedTimer waited;
    waited.start();
    QObject::connect(&inspector, &QTimer::timeout, [&] {
        auto* dialog = qobject_cast<QFileDialog*>(QApplication::activeModalWidget());
        auto* model = dialog != nullptr ? dialog->findChild<QFileSystemModel*>() : nullptr;
        if (model == nullptr) return;
        if (waited.elapsed() > 10000) {  // never listed: give up, the checks below fail
            inspector.stop();
            QTest::keyClick(dialog, Qt::Key_Escape);
            return;
        }
        // The files without a sounding's extension show under "All files".
        auto* filters = dialog->findChild<QComboBox*>(QStringLiteral("fileTypeCombo"));
        if (filters != nullptr && filters->currentIndex() != filters->count() - 1) {
            filters->setFocus();
            QTest::keyClick(filters, Qt::Key_End);
            return;
        }
        const QModelIndex folder = model->index(directory_->path());
        if (model->rowCount(folder) < 3) return;
        if (!listed.isValid()) {
            for (int row = 0; row < model->rowCount(folder); ++row) {
                const QModelIndex index = model->index(row, 0, folder);
                iconsShown = iconsShown && !model->data(index, Qt::DecorationRole).isNull();
                types[model->fileName(index)] = model->type(index);
            }
            listed.start();
        } else if (listed.elapsed() > 300) {
            inspector.stop();
            QTest::keyClick(dialog, Qt::Key_Escape);
        }
    });
    inspector.start();
    CalculatorWindow calculator(ElevationCategory::Mid);
    showAndActivate(&calculator);
    clickMenuPath(calculator, {"mnuFile", "mnuOpenSounding"});
    QTRY_VERIFY(QApplication::activeModalWidget() == nullptr);

    QCOMPARE(types.size(), 3);
    QVERIFY(iconsShown);
    QCOMPARE(accessTime("data"), 978307200);
    QCOMPARE(accessTime("notes.txt"), 978307200);
    QCOMPARE(types.value("data"), QString("File"));
    QCOMPARE(types.value("notes.txt"), QString("plain text document"));
}

// A sounding of winds alone fills the levels and storms and empties the CAPE
// field, and says why; Calculate then asks for the CAPE.
void CalculatorSoundingsTest::noTemperaturesLeavesCapeEmpty() {
    const QString path = fixture("winds-only.csv");
    CalculatorWindow calculator(ElevationCategory::Mid);
    showAndActivate(&calculator);
    typeProfile(&calculator, "middle", sampleTexts("middle"));
    MessageBoxAnswerer messages;

    QVERIFY(dropFiles(&calculator, {path}));
    QTRY_COMPARE(messages.seen().size(), 1);
    const QStringList texts = fieldTexts(&calculator, "middle");
    QCOMPARE(texts, engineTexts(fileBytes(path), "middle"));
    QCOMPARE(texts.back(), QString());
    QCOMPARE(texts.mid(0, 14), engineTexts(fileBytes(fixture("oax.csv")), "middle").mid(0, 14));
    QCOMPARE(messages.seen().front().icon, QMessageBox::Information);
    QVERIFY2(messages.seen().front().text.contains("No CAPE"), qPrintable(messages.seen().front().text));
    QVERIFY2(messages.seen().front().text.endsWith("The CAPE field is left empty: type a CAPE, then Calculate."),
             qPrintable(messages.seen().front().text));

    returnFromDialog(&calculator);
    click(&calculator, "calculatem");
    QTRY_COMPARE(messages.seen().size(), 2);
    QCOMPARE(messages.seen().back().text, QString("All fields are required!"));
}

void CalculatorSoundingsTest::bunkersFillsTheStorms_data() {
    QTest::addColumn<QString>("window");
    for (const QString& window : WINDOWS) QTest::newRow(qPrintable(window)) << window;
}

// Only the four storm fields change, to the engine's movers of the typed
// levels; the right mover lies to the right of the 0-6 km shear.
void CalculatorSoundingsTest::bunkersFillsTheStorms() {
    QFETCH(QString, window);
    CalculatorWindow calculator(categoryOf(window));
    showAndActivate(&calculator);
    const QStringList typed = sampleTexts(window);
    typeProfile(&calculator, window, typed);
    MessageBoxAnswerer messages;

    clickMenuPath(calculator, {"mnuTools", "mnuBunkers"});
    const int levelFields = 2 * levelCount(categoryOf(window));
    QTRY_VERIFY(fieldTexts(&calculator, window).mid(levelFields, 4) != typed.mid(levelFields, 4));
    const QStringList texts = fieldTexts(&calculator, window);
    QCOMPARE(texts.mid(0, levelFields), typed.mid(0, levelFields));
    QCOMPARE(texts.back(), typed.back());

    std::vector<DirSpeedTexts> levels;
    for (int i = 0; i < levelFields; i += 2) levels.push_back({typed[i].toStdString(), typed[i + 1].toStdString()});
    const BunkersTexts storms = bunkersStormTexts(categoryOf(window), levels);
    QCOMPARE(texts.mid(levelFields, 4), (QStringList{QString::fromStdString(storms.storms[0].dirText),
                                                     QString::fromStdString(storms.storms[0].speedText),
                                                     QString::fromStdString(storms.storms[1].dirText),
                                                     QString::fromStdString(storms.storms[1].speedText)}));
    // The sample veers from 180 at the surface to the 260s: the shear points
    // east, so the right mover gains a southward motion and comes from
    // further round (a larger direction) than the left mover.
    QVERIFY2(texts[levelFields].toInt() > texts[levelFields + 2].toInt(),
             qPrintable(texts.mid(levelFields, 4).join(' ')));
    QVERIFY(messages.seen().isEmpty());
}

// Every level 270 at 40 kt: no shear, so both motions are the mean wind,
// from 270.
void CalculatorSoundingsTest::bunkersWithoutShearGivesTheMeanWind() {
    CalculatorWindow calculator(ElevationCategory::High);
    showAndActivate(&calculator);
    QStringList texts = sampleTexts("high");
    for (int i = 0; i < 12; ++i) texts[i] = i % 2 == 0 ? "270" : "40";
    typeProfile(&calculator, "high", texts);

    clickMenuPath(calculator, {"mnuTools", "mnuBunkers"});
    QTRY_COMPARE(field(&calculator, "stormdh")->text(), QString("270"));
    QCOMPARE(field(&calculator, "stormd2h")->text(), QString("270"));
    QCOMPARE(field(&calculator, "storms2h")->text(), field(&calculator, "stormsh")->text());
}

void CalculatorSoundingsTest::bunkersRefusesAField_data() {
    QTest::addColumn<QString>("window");
    QTest::addColumn<QString>("fieldName");
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("message");
    QTest::newRow("empty 800 mb speed on low")
        << "low"
        << "s80l"
        << ""
        << "The 800 mb speed field is empty: the storm motions need every level's direction and speed.";
    QTest::newRow("letters in the SFC direction on middle")
        << "middle"
        << "dblm"
        << "sw"
        << "The SFC direction field holds \"sw\", which is not a number.";
    QTest::newRow("a unit on the top level of high") << "high"
                                                     << "s40h"
                                                     << "50kt"
                                                     << "The 400 mb speed field holds \"50kt\", which is not a number.";
}

// A level text that gives no number is refused as Calculate refuses it; the
// field takes the focus and the storm fields keep their texts. Storm and CAPE
// texts play no part: they may be empty.
void CalculatorSoundingsTest::bunkersRefusesAField() {
    QFETCH(QString, window);
    QFETCH(QString, fieldName);
    QFETCH(QString, text);
    QFETCH(QString, message);
    CalculatorWindow calculator(categoryOf(window));
    showAndActivate(&calculator);
    QStringList typed = sampleTexts(window);
    const int levelFields = 2 * levelCount(categoryOf(window));
    for (int i = levelFields; i < typed.size(); ++i) typed[i] = i == levelFields ? "123" : "";
    typed[chainFieldNames(window).indexOf(fieldName)] = text;
    typeProfile(&calculator, window, typed);
    MessageBoxAnswerer messages;

    clickMenuPath(calculator, {"mnuTools", "mnuBunkers"});
    QTRY_COMPARE(messages.seen().size(), 1);
    QCOMPARE(messages.seen().front().icon, QMessageBox::Warning);
    QCOMPARE(messages.seen().front().title, QString("Oh no!"));
    QCOMPARE(messages.seen().front().text, message);
    QCOMPARE(fieldTexts(&calculator, window), typed);
    returnFromDialog(&calculator);
    QCOMPARE(focusName(), fieldName);
}

QTEST_MAIN(CalculatorSoundingsTest)
#include "test_calculator_soundings.moc"
