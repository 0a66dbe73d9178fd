#include "editor/surface/DocumentArea.h"

#include "editor/surface/ViewLogic.h"
#include "platform/RichTextBox.h"
#include "settings/AppState.h"

#include <QTabBar>

namespace {

// Moves a control unless the window system would refuse the size (the window is too small): then it
// keeps its place.
void place(QWidget& widget, const QRect& r)
{
    if (r.width() >= 0 && r.height() >= 0)
        widget.setGeometry(r);
}

} // namespace

DocumentArea::DocumentArea(const AppState& state, QWidget& window, QTabBar& tabStrip, RichTextBox& joystick,
                           RichTextBox& macro, Switches switches)
    : m_state(state), m_window(window), m_tabStrip(tabStrip), m_joystick(joystick), m_macro(macro),
      m_switches(std::move(switches))
{
}

void DocumentArea::layDocumentArea(bool sideBySide)
{
    const ViewLogic::DocumentAreaLayout l =
        ViewLogic::documentAreaLayout(m_window.width(), m_window.height(), m_state.options.MacroFrameWidth,
                                      m_switches.macroPanelShown(), sideBySide);
    place(m_tabStrip, l.strip);
    // The boxes lie over the strip; only its headers show above them.
    m_tabStrip.lower();
    place(m_joystick, l.joystick);
    place(m_macro, l.macro);
}

void DocumentArea::PositionControls() { layDocumentArea(false); }

void DocumentArea::ShowBothFiles()
{
    m_macro.show();
    m_joystick.show();
    layDocumentArea(true);
}

void DocumentArea::layOut()
{
    if (m_switches.sideBySide())
        ShowBothFiles();
    else
        PositionControls();
}
