/*
 * Runs the editor's save, autosave, new, close, print and clipboard commands on documents in a
 * temporary program folder and checks what they leave on disk, in the documents and in the frame's
 * panels. A test names a document, which gives it a path and text without writing a file, then
 * runs a command and reads the folder back. Answers to message boxes and file dialogs are queued
 * on the fixture's prompts before the command that asks, in the order of asking. The result shows
 * in the document's file state: 1 for modified, 0 for saved or unchanged, -1 for a new untitled
 * document.
 */
#include "editor/surface/DocumentViews.h"
#include "editor/documents/DocumentFiles.h"
#include "support/StandInCommands.h"
#include "support/EditorInFrame.h"

#include <QAction>
#include <QApplication>
#include <QClipboard>
#include <QDir>
#include <QFile>
#include <QImage>
#include <QKeyEvent>
#include <QPlainTextEdit>
#include <QTextEdit>
#include <QMenu>
#include <QMimeData>
#include <QPrinter>
#include <QRegularExpression>
#include <QTabBar>
#include <gtest/gtest.h>

namespace {

// A program folder, the frame and a loaded editor whose user files live in files/.
struct SaveFixture : EditorInFrame {
    StandInCommands standIns; // the edit, download and insertion commands not built in yet

    SaveFixture()
    {
        standIns.registerIn(mum.commands());
        QDir().mkpath(dir.file("Rtf"));
        keepUserFilesInFilesFolder();
        load();
    }
    // Both accessors return references into the editor's own documents, so a check made after a
    // command sees the state that command left.
    Document& joy() { return editor.documents[DocKind::Joystick]; }
    Document& mac() { return editor.documents[DocKind::Macro]; }
};

int pdfPages(const QByteArray& pdf)
{
    // The lookahead skips the page tree's node: "/Type /Page" counts, "/Type /Pages" doesn't.
    // Latin-1 turns each byte into one character, so binary data in the file can't upset the
    // search. Page objects inside compressed streams would not be found.
    return int(QString::fromLatin1(pdf).count(QRegularExpression(QStringLiteral("/Type\\s*/Page(?!s)"))));
}

TEST(EditorSave, NamedJoystickFileWithItsCopiesAndTheRecentList)
{
    SaveFixture f;
    const QString path = f.nameDocument(DocKind::Joystick, "files/viper.b50", QString::fromUtf8("BTN S1 /P \u20ac\r\nRem one"));
    // Tabs are chosen by numbers from 1 (1 joystick, 2 macro), while tabText on the tab strip
    // counts from 0.
    f.editor.selectTab(1);
    f.editor.runMenuCommand(EditorCommands::mnuFileSave);

    // The euro sign, U+20AC, is the single byte 0x80 in Windows-1252. UTF-8 would have written
    // three bytes, so this comparison also checks the encoding.
    const QByteArray plain("BTN S1 /P \x80\r\nRem one");
    EXPECT_EQ(f.dir.read("files/viper.b50"), plain);
    EXPECT_EQ(f.dir.read("Backup/viper.b50"), plain);
    EXPECT_TRUE(f.dir.read("Rtf/viper.b50").startsWith("{\\rtf1"));
    // value(0) gives an empty string for an empty list, so a missing entry fails the check instead
    // of stopping the program.
    EXPECT_EQ(f.state.recentFiles.RecentJFPaths.value(0), path);
    EXPECT_EQ(f.mum.panelText(1), path + " saved successfully.");
    EXPECT_EQ(f.joy().fileState(), 0);

    // One character typed, saved again.
    f.editor.JoystickText->setSelStart(f.editor.JoystickText->TextLength());
    // Setting the start has left nothing selected, so this inserts at the end of the text and
    // replaces nothing.
    f.editor.JoystickText->setSelText("x");
    f.editor.runMenuCommand(EditorCommands::mnuFileSave);
    EXPECT_EQ(f.dir.read("files/viper.b50"), plain + 'x');
    EXPECT_EQ(f.joy().fileState(), 0);
}

TEST(EditorSave, UntitledAndReadOnlyGoToSaveAsAndACancelAbortsTheExit)
{
    SaveFixture f;
    f.nameDocument(DocKind::Joystick, "files/untitled.b50", "BTN S1");
    f.editor.selectTab(1);
    // nullopt is the dialog being cancelled. The name untitled.b50 alone sends Save to the Save as
    // dialog, although the document has a full path.
    f.prompts.expectSaveFile(std::nullopt);
    f.editor.runMenuCommand(EditorCommands::mnuFileSave);
    EXPECT_EQ(f.joy().fileState(), 1);

    const QString locked = f.nameDocument(DocKind::Joystick, "files/locked.b50", "BTN S1");
    f.dir.write("files/locked.b50", "old");
    // The old bytes have to be written before the write permission goes. They differ from the
    // document's text, so a save that got through would show in the file.
    QFile::setPermissions(locked, QFileDevice::ReadOwner);
    f.prompts.expectMessage(locked + " is read only.").expectSaveFile(std::nullopt);
    f.editor.runMenuCommand(EditorCommands::mnuFileSave);
    EXPECT_EQ(f.joy().fileState(), 1);
    EXPECT_EQ(f.dir.read("files/locked.b50"), "old");

    // Closing: Yes, then the same cancelled Save as: the exit is aborted.
    f.prompts.expectMessage("locked.b50 has changed and isn't saved.", Prompts::Yes)
        .expectMessage(locked + " is read only.")
        .expectSaveFile(std::nullopt)
        .expectMessage("locked.b50 wasn't saved. Exit program aborted.");
    // One close uses up the four queued answers in order: the question, the read-only notice, the
    // cancelled dialog and the abort notice. False means that the editor stays open.
    EXPECT_FALSE(f.editor.queryClose());
    EXPECT_EQ(f.joy().fileState(), 1);
}

// Typed into the real window, a character Windows-1252 cannot store makes File > Save ask first: No
// keeps the document modified and the file unwritten, Yes saves it with "?".
TEST(EditorSave, TypedCharacterWindows1252CannotStoreAsksBeforeSaving)
{
    SaveFixture f;
    // The final 0 names the document as unmodified, so the state of 1 checked after the key press
    // can only come from the typing.
    const QString path = f.nameDocument(DocKind::Joystick, "files/viper.b50", "BTN S1", 0);
    f.editor.selectTab(1);
    QWidget* edit = f.editor.box(DocKind::Joystick)->editor();
    edit->setFocus();
    f.editor.JoystickText->setSelStart(f.editor.JoystickText->TextLength());
    // As X11 delivers it: the key of the arrow's code point, with the arrow as its text.
    QKeyEvent press(QEvent::KeyPress, Qt::Key(0x2192), Qt::NoModifier, QString::fromUtf8("\u2192"));
    QKeyEvent release(QEvent::KeyRelease, Qt::Key(0x2192), Qt::NoModifier, QString::fromUtf8("\u2192"));
    // sendEvent delivers the key before it returns, so the text can be checked without waiting for
    // the event loop.
    QApplication::sendEvent(edit, &press);
    QApplication::sendEvent(edit, &release);
    ASSERT_EQ(f.editor.JoystickText->Text(), QString::fromUtf8("BTN S1\u2192"));
    ASSERT_EQ(f.joy().fileState(), 1);

    const QString question = "viper.b50 holds characters that a Windows-1252 file can't store (the first is on line 1). They will be "
                             "saved as \"?\". Save anyway?";
    f.prompts.expectMessage(question, Prompts::No);
    f.editor.action("mnuFileSave")->trigger();
    f.prompts.finish();
    EXPECT_EQ(f.joy().fileState(), 1);
    // Naming the document wrote no file, so one found here would have come from the refused save.
    EXPECT_FALSE(QFile::exists(path));
    EXPECT_NE(f.mum.panelText(1), path + " saved successfully.");

    f.prompts.expectMessage(question, Prompts::Yes);
    f.editor.action("mnuFileSave")->trigger();
    EXPECT_EQ(f.joy().fileState(), 0);
    // One arrow becomes one question mark: the text keeps its seven characters.
    EXPECT_EQ(f.dir.read("files/viper.b50"), "BTN S1?");
    EXPECT_EQ(f.mum.panelText(1), path + " saved successfully.");
}

TEST(EditorSave, TwoDocumentsOfOneNameSaveTheSelectedTabsDocument)
{
    SaveFixture f;
    QDir().mkpath(f.dir.file("a"));
    QDir().mkpath(f.dir.file("b"));
    f.nameDocument(DocKind::Joystick, "a/viper.txt", "BTN S1");
    f.nameDocument(DocKind::Macro, "b/viper.txt", "FIRE=a");
    f.editor.selectTab(2);
    f.editor.runMenuCommand(EditorCommands::mnuFileSave);
    EXPECT_EQ(f.dir.read("b/viper.txt"), "FIRE=a");
    // Both documents are modified and share a file name, so saving by name could pick the wrong
    // one. Only the selected tab's path may appear on disk.
    EXPECT_FALSE(QFile::exists(f.dir.file("a/viper.txt")));
    EXPECT_EQ(f.mac().fileState(), 0);
    EXPECT_EQ(f.joy().fileState(), 1);

    f.prompts.expectSaveFile(f.dir.file("b/hornet.m50"));
    f.editor.runMenuCommand(EditorCommands::mnuFileSaveAs);
    // The filter offered follows the selected document's kind, even though its present extension
    // is .txt.
    EXPECT_TRUE(f.prompts.last().file.filter.startsWith("Macro file (*.m50)"));
    EXPECT_EQ(f.mac().fileName(), "hornet.m50");
    EXPECT_EQ(f.editor.TabStrip1->tabText(1), "hornet.m50");
    EXPECT_EQ(f.joy().fileName(), "viper.txt");
}

TEST(EditorSave, TenTicksAutosaveOnlyTheModifiedDocuments)
{
    SaveFixture f;
    f.state.options.AutoSaveTime = 10;
    f.nameDocument(DocKind::Joystick, "files/viper.b50", "BTN S1", 1);
    f.nameDocument(DocKind::Macro, "files/viper.m50", "FIRE=a", 0);
    // The ticks are called directly, so no real time passes. With AutoSaveTime at 10, nine ticks
    // write nothing and the tenth saves.
    for (int i = 0; i < 9; ++i)
        f.editor.files().Timer1_Timer();
    EXPECT_FALSE(QFile::exists(f.dir.file("files/viper.b50")));
    f.editor.files().Timer1_Timer();
    EXPECT_EQ(f.dir.read("files/viper.b50"), "BTN S1");
    EXPECT_FALSE(QFile::exists(f.dir.file("files/viper.m50")));
    EXPECT_EQ(f.joy().fileState(), 0);

    // Nothing modified: ten more ticks write nothing.
    QFile::remove(f.dir.file("files/viper.b50"));
    for (int i = 0; i < 10; ++i)
        f.editor.files().Timer1_Timer();
    // The saved file was removed first, so an empty folder shows that neither document was written
    // again.
    EXPECT_TRUE(QDir(f.dir.file("files")).isEmpty());
}

TEST(EditorSave, NewOnAModifiedDocument)
{
    SaveFixture f;
    f.nameDocument(DocKind::Joystick, "files/viper.b50", "BTN S1");

    f.prompts.expectMessage("viper.b50 has changed and isn't saved. Do you want to save it first?", Prompts::Cancel);
    f.editor.runMenuCommand(EditorCommands::mnuFileNewJoystick);
    EXPECT_EQ(f.editor.JoystickText->Text(), "BTN S1");
    EXPECT_EQ(f.joy().fileState(), 1);
    EXPECT_EQ(f.joy().fileName(), "viper.b50");

    f.prompts.expectMessage("viper.b50 has changed", Prompts::Yes);
    f.editor.runMenuCommand(EditorCommands::mnuFileNewJoystick);
    EXPECT_EQ(f.dir.read("files/viper.b50"), "BTN S1");
    EXPECT_EQ(f.joy().fileName(), "untitled.b50");

    f.nameDocument(DocKind::Joystick, "files/viper.b50", "BTN S2");
    f.prompts.expectMessage("viper.b50 has changed", Prompts::No);
    f.editor.runMenuCommand(EditorCommands::mnuFileNewJoystick);
    // The file still holds the text from the earlier Yes: S2 was thrown away by No and never
    // reached the disk.
    EXPECT_EQ(f.dir.read("files/viper.b50"), "BTN S1");
    EXPECT_TRUE(f.editor.JoystickText->Text().isEmpty());
    EXPECT_EQ(f.joy().fileState(), -1);
    EXPECT_EQ(f.joy().fileName(), "untitled.b50");
    EXPECT_EQ(f.joy().filePath(), f.dir.file("files/untitled.b50"));
    EXPECT_EQ(f.editor.TabStrip1->tabText(0), "untitled.b50");
    EXPECT_EQ(f.mum.panelText(1), "New joystick file created");
    EXPECT_FALSE(f.editor.action("mnuEditUndo")->isEnabled());

    // New both: a cancel on the first still makes the second, and the last word is said anyway.
    f.nameDocument(DocKind::Joystick, "files/viper.b50", "BTN S3");
    // The macro document is unmodified, so New both asks about the joystick file alone and one
    // queued answer is enough.
    f.nameDocument(DocKind::Macro, "files/viper.m50", "FIRE=a", 0);
    f.prompts.expectMessage("viper.b50 has changed", Prompts::Cancel);
    f.editor.runMenuCommand(EditorCommands::mnuFileNewBoth);
    EXPECT_EQ(f.joy().fileName(), "viper.b50");
    EXPECT_EQ(f.mac().fileName(), "untitled.m50");
    EXPECT_EQ(f.mac().fileState(), -1);
    EXPECT_EQ(f.mum.panelText(8), "No macro file analysed");
    EXPECT_EQ(f.mum.panelText(1), "Done .... now what?");
}

TEST(EditorSave, FileMenuNamesTheDocumentThatCloseCloses)
{
    SaveFixture f;
    f.nameDocument(DocKind::Joystick, "files/viper.b50", "BTN S1", 0);
    f.nameDocument(DocKind::Macro, "files/hornet.m50", "FIRE=a", 0);
    f.editor.selectTab(2);
    // The File menu's own command refreshes the Close item's caption for the selected tab, so it
    // runs before the text is read.
    f.editor.runMenuCommand(EditorCommands::mnuFile);
    EXPECT_EQ(f.editor.action("mnuFileClose")->text(), "C&lose hornet.m50");
    f.editor.runMenuCommand(EditorCommands::mnuFileClose);
    EXPECT_EQ(f.mac().fileName(), "untitled.m50");
    EXPECT_EQ(f.joy().fileName(), "viper.b50");
}

TEST(EditorSave, PrintsTheHeaderAndThreePagesToAPdfPrinter)
{
    SaveFixture f;
    f.nameDocument(DocKind::Joystick, "files/viper.b50", "A\r\nB\r\nC", 0);
    RichTextBox* b = f.editor.JoystickText;
    b->setSelStart(0);
    b->setSelLength(b->TextLength());
    b->setSelFontSize(400); // one line a page between one-inch margins
    QPrinter printer(QPrinter::HighResolution);
    printer.setOutputFormat(QPrinter::PdfFormat);
    printer.setOutputFileName(f.dir.file("out.pdf"));
    printer.setPageOrientation(QPageLayout::Landscape);
    // The printer is lent by address and must outlive both print commands below.
    f.editor.files().setPrinter(&printer);

    f.prompts.expectMessage("Your printer is setup to print in Landscape.", Prompts::Yes);
    f.editor.runMenuCommand(EditorCommands::mnuFilePrintJoystick);
    EXPECT_EQ(printer.pageLayout().orientation(), QPageLayout::Portrait);
    // Three lines of text at one line a page make three pages.
    EXPECT_EQ(pdfPages(f.dir.read("out.pdf")), 3);
    EXPECT_EQ(f.mum.panelText(1), "Finished printing viper.b50");

    // An empty document prints nothing and says nothing.
    QFile::remove(f.dir.file("out.pdf"));
    // The macro document is still empty. With the earlier PDF removed, a new file would show that
    // something was printed, and the panel keeps the joystick file's message.
    f.editor.runMenuCommand(EditorCommands::mnuFilePrintMacro);
    EXPECT_FALSE(QFile::exists(f.dir.file("out.pdf")));
    EXPECT_EQ(f.mum.panelText(1), "Finished printing viper.b50");
}

TEST(EditorSave, EditCommandsFollowTheSelectionAndTheClipboard)
{
    SaveFixture f;
    f.nameDocument(DocKind::Joystick, "files/viper.b50", "BTN S1", 0);
    f.editor.selectTab(1);
    auto* mime = new QMimeData;
    QImage picture(4, 4, QImage::Format_RGB32);
    picture.fill(Qt::red);
    mime->setImageData(picture);
    // The clipboard takes ownership of the mime data, so the test doesn't delete it. It holds a
    // picture and no text, which is why Paste stays disabled below despite a full clipboard.
    QGuiApplication::clipboard()->setMimeData(mime);

    f.editor.JoystickText->setSelStart(0);
    f.editor.JoystickText->setSelLength(1);
    f.editor.views().UpdateCCPButtons();
    for (const char* item : {"mnuEditCut", "mnuEditCopy", "mnuEditDelete"})
        EXPECT_TRUE(f.editor.action(item)->isEnabled()) << item;
    EXPECT_TRUE(f.mum.toolbarButton(7)->isEnabled());
    EXPECT_TRUE(f.mum.toolbarButton(8)->isEnabled());
    EXPECT_FALSE(f.editor.action("mnuEditPaste")->isEnabled());
    EXPECT_FALSE(f.mum.toolbarButton(9)->isEnabled());

    QGuiApplication::clipboard()->setText("BTN");
    // Setting the start also drops the one-character selection, which turns Cut, Copy and Delete
    // off, while the text now on the clipboard turns Paste on.
    f.editor.JoystickText->setSelStart(0);
    f.editor.views().UpdateCCPButtons();
    for (const char* item : {"mnuEditCut", "mnuEditCopy", "mnuEditDelete"})
        EXPECT_FALSE(f.editor.action(item)->isEnabled()) << item;
    EXPECT_FALSE(f.mum.toolbarButton(7)->isEnabled());
    EXPECT_TRUE(f.editor.action("mnuEditPaste")->isEnabled());
    EXPECT_TRUE(f.mum.toolbarButton(9)->isEnabled());
}

} // namespace
