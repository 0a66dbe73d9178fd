// The Composer's templates tab: the list of the templates folder, the preview and the inserts, driven by
// mouse through the window, against the recording editor and against the real one.
#include "composer/ComposerTemplates.h"
#include "composer/EditorComposerLink.h"
#include "composer/RecordedComposer.h"

#include "editor/window/Editor.h"
#include "editor/macros/InsertionFixture.h"
#include "platform/RichTextBox.h"
#include "support/NotRegularFiles.h"

#include <QApplication>
#include <QFile>
#include <QListWidget>
#include <QMenu>
#include <QPointer>
#include <QPushButton>
#include <QTabWidget>
#include <QTest>
#include <gtest/gtest.h>

#include <functional>
#include <utility>

#include <sys/stat.h>

namespace {

// Its last line ends with a paragraph mark: a line end, which the preview shows.
const QByteArray kRedRtf = "{\\rtf1\\ansi{\\fonttbl{\\f0 Courier New;}}{\\colortbl ;\\red255\\green0\\blue0;}"
                           "\\pard\\f0\\cf1 BTN S1\\cf0  /P X\\par}";

// A template folder with b.txt, a.rtf (red text) and C.rtf, and a hidden and a foreign file.
void writeTemplates(const TempFolder& dir)
{
    // The names are written out of order and in mixed case. A sort by character code would put
    // C.rtf before a.rtf, so the order a, b, C proves that case is ignored.
    dir.write("Templates/b.txt", "Rem b\r\n");
    dir.write("Templates/a.rtf", kRedRtf);
    dir.write("Templates/C.rtf", "{\\rtf1\\ansi C\\par}");
    dir.write("Templates/.hidden.txt", "no");
    dir.write("Templates/notes.doc", "no");
}

// The templates are on disk before the tab is first shown, because showing it fills the list. A
// test that needs other files changes the folder between the constructor and show(). The other
// helpers read the window through w, so the tests call show() first.
struct Window : ComposerOnRecorder {
    Window() { writeTemplates(dir); }
    ComposerTemplates& show() { return *ComposerOnRecorder::show(6).templates; }
    QStringList listed() const
    {
        QStringList names;
        for (int i = 0; i < w->templates->Templates->count(); ++i)
            names << w->templates->Templates->item(i)->text();
        return names;
    }
    void clickRow(int row)
    {
        QListWidget* list = w->templates->Templates;
        // An item view takes its mouse events on the viewport, and visualItemRect gives the row's
        // place in the viewport's coordinates.
        QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, list->visualItemRect(list->item(row)).center());
    }
};

} // namespace

TEST(TemplateNames, RichThenPlainWithoutHiddenSortedWithoutRegardToCase)
{
    TempFolder dir;
    writeTemplates(dir);
    // An extension in capitals counts as well.
    dir.write("Templates/D.TXT", "d");
    // A folder with a fitting extension must stay out of the list, which is for files.
    QDir().mkpath(dir.file("Templates/folder.rtf"));
    EXPECT_EQ(Composer::templateFileNames(dir.file("Templates")),
              (QStringList{QStringLiteral("a.rtf"), QStringLiteral("b.txt"), QStringLiteral("C.rtf"), QStringLiteral("D.TXT")}));
    EXPECT_TRUE(Composer::templateFileNames(dir.file("missing")).isEmpty());
}

TEST(ComposerTemplates, TheListIsSortedWithoutRegardToCaseAndTheFirstIsPreviewedInItsColours)
{
    Window t;
    ComposerTemplates& c = t.show();
    EXPECT_EQ(t.listed(), (QStringList{QStringLiteral("a.rtf"), QStringLiteral("b.txt"), QStringLiteral("C.rtf")}));
    EXPECT_EQ(c.Templates->currentRow(), 0);
    // The first blank after \cf0 only ends the control word and the second is text, hence one
    // blank before /P. The 11 characters and the line end make 13, the length that the caret
    // positions in the insert tests build on.
    EXPECT_EQ(c.TemplatesPreview->Text(), QStringLiteral("BTN S1 /P X\r\n"));
    // BTN lies inside the part that the template sets in red, so its colour shows that the preview
    // kept the formatting.
    c.TemplatesPreview->setSelStart(0);
    c.TemplatesPreview->setSelLength(3);
    EXPECT_EQ(c.TemplatesPreview->SelColor(), QColor(255, 0, 0));
    EXPECT_EQ(c.Templates->toolTip(), QStringLiteral("a.rtf"));

    t.clickRow(1);
    EXPECT_EQ(c.TemplatesPreview->Text(), QStringLiteral("Rem b\r\n"));
    EXPECT_EQ(c.LastTemplateIndex, 1);
    EXPECT_EQ(c.Templates->toolTip(), QStringLiteral("b.txt"));
    // Turning to the tab again shows the first template.
    t.w->selectTab(0);
    t.w->selectTab(6);
    EXPECT_EQ(c.TemplatesPreview->Text(), QStringLiteral("BTN S1 /P X\r\n"));
}

// The preview loads a template as the template editor does: by what the file holds, not by its name.
TEST(ComposerTemplates, ThePreviewDecidesByContentAndRefusesWhatIsNoText)
{
    Window t;
    // Without these two, the sorted rows are a coloured.txt, b.txt, c.rtf and d.txt, numbered 0 to
    // 3, which the clicks below count on.
    QFile::remove(t.dir.file("Templates/a.rtf"));
    QFile::remove(t.dir.file("Templates/C.rtf"));
    t.dir.write("Templates/a coloured.txt", kRedRtf);
    t.dir.write("Templates/c.rtf", "Rem plain\r\n");
    // The length is given because the text has a zero byte in it: built from the literal alone,
    // the array would end after MZ.
    t.dir.write("Templates/d.txt", QByteArray("MZ\0\x90", 4));
    ComposerTemplates& c = t.show();
    EXPECT_EQ(c.TemplatesPreview->Text(), QStringLiteral("BTN S1 /P X\r\n"));
    c.TemplatesPreview->setSelStart(0);
    c.TemplatesPreview->setSelLength(3);
    EXPECT_EQ(c.TemplatesPreview->SelColor(), QColor(255, 0, 0));
    t.clickRow(2);
    EXPECT_EQ(c.TemplatesPreview->Text(), QStringLiteral("Rem plain\r\n"));
    t.prompts.expectMessage(QStringLiteral("d.txt doesn't look like a text file, so I haven't opened it."));
    t.clickRow(3);
    // A refusal empties the preview, so the text of c.rtf does not stay on view under the name of
    // d.txt.
    EXPECT_TRUE(c.TemplatesPreview->Text().isEmpty());
    EXPECT_EQ(t.state.lastError.LastErrorTag, QStringLiteral("PLUGIN Templates_Click"));
    t.prompts.finish();
}

// A template that is no regular file (a device through a link, a FIFO) is refused with its true reason,
// once, when it is previewed first on turning to the tab, and again once each time it is clicked.
TEST(ComposerTemplates, ATemplateThatIsNoRegularFileIsRefusedOnceWithItsReason)
{
    struct Case {
        const char* kind;
        const char* reason;
    };
    // The first two are no regular files. The third is one, refused for its size alone: 2147483648
    // bytes are 128 times the 16 MB limit.
    for (const Case& c : {Case{"device", "it is a device, not a regular file"}, Case{"fifo", "it is a named pipe, not a regular file"},
                          Case{"sparse", "it is 2 GB (2147483648 bytes), more than the 16 MB a document may be"}}) {
        SCOPED_TRACE(c.kind);
        Window t;
        // The digit sorts before the letters, so this is row 0, the one previewed without a click
        // when the tab is shown.
        const QString odd = t.dir.file("Templates/0 odd.rtf");
        // None of these may simply be read to find out what it is: /dev/zero never ends, opening a
        // FIFO waits for a writer, and the sparse file would fill 2 GB of memory.
        if (std::string(c.kind) == "device")
            ASSERT_TRUE(QFile::link("/dev/zero", odd));
        else if (std::string(c.kind) == "sparse")
            ASSERT_TRUE(makeSparse(odd));
        else
            ASSERT_EQ(::mkfifo(QFile::encodeName(odd).constData(), 0600), 0);
        const QString refusal = "There's a problem here ... I couldn't read " + odd + " (" + c.reason + "), so I haven't opened it.";
        const bool listed = Composer::templateFileNames(t.dir.file("Templates")).contains(QStringLiteral("0 odd.rtf"));
        // The test report keeps whether the listing offered the file, since a kind that is not
        // listed ends its round here and would otherwise pass unnoticed.
        RecordProperty(std::string("Listed ") + c.kind, listed ? "yes" : "no");
        if (!listed)
            continue; // the folder's listing leaves it out: nothing to refuse
        // Expected before the tab is shown, because showing it already previews row 0 and so
        // brings the refusal.
        t.prompts.expectMessage(refusal);
        ComposerTemplates& c0 = t.show();
        // Queued events run before the prompts are closed off, so that a second refusal set off by
        // the same preview would still come out here.
        QApplication::processEvents();
        t.prompts.finish();
        ASSERT_EQ(t.listed().first(), QStringLiteral("0 odd.rtf"));
        EXPECT_TRUE(c0.TemplatesPreview->Text().isEmpty());
        // Row 1 is a.rtf. It shows that the preview works again after a refusal, and it makes the
        // next click on row 0 a change of row.
        t.clickRow(1);
        EXPECT_EQ(c0.TemplatesPreview->Text(), QStringLiteral("BTN S1 /P X\r\n"));
        t.prompts.expectMessage(refusal);
        t.clickRow(0);
        QApplication::processEvents();
        t.prompts.finish();
        EXPECT_TRUE(c0.TemplatesPreview->Text().isEmpty());
        EXPECT_EQ(t.prompts.last().title, QStringLiteral("Can't open file"));
    }
}

TEST(ComposerTemplates, RefreshDropsADeletedFileAndRefillsEvenFromAnEmptyFolder)
{
    Window t;
    // This takes away the folder itself as well as its files, so the tab has to cope with a path
    // that does not exist.
    QDir(t.dir.file("Templates")).removeRecursively();
    ComposerTemplates& c = t.show();
    EXPECT_EQ(c.Templates->count(), 0);
    EXPECT_TRUE(c.TemplatesPreview->Text().isEmpty());
    // Buttons 0 and 1 insert into the joystick and the macro file and need a template. Button 2
    // refreshes and has to work with an empty list, or the tab could not recover.
    EXPECT_FALSE(c.Command11[0]->isEnabled());
    EXPECT_FALSE(c.Command11[1]->isEnabled());
    EXPECT_TRUE(t.state.lastError.LastErrorTag.isEmpty()); // an empty folder is no failure

    writeTemplates(t.dir);
    QTest::mouseClick(c.Command11[2], Qt::LeftButton);
    EXPECT_EQ(t.listed().size(), 3);
    EXPECT_TRUE(c.Command11[0]->isEnabled());

    QFile::remove(t.dir.file("Templates/a.rtf"));
    QTest::mouseClick(c.Command11[2], Qt::LeftButton);
    EXPECT_EQ(t.listed(), (QStringList{QStringLiteral("b.txt"), QStringLiteral("C.rtf")}));
    // The previewed file is gone, so the refresh moves on to the new first row, b.txt.
    EXPECT_EQ(c.TemplatesPreview->Text(), QStringLiteral("Rem b\r\n"));

    // An empty folder again: the preview keeps what it showed.
    QDir(t.dir.file("Templates")).removeRecursively();
    QTest::mouseClick(c.Command11[2], Qt::LeftButton);
    EXPECT_EQ(c.Templates->count(), 0);
    // Nothing had been previewed when the tab first opened on a missing folder, so the box was
    // empty there. Here the text of b.txt outlives its row.
    EXPECT_EQ(c.TemplatesPreview->Text(), QStringLiteral("Rem b\r\n"));
}

TEST(ComposerTemplates, TheInsertButtonSwitchesTabsAndTheDoubleClickDoesNot)
{
    Window t;
    ComposerTemplates& c = t.show();
    // The macro file is on view, so the button has to turn to the joystick file first. Position 7
    // is the start of its second line, after Rem x and a line end.
    t.editor.tab = 2;
    t.editor.setDocument(1, QStringLiteral("Rem x\r\nBTN T1"), 7);
    QTest::mouseClick(c.Command11[0], Qt::LeftButton);
    EXPECT_EQ(t.editor.tab, 1);
    EXPECT_EQ(t.editor.text(1), QStringLiteral("Rem x\r\nBTN S1 /P X\r\nBTN T1"));
    // The 13 characters of the template move both the insert position and the caret from 7 to 20,
    // in front of BTN T1.
    EXPECT_EQ(t.editor.insertPos(1), 7 + 13);
    EXPECT_EQ(t.editor.caret(1), 7 + 13);
    // Whatever the recorder noted before the tab change is cut off. The document is changed in a
    // scratch box: copied there, the template put in at the caret as rich text, the font
    // refreshed, and the whole copied back, in this order.
    EXPECT_EQ(t.editor.log.mid(t.editor.log.indexOf(QStringLiteral("SelectTab(1)"))),
              (QStringList{QStringLiteral("SelectTab(1)"), QStringLiteral("ToScratch"), QStringLiteral("ScratchSelection(7, 0)"),
                           QStringLiteral("ScratchRTF(BTN S1 /P X\r\n)"), QStringLiteral("RefreshFont"), QStringLiteral("FromScratch")}));

    // The double click goes into the document on view, the macro file, at its selection.
    t.editor.log.clear();
    t.editor.tab = 2;
    t.editor.setDocument(2, QStringLiteral("A=1\r\nB=2"), 5, 3);
    // Kept because the double click moves only the caret, to 5 + 13 = 18, and leaves the insert
    // position alone, unlike the button.
    const int insertPos = t.editor.insertPos(2);
    QTest::mouseDClick(c.TemplatesPreview->editor()->viewport(), Qt::LeftButton);
    EXPECT_EQ(t.editor.tab, 2);
    EXPECT_FALSE(t.editor.log.contains(QStringLiteral("SelectTab(1)")));
    EXPECT_EQ(t.editor.text(2), QStringLiteral("A=1\r\nBTN S1 /P X\r\n"));
    EXPECT_EQ(t.editor.caret(2), 5 + 13);
    EXPECT_EQ(t.editor.insertPos(2), insertPos);
    // The template lands at the very end of the text but brings its own line end, so no other is
    // asked for.
    EXPECT_FALSE(t.editor.log.contains(QStringLiteral("CR")));
}

TEST(ComposerTemplates, ThePopupOffersTheInsertsAndTheQuickTip)
{
    Window t;
    ComposerTemplates& c = t.show();
    t.editor.tab = 2;
    QTest::mouseClick(c.TemplatesPreview->editor()->viewport(), Qt::RightButton);
    QMenu* menu = t.w->mnuTemplates;
    EXPECT_TRUE(menu->isVisible());
    // Seeing the menu open is enough. It is closed, and its items are triggered directly.
    menu->hide();
    c.mnuJoystick->trigger();
    EXPECT_EQ(t.editor.tab, 1);
    EXPECT_EQ(t.editor.text(1), QStringLiteral("BTN S1 /P X\r\n"));
    t.prompts.expectMessage(QStringLiteral("If you double click in the preview area"));
    c.mnuQuickie->trigger();
    EXPECT_EQ(t.prompts.last().title, QStringLiteral("Double clicking is quickest"));
}

// ---- On the real editor ----

namespace {

// The same templates on the real editor. The link is made from the base's editor, and the window
// is handed the link, the state and the prompts.
struct Program : InsertionFixture {
    EditorComposerLink link{editor};
    // Becomes null if the window is destroyed earlier, so the destructor cannot delete it twice.
    QPointer<ComposerWindow> w;
    Program() { writeTemplates(dir); }
    // The window goes in the destructor's body, before the link and the base's editor and state
    // that it was given are destroyed.
    ~Program() { delete w.data(); }
    ComposerTemplates& show()
    {
        w = ComposerWindow::showComposer(state, editor.insertion().service(), link, prompts, 6);
        return *w->templates;
    }
};

} // namespace

// At the very end the button ends the template with one line end, its own when it has one, and the caret
// goes after it.
TEST(ComposerTemplatesWithEditor, AtTheEndTheTemplateEndsInOneLineEndInItsColours)
{
    Program p;
    // Position 9 is the end of the text, behind the line end. The macro file is opened second and
    // is then the one on view, so the button must change tabs here too.
    p.open(DocKind::Joystick, QStringLiteral("Rem top\r\n"), 9);
    p.open(DocKind::Macro, QStringLiteral("M=1"), 0);
    ComposerTemplates& c = p.show();
    const int before = p.steps(DocKind::Joystick);
    QTest::mouseClick(c.Command11[0], Qt::LeftButton);
    EXPECT_EQ(p.editor.selectedTab(), 1);
    RichTextBox& jf = p.box(DocKind::Joystick);
    EXPECT_EQ(jf.Text(), QStringLiteral("Rem top\r\nBTN S1 /P X\r\n"));
    // 9 + 13 = 22: the template's own line end is the last one, with no second added after it.
    EXPECT_EQ(jf.SelStart(), 22);
    EXPECT_EQ(p.editor.documents[DocKind::Joystick].insertPos(), 22);
    EXPECT_EQ(p.editor.documents[DocKind::Joystick].fileState(), 1);
    EXPECT_EQ(p.steps(DocKind::Joystick), before + 1);
    jf.setSelStart(9);
    jf.setSelLength(3);
    EXPECT_EQ(jf.SelColor(), QColor(255, 0, 0));
    // The template sets no indent of its own, so this one does not come from its RTF.
    EXPECT_EQ(jf.SelIndent(), 20);
    EXPECT_EQ(p.box(DocKind::Macro).Text(), QStringLiteral("M=1"));

    // In the middle no line end is added; a selection is replaced.
    p.open(DocKind::Joystick, QStringLiteral("Rem a\r\nRem b"), 7, 3);
    QTest::mouseClick(c.Command11[0], Qt::LeftButton);
    // Only the selected Rem is replaced. The rest of that line, a blank and b, moves behind the
    // template's line end, and the caret goes to 7 + 13 = 20.
    EXPECT_EQ(jf.Text(), QStringLiteral("Rem a\r\nBTN S1 /P X\r\n b"));
    EXPECT_EQ(jf.SelStart(), 20);
}

TEST(ComposerTemplatesWithEditor, ThePlainTemplateGoesIntoTheMacroFileAsThePreviewShowsIt)
{
    Program p;
    p.open(DocKind::Joystick, QStringLiteral("BTN S1"), 0);
    // Opened last, so it is the document on view, where a double click inserts.
    p.open(DocKind::Macro, QStringLiteral("A=1\r\nB=2"), 5);
    ComposerTemplates& c = p.show();
    QListWidget* list = c.Templates;
    // Row 1 is b.txt, the plain one.
    QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, list->visualItemRect(list->item(1)).center());
    QTest::mouseDClick(c.TemplatesPreview->editor()->viewport(), Qt::LeftButton);
    EXPECT_EQ(p.editor.selectedTab(), 2);
    EXPECT_EQ(p.box(DocKind::Macro).Text(), QStringLiteral("A=1\r\nRem b\r\nB=2"));
    // Rem b and its line end are 7 characters, so the caret goes from 5 to 12, in front of B=2.
    EXPECT_EQ(p.box(DocKind::Macro).SelStart(), 12);
    EXPECT_EQ(p.box(DocKind::Joystick).Text(), QStringLiteral("BTN S1"));
}

// A definition the macro list selected to show it stays: the template goes on the line after it, ended by
// the line end that was there, whichever way it is inserted, and one undo takes it out. A selection
// without the mark is replaced.
TEST(ComposerTemplatesWithEditor, AShownDefinitionStaysAndTheTemplateGoesOnALineAfterIt)
{
    // The button, the preview and the menu item start from different places but must all respect
    // the mark. The last calls its handler directly, without opening the menu.
    const std::pair<const char*, std::function<void(ComposerTemplates&)>> ways[] = {
        {"Insert into macro file", [](ComposerTemplates& c) { QTest::mouseClick(c.Command11[1], Qt::LeftButton); }},
        {"a double click on the preview",
         [](ComposerTemplates& c) { QTest::mouseDClick(c.TemplatesPreview->editor()->viewport(), Qt::LeftButton); }},
        {"the popup's macro file item", [](ComposerTemplates& c) { c.mnuMacrofile_Click(); }},
    };
    const QString text = QStringLiteral("A=1\r\nFIRE = SPC\r\nB=2");
    const QString definition = QStringLiteral("FIRE = SPC");
    // The definition starts at 5 and is 10 characters long, without its line end. That line end
    // stays in the text in both cases.
    const int at = int(text.indexOf(definition));
    for (const auto& [way, insert] : ways) {
        for (const bool shown : {true, false}) {
            SCOPED_TRACE(testing::Message() << way << (shown ? ", shown" : ", not shown"));
            Program p;
            p.open(DocKind::Macro, text, at, int(definition.size()));
            // The mark belongs to the selection just made, so it is set after the file is opened.
            // The two cases differ in nothing else.
            if (shown)
                p.editor.document(DocKind::Macro).markShownSelection();
            ComposerTemplates& c = p.show();
            QListWidget* list = c.Templates;
            QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, list->visualItemRect(list->item(1)).center());
            ASSERT_EQ(c.TemplatesPreview->Text(), QStringLiteral("Rem b\r\n"));
            const int steps = p.steps(DocKind::Macro);
            insert(c);
            RichTextBox& m = p.box(DocKind::Macro);
            // Unmarked, the template takes the place of FIRE = SPC and the old line end stays
            // behind it, leaving an empty line before B=2. Marked, there is no empty line, as the
            // template and the definition share the line ends between them.
            EXPECT_EQ(m.Text(), shown ? QStringLiteral("A=1\r\nFIRE = SPC\r\nRem b\r\nB=2")
                                      : QString(text).replace(at, int(definition.size()), QStringLiteral("Rem b\r\n")));
            EXPECT_EQ(p.steps(DocKind::Macro), steps + 1);
            // One undo has to bring back the whole text, including the definition when it was
            // replaced, so removal and insertion may not be separate steps.
            p.editor.mum().commands().run(QStringLiteral("mnuEditUndo"));
            EXPECT_EQ(m.Text(), text);
        }
    }
}
