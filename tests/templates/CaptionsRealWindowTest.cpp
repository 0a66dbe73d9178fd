// The wizards' pages and Kestro's keyboard as a user reads them: every caption whole in its control, on
// every page, in the fonts the platform gives.
#include "WizardsProgram.h"

#include "platform/Twips.h"
#include "support/CaptionFit.h"
#include "templates/ComposerDriver.h"
#include "templates/JoystickWiz.h"

#include <QGroupBox>
#include <QStackedWidget>

#include <functional>

namespace {

// Adds to the base program an opener for the joystick wizard and a composer driver for that wizard
// to use. The tests open it by menu item, as they do the other windows.
struct CaptionsRealWindow : ::testing::Test, WizardsProgram {
    EditorComposerDriver driver{state, editor};

    CaptionsRealWindow()
    {
        // Changes one entry in the current set and hands the whole set back, so the openers
        // already there stay as they were.
        ToolWindows tools = editor.toolWindows();
        tools.joystickWizard = [this] { JoystickWiz::showWizard(state, editor, titleLink, driver); };
        editor.setToolWindows(tools);
    }
    // Runs before the members and bases go, so the wizard is deleted while the driver and title
    // link it was given still exist. If it was never opened, deleting null does nothing.
    ~CaptionsRealWindow() override { delete state.windows.loaded(ToolWindow::JoystickWiz); }

    // The captions cut on each page, from the first to the last as Next turns them.
    template <class W>
    static QStringList cutOnEveryPage(W& w, QPushButton* next)
    {
        QStringList cut;
        // Ends at the page where Next is disabled, and only after that page's captions are taken:
        // with three pages, 0, 1 and 2 are checked and Next is clicked twice.
        for (int page = 0;; ++page) {
            EXPECT_TRUE(UserInput::waitFor([&] { return w.CurrentPage() == page; }));
            // The caption is put in last, so a percent sign and digit within it are not taken for
            // a place marker.
            for (const QString& c : CaptionFit::cut(&w))
                cut << QStringLiteral("page %1: %2").arg(page).arg(c);
            if (!next->isEnabled())
                break;
            click(next);
        }
        return cut;
    }
};

} // namespace

TEST_F(CaptionsRealWindow, EveryCaptionOfTheWizardsAndKestroFitsItsControl)
{
    struct Case {
        const char* window;
        // Held as a function so that each window opens only when its row is reached.
        std::function<QStringList()> cut;
    };
    const Case table[] = {
        {"joystick wizard",
         [this] {
             auto* w = openWindow<JoystickWiz>("mnuhelpWizCreateJoyFile", ToolWindow::JoystickWiz);
             // A window that did not open gives a non-empty list, so its row fails below and the
             // later rows still run.
             return w ? cutOnEveryPage(*w, w->Command1[1]) : QStringList{"not open"};
         }},
        {"slash tutorial",
         [this] {
             auto* w = openWindow<SlashWizard>("mnuWixUnderstandSlash(0)", ToolWindow::SlashWizard);
             return w ? cutOnEveryPage(*w, w->Command1[1]) : QStringList{"not open"};
         }},
        {"macro wizard",
         [this] {
             MacroWizard* w = wizard();
             return w ? cutOnEveryPage(*w, w->CommandAll[1]) : QStringList{"not open"};
         }},
        {"Kestro",
         [this] {
             // Has no pages to turn, so one look is enough.
             auto* w = openWindow<RAWform>("mnuInsertRAW", ToolWindow::Kestro);
             return w ? CaptionFit::cut(w) : QStringList{"not open"};
         }},
    };
    for (const Case& c : table) {
        const QStringList cut = c.cut();
        EXPECT_TRUE(cut.isEmpty()) << c.window << ": " << cut.join(QStringLiteral(" | ")).toStdString();
    }
}

// The pages stand at the window's top left, inside it, with the navigation buttons below them.
TEST_F(CaptionsRealWindow, ThePagesOfTheJoystickWizardAndTheSlashTutorialStandWhollyInTheirWindows)
{
    auto* joystick = openWindow<JoystickWiz>("mnuhelpWizCreateJoyFile", ToolWindow::JoystickWiz);
    auto* slash = openWindow<SlashWizard>("mnuWixUnderstandSlash(0)", ToolWindow::SlashWizard);
    ASSERT_NE(joystick, nullptr);
    ASSERT_NE(slash, nullptr);
    for (PagedToolWindow* w : std::initializer_list<PagedToolWindow*>{joystick, slash}) {
        const QRect pages = w->pages->geometry();
        EXPECT_EQ(pages.topLeft(), QPoint(Twips::toPixels(PagedToolWindow::kPageLeftTwips),
                                          Twips::toPixels(PagedToolWindow::kPageTopTwips)));
        EXPECT_TRUE(w->rect().contains(pages)) << w->objectName().toStdString();
        // QRect's bottom is top + height - 1: pages from 10 with height 100 end at 109, so a
        // button at 110 passes and one at 109 fails.
        EXPECT_LT(pages.bottom(), w->Command1[1]->geometry().top()) << w->objectName().toStdString();
    }
}
