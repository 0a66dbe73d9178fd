// The editor's layout around the macro panel.
#include "editor/window/Editor.h"

#include "editor/macros/EditorLayout.h"
#include "editor/surface/DocumentArea.h"
#include "editor/macros/MacroPanel.h"
#include "platform/Twips.h"
#include "settings/AppState.h"
#include "shell/Mum.h"

#include <QAction>
#include <QMdiSubWindow>
#include <QPushButton>
#include <QToolBar>

void Editor::Form_Resize()
{
    using namespace EditorLayout;
    if (m_mum.Toolbar1() && m_mum.Toolbar1()->isVisible())
        m_mum.layColourSwatch();
    // The height comes from the sub-window while that is visible, otherwise from the editor
    // itself. It is passed in twips, beside a width and height in pixels.
    const int outerHeight = Twips::fromPixels(m_subWindow && m_subWindow->isVisible() ? m_subWindow->height() : height());
    const PanelGeometry g = m_macroPanel->layOut(width(), height(), outerHeight);
    // Only the vertical place changes: row 1 takes the first top, any other row the second.
    for (const QuickButton& b : kQuickButtons)
        Command1[b.index]->move(Command1[b.index]->x(), Twips::toPixels(b.row == 1 ? g.firstRowTop : g.secondRowTop));
    m_area->layOut();
    update();
}
