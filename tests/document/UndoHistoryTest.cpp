#include "document/UndoHistory.h"
#include "platform/RichText.h"

#include <QTextCursor>
#include <QTextDocument>
#include <gtest/gtest.h>

#include <algorithm>

namespace {

// Types into a document the way the editor's handlers see it: the key press first, then the edit,
// then the recorded change, which re-arms the history.
struct Typist {
    RichText text;
    QTextDocument& doc{*text.document()};
    DocumentMirror mirror;
    UndoHistory history;
    QTextCursor cursor{&doc};
    int undoMax = 10;
    bool armed = true;

    explicit Typist(const QString& text = QString())
    {
        doc.setPlainText(text);
        mirror.attach(&this->text);
        cursor.movePosition(QTextCursor::End);
        history.reset(mirror.capture(0));
    }
    void changed()
    {
        history.record(mirror.capture(cursor.position()), undoMax, armed);
        armed = true;
    }
    // Each key comes with its text as the window system gives it: '\r' Enter, '\b' Backspace, '\x7f'
    // the Delete key (a control character, so it types nothing).
    void type(const QString& keys)
    {
        for (QChar k : keys) {
            if (const std::optional<int> code = typedCharacter(QString(k)))
                armed = history.keyPress(*code, doc.isEmpty(), armed);
            if (k == QChar(0x7f))
                cursor.deleteChar();
            else if (k == QLatin1Char('\b'))
                cursor.deletePreviousChar();
            else if (k == QLatin1Char('\r'))
                cursor.insertBlock();
            else
                cursor.insertText(k);
            changed();
        }
    }
    QString shown() const { return history.current().plainText(); }
};

struct RunCase {
    const char* name;
    const char* start;
    bool caretAtStart;
    const char* keys;
    int steps;
};

const RunCase kRuns[] = {
    {"letter blank blank letter", "opened", false, "x  y", 2},
    {"letter blank enter letter", "opened", false, "x \ry", 3},
    {"three backspaces", "opened", false, "\b\b\b", 3},
    {"three deletes", "opened", true, "\x7f\x7f\x7f", 3},
    {"blank into an empty new document", "", false, " ", 0},
    {"word run then blank", "", false, "abc d", 2},
    {"enters in a row open one step", "opened", false, "a\r\r\rb", 2},
    {"blank after enter", "opened", false, "a\r b", 3},
};

} // namespace

TEST(UndoHistory, TypingRunsGroupIntoSteps)
{
    for (const RunCase& c : kRuns) {
        SCOPED_TRACE(c.name);
        Typist t(QString::fromLatin1(c.start));
        if (c.caretAtStart)
            t.cursor.setPosition(0);
        t.type(QString::fromLatin1(c.keys));
        EXPECT_EQ(t.history.undoCount(), c.steps);
        EXPECT_EQ(t.history.count(), c.steps + 1);
    }
}

TEST(UndoHistory, UndoWalksBackThroughTheSteps)
{
    Typist t(QStringLiteral("open"));
    t.type(QStringLiteral("ab cd"));
    ASSERT_EQ(t.shown(), QStringLiteral("openab cd"));
    ASSERT_TRUE(t.history.undo());
    EXPECT_EQ(t.shown(), QStringLiteral("openab"));
    EXPECT_EQ(t.history.current().caret(), 6);
    ASSERT_TRUE(t.history.undo());
    EXPECT_EQ(t.shown(), QStringLiteral("open"));
    EXPECT_FALSE(t.history.undo());
    EXPECT_EQ(t.history.index(), 3);
    EXPECT_EQ(t.history.redoCount(), 2);
    ASSERT_TRUE(t.history.redo());
    ASSERT_TRUE(t.history.redo());
    EXPECT_FALSE(t.history.redo());
    EXPECT_EQ(t.shown(), QStringLiteral("openab cd"));
}

struct MaxCase {
    const char* name;
    int undoMax;
    int changes;
    int count;
};

TEST(UndoHistory, UndoMaxBoundsTheOlderStates)
{
    const MaxCase cases[] = {
        {"ten changes fill it", 10, 10, 11},
        {"twelve changes drop the oldest", 10, 12, 11},
        {"zero keeps one", 0, 5, 1},
        {"negative keeps one", -3, 5, 1},
        {"a large limit", 30000, 40, 41},
    };
    for (const MaxCase& c : cases) {
        SCOPED_TRACE(c.name);
        UndoHistory h;
        TextSnapshot s;
        for (int i = 0; i < c.changes; ++i) {
            s.setCaret(i + 1);
            h.record(s, c.undoMax, true);
        }
        EXPECT_EQ(h.count(), c.count);
        EXPECT_EQ(h.at(1).caret(), c.changes);
        // The oldest reachable state is the one from before the change that the limit kept.
        EXPECT_EQ(h.at(h.count()).caret(), std::max(0, c.changes - c.count + 1));
    }
}

TEST(UndoHistory, UndoMaxOfZeroOrBelowKeepsTheNewestTextAlone)
{
    for (int undoMax : {0, -5}) {
        SCOPED_TRACE(undoMax);
        Typist t(QStringLiteral("BTN S1 /P X\nRem one"));
        t.undoMax = undoMax;
        // Every kind of step opener, each replacing the only snapshot with real content.
        t.type(QStringLiteral("ab cd\r\r x\b\b"));
        t.cursor.setPosition(0);
        t.type(QStringLiteral("\x7f\x7f"));
        EXPECT_EQ(t.history.count(), 1);
        EXPECT_EQ(t.history.undoCount(), 0);
        EXPECT_FALSE(t.history.undo());
        EXPECT_EQ(t.doc.toPlainText(), QStringLiteral("N S1 /P X\nRem oneab cd\n\n"));
        EXPECT_EQ(t.shown(), QStringLiteral("N S1 /P X\r\nRem oneab cd\r\n\r\n"));
    }
}

TEST(UndoHistory, ControlCharactersOtherThanBackspaceTabAndEnterTypeNothing)
{
    const struct {
        const char* text;
        int code; // -1: no character
    } cases[] = {
        {"a", 'a'},   {" ", 32},     {"\r", 13},   {"\b", 8},   {"\t", 9},
        {"\x7f", -1}, {"\x1b", -1}, {"\x01", -1}, {"\n", -1}, {"", -1},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.code);
        const std::optional<int> typed = typedCharacter(QString::fromLatin1(c.text));
        EXPECT_EQ(typed.value_or(-1), c.code);
    }
    EXPECT_EQ(typedCharacter(QStringLiteral("\u00e9")).value_or(-1), 0xe9);
}

TEST(UndoHistory, LoweredLimitNeverShrinksTheStack)
{
    UndoHistory h;
    for (int i = 0; i < 8; ++i)
        h.record(TextSnapshot(), 10, true);
    ASSERT_EQ(h.count(), 9);
    h.record(TextSnapshot(), 3, true);
    EXPECT_EQ(h.count(), 9);
}

TEST(UndoHistory, ChangeAfterUndoDropsTheRedoStatesAndOpensAStep)
{
    Typist t(QStringLiteral("open"));
    t.type(QStringLiteral("a b c"));
    ASSERT_EQ(t.history.undoCount(), 3);
    ASSERT_TRUE(t.history.undo());
    t.mirror.restore(t.history.current());
    t.cursor.movePosition(QTextCursor::End);
    ASSERT_EQ(t.doc.toPlainText(), QStringLiteral("opena b"));
    // An ordinary letter would only extend the step; after an undo it must open one.
    t.type(QStringLiteral("x"));
    EXPECT_EQ(t.history.index(), 1);
    EXPECT_EQ(t.history.redoCount(), 0);
    EXPECT_EQ(t.shown(), QStringLiteral("opena bx"));
    ASSERT_TRUE(t.history.undo());
    EXPECT_EQ(t.shown(), QStringLiteral("opena b"));
    ASSERT_TRUE(t.history.undo());
    EXPECT_EQ(t.shown(), QStringLiteral("opena"));
}

// A step keeps where its change began beside its older state, whose own caret stays the one it was recorded
// with; a change after an Undo keeps its own start beside the state shown, and one recorded without a start
// keeps none, so that its undo goes to the caret stored with the state.
TEST(UndoHistory, AStepKeepsWhereItsChangeBeganBesideTheOlderState)
{
    UndoHistory h;
    TextSnapshot at5;
    at5.setCaret(5);
    TextSnapshot at9;
    at9.setCaret(9);
    TextSnapshot at12;
    at12.setCaret(12);
    h.reset(at5);
    ASSERT_TRUE(h.record(at9, 10, true, 2));
    ASSERT_FALSE(h.record(at12, 10, false, 7)); // typing on in the same step: its start stays the first one
    EXPECT_EQ(h.at(2).caret(), 5);
    EXPECT_EQ(h.undoCaret(2), 2);
    ASSERT_TRUE(h.undo());
    TextSnapshot at3;
    at3.setCaret(3);
    ASSERT_TRUE(h.record(at3, 10, false, 4));
    ASSERT_EQ(h.count(), 2);
    EXPECT_EQ(h.at(2).caret(), 5);
    EXPECT_EQ(h.undoCaret(2), 4);
    ASSERT_TRUE(h.record(at9, 10, true));
    EXPECT_EQ(h.at(2).caret(), 3);
    EXPECT_EQ(h.undoCaret(2), std::nullopt);
    // Rewriting a state (a colouring run) keeps where its step began.
    ASSERT_TRUE(h.undo());
    h.setAt(2, at12);
    EXPECT_EQ(h.undoCaret(3), 4);
    EXPECT_EQ(h.at(2).caret(), 12);
}

TEST(UndoHistory, ResetKeepsOnlyTheCurrentState)
{
    Typist t(QStringLiteral("saved"));
    t.type(QStringLiteral("a b"));
    t.armed = t.history.keyPress('x', false, t.armed);
    t.history.reset(t.mirror.capture(0));
    t.armed = true;
    EXPECT_EQ(t.history.count(), 1);
    EXPECT_FALSE(t.history.lastKeySpace());
    // The next change opens a step whose undo returns to the saved text, caret at the start.
    t.type(QStringLiteral("z"));
    ASSERT_TRUE(t.history.undo());
    EXPECT_EQ(t.shown(), QStringLiteral("saveda b"));
    EXPECT_EQ(t.history.current().caret(), 0);
}

TEST(UndoHistory, MenuTextsFollowTheCounts)
{
    struct Case {
        int count, index;
        const char *undo, *undoTip, *redo, *redoTip;
        bool undoOn, redoOn;
    };
    const Case cases[] = {
        {1, 1, "&Undo", "Undo", "&Redo", "Redo", false, false},
        {4, 1, "&Undo (3)", "Undo (3)", "&Redo", "Redo", true, false},
        {4, 2, "&Undo (2)", "Undo (2)", "&Redo (1)", "Redo (1)", true, true},
        {4, 4, "&Undo", "Undo", "&Redo (3)", "Redo (3)", false, true},
        {11, 1, "&Undo (10)", "Undo (10)", "&Redo", "Redo", true, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.undo);
        const UndoMenuTexts t = undoMenuTexts(c.count, c.index);
        EXPECT_EQ(t.undoCaption, QString::fromLatin1(c.undo));
        EXPECT_EQ(t.undoToolTip, QString::fromLatin1(c.undoTip));
        EXPECT_EQ(t.redoCaption, QString::fromLatin1(c.redo));
        EXPECT_EQ(t.redoToolTip, QString::fromLatin1(c.redoTip));
        EXPECT_EQ(t.undoEnabled, c.undoOn);
        EXPECT_EQ(t.redoEnabled, c.redoOn);
    }
}
