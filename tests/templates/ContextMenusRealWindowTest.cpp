// A right press into the document, the Composer's template preview or the macro list, the pointer coming from
// another program's window as a person moves it, puts that place's menu on the screen every time, and Escape
// closes it again.
#include "CommandWindowsProgram.h"
#include "OpenPairProgram.h"

#include "composer/ComposerTemplates.h"
#include "editor/macros/MacroListBox.h"
#include "editor/macros/MacroPanel.h"
#include "support/OtherProgram.h"

#include <QElapsedTimer>
#include <QMenu>
#include <QStyleHints>
#include <QTimer>

#include <functional>

namespace {

const QString kJoystickFile = QStringLiteral("Rem Test stick\r\nBTN S1 FIRE\r\nBTN S2 LOOK");
const QString kMacroFile = QStringLiteral("FIRE = SPC\r\nLOOK = l\r\nGUNCAM = g");

constexpr int kPresses = 20;

struct Menus : OpenPairProgram {
    Menus() : OpenPairProgram(QStringLiteral("menus.b50"), kJoystickFile, QStringLiteral("menus.m50"), kMacroFile, {}) {}
};

// Where a person right-presses: the place brought on view, the widget and the point in it, and the menu it opens.
struct Place {
    const char* what;
    std::function<QWidget*(Menus&)> widget; // on view once returned; null when it could not be shown
    std::function<QPoint(Menus&, QWidget*)> at;
    std::function<QMenu*(Menus&)> menu;
};

QWidget* onTab(Menus& p, int tab, QWidget* w)
{
    p.editor.selectTab(tab);
    return UserInput::waitFor([&] { return p.editor.selectedTab() == tab && w->isVisible(); }) ? w : nullptr;
}

QPoint nearTopLeft(Menus&, QWidget*) { return QPoint(30, 8); }

const Place kPlaces[] = {
    {"the joystick file's document",
     [](Menus& p) { return onTab(p, 1, p.editor.box(DocKind::Joystick)->editor()->viewport()); }, nearTopLeft,
     [](Menus& p) { return p.editor.menu(QStringLiteral("mnuRHMouse")); }},
    {"the Composer's template preview",
     [](Menus& p) -> QWidget* {
         ComposerWindow* c = p.composer(6);
         return c ? c->templates->TemplatesPreview->editor()->viewport() : nullptr;
     },
     nearTopLeft, [](Menus& p) -> QMenu* {
         ComposerWindow* c = p.state.windows.find<ComposerWindow>(ToolWindow::Composer);
         return c ? c->mnuTemplates : nullptr;
     }},
    {"the macro list",
     [](Menus& p) -> QWidget* {
         MacroListBox* list = p.editor.macroPanel().List1.value(0);
         return list ? onTab(p, 2, list->viewport()) : nullptr;
     },
     [](Menus& p, QWidget*) {
         MacroListBox* list = p.editor.macroPanel().List1.value(0);
         return list->visualRect(list->entryIndex(1)).center();
     },
     [](Menus& p) { return p.editor.menu(QStringLiteral("mnuRHList")); }},
};

// The pointer's way from `from` to `to` on the screen in even steps, a little apart as a hand moves it, then a
// right click: one xdotool run, so that the program sees nothing of it before the whole has reached the server.
QStringList rightClickComingFrom(QPoint from, QPoint to)
{
    constexpr int kSteps = 12;
    QStringList script;
    for (int i = 1; i <= kSteps; ++i) {
        const QPoint step = from + (to - from) * i / kSteps;
        script << QStringLiteral("mousemove") << QString::number(step.x()) << QString::number(step.y())
               << QStringLiteral("sleep") << QStringLiteral("0.015");
    }
    return script << QStringLiteral("click") << QStringLiteral("3");
}

struct Press {
    bool mapped = false;      // the menu's window was viewable on the X server
    bool closedByEscape = false;
};

// One right press at `at` in `widget`, the pointer coming from the other program's window. The menus run in
// a local event loop of their own, so the watch is a timer that keeps ticking inside it: it waits (bounded)
// for the menu's window to be on the screen, then presses Escape and waits (bounded) for it to go.
Press rightPress(OtherProgram& other, QWidget* widget, QPoint at, QMenu* menu)
{
    Press result;
    if (!other.clickIt())
        return result;
    const QPoint from = QCursor::pos();
    const QPoint to = widget->mapToGlobal(at);
    if (!UserInput::detail::runXdotoolOnly(rightClickComingFrom(from, to)))
        return result;
    constexpr int kWaitMs = 3000;
    bool done = false;
    QElapsedTimer waited;
    waited.start();
    QTimer watch;
    watch.setInterval(10);
    QObject::connect(&watch, &QTimer::timeout, [&] {
        if (!result.mapped) {
            if (menu->isVisible() && XWindows::viewable(menu->winId())) {
                result.mapped = true;
                waited.restart();
                UserInput::detail::runXdotoolOnly({QStringLiteral("key"), QStringLiteral("Escape")});
            } else if (waited.elapsed() > kWaitMs) {
                menu->close();
                done = true;
            }
            return;
        }
        if (!menu->isVisible()) {
            result.closedByEscape = true;
            done = true;
        } else if (waited.elapsed() > kWaitMs) {
            menu->close();
            done = true;
        }
    });
    watch.start();
    // Generous: the watch itself ends every press well within it.
    if (!UserInput::waitFor([&] { return done; }, 4 * kWaitMs))
        menu->close();
    watch.stop();
    QTest::qWait(QGuiApplication::styleHints()->mouseDoubleClickInterval() + 50);
    return result;
}

} // namespace

TEST(ContextMenusEveryWmRealWindow, ARightPressFromAnotherWindowOpensTheMenuEveryTime)
{
    if (!UserInput::onX11())
        GTEST_SKIP() << "the menus' grab and mapping are the X server's";
    if (underTwm())
        GTEST_SKIP() << "under twm a menu opens, then closes itself about 100 ms later in most presses, in any Qt "
                        "program: measured by hand there";
    Menus p;
    OtherProgram other;
    ASSERT_TRUE(other.isUp());
    ASSERT_TRUE(UserInput::activate(&p.mum));
    for (const Place& place : kPlaces) {
        SCOPED_TRACE(place.what);
        QWidget* widget = place.widget(p);
        ASSERT_NE(widget, nullptr);
        QMenu* menu = place.menu(p);
        ASSERT_NE(menu, nullptr);
        int mapped = 0;
        int closedByEscape = 0;
        for (int i = 0; i < kPresses; ++i) {
            const Press press = rightPress(other, widget, place.at(p, widget), menu);
            mapped += press.mapped ? 1 : 0;
            closedByEscape += press.closedByEscape ? 1 : 0;
        }
        EXPECT_EQ(mapped, kPresses) << "menus on the screen";
        EXPECT_EQ(closedByEscape, kPresses) << "menus closed by Escape";
    }
}
