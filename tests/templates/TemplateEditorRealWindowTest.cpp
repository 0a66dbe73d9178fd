// The template editor in the frame: its menus in the frame's bar, its buttons and keys, its files, Tm.cfg,
// the default file, printing, the layout refresh and its tooltips; offscreen and under X with twm.
#include "TemplateEditorProgram.h"

#include "editor/documents/DocumentPrinting.h"
#include "platform/RichTextBox.h"
#include "platform/TextBox.h"
#include "platform/ToggleLabel.h"

#include <QLabel>
#include <QMenu>
#include <QPushButton>
#include <QToolBar>
#include <QToolButton>

namespace {

const QStringList kTemplateMenus{"&File", "&Edit", "&Colours", "&Window", "&Help"};

void setReadOnly(const QString& path)
{
    QFile::setPermissions(path, QFileDevice::ReadOwner | QFileDevice::ReadGroup | QFileDevice::ReadOther);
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
