// The editor's layout: the macro panel, its splitter and the view settings kept with it.
#include "editor/documents/Editor.h"

#include "editor/documents/EditorLayout.h"
#include "editor/macros/MacroListBox.h"
#include "platform/IniFile.h"
#include "platform/Twips.h"
#include "settings/AppState.h"
#include "settings/SettingsKeys.h"
#include "shell/Mum.h"

#include <QAction>
#include <QComboBox>
#include <QMdiSubWindow>
#include <QPushButton>
#include <QToolBar>

namespace {
// Lays out the macro panel and stores its settings. Form_Resize starts from MacroFrameWidth in the
// options and places the panel, its combo box and lists, the quick buttons and then the documents.
// Dragging the splitter changes that width, runs Form_Resize and writes the width to the ini file.
// GetIndentStuff and SaveIndentStuff read and write the same four keys, two held in members and
// two in menu ticks.
constexpr const char* kMisc = Settings::kMiscellaneous;
}

void Editor::Form_Resize()
{
    using namespace EditorLayout;
    // Each part of the layout is a step of its own, so that one failing need not stop those after
    // it.
    const auto step = &Editor::skipOnError;
    const int panelWidth = m_state.options.MacroFrameWidth;
    step([&] {
        if (m_mum.Toolbar1() && m_mum.Toolbar1()->isVisible())
            m_mum.layColourSwatch();
    });
    step([&] { FrameMacros->setGeometry(0, 0, panelWidth, height()); });
    // A visible sub-window is measured with its frame; otherwise the editor's own height counts.
    // panelGeometry works in twips, so pixels are converted on the way in and back again below.
    const int outerHeight = Twips::fromPixels(m_subWindow && m_subWindow->isVisible() ? m_subWindow->height() : height());
    const PanelGeometry g = panelGeometry(panelWidth, outerHeight, Twips::fromPixels(Combo1->height()),
                                          Twips::fromPixels(List1[0]->height()));
    step([&] {
        // A very narrow panel can give a negative width, which is raised to 0. When the geometry
        // has no list height, the lists keep the one they have.
        const int width = std::max(0, Twips::toPixels(g.comboWidth));
        Combo1->resize(width, Combo1->height());
        for (MacroListBox* list : List1)
            list->resize(width, g.listHeight ? Twips::toPixels(*g.listHeight) : list->height());
    });
    step([&] {
        for (const QuickButton& b : kQuickButtons)
            Command1[b.index]->move(Command1[b.index]->x(), Twips::toPixels(b.row == 1 ? g.firstRowTop : g.secondRowTop));
    });
    // The documents come last, as they take the room the panel leaves. The tick decides between
    // showing both files and the normal placing.
    step([&] {
        if (action(QStringLiteral("mnuViewTileVertically"))->isChecked())
            ShowBothFiles();
        else
            PositionControls();
    });
    update();
}

void Editor::FrameMacros_MouseMove(Qt::MouseButtons buttons, int x)
{
    using EditorLayout::SplitterMove;
    // The pointer's shape doubles as state: once a move has set the sizing pointer, the next move
    // finds sizing true.
    const bool sizing = FrameMacros->cursor().shape() == Qt::SizeHorCursor;
    const SplitterMove move = EditorLayout::splitterMove(x, buttons, sizing, FrameMacros->width(), LastSplitterWidth);
    switch (move.kind) {
    case SplitterMove::Resize:
        // 32767 is the largest qint16; without the limit a width of 32768 would usually wrap to
        // -32768.
        m_state.options.MacroFrameWidth = static_cast<qint16>(std::min(move.width, 32767));
        emit m_state.changed.options();
        // Updated with the stored width, so the next mouse move is compared with the size the
        // panel now has.
        LastSplitterWidth = m_state.options.MacroFrameWidth;
        Form_Resize();
        m_state.ini().writeNumber(kMisc, QStringLiteral("MacroFrameWidth"), m_state.options.MacroFrameWidth, true);
        break;
    case SplitterMove::PointerSizing:
        FrameMacros->setCursor(Qt::SizeHorCursor);
        break;
    case SplitterMove::PointerArrow:
        FrameMacros->setCursor(Qt::ArrowCursor);
        break;
    case SplitterMove::Nothing:
        break;
    }
}

void Editor::FrameMacros_DblClick() { mnuViewMacros_Click(); }

void Editor::GetIndentStuff()
{
    IniFile ini = m_state.ini();
    IndentSpaceCount = static_cast<qint16>(ini.readInt(kMisc, QStringLiteral("IndentSpaces"), 5));
    IndentAsWellFlag = static_cast<qint16>(ini.readInt(kMisc, QStringLiteral("IndentAsWell"), 0));
    // Only the value 1 sets the tick. A missing key gives the default 1 and so a ticked item,
    // while 0 or 2 leaves it clear.
    action(QStringLiteral("mnuMacrosSaveOptions"), 0)->setChecked(ini.readInt(kMisc, QStringLiteral("MacroSaveUpdateMacros"), 1) == 1);
    action(QStringLiteral("mnuMacrosSaveOptions"), 1)->setChecked(ini.readInt(kMisc, QStringLiteral("MacroSaveIdentifyJF"), 1) == 1);
}

void Editor::SaveIndentStuff()
{
    IniFile ini = m_state.ini();
    // Declared after ini, so the batch ends while ini still exists; the four writes below fall
    // within it.
    IniFile::Batch batch(ini);
    ini.writeNumber(kMisc, QStringLiteral("IndentSpaces"), IndentSpaceCount, true);
    // No command changes it yet: the value read goes back as it was.
    ini.writeNumber(kMisc, QStringLiteral("IndentAsWell"), IndentAsWellFlag, true);
    ini.writeNumber(kMisc, QStringLiteral("MacroSaveUpdateMacros"), action(QStringLiteral("mnuMacrosSaveOptions"), 0)->isChecked() ? 1 : 0, true);
    ini.writeNumber(kMisc, QStringLiteral("MacroSaveIdentifyJF"), action(QStringLiteral("mnuMacrosSaveOptions"), 1)->isChecked() ? 1 : 0, true);
}
