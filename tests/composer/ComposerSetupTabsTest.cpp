// The setup tabs (range, antenna, throttle, axes, Use / Misc.) in the real Composer window against a
// recording editor: the statements their buttons write, the set-up labels over the pictures, the axis
// toggles, Enter in a freshly opened inner tab and the state each load starts from.
#include "composer/ComposerActivation.h"
#include "composer/ComposerHardware.h"
#include "composer/RecordedComposer.h"
#include "composer/ComposerSetupTabs.h"

#include "platform/Twips.h"

#include <QApplication>
#include <QCheckBox>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QMimeData>
#include <QMouseEvent>
#include <QPointer>
#include <QPushButton>
#include <QRegularExpression>
#include <QTabBar>
#include <QTabWidget>
#include <QTest>
#include <gtest/gtest.h>

namespace {

constexpr qint32 kMisc = 0x008000;
constexpr qint32 kPlain = 0;

struct Tabs : ComposerOnRecorder {
    int popups = 0; // popups opened

    Tabs()
    {
        state.colours.MiscellaneousColour = kMisc;
        state.colours.InsertWithColour = 0;
        editor.doc(2).setFileName(QStringLiteral("mine.m50"));
        open();
    }

    void open()
    {
        show(0);
        w->hardware->popUpMenu = [this](QMenu*) { ++popups; };
        editor.log.clear();
    }
    ComposerSetupTabs& tabs() { return *w->setupTabs; }
    template <typename T = QWidget>
    T* named(const QString& name) const
    {
        T* found = w->findChild<T*>(name);
        EXPECT_NE(found, nullptr) << name.toStdString();
        return found;
    }
    QLineEdit* box(const QString& name) const { return named<QLineEdit>(name); }
    void joystick(const QString& text, int caret = 0) { editor.setJoystick(text, caret); }
    QStringList takeLog() { return editor.takeLog(); }
    // A left click on a tab of a strip's bar, where the user clicks it.
    static void clickTab(QTabWidget* strip, int index)
    {
        QTabBar* bar = strip->tabBar();
        QTest::mouseClick(bar, Qt::LeftButton, Qt::NoModifier, bar->tabRect(index).center());
        QApplication::processEvents();
    }
    void openTab(int outer, int inner = 0)
    {
        clickTab(w->SSTab1, outer);
        if (inner > 0)
            clickTab(strip(outer), inner);
    }
    QTabWidget* strip(int outer) const
    {
        const char* names[] = {"", "SSTab2", "SSTab3", "SSTab5", "SSTab4"};
        return named<QTabWidget>(QLatin1String(names[outer]));
    }
    // Enter as an X11 display sends it, to the control with the focus.
    static void enter()
    {
        QWidget* focus = QApplication::focusWidget();
        ASSERT_NE(focus, nullptr);
        QTest::sendKeyEvent(QTest::Click, focus, Qt::Key_Return, QStringLiteral("\r"), Qt::NoModifier);
    }
    static QString misc(const QString& text) { return QStringLiteral("InsertColouredString(%1, %2)").arg(text).arg(kMisc); }
    static QString black(const QString& text) { return QStringLiteral("InsertBlackText(%1)").arg(text); }
};

QStringList plainLine(const QString& text, bool lineEnd = true)
{
    QStringList l{"Begin", "Check", Tabs::black(text)};
    if (lineEnd)
        l << "CR";
    return l << "End";
}

} // namespace

TEST(ComposerSetupTabs, EveryInsertButtonWritesItsHeadAndFieldsInTheirOrder)
{
    Tabs s;
    // Each field holds a token of its own: t for Text1, u for Text2, r for RichTextBox1, s for RichTextBox2.
    const QRegularExpression fieldName(QStringLiteral("^(Text1|Text2|RichTextBox1|RichTextBox2)\\((\\d+)\\)$"));
    const QMap<QString, QString> prefix{{"Text1", "t"}, {"Text2", "u"}, {"RichTextBox1", "r"}, {"RichTextBox2", "s"}};
    int filled = 0;
    for (QLineEdit* box : s.w->findChildren<QLineEdit*>()) {
        const QRegularExpressionMatch m = fieldName.match(box->objectName());
        if (!m.hasMatch() || (m.captured(1) == QLatin1String("Text1") && m.captured(2).toInt() > 2))
            continue;
        EXPECT_TRUE(box->text().isEmpty()) << box->objectName().toStdString();
        box->setText(prefix[m.captured(1)] + m.captured(2));
        ++filled;
    }
    EXPECT_EQ(filled, 3 + 4 + 4 + 6 + 8 + 4 + 4 + 6 + 3);

    struct Case {
        int outer, inner;
        const char* button;
        const char* line;
    };
    const Case cases[] = {
        {1, 0, "Command3", "RNG 1 t0 r0 r1"},
        {1, 1, "Command4", "RNG 2 u0 s0 s1 s2"},
        {2, 0, "Command8(0)", "ANT 1 t1 r2 s6 r3"},
        {2, 1, "InsertANT", "ANT 2 u1 s3 s5 s7 s4 s8"},
        {3, 0, "Command12(0)", "THR 1 u3 u4 r6 r7 r8 r9 r10 r11"},
        {3, 1, "Command12(1)", "THR 2 u11 u12 r12 r13"},
        {4, 0, "Command8(1)", "RDDR 1 t2 r4 s9 r5"},
        {4, 1, "Command8(2)", "RDDR 2 u2 s10 s11 s12 s13 s14"},
        {4, 2, "Command8(3)", "RDDR 3 s15 s16 s17"},
    };
    s.joystick(QStringLiteral("RNG 1 t0 r0 r1")); // the Insert buttons never search
    for (const Case& c : cases) {
        s.openTab(c.outer, c.inner);
        QPushButton* insert = s.named<QPushButton>(QLatin1String(c.button));
        ASSERT_TRUE(insert && insert->isVisible()) << c.button;
        EXPECT_EQ(insert->text(), QStringLiteral("Insert"));
        s.editor.log.clear();
        QTest::mouseClick(insert, Qt::LeftButton);
        EXPECT_EQ(s.takeLog(), plainLine(QLatin1String(c.line))) << c.button;
    }
}

TEST(ComposerSetupTabs, ColourSplitsAfterTheKeywordsBlankAndKeepsTheSameCharacters)
{
    Tabs s;
    s.openTab(1);
    ASSERT_EQ(QApplication::focusWidget(), s.box(QStringLiteral("Text1(0)")));
    QTest::keyClicks(s.box(QStringLiteral("Text1(0)")), QStringLiteral("4"));
    QTest::keyClicks(s.box(QStringLiteral("RichTextBox1(0)")), QStringLiteral("a"));
    QTest::keyClicks(s.box(QStringLiteral("RichTextBox1(1)")), QStringLiteral("b"));
    QPushButton* insert = s.named<QPushButton>(QStringLiteral("Command3"));

    QTest::mouseClick(insert, Qt::LeftButton);
    EXPECT_EQ(s.takeLog(), plainLine(QStringLiteral("RNG 1 4 a b")));

    // With colour: the keyword and its blank in the keyword colour, the rest as operands, no blank in front.
    s.state.colours.InsertWithColour = 1;
    QTest::mouseClick(insert, Qt::LeftButton);
    const QStringList coloured{"Begin", "Check", Tabs::misc(QStringLiteral("RNG ")),
                               QStringLiteral("InsertColouredStringNoSpace(1 4 a b, %1)").arg(kPlain), "CR", "End"};
    EXPECT_EQ(s.takeLog(), coloured);
    // Pressed again it goes in again.
    QTest::mouseClick(insert, Qt::LeftButton);
    EXPECT_EQ(s.takeLog(), coloured);

    // Empty fields keep their blanks; without the line-end option no line end follows.
    s.state.colours.InsertWithColour = 0;
    QTest::mouseClick(s.w->CheckMultiAddCR[0], Qt::LeftButton);
    ASSERT_EQ(s.state.options.CompTabsAddCr, 0);
    for (const char* name : {"Text1(0)", "RichTextBox1(0)", "RichTextBox1(1)"})
        s.box(QLatin1String(name))->clear();
    QTest::mouseClick(insert, Qt::LeftButton);
    EXPECT_EQ(s.takeLog(), plainLine(QStringLiteral("RNG 1   "), false));
}

TEST(ComposerSetupTabs, AxisWordIsTheToggleOnEvenWhenTheRudderLabelOpenedTheTab)
{
    Tabs s;
    ComposerSetupTabs& t = s.tabs();
    const QColor face = s.w->palette().color(QPalette::Button);
    const auto backs = [&] {
        QList<QColor> l;
        for (QLabel* toggle : t.ToggleButton1)
            l << toggle->palette().color(QPalette::Window);
        return l;
    };
    EXPECT_EQ(t.ToggleButton1[0]->text(), QStringLiteral("Joystick X axis"));
    EXPECT_EQ(t.ToggleButton1[1]->text(), QStringLiteral("Joystick Y axis"));
    EXPECT_EQ(t.ToggleButton1[2]->text(), QStringLiteral("Rudder"));
    EXPECT_EQ(backs(), (QList<QColor>{face, face, QColor(0xFF, 0xC0, 0x80)}));

    // The Rudder label on an empty joystick file: no search, the axis tab with Rudder on.
    s.w->hardware->ROTARY_Click(2);
    EXPECT_EQ(s.w->SSTab1->currentIndex(), 4);
    EXPECT_EQ(backs(), (QList<QColor>{face, face, ToggleLabel::kLit}));

    QTest::mouseClick(t.ToggleButton1[1], Qt::LeftButton);
    EXPECT_EQ(backs(), (QList<QColor>{face, ToggleLabel::kLit, face}));
    Tabs::clickTab(s.strip(4), 2);
    ASSERT_EQ(QApplication::focusWidget(), s.box(QStringLiteral("RichTextBox2(15)")));
    QTest::keyClicks(s.box(QStringLiteral("RichTextBox2(15)")), QStringLiteral("l"));
    QTest::keyClicks(s.box(QStringLiteral("RichTextBox2(16)")), QStringLiteral("c"));
    QTest::keyClicks(s.box(QStringLiteral("RichTextBox2(17)")), QStringLiteral("r"));
    s.editor.log.clear();
    QTest::mouseClick(s.named<QPushButton>(QStringLiteral("Command8(3)")), Qt::LeftButton);
    EXPECT_EQ(s.takeLog(), plainLine(QStringLiteral("JSY 3 l c r")));

    QTest::mouseClick(t.ToggleButton1[0], Qt::LeftButton);
    EXPECT_EQ(backs(), (QList<QColor>{ToggleLabel::kLit, face, face}));
    QTest::mouseClick(s.named<QPushButton>(QStringLiteral("Command8(3)")), Qt::LeftButton);
    EXPECT_EQ(s.takeLog(), plainLine(QStringLiteral("JSX 3 l c r")));
}

TEST(ComposerSetupTabs, SetUpLabelsFindTheirStatementOrOpenItsTab)
{
    struct Case {
        int label;
        const char* file;
        bool alwaysInsert;
        int tab;          // SSTab1 after the click
        int toggleOn;     // the axis toggle on after it
        QStringList log;
        int caret;        // the joystick file's caret after it
        const char* after = nullptr; // the joystick file after it; none: as it was
    };
    const QString swapTg = Tabs::misc(QStringLiteral("SWAPTG "));
    const Case cases[] = {
        // Found: the caret just after the word, no tab opened.
        {2, "USE TQS\r\nRDDR 1 4 a b", false, 0, 2, {"Focus"}, 13},
        {9, "THR 1 5 5 a b c d e f", false, 0, 2, {"Focus"}, 3},
        // Whole words only: RNGX is no RNG; the file untouched, the Range tab opened. A tab opened keeps
        // the keyboard in the Composer: the document is not asked to take it.
        {0, "RNGX 1", false, 1, 2, {}, 0},
        {1, "", false, 2, 2, {}, 0},
        {3, "RDDR 1", false, 4, 0, {}, 0},
        {6, "RDDR 1", false, 4, 1, {}, 0},
        {8, "JSX 1", false, 4, 2, {}, 0},
        {5, "RDDR 1", false, 3, 2, {}, 0},
        // Always insert: no search at all.
        {0, "RNG 1 4 a b", true, 1, 2, {}, 0},
        // SWAPTG: inserted on its own line, with a line end although the option is off.
        {4, "USE TQS", false, 0, 2, {"Focus", "Begin", "Check", swapTg, "CR", "End"}, 18, "USE TQS\r\nSWAPTG \r\n"},
        {4, "SWAPTG \r\nUSE TQS", true, 0, 2, {"Begin", "Check", swapTg, "CR", "End"}, 18,
         "SWAPTG \r\nSWAPTG \r\n\r\nUSE TQS"},
        {4, "USE TQS\r\nSWAPTG ", false, 0, 2, {"Focus"}, 16},
        // Past the labels: nothing.
        {10, "USE TQS", false, 0, 2, {}, 0},
    };
    for (const Case& c : cases) {
        Tabs s;
        s.state.colours.InsertWithColour = 1;
        s.state.options.CompTabsAddCr = 0;
        s.w->CheckAlwaysInsert->setChecked(c.alwaysInsert);
        s.joystick(QLatin1String(c.file));
        s.w->hardware->ROTARY_Click(c.label);
        const std::string what = std::to_string(c.label) + " in " + c.file;
        EXPECT_EQ(s.w->SSTab1->currentIndex(), c.tab) << what;
        EXPECT_EQ(s.tabs().ToggleButton1[c.toggleOn]->palette().color(QPalette::Window), ToggleLabel::kLit) << what;
        EXPECT_EQ(s.takeLog(), c.log) << what;
        EXPECT_EQ(s.editor.caret(1), c.caret) << what;
        EXPECT_EQ(s.editor.text(1), QLatin1String(c.after ? c.after : c.file)) << what;
        if (c.tab == 1) {
            EXPECT_EQ(s.w->defaultButton(), s.named<QPushButton>(QStringLiteral("Command3"))) << what;
        }
    }
}

TEST(ComposerSetupTabs, PortClickedTwiceDrawsTheBorderAndOpensTheMenuThenClearsIt)
{
    Tabs s;
    QLabel* port = s.w->hardware->ROTARY[Composer::kPortRotary];
    ASSERT_TRUE(port->isEnabled());
    s.w->hardware->ROTARY_Click(Composer::kPortRotary);
    EXPECT_EQ(port->frameShape(), QFrame::Box);
    EXPECT_EQ(s.popups, 1);
    s.w->hardware->ROTARY_Click(Composer::kPortRotary);
    EXPECT_EQ(port->frameShape(), QFrame::NoFrame);
    EXPECT_EQ(s.popups, 1);
    EXPECT_TRUE(s.takeLog().isEmpty());
    // The set-up labels have their click now.
    for (int i = 0; i < 10; ++i)
        if (QLabel* label = s.w->hardware->ROTARY[i]) {
            EXPECT_TRUE(label->isEnabled()) << i;
        }
}

TEST(ComposerSetupTabs, EnterInTheBoxOfAFreshlyOpenedInnerTabInsertsThatTabsStatement)
{
    struct Case {
        int outer, inner;
        const char* focus;
        const char* line;
    };
    const Case cases[] = {
        {1, 0, "Text1(0)", "RNG 1 7  "},     {1, 1, "Text2(0)", "RNG 2 7   "},
        {2, 0, "Text1(1)", "ANT 1 7   "},    {2, 1, "Text2(1)", "ANT 2 7     "},
        {3, 0, "Text2(3)", "THR 1 7       "}, {3, 1, "Text2(11)", "THR 2 7   "},
        {4, 0, "Text1(2)", "RDDR 1 7   "},   {4, 1, "Text2(2)", "RDDR 2 7     "},
        {4, 2, "RichTextBox2(15)", "RDDR 3 7  "},
    };
    for (const Case& c : cases) {
        Tabs s;
        s.openTab(c.outer, c.inner);
        QWidget* focus = QApplication::focusWidget();
        ASSERT_EQ(focus, s.box(QLatin1String(c.focus))) << c.focus;
        QTest::keyClicks(focus, QStringLiteral("7"));
        s.editor.log.clear();
        Tabs::enter();
        EXPECT_EQ(s.takeLog(), plainLine(QLatin1String(c.line))) << c.focus;
    }
    // The throttle's third tab makes "@digitalthrottle" the default.
    Tabs s;
    s.openTab(3, 2);
    EXPECT_EQ(s.w->defaultButton(), s.tabs().Command1[5]);
    // The range's character fields make its Insert button the default again.
    s.openTab(1, 1);
    ASSERT_EQ(s.w->defaultButton(), s.named<QPushButton>(QStringLiteral("Command4")));
    Tabs::clickTab(s.strip(1), 0);
    s.w->setDefaultButton(nullptr);
    QTest::mouseClick(s.box(QStringLiteral("RichTextBox1(1)")), Qt::LeftButton);
    EXPECT_EQ(s.w->defaultButton(), s.named<QPushButton>(QStringLiteral("Command3")));
}

TEST(ComposerSetupTabs, UseButtonsWriteTheirStatementWhicheverTabTheyAreOn)
{
    Tabs s;
    ComposerSetupTabs& t = s.tabs();
    // Each button found by its caption on its tab.
    struct Case {
        int tab;
        const char* caption;
        const char* text;
    };
    const Case cases[] = {
        {5, "TQS", "USE TQS"},          {5, "WCS", "USE WCS"},          {5, "No Mouse", "USE NOMOUSE"},
        {5, "No Throttle", "USE NOTHR"}, {5, "Frame clock", "USE FCLK"}, {5, "RCS", "USE RCS"},
        {5, "No Rudders", "USE NORDDR"}, {3, "No Throttle", "USE NOTHR"}, {4, "No Rudders", "USE NORDDR"},
        {3, "@digitalthrottle", "@digitalthrottle "}, {3, "BTN MT", "BTN MT "},
    };
    for (const Case& c : cases) {
        s.openTab(c.tab);
        if (c.text[0] == '@' || c.text[0] == 'B')
            Tabs::clickTab(s.strip(3), 2);
        QPushButton* button = nullptr;
        for (QPushButton* b : s.w->pages[c.tab]->findChildren<QPushButton*>())
            if (b->isVisible() && b->text() == QLatin1String(c.caption))
                button = b;
        ASSERT_NE(button, nullptr) << c.caption << " on " << c.tab;
        QTest::mouseClick(button, Qt::LeftButton);
        EXPECT_EQ(s.takeLog(), plainLine(QLatin1String(c.text))) << c.caption << " on " << c.tab;
    }

    // With colour: a blank where the text runs on, the keyword coloured, the operand by the plain insert.
    s.state.colours.InsertWithColour = 1;
    const QStringList noThrottle{"Begin", "Check", "AddSpace", Tabs::misc(QStringLiteral("USE ")),
                                 Tabs::black(QStringLiteral("NOTHR")), "CR", "End"};
    for (QPushButton* b : {t.Command1[3], t.Command15[0]}) {
        b->click();
        EXPECT_EQ(s.takeLog(), noThrottle) << b->objectName().toStdString();
    }
    t.Command15_Click(1);
    EXPECT_EQ(s.takeLog(), (QStringList{"Begin", "Check", "AddSpace", Tabs::misc(QStringLiteral("USE ")),
                                        Tabs::black(QStringLiteral("NORDDR")), "CR", "End"}));
    t.Command15_Click(2);
    EXPECT_TRUE(s.takeLog().isEmpty());
    // The line starts go in whole in the keyword colour, their closing blank kept.
    t.Command1[5]->click();
    EXPECT_EQ(s.takeLog(), (QStringList{"Begin", "Check", "AddSpace", Tabs::misc(QStringLiteral("@digitalthrottle ")),
                                        "CR", "End"}));
}

TEST(ComposerSetupTabs, ValueBoxesPutTheirKeywordBeforeTheTextAsTyped)
{
    Tabs s;
    ComposerSetupTabs& t = s.tabs();
    s.openTab(5);
    // At open the Rate box has the focus with its text selected: Enter inserts RATE 20.
    ASSERT_EQ(QApplication::focusWidget(), s.w->Text1[3]);
    EXPECT_EQ(s.w->Text1[3]->text(), QStringLiteral("20"));
    EXPECT_EQ(s.w->Text1[4]->text(), QStringLiteral("mine"));
    EXPECT_TRUE(s.w->Text1[5]->text().isEmpty());
    Tabs::enter();
    EXPECT_EQ(s.takeLog(), plainLine(QStringLiteral("RATE 20")));
    QTest::mouseClick(t.Command2[1], Qt::LeftButton);
    EXPECT_EQ(s.takeLog(), plainLine(QStringLiteral("MDEF mine")));
    QTest::mouseClick(t.Command2[2], Qt::LeftButton);
    EXPECT_EQ(s.takeLog(), plainLine(QStringLiteral("NULLCHR ")));

    // Coloured: the keyword alone when the box is empty; without the line-end option no line end.
    s.state.colours.InsertWithColour = 1;
    s.state.options.CompTabsAddCr = 0;
    QTest::mouseClick(t.Command2[2], Qt::LeftButton);
    EXPECT_EQ(s.takeLog(), (QStringList{"Begin", "Check", "AddSpace", Tabs::misc(QStringLiteral("NULLCHR ")), "End"}));
    s.w->Text1[5]->setFocus();
    QTest::keyClicks(s.w->Text1[5], QStringLiteral("x y"));
    Tabs::enter();
    EXPECT_EQ(s.takeLog(), (QStringList{"Begin", "Check", "AddSpace", Tabs::misc(QStringLiteral("NULLCHR ")),
                                        Tabs::black(QStringLiteral("x y")), "End"}));
}

TEST(ComposerSetupTabs, FieldsTogglesAndPortModeStartFromTheDesignAtEveryLoadAndAreNeverSaved)
{
    Tabs s;
    s.box(QStringLiteral("Text2(3)"))->setText(QStringLiteral("Typed1"));
    s.box(QStringLiteral("RichTextBox2(17)"))->setText(QStringLiteral("Typed2"));
    s.w->Text1[3]->setText(QStringLiteral("80"));
    s.w->Text1[5]->setText(QStringLiteral("Typed3"));
    s.tabs().ToggleButton1_Click(0);
    s.w->hardware->setPortMode(true);
    // Hidden and shown again: all kept.
    s.w->Command6_Click();
    s.open();
    EXPECT_EQ(s.box(QStringLiteral("Text2(3)"))->text(), QStringLiteral("Typed1"));
    EXPECT_EQ(s.tabs().axisWord(), QStringLiteral("JSX"));
    EXPECT_TRUE(s.w->hardware->portMode());

    s.close();
    const QByteArray ini = s.dir.read("Tarvik2.ini");
    for (const char* typed : {"Typed1", "Typed2", "Typed3", "80"})
        EXPECT_FALSE(ini.contains(typed)) << typed;
    s.open();
    for (const char* name : {"Text2(3)", "RichTextBox2(17)", "Text1(0)"})
        EXPECT_TRUE(s.box(QLatin1String(name))->text().isEmpty()) << name;
    EXPECT_EQ(s.w->Text1[3]->text(), QStringLiteral("20"));
    EXPECT_TRUE(s.w->Text1[5]->text().isEmpty());
    EXPECT_EQ(s.tabs().axisWord(), QStringLiteral("RDDR"));
    EXPECT_FALSE(s.w->hardware->portMode());
}

TEST(ComposerSetupTabs, ACharacterFieldTakesAMacroNameDroppedOnIt)
{
    Tabs s;
    s.openTab(1);
    QLineEdit* field = s.box(QStringLiteral("RichTextBox1(0)"));
    QMimeData data;
    data.setText(QStringLiteral(" Fire "));
    const QPoint at = field->rect().center();
    QDragEnterEvent enterEvent(at, Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(field, &enterEvent);
    ASSERT_TRUE(enterEvent.isAccepted());
    QDropEvent drop(QPointF(at), Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(field, &drop);
    EXPECT_EQ(field->text(), QStringLiteral(" Fire "));
}

// Tabs 1 to 5 as the user sees them: every caption whole, no two controls over each other, and the
// Use / Misc. tab's frames in its left half, clear of the line-end box.
TEST(ComposerSetupTabs, CaptionsFitAndControlsKeepApart)
{
    Tabs s;
    const auto check = [&](QWidget* page, const std::string& where) {
        QList<QWidget*> controls;
        for (QWidget* c : page->findChildren<QWidget*>()) {
            if (!c->isVisible() || !(qobject_cast<QLabel*>(c) || qobject_cast<QAbstractButton*>(c) || qobject_cast<QLineEdit*>(c)))
                continue;
            if (qobject_cast<QTabBar*>(c->parentWidget()))
                continue; // the tab bar's scroll buttons
            controls << c;
            const auto* label = qobject_cast<QLabel*>(c);
            if (!label || !label->wordWrap()) {
                EXPECT_GE(c->width(), c->minimumSizeHint().width()) << where << " " << c->objectName().toStdString();
                EXPECT_GE(c->height(), c->minimumSizeHint().height()) << where << " " << c->objectName().toStdString();
            } else {
                EXPECT_GE(c->height(), label->heightForWidth(c->width())) << where << " " << label->text().toStdString();
            }
        }
        for (int i = 0; i < controls.size(); ++i)
            for (int j = i + 1; j < controls.size(); ++j) {
                const QRect a(controls[i]->mapTo(s.w, QPoint()), controls[i]->size());
                const QRect b(controls[j]->mapTo(s.w, QPoint()), controls[j]->size());
                EXPECT_FALSE(a.intersects(b)) << where << ": " << controls[i]->objectName().toStdString() << " "
                                              << qPrintable(qobject_cast<QLabel*>(controls[i]) ? qobject_cast<QLabel*>(controls[i])->text() : QString())
                                              << " / " << controls[j]->objectName().toStdString();
            }
    };
    for (int outer = 1; outer <= 4; ++outer) {
        QTabWidget* strip = s.strip(outer);
        for (int inner = 0; inner < strip->count(); ++inner) {
            s.openTab(outer, 0);
            Tabs::clickTab(strip, inner);
            check(s.w->pages[outer], std::to_string(outer) + "/" + std::to_string(inner));
        }
    }
    s.openTab(5);
    ComposerSetupTabs& t = s.tabs();
    const QRect leftHalf(Twips::toPixels(120), Twips::toPixels(120), Twips::toPixels(3840 - 120), Twips::toPixels(4800 - 120));
    for (QGroupBox* frame : {t.FrameUse, t.FrameMisc})
        EXPECT_TRUE(leftHalf.contains(frame->geometry())) << frame->title().toStdString();
    EXPECT_EQ(s.w->CheckMultiAddCR[4]->y(), Twips::toPixels(4950));
    s.w->FrameMice->hide(); // the mouse types' frame is laid out by its own part
    check(s.w->pages[5], "5");
}

TEST(ComposerSetupTabsRealWindow, MovingTheMouseOverTheAntennaStripActivatesTheWindow)
{
    UserInput::parkPointer();
    Tabs s;
    s.openTab(2);
    QWidget other;
    other.setGeometry(700, 600, 200, 100);
    ASSERT_TRUE(ComposerActivation::activate(&other));
    ASSERT_FALSE(s.w->isActiveWindow());
    QWidget* strip = s.strip(2);
    const QPointF at(strip->width() - 3, 3); // the strip's own ground, right of its tabs
    QMouseEvent move(QEvent::MouseMove, at, strip->mapToGlobal(at), Qt::NoButton, Qt::NoButton, Qt::NoModifier);
    QApplication::sendEvent(strip, &move);
    EXPECT_TRUE(ComposerActivation::becomesActive(s.w));
}
