// The first tab's slash modifier, delay, repeat and notes frames in the real window, against a recording
// editor: what each click hands to the insertion protocol, and the boxes typed into as a user types.
#include "composer/RecordedComposer.h"
#include "composer/ComposerSlash.h"

#include <QLineEdit>
#include <QPushButton>
#include <functional>

namespace {

constexpr qint32 kSlash = 0xFF0000;
constexpr qint32 kRaw = 0x00C000;
constexpr qint32 kRem = 0x808080;

struct Tab0 : RecordedComposer {
    ComposerSlash* s = nullptr;

    explicit Tab0(const QByteArray& settings = kComposerSettings) : RecordedComposer(0, settings)
    {
        state.colours.SlashColour = kSlash;
        state.colours.RAWColour = kRaw;
        state.colours.RemStatements = kRem;
        s = w->slash;
    }

    static void click(QPushButton* b)
    {
        ASSERT_TRUE(b->isVisible()) << b->objectName().toStdString();
        QTest::mouseClick(b, Qt::LeftButton);
    }
    // Into the box, everything in it wiped with the keyboard, then the text typed.
    static void type(QLineEdit* box, const QString& text)
    {
        QTest::mouseClick(box, Qt::LeftButton);
        QTest::keyClick(box, Qt::Key_End);
        QTest::keyClick(box, Qt::Key_Home, Qt::ShiftModifier);
        QTest::keyClick(box, Qt::Key_Backspace);
        QTest::keyClicks(box, text);
        ASSERT_EQ(box->text(), text);
    }
};

QString coloured(const QString& text, qint32 colour)
{
    return QStringLiteral("InsertColouredString(%1, %2)").arg(text).arg(colour);
}
QString noSpace(const QString& text, qint32 colour)
{
    return QStringLiteral("InsertColouredStringNoSpace(%1, %2)").arg(text).arg(colour);
}

} // namespace

// Each tool continues the statement at the caret: no line start, no line end. With colour on, its pieces
// in their colours after one leading blank check; with colour off, the whole text in black.
TEST(ComposerSlash, EachToolHandsItsPiecesToTheSelectedDocumentWithoutLineStartOrEnd)
{
    struct Case {
        const char* what;
        std::function<void(Tab0&)> use;
        QString whole;
        QStringList pieces;
    };
    const Case cases[] = {
        {"slash /P", [](Tab0& t) { Tab0::click(t.w->SlashButton[6]); }, "/P ", {coloured("/P ", kSlash)}},
        {"slash /U", [](Tab0& t) { Tab0::click(t.w->SlashButton[0]); }, "/U ", {coloured("/U ", kSlash)}},
        {"delay as typed",
         [](Tab0& t) {
             Tab0::type(t.w->DLYtext, "abc");
             Tab0::click(t.s->DlyRptButtons[0]);
         },
         "DLY(abc) ",
         {noSpace("DLY(", kRaw), noSpace("abc", 0), coloured(") ", kRaw)}},
        {"emptied repeat",
         [](Tab0& t) {
             Tab0::type(t.w->TextRPT, "");
             Tab0::click(t.s->DlyRptButtons[1]);
         },
         "RPT() ",
         {noSpace("RPT(", kRaw), noSpace("", 0), coloured(") ", kRaw)}},
        {"remark",
         [](Tab0& t) {
             Tab0::type(t.s->RemTextBox, "fire at will");
             Tab0::click(t.s->CommandREM);
         },
         "Rem fire at will ",
         {coloured("Rem fire at will ", kRem)}},
        {"empty remark", [](Tab0& t) { Tab0::click(t.s->CommandREM); }, "Rem  ", {coloured("Rem  ", kRem)}},
    };
    for (const Case& c : cases) {
        for (qint16 colour : {1, 0}) {
            Tab0 t;
            t.state.colours.InsertWithColour = colour;
            c.use(t);
            const QStringList expected = colour == 1
                                             ? QStringList{"Begin", "AddSpace"} + c.pieces + QStringList{"End"}
                                             : QStringList{"Begin", QStringLiteral("InsertBlackText(%1)").arg(c.whole), "End"};
            EXPECT_EQ(t.editor.takeLog(), expected) << c.what << " colour " << colour;
        }
    }
    // No third button.
    Tab0 t;
    t.s->DlyRptButtons_Click(2);
    EXPECT_TRUE(t.editor.log.isEmpty());
}

// The remembered delay and repeat follow the number the box begins with, whole, from 1 to 32767, else
// 60 and 2; the box keeps what was typed and the button inserts it as typed.
TEST(ComposerSlash, TypedDelayAndRepeatAreRememberedByTheNumberRuleAndInsertedAsTyped)
{
    struct Case {
        const char* typed;
        qint16 remembered;
    };
    const Case delays[] = {{"abc", 60}, {"12.9", 12}, {"40000", 60}, {"-5", 60}, {"0", 60}, {" 7ms", 7}, {"32767", 32767}};
    for (const Case& c : delays) {
        Tab0 t;
        t.state.colours.InsertWithColour = 0;
        Tab0::type(t.w->DLYtext, QLatin1String(c.typed));
        EXPECT_EQ(t.state.options.DefaultDLYvalue, c.remembered) << c.typed;
        Tab0::click(t.s->DlyRptButtons[0]);
        EXPECT_EQ(t.editor.takeLog().value(1), QStringLiteral("InsertBlackText(DLY(%1) )").arg(QLatin1String(c.typed)));
        EXPECT_EQ(t.w->DLYtext->text(), QLatin1String(c.typed));
    }
    const Case repeats[] = {{"", 2}, {"abc", 2}, {"4.5", 4}, {"0", 2}};
    for (const Case& c : repeats) {
        Tab0 t;
        t.state.colours.InsertWithColour = 0;
        Tab0::type(t.w->TextRPT, QLatin1String(c.typed));
        EXPECT_EQ(t.w->options.DefaultRPTvalue, c.remembered) << c.typed;
        Tab0::click(t.s->DlyRptButtons[1]);
        EXPECT_EQ(t.editor.takeLog().value(1), QStringLiteral("InsertBlackText(RPT(%1) )").arg(QLatin1String(c.typed)));
    }

    // The next activation shows the remembered delay; closing writes both.
    Tab0 t;
    Tab0::type(t.w->DLYtext, QStringLiteral("abc"));
    Tab0::type(t.w->TextRPT, QStringLiteral("9"));
    t.w->Form_Activate();
    EXPECT_EQ(t.w->DLYtext->text(), QStringLiteral("60"));
    Tab0::type(t.w->DLYtext, QStringLiteral("250"));
    t.close();
    const QByteArray file = t.dir.read("Tarvik2.ini");
    EXPECT_TRUE(file.contains("DefaultDLYvalue=250\r\n")) << file.toStdString();
    EXPECT_TRUE(file.contains("DefaultRPTvalue=9\r\n")) << file.toStdString();
}

// Stored values out of range come back to their defaults, as typed ones do; the repeat box shows what
// was stored.
TEST(ComposerSlash, StoredDelayAndRepeatOutOfRangeAreRememberedAsTheirDefaults)
{
    Tab0 t("[FileLocations]\r\nFirstTimeUsed=0\r\n[Miscellaneous]\r\nDefaultDLYvalue=-5\r\nDefaultRPTvalue=0\r\n");
    // The activation after the load shows the delay remembered.
    EXPECT_EQ(t.w->DLYtext->text(), QStringLiteral("60"));
    EXPECT_EQ(t.w->TextRPT->text(), QStringLiteral("0"));
    EXPECT_EQ(t.state.options.DefaultDLYvalue, 60);
    EXPECT_EQ(t.w->options.DefaultRPTvalue, 2);
    t.close();
    const QByteArray file = t.dir.read("Tarvik2.ini");
    EXPECT_TRUE(file.contains("DefaultDLYvalue=60\r\n")) << file.toStdString();
    EXPECT_TRUE(file.contains("DefaultRPTvalue=2\r\n")) << file.toStdString();
}

// Going into the remark box makes its OK the default button, so Enter there inserts the remark; the box
// keeps its words until Clear.
TEST(ComposerSlash, EnterInTheRemarkBoxInsertsItAndClearEmptiesTheBox)
{
    Tab0 t;
    // Another box's button is the default first.
    QTest::mouseClick(t.w->Text1[8], Qt::LeftButton);
    ASSERT_EQ(t.w->defaultButton(), t.w->Command7[1]);
    Tab0::type(t.s->RemTextBox, QStringLiteral("gear down"));
    EXPECT_EQ(t.w->defaultButton(), t.s->CommandREM);
    t.editor.takeLog();
    QTest::sendKeyEvent(QTest::Click, t.s->RemTextBox, Qt::Key_Return, QStringLiteral("\r"), Qt::NoModifier);
    EXPECT_EQ(t.editor.takeLog(), (QStringList{"Begin", "AddSpace", coloured("Rem gear down ", kRem), "End"}));
    EXPECT_EQ(t.s->RemTextBox->text(), QStringLiteral("gear down"));
    Tab0::click(t.s->Command10);
    EXPECT_EQ(t.s->RemTextBox->text(), QString());
    EXPECT_TRUE(t.editor.log.isEmpty());
}

// Buttons 10 and 11 insert what the hardware makes of them.
TEST(ComposerSlash, TheEleventhButtonInsertsItsHardwareCaptionAndTheTwelfthShowsOnlyForTheF22)
{
    for (const auto& [joy, caption, quiet] : {std::tuple{0, "/F", true}, std::tuple{1, "/A", false}, std::tuple{3, "/A", false}}) {
        Tab0 t;
        t.state.hardware.JoyName = qint16(joy);
        t.w->Form_Activate();
        EXPECT_EQ(t.w->SlashButton[11]->isVisible(), quiet) << joy;
        t.editor.takeLog();
        Tab0::click(t.w->SlashButton[10]);
        EXPECT_EQ(t.editor.takeLog().value(2), coloured(QLatin1String(caption) + QLatin1Char(' '), kSlash)) << joy;
    }
}

// The delay, repeat, remark and slash-modifier buttons each put their pieces inside one insertion, and
// record no error.
TEST(ComposerSlash, EachInsertButtonOpensAndClosesOneInsertion)
{
    const std::function<void(Tab0&)> uses[] = {
        [](Tab0& t) { Tab0::click(t.s->DlyRptButtons[0]); },
        [](Tab0& t) { Tab0::click(t.s->DlyRptButtons[1]); },
        [](Tab0& t) { Tab0::click(t.s->CommandREM); },
        [](Tab0& t) { Tab0::click(t.w->SlashButton[3]); },
    };
    int i = 0;
    for (const auto& use : uses) {
        Tab0 t;
        t.state.lastError.LastErrorTag.clear();
        t.editor.log.clear();
        use(t);
        EXPECT_TRUE(t.state.lastError.LastErrorTag.isEmpty()) << i;
        EXPECT_EQ(t.editor.log.value(0), QStringLiteral("Begin")) << i;
        EXPECT_EQ(t.editor.log.count(QStringLiteral("Begin")), 1) << i;
        EXPECT_EQ(t.editor.log.last(), QStringLiteral("End")) << i;
        ++i;
    }
}

// The frames' buttons are found by their names for their tooltips.
TEST(ComposerSlash, TheFramesButtonsTakeTheirTooltipsByName)
{
    Tab0 t;
    t.state.options.OKtoShowToolTips = 1;
    t.w->UpdateTooltips();
    EXPECT_EQ(t.s->DlyRptButtons[0]->toolTip(), QStringLiteral("Insert this delay statement into a file"));
    EXPECT_EQ(t.s->DlyRptButtons[1]->toolTip(), QStringLiteral("Insert this repeat statement into a file"));
    EXPECT_EQ(t.s->CommandREM->toolTip(), QStringLiteral("Insert the above text as a remark in the file"));
    EXPECT_EQ(t.s->Command10->toolTip(), QStringLiteral("Clear the text above"));
    EXPECT_EQ(t.w->SlashButton[6]->toolTip(), QStringLiteral("Insert the press slash modifier"));
}
