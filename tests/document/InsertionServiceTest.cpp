#include "document/DocumentSet.h"
#include "document/InsertionService.h"
#include "settings/AppState.h"

#include <QStringList>

#include <functional>
#include <iterator>
#include <utility>

#include <gtest/gtest.h>

namespace {

// What the window would show, as a list of the view's calls with the document they name (J or M).
struct ShownSteps : InsertionView {
    QStringList calls;
    static QString name(const Document& d) { return d.kind() == DocKind::Joystick ? QStringLiteral("J") : QStringLiteral("M"); }
    void refused(const Document& d) override { calls << QStringLiteral("refused ") + name(d); }
    void focus(const Document& d) override { calls << QStringLiteral("focus ") + name(d); }
    void lineStarted(const Document& d) override { calls << QStringLiteral("line ") + name(d); }
    void plainColour() override { calls << QStringLiteral("plain"); }
    void recorded(const Document& d, bool step) override
    {
        calls << QStringLiteral("recorded %1 %2").arg(name(d)).arg(step ? 1 : 0);
    }
};

struct Service {
    AppState state;
    DocumentSet set;
    ShownSteps shown;
    InsertionService insertion{set, state, shown};

    Service()
    {
        state.options.UndoMax = 10;
        state.colours.InsertWithColour = 1;
        set[DocKind::Joystick].text().setText(QStringLiteral("BTN S1 /P X"));
        set[DocKind::Joystick].text().setSelStart(3);
        set[DocKind::Macro].text().setText(QStringLiteral("FIRE=SPC"));
        set[DocKind::Macro].text().setSelStart(8);
    }
};

} // namespace

// The protocol acts on the document it is handed, whatever else there is: one bracket into the macro
// file leaves the joystick file as it was, marks the macro file once with one undo step, and shows each
// step on the macro file.
TEST(InsertionService, ABracketActsOnTheDocumentItIsHandedAndIsOneUndoStep)
{
    Service s;
    Document& macro = s.set[DocKind::Macro];
    macro.setFileState(0);
    const int steps = macro.undoHistory().count();
    s.insertion.BeginColInsert(macro);
    EXPECT_EQ(s.set.IgnoreTextChange, 1);
    s.insertion.CheckAtLineBeginning(macro);
    QString piece = QStringLiteral("USE ");
    s.insertion.AddSpaceToColouredText(macro, piece);
    s.insertion.InsertColouredString(macro, piece, s.state.colours.MiscellaneousColour);
    s.insertion.InsertBlackText(macro, QStringLiteral("TQS"));
    s.insertion.InsertCarriageReturn(macro);
    EXPECT_EQ(macro.fileState(), 0); // nothing marked while the insertion is open
    s.insertion.EndColInsert(macro);

    EXPECT_EQ(s.set.IgnoreTextChange, 0);
    EXPECT_EQ(macro.text().Text(), QStringLiteral("FIRE=SPC\r\nUSE TQS\r\n"));
    EXPECT_EQ(macro.insertPos(), 19);
    EXPECT_EQ(macro.fileState(), 1);
    EXPECT_EQ(macro.undoHistory().count(), steps + 1);
    EXPECT_EQ(s.set[DocKind::Joystick].text().Text(), QStringLiteral("BTN S1 /P X"));
    EXPECT_EQ(s.set[DocKind::Joystick].text().SelStart(), 3);
    EXPECT_EQ(s.shown.calls, (QStringList{"focus M", "line M", "focus M", "plain", "focus M", "recorded M 1", "focus M"}));
}

// A protected document takes nothing: each primitive refuses and says so, its saved insertion point
// stays, and the close records nothing but still gives the document the focus.
TEST(InsertionService, AProtectedDocumentRefusesEveryPieceAndRecordsNothing)
{
    Service s;
    Document& joystick = s.set[DocKind::Joystick];
    joystick.setProtected(true);
    joystick.setInsertPos(3);
    joystick.setFileState(0);
    s.insertion.BeginColInsert(joystick);
    s.insertion.InsertColouredString(joystick, QStringLiteral("USE "), 255);
    s.insertion.insertBlanks(joystick, 5);
    s.insertion.EndColInsert(joystick);
    EXPECT_EQ(joystick.text().Text(), QStringLiteral("BTN S1 /P X"));
    EXPECT_EQ(joystick.insertPos(), 3);
    EXPECT_EQ(joystick.fileState(), 0);
    EXPECT_EQ(s.shown.calls.count(QStringLiteral("refused J")), 3);
    for (const QString& call : s.shown.calls)
        EXPECT_FALSE(call.startsWith(QStringLiteral("recorded"))) << call.toStdString();
    EXPECT_EQ(s.shown.calls.last(), QStringLiteral("focus J"));
}

// What a tool does with a definition the macro list shows: with the mark standing, a text piece opens a
// line after the definition's line, and a tool's own line end closes that line rather than leaving an
// empty one, while a line end or blanks go in front of it as in front of any selection; without the mark
// (never set, ended by an edit or a move) a text piece replaces the selection. One undo step takes it all
// out.
TEST(InsertionService, APieceKeepsAShownDefinitionAndGoesOnANewLineAfterIt)
{
    using Tool = std::function<void(InsertionService&, Document&)>;
    const auto twice = [](Tool piece) {
        return [piece](InsertionService& i, Document& d) {
            piece(i, d);
            piece(i, d);
        };
    };
    // The definition stands between `before` and `after`; "|" marks where the caret and the saved
    // insertion point end.
    struct Case {
        const char* before;
        const char* after;
    };
    const Case cases[] = {{"A = a\r\n  ", "\r\nB = b"}, {"A = a\r\n", ""}, {"", " // fires\r\n"}};
    struct Row {
        const char* name;
        Tool tool;
        const char* kept[std::size(cases)]; // the text, case by case, when the mark stands
        const char* unmarked;               // what the tool makes of the selected definition %D without it
    };
    const Row rows[] = {
        {"InsertColouredString", twice([](InsertionService& i, Document& d) { i.InsertColouredString(d, QStringLiteral("/P "), 255); }),
         {"A = a\r\n  FIRE = SPC\r\n/P /P |\r\nB = b", "A = a\r\nFIRE = SPC\r\n/P /P |", "FIRE = SPC // fires\r\n/P /P |\r\n"},
         "/P /P |"},
        {"InsertColouredStringNoSpace",
         twice([](InsertionService& i, Document& d) { i.InsertColouredStringNoSpace(d, QStringLiteral("/P "), 255); }),
         {"A = a\r\n  FIRE = SPC\r\n/P /P |\r\nB = b", "A = a\r\nFIRE = SPC\r\n/P /P |", "FIRE = SPC // fires\r\n/P /P |\r\n"},
         "/P /P |"},
        {"InsertBlackText", twice([](InsertionService& i, Document& d) { i.InsertBlackText(d, QStringLiteral("/P ")); }),
         {"A = a\r\n  FIRE = SPC\r\n/P /P |\r\nB = b", "A = a\r\nFIRE = SPC\r\n/P /P |", "FIRE = SPC // fires\r\n/P /P |\r\n"},
         "/P /P |"},
        {"InsertCarriageReturn", twice([](InsertionService& i, Document& d) { i.InsertCarriageReturn(d); }),
         {"A = a\r\n  \r\n\r\n|FIRE = SPC\r\nB = b", "A = a\r\n\r\n\r\n|FIRE = SPC", "\r\n\r\n|FIRE = SPC // fires\r\n"},
         "\r\n\r\n|%D"},
        {"insertBlanks", twice([](InsertionService& i, Document& d) { i.insertBlanks(d, 5); }),
         {"A = a\r\n            |FIRE = SPC\r\nB = b", "A = a\r\n          |FIRE = SPC",
          "          |FIRE = SPC // fires\r\n"},
         "          |%D"},
        {"a piece and the tool's line end",
         [](InsertionService& i, Document& d) {
             i.InsertColouredString(d, QStringLiteral("/P "), 255);
             i.endToolText(d, true);
         },
         {"A = a\r\n  FIRE = SPC\r\n/P \r\n|B = b", "A = a\r\nFIRE = SPC\r\n/P \r\n|", "FIRE = SPC // fires\r\n/P \r\n|"},
         "/P \r\n|"},
        {"black text and the tool's line end",
         [](InsertionService& i, Document& d) {
             i.InsertBlackText(d, QStringLiteral("Rem hello "));
             i.endToolText(d, true);
         },
         {"A = a\r\n  FIRE = SPC\r\nRem hello \r\n|B = b", "A = a\r\nFIRE = SPC\r\nRem hello \r\n|",
          "FIRE = SPC // fires\r\nRem hello \r\n|"},
         "Rem hello \r\n|"},
    };
    enum class Mark { Stands, None, EndedByEdit, EndedByMove };
    const QString definition = QStringLiteral("FIRE = SPC");
    for (const Row& row : rows) {
        for (size_t k = 0; k < std::size(cases); ++k) {
            const Case& c = cases[k];
            for (Mark mark : {Mark::Stands, Mark::None, Mark::EndedByEdit, Mark::EndedByMove}) {
                SCOPED_TRACE(testing::Message() << row.name << " after \"" << c.before << "\" mark " << int(mark));
                Service s;
                Document& macro = s.set[DocKind::Macro];
                const QString original = QLatin1String(c.before) + definition + QLatin1String(c.after);
                macro.text().setText(original);
                const int at = int(QString::fromLatin1(c.before).size());
                const auto selectDefinition = [&] {
                    macro.text().setSelStart(at);
                    macro.text().setSelLength(int(definition.size()));
                    macro.selectionMoved(); // as the box reports it
                };
                selectDefinition();
                QString expected = QLatin1String(row.kept[k]);
                if (mark != Mark::None)
                    macro.markShownSelection();
                if (mark == Mark::EndedByEdit) {
                    macro.text().setSelStart(0);
                    macro.text().setSelText(QStringLiteral("X"));
                    macro.text().setSelStart(0);
                    macro.text().setSelLength(1);
                    macro.text().setSelText(QString());
                    selectDefinition();
                } else if (mark == Mark::EndedByMove) {
                    macro.text().setSelStart(0);
                    macro.selectionMoved();
                    selectDefinition();
                }
                if (mark != Mark::Stands)
                    expected = QString(original).replace(at, int(definition.size()),
                                                         QString::fromLatin1(row.unmarked).replace(QStringLiteral("%D"), definition));
                ASSERT_EQ(macro.shownDefinitionStands(), mark == Mark::Stands);
                const int caret = int(expected.indexOf(QLatin1Char('|')));
                expected.remove(caret, 1);

                s.insertion.BeginColInsert(macro);
                row.tool(s.insertion, macro);
                s.insertion.EndColInsert(macro);
                EXPECT_EQ(macro.text().Text(), expected);
                EXPECT_EQ(macro.insertPos(), caret);
                EXPECT_EQ(macro.text().SelStart(), caret);
                EXPECT_FALSE(macro.shownDefinitionStands());
                ASSERT_TRUE(macro.undo());
                EXPECT_EQ(macro.text().Text(), original) << "one step takes the line and the pieces out";
            }
        }
    }
}
