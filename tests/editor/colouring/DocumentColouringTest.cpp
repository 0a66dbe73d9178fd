/*
 * Runs the colouring over whole documents held by ColourHostFake and checks what it leaves behind:
 * colours in the box, caret, tab, file state, undo entries, status texts, progress steps and the
 * coloured copy in the Rtf folder. DocumentColouring works on the two editor documents, while
 * colourTemplateText colours a bare box and reports to a panel. The last test ties the results
 * together: copy and snapshot must equal what a fresh read of the box gives.
 */
#include "ColourHostFake.h"

#include "editor/colouring/DocumentColouring.h"
#include "platform/RichTextBox.h"
#include "platform/files/TextFile.h"
#include "settings/AppState.h"
#include "support/TempFolder.h"

#include <gtest/gtest.h>

#include <QFile>
#include <QProgressBar>

using namespace Colouring;

namespace {

// The colour of one character, by name so that a failure reads well.
QString colourAt(RichTextBox& box, int pos)
{
    // Moves the box's selection to the character read, so the tests check caret and selection
    // before they ask for colours.
    box.setSelStart(pos);
    box.setSelLength(1);
    return box.SelColor().name();
}

class DocumentColouringTest : public ::testing::Test {
protected:
    // colouring is declared last because it is handed state and editor; it is also the first to be
    // destroyed, while both still exist.
    DocumentColouringTest() : state(folder.path()), colouring(state, editor)
    {
        state.colours.BTNColour = 0x0000FF;           // red
        state.colours.SlashColour = 0x00FF00;         // green
        state.colours.RAWColour = 0xFF0000;           // blue
        state.colours.MiscellaneousColour = 0x008080; // olive
        state.colours.RemStatements = 0x808080;       // grey
        state.colours.BackgroundColour = 0xF0FFFF;
    }
    const QString red = "#ff0000", green = "#00ff00", olive = "#808000", grey = "#808080", black = "#000000";

    TempFolder folder;
    AppState state;
    ColourHostFake editor;
    DocumentColouring colouring;
};

} // namespace

TEST_F(DocumentColouringTest, ColoursLandOnTheirCharactersAcrossLineEnds)
{
    // Box positions count each line end as two characters; the colours must not drift line by line.
    editor.open(DocKind::Joystick, "Rem top\r\n\r\nBTN T1\r\n/P a ~ x\r\nUSE 2");
    colouring.ApplyColourHighlighting();
    RichTextBox& box = editor.box(DocKind::Joystick);
    // The "/" is at 19 because three line ends stand before it; counted as one character each they
    // would put it at 16. Position 17 is the CR after "BTN T1", which the statement's colour takes
    // in, while the blank at 21 and the one before the remark at 23 stay black.
    const struct {
        int pos;
        QString colour;
    } expected[] = {{0, grey},   {6, grey},   {11, red},  {17, red},  {19, green}, {20, green},
                    {21, black}, {23, black}, {24, grey}, {26, grey}, {29, olive}, {31, olive}, {32, black}};
    for (const auto& e : expected)
        EXPECT_EQ(colourAt(box, e.pos), e.colour) << "at " << e.pos;
    EXPECT_EQ(box.BackColor(), winColour(state.colours.BackgroundColour));
}

TEST_F(DocumentColouringTest, SavedFileStaysSavedAndItsUndoPositionShowsTheColours)
{
    editor.open(DocKind::Joystick, "BTN S1 /P a");
    ColourHostFake::View& j = editor.view(DocKind::Joystick);
    j.undo.append(QStringLiteral("older"));
    editor.tab = 2;

    colouring.ApplyColourHighlighting();

    EXPECT_EQ(editor.doc(DocKind::Joystick).fileState(), 0);
    EXPECT_EQ(j.undo.size(), 2);
    EXPECT_FALSE(editor.set.IgnoreTextChange);
    EXPECT_EQ(editor.tab, 1);
    EXPECT_FALSE(editor.progress.isVisible());
    // Index 0 is the current position and 1 the one before it. Going back and forth refills the
    // box from the stored snapshot, so the colours checked next come from there and not from the
    // painting.
    editor.showSnapshot(DocKind::Joystick, 1); // Undo
    editor.showSnapshot(DocKind::Joystick, 0); // Redo
    EXPECT_EQ(colourAt(editor.box(DocKind::Joystick), 0), red);
    EXPECT_EQ(colourAt(editor.box(DocKind::Joystick), 7), green);

    const QByteArray copy = folder.read("Rtf/untitled.b50");
    EXPECT_TRUE(copy.startsWith("{\\rtf")) << copy.left(40).constData();
    // The list is compared whole, so order and repeats count: the old colours are removed first,
    // with a "Done" of their own, and several passes share one text.
    EXPECT_EQ(editor.status, (QStringList{
        "Removing colour highlighting from untitled.b50. Please wait ...", "Done",
        "Applying colour highlighting to untitled.b50. Please wait ...",
        "Applying colour to BTN statements ...", "Applying colour to / modifiers ...",
        "Applying colour to RAW statements ...", "Applying colour to RAW statements ...",
        "Applying colour to DLY statements ...", "Applying colour to RPT statements ...",
        "Applying colour to USE,ANT,MDEF etc. commands ...", "Applying colour to Rem comments ...",
        "Applying colour to Rem comments ...", "Applying colour to Rem comments ...", "Done"}));
}

TEST_F(DocumentColouringTest, EmptyFileOnlySaysSo)
{
    editor.open(DocKind::Joystick, "");
    // A value other than 0, so that a run which wrongly marked the file as saved would show.
    editor.doc(DocKind::Joystick).setFileState(-1);
    colouring.ApplyColourHighlighting();
    EXPECT_EQ(editor.status, QStringList{"untitled.b50 has no text to highlight."});
    EXPECT_FALSE(QFile::exists(folder.file("Rtf/untitled.b50")));
    EXPECT_EQ(editor.doc(DocKind::Joystick).fileState(), -1);
}

TEST_F(DocumentColouringTest, CaretsEndAtTheSavedInsertionPoints)
{
    QString text;
    for (int i = 0; i < 20; ++i)
        text += QStringLiteral("BTN S%1 /P a\r\n").arg(i);
    editor.open(DocKind::Joystick, text, 120);
    editor.open(DocKind::Macro, "macro1 = a b c", 4);
    editor.doc(DocKind::Macro).setFileState(1);
    // Both boxes get a selection that differs from the saved insertion point. The run on the macro
    // file must put the joystick file's caret back as well: 30 to 40 is selected there, but 120
    // was saved.
    editor.box(DocKind::Joystick).setSelStart(30);
    editor.box(DocKind::Joystick).setSelLength(10);
    editor.box(DocKind::Macro).setSelLength(3);

    colouring.ApplyMacroColourHighlighting();

    for (DocKind d : {DocKind::Joystick, DocKind::Macro}) {
        EXPECT_EQ(editor.box(d).SelStart(), editor.doc(d).insertPos());
        EXPECT_EQ(editor.box(d).SelLength(), 0);
    }
    EXPECT_EQ(editor.doc(DocKind::Macro).fileState(), 1);
    EXPECT_EQ(editor.doc(DocKind::Joystick).fileState(), 0);
    EXPECT_EQ(editor.tab, 2);
    EXPECT_TRUE(QFile::exists(folder.file("Rtf/untitled.m50")));
}

TEST_F(DocumentColouringTest, SelectionRemovalActsOnTheMacroFileOnlyOnItsTab)
{
    for (int tab : {1, 2}) {
        editor.open(DocKind::Joystick, "BTN S1");
        editor.open(DocKind::Macro, "BTN S1");
        colouring.ApplyColourHighlighting();
        colouring.ApplyMacroColourHighlighting();
        for (DocKind d : {DocKind::Joystick, DocKind::Macro}) {
            editor.box(d).setSelStart(0);
            editor.box(d).setSelLength(3);
        }
        // Set after the two runs, because a run switches to the tab of its own document; the
        // selections are made after them too, since a run moves the carets.
        editor.tab = tab;
        colouring.mnuRemoveColourSelectedText_Click();
        const DocKind acted = tab == 2 ? DocKind::Macro : DocKind::Joystick;
        const DocKind other = tab == 2 ? DocKind::Joystick : DocKind::Macro;
        // Position 1 lies in the selected "BTN" and loses its colour; 4 is the "S" behind the
        // selection and keeps it. The other document has the same selection and must not change.
        EXPECT_EQ(colourAt(editor.box(acted), 1), black) << tab;
        EXPECT_EQ(colourAt(editor.box(acted), 4), red) << tab;
        EXPECT_EQ(colourAt(editor.box(other), 1), red) << tab;
        EXPECT_EQ(editor.doc(acted).fileState(), 0);
        EXPECT_EQ(editor.view(acted).undo.size(), 1);
    }
}

TEST_F(DocumentColouringTest, WholeFileRemovalKeepsStateUndoAndCaret)
{
    editor.open(DocKind::Joystick, "BTN S1 /P a\r\nRem x", 5);
    colouring.ApplyColourHighlighting();
    ColourHostFake::View& j = editor.view(DocKind::Joystick);
    editor.doc(DocKind::Joystick).setFileState(1);
    // Drops the texts of the colouring run, so that the list checked below holds those of the
    // removal alone.
    editor.status.clear();

    colouring.mnuRemoveColourJoystick_Click();

    EXPECT_EQ(editor.box(DocKind::Joystick).SelStart(), 5);
    EXPECT_EQ(editor.box(DocKind::Joystick).SelLength(), 0);
    for (int pos : {0, 7, 13})
        EXPECT_EQ(colourAt(editor.box(DocKind::Joystick), pos), black) << pos;
    EXPECT_EQ(editor.doc(DocKind::Joystick).fileState(), 1);
    EXPECT_EQ(j.undo.size(), 1);
    EXPECT_EQ(editor.status, (QStringList{"Removing colour highlighting from untitled.b50. Please wait ...", "Done"}));
}

namespace {
struct Panel : ColouringFeedback {
    QStringList status;
    void setStatusText(const QString& t) override { status << t; }
    // The template run has no progress bar to show, so it must manage with null.
    QProgressBar* progressBar() override { return nullptr; }
};
} // namespace

TEST_F(DocumentColouringTest, TemplateRunColoursDefAsCommandAndCountsAsAnEdit)
{
    RichTextBox box;
    Panel panel;
    colourTemplateText(state, box, "mine.txt", panel);
    EXPECT_EQ(panel.status, QStringList{"There's no text to highlight."});

    box.setText("DEF A1 B\r\nDEF\tC2 D");
    box.setSelStart(3);
    box.setSelLength(5);
    int changes = 0;
    // Connected after setText, so the changes counted come from the run and not from filling the
    // box.
    QObject::connect(&box, &RichTextBox::Change, [&changes] { ++changes; });
    colourTemplateText(state, box, "mine.txt", panel);

    EXPECT_GT(changes, 0);
    // The five characters selected from 3 on collapse to a caret at their start.
    EXPECT_EQ(box.SelStart(), 3);
    EXPECT_EQ(box.SelLength(), 0);
    // The olive covers "DEF" and the blank after it, 0 to 3, and red starts with "A1" at 4. In the
    // second line "DEF" is at 10, the tab at 13 and "C2" at 14.
    EXPECT_EQ(colourAt(box, 0), olive);
    EXPECT_EQ(colourAt(box, 3), olive);
    EXPECT_EQ(colourAt(box, 4), red);
    EXPECT_EQ(colourAt(box, 10), black); // "DEF" before a tab keeps its colour
    EXPECT_EQ(colourAt(box, 14), red);
    // Entry 0 is the message of the first call on the empty box, as both calls report to the same
    // panel.
    EXPECT_EQ(panel.status.at(1), "Applying colour highlighting to mine.txt. Please wait ...");
    EXPECT_EQ(panel.status.last(), "Done");
}

// The progress bar counts the finished command passes; the macro file's run never shows step 7.
TEST_F(DocumentColouringTest, ProgressCountsTheCommandPasses)
{
    auto stepsOf = [this](DocKind d) {
        editor.open(d, "x");
        // reset() puts the value below the minimum. valueChanged fires only when the value
        // differs, so without this the 0 that starts the second run would be missed, the first run
        // having ended on 0.
        editor.progress.reset();
        QList<int> values;
        QObject::connect(&editor.progress, &QProgressBar::valueChanged, [&values](int v) { values << v; });
        colouring.colourDocument(d);
        // The lambda holds a reference to the local list, so it must not stay connected to the bar
        // after the return.
        QObject::disconnect(&editor.progress, nullptr, nullptr, nullptr);
        return values;
    };
    EXPECT_EQ(stepsOf(DocKind::Joystick), (QList<int>{0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14, 15, 0}));
    EXPECT_EQ(stepsOf(DocKind::Macro), (QList<int>{0, 1, 2, 3, 4, 5, 6, 8, 9, 10, 11, 12, 13, 14, 15, 0}));
}

// A run writes the coloured copy and gives the undo snapshot from the runs it painted, not by reading the
// box back: the copy is byte for byte what the box's rich text reads, and the snapshot is what a read of
// the box gives, whatever the text and the colours.
TEST_F(DocumentColouringTest, CopyAndSnapshotAreWhatTheBoxHolds)
{
    // Each round adds three lines, 3600 in all, and arg() fills both places marked %1 with the
    // same number.
    QString many;
    for (int i = 0; i < 1200; ++i)
        many += QStringLiteral("BTN S%1 /P a ~ x DLY(5)\r\nRem line %1\r\n\r\n").arg(i);
    const struct {
        const char* name;
        QString text;
        bool oneColour; // every colour setting the same colour
        bool bold;
    } cases[] = {
        {"statements, remarks and empty lines", "Rem top\r\n\r\nBTN T1\r\n/P a ~ x\r\nUSE 2", false, false},
        {"a line end at the end", "BTN S1 /P a\r\nRAW (1E) 0x1F\r\n", false, true},
        {"tabs and characters beyond ASCII", "BTN\tS1 /P \u00e9\r\nRem \u20ac and \u00fc\r\nDEF\tA1", false, false},
        {"one colour for everything", "BTN S1 /P a ~ x\r\nRem y\r\nANT 1 /I b", true, false},
        {"thousands of lines", many, false, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        if (c.oneColour)
            state.colours.BTNColour = state.colours.SlashColour = state.colours.RAWColour =
                state.colours.MiscellaneousColour = state.colours.RemStatements = 0x808080;
        state.colours.TextFontBold = c.bold ? 1 : 0;
        editor.open(DocKind::Joystick, c.text);
        // Taking a snapshot first settles any full read the newly opened text may need. The count
        // kept next is then the base: the snapshot asked for after the run must not add to it.
        Document& doc = editor.doc(DocKind::Joystick);
        (void)doc.snapshot();
        const int reads = doc.snapshotFullReads();

        colouring.ApplyColourHighlighting();

        // The file holds single bytes in Windows-1252, so the box's rich text is encoded the same
        // way before the two are compared.
        EXPECT_EQ(folder.read("Rtf/untitled.b50"), TextFile::encode1252(doc.text().TextRTF()));
        const TextSnapshot taken = doc.snapshot();
        EXPECT_EQ(doc.snapshotFullReads(), reads);
        // A second mirror, attached after the run, knows nothing of the runs painted and has to
        // read the box itself, which makes it an independent measure for the snapshot.
        DocumentMirror reader;
        reader.attach(&doc.text());
        EXPECT_TRUE(taken.sameContent(reader.capture(0)));
        // The plain text must come back with its CR LF line ends and its characters beyond ASCII
        // unchanged.
        EXPECT_EQ(taken.plainText(), c.text);
    }
}
