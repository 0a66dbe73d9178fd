// View > Remove colour highlighting from > Selected text with nothing selected, as a person uses it: the caret
// clicked into a coloured word, the menu worked by its keys, then a letter typed.
#include "OpenPairProgram.h"

#include <QMenu>

#include <vector>

namespace {

const QString kJoystickFile = QStringLiteral("Rem Test stick\r\nBTN S1 FIRE");
const QString kMacroFile = QStringLiteral("Rem Weapons\r\nFIRE = SPC");
// Told apart from black and from each other.
constexpr qint32 kRem = 0x808000; // Windows colour values: teal
constexpr qint32 kBtn = 0x0000C0; // dark red
const QColor kRemColour(0x00, 0x80, 0x80);
const QColor kBtnColour(0xC0, 0x00, 0x00);
const QColor kBlack(Qt::black);

struct ColouredPair : OpenPairProgram {
    ColouredPair()
        : OpenPairProgram(QStringLiteral("colour.b50"), kJoystickFile, QStringLiteral("colour.m50"), kMacroFile, {})
    {
        state.colours.RemStatements = kRem;
        state.colours.BTNColour = kBtn;
        menu("mnuViewColourJoystick");
        menu("mnuViewColourMacro");
    }

    // A right click at the caret's line end in the document: the state of the context menu's item `item` as
    // the menu comes up (which then closes).
    std::optional<bool> contextItemEnabled(DocKind kind, const char* item)
    {
        QMenu* context = editor.menu(QStringLiteral("mnuRHMouse"));
        QAction* action = editor.action(QLatin1String(item));
        if (!context || !action)
            return std::nullopt;
        std::optional<bool> enabled;
        const QMetaObject::Connection shown = QObject::connect(context, &QMenu::aboutToShow, context, [&] {
            enabled = action->isEnabled();
            QTimer::singleShot(0, context, &QMenu::close);
        });
        RichTextEdit* edit = box(kind).editor();
        const QRect caret = edit->cursorRect();
        const bool clicked = UserInput::rightClick(edit->viewport(), QPoint(caret.right() + 60, caret.center().y()))
                             && UserInput::waitFor([&] { return enabled.has_value() && !context->isVisible(); });
        QObject::disconnect(shown);
        return clicked ? enabled : std::nullopt;
    }
};

struct Row {
    const char* what;
    DocKind kind;
    int caret; // in a word of the Rem line
    std::vector<ColouredRun> after;
    std::vector<ColouredRun> other; // the other document, as it stands
};

const std::vector<ColouredRun> kJoystickColoured = {{"Rem Test stick", kRemColour}, {"BTN S1", kBtnColour}, {" FIRE", kBlack}};
const std::vector<ColouredRun> kMacroColoured = {{"Rem Weapons", kRemColour}, {"FIRE = SPC", kBlack}};

const Row kRows[] = {
    {"the joystick file's tab", DocKind::Joystick, 6,
     {{"Rem Te", kRemColour}, {"x", kBlack}, {"st stick", kRemColour}, {"BTN S1", kBtnColour}, {" FIRE", kBlack}},
     kMacroColoured},
    {"the macro file's tab", DocKind::Macro, 6,
     {{"Rem We", kRemColour}, {"x", kBlack}, {"apons", kRemColour}, {"FIRE = SPC", kBlack}}, kJoystickColoured},
};

} // namespace

// With nothing selected the View menu's "Selected text" is offered and changes no visible text: the letter typed
// next at the caret comes out black, in the document whose tab is selected, the rest of both files as they were.
// The context menu's "From selection" stays greyed without a selection.
TEST(SelectedTextColourRealWindow, WithNothingSelectedTheNextLetterTypedIsBlack)
{
    for (const Row& row : kRows) {
        SCOPED_TRACE(row.what);
        ColouredPair p;
        const DocKind other = row.kind == DocKind::Joystick ? DocKind::Macro : DocKind::Joystick;
        ASSERT_EQ(colouredRuns(p.box(row.kind)), row.kind == DocKind::Joystick ? kJoystickColoured : kMacroColoured);
        ASSERT_TRUE(p.clickAt(row.kind, row.caret));
        ASSERT_EQ(p.box(row.kind).SelLength(), 0);
        QAction* item = p.editor.action(QStringLiteral("mnuRemoveColourSelectedText"));
        ASSERT_NE(item, nullptr);
        EXPECT_TRUE(item->isEnabled()) << "\"Selected text\" is greyed with nothing selected";
        const QString text = p.box(row.kind).Text();
        p.mum.setPanelText(1, QString());

        if (UserInput::onX11()) {
            ASSERT_TRUE(p.keyInDocument("alt+v r s"));
        } else {
            // No window system hands the keys to the menus offscreen: the item as a click on it runs it.
            item->trigger();
        }
        const bool ran = UserInput::waitFor([&] { return p.mum.panelText(1) == QStringLiteral("Done"); }, 5000);
        // A greyed item leaves its menu open: closed, so that the letter goes to the document.
        while (QWidget* popUp = QApplication::activePopupWidget())
            popUp->close();
        ASSERT_TRUE(ran) << "\"Selected text\" did not run";
        ASSERT_TRUE(UserInput::waitFor([&] { return p.box(row.kind).editor()->hasFocus(); }));
        EXPECT_EQ(p.box(row.kind).Text(), text);
        EXPECT_EQ(colouredRuns(p.box(row.kind)), row.kind == DocKind::Joystick ? kJoystickColoured : kMacroColoured)
            << "visible text changed colour";

        ASSERT_TRUE(UserInput::type(QStringLiteral("x")));
        ASSERT_TRUE(UserInput::waitFor([&] { return p.box(row.kind).Text() == QString(text).insert(row.caret, u'x'); }));
        EXPECT_EQ(colouredRuns(p.box(row.kind)), row.after);
        EXPECT_EQ(colouredRuns(p.box(other)), row.other);
        EXPECT_EQ(p.editor.selectedTab(), row.kind == DocKind::Joystick ? 1 : 2);

        ASSERT_EQ(p.box(row.kind).SelLength(), 0);
        EXPECT_EQ(p.contextItemEnabled(row.kind, "mnuRHMColoursSelection"), std::optional<bool>(false))
            << "\"From selection\" is offered with nothing selected";
    }
}
