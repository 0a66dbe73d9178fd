/*
 * Shows the stick, throttle, rudder and button lamps of a joystick in one window. Form_Load reads
 * the saved options and sets the flags before InitJoystick may start the timer; poll then paints
 * the readings on each tick. ResizeStuff lays out the views, gives them their scale and starts
 * them afresh, and it serves window resizing, zoom and grid density alike. The menu handlers
 * mostly just change shared fields, which poll picks up on its next run. The sensitivity and the
 * cell size are written back to TCA.ini when the window closes.
 */
#include "analysers/TCAform.h"

#include "platform/files/IniFile.h"
#include "platform/Prompts.h"
#include "platform/ToggleLabel.h"
#include "platform/Twips.h"
#include "settings/AppState.h"
#include "shell/Mum.h"

#include <QCloseEvent>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QResizeEvent>
#include <QTimer>

#include <algorithm>

namespace {

const QString kSection = QStringLiteral("Options");
const QString kSensitivityKey = QStringLiteral("TCACentreSensitivity");
const QString kCellSizeKey = QStringLiteral("TCAGridCellSize");
// These two names have to match the entries in kMenus: tickItem adds an item's index to find its
// action, as in mnuDensityArray2.
const QString kDensityArray = QStringLiteral("mnuDensityArray");
const QString kSensitivityArray = QStringLiteral("SensitivityArray");

using Entry = AnalyserMenuEntry<TCAform>;
using Analyser::kDensities;
using Analyser::kSensitivities;

// An entry's last number is also its place in kDensities or kSensitivities, and its caption comes
// from there. A value added to either list needs an entry here with the next number, because
// tickItem asks for an action for each value. These items start unticked; GetTCAOptions ticks the
// one in use.
constexpr Entry kMenus[] = {
    {Entry::Menu, nullptr, "mnuFile", "&File"},
    {Entry::Item, "mnuFile", "mnuexit", "E&xit TCA", nullptr, Entry::NoTick, &TCAform::mnuexit_Click},
    {Entry::Menu, nullptr, "mnuDisplay", "&Display options"},
    {Entry::Item, "mnuDisplay", "mnuClear", "&Clear", "F5", Entry::NoTick, &TCAform::mnuClear_Click},
    {Entry::Separator, "mnuDisplay"},
    {Entry::Item, "mnuDisplay", "mnuPlot", "&Plot", nullptr, Entry::Ticked, &TCAform::mnuPlot_Click},
    {Entry::Item, "mnuDisplay", "mnuGrid", "Show &grid", nullptr, Entry::Ticked, &TCAform::mnuGrid_Click},
    {Entry::SubMenu, "mnuDisplay", "mnuGridDensity", "Grid density"},
    {Entry::Item, "mnuGridDensity", "mnuDensityArray", kDensities[0].caption, nullptr, Entry::Unticked, nullptr,
     &TCAform::mnuDensityArray_Click, 0},
    {Entry::Item, "mnuGridDensity", "mnuDensityArray", kDensities[1].caption, nullptr, Entry::Unticked, nullptr,
     &TCAform::mnuDensityArray_Click, 1},
    {Entry::Item, "mnuGridDensity", "mnuDensityArray", kDensities[2].caption, nullptr, Entry::Unticked, nullptr,
     &TCAform::mnuDensityArray_Click, 2},
    {Entry::Separator, "mnuDisplay"},
    {Entry::Item, "mnuDisplay", "mnuZoom", "&Zoom", "Ctrl+Z", Entry::Unticked, &TCAform::mnuZoom_Click},
    {Entry::Menu, nullptr, "mnuSensitivity", "&Centre position sensitivity"},
    {Entry::Item, "mnuSensitivity", "SensitivityArray", kSensitivities[0].caption, nullptr, Entry::Unticked, nullptr,
     &TCAform::SensitivityArray_Click, 0},
    {Entry::Item, "mnuSensitivity", "SensitivityArray", kSensitivities[1].caption, nullptr, Entry::Unticked, nullptr,
     &TCAform::SensitivityArray_Click, 1},
    {Entry::Item, "mnuSensitivity", "SensitivityArray", kSensitivities[2].caption, nullptr, Entry::Unticked, nullptr,
     &TCAform::SensitivityArray_Click, 2},
    {Entry::Item, "mnuSensitivity", "SensitivityArray", kSensitivities[3].caption, nullptr, Entry::Unticked, nullptr,
     &TCAform::SensitivityArray_Click, 3},
    {Entry::Menu, nullptr, "mnuHelp", "&Help"},
    {Entry::Item, "mnuHelp", "mnuAbout", "&About", nullptr, Entry::NoTick, &TCAform::mnuAbout_Click},
};

// Goes from layout twips to screen pixels. A width of -300 becomes 0, while the corner is passed
// on as it is.
QRect pixels(const QRect& twips)
{
    // A window too small for its controls gives them no room rather than a negative size.
    return Twips::rect(twips.left(), twips.top(), std::max(0, twips.width()), std::max(0, twips.height()));
}

} // namespace

TCAform::TCAform(AppState& state, Mum& mum, Prompts& prompts)
    : AnalyserWindow(state, mum, prompts, QStringLiteral("TCAform"), QStringLiteral("TCA - Tarvy's Controller Analyser"),
                     QStringLiteral("TCA"))
{
    // The views and lamps are made before attach, because ResizeStuff uses them without a check as
    // soon as the form is resized.
    PicJoy = new AxisView(QStringLiteral("PicJoy"), this);
    PicThrottle = new AxisView(QStringLiteral("PicThrottle"), this);
    PicRudder = new AxisView(QStringLiteral("PicRudder"), this);
    // The lamps show numbers from 1 but are named from 0: the first reads "1" and is called
    // JoyButtonAnalogue0.
    for (size_t i = 0; i < JoyButtonAnalogue.size(); ++i) {
        JoyButtonAnalogue[i] = new ToggleLabel(QString::number(i + 1), this);
        JoyButtonAnalogue[i]->setObjectName(QStringLiteral("JoyButtonAnalogue%1").arg(i));
    }
    buildMenus<TCAform>(this, kMenus);
    attach();
}

TCAform::~TCAform() = default;

TCAform* TCAform::showAnalyser(AppState& state, Mum& mum, Prompts& prompts)
{
    return loadOnce<TCAform>(ToolWindow::TCAform, state, mum, prompts);
}

void TCAform::Form_Load()
{
    m_mum.showToolbar(false);
    m_subWindow->show();
    // Read before the timer can start, so the first tick already has the saved sensitivity and
    // cell size. The menus must exist by now, since this also sets their ticks.
    GetTCAOptions();
    PlotOn = true;
    GridOn = true;
    setZoom(false);
    InitJoystick();
    // The change of size brings ResizeStuff in again, which lays the views out for the full area.
    m_subWindow->showMaximized();
    comeForward();
}

void TCAform::InitJoystick()
{
    // The views get their scale either way; without a joystick the timer is not started here, and
    // the views keep what ResizeStuff drew.
    const bool found = queryJoystick();
    for (AxisView* v : {PicJoy, PicThrottle, PicRudder}) {
        v->setScale(scale());
        v->update();
    }
    if (found)
        JoyTimer->start();
}

void TCAform::resizeEvent(QResizeEvent* event)
{
    QWidget::resizeEvent(event);
    ResizeStuff();
}

void TCAform::clearViews()
{
    for (AxisView* v : {PicJoy, PicThrottle, PicRudder})
        v->clear();
}

void TCAform::ResizeStuff()
{
    // The layout is worked out in twips, so the form's size is converted on the way in and
    // pixels() converts each rectangle on the way out.
    const Analyser::ControllerLayout l = Analyser::controllerLayout(Twips::fromPixels(width()), Twips::fromPixels(height()));
    PicThrottle->setGeometry(pixels(l.throttle));
    PicJoy->setGeometry(pixels(l.stick));
    PicRudder->setGeometry(pixels(l.rudder));
    for (size_t i = 0; i < JoyButtonAnalogue.size(); ++i)
        JoyButtonAnalogue[i]->setGeometry(pixels(l.lamps[i]));
    // The scale is handed over again because the zoom command also comes through here, with the
    // window's size unchanged.
    for (AxisView* v : {PicJoy, PicThrottle, PicRudder})
        v->setScale(scale());
    // Anything drawn for the old size or scale would now be in the wrong place.
    clearViews();
    // The throttle's centre line comes with the next tick.
    {
        AxisView::Drawing d(*PicJoy);
        d.centreLine(Qt::Vertical, ScaleMin, ScaleMax, Analyser::Colour::offCentre);
        d.centreLine(Qt::Horizontal, ScaleMin, ScaleMax, Analyser::Colour::offCentre);
    }
    // The rudder has a single axis, running sideways, so it gets an upright line and no level one.
    AxisView::Drawing d(*PicRudder);
    d.centreLine(Qt::Vertical, ScaleMin, ScaleMax, Analyser::Colour::offCentre);
}

void TCAform::poll()
{
    const quint32 x = JoyInfo.dwXpos;
    const quint32 y = JoyInfo.dwYpos;
    const quint32 z = JoyInfo.dwZpos;
    const quint32 r = JoyInfo.dwRpos;
    AxisView::Drawing stick(*PicJoy);
    AxisView::Drawing throttle(*PicThrottle);
    AxisView::Drawing rudder(*PicRudder);
    drawStick(stick);
    // The throttle and rudder lines move only when their axis does.
    if ((JoyCaps.wCaps & ::JoyCaps::HasZ) && qint32(z) != LastZ) {
        // The old line is erased before the new one is drawn. Two readings a few units apart can
        // fall on the same row of pixels, and erasing second would wipe out the new line.
        throttle.line(QLineF(0, LastZ, ScaleMax, LastZ), Analyser::Colour::background);
        throttle.line(QLineF(0, z, ScaleMax, z), Analyser::Colour::marker);
    }
    // Stored on each tick, whether or not the axis exists: it is both the test for movement and
    // the position to erase next time.
    LastZ = qint32(z);
    if ((JoyCaps.wCaps & ::JoyCaps::HasR) && qint32(r) != LastR) {
        rudder.line(QLineF(LastR, 0, LastR, ScaleMax), Analyser::Colour::background);
        rudder.line(QLineF(r, 0, r, ScaleMax), Analyser::Colour::marker);
    }
    LastR = qint32(r);
    m_mum.setPanelText(1, Analyser::controllerStatus(x, y, z, r));

    // The centre lines and the grid are painted after the moving lines, so whatever the erasing
    // rubbed out of them is put back in the same tick.
    const double s = TCACentreSensitivity;
    stick.centreLine(Qt::Vertical, 0, ScaleMax, Analyser::centreColour(Analyser::centred(x, s)));
    stick.centreLine(Qt::Horizontal, 0, ScaleMax, Analyser::centreColour(Analyser::centred(y, s)));
    // A centred rudder or throttle shows yellow dots over the green.
    const auto dotsWhen = [](bool c) { return c ? std::optional<QRgb>(Analyser::Colour::marker) : std::nullopt; };
    // One result sets both the line's colour and its dots, so the two cannot disagree.
    const bool rCentred = Analyser::centred(r, s);
    rudder.centreLine(Qt::Vertical, 0, ScaleMax, Analyser::centreColour(rCentred), dotsWhen(rCentred));
    const bool zCentred = Analyser::centred(z, s);
    throttle.centreLine(Qt::Horizontal, 0, ScaleMax, Analyser::centreColour(zCentred), dotsWhen(zCentred));

    if (GridOn) {
        // Worked out afresh on each tick, so a new cell size needs no further step to take effect.
        // The stick gets lines both ways; the rudder gets only upright ones and the throttle only
        // level ones, each across its own axis.
        for (int v : Analyser::gridValues(Analyser::gridSpacing(TCAGridCellSize))) {
            stick.gridLine(QLineF(v, 0, v, ScaleMax));
            rudder.gridLine(QLineF(v, 0, v, ScaleMax));
            stick.gridLine(QLineF(0, v, ScaleMax, v));
            throttle.gridLine(QLineF(0, v, ScaleMax, v));
        }
    }
    // The loop runs over these four values, so JoyButtonAnalogue has to hold at least four labels.
    const std::array<bool, 4> lit = Analyser::lamps(JoyInfo.dwButtons);
    for (size_t i = 0; i < lit.size(); ++i)
        JoyButtonAnalogue[i]->setLit(lit[i]);
}

// ---- TCA.ini ----

void TCAform::tickItem(const QString& arrayName, std::span<const Analyser::MenuValue> items, double value)
{
    // Sets each item and not just the chosen one, so the group behaves like radio buttons: the
    // former choice loses its tick, and clicking the ticked item again leaves it ticked.
    const int chosen = Analyser::itemFor(items, value);
    for (int i = 0; i < int(items.size()); ++i)
        action(arrayName + QString::number(i))->setChecked(i == chosen);
}

void TCAform::GetTCAOptions()
{
    const IniFile ini(m_state.programFile(QStringLiteral("TCA.ini")), &m_state.lastError);
    // The file holds a whole number, which is kept as a float. The default applies when the file
    // has no such entry.
    TCACentreSensitivity = float(ini.readInt(kSection, kSensitivityKey, int(Analyser::kDefaultSensitivity)));
    tickItem(kSensitivityArray, kSensitivities, TCACentreSensitivity);
    // The number passes through usableCellSize before it is kept, because poll feeds it to
    // gridSpacing on each tick while the grid is on.
    TCAGridCellSize = Analyser::usableCellSize(ini.readInt(kSection, kCellSizeKey, Analyser::kDefaultCellSize));
    tickItem(kDensityArray, kDensities, TCAGridCellSize);
}

void TCAform::SaveTCAOptions()
{
    // A file that cannot be written loses the settings; the failure is in the last-error record.
    IniFile ini(m_state.programFile(QStringLiteral("TCA.ini")), &m_state.lastError);
    IniFile::Batch batch(ini);
    // Rounded to a whole number, because GetTCAOptions reads it back with readInt.
    ini.writeNumber(kSection, kSensitivityKey, qRound64(TCACentreSensitivity), false);
    ini.writeNumber(kSection, kCellSizeKey, TCAGridCellSize, false);
    batch.commit();
}

void TCAform::closeEvent(QCloseEvent* event)
{
    // The menu handlers change only the fields, so this is where their choices reach the file,
    // before the base class deals with the close.
    SaveTCAOptions();
    AnalyserWindow::closeEvent(event);
}

// ---- Menus ----

void TCAform::mnuexit_Click() { m_subWindow->close(); }

void TCAform::mnuClear_Click() { clearViews(); }

void TCAform::mnuPlot_Click()
{
    PlotOn = action(QStringLiteral("mnuPlot"))->isChecked();
    mnuClear_Click();
}

void TCAform::mnuGrid_Click()
{
    // Grid lines already drawn stay until the views are wiped; poll only adds them.
    GridOn = action(QStringLiteral("mnuGrid"))->isChecked();
    mnuClear_Click();
}

void TCAform::mnuDensityArray_Click(int Index)
{
    tickItem(kDensityArray, kDensities, kDensities[size_t(Index)].value);
    // The new value is in place before the redraw below, and the next tick draws the grid from it.
    TCAGridCellSize = kDensities[size_t(Index)].value;
    // A hidden grid shows the new density when it is next shown.
    if (GridOn) {
        clearViews();
        // Puts back the centre lines that the clearing removed.
        ResizeStuff();
    }
}

void TCAform::mnuZoom_Click()
{
    // The zoom is set first, since ResizeStuff passes scale() to the views.
    setZoom(action(QStringLiteral("mnuZoom"))->isChecked());
    ResizeStuff();
}

void TCAform::SensitivityArray_Click(int Index)
{
    // The next tick uses it; nothing is drawn now.
    tickItem(kSensitivityArray, kSensitivities, kSensitivities[size_t(Index)].value);
    TCACentreSensitivity = float(kSensitivities[size_t(Index)].value);
}

void TCAform::mnuAbout_Click() { say(Analyser::kAbout, Prompts::Information, Analyser::kAboutTitle); }
