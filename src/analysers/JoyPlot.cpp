/*
 * Plots the stick's X and Y readings in one square view and lets a menu change how the plot looks.
 * Form_Load sets the flags and the zoom, and InitJoystick starts the timer once a joystick is
 * found; from then on poll paints the current reading on each tick. Form_Resize is the one place
 * that fits the view to the window and hands it a new scale, so the zoom and ratio commands end
 * there too. The other display commands set a flag that the drawing reads, wipe the view, or do
 * both.
 */
#include "analysers/JoyPlot.h"

#include "platform/HelpViewer.h"
#include "platform/Prompts.h"
#include "settings/AppState.h"
#include "shell/Mum.h"

#include <QMdiArea>
#include <QMdiSubWindow>
#include <QResizeEvent>
#include <QTimer>

namespace {

constexpr int kOverviewContext = 7021;
constexpr int kSpikingContext = 9410;

using Entry = AnalyserMenuEntry<JoyPlot>;

// The starting ticks mirror the starting state: Plot and grid are ticked as Form_Load turns them
// on, zoom and ratio are not. Change one side and the other must follow. The four mnuArrange
// entries share a name and a handler and differ by their last number.
constexpr Entry kMenus[] = {
    {Entry::Menu, nullptr, "mnuFile", "&File"},
    {Entry::Item, "mnuFile", "mnuexit", "E&xit joystick analyser", nullptr, Entry::NoTick, &JoyPlot::mnuexit_Click},
    {Entry::Menu, nullptr, "mnuDisplay", "&Display options"},
    {Entry::Item, "mnuDisplay", "mnuClear", "&Clear", nullptr, Entry::NoTick, &JoyPlot::mnuClear_Click},
    {Entry::Separator, "mnuDisplay"},
    {Entry::Item, "mnuDisplay", "mnuPlot", "&Plot", nullptr, Entry::Ticked, &JoyPlot::mnuPlot_Click},
    {Entry::Item, "mnuDisplay", "mnuMaintain", "&Maintain 1:1 ratio", nullptr, Entry::Unticked, &JoyPlot::mnuMaintain_Click},
    {Entry::Item, "mnuDisplay", "mnuGrid", "Show &grid", nullptr, Entry::Ticked, &JoyPlot::mnuGrid_Click},
    {Entry::Separator, "mnuDisplay"},
    {Entry::Item, "mnuDisplay", "mnuZoom", "&Zoom", "Ctrl+Z", Entry::Unticked, &JoyPlot::mnuZoom_Click},
    {Entry::Menu, nullptr, "mnuWindow", "&Window"},
    {Entry::Item, "mnuWindow", "mnuArrange", "&Cascade", nullptr, Entry::NoTick, nullptr, &JoyPlot::mnuArrange_Click, 0},
    {Entry::Item, "mnuWindow", "mnuArrange", "Tile &horizontally", nullptr, Entry::NoTick, nullptr, &JoyPlot::mnuArrange_Click, 1},
    {Entry::Item, "mnuWindow", "mnuArrange", "Tile &vertically", nullptr, Entry::NoTick, nullptr, &JoyPlot::mnuArrange_Click, 2},
    {Entry::Item, "mnuWindow", "mnuArrange", "&Arrange icons", nullptr, Entry::NoTick, nullptr, &JoyPlot::mnuArrange_Click, 3},
    {Entry::Menu, nullptr, "mnuHelp", "&Help"},
    {Entry::Item, "mnuHelp", "mnuHelpContents", "&Tarvik Two help topics", nullptr, Entry::NoTick, &JoyPlot::mnuHelpContents_Click},
    {Entry::Item, "mnuHelp", "mnuHelpOverview", "&Overview", nullptr, Entry::NoTick, &JoyPlot::mnuHelpOverview_Click},
    {Entry::Separator, "mnuHelp"},
    {Entry::Item, "mnuHelp", "mnuhelpSpiking", "&Spiking problems", nullptr, Entry::NoTick, &JoyPlot::mnuhelpSpiking_Click},
    {Entry::Item, "mnuHelp", "mnuReadMe", "&Read me", nullptr, Entry::NoTick, &JoyPlot::mnuReadMe_Click},
};

// The grid never changes: four cells on each side of the centre.
const std::vector<int>& motionGrid()
{
    // Worked out on the first call and kept, so poll does not build the list again on each tick.
    static const std::vector<int> values = Analyser::gridValues(Analyser::gridSpacing(Analyser::kMotionCellsASide));
    return values;
}

} // namespace

JoyPlot::JoyPlot(AppState& state, Mum& mum, Prompts& prompts)
    : AnalyserWindow(state, mum, prompts, QStringLiteral("JoyPlot"), QStringLiteral("Joystick motion analayser"),
                     QStringLiteral("JOYPLOT"))
{
    // Has to exist before the window can be resized, because Form_Resize uses it without a check.
    PicJoy = new AxisView(QStringLiteral("PicJoy"), this);
    buildMenus<JoyPlot>(this, kMenus);
    QMenu* window = menu(QStringLiteral("mnuWindow"));
    // Asked for each time the menu is about to open, so the list can follow windows opened or
    // closed since.
    connect(window, &QMenu::aboutToShow, this, [this, window] { m_mum.listChildWindows(window); });
    attach();
    m_subWindow->resize(480, 480);
}

JoyPlot::~JoyPlot() = default;

JoyPlot* JoyPlot::showAnalyser(AppState& state, Mum& mum, Prompts& prompts)
{
    return loadOnce<JoyPlot>(ToolWindow::JoyPlot, state, mum, prompts);
}

void JoyPlot::Form_Load()
{
    m_mum.showToolbar(false);
    m_subWindow->show();
    PlotOn = true;
    GridOn = true;
    // Settled before InitJoystick, which passes scale() to the plot.
    setZoom(false);
    InitJoystick();
    comeForward();
}

void JoyPlot::InitJoystick()
{
    // The plot is set up and its centre lines drawn whether or not a joystick is found; the result
    // decides only whether the timer starts.
    const bool found = queryJoystick();
    PicJoy->setScale(scale());
    PicJoy->update();
    {
        // The block ends this drawing before the timer is started.
        AxisView::Drawing d(*PicJoy);
        d.centreLine(Qt::Vertical, ScaleMin, ScaleMax, Analyser::Colour::marker);
        d.centreLine(Qt::Horizontal, ScaleMin, ScaleMax, Analyser::Colour::marker);
    }
    if (found)
        JoyTimer->start();
}

void JoyPlot::resizeEvent(QResizeEvent* event)
{
    QWidget::resizeEvent(event);
    Form_Resize();
}

void JoyPlot::Form_Resize()
{
    if (MaintainRatio && m_subWindow) {
        // Square on the window's outer size, the smaller side winning; the plot reaches under the frame.
        const QSize outer = m_subWindow->size();
        const int side = Analyser::squareSide(outer);
        PicJoy->setGeometry(0, 0, side, side);
        if (m_subWindow->isMaximized() || m_subWindow->isMinimized())
            m_subWindow->showNormal();
        // Setting the size lays the window out once more; that pass finds the sides equal.
        const QSize now = m_subWindow->size();
        // An outer size of 600 by 480 becomes 480 by 480. On the second pass 480 is not greater
        // than 480, so the other branch asks for the size the window already has, and no further
        // resize follows.
        if (outer.width() > outer.height())
            m_subWindow->resize(now.height(), now.height());
        else
            m_subWindow->resize(now.width(), now.width());
    } else {
        // Without the ratio, the plot fills the inside of the window whatever its shape.
        PicJoy->setGeometry(rect());
    }
    // The zoom command comes through here as well, so the scale is handed over again even when the
    // size is unchanged. Marks made at the old scale would no longer line up, hence the clearing.
    PicJoy->setScale(scale());
    PicJoy->clear();
    AxisView::Drawing d(*PicJoy);
    d.centreLine(Qt::Vertical, ScaleMin, ScaleMax, Analyser::Colour::offCentre);
    d.centreLine(Qt::Horizontal, ScaleMin, ScaleMax, Analyser::Colour::offCentre);
}

void JoyPlot::poll()
{
    const quint32 x = JoyInfo.dwXpos;
    const quint32 y = JoyInfo.dwYpos;
    AxisView::Drawing d(*PicJoy);
    drawStick(d);
    m_mum.setPanelText(1, Analyser::motionStatus(x, y));
    // Both axes use the one fixed sensitivity, but each line answers to its own axis: the upright
    // line to x, the level one to y. A stick centred only sideways changes only the upright line.
    const double s = Analyser::kMotionSensitivity;
    d.centreLine(Qt::Vertical, 0, ScaleMax, Analyser::centreColour(Analyser::centred(x, s)));
    d.centreLine(Qt::Horizontal, 0, ScaleMax, Analyser::centreColour(Analyser::centred(y, s)));
    // The method leaves here when the grid is off, so a step that must run on each tick belongs
    // above this line.
    if (!GridOn)
        return;
    // The same values serve both directions, which makes the cells square in the plot's units.
    for (int v : motionGrid()) {
        d.gridLine(QLineF(v, 0, v, ScaleMax));
        d.gridLine(QLineF(0, v, ScaleMax, v));
    }
}

// ---- Menus ----

void JoyPlot::mnuexit_Click() { m_subWindow->close(); }

void JoyPlot::mnuClear_Click() { PicJoy->clear(); }

void JoyPlot::mnuPlot_Click()
{
    // The menu's tick is the source of the flag. Clearing takes away the marks drawn so far, and
    // poll draws its lines again on the next tick.
    PlotOn = action(QStringLiteral("mnuPlot"))->isChecked();
    PicJoy->clear();
}

void JoyPlot::mnuMaintain_Click()
{
    // Form_Resize is called directly so that the window turns square at once. Turning the ratio
    // off gives the plot the whole inside again but leaves the window at its present size.
    MaintainRatio = action(QStringLiteral("mnuMaintain"))->isChecked();
    Form_Resize();
}

void JoyPlot::mnuGrid_Click()
{
    // poll only adds grid lines and never removes them, so the plot is wiped to make them go.
    GridOn = action(QStringLiteral("mnuGrid"))->isChecked();
    PicJoy->clear();
}

void JoyPlot::mnuZoom_Click()
{
    // The zoom is set first because Form_Resize reads scale().
    setZoom(action(QStringLiteral("mnuZoom"))->isChecked());
    Form_Resize();
}

// The index is cast straight to the enumeration, so the numbers 0 to 3 in kMenus have to agree
// with the values of Mum::Arrangement.
void JoyPlot::mnuArrange_Click(int Index) { m_mum.Arrange(Mum::Arrangement(Index)); }

void JoyPlot::mnuHelpContents_Click()
{
    // The help viewer may be absent; the help commands then do nothing.
    if (m_state.services.helpViewer)
        m_state.services.helpViewer->showContents();
}

void JoyPlot::mnuHelpOverview_Click()
{
    if (m_state.services.helpViewer)
        m_state.services.helpViewer->showContext(kOverviewContext);
}

void JoyPlot::mnuhelpSpiking_Click()
{
    if (m_state.services.helpViewer)
        m_state.services.helpViewer->showContext(kSpikingContext);
}

void JoyPlot::mnuReadMe_Click() { say(Analyser::kReadMe, Prompts::Information, Analyser::kReadMeTitle); }
