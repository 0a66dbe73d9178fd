/*
 * Places the tab strip and the two document boxes inside the editor window and draws the tab
 * icons. Both layouts go through one routine, which takes the window size, the macro panel's width
 * and its visibility, and has ViewLogic work out the rectangles. The switches are asked again at
 * each layout, so nothing here has to be told when a menu item changes.
 */
#include "editor/surface/DocumentArea.h"

#include "editor/surface/ViewLogic.h"
#include "platform/RichTextBox.h"
#include "settings/AppState.h"

#include <QPainter>
#include <QTabBar>

namespace {

// Moves a control unless the window system would refuse the size (the window is too small): then it
// keeps its place.
void place(QWidget& widget, const QRect& r)
{
    if (r.width() >= 0 && r.height() >= 0)
        widget.setGeometry(r);
}

QIcon tabPicture(int picture)
{
    // Any other number, 0 included, gives a null icon, which clears the picture from the tab.
    if (picture != DocumentArea::JoystickPicture && picture != DocumentArea::MacroPicture
        && picture != DocumentArea::ProtectedPicture)
        return {};
    QPixmap pixmap(16, 16);
    pixmap.fill(Qt::transparent);
    QPainter p(&pixmap);
    p.setRenderHint(QPainter::Antialiasing);
    p.setPen(QPen(Qt::black, 1));
    switch (picture) {
    case DocumentArea::JoystickPicture:
        p.setBrush(QColor(60, 60, 60));
        p.drawRoundedRect(QRectF(2.5, 12.5, 11, 3), 1, 1);
        p.drawLine(QPointF(8, 12.5), QPointF(8, 5));
        p.setBrush(QColor(200, 30, 30));
        p.drawEllipse(QRectF(5.5, 1.5, 5, 5));
        break;
    case DocumentArea::MacroPicture:
        p.setBrush(Qt::white);
        p.drawRect(QRectF(3.5, 1.5, 9, 13));
        // Three text lines, at y = 5, 8 and 11.
        for (int y = 5; y <= 11; y += 3)
            p.drawLine(QPointF(5.5, y), QPointF(10.5, y));
        break;
    case DocumentArea::ProtectedPicture:
        p.setBrush(Qt::NoBrush);
        // Qt counts angles in sixteenths of a degree, anticlockwise from three o'clock, so this is
        // the upper half of the ellipse; the two lines below carry its ends down to the padlock's
        // body.
        p.drawArc(QRectF(4.5, 1.5, 7, 8), 0, 180 * 16);
        p.drawLine(QPointF(4.5, 5.5), QPointF(4.5, 7.5));
        p.drawLine(QPointF(11.5, 5.5), QPointF(11.5, 7.5));
        p.setBrush(QColor(210, 170, 40));
        p.drawRect(QRectF(2.5, 7.5, 11, 7));
        break;
    }
    return QIcon(pixmap);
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
    // Calculated from the window's current size, so this has to run again after a resize.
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
    // Both boxes are shown here because the single layout leaves visibility alone, and one may
    // still be hidden from it.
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

// Callers count tabs from 1 and QTabBar from 0, so tab 2 is index 1.
void DocumentArea::setTabPicture(int tab, int picture) { m_tabStrip.setTabIcon(tab - 1, tabPicture(picture)); }
