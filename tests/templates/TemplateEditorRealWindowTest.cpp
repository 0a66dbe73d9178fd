// The template editor in the frame: its menus in the frame's bar, its buttons and keys, its files, Tm.cfg,
// the default file, printing, the layout refresh and its tooltips; offscreen and under X with twm.
#include "TemplateEditorProgram.h"
#include "support/FullDisk.h"

#include "composer/ComposerWindow.h"
#include "composer/EditorComposerLink.h"
#include "editor/macros/MacroListBox.h"
#include "editor/macros/MacroPanel.h"
#include "editor/documents/DocumentPrinting.h"
#include "editor/macros/EditorInsertion.h"
#include "keysyntax/EditorKestroLink.h"
#include "keysyntax/KestroWindow.h"
#include "platform/RichTextBox.h"
#include "platform/TextBox.h"
#include "platform/ToggleLabel.h"
#include "shell/MumToolbar.h"

#include <QLabel>
#include <QMenu>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QToolBar>
#include <QToolButton>

namespace {

const QStringList kTemplateMenus{"&File", "&Edit", "&Colours", "&Window", "&Help"};

void setReadOnly(const QString& path)
{
    QFile::setPermissions(path, QFileDevice::ReadOwner | QFileDevice::ReadGroup | QFileDevice::ReadOther);
}

// The program with the Composer and Kestro built in as main builds them in.
struct WithToolWindows : TemplateEditorProgram {
    EditorComposerLink composerLink{editor};
    EditorKestroLink kestroLink{editor};
    WithToolWindows()
    {
        ToolWindows tools = editor.toolWindows();
        tools.composer = [this](int tab) {
            ComposerWindow::showComposer(state, editor.insertion().service(), composerLink, prompts, tab);
        };
        tools.kestro = [this] { RAWform::showKestro(state, kestroLink); };
        editor.setToolWindows(tools);
    }
    ~WithToolWindows()
    {
        for (ToolWindow w : {ToolWindow::Composer, ToolWindow::Kestro})
            delete state.windows.loaded(w);
    }
};

// The action of a Window menu that brings forward the child window of that title.
QAction* windowEntry(QMenu* windowMenu, const QString& title)
{
    for (QAction* a : windowMenu->actions())
        if (!a->isSeparator() && a->text().endsWith(title))
            return a;
    return nullptr;
}

// The frame's close answered `answer` for the editor's `document`, then Cancel for the untitled template.
void closeCancelledByTheTemplate(TemplateEditorProgram& p, const QString& document, Prompts::Answer answer)
{
    p.prompts.expectMessage(document + " has changed and isn't saved. Do you want to save it before exiting?", answer)
        .expectMessage("untitled.rtf has changed and isn't saved. Do you want to save it before exiting?", Prompts::Cancel);
    EXPECT_FALSE(p.mum.close());
}

// ---- The window in the frame ----

TEST(TemplateEditorRealWindow, OpensInTheFrameWithItsOwnMenusAndComesForwardAgain)
{
    TemplateEditorProgram p;
    ASSERT_TRUE(UserInput::activate(&p.mum));
    TemplateForm& f = p.open();
    EXPECT_EQ(f.subWindow()->windowTitle(), "Template Editor");
    EXPECT_EQ(p.mum.mdiArea()->activeSubWindow(), f.subWindow());
    EXPECT_TRUE(p.mum.Toolbar1()->isHidden());
    EXPECT_EQ(p.shownMenuTexts(), kTemplateMenus);
    EXPECT_EQ(itemTexts(f.menu("mnuFile")),
              (QStringList{"&New", "&Open", "&Save", "Save &as", "-", "Set as &default", "&Load default", "-", "&Print",
                           "-", "&Close Template Editor"}));
    EXPECT_EQ(f.action("mnuFileLoadDefault")->shortcut(), QKeySequence("Ctrl+O"));
    EXPECT_EQ(f.action("mnuFileOpen")->shortcut(), QKeySequence("F8"));
    EXPECT_TRUE(itemTexts(f.menu("mnuEdit")).contains("Tm.cf&g "));
    // Its first state: an untitled template in the templates folder, no default file.
    EXPECT_EQ(f.Text1->text(), "untitled.rtf");
    EXPECT_EQ(f.TemplateFolder, p.dir.file("Templates") + "/");
    EXPECT_EQ(f.TemplateFilePath, p.inTemplates("untitled.rtf"));
    EXPECT_EQ(f.TemplateModified, 0);
    EXPECT_FALSE(f.Command2->isEnabled());
    EXPECT_EQ(f.Command2->toolTip(), "Open default template/text file (see Preferences)");
    EXPECT_EQ(f.TemplateText->BackColor(), winColour(p.state.colours.BackgroundColour));
    EXPECT_EQ(f.TemplateText->SelIndent(), 20);
    // The text has the keyboard, and panel 1 says so.
    EXPECT_EQ(p.panel(), "Editing untitled.rtf");
    EXPECT_TRUE(UserInput::waitFor([&] { return f.TemplateText->editor()->hasFocus(); }));
    // Print shows a printer: the desktop's own, else the one of the main toolbar's Print button.
    const QImage printer = f.CmndPrint->icon().pixmap(20).toImage();
    EXPECT_FALSE(printer.isNull());
    if (!QIcon::hasThemeIcon(QStringLiteral("document-print")))
        EXPECT_EQ(printer, QIcon(MumToolbar::pictureFor(5)).pixmap(20).toImage());
    // The strip's captions fit, side by side, whatever the desktop's font.
    EXPECT_GE(f.Label1->width(), f.Label1->sizeHint().width());
    EXPECT_GE(f.Command2->width(), f.Command2->sizeHint().width());
    EXPECT_LE(f.ColourLabel1->geometry().right(), f.Label1->x());
    EXPECT_LE(f.Label1->geometry().right(), f.Text1->x());
    EXPECT_LE(f.Text1->geometry().right(), f.Command2->x());

    // The editor's menus and toolbar come back with it, the template editor's with the template editor.
    p.mum.mdiArea()->setActiveSubWindow(p.editor.subWindow());
    ASSERT_TRUE(UserInput::waitFor([&] { return !p.mum.Toolbar1()->isHidden(); }));
    EXPECT_FALSE(p.shownMenuTexts().contains("&Colours"));
    EXPECT_GT(p.shownMenuTexts().size(), kTemplateMenus.size());
    p.mum.mdiArea()->setActiveSubWindow(f.subWindow());
    ASSERT_TRUE(UserInput::waitFor([&] { return p.mum.Toolbar1()->isHidden(); }));
    EXPECT_EQ(p.shownMenuTexts(), kTemplateMenus);

    // A second opening brings the one window forward; closing it unloads it and its menus go.
    p.mum.mdiArea()->setActiveSubWindow(p.editor.subWindow());
    EXPECT_EQ(&p.open(), &f);
    EXPECT_EQ(p.mum.mdiArea()->activeSubWindow(), f.subWindow());
    p.menu("mnuFileClose");
    ASSERT_TRUE(UserInput::waitFor([&] { return p.form() == nullptr; }));
    EXPECT_NE(p.shownMenuTexts(), kTemplateMenus);
    p.prompts.finish();
}

// ---- Opening ----

TEST(TemplateEditorRealWindow, OpenDecidesByContentAndRefusesWhatIsNoText)
{
    TemplateEditorProgram p;
    TemplateForm& f = p.open();
    const QString coloured = p.dir.write("elsewhere/looks plain é.txt", kRedRtf);
    p.openFile(coloured);
    EXPECT_EQ(f.TemplateText->Text(), "BTN S1 /P X");
    EXPECT_EQ(colourAt(*f.TemplateText, 0), QColor(255, 0, 0));
    EXPECT_EQ(colourAt(*f.TemplateText, 8), QColor(Qt::black));
    EXPECT_EQ(f.TemplateFilePath, coloured);
    EXPECT_EQ(f.TemplateFileName, "looks plain é.txt");
    EXPECT_EQ(f.Text1->text(), "looks plain é.txt");
    EXPECT_EQ(f.TemplateModified, 0);
    EXPECT_EQ(p.panel(), coloured + " was opened successfully");
    // The Open dialog: the six entries, the templates folder, the last name chosen offered again.
    const ScriptedPrompts::Shown& shown = p.prompts.last();
    EXPECT_EQ(shown.file.filter.count('|'), 11);
    EXPECT_EQ(shown.file.folder, f.TemplateFolder);

    // An ".rtf" holding plain text shows that text.
    p.openFile(p.dir.write("plain.rtf", "Rem plain\r\n"));
    EXPECT_EQ(f.TemplateText->Text(), "Rem plain\r\n");
    EXPECT_EQ(p.prompts.last().file.fileName, coloured);

    // A binary file and a missing one are refused by the editor's rule: nothing changes.
    p.type("x");
    ASSERT_EQ(f.TemplateModified, 1);
    const QString text = f.TemplateText->Text();
    const QString binary = p.dir.write("picture.bmp", QByteArray("BM\0\0\x01", 5));
    p.prompts.expectMessage("plain.rtf has changed and isn't saved", Prompts::No);
    p.prompts.expectOpenFile(binary).expectMessage(binary + " doesn't look like a text file, so I haven't opened it.");
    p.menu("mnuFileOpen");
    p.prompts.expectMessage("plain.rtf has changed", Prompts::No);
    p.prompts.expectOpenFile(p.dir.file("gone.txt")).expectMessage("I couldn't read " + p.dir.file("gone.txt"));
    p.menu("mnuFileOpen");
    EXPECT_EQ(p.prompts.last().title, "Can't open file");
    EXPECT_EQ(f.TemplateText->Text(), text);
    EXPECT_EQ(f.TemplateFilePath, p.dir.file("plain.rtf"));
    EXPECT_EQ(f.Text1->text(), "plain.rtf");
    EXPECT_EQ(f.TemplateModified, 1);

    // Cancel in the question, or in the dialog, changes nothing either.
    p.prompts.expectMessage("plain.rtf has changed", Prompts::Cancel);
    p.menu("mnuFileOpen");
    p.prompts.expectMessage("plain.rtf has changed", Prompts::No).expectOpenFile(std::nullopt);
    p.menu("mnuFileOpen");
    EXPECT_EQ(f.TemplateText->Text(), text);
    EXPECT_EQ(f.TemplateModified, 1);
    p.prompts.finish();
}

// ---- Saving ----

TEST(TemplateEditorRealWindow, SaveSendsRtfTemplatesToTheTemplatesFolderAndPlainFilesBackHome)
{
    TemplateEditorProgram p;
    ASSERT_TRUE(UserInput::activate(&p.mum));
    TemplateForm& f = p.open();
    const QString source = p.dir.write("elsewhere/a.rtf", kRedRtf);
    p.openFile(source);
    p.type("Rem ");
    QTest::mouseClick(f.Command1[1], Qt::LeftButton);
    EXPECT_EQ(p.dir.read("elsewhere/a.rtf"), kRedRtf);
    EXPECT_TRUE(p.dir.read("Templates/a.rtf").startsWith("{\\rtf1"));
    EXPECT_EQ(f.TemplateFilePath, p.inTemplates("a.rtf"));
    EXPECT_EQ(f.TemplateModified, 0);
    EXPECT_EQ(p.panel(), p.inTemplates("a.rtf") + " was saved successfully");
    p.openFile(p.inTemplates("a.rtf"));
    EXPECT_EQ(f.TemplateText->Text(), "Rem BTN S1 /P X");
    EXPECT_EQ(colourAt(*f.TemplateText, 4), QColor(255, 0, 0));

    // A text file goes back to its folder as CR LF Windows-1252.
    const QString notes = p.dir.write("home/notes.txt", "one\ntwo\n");
    p.openFile(notes);
    p.type("\xC3\xA9"); // é
    QTest::mouseClick(f.Command1[1], Qt::LeftButton);
    EXPECT_EQ(p.dir.read("home/notes.txt"), QByteArray("\xE9one\r\ntwo\r\n"));
    EXPECT_EQ(f.TemplateModified, 0);
    EXPECT_FALSE(QFile::exists(p.inTemplates("notes.txt")));
    p.prompts.finish();
}

TEST(TemplateEditorRealWindow, ANameTypedAndCtrlSKeepsItButTheSaveButtonAddsRtf)
{
    TemplateEditorProgram p;
    ASSERT_TRUE(UserInput::activate(&p.mum));
    TemplateForm& f = p.open();
    p.type("Rem typed");
    // Ctrl+S with the name box focused: the name as typed, plain text in the current file's folder.
    f.Text1->setFocus();
    ASSERT_TRUE(UserInput::waitFor([&] { return f.Text1->hasFocus(); }));
    ASSERT_TRUE(UserInput::type("notes.txt"));
    ASSERT_TRUE(UserInput::keys("ctrl+s"));
    ASSERT_TRUE(UserInput::waitFor([&] { return QFile::exists(p.inTemplates("notes.txt")); }));
    EXPECT_EQ(p.dir.read("Templates/notes.txt"), "Rem typed");
    EXPECT_EQ(f.TemplateFilePath, p.inTemplates("notes.txt"));
    EXPECT_EQ(f.TemplateFileName, "notes.txt");
    EXPECT_EQ(f.TemplateModified, 0);

    // The Save button takes the focus first: the box's rule makes the name an RTF template.
    p.type("!");
    f.Text1->setFocus();
    ASSERT_TRUE(UserInput::waitFor([&] { return f.Text1->hasFocus(); }));
    f.Text1->setText("notes.txt");
    QTest::mouseClick(f.Command1[1], Qt::LeftButton);
    EXPECT_EQ(f.Text1->text(), "notes.txt.rtf");
    EXPECT_TRUE(p.dir.read("Templates/notes.txt.rtf").startsWith("{\\rtf1"));
    EXPECT_EQ(f.TemplateModified, 0);

    // A box the user empties becomes the untitled name as it loses the focus.
    f.Text1->setFocus();
    ASSERT_TRUE(UserInput::waitFor([&] { return f.Text1->hasFocus(); }));
    f.Text1->clear();
    f.TemplateText->editor()->setFocus();
    ASSERT_TRUE(UserInput::waitFor([&] { return !f.Text1->hasFocus(); }));
    EXPECT_EQ(f.Text1->text(), "untitled.rtf");
    p.prompts.finish();
}

// The name box's rule waits for the user to leave the box: a menu or a dialog taking the keyboard for a
// moment is no leaving, nor is the keyboard going back to the text after a save.
TEST(TemplateEditorRealWindow, TheNameBoxRuleWaitsForTheUserToLeaveTheBox)
{
    TemplateEditorProgram p;
    ASSERT_TRUE(UserInput::activate(&p.mum));
    TemplateForm& f = p.open();
    p.type("Rem typed");
    const auto typeIntoNameBox = [&](const QString& name) {
        return UserInput::click(f.Text1) && UserInput::waitFor([&] { return f.Text1->hasFocus(); })
               && UserInput::type(name);
    };
    // File > Save from the menu bar: the name as typed, plain text, the box unchanged.
    ASSERT_TRUE(typeIntoNameBox("notes.txt"));
    ASSERT_TRUE(p.chooseFromMenuBar("mnuFile", "mnuFileSave"));
    ASSERT_TRUE(UserInput::waitFor([&] { return QFile::exists(p.inTemplates("notes.txt")); }));
    EXPECT_EQ(p.dir.read("Templates/notes.txt"), "Rem typed");
    EXPECT_FALSE(QFile::exists(p.inTemplates("notes.txt.rtf")));
    EXPECT_EQ(f.TemplateFileName, "notes.txt");
    EXPECT_EQ(f.Text1->text(), "notes.txt");

    // A dialog opened from the box (Save as, for a name reaching out of the folder) leaves the name as typed.
    p.prompts.showWindows(true);
    ASSERT_TRUE(typeIntoNameBox("../evil.txt"));
    p.prompts.expectSaveFile(std::nullopt);
    ASSERT_TRUE(UserInput::keys("ctrl+s"));
    ASSERT_TRUE(UserInput::waitFor(
        [&] { return p.prompts.shown().size() == 1 && p.mum.isActiveWindow() && f.Text1->hasFocus(); }));
    EXPECT_EQ(f.Text1->text(), "../evil.txt");
    EXPECT_FALSE(QFile::exists(p.dir.file("evil.txt.rtf")));
    EXPECT_FALSE(QFile::exists(p.dir.file("evil.txt")));

    // Leaving it for the text is what applies the rule.
    ASSERT_TRUE(UserInput::click(f.TemplateText->editor()->viewport()));
    ASSERT_TRUE(UserInput::waitFor([&] { return f.TemplateText->editor()->hasFocus(); }));
    EXPECT_EQ(f.Text1->text(), "../evil.txt.rtf");
    p.prompts.finish();
    UserInput::parkPointer();
}

TEST(TemplateEditorRealWindow, UntitledAndFolderReachingNamesGoToSaveAs)
{
    TemplateEditorProgram p;
    TemplateForm& f = p.open();
    p.type("Rem new");
    // After New the name is untitled: Save is Save as, which adds ".rtf" to a bare name.
    p.prompts.expectSaveFile(p.dir.file("chosen"));
    p.menu("mnuFileSave");
    const ScriptedPrompts::Shown& dialog = p.prompts.last();
    EXPECT_EQ(dialog.file.folder, f.TemplateFolder);
    EXPECT_TRUE(dialog.file.fileName.isEmpty());
    EXPECT_TRUE(p.dir.read("chosen.rtf").startsWith("{\\rtf1"));
    EXPECT_EQ(f.TemplateFilePath, p.dir.file("chosen.rtf"));
    EXPECT_EQ(f.Text1->text(), "chosen.rtf");
    EXPECT_EQ(f.TemplateModified, 0);

    // A name reaching another folder is never joined to one.
    p.type("x");
    f.Text1->setText("../up.txt");
    p.prompts.expectSaveFile(std::nullopt);
    p.menu("mnuFileSave");
    EXPECT_FALSE(QFile::exists(p.dir.file("up.txt")));
    EXPECT_EQ(f.TemplateModified, 1);

    // Save as onto an existing file asks first; No keeps it.
    p.dir.write("kept.txt", "old");
    p.prompts.expectSaveFile(p.dir.file("kept.txt")).expectMessage("kept.txt already exists", Prompts::No);
    p.menu("mnuFileSaveAs");
    EXPECT_EQ(p.dir.read("kept.txt"), "old");
    EXPECT_EQ(f.TemplateFilePath, p.dir.file("chosen.rtf"));

    // New on a modified template asks in its own words.
    p.prompts.expectMessage("../up.txt has changed and isn't saved. Do you want to save it before creating a new file?",
                            Prompts::No);
    p.menu("mnuFileNew");
    EXPECT_EQ(p.panel(), "New file created");
    EXPECT_TRUE(f.TemplateText->Text().isEmpty());
    EXPECT_EQ(f.TemplateFilePath, p.inTemplates("untitled.rtf"));
    EXPECT_EQ(f.Text1->text(), "untitled.rtf");
    EXPECT_EQ(f.TemplateModified, 0);
    p.prompts.finish();
}

TEST(TemplateEditorRealWindow, AReadOnlyTargetIsNeverReplacedAndTheTemplateStaysModified)
{
    TemplateEditorProgram p;
    TemplateForm& f = p.open();
    setReadOnly(p.dir.write("Templates/ro.rtf", "old"));
    p.type("Rem new");
    f.Text1->setText("ro.rtf");
    p.menu("mnuFileSave");
    EXPECT_EQ(p.dir.read("Templates/ro.rtf"), "old");
    EXPECT_EQ(f.TemplateModified, 1);
    EXPECT_EQ(p.panel(), "Warning: File not saved.");
    EXPECT_EQ(p.state.lastError.LastErrorTag, "TEMPLATE Command1_Click");
    EXPECT_EQ(f.TemplateFilePath, p.inTemplates("untitled.rtf"));

    // Save as takes the new path and name only once the write succeeded.
    setReadOnly(p.dir.write("ro2.txt", "old"));
    p.prompts.expectSaveFile(p.dir.file("ro2.txt")).expectMessage("ro2.txt already exists", Prompts::Yes);
    p.menu("mnuFileSaveAs");
    EXPECT_EQ(p.dir.read("ro2.txt"), "old");
    EXPECT_EQ(f.TemplateFilePath, p.inTemplates("untitled.rtf"));
    EXPECT_EQ(f.TemplateModified, 1);
    EXPECT_EQ(p.panel(), "Warning: File not saved.");
    EXPECT_EQ(p.state.lastError.LastErrorTag, "TEMPLATE mnuFileSaveAs_Click");

    // A plain save of characters Windows-1252 cannot hold asks first; No writes nothing.
    f.Text1->setText("greek.txt");
    p.type("\xCE\xA9"); // Ω
    p.prompts.expectMessage("greek.txt holds characters that a Windows-1252 file can't store", Prompts::No);
    p.menu("mnuFileSave");
    EXPECT_FALSE(QFile::exists(p.inTemplates("greek.txt")));
    EXPECT_EQ(f.TemplateModified, 1);
    p.prompts.finish();
}

// A disk that fills part-way through a template's save (a file-size limit here), plain or rich, small or
// past Qt's 16 KB write buffer: "not saved", the reason recorded, the old file whole, the template still
// modified.
TEST(TemplateEditorRealWindow, DiskFullPartWayKeepsTheOldTemplateAndSaysNotSaved)
{
    TemplateEditorProgram p;
    TemplateForm& f = p.open();
    for (const char* name : {"big.rtf", "big.txt"}) {
        for (qsizetype size : {9 * 1024, 40 * 1024}) {
            SCOPED_TRACE(testing::Message() << name << ", " << size << " bytes");
            const QByteArray old = "{\\rtf1 old template\\par}";
            p.dir.write(QStringLiteral("Templates/") + name, old);
            const QString text = joystickLines(size);
            f.TemplateText->setText(text);
            ASSERT_EQ(f.TemplateModified, 1);
            f.Text1->setText(QLatin1String(name));
            p.state.lastError = LastError();
            {
                FileSizeLimit full(4096);
                ASSERT_TRUE(full.active());
                p.menu("mnuFileSave");
            }
            EXPECT_EQ(p.dir.read(QStringLiteral("Templates/") + name), old);
            EXPECT_EQ(f.TemplateModified, 1);
            EXPECT_EQ(p.panel(), "Warning: File not saved.");
            EXPECT_TRUE(p.state.lastError.LastErrorDescription.contains(FileSizeLimit::reason()))
                << p.state.lastError.LastErrorDescription.toStdString();
            EXPECT_GT(text.size(), 4096);
        }
    }
    p.prompts.finish();
}

// ---- Closing ----

TEST(TemplateEditorRealWindow, AFailedSaveOnClosingKeepsTheWindowAndTheProgram)
{
    TemplateEditorProgram p;
    ASSERT_TRUE(UserInput::activate(&p.mum));
    TemplateForm& f = p.open();
    p.type("Rem unsaved");
    const auto yesThenCancel = [&] {
        p.prompts.expectMessage("untitled.rtf has changed and isn't saved. Do you want to save it before exiting?",
                                Prompts::Yes);
        p.prompts.expectSaveFile(std::nullopt);
        p.prompts.expectMessage("untitled.rtf wasn't saved. Exit Template Editor aborted.");
    };
    yesThenCancel();
    p.menu("mnuFileClose");
    EXPECT_EQ(p.prompts.shown().front().title, " Save untitled.rtf now?");
    EXPECT_EQ(p.prompts.last().title, "Ooops!");
    EXPECT_EQ(p.form(), &f);
    EXPECT_TRUE(f.subWindow()->isVisible());

    // At program exit the same: the program keeps running with the window open.
    yesThenCancel();
    p.mum.close();
    QCoreApplication::processEvents();
    EXPECT_TRUE(p.mum.isVisible());
    EXPECT_EQ(p.form(), &f);
    EXPECT_EQ(f.TemplateModified, 1);

    // Cancel keeps it too; No closes it, asked once.
    p.prompts.expectMessage("before exiting?", Prompts::Cancel);
    f.subWindow()->close();
    p.prompts.expectMessage("before exiting?", Prompts::No);
    p.menu("mnuFileClose");
    ASSERT_TRUE(UserInput::waitFor([&] { return p.form() == nullptr; }));
    p.prompts.finish();
}

TEST(TemplateEditorRealWindow, AtProgramExitTheQuestionIsAskedOnce)
{
    TemplateEditorProgram p;
    p.open();
    p.type("Rem unsaved");
    bool unloaded = false;
    QObject::connect(&p.mum, &Mum::unloaded, [&] { unloaded = true; });
    p.prompts.expectMessage("before exiting?", Prompts::No);
    p.mum.close();
    EXPECT_TRUE(unloaded);
    // Whatever closes the window afterwards does not ask again.
    if (TemplateForm* f = p.form())
        f->subWindow()->close();
    p.prompts.finish();
}

// The frame's close asks every document window first and unloads nothing until all agreed: No to the
// joystick file and Cancel to the template keep the editor, its documents and its tool windows.
TEST(TemplateEditorRealWindow, ACancelledExitKeepsEveryWindowLoadedAndTheNextOneAsksAgain)
{
    WithToolWindows p;
    ASSERT_TRUE(UserInput::activate(&p.mum));
    p.prompts.showWindows(true);
    p.nameDocument(DocKind::Joystick, "stick.b50", "Rem stick", 1);
    p.editor.action(QStringLiteral("mnuShowInsertWindow"))->trigger();
    p.editor.action(QStringLiteral("mnuInsertRAW"))->trigger();
    ASSERT_NE(p.state.windows.loaded(ToolWindow::Composer), nullptr);
    ASSERT_NE(p.state.windows.loaded(ToolWindow::Kestro), nullptr);
    TemplateForm& f = p.open();
    p.type("Rem template");

    closeCancelledByTheTemplate(p, "stick.b50", Prompts::No);
    EXPECT_TRUE(p.mum.isVisible());
    EXPECT_TRUE(p.editor.isLoaded());
    EXPECT_TRUE(p.editor.subWindow()->isVisible());
    EXPECT_EQ(p.editor.document(DocKind::Joystick).fileState(), 1);
    EXPECT_EQ(p.box(DocKind::Joystick).Text(), "Rem stick");
    for (ToolWindow w : {ToolWindow::Composer, ToolWindow::Kestro})
        EXPECT_TRUE(p.state.windows.loaded(w) && p.state.windows.loaded(w)->isVisible()) << int(w);
    EXPECT_EQ(p.form(), &f);
    EXPECT_EQ(f.TemplateModified, 1);
    // The editor's menus come back with it: it was not unloaded.
    p.mum.mdiArea()->setActiveSubWindow(p.editor.subWindow());
    ASSERT_TRUE(UserInput::waitFor([&] { return p.mum.shownMenus() == p.editor.menuBarActions(); }));
    EXPECT_GT(p.mum.shownMenus().size(), 2);

    // Closing again asks again; all agreed, everything unloads.
    bool unloaded = false;
    QObject::connect(&p.mum, &Mum::unloaded, [&] { unloaded = true; });
    p.prompts.expectMessage("stick.b50 has changed", Prompts::No).expectMessage("untitled.rtf has changed", Prompts::No);
    EXPECT_TRUE(p.mum.close());
    EXPECT_TRUE(unloaded);
    EXPECT_FALSE(p.editor.isLoaded());
    EXPECT_FALSE(p.state.windows.loaded(ToolWindow::Composer) && p.state.windows.loaded(ToolWindow::Composer)->isVisible());
    ASSERT_TRUE(UserInput::waitFor([&] { return p.form() == nullptr; })) << "the template editor unloads, unasked";
    p.prompts.finish();
}

// Yes to the macro file and Cancel in the template editor: the macro file was saved on the way out, which
// leaves the macro list alone; the program stays, and the next Save of the macro file lists its macros
// again.
TEST(TemplateEditorRealWindow, AMacroFileSavedOnACancelledExitListsItsMacrosAtTheNextSave)
{
    TemplateEditorProgram p;
    ASSERT_TRUE(UserInput::activate(&p.mum));
    const QString path = p.dir.write("viper.m50", "FIRE = SPC\r\n");
    p.prompts.expectOpenFile(path);
    p.editor.runMenuCommand(EditorCommands::MnuFileMacroLoad);
    const auto listed = [&] {
        QStringList names;
        if (const MacroListBox* all = p.editor.macroPanel().List1.value(0))
            for (int i = 0; i < all->count(); ++i)
                names << all->text(i);
        return names;
    };
    ASSERT_EQ(listed(), QStringList{"FIRE"});
    // Typed at the end of the macro file, as the user types.
    const auto typeAtTheEnd = [&](const QString& line) {
        p.mum.mdiArea()->setActiveSubWindow(p.editor.subWindow());
        p.editor.selectTab(2);
        return UserInput::activate(&p.mum) && UserInput::waitFor([&] { return p.editor.MacroText->editor()->hasFocus(); })
               && UserInput::keys("ctrl+End") && UserInput::type(line) && UserInput::keys("Return")
               && UserInput::waitFor([&] { return p.box(DocKind::Macro).Text().contains(line + "\r\n"); });
    };
    ASSERT_TRUE(typeAtTheEnd("GEAR = g"));
    TemplateForm& f = p.open();
    p.type("Rem template");

    closeCancelledByTheTemplate(p, "viper.m50", Prompts::Yes);
    EXPECT_TRUE(p.editor.isLoaded());
    EXPECT_EQ(p.form(), &f);
    EXPECT_EQ(p.dir.read("viper.m50"), "FIRE = SPC\r\nGEAR = g\r\n");
    EXPECT_EQ(listed(), QStringList{"FIRE"}) << "saving on the way out leaves the list as it was";

    // A macro added and saved with Save: the list shows it, and the one saved on the way out.
    ASSERT_TRUE(typeAtTheEnd("JUMP = j"));
    p.editor.action(QStringLiteral("mnuFileSave"))->trigger();
    EXPECT_EQ(p.dir.read("viper.m50"), "FIRE = SPC\r\nGEAR = g\r\nJUMP = j\r\n");
    EXPECT_EQ(listed(), (QStringList{"FIRE", "GEAR", "JUMP"}));
    p.prompts.finish();
}

// ---- Focus and messages ----

// However the user comes back to the template editor, typing goes into its text.
TEST(TemplateEditorRealWindow, EveryWayBackPutsTheKeyboardInTheText)
{
    TemplateEditorProgram p;
    ASSERT_TRUE(UserInput::activate(&p.mum));
    p.state.fileLocations.CandCCPath = p.dir.file("tm/TM.BAT");
    p.dir.write("tm/Tm.cfg", "x\r\ndldelay=25");
    TemplateForm& f = p.open();
    QPlainTextEdit* text = f.TemplateText->editor();
    const auto typedIntoText = [&](const QString& letters) {
        return UserInput::waitFor([&] { return p.mum.mdiArea()->activeSubWindow() == f.subWindow() && text->hasFocus(); })
               && UserInput::type(letters)
               && UserInput::waitFor([&] { return f.TemplateText->Text().contains(letters); });
    };
    const auto toTheEditor = [&](QMenu* windowMenu) {
        return p.chooseFromMenuBar(windowMenu, [&] { return windowEntry(windowMenu, p.editor.subWindow()->windowTitle()); })
               && UserInput::waitFor([&] { return p.mum.mdiArea()->activeSubWindow() == p.editor.subWindow(); });
    };
    ASSERT_TRUE(typedIntoText("ab"));

    // Window > the editor, then Shift+F11.
    ASSERT_TRUE(toTheEditor(f.menu("mnuWindow")));
    ASSERT_TRUE(UserInput::keys("shift+F11"));
    ASSERT_TRUE(typedIntoText("cd"));

    // The editor's Window menu.
    ASSERT_TRUE(toTheEditor(f.menu("mnuWindow")));
    QMenu* editorWindows = p.editor.menu(QStringLiteral("mnuWindow"));
    ASSERT_TRUE(p.chooseFromMenuBar(editorWindows, [&] { return windowEntry(editorWindows, "Template Editor"); }));
    ASSERT_TRUE(typedIntoText("ef"));

    // The editor's Tm.cfg command: "dldelay" selected, and what is typed replaces it.
    ASSERT_TRUE(toTheEditor(f.menu("mnuWindow")));
    p.prompts.expectMessage("has changed and isn't saved. Do you want to save it before opening another file?", Prompts::No);
    ASSERT_TRUE(p.chooseFromMenuBar(p.editor.menu(QStringLiteral("mnuSend")),
                                    [&] { return p.editor.action(QStringLiteral("mnuEditTmCFG")); }));
    ASSERT_TRUE(UserInput::waitFor([&] { return f.Text1->text() == "Tm.cfg"; }));
    EXPECT_EQ(f.TemplateText->SelText(), "dldelay");
    ASSERT_TRUE(typedIntoText("gh"));
    EXPECT_EQ(f.TemplateText->Text(), "x\r\ngh=25");
    p.prompts.finish();
    UserInput::parkPointer();
}

// A command's message in panel 1 outlives the dialog it came from; a click in the text or the keyboard
// going there from another control still say "Editing".
TEST(TemplateEditorRealWindow, ACommandsMessageOutlivesItsDialog)
{
    TemplateEditorProgram p;
    ASSERT_TRUE(UserInput::activate(&p.mum));
    TemplateForm& f = p.open();
    p.prompts.showWindows(true);
    QPlainTextEdit* text = f.TemplateText->editor();
    const auto backInTheText = [&](size_t prompts) {
        return UserInput::waitFor(
            [&] { return p.prompts.shown().size() == prompts && p.mum.isActiveWindow() && text->hasFocus(); });
    };

    const QString opened = p.dir.write("opened.txt", "Rem opened");
    p.prompts.expectOpenFile(opened);
    ASSERT_TRUE(p.chooseFromMenuBar("mnuFile", "mnuFileOpen"));
    ASSERT_TRUE(backInTheText(1));
    EXPECT_EQ(p.panel(), f.TemplateFilePath + " was opened successfully");

    p.type("!");
    p.prompts.expectMessage("has changed and isn't saved. Do you want to save it before creating a new file?", Prompts::No);
    ASSERT_TRUE(p.chooseFromMenuBar("mnuFile", "mnuFileNew"));
    ASSERT_TRUE(backInTheText(2));
    EXPECT_EQ(p.panel(), "New file created");

    p.type("Rem new");
    p.prompts.expectSaveFile(p.inTemplates("kept.rtf"));
    ASSERT_TRUE(p.chooseFromMenuBar("mnuFile", "mnuFileSave"));
    ASSERT_TRUE(backInTheText(3));
    EXPECT_EQ(p.panel(), p.inTemplates("kept.rtf") + " was saved successfully");

    // The refresh's own triggers: a press in the text, and the keyboard coming in from the name box.
    ASSERT_TRUE(UserInput::click(text->viewport()));
    ASSERT_TRUE(UserInput::waitFor([&] { return p.panel() == "Editing kept.rtf"; }));
    ASSERT_TRUE(UserInput::click(f.Text1));
    ASSERT_TRUE(UserInput::waitFor([&] { return f.Text1->hasFocus(); }));
    p.mum.setPanelText(1, QStringLiteral("elsewhere"));
    ASSERT_TRUE(UserInput::keys("Tab"));
    ASSERT_TRUE(UserInput::waitFor([&] { return text->hasFocus(); }));
    EXPECT_EQ(p.panel(), "Editing kept.rtf");
    p.prompts.finish();
    UserInput::parkPointer();
}

// ---- Tm.cfg ----

TEST(TemplateEditorRealWindow, TheEditorsTmCfgCommandOpensItAndSelectsDldelay)
{
    TemplateEditorProgram p;
    p.state.fileLocations.CandCCPath = p.dir.file("tm/TM.BAT");
    const QString cfg = p.dir.write("tm/Tm.cfg", "x\r\ndldelay=25");
    p.editor.action(QStringLiteral("mnuEditTmCFG"))->trigger();
    TemplateForm* f = p.form();
    ASSERT_NE(f, nullptr);
    EXPECT_EQ(f->TemplateText->Text(), "x\r\ndldelay=25");
    EXPECT_EQ(f->Text1->text(), "Tm.cfg");
    EXPECT_EQ(f->TemplateFilePath, cfg);
    EXPECT_EQ(f->TemplateModified, 0);
    EXPECT_EQ(f->TemplateText->SelStart(), 3);
    EXPECT_EQ(f->TemplateText->SelText(), "dldelay");

    // Saved back where it came from, as plain text.
    f->TemplateText->setSelLength(0);
    p.type("0");
    p.menu("mnuFileSave");
    EXPECT_EQ(p.dir.read("tm/Tm.cfg"), "x\r\n0dldelay=25");

    // A modified template is not replaced unasked: Cancel keeps it.
    p.type("1");
    p.prompts.expectMessage("Tm.cfg has changed and isn't saved. Do you want to save it before opening another file?",
                            Prompts::Cancel);
    p.menu("mnuEditTmCFG");
    EXPECT_EQ(f->TemplateText->Text(), "x\r\n01dldelay=25");
    EXPECT_EQ(f->TemplateModified, 1);
    p.prompts.finish();
}

TEST(TemplateEditorRealWindow, WithoutTmCfgItSaysWhereItLookedAndChangesNothing)
{
    TemplateEditorProgram p;
    p.state.fileLocations.CandCCPath = p.dir.file("tm/TM.BAT");
    TemplateForm& f = p.open();
    p.type("Rem mine");
    p.prompts.expectMessage("Hmmm...I couldn't find your Tm.cfg file - I was looking for it here: " + p.dir.file("tm/tm.cfg"));
    p.editor.action(QStringLiteral("mnuEditTmCFG"))->trigger();
    EXPECT_EQ(p.prompts.last().title, "Couldn't locate Tm.cfg");
    EXPECT_EQ(f.TemplateText->Text(), "Rem mine");
    EXPECT_EQ(f.Text1->text(), "untitled.rtf");
    EXPECT_EQ(f.TemplateModified, 1);
    p.prompts.finish();
}

// ---- The default file ----

TEST(TemplateEditorRealWindow, TheDefaultFileOpensFromItsButtonAndLoadDefault)
{
    TemplateEditorProgram p;
    ASSERT_TRUE(UserInput::activate(&p.mum));
    TemplateForm& f = p.open();
    // No default: the button is off and Ctrl+O says so.
    p.prompts.expectMessage("You don't have a default template to open. You can set one here or in Preferences.");
    f.TemplateText->editor()->setFocus();
    ASSERT_TRUE(UserInput::keys("ctrl+o"));
    ASSERT_TRUE(UserInput::waitFor([&] { return !p.prompts.shown().empty(); }));
    EXPECT_EQ(p.prompts.last().title, "Have a beer instead");

    // Set as default after a cancelled Save as keeps the old default.
    p.state.fileLocations.TextFilePath = p.dir.file("old.txt");
    p.type("Rem default");
    p.prompts.expectSaveFile(std::nullopt);
    p.menu("mnuFileSetAsDefault");
    EXPECT_EQ(p.state.fileLocations.TextFilePath, p.dir.file("old.txt"));
    EXPECT_FALSE(f.Command2->isEnabled());

    // After a save it is the default, written to the settings file, and the button opens it.
    f.Text1->setText("mine.rtf");
    p.menu("mnuFileSetAsDefault");
    EXPECT_EQ(p.state.fileLocations.TextFilePath, p.inTemplates("mine.rtf"));
    EXPECT_TRUE(QString::fromUtf8(p.dir.read("Tarvik2.ini")).contains("TextFilePath=" + p.inTemplates("mine.rtf")));
    EXPECT_TRUE(f.Command2->isEnabled());
    p.menu("mnuFileNew");
    QTest::mouseClick(f.Command2, Qt::LeftButton);
    EXPECT_EQ(f.TemplateText->Text(), "Rem default");
    EXPECT_EQ(f.Text1->text(), "mine.rtf");
    EXPECT_EQ(f.TemplateModified, 0);
    EXPECT_EQ(f.Command2->toolTip(), "Open " + p.inTemplates("mine.rtf"));

    // The next load opens it at once.
    p.menu("mnuFileClose");
    ASSERT_TRUE(UserInput::waitFor([&] { return p.form() == nullptr; }));
    TemplateForm& again = p.open();
    EXPECT_EQ(again.TemplateText->Text(), "Rem default");
    EXPECT_EQ(again.TemplateFilePath, p.inTemplates("mine.rtf"));
    EXPECT_TRUE(again.Command2->isEnabled());

    // A default that has gone switches the button off when it is tried.
    QFile::remove(p.inTemplates("mine.rtf"));
    QTest::mouseClick(again.Command2, Qt::LeftButton);
    EXPECT_FALSE(again.Command2->isEnabled());
    EXPECT_EQ(again.Command2->toolTip(), "Open default template/text file (see Preferences)");
    p.prompts.finish();
}

// ---- Printing ----

TEST(TemplateEditorRealWindow, PrintsUnderTheHeaderOnPageOneAndNothingWhenEmpty)
{
    TemplateEditorProgram p;
    TemplateForm& f = p.open();
    f.setToday([] { return QDate(2026, 12, 15); });
    p.menu("mnuFilePrint");
    EXPECT_FALSE(QFile::exists(p.dir.file("out.pdf")));
    EXPECT_TRUE(f.lastPrintedPages().isEmpty());

    QStringList lines;
    for (int i = 0; i < 130; ++i)
        lines << QStringLiteral("BTN S%1 /P X").arg(i);
    f.TemplateText->setText(lines.join("\r\n"));
    QTest::mouseClick(f.CmndPrint, Qt::LeftButton);
    const QList<QStringList>& pages = f.lastPrintedPages();
    ASSERT_EQ(pages.size(), 3);
    EXPECT_EQ(pages[0].mid(0, 4), (QStringList{"", "untitled.rtf", datePrintedLine(QDate(2026, 12, 15)), ""}));
    EXPECT_FALSE(pages[1].contains("untitled.rtf"));
    EXPECT_EQ(p.panel(), "Finished printing untitled.rtf");
    EXPECT_TRUE(p.dir.read("out.pdf").startsWith("%PDF"));
    EXPECT_EQ(f.TemplateModified, 1); // printing leaves the state
    p.prompts.finish();
}

// ---- Layout and tooltips ----

TEST(TemplateEditorRealWindow, TheLayoutRefreshKeepsColoursAndRunsOnActivationAfterAFontChange)
{
    TemplateEditorProgram p;
    ASSERT_TRUE(UserInput::activate(&p.mum));
    TemplateForm& f = p.open();
    p.openFile(p.dir.write("red.rtf", kRedRtf));
    f.TemplateText->setSelStart(0);
    f.TemplateText->setSelLength(3);
    f.TemplateText->setSelItalic(true);

    p.state.colours.TextFontName = QStringLiteral("DejaVu Sans");
    p.state.colours.TextFontSize = 14;
    p.state.changeFlags.TemplateFontChanged = 1;
    p.mum.mdiArea()->setActiveSubWindow(p.editor.subWindow());
    p.mum.mdiArea()->setActiveSubWindow(f.subWindow());
    ASSERT_TRUE(UserInput::waitFor([&] { return p.state.changeFlags.TemplateFontChanged == 0; }));
    EXPECT_EQ(f.TemplateText->SelStart(), 0);
    EXPECT_EQ(f.TemplateText->SelLength(), 0);
    EXPECT_EQ(colourAt(*f.TemplateText, 1), QColor(255, 0, 0));
    EXPECT_FALSE(f.TemplateText->SelItalic());
    EXPECT_EQ(f.TemplateText->SelFontName(), "DejaVu Sans");
    EXPECT_EQ(f.TemplateText->SelFontSize(), 14);
    EXPECT_EQ(colourAt(*f.TemplateText, 8), QColor(Qt::black));
    EXPECT_EQ(f.TemplateText->SelIndent(), 20);
}

TEST(TemplateEditorRealWindow, TooltipsFollowTheOption)
{
    TemplateEditorProgram p;
    TemplateForm& f = p.open();
    const std::vector<QWidget*> strip{f.Command1[2], f.Command1[0], f.Command1[1], f.CmndPrint,
                                      f.ColourLabel1, f.Text1,      f.ToggleButton1, f.Command2};
    EXPECT_EQ(f.Command1[2]->toolTip(), "New template/text file");
    EXPECT_EQ(f.Text1->toolTip(), "Enter a filename to save current template as");
    EXPECT_EQ(f.ToggleButton1->toolTip(), "Turn word wrapping on/off");
    p.state.options.OKtoShowToolTips = 0;
    p.state.tooltipsChanged.TemplateTooltipsChanged = 1;
    f.UpdateTooltips();
    for (QWidget* w : strip)
        EXPECT_TRUE(w->toolTip().isEmpty()) << w->objectName().toStdString();
    EXPECT_EQ(p.state.tooltipsChanged.TemplateTooltipsChanged, 0);
}

} // namespace
