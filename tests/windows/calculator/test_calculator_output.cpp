// Save and Print of the calculator windows: the bytes of shear.txt, the
// confirmation, the failures, and the printed text read back from a PDF.

#include <sys/stat.h>
#include <unistd.h>
#include <QFile>
#include <QPrinter>
#include <QPrinterInfo>
#include <QProcess>
#include <QRegularExpression>
#include <QtTest>
#include <clocale>
#include <memory>

#include "calculator_test_support.hpp"

using namespace ventolux;
using namespace calculator_test;

namespace {

// Compared as a whole, so the two blanks after the first sentence and the CR LF between the
// sentences count. The folder test also uses it the other way round, to show that a failed save
// does not confirm.
const QString SAVE_CONFIRMATION =
    "Output sent to shear.txt.  Recommend renaming file.\r\nShear.txt will be overwritten on next save.";

// Every line gets its own CR LF, the last one included: {"a", "b"} becomes the six bytes
// "a\r\nb\r\n", and an empty list becomes no bytes at all. toLatin1() keeps one byte per
// character, so a byte position in the file matches a column of the line.
QByteArray withCrLf(const QStringList& lines) {
    QByteArray bytes;
    for (const QString& line : lines) bytes += line.toLatin1() + "\r\n";
    return bytes;
}

// A file that cannot be opened yields a message instead of empty bytes. Otherwise a missing
// shear.txt would pass for the empty one that saveEmptyListWritesEmptyFile() expects.
QByteArray readFile(const QString& path) {
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly)) return "(cannot read " + path.toUtf8() + ")";
    return file.readAll();
}

// Goes through the menu as a user would. Callers create their MessageBoxAnswerer first and
// afterwards wait for the message it records.
void save(CalculatorWindow& window) { clickMenuPath(window, {"mnuFile", "mnuSave"}); }

// Text of a PDF as pdftotext lays it out: one entry per printed line, with
// runs of blanks folded so that the comparison does not depend on the
// extractor's column guesses; blank-looking lines are dropped.
QStringList pdfLines(const QString& pdf, int page = 0) {
    QStringList args{"-layout"};
    // Page 0 stands for the whole document. Any other number is given as both first and last page,
    // so that just this page is extracted.
    if (page > 0) args << "-f" << QString::number(page) << "-l" << QString::number(page);
    // The closing "-" sends the text to standard output, where it is read below; without it
    // pdftotext would write a file of its own.
    args << pdf << "-";
    QProcess extractor;
    extractor.start("pdftotext", args);
    // waitForFinished() is also false when the tool could not be started or took more than 30
    // seconds. The single line returned then matches no report, so the comparison fails and shows
    // the cause.
    if (!extractor.waitForFinished(30000) || extractor.exitCode() != 0) return {"(pdftotext failed)"};
    QStringList lines;
    for (const QString& line : QString::fromUtf8(extractor.readAllStandardOutput()).split('\n')) {
        // pdftotext separates pages with a form feed, which lands at the head of the next page's
        // first line. simplified() then trims and folds: " MOTION   240/ 25 KT" becomes "MOTION
        // 240/ 25 KT".
        const QString folded = QString(line).remove('\f').simplified();
        if (!folded.isEmpty()) lines << folded;
    }
    return lines;
}

// Treats the expected lines as pdfLines() treats the extracted ones, so both sides of a comparison
// lose the same blanks and the same empty lines. A change to the folding in one has to be made in
// the other too.
QStringList folded(const QStringList& lines) {
    QStringList result;
    for (const QString& line : lines)
        if (!line.simplified().isEmpty()) result << line.simplified();
    return result;
}

// Returns -1 when pdfinfo does not finish or prints no page count, a value that no check on the
// number of pages accepts.
int pdfPages(const QString& pdf) {
    QProcess info;
    info.start("pdfinfo", {pdf});
    if (!info.waitForFinished(30000)) return -1;
    // The page count stands somewhere among pdfinfo's lines. MultilineOption lets ^ match at the
    // start of each line and not just at the start of the whole output.
    const QRegularExpression pages("^Pages:\\s+(\\d+)", QRegularExpression::MultilineOption);
    const auto match = pages.match(QString::fromUtf8(info.readAllStandardOutput()));
    return match.hasMatch() ? match.captured(1).toInt() : -1;
}

// The exit code is not looked at: if the tool fails to start, the result is an empty string and
// the caller's search for a font name fails.
QString pdfFonts(const QString& pdf) {
    QProcess fonts;
    fonts.start("pdffonts", {pdf});
    fonts.waitForFinished(30000);
    return QString::fromUtf8(fonts.readAllStandardOutput());
}

// Print goes to a PDF file instead of the system's printer.
void printToPdf(CalculatorWindow& window, const QString& path) {
    // The window calls the factory when it prints, after this function has returned, so the lambda
    // holds its own copy of the path. Tests have to call this before they trigger Print.
    window.setPrinterFactory([path] {
        auto printer = std::make_unique<QPrinter>(QPrinter::HighResolution);
        printer->setOutputFormat(QPrinter::PdfFormat);
        printer->setOutputFileName(path);
        return printer;
    });
}

}  // namespace

// Drives real calculator windows and inspects what Save and Print leave on disk. Qt Test calls
// init() and cleanup() around each test function, and around each data row, so every case starts
// in a new folder and finds no shear.txt but its own. The usual order is to show the window,
// create the answerer, calculate, then save or print, and last compare messages, files and lists.
// Failure cases also check that the old file and the lists are unchanged.
class CalculatorOutputTest : public QObject {
    Q_OBJECT
private slots:
    void init() { directory_ = std::make_unique<TemporaryWorkingDirectory>(); }
    // Runs after failed and skipped tests too. Without the reset, init() would construct the next
    // folder while the previous object still exists and destroy the old one only afterwards.
    void cleanup() { directory_.reset(); }

    void saveWritesTheFixedWidthLines_data();
    void saveWritesTheFixedWidthLines();
    void saveEmptyListWritesEmptyFile();
    void secondSaveReplacesTheFile();
    void saveKeepsEveryLineBeyondTheThousandth();
    void saveIntoAFolderNamedShearTxtFails();
    void saveIntoReadOnlyFolderKeepsOldFile();
    void saveOnAFullDiskKeepsOldFile();
    void saveNamesTheSystemsReason_data();
    void saveNamesTheSystemsReason();
    void saveReplacesOnlyARegularFile_data();
    void saveReplacesOnlyARegularFile();
    void saveThroughALinkReplacesItsTarget();
    void printSendsTheLinesInMonospace();
    void printFromMenuStartsNewPages();
    void printNothingWhenListIsEmpty();
    void printWithoutPrinterWarns();
    void printRefusedWarns();
    void printButtonUsesTheSystemPrinter();

private:
    // Absolute path inside this test's folder, so it stays right in the tests that move the
    // current directory elsewhere.
    QString path(const QString& name) const { return directory_->filePath(name); }
    std::unique_ptr<TemporaryWorkingDirectory> directory_;
};

void CalculatorOutputTest::saveWritesTheFixedWidthLines_data() {
    QTest::addColumn<QString>("window");
    QTest::addColumn<int>("lineCount");
    // Lines in one report of each window. Other tests build on these counts: 20 low reports give
    // 20 * 53 = 1060 lines, 20 high ones 20 * 51 = 1020.
    QTest::newRow("low") << "low" << 53;
    QTest::newRow("middle") << "middle" << 53;
    QTest::newRow("high") << "high" << 51;
}

// The expected bytes come from engineReport() on the same sample texts and not from the window's
// list, so an error on the way from the fields to the file shows up here.
void CalculatorOutputTest::saveWritesTheFixedWidthLines() {
    QFETCH(QString, window);
    QFETCH(int, lineCount);
    const QString s = suffixOf(window);
    CalculatorWindow calculator(categoryOf(window));
    showAndActivate(&calculator);
    MessageBoxAnswerer answerer;
    calculateTimes(calculator, window, 1);
    const QStringList results = itemTexts(list(&calculator, "output" + s));
    // The list whose name ends in "2" holds the fixed-width lines that Save writes; the other one
    // holds the results as displayed. Both are recorded now, to be compared again after the save.
    const QStringList fixedWidth = itemTexts(list(&calculator, "output" + s + "2"));
    const QStringList texts = fieldTexts(&calculator, window);

    save(calculator);
    // Polls with the event loop running until the message has been recorded. front() below needs
    // this, since it must not be called on an empty list.
    QTRY_COMPARE(answerer.seen().size(), 1);
    const SeenMessage seen = answerer.seen().front();
    QCOMPARE(seen.title, QString("The Ventolux"));
    QCOMPARE(seen.text, SAVE_CONFIRMATION);
    QCOMPARE(seen.icon, QMessageBox::Information);

    const QByteArray bytes = readFile(path("shear.txt"));
    QCOMPARE(bytes, withCrLf(toStringList(engineReport(window, sampleTexts(window)).fixedWidthLines.toStrings())));
    QCOMPARE(bytes.count("\r\n"), lineCount);
    // Each CR LF contains one line feed, so the two counts are equal only if no line feed stands
    // alone.
    QCOMPARE(bytes.count('\n'), lineCount);  // no bare line feed
    QVERIFY(
        bytes.startsWith("********************** Environmental Parameters *******************\r\n  \r\n"
                         " 0-6 KM MEAN WIND   "));
    QVERIFY(bytes.endsWith(QByteArray(67, '#') + "\r\n" + QByteArray(67, '#') + "\r\n"));
    QVERIFY(bytes.contains("\r\n CAPE                2500 J/KG\r\n"));
    QVERIFY(bytes.contains("\r\n MOTION              260/ 30 KT ( 15 M/S)\r\n"));

    // Saving only reads: both lists and the input fields must be as they were before it.
    QCOMPARE(itemTexts(list(&calculator, "output" + s)), results);
    QCOMPARE(itemTexts(list(&calculator, "output" + s + "2")), fixedWidth);
    QCOMPARE(fieldTexts(&calculator, window), texts);
}

void CalculatorOutputTest::saveEmptyListWritesEmptyFile() {
    CalculatorWindow calculator(ventolux::ElevationCategory::Mid);
    showAndActivate(&calculator);
    MessageBoxAnswerer answerer;
    // An older report is in place first, so the test can tell a file that was emptied from one
    // that Save left alone because it had nothing to write.
    QFile old(path("shear.txt"));
    QVERIFY(old.open(QIODevice::WriteOnly));
    old.write("an older report\r\n");
    old.close();

    save(calculator);
    QTRY_COMPARE(answerer.seen().size(), 1);
    QCOMPARE(answerer.seen().front().text, SAVE_CONFIRMATION);
    QVERIFY(QFile::exists(path("shear.txt")));
    QCOMPARE(readFile(path("shear.txt")), QByteArray());
}

void CalculatorOutputTest::secondSaveReplacesTheFile() {
    CalculatorWindow calculator(ventolux::ElevationCategory::High);
    showAndActivate(&calculator);
    MessageBoxAnswerer answerer;
    // Calculating twice appends a second report to the list, so the first file holds the same 51
    // lines twice. The next save writes just 51, and any remainder of the longer file would show.
    calculateTimes(calculator, "high", 2);
    save(calculator);
    QTRY_COMPARE(answerer.seen().size(), 1);
    const QStringList one = toStringList(engineReport("high", sampleTexts("high")).fixedWidthLines.toStrings());
    QCOMPARE(readFile(path("shear.txt")), withCrLf(one + one));

    click(&calculator, "Command1h");
    typeInto(field(&calculator, "capeh"), "900");
    click(&calculator, "calculateh");
    save(calculator);
    QTRY_COMPARE(answerer.seen().size(), 2);
    // Builds the same input for the engine as the window now has: the last sample text is the one
    // typed into capeh. The comparison expects this report alone, so the click on Command1h must
    // have removed the two earlier ones.
    QStringList shorter = sampleTexts("high");
    shorter.back() = "900";
    QCOMPARE(readFile(path("shear.txt")),
             withCrLf(toStringList(engineReport("high", shorter).fixedWidthLines.toStrings())));
}

// Twenty reports are 1060 lines; every one is saved, in order.
void CalculatorOutputTest::saveKeepsEveryLineBeyondTheThousandth() {
    CalculatorWindow calculator(ventolux::ElevationCategory::Low);
    showAndActivate(&calculator);
    MessageBoxAnswerer answerer;
    calculateTimes(calculator, "low", 20);
    const QStringList fixedWidth = itemTexts(list(&calculator, "outputl2"));
    QCOMPARE(fixedWidth.size(), 1060);

    save(calculator);
    QTRY_COMPARE(answerer.seen().size(), 1);
    const QByteArray bytes = readFile(path("shear.txt"));
    QCOMPARE(bytes, withCrLf(fixedWidth));
    QCOMPARE(bytes.count("\r\n"), 1060);
    // The pair of # lines closes a report. Finding it 20 times shows that each report was written
    // to its end.
    QCOMPARE(bytes.count(QByteArray(67, '#') + "\r\n" + QByteArray(67, '#') + "\r\n"), 20);
}

void CalculatorOutputTest::saveIntoAFolderNamedShearTxtFails() {
    CalculatorWindow calculator(ventolux::ElevationCategory::Low);
    showAndActivate(&calculator);
    MessageBoxAnswerer answerer;
    calculateTimes(calculator, "low", 1);
    // A folder cannot be replaced by a file, so Save has to fail even though the directory around
    // it is writable.
    QVERIFY(QDir(directory_->path()).mkdir("shear.txt"));
    const QStringList fixedWidth = itemTexts(list(&calculator, "outputl2"));

    save(calculator);
    QTRY_COMPARE(answerer.seen().size(), 1);
    // QTRY_COMPARE stops at the first message. The short wait gives a wrongly sent second one time
    // to arrive before the count is checked again.
    QTest::qWait(50);
    QCOMPARE(answerer.seen().size(), 1);  // and no confirmation after it
    const SeenMessage seen = answerer.seen().front();
    QCOMPARE(seen.icon, QMessageBox::Warning);
    QVERIFY2(seen.text.contains("shear.txt"), qPrintable(seen.text));
    QVERIFY(seen.text != SAVE_CONFIRMATION);
    // Only the length is checked: some reason must follow the prefix, but its wording is left open
    // here.
    QVERIFY2(seen.text.size() > QString("shear.txt could not be saved: ").size(), qPrintable(seen.text));
    QVERIFY(QFileInfo(path("shear.txt")).isDir());
    QCOMPARE(QDir(directory_->path()).entryList(QDir::Files), QStringList());
    QCOMPARE(itemTexts(list(&calculator, "outputl2")), fixedWidth);
}

void CalculatorOutputTest::saveIntoReadOnlyFolderKeepsOldFile() {
    if (geteuid() == 0) QSKIP("permissions do not stop root from writing");
    CalculatorWindow calculator(ventolux::ElevationCategory::Mid);
    showAndActivate(&calculator);
    MessageBoxAnswerer answerer;
    calculateTimes(calculator, "middle", 1);
    QFile old(path("shear.txt"));
    QVERIFY(old.open(QIODevice::WriteOnly));
    old.write("an older report\r\n");
    old.close();
    // Without write permission on the folder no file in it can be created or renamed, while
    // shear.txt itself would still accept writes. The warning expected below therefore means that
    // Save does not fall back to overwriting the old file in place.
    QFile::setPermissions(directory_->path(), QFileDevice::ReadOwner | QFileDevice::ExeOwner);

    save(calculator);
    QTRY_COMPARE(answerer.seen().size(), 1);
    QTest::qWait(50);
    // Write permission is restored before the next comparison, because a failing QCOMPARE leaves
    // the function at once and the folder's contents could then not be deleted.
    QFile::setPermissions(directory_->path(), QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner);
    QCOMPARE(answerer.seen().size(), 1);
    QCOMPARE(answerer.seen().front().icon, QMessageBox::Warning);
    QVERIFY(answerer.seen().front().text.contains("shear.txt"));
    QCOMPARE(readFile(path("shear.txt")), QByteArray("an older report\r\n"));
    QCOMPARE(list(&calculator, "outputm2")->count(), 53);
}

// A full disk: a tiny tmpfs holding an older shear.txt and a filler that
// takes every free block. Mounting needs root; elsewhere the case is skipped.
void CalculatorOutputTest::saveOnAFullDiskKeepsOldFile() {
    if (geteuid() != 0) QSKIP("mounting a small tmpfs needs root");
    const QString disk = path("disk");
    QVERIFY(QDir().mkdir(disk));
    if (QProcess::execute("mount", {"-t", "tmpfs", "-o", "size=64k", "tmpfs", disk}) != 0)
        QSKIP("this machine does not allow mounting a tmpfs");
    // The Qt Test macros return from the function when they fail or skip. The destructor unmounts
    // on those paths as well, and since it is declared before the files and the window, it runs
    // after they are gone.
    struct Unmount {
        QString where;
        ~Unmount() { QProcess::execute("umount", {where}); }
    } unmount{disk};

    QFile old(disk + "/shear.txt");
    QVERIFY(old.open(QIODevice::WriteOnly));
    old.write("an older report\r\n");
    old.close();
    QFile filler(disk + "/filler");
    QVERIFY(filler.open(QIODevice::WriteOnly | QIODevice::Unbuffered));
    const QByteArray block(4096, 'x');
    // The disk has room for sixteen blocks of 4096 bytes, so the loop ends soon, at the first
    // write that is refused or cut short. Unbuffered matters: with buffering, write() could report
    // success for bytes that never reach the disk.
    while (filler.write(block) == block.size()) {
    }
    filler.write("x");
    filler.close();

    CalculatorWindow calculator(ventolux::ElevationCategory::High);
    showAndActivate(&calculator);
    MessageBoxAnswerer answerer;
    calculateTimes(calculator, "high", 2);
    const QStringList fixedWidth = itemTexts(list(&calculator, "outputh2"));
    // Save writes to the current directory, so moving there is what directs it to the full disk.
    QVERIFY(QDir::setCurrent(disk));

    save(calculator);
    QTRY_COMPARE(answerer.seen().size(), 1);
    QTest::qWait(50);
    // Moves back before anything is compared: a file system that is some process's current
    // directory is busy and cannot be unmounted.
    QVERIFY(QDir::setCurrent(directory_->path()));
    QCOMPARE(answerer.seen().size(), 1);  // the warning, and no confirmation
    QCOMPARE(answerer.seen().front().icon, QMessageBox::Warning);
    QVERIFY2(answerer.seen().front().text.contains("shear.txt"), qPrintable(answerer.seen().front().text));
    QCOMPARE(readFile(disk + "/shear.txt"), QByteArray("an older report\r\n"));
    // A partly written temporary file would appear as a third entry. The list is in name order.
    QCOMPARE(QDir(disk).entryList(QDir::Files), QStringList({"filler", "shear.txt"}));
    QCOMPARE(itemTexts(list(&calculator, "outputh2")), fixedWidth);
}

void CalculatorOutputTest::saveReplacesOnlyARegularFile_data() {
    QTest::addColumn<QString>("what");
    QTest::addColumn<QString>("reason");
    QTest::newRow("a named pipe") << "pipe"
                                  << "it is a named pipe (FIFO), not a file";
    QTest::newRow("a link to a named pipe") << "link to pipe"
                                            << "it is a named pipe (FIFO), not a file";
    // Writing to /dev/full fails with "No space left on device". The reason expected here is a
    // different one, so Save must recognise the device before it writes.
    QTest::newRow("a link to a device") << "link to /dev/full"
                                        << "it is a character device, not a file";
    QTest::newRow("a read-only file") << "read-only"
                                      << "Permission denied";
}

// shear.txt is not a file Save may replace: the warning names what it is or
// the system's reason, and it stays what it was (a pipe stays a pipe, a link
// stays a link, and the device behind it stays a device).
void CalculatorOutputTest::saveReplacesOnlyARegularFile() {
    QFETCH(QString, what);
    QFETCH(QString, reason);
    // The "Permission denied" row compares the system's own words, which would otherwise follow
    // the language of the machine.
    std::setlocale(LC_MESSAGES, "C");
    const QByteArray shear = QFile::encodeName(path("shear.txt"));
    const QByteArray pipe = QFile::encodeName(path("elsewhere.pipe"));
    // Opening a pipe for writing normally waits for a reader, and there is none. A Save that
    // simply opened shear.txt would hang here instead of failing.
    if (what == "pipe") QCOMPARE(::mkfifo(shear.constData(), 0600), 0);
    if (what == "link to pipe") {
        QCOMPARE(::mkfifo(pipe.constData(), 0600), 0);
        // The link text is relative and is resolved from the folder that holds the link, so it
        // leads to the pipe made just above.
        QVERIFY(QFile::link("elsewhere.pipe", path("shear.txt")));
    }
    if (what == "link to /dev/full") QVERIFY(QFile::link("/dev/full", path("shear.txt")));
    if (what == "read-only") {
        if (geteuid() == 0) QSKIP("permissions do not stop root from writing");
        QFile old(path("shear.txt"));
        QVERIFY(old.open(QIODevice::WriteOnly));
        old.write("an older report\r\n");
        old.close();
        // The folder stays writable, so the system would allow a rename over this file. The test
        // asks Save to respect the file's own missing write permission.
        QVERIFY(old.setPermissions(QFileDevice::ReadOwner));
    }
    struct stat before {};
    // lstat() describes the link itself, where stat() would follow it. The later comparison can
    // thus notice a link that was replaced by a file.
    QCOMPARE(::lstat(shear.constData(), &before), 0);

    CalculatorWindow calculator(ventolux::ElevationCategory::Low);
    showAndActivate(&calculator);
    MessageBoxAnswerer answerer;
    calculateTimes(calculator, "low", 1);
    save(calculator);
    QTRY_COMPARE(answerer.seen().size(), 1);
    QTest::qWait(50);
    QCOMPARE(answerer.seen().size(), 1);  // the warning, and no confirmation
    QCOMPARE(answerer.seen().front().icon, QMessageBox::Warning);
    QCOMPARE(answerer.seen().front().text, "shear.txt could not be saved: " + reason);

    struct stat after {};
    QCOMPARE(::lstat(shear.constData(), &after), 0);
    QCOMPARE(after.st_mode & S_IFMT, before.st_mode & S_IFMT);
    // A file deleted and made anew with the same type would pass the check above; the inode number
    // shows that it is still the same entry.
    QCOMPARE(after.st_ino, before.st_ino);
    // stat() follows links and now looks at what lies behind: the target must still be a pipe, and
    // in the next check a device. The earlier contents of after are no longer needed.
    if (what == "link to pipe") QVERIFY(::stat(pipe.constData(), &after) == 0 && S_ISFIFO(after.st_mode));
    if (what == "link to /dev/full") QVERIFY(::stat("/dev/full", &after) == 0 && S_ISCHR(after.st_mode));
    if (what == "read-only") QCOMPARE(readFile(path("shear.txt")), QByteArray("an older report\r\n"));
    // No temporary file left behind.
    QCOMPARE(QDir(directory_->path()).entryList(QDir::Files | QDir::System | QDir::Hidden).filter(".tmp"),
             QStringList());
}

// shear.txt is a link into a folder of reports: the report replaces the file
// the link leads to, which keeps its mode, and the link stays.
void CalculatorOutputTest::saveThroughALinkReplacesItsTarget() {
    QVERIFY(QDir(directory_->path()).mkdir("reports"));
    QFile target(path("reports/latest.txt"));
    QVERIFY(target.open(QIODevice::WriteOnly));
    target.write("an older report\r\n");
    target.close();
    // 0640 differs from the 0644 that a new file gets under the common umask of 022, so finding it
    // afterwards shows that the mode was carried over.
    QCOMPARE(::chmod(QFile::encodeName(target.fileName()).constData(), 0640), 0);
    QVERIFY(QFile::link("reports/latest.txt", path("shear.txt")));

    CalculatorWindow calculator(ventolux::ElevationCategory::Mid);
    showAndActivate(&calculator);
    MessageBoxAnswerer answerer;
    calculateTimes(calculator, "middle", 1);
    save(calculator);
    QTRY_COMPARE(answerer.seen().size(), 1);
    QCOMPARE(answerer.seen().front().text, SAVE_CONFIRMATION);

    // symLinkTarget() gives an absolute path even though the link was made with a relative one,
    // hence the absolute path on the other side.
    QCOMPARE(QFile::symLinkTarget(path("shear.txt")), QFileInfo(target.fileName()).absoluteFilePath());
    QCOMPARE(readFile(target.fileName()), withCrLf(itemTexts(list(&calculator, "outputm2"))));
    struct stat replaced {};
    QCOMPARE(::stat(QFile::encodeName(target.fileName()).constData(), &replaced), 0);
    // The mask drops the file type bits and keeps the permission, setuid, setgid and sticky bits.
    QCOMPARE(replaced.st_mode & 07777, 0640u);
    // Neither the target's folder nor, in the next check, the link's may contain a leftover from
    // writing the report.
    QCOMPARE(QDir(path("reports")).entryList(QDir::Files), QStringList({"latest.txt"}));
    QCOMPARE(QDir(directory_->path()).entryList(QDir::Files | QDir::System), QStringList({"shear.txt"}));
}

void CalculatorOutputTest::saveNamesTheSystemsReason_data() {
    QTest::addColumn<QString>("place");
    QTest::addColumn<QString>("reason");
    QTest::newRow("full disk") << "full"
                               << "No space left on device";
    QTest::newRow("read-only file system") << "read-only"
                                           << "Read-only file system";
    // The folder differs on each run, so %1 is filled in by the test once the path is known.
    QTest::newRow("deleted working folder") << "deleted"
                                            << "the folder %1 no longer exists";
}

// The warning names the reason of the file call that failed. The disks are
// real: a tmpfs filled up or mounted read-only (root only, skipped elsewhere),
// and a working folder deleted under the program.
void CalculatorOutputTest::saveNamesTheSystemsReason() {
    QFETCH(QString, place);
    QFETCH(QString, reason);
    std::setlocale(LC_MESSAGES, "C");  // the system's reasons in the words checked here
    const QString folder = path("place");
    QVERIFY(QDir().mkdir(folder));
    struct Unmount {
        QString where;
        // The guard exists before the mount is tried. It stays false for the deleted folder and
        // after a refused mount, so that nothing is unmounted that was not mounted here.
        bool mounted = false;
        ~Unmount() {
            if (mounted) QProcess::execute("umount", {where});
        }
    } unmount{folder};
    if (place != "deleted") {
        if (geteuid() != 0) QSKIP("mounting a small tmpfs needs root");
        const QString options = place == "full" ? "size=64k" : "ro,size=64k";
        if (QProcess::execute("mount", {"-t", "tmpfs", "-o", options, "tmpfs", folder}) != 0)
            QSKIP("this machine does not allow mounting a tmpfs");
        unmount.mounted = true;
    }
    if (place == "full") {
        QFile filler(folder + "/filler");
        QVERIFY(filler.open(QIODevice::WriteOnly | QIODevice::Unbuffered));
        const QByteArray block(4096, 'x');
        while (filler.write(block) == block.size()) {
        }
        filler.close();
    }

    CalculatorWindow calculator(ventolux::ElevationCategory::Low);
    showAndActivate(&calculator);
    MessageBoxAnswerer answerer;
    calculateTimes(calculator, "low", 3);
    QVERIFY(QDir::setCurrent(folder));
    // The folder is removed after it has become the current directory; Linux allows this, and the
    // program is left in a directory without a name.
    if (place == "deleted") QVERIFY(QDir().rmdir(folder));

    save(calculator);
    QTRY_COMPARE(answerer.seen().size(), 1);
    QTest::qWait(50);
    // Leaves the mounted or deleted folder before any comparison can return, so that the guard is
    // able to unmount it.
    QVERIFY(QDir::setCurrent(directory_->path()));
    QCOMPARE(answerer.seen().size(), 1);  // the warning, and no confirmation
    QCOMPARE(answerer.seen().front().icon, QMessageBox::Warning);
    // arg() is called only where there is a marker to fill, since Qt logs a warning for a string
    // without one.
    const QString named = reason.contains("%1") ? reason.arg(folder) : reason;
    QCOMPARE(answerer.seen().front().text, "shear.txt could not be saved: " + named);
    if (place == "full") QCOMPARE(QDir(folder).entryList(QDir::Files), QStringList({"filler"}));
    QCOMPARE(list(&calculator, "outputl2")->count(), 3 * 53);
}

void CalculatorOutputTest::printSendsTheLinesInMonospace() {
    CalculatorWindow calculator(ventolux::ElevationCategory::Low);
    showAndActivate(&calculator);
    MessageBoxAnswerer answerer;
    calculateTimes(calculator, "low", 1);
    // Has to come before the click, which would otherwise ask for the system's printer.
    printToPdf(calculator, path("report.pdf"));
    const QStringList fixedWidth = itemTexts(list(&calculator, "outputl2"));
    const QStringList results = itemTexts(list(&calculator, "outputl"));

    click(&calculator, "print");
    QVERIFY(answerer.seen().isEmpty());
    QCOMPARE(pdfPages(path("report.pdf")), 1);
    QCOMPARE(pdfLines(path("report.pdf")), folded(fixedWidth));
    QVERIFY(pdfLines(path("report.pdf")).contains("MOTION 240/ 25 KT ( 13 M/S)"));
    // pdffonts lists the fonts the PDF really uses, so the machine that runs this test needs
    // Liberation Mono installed.
    QVERIFY2(pdfFonts(path("report.pdf")).contains("LiberationMono"), qPrintable(pdfFonts(path("report.pdf"))));
    QCOMPARE(itemTexts(list(&calculator, "outputl2")), fixedWidth);
    QCOMPARE(itemTexts(list(&calculator, "outputl")), results);
}

// File > Print runs the same steps; twenty reports fill several pages and
// every line comes out, in order, the last report whole.
void CalculatorOutputTest::printFromMenuStartsNewPages() {
    CalculatorWindow calculator(ventolux::ElevationCategory::High);
    showAndActivate(&calculator);
    MessageBoxAnswerer answerer;
    calculateTimes(calculator, "high", 20);
    printToPdf(calculator, path("long.pdf"));
    const QStringList fixedWidth = itemTexts(list(&calculator, "outputh2"));
    QCOMPARE(fixedWidth.size(), 1020);

    clickMenuPath(calculator, {"mnuFile", "mnuPrint"});
    QTRY_VERIFY(QFile::exists(path("long.pdf")));
    QVERIFY(answerer.seen().isEmpty());
    const int pages = pdfPages(path("long.pdf"));
    // At least eleven pages for 1020 lines means fewer than 93 lines a page on average.
    QVERIFY2(pages > 10, qPrintable(QString::number(pages)));
    QCOMPARE(pdfLines(path("long.pdf")), folded(fixedWidth));
    // Pages are filled before a new one starts: the second page carries on
    // where the first stopped.
    const QStringList first = pdfLines(path("long.pdf"), 1);
    const QStringList second = pdfLines(path("long.pdf"), 2);
    QVERIFY(first.size() > 40);
    // The first two pages together must be the exact beginning of the report text. A line lost or
    // repeated at the page break would shift everything after it.
    QCOMPARE(first + second, folded(fixedWidth).mid(0, first.size() + second.size()));
}

void CalculatorOutputTest::printNothingWhenListIsEmpty() {
    CalculatorWindow calculator(ventolux::ElevationCategory::Mid);
    showAndActivate(&calculator);
    MessageBoxAnswerer answerer;
    // The factory would deliver a working PDF printer, so a missing file means that nothing was
    // printed and not that printing failed.
    printToPdf(calculator, path("empty.pdf"));
    click(&calculator, "printm");
    QTest::qWait(50);
    QVERIFY(answerer.seen().isEmpty());
    QVERIFY(!QFile::exists(path("empty.pdf")));
}

void CalculatorOutputTest::printWithoutPrinterWarns() {
    CalculatorWindow calculator(ventolux::ElevationCategory::Mid);
    showAndActivate(&calculator);
    MessageBoxAnswerer answerer;
    calculateTimes(calculator, "middle", 1);
    // A null pointer from the factory stands for a machine without a printer.
    calculator.setPrinterFactory([] { return std::unique_ptr<QPrinter>(); });
    const QStringList fixedWidth = itemTexts(list(&calculator, "outputm2"));

    click(&calculator, "printm");
    // Compared without polling: the warning must have been shown and answered by the time the
    // click returns.
    QCOMPARE(answerer.seen().size(), 1);
    QCOMPARE(answerer.seen().front().icon, QMessageBox::Warning);
    QVERIFY2(answerer.seen().front().text.contains("printer"), qPrintable(answerer.seen().front().text));
    QCOMPARE(itemTexts(list(&calculator, "outputm2")), fixedWidth);
}

// A printer that does not take the job: here a PDF in a folder that does not exist.
void CalculatorOutputTest::printRefusedWarns() {
    CalculatorWindow calculator(ventolux::ElevationCategory::Low);
    showAndActivate(&calculator);
    MessageBoxAnswerer answerer;
    calculateTimes(calculator, "low", 1);
    printToPdf(calculator, path("no/such/folder/report.pdf"));
    const QStringList fixedWidth = itemTexts(list(&calculator, "outputl2"));

    clickMenuPath(calculator, {"mnuFile", "mnuPrint"});
    QTRY_COMPARE(answerer.seen().size(), 1);
    QCOMPARE(answerer.seen().front().icon, QMessageBox::Warning);
    QVERIFY2(answerer.seen().front().text.contains("print", Qt::CaseInsensitive),
             qPrintable(answerer.seen().front().text));
    QCOMPARE(itemTexts(list(&calculator, "outputl2")), fixedWidth);
}

// Without a test printer the button asks the system; on a machine without
// printers that ends in the warning.
void CalculatorOutputTest::printButtonUsesTheSystemPrinter() {
    // No printer factory is set in this test, so with a default printer the click could put a
    // report on paper.
    if (!QPrinterInfo::defaultPrinter().isNull()) QSKIP("a real default printer is configured; not printing on it");
    CalculatorWindow calculator(ventolux::ElevationCategory::High);
    showAndActivate(&calculator);
    MessageBoxAnswerer answerer;
    calculateTimes(calculator, "high", 1);
    click(&calculator, "printh");
    QCOMPARE(answerer.seen().size(), 1);
    QCOMPARE(answerer.seen().front().icon, QMessageBox::Warning);
    QCOMPARE(list(&calculator, "outputh2")->count(), 51);
}

// Supplies main() with the QApplication that the windows need. The .moc include after it has to
// stay, because the class with Q_OBJECT is defined in this source file and its generated code
// comes in there.
QTEST_MAIN(CalculatorOutputTest)
#include "test_calculator_output.moc"
