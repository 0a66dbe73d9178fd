// Character formats held as runs beside the text: every edit, typed or written by the program, leaves
// the runs that the text shows, and the box paints them.
#include "platform/RichTextBox.h"
#include "platform/Rtf.h"

#include <QImage>
#include <QMimeData>
#include <QPlainTextEdit>
#include <QScrollBar>
#include <QTest>
#include <QTextBlock>
#include <QTextDocument>
#include <gtest/gtest.h>

#include <functional>
#include <memory>

namespace {

// Checks that the character formats kept beside a document still match its text after typing,
// deleting, pasting, formatting, undo, redo and a round trip through RTF. Each test starts from a
// shown box loaded with the same two-line text, edits it through key events or the box's own
// calls, and turns text and runs into one string to compare. That string is built by walking the
// document's blocks and the run paragraphs in step, so a run list that has drifted from the text
// shows up as a message instead of a format string.
const QColor kBlue(0, 0, 255);
const QColor kRed(255, 0, 0);

// The runs as "text{colour}" pieces, paragraphs joined by " | ", a bold run marked "!", an italic one "/",
// an underlined one "_"; each paragraph starts with its mark's colour in angle brackets and its indent in
// square ones when it has one.
std::string runsOf(const RichText& text)
{
    const TextRuns& runs = text.runs();
    QStringList paragraphs;
    int n = 0;
    for (QTextBlock b = text.document()->begin(); b.isValid(); b = b.next(), ++n) {
        // Tested before the paragraph is fetched, so a document with too many blocks gives a
        // readable mismatch and never an index past the end of the runs.
        if (n >= runs.paragraphCount())
            return "more paragraphs than runs";
        const TextRuns::Paragraph& p = runs.paragraph(n);
        // The mark's format is printed apart from the runs because an empty paragraph has no run
        // to show its colour.
        QString out = QStringLiteral("<%1>").arg(runs.format(p.mark).foreground().color().name());
        if (b.blockFormat().leftMargin() != 0)
            out += QStringLiteral("[%1]").arg(b.blockFormat().leftMargin());
        // Runs hold only a length, so each one's start is the sum of the lengths before it: for
        // "BTN S1 /P" the lengths 3, 4 and 2 give starts 0, 3 and 7.
        int at = 0;
        for (const TextRuns::Run& r : p.runs) {
            const QTextCharFormat& f = runs.format(r.format);
            out += b.text().mid(at, r.length) + QStringLiteral("{%1%2%3%4}")
                                                     .arg(f.foreground().color().name())
                                                     .arg(f.fontWeight() >= QFont::DemiBold ? "!" : "")
                                                     .arg(f.fontItalic() ? "/" : "")
                                                     .arg(f.fontUnderline() ? "_" : "");
            at += r.length;
        }
        // A block's length counts its separator as well, hence the minus one. Runs that fall short
        // of the text or run past it both end here.
        if (at != b.length() - 1)
            return "runs do not cover paragraph " + std::to_string(n);
        paragraphs << out;
    }
    // The loop has already caught too few run paragraphs, so a difference here can only mean that
    // some are left over.
    if (n != runs.paragraphCount())
        return "more runs than paragraphs";
    return paragraphs.join(QStringLiteral(" | ")).toStdString();
}

// "BTN" blue, " S1 " black, "/P" red on the first line, "x" black on the second: the text every edit
// below starts from.
QString startRtf()
{
    // Offsets in the cases count a line end as two characters: B is 0, the first space 3, S 4, the
    // second space 6, the slash 7, P 8, the line end 9 and 10, and x 11.
    Rtf::Document d;
    Rtf::CharFormat plain;
    plain.font = QStringLiteral("DejaVu Sans");
    plain.pointSize = 10;
    plain.color = Qt::black;
    Rtf::CharFormat blue = plain;
    blue.color = kBlue;
    Rtf::CharFormat red = plain;
    red.color = kRed;
    d.append(QStringLiteral("BTN"), d.formatIndex(blue));
    d.append(QStringLiteral(" S1 "), d.formatIndex(plain));
    d.append(QStringLiteral("/P"), d.formatIndex(red));
    d.newParagraph(0);
    d.append(QStringLiteral("x"), d.formatIndex(plain));
    return Rtf::write(d);
}

// A fresh, visible box with the starting text and an empty edit history, one for each case so that
// no edit builds on another.
struct Box {
    RichTextBox box;
    Box()
    {
        box.resize(400, 200);
        box.setTextRTF(startRtf());
        box.show();
        // A constructor cannot use the ASSERT form, which returns a value-less result from the
        // function, so a window that never appears is recorded and the test goes on.
        EXPECT_TRUE(QTest::qWaitForWindowExposed(&box));
    }
    QPlainTextEdit* edit() const { return box.editor(); }
    // Start comes first because the length is counted from it. A length of 0 just places the
    // caret.
    void select(int start, int length)
    {
        box.setSelStart(start);
        box.setSelLength(length);
    }
};

} // namespace

TEST(RichTextRuns, EditsLeaveTheRunsTheTextShows)
{
    const std::string start = "<#0000ff>BTN{#0000ff} S1 {#000000}/P{#ff0000} | <#000000>x{#000000}";
    // Proves the starting text itself before any edit, since every expected string below is a
    // variation of it.
    ASSERT_EQ(runsOf(Box().box.richText()), start);
    const struct {
        const char* name;
        std::function<void(Box&)> edit;
        const char* runs;
    } cases[] = {
        {"typed inside a run", [](Box& b) { b.select(1, 0); QTest::keyClicks(b.edit(), "qq"); },
         "<#0000ff>BqqTN{#0000ff} S1 {#000000}/P{#ff0000} | <#000000>x{#000000}"},
        {"typed at the start of a run takes the run before",
         [](Box& b) { b.select(3, 0); QTest::keyClicks(b.edit(), "q"); },
         "<#0000ff>BTNq{#0000ff} S1 {#000000}/P{#ff0000} | <#000000>x{#000000}"},
        {"typed at the start of the line takes its first character",
         [](Box& b) { b.select(0, 0); QTest::keyClicks(b.edit(), "q"); },
         "<#0000ff>qBTN{#0000ff} S1 {#000000}/P{#ff0000} | <#000000>x{#000000}"},
        {"typed at the end of a run and the line",
         [](Box& b) { b.select(9, 0); QTest::keyClicks(b.edit(), "q"); },
         "<#0000ff>BTN{#0000ff} S1 {#000000}/Pq{#ff0000} | <#000000>x{#000000}"},
        {"deleted across runs", [](Box& b) { b.select(2, 6); QTest::keyClick(b.edit(), Qt::Key_Delete); },
         "<#0000ff>BT{#0000ff}P{#ff0000} | <#000000>x{#000000}"},
        {"deleted across the line end", [](Box& b) { b.select(8, 4); QTest::keyClick(b.edit(), Qt::Key_Backspace); },
         "<#0000ff>BTN{#0000ff} S1 {#000000}/{#ff0000}"},
        {"Enter inside a run", [](Box& b) { b.select(1, 0); QTest::keyClick(b.edit(), Qt::Key_Return); },
         "<#0000ff>B{#0000ff} | <#0000ff>TN{#0000ff} S1 {#000000}/P{#ff0000} | <#000000>x{#000000}"},
        {"typed on the new line goes on in the run", [](Box& b) {
             // Offset 9 is the end of the first line, so Enter opens an empty line between the
             // two. Its mark has to carry the red of "/P", or "z" would have no run to continue.
             b.select(9, 0);
             QTest::keyClick(b.edit(), Qt::Key_Return);
             QTest::keyClicks(b.edit(), "z");
         },
         "<#0000ff>BTN{#0000ff} S1 {#000000}/P{#ff0000} | <#ff0000>z{#ff0000} | <#000000>x{#000000}"},
        {"a format set at the caret is what is typed there", [](Box& b) {
             // The caret stands between "S" and "1" with nothing selected, so bold has no text to
             // change and must wait for the next key. The black run is then split in three around
             // "k".
             b.select(5, 0);
             b.box.setSelBold(true);
             QTest::keyClicks(b.edit(), "k");
         },
         "<#0000ff>BTN{#0000ff} S{#000000}k{#000000!}1 {#000000}/P{#ff0000} | <#000000>x{#000000}"},
        {"a selection bold, italic and underlined", [](Box& b) {
             // Characters 1 to 5 are "TN S1", which cuts the blue and the black run in two; the
             // styles are added while each piece keeps its own colour.
             b.select(1, 5);
             b.box.setSelBold(true);
             b.box.setSelItalic(true);
             b.box.setSelUnderline(true);
         },
         "<#0000ff>B{#0000ff}TN{#0000ff!/_} S1{#000000!/_} {#000000}/P{#ff0000} | <#000000>x{#000000}"},
        {"rich text pasted inside a run", [](Box& b) {
             RichTextBox source;
             source.setTextRTF(startRtf());
             source.setSelStart(2);
             source.setSelLength(9); // "N S1 /P" and the line end
             // The test owns the copied data and only lends it to the insertion below, which goes
             // straight to the text without touching the clipboard.
             std::unique_ptr<QMimeData> mime(source.selectionMime());
             // The paste lands between the first space and "S1". Its line end pushes the old "S1
             // /P" onto a second line.
             b.select(4, 0);
             b.box.richText().insertFromMime(mime.get());
         },
         "<#0000ff>BTN{#0000ff} {#000000}N{#0000ff} S1 {#000000}/P{#ff0000} | <#ff0000>S1 {#000000}/P{#ff0000} | "
         "<#000000>x{#000000}"},
        {"plain text pasted takes the format where it goes", [](Box& b) {
             QMimeData mime;
             mime.setText(QStringLiteral("a\nb"));
             // Offset 7 lies between the black space and the red slash, so both pasted lines take
             // the black of the character before the caret.
             b.select(7, 0);
             b.box.richText().insertFromMime(&mime);
         },
         "<#0000ff>BTN{#0000ff} S1 a{#000000} | <#000000>b{#000000}/P{#ff0000} | <#000000>x{#000000}"},
        {"a replacement takes the first replaced character's format", [](Box& b) {
             // Both offsets refer to the text before any replacement: "BT" at 0 and "/P" at 7. The
             // first one grows the text by a character, yet the second must still hit "/P" and not
             // the space before it.
             b.box.replaceEach({0, 7}, 2, QStringLiteral("ZZZ"));
         },
         "<#0000ff>ZZZN{#0000ff} S1 {#000000}ZZZ{#ff0000} | <#000000>x{#000000}"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        Box b;
        c.edit(b);
        EXPECT_EQ(runsOf(b.box.richText()), c.runs);
    }
}

// A box that keeps Qt's own undo (as the template editor does): undo and redo bring the runs back with
// the text, whether the program or the keys made the change.
TEST(RichTextRuns, TheDocumentsOwnUndoAndRedoBringTheRunsBack)
{
    // The edits cover changes of format alone, of text alone and of both, including ones that join
    // or split paragraphs.
    const struct {
        const char* name;
        std::function<void(Box&)> edit;
    } cases[] = {
        {"a colour set on a selection", [](Box& b) { b.select(0, 6); b.box.setSelColor(kRed); }},
        {"bold over the line end", [](Box& b) { b.select(4, 8); b.box.setSelBold(true); }},
        {"a selection typed over by the program", [](Box& b) { b.select(2, 6); b.box.setSelText(QStringLiteral("w\r\nv")); }},
        {"rich text put in", [](Box& b) { b.select(3, 0); b.box.setSelRTF(startRtf()); }},
        {"keys typed", [](Box& b) { b.select(4, 0); QTest::keyClicks(b.edit(), "ab"); }},
        {"Enter and a key", [](Box& b) {
             b.select(1, 0);
             QTest::keyClick(b.edit(), Qt::Key_Return);
             QTest::keyClick(b.edit(), Qt::Key_Q);
         }},
        {"an indent", [](Box& b) { b.select(0, 3); b.box.setSelIndent(40); }},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        Box b;
        const std::string before = runsOf(b.box.richText());
        const QString beforeText = b.box.Text();
        c.edit(b);
        const std::string after = runsOf(b.box.richText());
        const QString afterText = b.box.Text();
        // Guards against a case that changes nothing, for which the undo checks would pass without
        // testing anything. Text and runs are joined because some edits alter only the formats.
        ASSERT_NE(after + afterText.toStdString(), before + beforeText.toStdString());
        // The second round undoes what has been redone, so runs restored by a redo must themselves
        // be undoable.
        for (int round = 0; round < 2; ++round) {
            // Undoing until nothing is left makes the number of steps an edit took irrelevant. It
            // also requires that loading the starting text left no step of its own, or the loop
            // would go back beyond it.
            while (b.edit()->document()->isUndoAvailable())
                b.edit()->undo();
            EXPECT_EQ(b.box.Text(), beforeText);
            EXPECT_EQ(runsOf(b.box.richText()), before);
            while (b.edit()->document()->isRedoAvailable())
                b.edit()->redo();
            EXPECT_EQ(b.box.Text(), afterText);
            EXPECT_EQ(runsOf(b.box.richText()), after);
        }
    }
}

TEST(RichTextRuns, RtfOfTheRunsReadsBackToTheSameRuns)
{
    Box b;
    // The selection crosses from blue into black, so the RTF has to switch colour while italic and
    // underline stay on, and then end both styles inside the black run.
    b.select(1, 5);
    b.box.setSelItalic(true);
    b.box.setSelUnderline(true);
    const QString rtf = b.box.TextRTF();
    RichTextBox copy;
    copy.setTextRTF(rtf);
    EXPECT_EQ(runsOf(copy.richText()), runsOf(b.box.richText()));
    // Equal runs alone would allow the markup to differ; writing the copy again must give the very
    // same string.
    EXPECT_EQ(copy.TextRTF(), rtf);
}
