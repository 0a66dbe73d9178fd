// After a prompt closes, a tool window goes away or a tool inserts, the keyboard is the document's again:
// keys sent as X sends them, with the pointer left where it stands (on the root window, where twm gives the
// keyboard to nobody), reach the editor. F5 there opens the heading dialog.
#include "RealPromptsProgram.h"
#include "WizardsProgram.h"

#include "composer/ComposerWindow.h"
#include "composer/EditorComposerLink.h"
#include "templates/ComposerDriver.h"
#include "templates/JoystickWiz.h"

#include "support/KeyLanding.h"

#include <QDialogButtonBox>
#include <QFileDialog>
#include <QMessageBox>
#include <QPushButton>
#include <QTabBar>
#include <QTabWidget>

namespace {

struct KeyboardBack : WizardsProgram {
    EditorComposerLink composerLink{editor};
    EditorComposerDriver driver{state, editor};

    KeyboardBack()
    {
        mum.setEditor(&editor);
        ToolWindows tools = editor.toolWindows();
        tools.composer = [this](int tab) {
            ComposerWindow::showComposer(state, editor.insertion().service(), composerLink, prompts, tab);
        };
        tools.joystickWizard = [this] { JoystickWiz::showWizard(state, editor, titleLink, driver); };
        editor.setToolWindows(tools);
        open(DocKind::Joystick, QStringLiteral("BTN S1"), 6);
        open(DocKind::Macro, QStringLiteral("a = b"), 5);
    }
    ~KeyboardBack()
    {
        delete state.windows.loaded(ToolWindow::JoystickWiz);
        delete state.windows.loaded(ToolWindow::Composer);
    }

    // The modal dialog of type T, answered by `drive`, opened by `open`; true once it has come and gone.
    template <class T>
    [[nodiscard]] bool answered(const std::function<void(T&)>& drive, const std::function<void()>& open)
    {
        whenModal<T>(drive);
        open();
        armed = false;
        return UserInput::waitFor([this] { return drove && !QApplication::activeModalWidget(); });
    }
    // F5 sent to whatever has the keyboard, and the heading dialog it opens in the document cancelled.
    [[nodiscard]] bool f5OpensTheHeadingDialog()
    {
        EXPECT_TRUE(UserInput::waitFor([this] { return mum.isActiveWindow(); })) << "the frame is active";
        return answered<Heading>([](Heading& d) { click(d.Command1[1]); },
                                 [] { EXPECT_TRUE(UserInput::keys(QStringLiteral("F5"))); });
    }
};

struct Case {
    const char* what;
    // Leaves the keyboard where the tool leaves it; false when the tool could not be used.
    std::function<bool(KeyboardBack&)> use;
};

const Case kCases[] = {
    {"Rem prompt, OK",
     [](KeyboardBack& p) {
         return p.answered<SingleTextForm>(
             [](SingleTextForm& d) {
                 ASSERT_TRUE(UserInput::type(QStringLiteral("hi")));
                 ASSERT_TRUE(UserInput::keys(QStringLiteral("Return")));
             },
             [&p] { ASSERT_TRUE(p.keyInDocument("F6")); })
             && p.box(DocKind::Macro).Text().contains(QStringLiteral("Rem hi"));
     }},
    {"Rem prompt, Cancel",
     [](KeyboardBack& p) {
         return p.answered<SingleTextForm>([](SingleTextForm& d) { KeyboardBack::click(d.Command2); },
                                           [&p] { ASSERT_TRUE(p.keyInDocument("F6")); });
     }},
    {"heading",
     [](KeyboardBack& p) {
         return p.answered<Heading>(
             [](Heading& d) {
                 ASSERT_TRUE(UserInput::type(QStringLiteral("Guns")));
                 ASSERT_TRUE(UserInput::keys(QStringLiteral("Return")));
             },
             [&p] { ASSERT_TRUE(p.keyInDocument("F5")); })
             && p.box(DocKind::Macro).Text().contains(QStringLiteral("Guns"));
     }},
    {"title",
     [](KeyboardBack& p) {
         return p.answered<Title>([](Title& d) { KeyboardBack::click(d.Command1); }, [&p] { p.menu("mnuInsertTitle"); })
             && p.box(DocKind::Macro).Text().startsWith(QStringLiteral("Rem"));
     }},
    {"Kestro put away with F4",
     [](KeyboardBack& p) {
         auto* k = p.openWindow<RAWform>("mnuInsertRAW", ToolWindow::Kestro);
         return k && UserInput::keys(QStringLiteral("F4")) && UserInput::waitFor([k] { return k->isMinimized(); });
     }},
    {"macro wizard heading",
     [](KeyboardBack& p) {
         MacroWizard* w = p.wizard();
         if (!w)
             return false;
         KeyboardBack::toPage(*w, 11);
         KeyboardBack::doubleClick(w->composer->List1, QStringLiteral("Views"));
         return p.box(DocKind::Macro).Text().contains(QStringLiteral("Views"));
     }},
    {"Speedy heading",
     [](KeyboardBack& p) {
         Speedy* s = p.speedy();
         if (!s)
             return false;
         QTabBar* bar = s->SSTab1->tabBar();
         QTest::mouseClick(bar, Qt::LeftButton, {}, bar->tabRect(1).center());
         KeyboardBack::doubleClick(s->composer->List1, QStringLiteral("Radar"));
         return p.box(DocKind::Macro).Text().contains(QStringLiteral("Radar"));
     }},
    {"joystick wizard, the caret to the file's start",
     [](KeyboardBack& p) {
         auto* w = p.openWindow<JoystickWiz>("mnuhelpWizCreateJoyFile", ToolWindow::JoystickWiz);
         if (!w)
             return false;
         KeyboardBack::click(w->BTNinFrame[4]);
         return p.box(DocKind::Joystick).SelStart() == 0;
     }},
    {"Composer insert",
     [](KeyboardBack& p) {
         auto* c = p.openWindow<ComposerWindow>("mnuShowInsertWindow", ToolWindow::Composer);
         auto* delay = c ? c->findChild<QPushButton*>(QStringLiteral("DlyRptButtons(0)")) : nullptr;
         if (!delay)
             return false;
         KeyboardBack::click(delay);
         return p.box(DocKind::Macro).Text().contains(QStringLiteral("DLY("));
     }},
};

} // namespace

TEST(KeyboardBackRealWindow, AfterEachPromptAndToolTheKeysGoIntoTheDocument)
{
    for (const Case& c : kCases) {
        KeyboardBack p;
        ASSERT_TRUE(c.use(p)) << c.what;
        EXPECT_TRUE(p.f5OpensTheHeadingDialog()) << c.what;
    }
}

namespace {

// The program at its first start with the real message boxes and file dialogs, which a person answers by
// clicking their buttons.
struct RealPrompts : RealPromptsProgram {
    RealPrompts() { start(QSize(900, 700)); }
    RichTextBox& joystick() const { return *editor.box(DocKind::Joystick); }
};

struct Chain {
    const char* what;
    // The joystick file before the open: untitled or saved, and modified or not.
    bool saved;
    bool modified;
};

// Each dialog opens over the frame, where the pointer rests once it has gone.
const Chain kChains[] = {
    {"untitled, modified: No to the question, Cancel in the open dialog", false, true},
    {"saved, modified: No, then Cancel", true, true},
    {"saved: Cancel in the open dialog", true, false},
};

} // namespace

// F8 in the document, each modal window on the way answered by a click on its button (the pointer moved
// from where it rests onto the button): afterwards a letter goes into the document.
TEST(KeyboardBackRealWindow, AChainOfDialogsAnsweredByClicksLeavesTheKeyboardInTheDocument)
{
    for (const Chain& c : kChains) {
        SCOPED_TRACE(c.what);
        RealPrompts p;
        RichTextBox& doc = p.joystick();
        ASSERT_TRUE(UserInput::activate(&p.mum));
        doc.editor()->setFocus();
        ASSERT_TRUE(UserInput::waitFor([&] { return QApplication::focusWidget() == doc.editor(); }));
        if (c.saved) {
            Document& d = p.editor.document(DocKind::Joystick);
            d.setFilePath(p.dir.file(QStringLiteral("guns.b50")));
            d.setFileName(QStringLiteral("guns.b50"));
            d.setFileState(0);
        }
        if (c.modified) {
            ASSERT_TRUE(UserInput::type(QStringLiteral("BTN")));
            ASSERT_TRUE(UserInput::waitFor([&] { return p.editor.document(DocKind::Joystick).fileState() == 1; }));
        }
        const QString before = doc.Text();

        bool asked = false, chose = false;
        whenModalDialog<QMessageBox>(&p.mum, asked, [&](QMessageBox& box) {
            ASSERT_TRUE(UserInput::click(box.button(QMessageBox::No)));
        });
        whenModalDialog<QFileDialog>(&p.mum, chose, [&](QFileDialog& files) {
            auto* buttons = files.findChild<QDialogButtonBox*>();
            ASSERT_NE(buttons, nullptr);
            ASSERT_TRUE(UserInput::click(buttons->button(QDialogButtonBox::Cancel)));
        });
        ASSERT_TRUE(UserInput::keys(QStringLiteral("F8")));
        ASSERT_TRUE(UserInput::waitFor([&] { return chose && !QApplication::activeModalWidget(); }));
        EXPECT_EQ(asked, c.modified);

        KeyLanding letter(Qt::Key_Q);
        ASSERT_TRUE(UserInput::type(QStringLiteral("q")));
        EXPECT_TRUE(UserInput::waitFor([&] { return doc.Text() != before; })) << "the letter did not reach the document";
        EXPECT_TRUE(letter.widget() == doc.editor())
            << "it went to " << (letter.widget() ? letter.widget()->metaObject()->className() : "nothing");
    }
}
