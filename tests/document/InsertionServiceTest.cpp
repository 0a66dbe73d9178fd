#include "document/DocumentSet.h"
#include "document/InsertionService.h"
#include "settings/AppState.h"

#include <QStringList>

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
