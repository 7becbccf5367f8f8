// The window's export commands with their dialogs answered by the test: file names, the files
// written (compared with what the writers make of the same calculation), the questions before
// files are replaced, and the stops after a failed calculation, a cancel or a file error.
#include <QDir>
#include <QFile>
#include <QLineEdit>
#include <QPushButton>
#include <QTemporaryDir>
#include <QtTest>
#include <sstream>

#include "drawing/drawing_by_key.h"
#include "export/docx_writer.h"
#include "export/dxf_writer.h"
#include "export/rtf_writer.h"
#include "ui/export_commands.h"
#include "ui/main_window.h"

using namespace vornak;

namespace {

// The window with its own messages recorded instead of shown.
class TTestWindow : public TFrmMain {
  public:
    // Messages the window shows through ShowError, recorded in order; the failed-calculation test
    // expects exactly one, the calculation's own.
    QStringList Errors;

  protected:
    // Records the text instead of showing it, so the test never blocks on a message box.
    void ShowError(const QString& text) override { Errors << text; }
};

// Dialogs answered from the test's fields.
class TScriptedDialogs : public TExportDialogs {
  public:
    QString Path;    // the save dialog's answer; empty cancels
    QString Filter;  // the filter in use; empty keeps the first
    // Returned by every AskYesNo call; false declines replacing existing files.
    bool Answer = false;
    // The name proposed to the last save dialog, such as "Proracun_T1_2.docx" for the position
    // "T1/2".
    QString Proposed;
    QStringList Filters;
    // Counts save dialogs, so a test can prove that a failed calculation stops before any dialog
    // opens.
    int SaveDialogs = 0;
    // Questions asked, file errors shown by the export commands, and documents the commands asked
    // to open, each in order.
    QStringList Questions, Errors, Opened;

    // Records the proposal and the filter list, and overwrites chosen_filter only when Filter is
    // set, so otherwise the caller's default filter stays. Returns Path, where an empty path means
    // the user cancelled.
    QString ChooseExportFile(const QString&, const QStringList& filters, const QString& proposed,
                             QString& chosen_filter) override {
        ++SaveDialogs;
        Proposed = proposed;
        Filters = filters;
        if (!Filter.isEmpty()) chosen_filter = Filter;
        return Path;
    }
    bool AskYesNo(const QString& question) override {
        Questions << question;
        return Answer;
    }
    void ShowError(const QString& text) override { Errors << text; }
    void OpenDocument(const QString& path) override { Opened << path; }
    // A fixed date, so the written report can equal the bytes the writers make when called with
    // the same string.
    QString Today() override { return "05.03.2024"; }
};

// Gives an empty array when the file cannot be opened, so a missing file never equals the
// non-empty bytes a writer makes.
QByteArray ReadAll(const QString& path) {
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

QByteArray Bytes(const std::string& s) {
    return QByteArray::fromStdString(s);
}

// The expected content of one DXF file: the drawing named by key, built from the window's current
// Input and Result, then passed through the same DXF writer.
QByteArray DrawingDxf(const TFrmMain& w, const char* key) {
    TDrawing d;
    BuildDrawingByKey(key, w.Input, w.Result, d);
    return Bytes(DxfBytes(d));
}

// The commands propose file names from this box. For example, "POZ T1" gives "Nacrt_POZ T1.dxf".
void SetPosition(TFrmMain& w, const QString& text) {
    w.FieldByKey("Pozicija")->setText(text);
}

}  // namespace

// QtTest runs each private slot as one test, and each *_data slot feeds rows to the slot of the
// same name.
class TExportCommandsTest : public QObject {
    Q_OBJECT

  private slots:
    void safeFileName_data();
    void safeFileName();
    void withExtension_data();
    void withExtension();
    void wordWritesDocxOrRtfByFilterAndExtension();
    void dxfWritesThreeDrawingsBesideTheChosenFile();
    void dxfAsksOnceBeforeReplacingAndDeclineWritesNothing();
    void ifcWritesTheModel();
    void failedCalculationOrCancelWritesNothing();
    void fileErrorNamesTheFileAndKeepsTheStatus();
    void buttonsAreEnabledAndRunTheCommands();
};

void TExportCommandsTest::safeFileName_data() {
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("expected");
    QTest::newRow("blank kept") << "Nacrt_POZ T1"
                                << "Nacrt_POZ T1";
    QTest::newRow("slash") << "Proracun_T1/2"
                           << "Proracun_T1_2";
    QTest::newRow("all nine") << "a\\b/c:d*e?f\"g<h>i|j"
                              << "a_b_c_d_e_f_g_h_i_j";
    QTest::newRow("letters kept") << "Temelj ČĆŽŠĐ.1"
                                  << "Temelj ČĆŽŠĐ.1";
    QTest::newRow("empty") << ""
                           << "Temelj";
    QTest::newRow("prefix only") << "Proracun_"
                                 << "Proracun_";
    QTest::newRow("control characters") << QString("a\tb\nc") + QChar(0x1F) + "d"
                                        << "a_b_c_d";
    QTest::newRow("DEL") << QString("a") + QChar(0x7F) + "b"
                         << "a_b";
    // The trailing run ". ." is three characters and turns into "___". A text ending in a digit,
    // like " T 1.2", keeps its inner and leading blanks and dots.
    QTest::newRow("trailing blanks and dots") << "T1. ."
                                              << "T1___";
    QTest::newRow("only dots") << ".."
                               << "__";
    QTest::newRow("inner blanks and dots kept") << " T 1.2"
                                                << " T 1.2";
}

void TExportCommandsTest::safeFileName() {
    QFETCH(QString, text);
    QFETCH(QString, expected);
    QCOMPARE(SafeFileName(text), expected);
}

// The path is kept when its extension, in any letter case, is in the accepted list. Otherwise the
// filter's extension is appended, and a dot in a folder name or inside the name is no extension.
void TExportCommandsTest::withExtension_data() {
    QTest::addColumn<QString>("path");
    QTest::addColumn<QString>("filter");
    QTest::addColumn<QStringList>("accepted");
    QTest::addColumn<QString>("expected");
    const QStringList dxf{".dxf"};
    const QStringList word{".docx", ".rtf"};
    QTest::newRow("kept") << "/d/Nacrt.dxf"
                          << "AutoCAD DXF (*.dxf)" << dxf << "/d/Nacrt.dxf";
    QTest::newRow("any case") << "/d/Nacrt.DxF"
                              << "AutoCAD DXF (*.dxf)" << dxf << "/d/Nacrt.DxF";
    QTest::newRow("dot in name") << "/d/Nacrt_T1.5"
                                 << "AutoCAD DXF (*.dxf)" << dxf << "/d/Nacrt_T1.5.dxf";
    QTest::newRow("other extension") << "/d/a.txt"
                                     << "AutoCAD DXF (*.dxf)" << dxf << "/d/a.txt.dxf";
    QTest::newRow("dotted folder") << "/d.dxf/a"
                                   << "AutoCAD DXF (*.dxf)" << dxf << "/d.dxf/a.dxf";
    QTest::newRow("bare extension") << "/d/.dxf"
                                    << "AutoCAD DXF (*.dxf)" << dxf << "/d/.dxf.dxf";
    // ".rtf" is kept under the Word filter because the Word command accepts both ".docx" and
    // ".rtf".
    QTest::newRow("typed rtf under Word filter") << "/d/r.rtf"
                                                 << "Word dokument (*.docx)" << word << "/d/r.rtf";
    QTest::newRow("rtf filter") << "/d/r"
                                << "RTF dokument (*.rtf)" << word << "/d/r.rtf";
    // ".doc" is not accepted, so the filter's ".docx" is added after it.
    QTest::newRow("old Word format") << "/d/r.doc"
                                     << "Word dokument (*.docx)" << word << "/d/r.doc.docx";
}

void TExportCommandsTest::withExtension() {
    QFETCH(QString, path);
    QFETCH(QString, filter);
    QFETCH(QStringList, accepted);
    QFETCH(QString, expected);
    // FilterExtension takes the extension from the filter text, for example ".dxf" from "AutoCAD
    // DXF (*.dxf)".
    QCOMPARE(WithExtension(path, FilterExtension(filter), accepted), expected);
}

void TExportCommandsTest::wordWritesDocxOrRtfByFilterAndExtension() {
    QTemporaryDir dir;
    TTestWindow w;
    TScriptedDialogs d;
    SetPosition(w, "T1/2");

    // No extension is typed and Filter is empty, so the first filter applies and ".docx" is
    // appended.
    d.Path = dir.filePath("Proracun_T1_2");
    CmdWord(w, d);
    QCOMPARE(d.Proposed, QString("Proracun_T1_2.docx"));
    QCOMPARE(d.Filters, QStringList({"Word dokument (*.docx)", "RTF dokument (*.rtf)"}));
    const QString docx = dir.filePath("Proracun_T1_2.docx");
    // The file must hold exactly what DocxReport makes of the same report, input and result with
    // the fixed date.
    QCOMPARE(ReadAll(docx), Bytes(DocxReport(w.Report, w.Input, w.Result, "05.03.2024")));
    QCOMPARE(w.TransientText(), QString("Izvještaj spremljen: Proracun_T1_2.docx"));
    QCOMPARE(w.StatusColor(), QColor(0, 128, 0));  // the verdict's colour stays
    // After a successful write, the command asks for the written document to be opened.
    QCOMPARE(d.Opened, QStringList{docx});

    // The RTF bytes are made once and both runs compare against them, so the output does not
    // depend on the file name.
    std::ostringstream rtf;
    WriteRtfReport(w.Report, w.Input, w.Result, "05.03.2024", rtf);
    // The RTF filter appends its extension; a typed ".RTF" picks the RTF writer under either filter.
    for (const auto& [typed, filter, written] :
         {std::tuple{"a", "RTF dokument (*.rtf)", "a.rtf"}, {"b.RTF", "", "b.RTF"}}) {
        d.Path = dir.filePath(typed);
        d.Filter = filter;
        CmdWord(w, d);
        QCOMPARE(ReadAll(dir.filePath(written)), Bytes(rtf.str()));
        QCOMPARE(w.TransientText(), "Izvještaj spremljen: " + QString(written));
    }
    // docx, a.rtf and b.RTF. None of them existed before, so no replace question was asked.
    QCOMPARE(QDir(dir.path()).entryList(QDir::Files).size(), 3);
    QVERIFY(d.Questions.isEmpty());

    // An existing report is replaced only when the user agrees.
    d.Path = docx;
    d.Filter.clear();
    // Cutting the file to 3 bytes marks the old version, so the file size shows whether it was
    // written again.
    QFile::resize(docx, 3);
    d.Answer = false;
    CmdWord(w, d);
    // Declining gives exactly one question naming the file, and leaves the file untouched.
    QCOMPARE(d.Questions.size(), 1);
    QVERIFY(d.Questions[0].contains("Proracun_T1_2.docx"));
    QCOMPARE(QFileInfo(docx).size(), 3);
    d.Answer = true;
    CmdWord(w, d);
    // Agreeing writes the full report over the 3-byte file.
    QVERIFY(QFileInfo(docx).size() > 3);
    QVERIFY(w.Errors.isEmpty() && d.Errors.isEmpty());
}

void TExportCommandsTest::dxfWritesThreeDrawingsBesideTheChosenFile() {
    QTemporaryDir dir;
    TTestWindow w;
    TScriptedDialogs d;
    SetPosition(w, "POZ T1");
    // The two other drawings are named by putting "_geometrija" and "_naprezanja" before ".dxf".
    d.Path = dir.filePath("Nacrt_POZ T1.dxf");
    CmdDxf(w, d);
    QCOMPARE(d.Proposed, QString("Nacrt_POZ T1.dxf"));
    QCOMPARE(ReadAll(dir.filePath("Nacrt_POZ T1.dxf")), DrawingDxf(w, "NACRT"));
    QCOMPARE(ReadAll(dir.filePath("Nacrt_POZ T1_geometrija.dxf")), DrawingDxf(w, "GEOMETRIJA"));
    QCOMPARE(ReadAll(dir.filePath("Nacrt_POZ T1_naprezanja.dxf")), DrawingDxf(w, "NAPREZANJA"));
    QCOMPARE(w.TransientText(), QString("DXF spremljen: Nacrt_POZ T1.dxf (+ geometrija, naprezanja)"));
    QCOMPARE(w.StatusColor(), QColor(0, 128, 0));  // the verdict stays

    // A dot in the name is not an extension: ".dxf" is appended and only it is stripped again.
    d.Path = dir.filePath("Nacrt_T1.5");
    // ".5" is not an accepted extension, so the files become Nacrt_T1.5.dxf and its two siblings,
    // making six files in the folder.
    CmdDxf(w, d);
    for (const char* name : {"Nacrt_T1.5.dxf", "Nacrt_T1.5_geometrija.dxf", "Nacrt_T1.5_naprezanja.dxf"})
        QVERIFY2(QFileInfo::exists(dir.filePath(name)), name);
    QCOMPARE(QDir(dir.path()).entryList(QDir::Files).size(), 6);
    QVERIFY(d.Questions.isEmpty());
}

// Only the pressures file exists beforehand, yet one question lists all three names.
void TExportCommandsTest::dxfAsksOnceBeforeReplacingAndDeclineWritesNothing() {
    QTemporaryDir dir;
    TTestWindow w;
    TScriptedDialogs d;
    const QString pressure = dir.filePath("N_naprezanja.dxf");
    QFile f(pressure);
    QVERIFY(f.open(QIODevice::WriteOnly));
    f.write("old");
    f.close();
    d.Path = dir.filePath("N.dxf");
    d.Answer = false;
    CmdDxf(w, d);
    QCOMPARE(d.Questions.size(), 1);
    for (const char* name : {"N.dxf", "N_geometrija.dxf", "N_naprezanja.dxf"})
        QVERIFY2(d.Questions[0].contains(name), name);
    QCOMPARE(ReadAll(pressure), QByteArray("old"));
    // Declining writes none of the three files, not even the two that did not exist.
    QCOMPARE(QDir(dir.path()).entryList(QDir::Files), QStringList{"N_naprezanja.dxf"});
    // No "DXF spremljen" message follows a declined export.
    QVERIFY(!w.TransientText().startsWith("DXF"));

    d.Answer = true;
    CmdDxf(w, d);
    // After Yes, the old pressures file holds the fresh drawing and all three files exist.
    QCOMPARE(ReadAll(pressure), DrawingDxf(w, "NAPREZANJA"));
    QCOMPARE(QDir(dir.path()).entryList(QDir::Files).size(), 3);
}

// The IFC file is checked only by its markers: the STEP header and end, its own name in FILE_NAME,
// and a footing and a reinforcing bar entity.
void TExportCommandsTest::ifcWritesTheModel() {
    QTemporaryDir dir;
    TTestWindow w;
    TScriptedDialogs d;
    SetPosition(w, "POZ T1");
    d.Path = dir.filePath("Temelj_POZ T1");
    CmdIfc(w, d);
    QCOMPARE(d.Proposed, QString("Temelj_POZ T1.ifc"));
    const QByteArray ifc = ReadAll(dir.filePath("Temelj_POZ T1.ifc"));
    QVERIFY(ifc.startsWith("ISO-10303-21;"));
    QVERIFY(ifc.contains("FILE_NAME('Temelj_POZ T1.ifc'"));
    QVERIFY(ifc.contains("IFCFOOTING("));
    QVERIFY(ifc.contains("IFCREINFORCINGBAR("));
    QVERIFY(ifc.trimmed().endsWith("END-ISO-10303-21;"));
    QCOMPARE(w.TransientText(), QString("IFC spremljen: Temelj_POZ T1.ifc"));
    QCOMPARE(w.StatusColor(), QColor(0, 128, 0));  // the verdict stays
}

void TExportCommandsTest::failedCalculationOrCancelWritesNothing() {
    // Each command gets a fresh folder, window and dialogs, so nothing carries over between
    // commands.
    for (auto command : {&CmdWord, &CmdDxf, &CmdIfc}) {
        QTemporaryDir dir;
        TTestWindow w;
        TScriptedDialogs d;
        d.Path = dir.filePath("x");
        d.Answer = true;
        // B = 0 makes the calculation report an input error. Answer is true so that no question
        // could stop the command early.
        w.FieldByKey("B")->setText("0");
        command(w, d);
        QCOMPARE(w.Errors.size(), 1);  // the calculation's own message, nothing more
        // A failed calculation stops the command before the save dialog.
        QCOMPARE(d.SaveDialogs, 0);
        QVERIFY(w.StatusText().startsWith("Greška u podacima"));

        // A cancelled dialog: the status shows the verdict of the calculation that ran.
        w.FieldByKey("B")->setText("2,2");
        // An empty path is a cancelled dialog. With B = 2,2 the calculation runs, and its verdict,
        // starting "Temelj", stays in the status line.
        d.Path.clear();
        command(w, d);
        QCOMPARE(d.SaveDialogs, 1);
        QVERIFY(w.StatusText().startsWith("Temelj"));
        // A cancel writes no file, shows no error and opens nothing.
        QVERIFY(QDir(dir.path()).isEmpty());
        QVERIFY(d.Errors.isEmpty() && d.Opened.isEmpty());
    }
}

// The folder "nema" does not exist, so every write fails. The folder is shared because nothing is
// ever written to it.
void TExportCommandsTest::fileErrorNamesTheFileAndKeepsTheStatus() {
    QTemporaryDir dir;
    for (auto command : {&CmdWord, &CmdDxf, &CmdIfc}) {
        TTestWindow w;
        TScriptedDialogs d;
        d.Path = dir.filePath("nema/izvoz");
        command(w, d);
        QCOMPARE(d.Errors.size(), 1);
        // The message names the file with its extension, for example "izvoz.docx", so "izvoz."
        // matches all three commands.
        QVERIFY2(d.Errors[0].contains("izvoz."), qPrintable(d.Errors[0]));
        QVERIFY(w.StatusText().startsWith("Temelj"));
        QVERIFY(d.Opened.isEmpty());
        // The busy cursor is removed even when writing fails.
        QVERIFY(QApplication::overrideCursor() == nullptr);
    }
}

// The window takes ownership of the dialogs. The reference still steers them, and stays valid
// while the window lives.
void TExportCommandsTest::buttonsAreEnabledAndRunTheCommands() {
    QTemporaryDir dir;
    TTestWindow w;
    auto owned = std::make_unique<TScriptedDialogs>();
    TScriptedDialogs& d = *owned;
    w.SetExportDialogs(std::move(owned));
    for (const auto& [caption, name] :
         {std::pair{"Ispis u Word", "r.docx"}, {"Izvoz DXF", "r.dxf"}, {"Izvoz IFC", "r.ifc"}}) {
        QPushButton* button = w.ToolButton(caption);
        QVERIFY(button != nullptr);
        QVERIFY(button->isEnabled());
        QVERIFY(!button->toolTip().isEmpty());
        // Path "r" with the default filter writes r.docx, r.dxf or r.ifc, depending on the button.
        d.Path = dir.filePath("r");
        button->click();
        QVERIFY2(QFileInfo::exists(dir.filePath(name)), name);
    }
}

// Creates the QApplication that the window and the dialogs need, then runs every slot.
QTEST_MAIN(TExportCommandsTest)
#include "export_commands_test.moc"
