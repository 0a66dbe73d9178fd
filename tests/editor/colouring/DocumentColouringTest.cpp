#include "editor/colouring/DocumentColouring.h"
#include "platform/RichTextBox.h"
#include "settings/AppState.h"
#include "support/TempFolder.h"

#include <gtest/gtest.h>

#include <QFile>
#include <QProgressBar>

using namespace Colouring;

namespace {

// The editor as the colouring sees it: two boxes, their states, a selected tab, and an undo stack of
// whole-document snapshots per document that records every change made while the guard is down.
class FakeEditor : public ColouringHost {
public:
    struct Doc {
        RichTextBox box;
        QString name;
        int state = 0;
        int insertPos = 0;
        QStringList undo; // newest first
        int undoIndex = 0;
    };

    FakeEditor()
    {
        docs[0].name = QStringLiteral("untitled.b50");
        docs[1].name = QStringLiteral("untitled.m50");
        for (Doc& d : docs)
            QObject::connect(&d.box, &RichTextBox::Change, [this, &d] {
                if (ignore)
                    return;
                d.state = 1;
                d.undo.prepend(d.box.TextRTF());
                d.undoIndex = 0;
            });
    }

    Doc& doc(Document d) { return docs[int(d) - 1]; }
    // Loads a text as a saved file: state 0, one snapshot.
    void open(Document d, const QString& text, int insertPos = 0)
    {
        ignore = true;
        doc(d).box.setText(text);
        ignore = false;
        doc(d).state = 0;
        doc(d).undo = {doc(d).box.TextRTF()};
        doc(d).undoIndex = 0;
        doc(d).insertPos = insertPos;
    }
    void showSnapshot(Document d, int index)
    {
        ignore = true;
        doc(d).undoIndex = index;
        doc(d).box.setTextRTF(doc(d).undo[index]);
        ignore = false;
    }

    RichTextBox& documentBox(Document d) override { return doc(d).box; }
    QString fileName(Document d) const override { return docs[int(d) - 1].name; }
    int fileState(Document d) const override { return docs[int(d) - 1].state; }
    void setFileState(Document d, int s) override { doc(d).state = s; }
    int insertPos(Document d) const override { return docs[int(d) - 1].insertPos; }
    void setIgnoreTextChange(bool on) override { ignore = on; }
    int selectedTab() const override { return tab; }
    void selectTab(int t) override { tab = t; }
    void storeColouredSnapshot(Document d) override { doc(d).undo[doc(d).undoIndex] = doc(d).box.TextRTF(); }
    // Nothing is protected here; the protection has its own tests, with the editor.
    bool refuseIfProtected(Document) override { return false; }
    void setStatusText(const QString& text) override { status << text; }
    QProgressBar* progressBar() override { return &progress; }

    Doc docs[2];
    bool ignore = false;
    int tab = 1;
    QStringList status;
    QProgressBar progress;
};

// The colour of one character, by name so that a failure reads well.
QString colourAt(RichTextBox& box, int pos)
{
    box.setSelStart(pos);
    box.setSelLength(1);
    return box.SelColor().name();
}

class DocumentColouringTest : public ::testing::Test {
protected:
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
    FakeEditor editor;
    DocumentColouring colouring;
};

} // namespace

TEST_F(DocumentColouringTest, ColoursLandOnTheirCharactersAcrossLineEnds)
{
    // Box positions count each line end as two characters; the colours must not drift line by line.
    editor.open(Document::Joystick, "Rem top\r\n\r\nBTN T1\r\n/P a ~ x\r\nUSE 2");
    colouring.ApplyColourHighlighting();
    RichTextBox& box = editor.doc(Document::Joystick).box;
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
    editor.open(Document::Joystick, "BTN S1 /P a");
    FakeEditor::Doc& j = editor.doc(Document::Joystick);
    j.undo.append(QStringLiteral("older"));
    editor.tab = 2;

    colouring.ApplyColourHighlighting();

    EXPECT_EQ(j.state, 0);
    EXPECT_EQ(j.undo.size(), 2);
    EXPECT_FALSE(editor.ignore);
    EXPECT_EQ(editor.tab, 1);
    EXPECT_FALSE(editor.progress.isVisible());
    editor.showSnapshot(Document::Joystick, 1); // Undo
    editor.showSnapshot(Document::Joystick, 0); // Redo
    EXPECT_EQ(colourAt(j.box, 0), red);
    EXPECT_EQ(colourAt(j.box, 7), green);

    const QByteArray copy = folder.read("Rtf/untitled.b50");
    EXPECT_TRUE(copy.startsWith("{\\rtf")) << copy.left(40).constData();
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
    editor.open(Document::Joystick, "");
    editor.doc(Document::Joystick).state = -1;
    colouring.ApplyColourHighlighting();
    EXPECT_EQ(editor.status, QStringList{"untitled.b50 has no text to highlight."});
    EXPECT_FALSE(QFile::exists(folder.file("Rtf/untitled.b50")));
    EXPECT_EQ(editor.doc(Document::Joystick).state, -1);
}

TEST_F(DocumentColouringTest, CaretsEndAtTheSavedInsertionPoints)
{
    QString text;
    for (int i = 0; i < 20; ++i)
        text += QStringLiteral("BTN S%1 /P a\r\n").arg(i);
    editor.open(Document::Joystick, text, 120);
    editor.open(Document::Macro, "macro1 = a b c", 4);
    editor.doc(Document::Macro).state = 1;
    editor.doc(Document::Joystick).box.setSelStart(30);
    editor.doc(Document::Joystick).box.setSelLength(10);
    editor.doc(Document::Macro).box.setSelLength(3);

    colouring.ApplyMacroColourHighlighting();

    for (Document d : {Document::Joystick, Document::Macro}) {
        EXPECT_EQ(editor.doc(d).box.SelStart(), editor.doc(d).insertPos);
        EXPECT_EQ(editor.doc(d).box.SelLength(), 0);
    }
    EXPECT_EQ(editor.doc(Document::Macro).state, 1);
    EXPECT_EQ(editor.doc(Document::Joystick).state, 0);
    EXPECT_EQ(editor.tab, 2);
    EXPECT_TRUE(QFile::exists(folder.file("Rtf/untitled.m50")));
}

TEST_F(DocumentColouringTest, SelectionRemovalActsOnTheMacroFileOnlyOnItsTab)
{
    for (int tab : {1, 2}) {
        editor.open(Document::Joystick, "BTN S1");
        editor.open(Document::Macro, "BTN S1");
        colouring.ApplyColourHighlighting();
        colouring.ApplyMacroColourHighlighting();
        for (Document d : {Document::Joystick, Document::Macro}) {
            editor.doc(d).box.setSelStart(0);
            editor.doc(d).box.setSelLength(3);
        }
        editor.tab = tab;
        colouring.mnuRemoveColourSelectedText_Click();
        const Document acted = tab == 2 ? Document::Macro : Document::Joystick;
        const Document other = tab == 2 ? Document::Joystick : Document::Macro;
        EXPECT_EQ(colourAt(editor.doc(acted).box, 1), black) << tab;
        EXPECT_EQ(colourAt(editor.doc(acted).box, 4), red) << tab;
        EXPECT_EQ(colourAt(editor.doc(other).box, 1), red) << tab;
        EXPECT_EQ(editor.doc(acted).state, 0);
        EXPECT_EQ(editor.doc(acted).undo.size(), 1);
    }
}

TEST_F(DocumentColouringTest, WholeFileRemovalKeepsStateUndoAndCaret)
{
    editor.open(Document::Joystick, "BTN S1 /P a\r\nRem x", 5);
    colouring.ApplyColourHighlighting();
    FakeEditor::Doc& j = editor.doc(Document::Joystick);
    j.state = 1;
    editor.status.clear();

    colouring.mnuRemoveColourJoystick_Click();

    EXPECT_EQ(j.box.SelStart(), 5);
    EXPECT_EQ(j.box.SelLength(), 0);
    for (int pos : {0, 7, 13})
        EXPECT_EQ(colourAt(j.box, pos), black) << pos;
    EXPECT_EQ(j.state, 1);
    EXPECT_EQ(j.undo.size(), 1);
    EXPECT_EQ(editor.status, (QStringList{"Removing colour highlighting from untitled.b50. Please wait ...", "Done"}));
}

namespace {
struct Panel : ColouringFeedback {
    QStringList status;
    void setStatusText(const QString& t) override { status << t; }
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
    QObject::connect(&box, &RichTextBox::Change, [&changes] { ++changes; });
    colourTemplateText(state, box, "mine.txt", panel);

    EXPECT_GT(changes, 0);
    EXPECT_EQ(box.SelStart(), 3);
    EXPECT_EQ(box.SelLength(), 0);
    EXPECT_EQ(colourAt(box, 0), olive);
    EXPECT_EQ(colourAt(box, 3), olive);
    EXPECT_EQ(colourAt(box, 4), red);
    EXPECT_EQ(colourAt(box, 10), black); // "DEF" before a tab keeps its colour
    EXPECT_EQ(colourAt(box, 14), red);
    EXPECT_EQ(panel.status.at(1), "Applying colour highlighting to mine.txt. Please wait ...");
    EXPECT_EQ(panel.status.last(), "Done");
}

// The progress bar counts the finished command passes; the macro file's run never shows step 7.
TEST_F(DocumentColouringTest, ProgressCountsTheCommandPasses)
{
    auto stepsOf = [this](Document d) {
        editor.open(d, "x");
        editor.progress.reset();
        QList<int> values;
        QObject::connect(&editor.progress, &QProgressBar::valueChanged, [&values](int v) { values << v; });
        colouring.colourDocument(d);
        QObject::disconnect(&editor.progress, nullptr, nullptr, nullptr);
        return values;
    };
    EXPECT_EQ(stepsOf(Document::Joystick), (QList<int>{0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14, 15, 0}));
    EXPECT_EQ(stepsOf(Document::Macro), (QList<int>{0, 1, 2, 3, 4, 5, 6, 8, 9, 10, 11, 12, 13, 14, 15, 0}));
}
