/*
 * Drives the document saver through Save, Save as, save both, emergency save, autosave and the
 * question before a document is replaced. Each test puts text, a path and a file state into a fake
 * editor host, scripts the answers the prompts will give, calls the saver, and then compares the
 * bytes on disk with what the host recorded. The fixture's temporary folder holds the document,
 * its plain backup and its coloured copy. File state 1 means modified, 0 saved and -1 new. The
 * last tests limit file size or disk space to make a write fail part-way.
 */
#include "editor/documents/DocumentSaving.h"
#include "platform/files/TextFile.h"
#include "settings/AppState.h"
#include "support/DocumentsFake.h"
#include "support/FullDisk.h"
#include "support/ScriptedPrompts.h"
#include "support/TempFolder.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <gtest/gtest.h>

namespace {

// The editor's two documents, and the services saving calls.
class FakeHost : public DocumentsFake<SavingHost> {
public:
    // Indexed by the document kind, 0 for joystick and 1 for macro, while the captions are indexed
    // by tab, 1 and 2. The newest path goes to the front, so first() is the last file saved.
    QStringList status, recent[2];
    // Entry 0 switches the macro list update and entry 1 the macro identification that follow a
    // macro save.
    bool saveOptions[2] = {true, true};

    void setStatus(const QString& s) override { status << s; }
    void addRecentFile(DocKind k, const QString& p) override { recent[int(k)].prepend(p); }
    bool macroSaveOption(int i) const override { return saveOptions[i]; }
    // The list update moves the macro file's caret, as the editor's does.
    void updateMacroList() override
    {
        calls << "update";
        text(DocKind::Macro).setSelStart(0);
    }
    void identifyMacros() override { calls << "identify"; }
};

// Gives each test a new folder tree and two untitled documents. A test that needs a named file
// calls name() first; one that doesn't starts from a document whose Save leads to Save as.
class Saving : public ::testing::Test {
protected:
    Saving() : state(dir.path())
    {
        QDir().mkpath(dir.file("Backup"));
        QDir().mkpath(dir.file("Rtf"));
        QDir().mkpath(dir.file("files"));
        // The closing slash belongs to the value: Save as is expected to pass this same string to
        // its dialog as the folder.
        state.fileLocations.ProgramFilesPath = dir.file("files") + '/';
        for (DocKind k : {DocKind::Joystick, DocKind::Macro}) {
            // The kind's info holds a pointer to a member of the hardware settings, so the
            // extension is read from the current settings: "b50" for joystick and "m50" for macro
            // here.
            const QString ext = state.hardware.*kindInfo(k).extension;
            host.doc(k).setFileName(untitledName(ext));
            host.doc(k).setFilePath(untitledPath(state.fileLocations.ProgramFilesPath, ext));
        }
    }
    // Changes the host alone and puts nothing on disk, so the file doesn't exist until a save or
    // an explicit dir.write() makes it. The state is set last, after the text, so that st is what
    // the saver finds.
    void name(DocKind k, const QString& fileName, const QString& text, int st = 1)
    {
        host.doc(k).setFileName(fileName);
        host.doc(k).setFilePath(dir.file("files/" + fileName));
        host.writeQuietly(k, text);
        host.doc(k).setFileState(st);
    }

    // Members are built in the order they are declared, whatever the constructor lists: state
    // needs dir's path, and saver needs everything above it. Keep dir first and saver last.
    TempFolder dir;
    AppState state;
    FakeHost host;
    ScriptedPrompts prompts;
    FileCommandState files;
    DocumentSaver saver{state, prompts, host.set, host, files};
};

TEST_F(Saving, NamedFileWritesPlainBackupAndColouredCopies)
{
    // Covers two conversions at once. The lone line feed must reach the disk as CR LF, and the
    // euro sign and e-acute must become the single Windows-1252 bytes 80 and E9, not UTF-8
    // sequences.
    name(DocKind::Joystick, "viper.b50", QString::fromUtf8("BTN S1 /P \u20ac\nRem caf\u00e9"));
    // An older entry is there first, so the check on first() shows that the saved path went in
    // ahead of it.
    host.recent[0] = QStringList{"other.b50"};
    saver.save(DocKind::Joystick);

    const QByteArray plain("BTN S1 /P \x80\r\nRem caf\xe9");
    EXPECT_EQ(dir.read("files/viper.b50"), plain);
    EXPECT_EQ(dir.read("Backup/viper.b50"), plain);
    // The coloured copy is the document's rich text in the same code page.
    EXPECT_EQ(dir.read("Rtf/viper.b50"), TextFile::encode1252(host.text(DocKind::Joystick).TextRTF()));
    EXPECT_EQ(host.recent[0].first(), host.doc(DocKind::Joystick).filePath());
    EXPECT_EQ(host.status.last(), host.doc(DocKind::Joystick).filePath() + " saved successfully.");
    EXPECT_EQ(host.doc(DocKind::Joystick).fileState(), 0);
    EXPECT_EQ(host.view(DocKind::Joystick).undoResets, 0);

    // One more character typed: the next save writes the new text.
    RichText& typed = host.text(DocKind::Joystick);
    // An empty selection at the end of the text makes setSelText() an insertion, so the expected
    // bytes are the old ones plus "x".
    typed.setSelStart(typed.TextLength());
    typed.setSelText("x");
    host.doc(DocKind::Joystick).setFileState(1);
    saver.save(DocKind::Joystick);
    EXPECT_EQ(dir.read("files/viper.b50"), plain + 'x');
    EXPECT_EQ(dir.read("Backup/viper.b50"), plain + 'x');
}

TEST_F(Saving, BackupOnlyWithCreateBackupOneAndUndoResetOnlyWithUndoClearOnSaveOne)
{
    // Both options count as on at exactly 1. The third row uses -1 and 2, which a plain non-zero
    // test would take as on, and expects neither a backup nor an undo reset.
    struct Case {
        qint16 createBackup, undoClear;
        bool backup, undoReset;
    } cases[] = {{1, 0, true, false}, {0, 1, false, true}, {-1, 2, false, false}};
    for (const Case& c : cases) {
        // Clears what the previous row left. Without it the backup from row one would still exist
        // in row two, where none is expected.
        QFile::remove(dir.file("Backup/viper.m50"));
        host.view(DocKind::Macro).undoResets = 0;
        state.options.CreateBackup = c.createBackup;
        state.options.UndoClearOnSave = c.undoClear;
        name(DocKind::Macro, "viper.m50", "FIRE=a");
        saver.save(DocKind::Macro);
        EXPECT_EQ(QFile::exists(dir.file("Backup/viper.m50")), c.backup) << c.createBackup;
        EXPECT_EQ(host.view(DocKind::Macro).undoResets, c.undoReset ? 1 : 0) << c.undoClear;
        EXPECT_EQ(host.doc(DocKind::Macro).fileState(), 0);
    }
}

TEST_F(Saving, UntitledNamesGoToSaveAsAndACancelLeavesTheDocumentModified)
{
    // A digit after "untitled", another extension and a capital U still count as untitled. Each
    // name must open the Save as dialog, and the scripted nullopt is the user's cancel.
    for (const QString n : {"untitled.b50", "untitled2.f22", "Untitled.b50"}) {
        host.doc(DocKind::Joystick).setFileName(n);
        host.writeQuietly(DocKind::Joystick, "BTN S1");
        host.doc(DocKind::Joystick).setFileState(1);
        prompts.expectSaveFile(std::nullopt);
        saver.save(DocKind::Joystick);
        EXPECT_EQ(prompts.last().kind, ScriptedPrompts::Kind::SaveFile) << n.toStdString();
        EXPECT_EQ(host.doc(DocKind::Joystick).fileState(), 1);
    }
    // Covers all three rounds together: a cancelled dialog writes no file at the untitled path
    // either.
    EXPECT_TRUE(QDir(dir.file("files")).isEmpty());
    EXPECT_TRUE(host.status.isEmpty());
}

TEST_F(Saving, ReadOnlyFileShowsTheMessageThenSaveAs)
{
    name(DocKind::Joystick, "locked.b50", "new text");
    dir.write("files/locked.b50", "old text");
    // The file has to exist before it can be made read-only, so it is written first, with text
    // that differs from the document's. The last check can then tell an untouched file from an
    // overwritten one.
    QFile::setPermissions(host.doc(DocKind::Joystick).filePath(), QFileDevice::ReadOwner | QFileDevice::ReadGroup);
    prompts.expectMessage(host.doc(DocKind::Joystick).filePath() + " is read only. You'll need to save it elsewhere using the Save As routine.")
        .expectSaveFile(std::nullopt);
    saver.save(DocKind::Joystick);
    EXPECT_EQ(prompts.shown()[0].title, "Can't save Read Only file");
    EXPECT_EQ(prompts.shown()[0].icon, Prompts::Information);
    EXPECT_EQ(host.doc(DocKind::Joystick).fileState(), 1);
    EXPECT_EQ(dir.read("files/locked.b50"), "old text");
}

TEST_F(Saving, DeletedFileIsWrittenAnewWithoutAMessage)
{
    // name() creates no file, so the path points at nothing, just as if the file had been deleted
    // since it was opened. The save must treat that as a new file and not as a read-only or failed
    // one.
    name(DocKind::Macro, "gone.m50", "A=b");
    saver.save(DocKind::Macro);
    EXPECT_EQ(dir.read("files/gone.m50"), "A=b");
}

TEST_F(Saving, SaveAsOffersThisKindsExtensionOnlyForAnExactMatch)
{
    struct Case {
        // Called for a joystick document, own extension b50 and other extension m50. "viper.m50"
        // becomes "viper.b50", but "VIPER.M50" stays because the match is case-sensitive. The
        // empty string and "m5" are shorter than an extension and come back unchanged.
        const char *field, *offered;
    } cases[] = {{"c:/games/f16/viper.m50", "c:/games/f16/viper.b50"},
                 {"c:/games/f16/VIPER.M50", "c:/games/f16/VIPER.M50"},
                 {"viper.b50", "viper.b50"},
                 {"", ""},
                 {"m5", "m5"}};
    for (const Case& c : cases)
        EXPECT_EQ(offeredSaveName(c.field, "b50", "m50"), c.offered) << c.field;
}

TEST_F(Saving, SaveAsSetsPathNameAndCaptionKeepingCase)
{
    name(DocKind::Joystick, "untitled.b50", "BTN S1");
    // The last dialog path is shared by both kinds. Here it is a macro file, so the joystick
    // dialog must offer the same path with b50 in place of m50.
    files.DialogFileName = dir.file("files/old.m50");
    // The capitals test two things: the name and caption keep them, and ".B50" is accepted as an
    // extension, so no second one is added.
    const QString chosen = dir.file("files/Viper.B50");
    prompts.expectSaveFile(chosen);
    saver.saveAs(DocKind::Joystick);

    const Prompts::FileDialog& d = prompts.last().file;
    EXPECT_EQ(d.folder, state.fileLocations.ProgramFilesPath);
    EXPECT_EQ(d.fileName, dir.file("files/old.b50"));
    EXPECT_EQ(d.filter, "Joystick file (*.b50)|*.b50|F22 joystick file (*.f22) |*.f22|F16 joystick file (*.b50) |*.b50|FCS joystick file "
                        "(*.adv) |*.adv|All files (*.*)|*.*");
    EXPECT_TRUE(d.title.isEmpty());
    EXPECT_EQ(host.doc(DocKind::Joystick).filePath(), chosen);
    EXPECT_EQ(host.doc(DocKind::Joystick).fileName(), "Viper.B50");
    // Caption 1 is the joystick tab's.
    EXPECT_EQ(host.captions[1], "Viper.B50");
    EXPECT_EQ(files.DialogFileName, chosen);
    EXPECT_EQ(dir.read("files/Viper.B50"), "BTN S1");
    EXPECT_EQ(dir.read("Backup/Viper.B50"), "BTN S1");
    EXPECT_TRUE(QFile::exists(dir.file("Rtf/Viper.B50")));
    EXPECT_EQ(host.doc(DocKind::Joystick).fileState(), 0);
}

TEST_F(Saving, SaveAsAddsTheDefaultExtensionToABareName)
{
    name(DocKind::Macro, "untitled.m50", "A=b");
    // The dialog returns a name without an extension. The document's own name must change to
    // "hornet.m50" as well as the file on disk, or the next save would go elsewhere.
    prompts.expectSaveFile(dir.file("files/hornet"));
    saver.saveAs(DocKind::Macro);
    EXPECT_EQ(host.doc(DocKind::Macro).fileName(), "hornet.m50");
    EXPECT_TRUE(QFile::exists(dir.file("files/hornet.m50")));
}

TEST_F(Saving, SaveAsAsksBeforeOverwritingForBothKinds)
{
    // The whole sequence runs for each kind, because each has its own extension and its own
    // caption slot.
    for (DocKind k : {DocKind::Joystick, DocKind::Macro}) {
        const QString ext = state.hardware.*kindInfo(k).extension;
        name(k, "mine." + ext, "mine");
        const QString other = dir.write("files/other." + ext, "other");

        // Answering No ends the command: no second dialog is scripted, and the document keeps its
        // name, its modified state and its empty caption.
        prompts.expectSaveFile(other).expectMessage("other." + ext + " already exists. Do you want me to overwrite this file?", Prompts::No);
        saver.saveAs(k);
        EXPECT_EQ(prompts.last().title, "OK to overwrite exisiting file?");
        EXPECT_EQ(host.doc(k).fileName(), "mine." + ext);
        EXPECT_EQ(host.doc(k).fileState(), 1);
        EXPECT_TRUE(host.captions[kindInfo(k).tab].isEmpty());
        EXPECT_EQ(dir.read("files/other." + ext), "other");

        // A fragment of the message is enough for the script here; the full wording is checked
        // above.
        prompts.expectSaveFile(other).expectMessage("already exists", Prompts::Yes);
        saver.saveAs(k);
        EXPECT_EQ(host.doc(k).fileName(), "other." + ext);
        EXPECT_EQ(dir.read("files/other." + ext), "mine");
        EXPECT_EQ(host.doc(k).fileState(), 0);
    }
}

TEST_F(Saving, FailedWriteReportsAndOffersSaveAsUntilCancelled)
{
    // A path below a plain file cannot be written.
    dir.write("files/blocker", "x");
    name(DocKind::Joystick, "viper.b50", "BTN S1");
    // The file name stays "viper.b50" and the path alone is moved below the plain file, so the
    // write fails while the document still counts as named and Save doesn't go straight to Save
    // as.
    host.doc(DocKind::Joystick).setFilePath(dir.file("files/blocker/viper.b50"));
    const QString failing = dir.file("files/blocker/again.b50");
    // The script walks the loop twice: the save fails and is reported, the user picks another path
    // that fails too, that path is reported in its turn, and the cancel ends it.
    prompts.expectMessage("I had a problem saving your file, so let's try and work out what went wrong. I was trying to save your "
                          "file with this path: "
                          + host.doc(DocKind::Joystick).filePath() + ", and the error message generated by the system was: ")
        .expectSaveFile(failing)
        .expectMessage("with this path: " + failing)
        .expectSaveFile(std::nullopt);
    saver.save(DocKind::Joystick);
    EXPECT_EQ(prompts.shown()[0].title, "Error generated when trying to save your file");
    EXPECT_EQ(prompts.shown()[0].icon, Prompts::Exclamation);
    // The document keeps the name chosen last, shows it, and stays modified.
    EXPECT_EQ(host.doc(DocKind::Joystick).filePath(), failing);
    EXPECT_EQ(host.captions[1], "again.b50");
    EXPECT_EQ(host.doc(DocKind::Joystick).fileState(), 1);
    EXPECT_TRUE(host.status.isEmpty());

    // The document still points at the failing "again.b50", so this Save fails once more before
    // the dialog gives it a path that works.
    prompts.expectMessage("I had a problem").expectSaveFile(dir.file("files/good.b50"));
    saver.save(DocKind::Joystick);
    EXPECT_EQ(host.doc(DocKind::Joystick).fileState(), 0);
    EXPECT_EQ(dir.read("files/good.b50"), "BTN S1");
}

TEST_F(Saving, MissingCopyFoldersAreMadeAgain)
{
    // The fixture made both folders, so they are removed here to show that a save creates them
    // when needed and doesn't lose the copies.
    QDir(dir.file("Backup")).removeRecursively();
    QDir(dir.file("Rtf")).removeRecursively();
    name(DocKind::Joystick, "viper.b50", "BTN S1");
    saver.save(DocKind::Joystick);
    EXPECT_EQ(dir.read("Backup/viper.b50"), "BTN S1");
    EXPECT_TRUE(QFile::exists(dir.file("Rtf/viper.b50")));
    EXPECT_EQ(host.doc(DocKind::Joystick).fileState(), 0);
}

TEST_F(Saving, MacroSaveUpdatesTheListUnlessSavingOnExit)
{
    // The update and the identification have separate switches, and identification also needs
    // joystick text: row two has both switches on but an empty joystick document, so only the
    // update runs. Saving on exit suppresses both, whatever the switches say.
    struct Case {
        bool onExit, update, identify;
        const char* joystickText;
        int tab;
        QStringList calls;
    } cases[] = {
        {false, true, true, "BTN S1 FIRE", 2, {"update", "identify"}},
        {false, true, true, "", 2, {"update"}},
        {false, false, true, "BTN", 1, {"identify"}},
        {true, true, true, "BTN", 2, {}},
    };
    for (const Case& c : cases) {
        host.calls.clear();
        files.SavingOnExit = c.onExit ? 1 : 0;
        host.saveOptions[0] = c.update;
        host.saveOptions[1] = c.identify;
        host.tab = c.tab;
        host.writeQuietly(DocKind::Joystick, c.joystickText);
        name(DocKind::Macro, "viper.m50", "FIRE=a");
        // The fake's list update sends the caret to 0. Getting 3 and 2 back after the save shows
        // that the saver puts the selection back after that update.
        host.text(DocKind::Macro).setSelStart(3);
        host.text(DocKind::Macro).setSelLength(2);
        saver.save(DocKind::Macro);
        EXPECT_EQ(host.calls, c.calls) << c.onExit << c.update << c.joystickText;
        EXPECT_EQ(host.text(DocKind::Macro).SelStart(), 3);
        EXPECT_EQ(host.text(DocKind::Macro).SelLength(), 2);
    }
}

TEST_F(Saving, SaveBothWritesBothWhateverTheirStateAndRestoresTheTab)
{
    // State 0 means nothing has changed, yet both files must appear on disk: this command doesn't
    // skip saved documents as autosave does.
    name(DocKind::Joystick, "viper.b50", "BTN S1", 0);
    name(DocKind::Macro, "viper.m50", "A=b", 0);
    host.tab = 2;
    saver.saveBoth();
    // The joystick tab is selected for the first save and the macro tab for the second; the last 2
    // is the return to the tab that was open at the start.
    EXPECT_EQ(host.tabsSelected, QList<int>({1, 2, 2}));
    EXPECT_EQ(host.recent[0], QStringList{host.doc(DocKind::Joystick).filePath()});
    EXPECT_EQ(host.recent[1], QStringList{host.doc(DocKind::Macro).filePath()});
    EXPECT_EQ(dir.read("files/viper.b50"), "BTN S1");
    EXPECT_EQ(dir.read("files/viper.m50"), "A=b");
}

TEST_F(Saving, SaveBothGoesOnToTheMacroFileAfterACancelledJoystickSaveAs)
{
    // The joystick document is still the fixture's untitled one, so its save opens the dialog,
    // which is cancelled. That must not stop the macro save.
    host.doc(DocKind::Joystick).setFileState(1);
    name(DocKind::Macro, "viper.m50", "A=b");
    prompts.expectSaveFile(std::nullopt);
    saver.saveBoth();
    EXPECT_EQ(host.doc(DocKind::Joystick).fileState(), 1);
    EXPECT_EQ(host.doc(DocKind::Macro).fileState(), 0);
    EXPECT_EQ(host.tab, 1);
}

TEST_F(Saving, EmergencySaveSavesBothAndReports)
{
    name(DocKind::Joystick, "viper.b50", "BTN S1");
    name(DocKind::Macro, "viper.m50", "A=b");
    // The one scripted prompt is the closing report; both documents are named and writable, so
    // their saves ask nothing.
    prompts.expectMessage("The save routine was called successfully I think");
    saver.emergencySave();
    EXPECT_EQ(prompts.last().title, "Tarvik Two - Emergency file save procedure executed");
    EXPECT_EQ(host.doc(DocKind::Joystick).fileState(), 0);
    EXPECT_EQ(host.doc(DocKind::Macro).fileState(), 0);
}

TEST_F(Saving, AutosaveRunsAtTheTenthTickAndWritesOnlyModifiedDocuments)
{
    state.options.AutoSaveTime = 10;
    name(DocKind::Joystick, "viper.b50", "BTN S1", 1);
    name(DocKind::Macro, "viper.m50", "A=b", 0);
    // Nine ticks bring the counter to 9 without a save. The tenth reaches AutoSaveTime, saves,
    // returns true and sets the counter back to 0.
    for (int i = 1; i < 10; ++i)
        EXPECT_FALSE(saver.tick()) << i;
    EXPECT_EQ(files.AutoSaveMinutes, 9);
    EXPECT_FALSE(QFile::exists(dir.file("files/viper.b50")));
    EXPECT_TRUE(saver.tick());
    EXPECT_EQ(files.AutoSaveMinutes, 0);
    EXPECT_EQ(dir.read("files/viper.b50"), "BTN S1");
    EXPECT_EQ(dir.read("Backup/viper.b50"), "BTN S1");
    EXPECT_TRUE(QFile::exists(dir.file("Rtf/viper.b50")));
    // The macro document has state 0, so it is skipped and its file is not created.
    EXPECT_FALSE(QFile::exists(dir.file("files/viper.m50")));
    EXPECT_EQ(host.doc(DocKind::Joystick).fileState(), 0);
    EXPECT_EQ(host.status, QStringList{host.doc(DocKind::Joystick).filePath() + " saved successfully."});
    EXPECT_TRUE(host.calls.isEmpty()); // no macro list update
    EXPECT_EQ(host.view(DocKind::Joystick).undoResets + host.view(DocKind::Macro).undoResets, 0); // no undo reset

    // Nothing modified: ten more ticks write and show nothing.
    for (int i = 0; i < 10; ++i)
        (void)saver.tick();
    EXPECT_EQ(host.status.size(), 1);
    EXPECT_EQ(QDir(dir.file("files")).entryList(QDir::Files), QStringList{"viper.b50"});
}

TEST_F(Saving, AutosaveTimeOfOneOrLessSavesEveryTick)
{
    for (qint16 t : {1, 0, -5}) {
        state.options.AutoSaveTime = t;
        // Every row starts from a zero counter, so a true result comes from this one tick and not
        // from ticks counted earlier.
        files.AutoSaveMinutes = 0;
        EXPECT_TRUE(saver.tick()) << t;
    }
}

TEST_F(Saving, AutosaveOfAnUntitledDocumentKeepsItUnsaved)
{
    host.writeQuietly(DocKind::Macro, "A=b");
    host.doc(DocKind::Macro).setFileState(1);
    saver.autoSave();
    // The text is kept on disk under the untitled path, but the state stays 1, so the user is
    // still asked to save the document under a real name.
    EXPECT_EQ(dir.read("files/untitled.m50"), "A=b");
    EXPECT_EQ(host.doc(DocKind::Macro).fileName(), "untitled.m50");
    EXPECT_EQ(host.doc(DocKind::Macro).fileState(), 1);
}

TEST_F(Saving, AutosaveFailureIsRecordedAndTheOtherDocumentStillSaved)
{
    dir.write("files/blocker", "x");
    name(DocKind::Joystick, "viper.b50", "BTN S1");
    // The joystick path can't be written. With no prompt scripted, the failure may show only in
    // the error record, and the macro document must still be saved.
    host.doc(DocKind::Joystick).setFilePath(dir.file("files/blocker/viper.b50"));
    name(DocKind::Macro, "viper.m50", "A=b");
    saver.autoSave();
    EXPECT_EQ(host.doc(DocKind::Joystick).fileState(), 1);
    EXPECT_EQ(host.doc(DocKind::Macro).fileState(), 0);
    EXPECT_EQ(state.lastError.LastErrorTag, "AutoSaveFile");
    EXPECT_TRUE(host.recent[0].isEmpty());
}

TEST_F(Saving, UntitledPathJoinsWithOneSeparator)
{
    // The folder may come with or without its closing slash; both give the same path.
    EXPECT_EQ(untitledPath("/tm/b50progs/", "b50"), "/tm/b50progs/untitled.b50");
    EXPECT_EQ(untitledPath("/tm/b50progs", "b50"), "/tm/b50progs/untitled.b50");
    EXPECT_TRUE(isUntitled("untitled2.f22"));
    // "untitled" has to stand at the start of the name; finding it further in isn't enough.
    EXPECT_FALSE(isUntitled("myuntitled.f22"));
    EXPECT_EQ(documentOfTab(1), DocKind::Joystick);
    EXPECT_EQ(documentOfTab(2), DocKind::Macro);
}

TEST_F(Saving, ReplaceQuestion)
{
    // Saved and new documents are replaced without a question.
    for (int st : {0, -1}) {
        host.doc(DocKind::Joystick).setFileState(st);
        EXPECT_TRUE(saver.confirmReplace(DocKind::Joystick));
    }
    host.doc(DocKind::Joystick).setFileState(1);
    prompts.expectMessage("untitled.b50 has changed and isn't saved. Do you want to save it first?", Prompts::Cancel);
    // The result means "go on and replace". Cancel gives false, and No gives true, which drops the
    // changes.
    EXPECT_FALSE(saver.confirmReplace(DocKind::Joystick));
    EXPECT_EQ(prompts.last().title, " Save untitled.b50 now?");
    EXPECT_EQ(prompts.last().buttons, Prompts::YesNoCancel);

    prompts.expectMessage("has changed", Prompts::No);
    EXPECT_TRUE(saver.confirmReplace(DocKind::Joystick));

    // Starts on the joystick tab so that the change to tab 2, the macro document's, can be seen.
    // Yes leads to a save, the untitled name leads to Save as, and its cancel leaves the state
    // modified, so the answer is false after a second message.
    host.tab = 1;
    host.doc(DocKind::Macro).setFileState(1);
    prompts.expectMessage("untitled.m50 has changed", Prompts::Yes)
        .expectSaveFile(std::nullopt)
        .expectMessage("untitled.m50 wasn't saved, so I won't continue to load up a new macro file just in case you pressed the cancel "
                       "button by accident.");
    EXPECT_FALSE(saver.confirmReplace(DocKind::Macro));
    EXPECT_EQ(host.tab, 2);
    EXPECT_EQ(prompts.last().title, "Hmmm...let me think...");

    // The same route with a path chosen: the save succeeds, the state becomes 0 and the
    // replacement may go on.
    prompts.expectMessage("has changed", Prompts::Yes).expectSaveFile(dir.file("files/kept.m50"));
    EXPECT_TRUE(saver.confirmReplace(DocKind::Macro));
    EXPECT_EQ(host.doc(DocKind::Macro).fileState(), 0);
}

// Characters a Windows-1252 file cannot store are never lost silently: Save asks, No saves nothing.
TEST_F(Saving, CharactersWindows1252CannotStoreAreSavedOnlyWhenTheUserAgrees)
{
    const QString question = "viper.b50 holds characters that a Windows-1252 file can't store (the first is on line 2). They will be "
                             "saved as \"?\". Save anyway?";
    name(DocKind::Joystick, "viper.b50", QString::fromUtf8("BTN S1 caf\u00e9\r\nRem \u2192 here"));
    prompts.expectMessage(question, Prompts::No);
    saver.save(DocKind::Joystick);
    EXPECT_EQ(prompts.last().buttons, Prompts::YesNo);
    EXPECT_EQ(prompts.last().icon, Prompts::Question);
    EXPECT_EQ(host.doc(DocKind::Joystick).fileState(), 1);
    EXPECT_FALSE(QFile::exists(host.doc(DocKind::Joystick).filePath()));
    EXPECT_TRUE(host.status.isEmpty());

    prompts.expectMessage(question, Prompts::Yes);
    saver.save(DocKind::Joystick);
    EXPECT_EQ(host.doc(DocKind::Joystick).fileState(), 0);
    // After Yes, the arrow is stored as "?" and the e-acute keeps its own byte E9.
    EXPECT_EQ(dir.read("files/viper.b50"), QByteArray("BTN S1 caf\xe9\r\nRem ? here"));

    // Save as asks once, before its dialog; so does a Save that turns into a Save as.
    for (bool viaSave : {false, true}) {
        host.writeQuietly(DocKind::Macro, QString::fromUtf8("A=\u65e5"));
        host.doc(DocKind::Macro).setFileState(1);
        prompts.expectMessage("untitled.m50 holds characters that a Windows-1252 file can't store (the first is on line 1).",
                              Prompts::Yes)
            .expectSaveFile(std::nullopt);
        // The document is untitled, so save() ends up in Save as too. Just one question is
        // scripted for either route, and agreeing to it doesn't mark the document saved when the
        // dialog is then cancelled.
        viaSave ? saver.save(DocKind::Macro) : saver.saveAs(DocKind::Macro);
        prompts.finish();
        EXPECT_EQ(host.doc(DocKind::Macro).fileState(), 1);
    }
}

// Save as onto a read-only file is refused as Save is, and comes back to the dialog.
TEST_F(Saving, SaveAsOntoAReadOnlyFileIsRefused)
{
    name(DocKind::Joystick, "viper.b50", "new text");
    const QString locked = dir.write("files/locked.b50", "old text");
    QFile::setPermissions(locked, QFileDevice::ReadOwner | QFileDevice::ReadGroup);
    // The read-only message follows the choice directly, with no overwrite question between them,
    // and then the dialog opens again until it is cancelled.
    prompts.expectSaveFile(locked)
        .expectMessage(locked + " is read only. You'll need to save it elsewhere using the Save As routine.")
        .expectSaveFile(std::nullopt);
    saver.saveAs(DocKind::Joystick);
    EXPECT_EQ(dir.read("files/locked.b50"), "old text");
    // The refusal must leave the file's permissions alone as well as its text.
    EXPECT_FALSE(QFileInfo(locked).permissions() & QFileDevice::WriteOwner);
    EXPECT_EQ(host.doc(DocKind::Joystick).fileState(), 1);
    EXPECT_EQ(host.doc(DocKind::Joystick).fileName(), "viper.b50");
}

// Backup and coloured copies are spares: one that cannot be written is recorded and skipped, and the
// document still counts as saved.
TEST_F(Saving, ReadOnlyBackupAndColouredCopiesAreRecordedAndSkipped)
{
    for (const char* copy : {"Backup/viper.b50", "Rtf/viper.b50"}) {
        dir.write(copy, "old copy");
        QFile::setPermissions(dir.file(copy), QFileDevice::ReadOwner);
    }
    name(DocKind::Joystick, "viper.b50", "BTN S1");
    saver.save(DocKind::Joystick);
    EXPECT_EQ(dir.read("files/viper.b50"), "BTN S1");
    EXPECT_EQ(host.doc(DocKind::Joystick).fileState(), 0);
    EXPECT_EQ(dir.read("Backup/viper.b50"), "old copy");
    EXPECT_EQ(dir.read("Rtf/viper.b50"), "old copy");
    // Both copies fail, but the record holds one error. The coloured copy is written after the
    // backup, so its tag replaces the backup's.
    EXPECT_EQ(state.lastError.LastErrorTag, "SaveColouredTextJF");

    // Emptied so that the description checked below can come only from the autosave.
    state.lastError = LastError();
    host.doc(DocKind::Joystick).setFileState(1);
    saver.autoSave();
    EXPECT_EQ(host.doc(DocKind::Joystick).fileState(), 0);
    EXPECT_EQ(dir.read("Backup/viper.b50"), "old copy");
    EXPECT_FALSE(state.lastError.LastErrorDescription.isEmpty());

    // The backup alone failing, in the interactive writer.
    QFile::setPermissions(dir.file("Rtf/viper.b50"), QFileDevice::ReadOwner | QFileDevice::WriteOwner);
    host.writeQuietly(DocKind::Joystick, "BTN S2");
    saver.save(DocKind::Joystick);
    EXPECT_EQ(dir.read("files/viper.b50"), "BTN S2");
    EXPECT_EQ(state.lastError.LastErrorTag, "SaveJoystickText");
    EXPECT_TRUE(state.lastError.LastErrorDescription.contains("Backup/viper.b50"));
}

// Autosave has nobody to ask: text that a Windows-1252 file cannot store, or a path that is not absolute
// (an untitled document with no folder for the user's files), is left modified and recorded.
TEST_F(Saving, AutosaveLeavesAloneWhatItCannotSaveFaithfully)
{
    name(DocKind::Joystick, "viper.b50", QString::fromUtf8("Rem \u2192"));
    saver.autoSave();
    EXPECT_EQ(host.doc(DocKind::Joystick).fileState(), 1);
    EXPECT_FALSE(QFile::exists(host.doc(DocKind::Joystick).filePath()));
    EXPECT_EQ(state.lastError.LastErrorTag, "AutoSaveFile");
    EXPECT_TRUE(state.lastError.LastErrorDescription.contains("line 1")) << state.lastError.LastErrorDescription.toStdString();

    // With an empty folder the untitled path is relative, and writing to it would put the file in
    // whatever directory the program runs in.
    state.fileLocations.ProgramFilesPath.clear();
    host.doc(DocKind::Macro).setFilePath(untitledPath(state.fileLocations.ProgramFilesPath, "m50"));
    host.doc(DocKind::Macro).setFileName("untitled.m50");
    host.writeQuietly(DocKind::Macro, "A=b");
    host.doc(DocKind::Macro).setFileState(1);
    const QString cwdFile = QDir::current().filePath("untitled.m50");
    // A file left there earlier would make the check after the autosave meaningless, so the test
    // stops here if one exists.
    ASSERT_FALSE(QFile::exists(cwdFile));
    saver.autoSave();
    EXPECT_FALSE(QFile::exists(cwdFile));
    EXPECT_EQ(host.doc(DocKind::Macro).fileState(), 1);
    EXPECT_TRUE(host.recent[1].isEmpty());
    // The joystick document is still modified and is refused again in this run. The macro document
    // comes second, so its reason is the one left in the record.
    EXPECT_TRUE(state.lastError.LastErrorDescription.contains("not absolute"));
}

} // namespace

namespace {

// Under Qt's 16 KB write buffer and over it.
constexpr qsizetype kTextSizes[] = {9 * 1024, 40 * 1024};

} // namespace

// A disk that fills part-way through a save (a file-size limit here): the Save reports the system's reason
// and runs Save as, the autosave records it and shows nothing; the document stays modified and its file as
// it was. A coloured copy that fails so is recorded, and the save still counts.
TEST_F(Saving, DiskFullPartWayKeepsTheOldFileAndSaysSo)
{
    enum Flow { Save, AutoSave, ColouredCopy };
    // ColouredCopy has to stay last. Its saves count and so add to the recent list, which that row
    // doesn't clear, while the other two flows expect the list to be empty.
    for (Flow flow : {Save, AutoSave, ColouredCopy}) {
        for (qsizetype size : kTextSizes) {
            SCOPED_TRACE(testing::Message() << "flow " << flow << ", " << size << " bytes");
            state.lastError = LastError();
            host.status.clear();
            host.savedIconUpdates = 0;
            const QByteArray old = TextFile::encode1252(joystickLines(1390));
            dir.write("files/viper.b50", old);
            dir.write("Rtf/viper.b50", "old coloured copy");
            name(DocKind::Joystick, "viper.b50", joystickLines(size));
            const QByteArray plain = TextFile::encode1252(host.text(DocKind::Joystick).Text());
            const qsizetype rtf = TextFile::encode1252(host.text(DocKind::Joystick).TextRTF()).size();
            ASSERT_GT(rtf, plain.size() + 200);
            // The document itself fits only for the coloured copy's row.
            const qsizetype limit = flow == ColouredCopy ? (plain.size() + rtf) / 2 : old.size() + 100;
            if (flow == Save)
                prompts.expectMessage("I had a problem saving your file").expectSaveFile(std::nullopt);
            {
                // The limit lasts for this block alone, so the checks below run without it.
                FileSizeLimit full(limit);
                ASSERT_TRUE(full.active());
                if (flow == AutoSave)
                    saver.autoSave();
                else
                    saver.save(DocKind::Joystick);
            }
            prompts.finish();
            EXPECT_EQ(dir.read("Rtf/viper.b50"), "old coloured copy");
            if (flow == ColouredCopy) {
                EXPECT_EQ(dir.read("files/viper.b50"), plain);
                EXPECT_EQ(host.doc(DocKind::Joystick).fileState(), 0);
                EXPECT_EQ(state.lastError.LastErrorTag, "SaveColouredTextJF");
                EXPECT_TRUE(state.lastError.LastErrorDescription.contains(FileSizeLimit::reason()))
                    << state.lastError.LastErrorDescription.toStdString();
                // The remaining checks describe a document that was not saved, which doesn't apply
                // to this flow.
                continue;
            }
            EXPECT_EQ(dir.read("files/viper.b50"), old);
            EXPECT_EQ(host.doc(DocKind::Joystick).fileState(), 1);
            EXPECT_EQ(host.savedIconUpdates, 0);
            EXPECT_TRUE(host.status.filter("saved successfully").isEmpty()) << host.status.join('|').toStdString();
            EXPECT_TRUE(host.recent[0].isEmpty());
            if (flow == Save)
                ASSERT_FALSE(prompts.shown().empty());
            // The same reason arrives by two routes: Save shows it in its first message, while
            // autosave leaves it in the error record.
            const QString reason = flow == Save ? prompts.shown().front().text : state.lastError.LastErrorDescription;
            EXPECT_TRUE(reason.contains(FileSizeLimit::reason())) << reason.toStdString();
            // Qt gives this text when a file object holds no specific error, so finding it would
            // mean that the system's reason was lost on the way.
            EXPECT_FALSE(reason.contains("Unknown error")) << reason.toStdString();
            if (flow == Save)
                EXPECT_TRUE(reason.contains(host.doc(DocKind::Joystick).filePath() + ", and the error message"));
            else
                EXPECT_EQ(state.lastError.LastErrorTag, "AutoSaveFile");
            host.recent[0].clear();
        }
    }
}

// A Backup copy holds the document's own bytes, so only a Backup folder on a disk of its own can fill while
// the document is written: the failure is recorded, the old copy stays whole, and the save counts.
TEST_F(Saving, FullBackupDiskKeepsTheOldCopyAndTheSaveCounts)
{
    for (qsizetype size : kTextSizes) {
        SCOPED_TRACE(testing::Message() << size << " bytes");
        SmallDisk backup;
        // A small disk can't be set up on every machine; the test is then skipped, with the
        // reason, and not failed.
        if (!backup.unavailable().isEmpty())
            GTEST_SKIP() << backup.unavailable().toStdString();
        state.BackupFolder = backup.path() + '/';
        state.lastError = LastError();
        const QByteArray oldCopy = TextFile::encode1252(joystickLines(1390));
        QFile copy(backup.file("viper.b50"));
        ASSERT_TRUE(copy.open(QIODevice::WriteOnly));
        ASSERT_EQ(copy.write(oldCopy), oldCopy.size());
        copy.close();
        // The room left is a quarter of the text, 2304 bytes for the 9 KB size and 10240 for the
        // 40 KB one, so the new copy starts to fit and then runs out.
        ASSERT_TRUE(backup.leaveRoom(size / 4));

        for (bool autosave : {false, true}) {
            // The extra line makes the autosave's text differ from what the first pass wrote, so
            // the file check below shows that the autosave did write.
            name(DocKind::Joystick, "viper.b50", joystickLines(size) + (autosave ? "Rem autosaved" : ""));
            if (autosave)
                saver.autoSave();
            else
                saver.save(DocKind::Joystick);
            EXPECT_EQ(dir.read("files/viper.b50"), TextFile::encode1252(host.text(DocKind::Joystick).Text()));
            EXPECT_EQ(host.doc(DocKind::Joystick).fileState(), 0);
            ASSERT_TRUE(copy.open(QIODevice::ReadOnly));
            EXPECT_EQ(copy.readAll(), oldCopy);
            copy.close();
            // The two writers record different tags, so an error left from the interactive pass
            // can't be taken for the autosave's.
            EXPECT_EQ(state.lastError.LastErrorTag, autosave ? "AutoSaveFile" : "SaveJoystickText");
            EXPECT_TRUE(state.lastError.LastErrorDescription.contains(SmallDisk::reason()))
                << state.lastError.LastErrorDescription.toStdString();
        }
    }
}
