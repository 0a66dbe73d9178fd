// The slash modifier, delay, remark and mouse-type buttons of the real Composer on the real editor: the
// text and colours they leave in the documents.
#include "composer/ComposerMice.h"
#include "composer/ComposerProgram.h"
#include "composer/ComposerSlash.h"
#include "platform/RichTextBox.h"

#include <QLineEdit>
#include <QPushButton>

namespace {

const QColor kSlash(0, 0, 255);
const QColor kRaw(200, 0, 200);
const QColor kRem(128, 128, 0);
const QColor kBlack(Qt::black);

struct Program : ComposerProgram {
    Program()
    {
        state.colours.SlashColour = winColour(kSlash);
        state.colours.RAWColour = winColour(kRaw);
        state.colours.RemStatements = winColour(kRem);
    }
};

} // namespace

// The blank rule: one blank in front after a letter, none after a blank, at the start or over a
// selection, which the modifier replaces; coloured or not, as one undo step.
TEST(ComposerSlashWithEditor, ASlashModifierFollowsTheBlankRuleAndReplacesASelection)
{
    struct Case {
        const char* text;
        int caret;
        int selection;
        const char* after;
    };
    const Case cases[] = {
        {"BTN S1 X", 8, 0, "BTN S1 X /P "},
        {"BTN S1 ", 7, 0, "BTN S1 /P "},
        {"BTN S1 X\r\n", 10, 0, "BTN S1 X\r\n/P "},
        {"", 0, 0, "/P "},
        {"BTN S1/H", 6, 2, "BTN S1/P "},
    };
    for (qint16 colour : {1, 0}) {
        for (const Case& c : cases) {
            Program p;
            p.state.colours.InsertWithColour = colour;
            p.open(DocKind::Joystick, QLatin1String(c.text), c.caret, c.selection);
            ComposerWindow* w = p.openComposer();
            ASSERT_NE(w, nullptr);
            const int before = p.steps(DocKind::Joystick);
            QTest::mouseClick(w->SlashButton[6], Qt::LeftButton);
            EXPECT_EQ(p.box(DocKind::Joystick).Text(), QLatin1String(c.after)) << c.text << " colour " << colour;
            EXPECT_EQ(p.box(DocKind::Joystick).SelStart(), int(qstrlen(c.after))) << c.text;
            EXPECT_EQ(p.steps(DocKind::Joystick), before + 1) << c.text;
            EXPECT_EQ(p.editor.documents[DocKind::Joystick].fileState(), 1) << c.text;
            // Everything typed before stays black; the modifier and its blanks take the slash colour.
            const QString head = QLatin1String(c.text).left(c.caret);
            std::vector<ColouredRun> runs;
            if (!head.trimmed().isEmpty())
                runs.push_back({QString(head).remove(QStringLiteral("\r\n")), kBlack});
            const QString added = QString(QLatin1String(c.after)).mid(c.caret).remove(QStringLiteral("\r\n"));
            if (colour == 1)
                runs.push_back({added, kSlash});
            else if (runs.empty())
                runs.push_back({added, kBlack});
            else
                runs.back().text += added;
            EXPECT_EQ(colouredRuns(p.box(DocKind::Joystick)), runs) << c.text << " colour " << colour;
        }
    }
}

// A delay typed in the box, a repeat and a remark continue the line in their colours; with the macro
// file's tab selected they go there, the joystick file untouched.
TEST(ComposerSlashWithEditor, DelayRepeatAndRemarkContinueTheLineInTheirColoursInTheSelectedDocument)
{
    Program p;
    p.state.colours.InsertWithColour = 1;
    p.open(DocKind::Joystick, QStringLiteral("BTN S1 X"), 8);
    ComposerWindow* w = p.openComposer();
    ASSERT_NE(w, nullptr);
    QLineEdit* dly = w->DLYtext;
    QTest::mouseClick(dly, Qt::LeftButton);
    QTest::keyClick(dly, Qt::Key_End);
    QTest::keyClick(dly, Qt::Key_Backspace);
    QTest::keyClick(dly, Qt::Key_Backspace);
    QTest::keyClicks(dly, QStringLiteral("150"));
    QTest::mouseClick(w->slash->DlyRptButtons[0], Qt::LeftButton);
    QTest::mouseClick(w->slash->DlyRptButtons[1], Qt::LeftButton);
    w->slash->RemTextBox->setText(QStringLiteral("up"));
    QTest::mouseClick(w->slash->CommandREM, Qt::LeftButton);
    EXPECT_EQ(p.box(DocKind::Joystick).Text(), QStringLiteral("BTN S1 X DLY(150) RPT(2) Rem up "));
    EXPECT_EQ(colouredRuns(p.box(DocKind::Joystick)),
              (std::vector<ColouredRun>{{"BTN S1 X", kBlack}, {" DLY(", kRaw}, {"150", kBlack}, {") RPT(", kRaw},
                                        {"2", kBlack}, {") ", kRaw}, {"Rem up ", kRem}}));
    EXPECT_EQ(p.state.options.DefaultDLYvalue, 150);

    p.open(DocKind::Macro, QStringLiteral("M1=a"), 4);
    QTest::mouseClick(w->slash->DlyRptButtons[0], Qt::LeftButton);
    QTest::mouseClick(w->SlashButton[0], Qt::LeftButton);
    QTest::mouseClick(w->slash->CommandREM, Qt::LeftButton);
    EXPECT_EQ(p.box(DocKind::Macro).Text(), QStringLiteral("M1=a DLY(150) /U Rem up "));
    EXPECT_EQ(p.box(DocKind::Joystick).Text(), QStringLiteral("BTN S1 X DLY(150) RPT(2) Rem up "));
}

// The mouse type starts a line of its own from inside a line, keyword coloured and code plain.
TEST(ComposerSlashWithEditor, InsertMouseTypeStartsANewLineWithTheKeywordColoured)
{
    Program p;
    p.state.colours.InsertWithColour = 1;
    p.state.options.CompTabsAddCr = 1;
    p.open(DocKind::Joystick, QStringLiteral("USE TQS"), 3);
    ComposerWindow* w = p.openComposer();
    ASSERT_NE(w, nullptr);
    w->selectTab(5);
    QTest::mouseClick(w->mice->Command9, Qt::LeftButton);
    QTest::mouseClick(w->mice->Command9, Qt::LeftButton);
    EXPECT_EQ(p.box(DocKind::Joystick).Text(), QStringLiteral("USE TQS\r\nUSE MTYPE A1\r\nUSE MTYPE A1\r\n"));
    EXPECT_EQ(colouredRuns(p.box(DocKind::Joystick)),
              (std::vector<ColouredRun>{{"USE TQS", kBlack}, {"USE MTYPE ", kMisc}, {"A1", kBlack},
                                        {"USE MTYPE ", kMisc}, {"A1", kBlack}}));
}
