// After a message or a dialog the keyboard is back where the person was: a tag typed next lands in the box or
// window they worked in before it came, never in the joystick file behind it: every message the find window
// raises, every dialog a tool opens, each closed the ways it can be. The same for a window a key in the Composer
// opens at its first opening. Under every window manager the runner knows; under twm the pointer stays where the
// person left it (in the window they worked in, or where the dialog's button or frame was).
#include "CommandWindowsProgram.h"

#include "keysyntax/KeyTester.h"
#include "support/KeyLanding.h"
#include "support/KeyboardReport.h"
#include "support/ModalDriver.h"
#include "support/TypingProgram.h"
#include "platform/desktop/DesktopKeyboard.h"
#include "templates/ComposerDriver.h"
#include "templates/EditorTitleLink.h"
#include "templates/JoystickWiz.h"
#include "templates/MacroWizard.h"
#include "templates/RemPrompt.h"
#include "templates/SlashWizard.h"
#include "templates/Speedy.h"

#include <QComboBox>
#include <QCursor>
#include <QLabel>
#include <QMenuBar>
#include <QLineEdit>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QMessageBox>
#include <QPushButton>
#include <QRadioButton>
#include <QTabWidget>
#include <QTest>

#include <chrono>
#include <csignal>
#include <iostream>
#include <thread>

namespace {

struct BackProgram : CommandWindowsProgram {
    EditorTitleLink titleLink{editor};
    EditorComposerDriver driver{state, editor};

    BackProgram()
    {
        ToolWindows tools = editor.toolWindows();
        tools.remPrompt = [this] { return SingleTextForm::run(state, askingWindow(&mum)); };
        tools.macroWizard = [this] { MacroWizard::showWizard(state, editor, titleLink); };
        tools.speedy = [this] { Speedy::showSpeedy(state, editor, titleLink); };
        tools.slashTutorial = [this] { SlashWizard::showTutorial(state); };
        tools.joystickWizard = [this] { JoystickWiz::showWizard(state, editor, titleLink, driver); };
        editor.setToolWindows(tools);
    }
    ~BackProgram()
    {
        if (JoyPlot* a = analyser())
            delete a->subWindow();
        for (ToolWindow kind : {ToolWindow::MacroWizard, ToolWindow::Speedy, ToolWindow::SlashWizard, ToolWindow::JoystickWiz})
            delete state.windows.loaded(kind);
    }
};

// How a person answers a modal dialog.
enum class Answer { Return, Click, CloseBox };

// The person answers the next modal dialog (not `besides`): goes to it (under twm the pointer onto it, which
// gives it the keyboard; not with `pointerStays`, where the dialog has it as the program gave it), then Return, a
// click on the button `button` picks, or its close box. `seen` tells whether it came.
void answerNext(BackProgram& p, bool& seen, Answer how, std::function<QWidget*(QDialog&)> button = {},
                const QString& typed = {}, bool pointerStays = false)
{
    whenModalShown(&p.mum, seen, [how, button, typed, pointerStays](QDialog& d) {
        if (underTwm() && !pointerStays)
            ASSERT_TRUE(UserInput::movePointer(&d, QPoint(d.width() / 2, 4)));
        ASSERT_TRUE(UserInput::waitFor([&] { return d.isActiveWindow(); })) << KeyboardReport::whoHasIt();
        if (!typed.isEmpty())
            ASSERT_TRUE(UserInput::type(typed));
        if (how == Answer::Return)
            ASSERT_TRUE(UserInput::keys(QStringLiteral("Return")));
        else if (how == Answer::Click)
            ASSERT_TRUE(UserInput::click(button(d)));
        else
            ASSERT_TRUE(UserInput::closeBox(&d));
        ASSERT_TRUE(UserInput::waitFor([&] { return !d.isVisible(); }));
    });
}

// The person comes to `window` as they do to work in it: a click on its bare part (under twm the pointer there).
[[nodiscard]] bool comeTo(QWidget* window)
{
    for (int tries = 0; tries < 3; ++tries)
        if (CommandWindowsProgram::clickInto(window) && UserInput::waitFor([window] { return window->isActiveWindow(); }, 5000))
            return true;
    return false;
}
// ... or a click into one of its boxes (at `at` in it, its centre when not given).
[[nodiscard]] bool clickBox(QWidget* box, QPoint at = QPoint(-1, -1))
{
    for (int tries = 0; tries < 3; ++tries)
        if (UserInput::click(box, at)
            && UserInput::waitFor([box] { return box->window()->isActiveWindow() && box->hasFocus(); }, 5000))
            return true;
    ADD_FAILURE() << "a click did not give " << box->objectName().toStdString() << " the keyboard; "
                  << KeyboardReport::whoHasIt();
    return false;
}

// Where the tag must land: a control of `window` (`box` itself when given), and where the box's text is read
// back, the text it then holds.
struct Place {
    QWidget* window = nullptr;
    QWidget* box = nullptr;
    std::function<QString()> text;
    QString expected;
    // The joystick file afterwards where this manager gives another place than the row's.
    std::optional<QString> joystickAfter;
};

QString comboText(QComboBox* c) { return c->currentText(); }

// The tag typed now, with the pointer where it is, and where it went.
void expectTheTagIn(BackProgram& p, const Place& place, const QString& tag, const QString& joystickAfter)
{
    ASSERT_TRUE(place.window);
    // Where the program and the window manager settle: the window expected is active, or a while has passed.
    (void)UserInput::waitFor([&] { return place.window->isActiveWindow(); }, 3000);
    if (underTwm()) {
        // twm gives the keyboard to the window a closed dialog's frame uncovers under the pointer once it has read
        // that: past that, the program has had the chance to answer.
        EXPECT_TRUE(UserInput::waitFor([] { return XWindows::nothingGoneUnderPointer(); }, 3000));
        EXPECT_TRUE(XWindows::windowManagerRoundTrip());
        (void)UserInput::waitFor([&] { return XWindows::inputFocus() == place.window->winId(); }, 3000);
    } else {
        XWindows::windowManagerRoundTrip();
    }
    QCoreApplication::processEvents();
    QCoreApplication::processEvents();
    KeyLanding first(Qt::Key(tag.at(0).toUpper().unicode()));
    ASSERT_TRUE(UserInput::type(tag));
    ASSERT_TRUE(UserInput::waitFor([&] { return first.landed(); }, 5000))
        << "the tag reached no window of ours; " << KeyboardReport::whoHasIt();
    QWidget* got = first.widget();
    const QWidget* expected = place.box ? place.box : place.window;
    EXPECT_TRUE(got && (got == expected || expected->isAncestorOf(got)))
        << "it went to " << (got ? (got->window()->windowTitle() + " " + got->objectName()).toStdString() : "nothing")
        << "; " << KeyboardReport::whoHasIt();
    if (place.text)
        EXPECT_TRUE(UserInput::waitFor([&] { return place.text() == place.expected; }, 3000)) << place.text().toStdString();
    EXPECT_EQ(p.joystickText().Text().toStdString(), joystickAfter.toStdString());
}

struct Row {
    const char* what;
    QString tag;
    // Does what the person did and says where the tag must land.
    std::function<Place(BackProgram&)> act;
    // The joystick file afterwards, when the row changes it; the tag never goes into it.
    QString joystickAfter = QString::fromLatin1(kJoystickBytes);
};

// The find window on `tab` (0 find, 1 replace, 2 go to), opened by its key in the document.
FindAndReplace* findFromDocument(BackProgram& p, const char* key)
{
    // Near the document's top left, where neither tool window stands.
    if (!clickBox(p.joystickText().editor(), QPoint(40, 40)) || !UserInput::keys(QLatin1String(key)))
        return nullptr;
    FindAndReplace* f = nullptr;
    if (!UserInput::waitFor([&] { return (f = p.find()) && f->isActiveWindow() && QApplication::focusWidget()
                                         && f->isAncestorOf(QApplication::focusWidget()); })) {
        ADD_FAILURE() << "the find window did not come with the keyboard; " << KeyboardReport::whoHasIt();
        return nullptr;
    }
    return f;
}

// In the find window, `search` in the box of the page, then `keys`; the message that comes is answered by Return.
void searchAndAnswer(BackProgram& p, QComboBox* box, const QString& search, const char* keys)
{
    box->setEditText(search);
    bool seen = false;
    answerNext(p, seen, Answer::Return);
    ASSERT_TRUE(UserInput::keys(QLatin1String(keys)));
    ASSERT_TRUE(UserInput::waitFor([&] { return seen && !QApplication::activeModalWidget(); })) << "no message came";
}

// A dialog opened by `keys` (or `open`) in `tool`, answered `how`.
void dialogFromTool(BackProgram& p, QWidget* tool, const std::function<void()>& open, Answer how,
                    std::function<QWidget*(QDialog&)> button = {}, const QString& typed = {})
{
    bool seen = false;
    answerNext(p, seen, how, std::move(button), typed);
    open();
    ASSERT_TRUE(UserInput::waitFor([&] { return seen && !QApplication::activeModalWidget(); })) << "no dialog came";
    (void)tool;
}

QWidget* prefsOk(QDialog& d) { return qobject_cast<Preferences*>(&d)->Command3; }
QWidget* remOk(QDialog& d) { return qobject_cast<SingleTextForm*>(&d)->Command1; }
QWidget* remCancel(QDialog& d) { return qobject_cast<SingleTextForm*>(&d)->Command2; }

// The Composer with its number of blanks box clicked into, emptied.
QLineEdit* composerBox(BackProgram& p)
{
    ComposerWindow* c = p.composer();
    c->selectTab(0);
    QLineEdit* box = c->Text1[8];
    if (!clickBox(box))
        return nullptr;
    box->clear();
    return box;
}

// Kestro, come to.
RAWform* kestroComeTo(BackProgram& p)
{
    RAWform* k = p.kestro();
    return k && comeTo(k) ? k : nullptr;
}

// The find window by `key` in the document, `search` in `box` with the document `option` ticked (none: as it
// is), Return; the message that comes answered by Return: the tag lands in the box, which then reads `after`.
Place findMessage(BackProgram& p, const char* key, QComboBox* FindAndReplace::*box, QRadioButton* FindAndReplace::*option,
                  const QString& search, const char* after)
{
    FindAndReplace* f = findFromDocument(p, key);
    if (!f)
        return {};
    if (option)
        (f->*option)->setChecked(true);
    QComboBox* b = f->*box;
    searchAndAnswer(p, b, search, "Return");
    return {f, b, [b] { return comboText(b); }, QLatin1String(after)};
}

// Kestro come to, then the dialog `open` brings answered `how`: the tag lands in Kestro.
Place fromKestro(BackProgram& p, void (*open)(RAWform&), Answer how, std::function<QWidget*(QDialog&)> button = {},
                 const QString& typed = {})
{
    RAWform* k = kestroComeTo(p);
    if (!k)
        return {};
    dialogFromTool(p, k, [k, open] { open(*k); }, how, std::move(button), typed);
    return {k};
}
void f9(RAWform&) { EXPECT_TRUE(UserInput::keys(QStringLiteral("F9"))); }
void f6(RAWform&) { EXPECT_TRUE(UserInput::keys(QStringLiteral("F6"))); }
void remButton(RAWform& k) { EXPECT_TRUE(UserInput::click(k.Command7)); }

Place composerPlace(BackProgram& p, QLineEdit* box, const char* after)
{
    return {p.composer(), box, [box] { return box->text(); }, QLatin1String(after)};
}

// Replace all of S2 in the joystick file by `with`, from the find window opened by Ctrl+R, its message answered
// by Return; `protectedFile` protects the file for the click, so that the message is the refusal.
FindAndReplace* replaceAllAnswered(BackProgram& p, const QString& with, bool protectedFile)
{
    FindAndReplace* f = findFromDocument(p, "ctrl+r");
    if (!f)
        return nullptr;
    f->OptionJoystickR->setChecked(true);
    f->ComboTextReplaceFind->setEditText(QStringLiteral("S2"));
    f->ComboTextReplaceWith->setEditText(with);
    EXPECT_TRUE(UserInput::keys(QStringLiteral("Return")));
    EXPECT_TRUE(UserInput::waitFor([&] { return f->Command6->isEnabled(); })) << "no match was found";
    if (protectedFile)
        p.editor.document(DocKind::Joystick).setProtected(true);
    bool seen = false;
    answerNext(p, seen, Answer::Return);
    EXPECT_TRUE(UserInput::click(f->Command6));
    EXPECT_TRUE(UserInput::waitFor([&] { return seen && !QApplication::activeModalWidget(); }));
    if (protectedFile)
        p.editor.document(DocKind::Joystick).setProtected(false);
    return f;
}

const QString kRemLine = QStringLiteral("Rem hi \r\n");

// The tag at the joystick file's start.
const QString kTagFirst = QStringLiteral("qz") + QString::fromLatin1(kJoystickBytes);

// The find window open beside, the joystick file clicked into, its caret at the start.
[[nodiscard]] bool fromDocumentWithFindOpen(BackProgram& p)
{
    if (!p.openFind() || !clickBox(p.joystickText().editor(), QPoint(40, 40)))
        return false;
    p.joystickText().setSelStart(0);
    return true;
}

// A tool window opened from the joystick file (the Composer and the find window open beside) by `open`, then closed
// by `close`: the keyboard goes back to the document.
Place toolClosed(BackProgram& p, const std::function<void(BackProgram&)>& open, ToolWindow kind,
                 const std::function<bool(QWidget*)>& close)
{
    if (!fromDocumentWithFindOpen(p))
        return {};
    open(p);
    QWidget* tool = nullptr;
    if (!UserInput::waitFor([&] { return (tool = p.state.windows.loaded(kind)) && tool->isActiveWindow(); })) {
        ADD_FAILURE() << "the tool window did not come with the keyboard; " << KeyboardReport::whoHasIt();
        return {};
    }
    QPointer<QWidget> guard(tool);
    if (!close(tool) || !UserInput::waitFor([&] { return !guard || !guard->isVisible(); })) {
        ADD_FAILURE() << "the tool window stayed open";
        return {};
    }
    return {&p.mum, p.joystickText().editor()};
}
bool byCloseBox(QWidget* tool) { return UserInput::closeBox(tool); }
std::function<void(BackProgram&)> byMenu(const char* item)
{
    return [item](BackProgram& p) { p.editor.action(QLatin1String(item))->trigger(); };
}

// From the joystick file the person comes to the Composer by `reach`, then clicks into the find window's text box:
// "Return focus to Editor" hands the keyboard to the document.
Place composerThenFind(BackProgram& p, const std::function<bool(BackProgram&)>& reach)
{
    if (!fromDocumentWithFindOpen(p))
        return {};
    ComposerWindow* c = p.composer();
    if (!reach(p) || !UserInput::waitFor([c] { return c->isActiveWindow(); }, 5000)) {
        ADD_FAILURE() << "the Composer was not reached; " << KeyboardReport::whoHasIt();
        return {};
    }
    FindAndReplace* f = p.find();
    EXPECT_TRUE(p.restThenClick(f->ComboTextFind, f->ComboTextFind->rect().center()));
    // Under twm the box keeps it: the pointer rests in the find window, which takes the keyboard as the pointer
    // enters, and Qt activates it again on the click, after the document took it.
    if (underTwm())
        return {f, f->ComboTextFind, [f] { return comboText(f->ComboTextFind); }, QStringLiteral("qz"),
                QString::fromLatin1(kJoystickBytes)};
    return {&p.mum, p.joystickText().editor()};
}

// The Rem prompt from the joystick file (F6), closed `how` (its Cancel clicked, or its close box) with the pointer
// moved on 20 px at once, before the window manager's fallback as the prompt goes: a move that takes no keyboard
// where a click focuses.
Place remClosedThenPointerMoved(BackProgram& p, Answer how)
{
    // The Composer, kept above, stands clear of the prompt's place: the 20 px end over the document, not over the
    // Composer, which takes the keyboard when the pointer comes over it.
    if (!BackProgram::placeAt(p.composer(), {748, 0}) || !fromDocumentWithFindOpen(p))
        return {};
    bool seen = false;
    whenModalShown(&p.mum, seen, [how, &p](QDialog& d) {
        if (underTwm())
            ASSERT_TRUE(UserInput::movePointer(&d, QPoint(d.width() / 2, 4)));
        ASSERT_TRUE(UserInput::waitFor([&] { return d.isActiveWindow(); })) << KeyboardReport::whoHasIt();
        const QStringList moveOn{QStringLiteral("mousemove_relative"), QStringLiteral("--"), QStringLiteral("20"),
                                 QStringLiteral("0")};
        if (how == Answer::Click) {
            QWidget* cancel = remCancel(d);
            ASSERT_TRUE(UserInput::movePointer(cancel));
            ASSERT_TRUE(UserInput::detail::runXdotoolOnly(QStringList{QStringLiteral("click"), QStringLiteral("1")} + moveOn));
        } else {
            ASSERT_TRUE(UserInput::closeBox(&d));
            ASSERT_TRUE(UserInput::detail::runXdotoolOnly(moveOn));
        }
        ASSERT_TRUE(UserInput::waitFor([&] { return !d.isVisible(); }));
        const auto composerAt = XWindows::placement(p.composer()->winId());
        EXPECT_FALSE(composerAt && composerAt->frame.contains(QCursor::pos())) << "the pointer ended over the Composer";
    });
    EXPECT_TRUE(UserInput::keys(QStringLiteral("F6")));
    EXPECT_TRUE(UserInput::waitFor([&] { return seen && !QApplication::activeModalWidget(); })) << "no dialog came";
    return {&p.mum, p.joystickText().editor()};
}

// Go to's message, an invalid line, answered `how`, with the Composer the window raised last before the person
// went to the document: the window manager's fallback as the message goes may be the Composer.
Place goToWithComposerRaisedLast(BackProgram& p, Answer how)
{
    if (!comeTo(p.composer()))
        return {};
    FindAndReplace* f = findFromDocument(p, "ctrl+g");
    if (!f)
        return {};
    bool seen = false;
    answerNext(p, seen, how);
    EXPECT_TRUE(UserInput::keys(QStringLiteral("9 9 9 Return")));
    EXPECT_TRUE(UserInput::waitFor([&] { return seen && !QApplication::activeModalWidget(); }));
    return {f, f->LineToFind, [f] { return f->LineToFind->text(); }, QStringLiteral("2")};
}

const Row kRows[] = {
    // ---- the find window's messages ----
    {"Go to: an invalid line, the message answered by Return", QStringLiteral("2"),
     [](BackProgram& p) -> Place {
         FindAndReplace* f = findFromDocument(p, "ctrl+g");
         if (!f)
             return {};
         bool seen = false;
         answerNext(p, seen, Answer::Return);
         EXPECT_TRUE(UserInput::keys(QStringLiteral("9 9 Return")));
         EXPECT_TRUE(UserInput::waitFor([&] { return seen && !QApplication::activeModalWidget(); }));
         return {f, f->LineToFind, [f] { return f->LineToFind->text(); }, QStringLiteral("2")};
     }},
    {"Find: no search text", QStringLiteral("qz"),
     [](BackProgram& p) { return findMessage(p, "ctrl+f", &FindAndReplace::ComboTextFind, nullptr, QString(), "qz"); }},
    {"Find: text not found", QStringLiteral("qz"),
     [](BackProgram& p) -> Place {
         FindAndReplace* f = findFromDocument(p, "ctrl+f");
         if (!f)
             return {};
         f->OptionJoystickF->setChecked(true);
         searchAndAnswer(p, f->ComboTextFind, QStringLiteral("nowhere"), "Return");
         // The find button keeps the keyboard: the letters do nothing there.
         return {f, f->Command1};
     }},
    {"Find: no text in the macro file", QStringLiteral("qz"),
     [](BackProgram& p) {
         return findMessage(p, "ctrl+f", &FindAndReplace::ComboTextFind, &FindAndReplace::OptionMacroF, QStringLiteral("S1"), "S1qz");
     }},
    {"Find: no further instances", QStringLiteral("qz"),
     [](BackProgram& p) -> Place {
         FindAndReplace* f = findFromDocument(p, "ctrl+f");
         if (!f)
             return {};
         f->OptionJoystickF->setChecked(true);
         f->ComboTextFind->setEditText(QStringLiteral("S2"));
         // The one match selected, the document given the keyboard; then Find next from the find window.
         EXPECT_TRUE(UserInput::keys(QStringLiteral("Return")));
         EXPECT_TRUE(UserInput::waitFor([&] { return p.joystickText().editor()->hasFocus(); }));
         bool seen = false;
         answerNext(p, seen, Answer::Return);
         EXPECT_TRUE(UserInput::click(f->Command1));
         EXPECT_TRUE(UserInput::waitFor([&] { return seen && !QApplication::activeModalWidget(); }));
         return {f, f->ComboTextFind, [f] { return comboText(f->ComboTextFind); }, QStringLiteral("S2qz")};
     }},
    {"Replace: no search text", QStringLiteral("qz"),
     [](BackProgram& p) { return findMessage(p, "ctrl+r", &FindAndReplace::ComboTextReplaceFind, nullptr, QString(), "qz"); }},
    {"Replace: text not found", QStringLiteral("qz"),
     [](BackProgram& p) {
         return findMessage(p, "ctrl+r", &FindAndReplace::ComboTextReplaceFind, &FindAndReplace::OptionJoystickR,
                            QStringLiteral("nowhere"), "nowhereqz");
     }},
    {"Replace all: the count of replacements", QStringLiteral("qz"),
     [](BackProgram& p) -> Place {
         // Replace all done, its button is disabled: the keyboard goes on to the next control of the window.
         FindAndReplace* f = replaceAllAnswered(p, QStringLiteral("S2"), false);
         return f ? Place{f} : Place{};
     }},
    {"Replace: the file protected", QStringLiteral("qz"),
     [](BackProgram& p) -> Place {
         FindAndReplace* f = replaceAllAnswered(p, QStringLiteral("S3"), true);
         return f ? Place{f, f->Command6} : Place{};
     }},

    // ---- dialogs a tool opens ----
    {"F9 in Kestro, the preferences closed by OK", QStringLiteral("qz"),
     [](BackProgram& p) { return fromKestro(p, f9, Answer::Click, prefsOk); }},
    {"F9 in Kestro, the preferences closed by the close box", QStringLiteral("qz"),
     [](BackProgram& p) { return fromKestro(p, f9, Answer::CloseBox); }},
    {"F9 in the Composer, the preferences closed by OK", QStringLiteral("7"),
     [](BackProgram& p) -> Place {
         QLineEdit* box = composerBox(p);
         if (!box)
             return {};
         dialogFromTool(p, p.composer(), [] { EXPECT_TRUE(UserInput::keys(QStringLiteral("F9"))); }, Answer::Click, prefsOk);
         return composerPlace(p, box, "7");
     }},
    {"F9 in the Composer, the preferences closed by the close box", QStringLiteral("7"),
     [](BackProgram& p) -> Place {
         QLineEdit* box = composerBox(p);
         if (!box)
             return {};
         dialogFromTool(p, p.composer(), [] { EXPECT_TRUE(UserInput::keys(QStringLiteral("F9"))); }, Answer::CloseBox);
         return composerPlace(p, box, "7");
     }},
    {"F6 in Kestro, the Rem prompt by OK: the remark inserted, the document has the keyboard", QStringLiteral("qz"),
     [](BackProgram& p) -> Place {
         p.state.options.AddCRtoREM = 1;
         RAWform* k = kestroComeTo(p);
         if (!k)
             return {};
         p.joystickText().setSelStart(int(kJoystickBytes.size()));
         dialogFromTool(p, k, [] { EXPECT_TRUE(UserInput::keys(QStringLiteral("F6"))); }, Answer::Click, remOk,
                        QStringLiteral("hi"));
         return {&p.mum, p.joystickText().editor()};
     },
     QString::fromLatin1(kJoystickBytes) + kRemLine + QStringLiteral("qz")},
    {"F6 in Kestro, the Rem prompt cancelled", QStringLiteral("qz"),
     [](BackProgram& p) { return fromKestro(p, f6, Answer::Click, remCancel); }},
    {"F6 in Kestro, the Rem prompt closed by its close box", QStringLiteral("qz"),
     [](BackProgram& p) { return fromKestro(p, f6, Answer::CloseBox); }},
    {"Kestro's Rem button, the prompt by OK", QStringLiteral("qz"),
     [](BackProgram& p) -> Place {
         RAWform* k = kestroComeTo(p);
         if (!k)
             return {};
         dialogFromTool(p, k, [k] { EXPECT_TRUE(UserInput::click(k->Command7)); }, Answer::Return, {}, QStringLiteral("hi"));
         EXPECT_EQ(k->TotalCombinedText->text().trimmed(), QStringLiteral("Rem hi"));
         return {k};
     }},
    {"Kestro's Rem button, the prompt cancelled", QStringLiteral("qz"),
     [](BackProgram& p) { return fromKestro(p, remButton, Answer::Click, remCancel); }},
    {"Kestro's Rem button, the prompt closed by its close box", QStringLiteral("qz"),
     [](BackProgram& p) { return fromKestro(p, remButton, Answer::CloseBox); }},
    {"the Composer's Tip box answered by Return", QStringLiteral("qz"),
     [](BackProgram& p) -> Place {
         ComposerWindow* c = p.composer();
         if (!comeTo(c))
             return {};
         dialogFromTool(p, c, [c] { EXPECT_TRUE(UserInput::click(c->Command14)); }, Answer::Return);
         return {c, c->Command14};
     }},
    {"the Composer's Tip box closed by its close box", QStringLiteral("qz"),
     [](BackProgram& p) -> Place {
         ComposerWindow* c = p.composer();
         if (!comeTo(c))
             return {};
         dialogFromTool(p, c, [c] { EXPECT_TRUE(UserInput::click(c->Command14)); }, Answer::CloseBox);
         return {c, c->Command14};
     }},

    // ---- a window a key in the Composer opens, at its first opening ----
    {"F4 in the Composer opens Kestro", QStringLiteral("qz"),
     [](BackProgram& p) -> Place {
         delete p.kestro();
         if (!comeTo(p.composer()))
             return {};
         EXPECT_TRUE(UserInput::keys(QStringLiteral("F4")));
         EXPECT_TRUE(UserInput::waitFor([&] { return p.kestro() && p.kestro()->isVisible(); }));
         return {p.kestro()};
     }},
    {"Ctrl+K in the Composer opens the key tester", QStringLiteral("qz"),
     [](BackProgram& p) -> Place {
         if (!comeTo(p.composer()))
             return {};
         EXPECT_TRUE(UserInput::keys(QStringLiteral("ctrl+k")));
         EXPECT_TRUE(UserInput::waitFor([&] { return p.keyTester() && p.keyTester()->isVisible(); }));
         return {p.keyTester(), p.keyTester() ? p.keyTester()->RTFKeysText : nullptr};
     }},
    {"Ctrl+F in the Composer opens the find window", QStringLiteral("qz"),
     [](BackProgram& p) -> Place {
         if (!comeTo(p.composer()))
             return {};
         EXPECT_TRUE(UserInput::keys(QStringLiteral("ctrl+f")));
         FindAndReplace* f = nullptr;
         EXPECT_TRUE(UserInput::waitFor([&] { return (f = p.find()) && f->isVisible(); }));
         if (!f)
             return {};
         f->ComboTextFind->setEditText(QString());
         return {f, f->ComboTextFind, [f] { return comboText(f->ComboTextFind); }, QStringLiteral("qz")};
     }},
    {"F11 in the Composer opens the analyser, \"No joystick detected\" answered by Return", QStringLiteral("qz"),
     [](BackProgram& p) -> Place {
         if (!comeTo(p.composer()))
             return {};
         const auto joystick = p.state.services.openJoystick;
         p.state.services.openJoystick = nullptr;
         bool seen = false;
         answerNext(p, seen, Answer::Return);
         EXPECT_TRUE(UserInput::keys(QStringLiteral("F11")));
         EXPECT_TRUE(UserInput::waitFor([&] { return seen && p.analyser() && !QApplication::activeModalWidget(); }));
         p.state.services.openJoystick = joystick;
         JoyPlot* a = p.analyser();
         if (!a)
             return {};
         EXPECT_TRUE(UserInput::waitFor([&] { return p.mum.mdiArea()->activeSubWindow() == a->subWindow(); }))
             << "the analyser is not the frame's active child window";
         return {&p.mum, a};
     }},
    {"F11 in the Composer with the analyser open: nothing opens, the Composer keeps the keyboard", QStringLiteral("7"),
     [](BackProgram& p) -> Place {
         // The command leaves a loaded analyser as it is, not even brought to the front.
         JoyPlot* a = JoyPlot::showAnalyser(p.state, p.mum, p.prompts);
         QLineEdit* box = a ? composerBox(p) : nullptr;
         if (!box)
             return {};
         EXPECT_TRUE(UserInput::keys(QStringLiteral("F11")));
         return composerPlace(p, box, "7");
     }},
    {"a click from the Composer into the find window's text box, Return focus to Editor on: the document",
     QStringLiteral("qz"),
     [](BackProgram& p) { return composerThenFind(p, [](BackProgram& p) { return comeTo(p.composer()); }); },
     QStringLiteral("qz") + QString::fromLatin1(kJoystickBytes)},
    {"the Composer reached by the pointer over a caption of its, then a click into the find window's text box",
     QStringLiteral("qz"),
     [](BackProgram& p) {
         return composerThenFind(p, [](BackProgram& p) {
             QLabel* caption = nullptr;
             for (QLabel* l : p.composer()->findChildren<QLabel*>())
                 if (l->property("composerHoverFocus").toBool() && l->isVisible())
                     caption = l;
             return caption && UserInput::movePointer(caption) && UserInput::movePointer(caption, QPoint(2, 2));
         });
     },
     kTagFirst},
    {"the Composer reached by F2, then a click into the find window's text box", QStringLiteral("qz"),
     [](BackProgram& p) {
         return composerThenFind(p, [](BackProgram&) { return UserInput::keys(QStringLiteral("F2")); });
     },
     kTagFirst},
    {"the Composer reached by Alt+Tab, then a click into the find window's text box", QStringLiteral("qz"),
     [](BackProgram& p) {
         // The person was in the Composer before the document: Alt+Tab goes back to it.
         return composerThenFind(p, [](BackProgram& p) {
             if (!comeTo(p.composer()) || !clickBox(p.joystickText().editor(), QPoint(40, 40)))
                 return false;
             p.joystickText().setSelStart(0);
             return UserInput::keys(QStringLiteral("alt+Tab"));
         });
     },
     kTagFirst},

    // ---- the window manager's fallback as a message goes ----
    {"Go to's message answered by Return, the Composer raised last", QStringLiteral("2"),
     [](BackProgram& p) { return goToWithComposerRaisedLast(p, Answer::Return); }},
    {"Go to's message closed by its close box, the Composer raised last", QStringLiteral("2"),
     [](BackProgram& p) { return goToWithComposerRaisedLast(p, Answer::CloseBox); }},
    {"the Rem prompt cancelled by a click, the pointer moved on 20 px at once", QStringLiteral("qz"),
     [](BackProgram& p) { return remClosedThenPointerMoved(p, Answer::Click); }, kTagFirst},
    {"the Rem prompt closed by its close box, the pointer moved on 20 px at once", QStringLiteral("qz"),
     [](BackProgram& p) { return remClosedThenPointerMoved(p, Answer::CloseBox); }, kTagFirst},
    {"Ctrl+K in the document at the key tester's first opening, \"No joystick detected\" answered by Return",
     QStringLiteral("qz"),
     [](BackProgram& p) -> Place {
         if (!fromDocumentWithFindOpen(p))
             return {};
         const auto joystick = p.state.services.openJoystick;
         p.state.services.openJoystick = nullptr;
         bool seen = false;
         answerNext(p, seen, Answer::Return);
         EXPECT_TRUE(UserInput::keys(QStringLiteral("ctrl+k")));
         EXPECT_TRUE(UserInput::waitFor([&] { return seen && p.keyTester() && !QApplication::activeModalWidget(); }));
         p.state.services.openJoystick = joystick;
         return {p.keyTester(), p.keyTester() ? p.keyTester()->RTFKeysText : nullptr};
     }},

    // ---- a tool window opened from the document, closed ----
    {"Speedy closed by its close box", QStringLiteral("qz"),
     [](BackProgram& p) { return toolClosed(p, byMenu("mnuWizSpeedy"), ToolWindow::Speedy, byCloseBox); }, kTagFirst},
    {"the macro wizard closed by its close box", QStringLiteral("qz"),
     [](BackProgram& p) {
         return toolClosed(p, byMenu("mnuhelpWizCreateMacroFile"), ToolWindow::MacroWizard, byCloseBox);
     },
     kTagFirst},
    {"the joystick wizard closed by its close box", QStringLiteral("qz"),
     [](BackProgram& p) {
         return toolClosed(p, byMenu("mnuhelpWizCreateJoyFile"), ToolWindow::JoystickWiz, byCloseBox);
     },
     kTagFirst},
    {"the slash tutorial closed by its close box", QStringLiteral("qz"),
     [](BackProgram& p) {
         return toolClosed(p, [](BackProgram& p) { p.editor.toolWindows().slashTutorial(); }, ToolWindow::SlashWizard,
                           byCloseBox);
     },
     kTagFirst},
    {"the key tester closed by its Exit", QStringLiteral("qz"),
     [](BackProgram& p) {
         return toolClosed(p, byMenu("mnuSendToKeyTest"), ToolWindow::KeyTestForm, [](QWidget* w) {
             auto* t = static_cast<KeyTestForm*>(w);
             return UserInput::click(t->menuBar, t->menuBar->actionGeometry(t->mnuClose).center());
         });
     },
     kTagFirst},
};

} // namespace

TEST(BackWhereThePersonWasEveryWmRealWindow, AfterAMessageOrADialogTheTagLandsWhereThePersonWas)
{
    if (!UserInput::onX11())
        GTEST_SKIP() << "activation is the window manager's";
    BackProgram p;
    ASSERT_TRUE(p.openComposerAndKestro());
    for (const Row& row : kRows) {
        SCOPED_TRACE(row.what);
        // twm has no window switcher.
        if (QByteArray(row.what).contains("Alt+Tab") && underTwm()) {
            std::cout << "[ NOT RUN  ] " << row.what << ": no window switcher under this window manager" << std::endl;
            continue;
        }
        p.resetJoystickFile();
        p.editor.document(DocKind::Macro).text().setText(QString());
        if (FindAndReplace* f = p.find())
            f->close();
        if (KeyTestForm* t = p.keyTester())
            t->close();
        if (JoyPlot* a = p.analyser())
            delete a->subWindow();
        // Kestro, kept on top, stays below the find window's place: a row that shows it again centres it. The
        // Composer goes back to its place too.
        if (!p.kestro())
            ASSERT_TRUE(p.openAt("mnuInsertRAW", [&p] { return p.kestro(); }, {0, 580}));
        else
            ASSERT_TRUE(BackProgram::placeAt(p.kestro(), {0, 580}));
        if (p.composer())
            ASSERT_TRUE(BackProgram::placeAt(p.composer(), {720, 30}));
        ASSERT_TRUE(UserInput::waitFor([&] { return !p.find() && !p.keyTester() && !p.analyser(); }));
        const Place place = row.act(p);
        if (::testing::Test::HasFatalFailure())
            return;
        ASSERT_TRUE(place.window) << "the row could not be played";
        expectTheTagIn(p, place, row.tag, place.joystickAfter.value_or(row.joystickAfter));
        // Nothing has gone into the file on disk.
        EXPECT_EQ(p.joystickOnDisk(), kJoystickBytes);
    }
}

namespace {

// ---- A close box's message while the window manager is held ----

// The window manager held where it is (SIGSTOP) from outside the program, as a loaded machine holds it for a
// moment: let go (SIGCONT) once the time is up, and at the latest by letGo() or as this ends.
class HeldWindowManager {
public:
    explicit HeldWindowManager(long pid) : m_pid(pid) {}
    ~HeldWindowManager() { letGo(); }
    HeldWindowManager(const HeldWindowManager&) = delete;
    HeldWindowManager& operator=(const HeldWindowManager&) = delete;

    // Holds it from now for `ms`; false when it could not be held.
    [[nodiscard]] bool holdFor(int ms)
    {
        letGo();
        if (m_pid <= 0 || ::kill(pid_t(m_pid), SIGSTOP) != 0)
            return false;
        m_letGo = std::thread([pid = m_pid, ms] {
            std::this_thread::sleep_for(std::chrono::milliseconds(ms));
            ::kill(pid_t(pid), SIGCONT);
        });
        return true;
    }
    void letGo()
    {
        if (m_letGo.joinable())
            m_letGo.join();
        if (m_pid > 0)
            ::kill(pid_t(m_pid), SIGCONT);
    }

private:
    long m_pid;
    std::thread m_letGo;
};

constexpr int kHeldMs = 300;

// The window manager's process: as it names it on the screen (xfwm4), else the leader of the process group the
// runner starts it in (TARVIK_TEST_WM_GROUP) where that is the manager itself; 0 for none.
long windowManagerProcess()
{
    if (const long named = XWindows::windowManagerPid(); named > 0)
        return named;
    const int group = qEnvironmentVariableIntValue("TARVIK_TEST_WM_GROUP");
    QFile name(QStringLiteral("/proc/%1/comm").arg(group));
    if (group <= 0 || !name.open(QIODevice::ReadOnly))
        return 0;
    return name.readAll().trimmed() == qgetenv("TARVIK_TEST_WM") ? group : 0;
}

// The close box's message (WM_DELETE_WINDOW) sent to `window` as the window manager is held.
[[nodiscard]] bool closeBoxWhileHeld(HeldWindowManager& wm, QWidget* window)
{
    return wm.holdFor(kHeldMs) && UserInput::closeBox(window);
}

// The modal dialog `open` brings up from the joystick file (the Composer and the find window open beside), closed
// by its close box as the window manager is held: the keyboard goes back to the document.
Place dialogClosedWhileHeld(BackProgram& p, HeldWindowManager& wm, const std::function<void()>& open)
{
    if (!fromDocumentWithFindOpen(p))
        return {};
    bool seen = false;
    whenModalShown(&p.mum, seen, [&wm](QDialog& d) {
        ASSERT_TRUE(UserInput::waitFor([&] { return d.isActiveWindow(); })) << KeyboardReport::whoHasIt();
        ASSERT_TRUE(closeBoxWhileHeld(wm, &d)) << "the window manager could not be held";
        ASSERT_TRUE(UserInput::waitFor([&] { return !d.isVisible(); })) << "the close box left the dialog open";
    });
    open();
    EXPECT_TRUE(UserInput::waitFor([&] { return seen && !QApplication::activeModalWidget(); })) << "no dialog came";
    return {&p.mum, p.joystickText().editor()};
}

struct HeldRow {
    const char* what;
    std::function<Place(BackProgram&, HeldWindowManager&)> act;
};

// A tool window opened from the joystick file by `open`, closed by its close box as the window manager is held.
std::function<Place(BackProgram&, HeldWindowManager&)> toolClosedWhileHeld(std::function<void(BackProgram&)> open,
                                                                          ToolWindow kind)
{
    return [open = std::move(open), kind](BackProgram& p, HeldWindowManager& wm) {
        return toolClosed(p, open, kind, [&wm](QWidget* tool) { return closeBoxWhileHeld(wm, tool); });
    };
}

const HeldRow kHeldRows[] = {
    {"Speedy", toolClosedWhileHeld(byMenu("mnuWizSpeedy"), ToolWindow::Speedy)},
    {"the macro wizard", toolClosedWhileHeld(byMenu("mnuhelpWizCreateMacroFile"), ToolWindow::MacroWizard)},
    {"the joystick wizard", toolClosedWhileHeld(byMenu("mnuhelpWizCreateJoyFile"), ToolWindow::JoystickWiz)},
    {"the slash tutorial",
     toolClosedWhileHeld([](BackProgram& p) { p.editor.toolWindows().slashTutorial(); }, ToolWindow::SlashWizard)},
    {"the Rem prompt (F6)",
     [](BackProgram& p, HeldWindowManager& wm) {
         return dialogClosedWhileHeld(p, wm, [] { EXPECT_TRUE(UserInput::keys(QStringLiteral("F6"))); });
     }},
    {"About",
     [](BackProgram& p, HeldWindowManager& wm) {
         return dialogClosedWhileHeld(p, wm, [&p] {
             QTimer::singleShot(0, &p.mum, [&p] { p.editor.action(QStringLiteral("mnuHelpAbout"))->trigger(); });
         });
     }},
};

} // namespace

// A tool window or a dialog opened from the joystick file, with the Composer and the find window kept on top beside,
// closed by its close box while the window manager is held for 0.3 s (as on a loaded machine: it reads the close
// and every request of the program's late, and falls back on a window of its own choosing meanwhile): the tag typed
// a second later lands in the joystick file.
TEST(BackWhereThePersonWasEveryWmRealWindow, AWindowClosedWhileTheWindowManagerIsHeldGivesTheKeyboardBack)
{
    if (!UserInput::onX11())
        GTEST_SKIP() << "activation is the window manager's";
    const long wmPid = windowManagerProcess();
    if (wmPid <= 0)
        GTEST_SKIP() << "no window manager's process to hold";
    BackProgram p;
    ASSERT_TRUE(p.openAt("mnuShowInsertWindow", [&p] { return p.composer(); }, {720, 30}));
    HeldWindowManager wm(wmPid);
    for (const HeldRow& row : kHeldRows) {
        SCOPED_TRACE(std::string(row.what) + " closed by its close box, the window manager held 0.3 s");
        p.resetJoystickFile();
        if (FindAndReplace* f = p.find())
            f->close();
        ASSERT_TRUE(UserInput::waitFor([&] { return !p.find(); }));
        ASSERT_TRUE(BackProgram::placeAt(p.composer(), {720, 30}));
        const Place place = row.act(p, wm);
        if (::testing::Test::HasFatalFailure())
            return;
        ASSERT_TRUE(place.window) << "the row could not be played";
        // The person types a second after the close; the window manager has been let go meanwhile.
        QTest::qWait(1000);
        wm.letGo();
        expectTheTagIn(p, place, QStringLiteral("qz"), kTagFirst);
        EXPECT_EQ(p.joystickOnDisk(), kJoystickBytes);
    }
}

namespace {

// ---- The key tester's Exit ----

// Where the person opens the key tester from (Ctrl+K), whether a joystick answers it, how they close it, and what
// the pointer is left over as it goes.
enum class OpenedFrom { Document, Composer };
enum class ExitBy { Button, HeldButton, Menu };
enum class LeftOver { BareDesktop, Composer };

struct KeyTesterRow {
    bool joystick;
    OpenedFrom from;
    ExitBy by;
    LeftOver over;
};

std::string keyTesterRowName(const KeyTesterRow& r)
{
    return std::string(r.joystick ? "with the fixture's joystick" : "no joystick (\"No joystick detected\" by Return)")
           + ", opened from " + (r.from == OpenedFrom::Document ? "the document" : "the Composer") + ", closed by "
           + (r.by == ExitBy::Button       ? "its Exit button"
              : r.by == ExitBy::HeldButton ? "its Exit button held down for 100 ms"
                                           : "its menu's Exit")
           + " over "
           + (r.over == LeftOver::BareDesktop ? "the bare desktop" : "the Composer");
}

// The screen for these rows. The key tester opens centred on the screen, where the person leaves it: its Exit
// button (at its bottom right) and its menu's Exit (at its top left) stand over the bare desktop, the frame being
// small at the top left, the find window (kept on top, as it opens) below it and the Composer to the right at the
// top, or over the Composer, put there beforehand.
constexpr QSize kSmallFrame{340, 420};
constexpr QPoint kFindAt{0, 600};
QPoint composerAt(const KeyTesterRow& r)
{
    if (r.over == LeftOver::BareDesktop)
        return {720, 0};
    return r.by == ExitBy::Menu ? QPoint(340, 120) : QPoint(700, 520);
}

// The window's frame on the screen as the X server has it.
QRect frameOf(unsigned long window)
{
    const auto placed = XWindows::placement(window);
    return placed ? placed->frame : QRect();
}

// The person in the document or the Composer presses Ctrl+K; "No joystick detected", where no joystick answers,
// is answered by Return where the message has the keyboard, the pointer left where it was; the key tester is closed
// by its Exit with the pointer left there. Where the tag must land: the control Ctrl+K was pressed in. `other`: the
// other program's window.
Place keyTesterExited(BackProgram& p, const KeyTesterRow& row, unsigned long other)
{
    Place place;
    if (row.from == OpenedFrom::Document) {
        if (!clickBox(p.joystickText().editor(), QPoint(40, 40)))
            return {};
        p.joystickText().setSelStart(0);
        place = {&p.mum, p.joystickText().editor()};
    } else {
        QLineEdit* box = composerBox(p);
        if (!box)
            return {};
        place = composerPlace(p, box, "7");
    }
    const auto joystick = p.state.services.openJoystick;
    bool seen = false;
    if (!row.joystick) {
        p.state.services.openJoystick = nullptr;
        answerNext(p, seen, Answer::Return, {}, {}, true);
    }
    EXPECT_TRUE(UserInput::keys(QStringLiteral("ctrl+k")));
    KeyTestForm* t = nullptr;
    const bool shown = UserInput::waitFor([&] {
        return (t = p.keyTester()) && t->isVisible() && XWindows::viewable(t->winId()) && !QApplication::activeModalWidget();
    });
    p.state.services.openJoystick = joystick;
    if (!shown) {
        ADD_FAILURE() << "the key tester did not come; " << KeyboardReport::whoHasIt();
        return {};
    }
    EXPECT_EQ(seen, !row.joystick) << "\"No joystick detected\" came or stayed away wrongly";

    const bool button = row.by != ExitBy::Menu;
    QWidget* exit = button ? static_cast<QWidget*>(t->Command1) : t->menuBar;
    const QPoint at = button ? t->Command1->rect().center() : t->menuBar->actionGeometry(t->mnuClose).center();
    const std::optional<QPoint> spot = UserInput::detail::xScreenPosition(exit, at);
    if (!spot) {
        ADD_FAILURE() << "the key tester's Exit is not on the screen";
        return {};
    }
    const QRect composer = frameOf(p.composer()->winId());
    const bool overBare = !composer.contains(*spot) && !frameOf(p.mum.winId()).contains(*spot)
                          && !frameOf(p.find()->winId()).contains(*spot) && !frameOf(other).contains(*spot);
    if (row.over == LeftOver::BareDesktop ? !overBare : !composer.contains(*spot)) {
        ADD_FAILURE() << "the key tester's Exit at " << spot->x() << "," << spot->y() << " is not over "
                      << (row.over == LeftOver::BareDesktop ? "the bare desktop" : "the Composer");
        return {};
    }
    // The person goes to the key tester's Exit (under twm the pointer's coming gives it the keyboard) and clicks it.
    if (!UserInput::movePointer(exit, at) || !UserInput::waitFor([t] { return t->isActiveWindow(); })) {
        ADD_FAILURE() << "the key tester did not have the keyboard; " << KeyboardReport::whoHasIt();
        return {};
    }
    QPointer<KeyTestForm> guard(t);
    if (row.by == ExitBy::HeldButton) {
        // A person's click: Exit drawn down while held, and the keys-pressed log keeping the keyboard meanwhile.
        const KeyTester::Held held = KeyTester::holdAndRelease(t, t->Command1, at, t->Command1, at);
        EXPECT_TRUE(held.done) << "the press and release did not go through";
        EXPECT_TRUE(held.exitDown) << "Exit was not down while held";
        EXPECT_TRUE(held.logKeptTheKeyboard) << "the keys-pressed log lost the keyboard while Exit was held";
    } else if (!UserInput::click(exit, at)) {
        ADD_FAILURE() << "the click on the key tester's Exit did not go";
        return {};
    }
    if (!UserInput::waitFor([&] { return !guard; })) {
        ADD_FAILURE() << "the key tester's Exit left it open";
        return {};
    }
    return place;
}

} // namespace

// The key tester's Exit gives the keyboard back to where Ctrl+K was pressed, also when its "No joystick detected"
// came first (as on a machine without one), with the find window and another program kept above beside (twm keeps
// none above), and under twm whether the pointer is left over the bare desktop or over the Composer.
TEST(BackWhereThePersonWasEveryWmRealWindow, TheKeyTestersExitGivesTheKeyboardBackWhereItWasOpened)
{
    if (!UserInput::onX11())
        GTEST_SKIP() << "activation is the window manager's";
    BackProgram p;
    TypingProgram other(true);
    ASSERT_TRUE(other.isUp()) << "the other program did not come up";
    p.mum.resize(kSmallFrame);
    ASSERT_TRUE(UserInput::waitFor([&] {
        const auto placed = XWindows::placement(p.mum.winId());
        return placed && placed->window.size() == kSmallFrame;
    })) << "the frame was not made small";
    ASSERT_TRUE(p.openAt("mnuShowInsertWindow", [&p] { return p.composer(); }, {720, 0}));
    ASSERT_TRUE(p.openAt("mnuEditFind", [&p] { return p.find(); }, kFindAt));
    for (bool joystick : {false, true})
        for (OpenedFrom from : {OpenedFrom::Document, OpenedFrom::Composer})
            for (ExitBy by : {ExitBy::Button, ExitBy::HeldButton, ExitBy::Menu})
                for (LeftOver over : {LeftOver::BareDesktop, LeftOver::Composer}) {
                    const KeyTesterRow row{joystick, from, by, over};
                    SCOPED_TRACE(keyTesterRowName(row));
                    // A row that failed may have left the key tester open.
                    if (KeyTestForm* t = p.keyTester())
                        delete t;
                    // The pointer away from where the Composer goes: each row starts from the person's click.
                    UserInput::parkPointer();
                    ASSERT_TRUE(BackProgram::placeAt(p.composer(), composerAt(row)));
                    p.resetJoystickFile();
                    const Place place = keyTesterExited(p, row, other.window());
                    if (!place.window) {
                        ADD_FAILURE() << "the row could not be played";
                        continue;
                    }
                    expectTheTagIn(p, place, QStringLiteral("7"),
                                   from == OpenedFrom::Document ? QStringLiteral("7") + QString::fromLatin1(kJoystickBytes)
                                                                : QString::fromLatin1(kJoystickBytes));
                    EXPECT_EQ(other.typed().toStdString(), "") << "keys went into the other program";
                }
}
