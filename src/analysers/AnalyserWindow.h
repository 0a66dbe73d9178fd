#pragma once

#include "analysers/AnalyserLogic.h"
#include "analysers/AxisView.h"
#include "platform/Joystick.h"
#include "settings/AppState.h"

#include <QHash>
#include <QMenu>
#include <QMenuBar>
#include <QPointer>
#include <QWidget>

#include <functional>
#include <memory>
#include <optional>
#include <span>

class Mum;
class Prompts;
class QAction;
class QMdiSubWindow;
class QTimer;
struct AppState;

// A window's menu bar as data, in menu order: a top-level menu, a submenu of the menu before, an item
// or a separator line. An item runs a handler, or an indexed one with its index (a control array).
template <class W>
struct AnalyserMenuEntry {
    enum Kind { Menu, SubMenu, Item, Separator };
    enum Tick { NoTick, Unticked, Ticked }; // at opening
    Kind kind;
    const char* owner = nullptr; // the menu an item, separator or submenu belongs to
    const char* name = nullptr;
    const char* caption = nullptr;
    const char* key = nullptr;
    Tick tick = NoTick;
    void (W::*run)() = nullptr;
    void (W::*runIndexed)(int) = nullptr;
    int index = 0;
};

// What the two joystick analysers share: a child window of the frame with its menus in the frame's
// menu bar while it is active, joystick 1 read on a 1 ms timer, and the stick view's marker and trace.
// Ticks never overlap and do not queue: a slow tick lowers the polling rate. The timer never runs while
// one of the window's message boxes is open.
class AnalyserWindow : public QWidget {
    Q_OBJECT
public:
    ~AnalyserWindow() override;

    QMdiSubWindow* subWindow() const { return m_subWindow; }
    // A menu item or menu by its name ("mnuZoom", "mnuDensityArray1").
    QAction* action(const QString& name) const;
    QMenu* menu(const QString& name) const;

    QTimer* JoyTimer = nullptr;

    qint32 LastX = 0;
    qint32 LastY = 0;
    int ScaleMin = Analyser::kFullScale.min;
    int ScaleMax = Analyser::kFullScale.max;
    bool PlotOn = true;
    bool GridOn = true;
    ::JoyInfo JoyInfo;
    ::JoyCaps JoyCaps;
    qint32 JoyResult = 0;

    void Form_Activate();
    // One poll of the joystick.
    void JoyTimer_Timer();

protected:
    AnalyserWindow(AppState& state, Mum& mum, Prompts& prompts, const QString& name, const QString& caption,
                   const QString& tagPrefix);

    // The one window of its kind, loaded (and opened) while none is loaded.
    template <class W>
    static W* loadOnce(ToolWindow kind, AppState& state, Mum& mum, Prompts& prompts)
    {
        return state.windows.show<W>(kind, [&] {
            auto* w = new W(state, mum, prompts);
            state.windows.setLoaded(kind, w);
            w->Form_Load();
            return w;
        });
    }
    // Puts the window into the frame as a child window whose menus stand in the frame's menu bar while it
    // is active.
    void attach();
    // The child window at the front of the frame, active, with the keyboard: shown by a command given in
    // another window of the program (F11 in the Composer), the frame itself becomes the active window.
    void comeForward();
    template <class W>
    void buildMenus(W* self, std::span<const AnalyserMenuEntry<W>> entries);

    // The capability query of joystick 1; without one, says so. The timer stays stopped either way.
    bool queryJoystick();
    // The position read into JoyInfo; on a failed read, stops polling and says why. False then.
    bool readJoystick();
    // Erases the marker at the last position and draws it, and the trace when it is on, at the one read.
    void drawStick(AxisView::Drawing& d);
    Analyser::Scale scale() const { return {ScaleMin, ScaleMax}; }
    void setZoom(bool zoomed);
    // A message box with the poll held meanwhile, resumed afterwards when it ran.
    void say(const QString& text, int icon, const QString& title);
    // Where a command of this window's menus starts: what it throws is recorded under the window's tag
    // and the handler's name.
    void runMenuCommand(const QString& name, const std::function<void()>& handler);
    // What a tick does after a good read.
    virtual void poll() = 0;

    void closeEvent(QCloseEvent* event) override;

    AppState& m_state;
    Mum& m_mum;
    Prompts& m_prompts;
    QString m_tagPrefix;
    QMdiSubWindow* m_subWindow = nullptr;
    std::unique_ptr<QMenuBar> m_menuBar; // never shown: the frame shows its menus

private:
    QAction* addEntry(QMenu* owner, const QString& name, const char* caption, const char* key, std::optional<bool> tick);

    QHash<QString, QMenu*> m_menus;
    std::unique_ptr<Joystick> m_joystick;
    bool m_inTick = false;
};

template <class W>
void AnalyserWindow::buildMenus(W* self, std::span<const AnalyserMenuEntry<W>> entries)
{
    using E = AnalyserMenuEntry<W>;
    for (const E& e : entries) {
        const QString name = QLatin1String(e.name);
        QMenu* owner = e.owner ? m_menus.value(QLatin1String(e.owner)) : nullptr;
        switch (e.kind) {
        case E::Menu:
        case E::SubMenu: {
            QMenu* m = e.kind == E::Menu ? m_menuBar->addMenu(QString::fromUtf8(e.caption))
                                         : owner->addMenu(QString::fromUtf8(e.caption));
            m->setObjectName(name);
            m->menuAction()->setObjectName(name);
            m_menus.insert(name, m);
            break;
        }
        case E::Separator:
            owner->addSeparator();
            break;
        case E::Item: {
            const bool indexed = e.runIndexed != nullptr;
            const QString itemName = indexed ? name + QString::number(e.index) : name;
            QAction* a = addEntry(owner, itemName, e.caption, e.key,
                                  e.tick == E::NoTick ? std::nullopt : std::optional<bool>(e.tick == E::Ticked));
            const auto run = e.run;
            const auto runIndexed = e.runIndexed;
            const int index = e.index;
            connect(a, &QAction::triggered, this, [this, self, run, runIndexed, index, name] {
                runMenuCommand(name + QStringLiteral("_Click"), [&] {
                    if (runIndexed)
                        (self->*runIndexed)(index);
                    else
                        (self->*run)();
                });
            });
            break;
        }
        }
    }
}
