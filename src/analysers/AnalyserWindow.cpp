/*
 * Runs the polling that the analyser windows build on. A timer tick reads the position into
 * JoyInfo and, if that worked, calls the derived window's poll(), which can draw the stick with
 * drawStick. m_joystick is set only while a joystick is usable; a failed read or closing the
 * window stops the timer and drops it. The timer is created stopped, and a successful
 * queryJoystick does not start it either.
 */
#include "analysers/AnalyserWindow.h"

#include "platform/Prompts.h"
#include "platform/desktop/DesktopKeyboard.h"
#include "settings/AppState.h"
#include "shell/Mum.h"

#include <QAction>
#include <QCloseEvent>
#include <QKeySequence>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QPointer>
#include <QTimer>

AnalyserWindow::AnalyserWindow(AppState& state, Mum& mum, Prompts& prompts, const QString& name, const QString& caption,
                               const QString& tagPrefix)
    : m_state(state), m_mum(mum), m_prompts(prompts), m_tagPrefix(tagPrefix), m_menuBar(std::make_unique<QMenuBar>())
{
    setObjectName(name);
    setWindowTitle(caption);
    // The window takes the keyboard when activated, so no key goes on to the editor's text.
    setFocusPolicy(Qt::StrongFocus);
    JoyTimer = new QTimer(this);
    JoyTimer->setObjectName(QStringLiteral("JoyTimer"));
    JoyTimer->setInterval(1);
    JoyTimer->setTimerType(Qt::PreciseTimer);
    connect(JoyTimer, &QTimer::timeout, this, &AnalyserWindow::JoyTimer_Timer);
}

AnalyserWindow::~AnalyserWindow() = default;

void AnalyserWindow::attach()
{
    m_subWindow = m_mum.mdiArea()->addSubWindow(this);
    m_subWindow->setWindowTitle(windowTitle());
    // The signal also comes with null when no child window is active, and for other windows of the
    // frame; both are passed over.
    connect(m_mum.mdiArea(), &QMdiArea::subWindowActivated, this, [this](QMdiSubWindow* w) {
        if (w && w == m_subWindow)
            Form_Activate();
    });
    // This hands over the top-level menus as they stand now, so buildMenus has to run before
    // attach.
    m_mum.setDocumentMenus(m_subWindow, m_menuBar->actions());
}

void AnalyserWindow::comeForward()
{
    m_mum.mdiArea()->setActiveSubWindow(m_subWindow);
    m_subWindow->raise();
    giveKeyboard(this);
}

QAction* AnalyserWindow::addEntry(QMenu* owner, const QString& name, const char* caption, const char* key,
                                  std::optional<bool> tick)
{
    QAction* a = owner->addAction(QString::fromUtf8(caption));
    a->setObjectName(name);
    if (key)
        a->setShortcut(QKeySequence(QLatin1String(key), QKeySequence::PortableText));
    // A ticked item is checkable: choosing it turns the tick over before its handler runs.
    if (tick) {
        // This is done before buildMenus connects the handler, and setChecked does not emit
        // triggered anyway, so the opening tick runs no command.
        a->setCheckable(true);
        a->setChecked(*tick);
    }
    return a;
}

QAction* AnalyserWindow::action(const QString& name) const
{
    // Menus come first because a menu and its action carry the same object name. A name that
    // matches nothing gives null.
    if (QMenu* m = menu(name))
        return m->menuAction();
    return m_menuBar->findChild<QAction*>(name);
}

QMenu* AnalyserWindow::menu(const QString& name) const { return m_menus.value(name); }

void AnalyserWindow::runMenuCommand(const QString& name, const std::function<void()>& handler)
{
    // Items of a control array share one tag: buildMenus passes the name without the index, so
    // "mnuDensityArray1" runs as "mnuDensityArray_Click".
    m_state.runCommand(m_tagPrefix + QLatin1Char(' ') + name, handler);
}

void AnalyserWindow::Form_Activate()
{
    m_mum.showToolbar(false);
}

// ---- Joystick 1 ----

bool AnalyserWindow::queryJoystick()
{
    JoyTimer->stop();
    m_joystick.reset();
    if (m_state.services.openJoystick)
        m_joystick = m_state.services.openJoystick();
    // Cleared first, so nothing from an earlier query remains if this one fails.
    JoyCaps = ::JoyCaps();
    JoyResult = m_joystick ? m_joystick->getDevCaps(JoyCaps) : Joystick::NoDevice;
    if (JoyResult == Joystick::NoError)
        return true;
    // Dropping the joystick here keeps the rule that readJoystick and say rely on: a joystick that
    // is set has answered its query.
    m_joystick.reset();
    m_prompts.message(NoJoystick::text, Prompts::OKOnly, Prompts::Exclamation, NoJoystick::title);
    return false;
}

bool AnalyserWindow::readJoystick()
{
    if (!m_joystick)
        return false;
    JoyInfo.dwSize = 52;
    JoyInfo.dwFlags = 255; // everything
    JoyResult = m_joystick->getPosEx(JoyInfo);
    const Analyser::Read outcome = Analyser::readOutcome(JoyResult);
    if (outcome == Analyser::Read::Done)
        return true;
    // Polling ends here; the joystick is looked for again only when the window opens anew.
    JoyTimer->stop();
    // Dropped before the message box opens, since that box runs an event loop and say would resume
    // polling while a joystick is still set.
    m_joystick.reset();
    m_prompts.message(Analyser::readFailureText(outcome), Prompts::OKOnly, Prompts::NoIcon, QStringLiteral("Tarvik Two"));
    return false;
}

void AnalyserWindow::JoyTimer_Timer()
{
    // A message box opened by a tick runs its own event loop: no tick may start inside another.
    if (m_inTick)
        return;
    m_inTick = true;
    // poll() runs only after a good read, so it can count on JoyInfo holding the position just
    // read.
    if (readJoystick())
        poll();
    m_inTick = false;
}

void AnalyserWindow::drawStick(AxisView::Drawing& d)
{
    const QPointF last(LastX, LastY);
    // The old marker is erased by painting it in the background colour. Its cross covers the
    // smaller trace mark at the same centre, so that mark has to be drawn again afterwards.
    d.marker(last, Analyser::Colour::background);
    if (PlotOn)
        d.traceMark(last);
    const QPointF at(JoyInfo.dwXpos, JoyInfo.dwYpos);
    d.marker(at, Analyser::Colour::marker);
    if (PlotOn)
        d.traceMark(at);
    // Stored last, because the next call erases the marker at exactly this position.
    LastX = qint32(JoyInfo.dwXpos);
    LastY = qint32(JoyInfo.dwYpos);
}

void AnalyserWindow::setZoom(bool zoomed)
{
    // Only the window's own range changes, to 22768 to 42768 when zoomed; a view keeps its old
    // scale until its setScale is called.
    const Analyser::Scale s = Analyser::scaleFor(zoomed);
    ScaleMin = s.min;
    ScaleMax = s.max;
}

void AnalyserWindow::say(const QString& text, int icon, const QString& title)
{
    const bool polling = JoyTimer->isActive();
    JoyTimer->stop();
    // The window can be closed or deleted while the box is open. The pointer is tested before any
    // member is touched, and a joystick dropped meanwhile keeps the timer stopped.
    QPointer<AnalyserWindow> alive(this);
    m_prompts.message(text, Prompts::OKOnly, icon, title);
    if (alive && polling && m_joystick)
        JoyTimer->start();
}

void AnalyserWindow::closeEvent(QCloseEvent* event)
{
    // Closing need not delete the window at once, so polling is ended here and not left to the
    // destructor.
    JoyTimer->stop();
    m_joystick.reset();
    QWidget::closeEvent(event);
}
