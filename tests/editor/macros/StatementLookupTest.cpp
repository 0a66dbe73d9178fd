/*
 * Checks how a button's definition is found in the joystick file and shown to the user.
 * definitionRange gives start and length, from the statement's head to the next statement keyword
 * or the end of the text. ExtractButtonDefinition brings the joystick file to the front, selects
 * that range and saves it in the document, or falls back to the saved caret.
 */
#include "editor/macros/EditorInsertion.h"
#include "editor/macros/InsertionFixture.h"
#include "editor/macros/StatementLookup.h"

#include <QTabBar>
#include <gtest/gtest.h>

using StatementLookup::Range;

// The line end before the next statement belongs to the range: "BTN S1 /P A" has 11 characters, so
// the length is 13. Most keywords count only as whole words, but PORTB also ends a definition
// inside a word: in "xportbx" it starts at 8. A PortB head begins four characters early to take in
// the "BTN " before it, except at the start of the text, where there is nothing to take in.
TEST(StatementLookup, TheDefinitionRunsUpToTheNextStatement)
{
    struct Case {
        const char* name;
        const char* text;
        const char* head;
        std::optional<Range> range;
    };
    const Case cases[] = {
        {"up to the next BTN", "BTN S1 /P A\r\nBTN S2 B", "BTN S1", Range{0, 13}},
        {"the head in any case", "btn s1 /P A\r\nBTN S2 B", "BTN S1", Range{0, 13}},
        {"the last statement runs to the end", "BTN S1 A\r\nBTN S2 /P B", "BTN S2", Range{10, 11}},
        {"a lower-case rng does not end it", "BTN S1 A\r\nrng 1 x\r\nRNG 2", "BTN S1", Range{0, 19}},
        {"a lower-case btn does", "BTN S1 A\r\nbtn S2", "BTN S1", Range{0, 10}},
        {"the nearest keyword", "BTN S1 A\r\nTHR x\r\nUSE y\r\nJSX z", "BTN S1", Range{0, 10}},
        {"PORTB inside a word", "BTN S1 xportbx\r\nBTN S2", "BTN S1", Range{0, 8}},
        {"keywords inside words do not count", "BTN S1 BTNX USEFUL\r\nRATE 3", "BTN S1", Range{0, 20}},
        {"a PortB head starts four early", "BTN PortB1 x\r\nBTN S2", "PortB1", Range{0, 14}},
        {"PortB at the very start", "PortB1 x\r\nBTN S2", "PortB1", Range{0, 10}},
        {"a head only as a whole word", "BTN S10 A\r\nBTN S1 B", "BTN S1", Range{11, 8}},
        {"no such head", "BTN S10 A", "BTN S1", std::nullopt},
        {"empty text", "", "BTN S1", std::nullopt},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(StatementLookup::definitionRange(QString::fromLatin1(c.text), QString::fromLatin1(c.head)), c.range);
    }
}

TEST(StatementLookup, TheJoystickFileComesToTheFrontWithTheDefinitionSelected)
{
    InsertionFixture f;
    f.open(DocKind::Joystick, QStringLiteral("BTN S1 /P A\r\nBTN S2 B"), 20);
    // Puts the macro file in front, so the return to tab 1 below is the command's work.
    f.open(DocKind::Macro, QStringLiteral("A=B"));
    f.editor.insertion().ExtractButtonDefinition(QStringLiteral("BTN S1"));
    RichTextBox& b = f.box(DocKind::Joystick);
    EXPECT_EQ(f.editor.selectedTab(), 1);
    EXPECT_EQ(b.SelText(), "BTN S1 /P A\r\n");
    EXPECT_EQ(f.editor.document(DocKind::Joystick).selLength(), 13);
    EXPECT_EQ(f.editor.document(DocKind::Joystick).insertPos(), 0);
    EXPECT_TRUE(b.editor()->hasFocus());

    // An unknown head: the caret goes back to the saved insertion point, nothing selected.
    f.editor.document(DocKind::Joystick).setInsertPos(5);
    f.editor.insertion().ExtractButtonDefinition(QStringLiteral("BTN T9"));
    EXPECT_EQ(b.SelStart(), 5);
    EXPECT_EQ(b.SelLength(), 0);
    EXPECT_EQ(f.editor.document(DocKind::Joystick).insertPos(), 5);
    EXPECT_EQ(b.Text(), "BTN S1 /P A\r\nBTN S2 B");
    EXPECT_EQ(f.editor.document(DocKind::Joystick).fileState(), 0);
}

// With no joystick text to search, the user stays in the macro file with the caret where it was.
TEST(StatementLookup, AnEmptyJoystickFileChangesNothing)
{
    InsertionFixture f;
    f.open(DocKind::Joystick, QString());
    f.open(DocKind::Macro, QStringLiteral("A=B"), 1);
    f.editor.insertion().ExtractButtonDefinition(QStringLiteral("BTN S1"));
    EXPECT_EQ(f.editor.selectedTab(), 2);
    EXPECT_EQ(f.box(DocKind::Macro).SelStart(), 1);
}
