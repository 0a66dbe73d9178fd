#include "composer/ComposerWindow.h"

#include "composer/ComposerEditor.h"
#include "document/DocumentSet.h"
#include "document/InsertionService.h"
#include "composer/ComposerHardware.h"
#include "composer/ComposerLayout.h"
#include "composer/ComposerLogic.h"
#include "composer/ComposerMacros.h"
#include "composer/ComposerMice.h"
#include "composer/ComposerSlash.h"
#include "composer/ComposerSetupTabs.h"
#include "composer/ComposerTemplates.h"
#include "composer/FindButton.h"
#include "editor/surface/KeyTables.h"
#include "platform/desktop/DesktopKeyboard.h"
#include "platform/HelpViewer.h"
#include "platform/Prompts.h"
#include "platform/desktop/TopMost.h"
#include "platform/Twips.h"
#include "settings/AppState.h"
#include "settings/SettingsKeys.h"

#include <QApplication>
#include <QCheckBox>
#include <QCloseEvent>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QMouseEvent>
#include <QPushButton>
#include <QRegularExpression>
#include <QScreen>
#include <QStackedWidget>
#include <QTabBar>
#include <QTabWidget>
#include <QTimer>
#include <QWindow>

#include <algorithm>

using Composer::compactFont;
using Composer::indexed;

namespace {


constexpr int kInsideWidth = 7920; // twips
constexpr int kInsideHeight = 6285;
constexpr int kTabStripWidth = 7875;
constexpr int kTabStripHeight = 5835;

constexpr const char* kCaption = "Composer - to ease your programming somewhat !!!";

constexpr const char* kTabCaptions[ComposerWindow::kTabCount] = {
    "&Composer", "&Range", "&Antenna", "&Throttle", "&JSX, JSY, RDDR", "&Use / Misc.", "Tem&plates", "&Logic",
};

// What the tab switch does on each tab, by the names of the pages' controls: the inner tab strip put on
// its first tab, the default button, and the control that takes the focus. Controls a page does not
// hold (yet) are passed over.
struct TabStep {
    const char* innerStrip;
    const char* defaultButton;
    const char* focus;
};
constexpr TabStep kTabSteps[ComposerWindow::kTabCount] = {
    {nullptr, nullptr, nullptr},
    {"SSTab2", "Command3", "Text1(0)"},
    {"SSTab3", "Command8(0)", "Text1(1)"},
    {"SSTab5", "Command12(0)", "Text2(3)"},
    {"SSTab4", "Command8(1)", "Text1(2)"},
    {nullptr, nullptr, "Text1(3)"},
    {nullptr, nullptr, nullptr},
    {nullptr, nullptr, nullptr},
};

// The button a box makes the default when it takes the focus, so that Enter there presses it; number
// boxes not listed only select their text. (The remark box makes its OK the default itself.)
struct BoxButton {
    const char* box;
    const char* button;
};
constexpr BoxButton kBoxButtons[] = {
    {"Text1(0)", "Command3"},         {"Text1(3)", "Command2(0)"},     {"Text1(4)", "Command2(1)"},
    {"Text1(5)", "Command2(2)"},      {"Text1(8)", "Command7(1)"},     {"DLYtext", "DlyRptButtons(0)"},
    {"TextRPT", "DlyRptButtons(1)"},
};

const QString kTipTitle = QStringLiteral("Keep the Composer in memory for increased speed");
const QString kTipText = QStringLiteral(
    "If you're using the Composer a lot, but it keeps getting in the way when you're using the Editor, then don't "
    "close down the Composer. Rather, minimise it or press the Hide button. This way, the Composer is kept in "
    "memory and therefore will appear much quicker when you want it to. Closing the Composer removes it from "
    "memory and therefore makes it much slower to view as it has to be loaded up again. Don't forget that you can "
    "use the F2 key to view the Composer.");

constexpr int kJoystickTab = 1;

// The index of a control named "Text1(n)", or -1.
int numberBoxIndex(const QObject* o)
{
    static const QRegularExpression name(QStringLiteral("^Text1\\((\\d+)\\)$"));
    const QRegularExpressionMatch m = name.match(o->objectName());
    return m.hasMatch() ? m.captured(1).toInt() : -1;
}


} // namespace

ComposerWindow::ComposerWindow(AppState& state, InsertionService& insertion, ComposerEditor& editor, Prompts& prompts,
                               QWidget* parent)
    : QWidget(parent, Qt::Window), m_state(state), m_insertion(insertion), m_documents(insertion.documents()),
      m_editor(editor), m_prompts(prompts)
{
    setObjectName(QStringLiteral("InsertOptions"));
    setAttribute(Qt::WA_DeleteOnClose);
    setWindowTitle(QString::fromLatin1(kCaption));
    // A fixed single border with a minimise button and no maximise button.
    setWindowFlags(Qt::Window | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowSystemMenuHint
                   | Qt::WindowMinimizeButtonHint | Qt::WindowCloseButtonHint);
    setFixedSize(Twips::toPixels(kInsideWidth), Twips::toPixels(kInsideHeight));
    takeFocusOnHover(this);
    buildControls();
    templates = new ComposerTemplates(*this, m_state, m_editor, m_prompts, pages[6]);
    logic = new ComposerLogic(*this, m_state, m_editor, m_prompts, pages[7]);
    macros = new ComposerMacros(*this, m_state, m_editor, pages[0]);
    slash = new ComposerSlash(*this, m_state, m_editor, pages[0]);
    mice = new ComposerMice(*this, m_state, m_editor, FrameMice);
    setupTabs = new ComposerSetupTabs(*this, m_state, m_editor);
    wire();
    // The window sees every key before its controls.
    qApp->installEventFilter(this);
    // Back from another application through another of the program's windows: the next activation of
    // this one comes from that window, and counts.
    connect(qApp, &QGuiApplication::focusWindowChanged, this, [this](QWindow* focus) {
        if (focus && focus != windowHandle())
            m_awayInOtherApp = false;
    });
}

ComposerWindow::~ComposerWindow()
{
    m_state.windows.setUnloaded(ToolWindow::Composer, this);
}

ComposerWindow* ComposerWindow::showComposer(AppState& state, InsertionService& insertion, ComposerEditor& editor,
                                             Prompts& prompts, int tab)
{
    auto* w = state.windows.show<ComposerWindow>(ToolWindow::Composer, [&] {
        auto* made = new ComposerWindow(state, insertion, editor, prompts);
        made->Form_Load();
        return made;
    });
    // Shown by the program: an activation among its windows, whatever the last deactivation was.
    w->m_awayInOtherApp = false;
    showNormalInFront(w);
    w->selectTab(tab);
    return w;
}

// ---- Controls ----

void ComposerWindow::buildControls()
{
    SSTab1 = new QTabWidget(this);
    SSTab1->setObjectName(QStringLiteral("SSTab1"));
    SSTab1->setGeometry(Twips::rect(0, 0, kTabStripWidth, kTabStripHeight));
    // All eight tabs in one row, as narrow as their captions allow; never scrolled.
    SSTab1->tabBar()->setUsesScrollButtons(false);
    SSTab1->tabBar()->setElideMode(Qt::ElideRight);
    SSTab1->tabBar()->setFont(compactFont(font()));
    SSTab1->setStyleSheet(QStringLiteral(
        "QTabBar::tab { padding: 3px 4px; border: 1px solid palette(mid); border-bottom: none;"
        " background: palette(button); margin-right: -1px; }"
        "QTabBar::tab:selected { background: palette(window); }"
        "QTabBar::tab:!selected { margin-top: 2px; }"));
    for (int i = 0; i < kTabCount; ++i) {
        pages[i] = new QWidget;
        pages[i]->setObjectName(indexed("SSTab1Page", i));
        SSTab1->addTab(pages[i], QString::fromLatin1(kTabCaptions[i]));
    }

    // Tab 0: the options and the two small insert buttons along its foot.
    QWidget* p0 = pages[0];
    CheckAlwaysInsert = new QCheckBox(QStringLiteral("Always insert BTN statement"), p0);
    CheckAlwaysInsert->setObjectName(QStringLiteral("CheckAlwaysInsert"));
    CheckAlwaysInsert->setGeometry(Twips::rect(120, 4560, 3000, 300));
    HighlightStatement = new QCheckBox(QStringLiteral("Highlight definitions "), p0);
    HighlightStatement->setObjectName(QStringLiteral("HighlightStatement"));
    HighlightStatement->setGeometry(Twips::rect(3240, 4560, 2400, 300));
    HighlightStatement->setEnabled(false);
    HighlightStatement->hide();
    Command7[0] = new QPushButton(QStringLiteral("Insert Carriage Return"), p0);
    Command7[0]->setGeometry(Twips::rect(120, 4950, 2700, 375));
    auto* insertLabel = new QLabel(QStringLiteral("Insert"), p0);
    insertLabel->setGeometry(Twips::rect(3000, 5010, 600, 300));
    addCaptionLabel(insertLabel);
    Text1[8] = new QLineEdit(p0);
    Text1[8]->setGeometry(Twips::rect(3600, 4965, 600, 345));
    Command7[1] = new QPushButton(QStringLiteral("Spaces"), p0);
    Command7[1]->setGeometry(Twips::rect(4320, 4950, 1080, 375));
    for (int i = 0; i < 2; ++i)
        Command7[i]->setObjectName(indexed("Command7", i));
    // The state boxes of the delay and repeat buttons and of the macro frame; their parts show them.
    DLYtext = new QLineEdit(p0);
    DLYtext->setObjectName(QStringLiteral("DLYtext"));
    TextRPT = new QLineEdit(p0);
    TextRPT->setObjectName(QStringLiteral("TextRPT"));
    CheckAddCR = new QCheckBox(QStringLiteral("Add carriage return on insert"), p0);
    CheckAddCR->setObjectName(QStringLiteral("CheckAddCR"));
    CheckCopyTicks = new QCheckBox(QStringLiteral("Refresh macro list on focus"), p0);
    CheckCopyTicks->setObjectName(QStringLiteral("CheckCopyTicks"));
    for (QWidget* w : {static_cast<QWidget*>(DLYtext), static_cast<QWidget*>(TextRPT),
                       static_cast<QWidget*>(CheckAddCR), static_cast<QWidget*>(CheckCopyTicks)})
        w->hide();

    // Tabs 1 to 5: "Add carriage return when inserting".
    for (int i = 0; i < 5; ++i) {
        CheckMultiAddCR[i] = new QCheckBox(QStringLiteral("Add carriage return when inserting"), pages[i + 1]);
        CheckMultiAddCR[i]->setObjectName(indexed("CheckMultiAddCR", i));
        CheckMultiAddCR[i]->setGeometry(Twips::rect(120, 4950, 3600, 300));
    }

    // Tab 5: the "MDEF" box and the "Mice type" frame, filled by their parts.
    Text1[4] = new QLineEdit(pages[5]);
    Text1[4]->hide();
    FrameMice = new QGroupBox(QStringLiteral("Mice type"), pages[5]);
    FrameMice->setObjectName(QStringLiteral("FrameMice"));
    FrameMice->hide();
    takeFocusOnHover(FrameMice);

    // Tab 7: the logic toolbox's DLY and RPT boxes.
    for (int i : {4, 5}) {
        TxtFlag[i] = new QLineEdit(pages[7]);
        TxtFlag[i]->setObjectName(indexed("TxtFlag", i));
        TxtFlag[i]->hide();
    }
    for (auto it = Text1.begin(); it != Text1.end(); ++it)
        it.value()->setObjectName(indexed("Text1", it.key()));

    // The popup menus: never a menu bar.
    const auto popup = [this](const char* name) {
        auto* m = new QMenu(this);
        m->setObjectName(QLatin1String(name));
        return m;
    };
    mnuTemplates = popup("mnuTemplates");
    mnuHatPos = popup("mnuHatPos");
    mnuTrigger = popup("mnuTrigger");
    mnuPortAll = popup("mnuPortAll");
    mnuRHList = popup("mnuRHList");
    hardware = new ComposerHardware(*this, m_state, m_editor, p0);

    buildBottomRow();
}

void ComposerWindow::buildBottomRow()
{
    auto* row = new QWidget(this);
    row->setObjectName(QStringLiteral("BottomRow"));
    row->setGeometry(Twips::rect(0, kTabStripHeight, kInsideWidth, kInsideHeight - kTabStripHeight));
    // The window's own background below the tab strip: Qt hands a move over a plain container to it, not on to
    // the window.
    takeFocusOnHover(row);
    row->setFont(compactFont(font()));
    auto* layout = new QHBoxLayout(row);
    layout->setContentsMargins(2, 2, 2, 2);
    layout->setSpacing(3);
    const auto button = [&](const QString& caption, const QString& name) {
        auto* b = new QPushButton(caption, row);
        b->setObjectName(name);
        // Eight controls share the window's width: each button only as wide as its caption.
        b->setFixedWidth(b->fontMetrics().horizontalAdvance(caption) + 14);
        return b;
    };
    Check1 = new QCheckBox(QStringLiteral("Keep on top"), row);
    Check1->setObjectName(QStringLiteral("Check1"));
    Command5[1] = button(QStringLiteral("Prefs"), indexed("Command5", 1));
    Command5[0] = button(QStringLiteral("Kestro"), indexed("Command5", 0));
    Command5[2] = button(QStringLiteral("Find IP"), indexed("Command5", 2));
    Check2FocusThang = new QCheckBox(QStringLiteral("Return focus to Editor"), row);
    Check2FocusThang->setObjectName(QStringLiteral("Check2FocusThang"));
    Command14 = button(QStringLiteral("Tip"), QStringLiteral("Command14"));
    CommandHelp = button(QStringLiteral("Help"), QStringLiteral("CommandHelp"));
    Command6 = button(QStringLiteral("Hide"), QStringLiteral("Command6"));
    for (QWidget* w : std::initializer_list<QWidget*>{Check1, Command5[1], Command5[0], Command5[2], Check2FocusThang,
                                                     Command14, CommandHelp, Command6}) {
        if (auto* box = qobject_cast<QCheckBox*>(w))
            box->setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
        layout->addWidget(w);
    }
    layout->addStretch();
}

void ComposerWindow::wire()
{
    connect(SSTab1, &QTabWidget::currentChanged, this, [this] { SSTab1_Click(); });
    connect(Check1, &QCheckBox::clicked, this, [this] { Check1_Click(); });
    for (int i = 0; i < 3; ++i)
        connect(Command5[i], &QPushButton::clicked, this, [this, i] { Command5_Click(i); });
    for (int i = 0; i < 2; ++i)
        connect(Command7[i], &QPushButton::clicked, this, [this, i] { Command7_Click(i); });
    connect(Command6, &QPushButton::clicked, this, [this] { Command6_Click(); });
    connect(Command14, &QPushButton::clicked, this, [this] { Command14_Click(); });
    connect(CommandHelp, &QPushButton::clicked, this, [this] { CommandHelp_Click(); });

    // A check box set from code stores its value as a click does.
    const auto mirror = [this](QCheckBox* box, qint16 ComposerOptions::*value) {
        connect(box, &QCheckBox::toggled, this, [this, value](bool on) { options.*value = on ? 1 : 0; });
    };
    mirror(Check2FocusThang, &ComposerOptions::COMPreturnFocus);
    mirror(CheckAddCR, &ComposerOptions::COMPaddCR);
    mirror(CheckAlwaysInsert, &ComposerOptions::AlwaysInsert);
    mirror(CheckCopyTicks, &ComposerOptions::COMPMacrosTickedCopy);
    for (QCheckBox* box : CheckMultiAddCR)
        connect(box, &QCheckBox::toggled, this, [this](bool on) {
            m_state.options.CompTabsAddCr = on ? 1 : 0;
            emit m_state.changed.options();
            for (QCheckBox* other : CheckMultiAddCR)
                other->setChecked(on);
        });
    connect(Text1[8], &QLineEdit::textChanged, this,
            [this](const QString& text) { options.NumberOfBlanks = Composer::leadingNumber(text, 5); });
}

// ---- Life ----

void ComposerWindow::Form_Load()
{
    PositionComposer();
    mnuRHList->menuAction()->setVisible(false);
    SSTab1->raise();
    FillMiceListBoxes();
    showMacroFileName();
    TemplatesFolder = m_state.programFile(QStringLiteral("Templates")) + QLatin1Char('/');
    FillTemplateList();
    FillLogicToolbox();
    for (const char* strip : {"SSTab7", "SSTabFlags"})
        if (auto* t = findChild<QTabWidget*>(QLatin1String(strip)))
            t->setCurrentIndex(0);
    for (QCheckBox* box : CheckMultiAddCR)
        box->setChecked(m_state.options.CompTabsAddCr == 1);
    Check1->setChecked(m_state.options.CompOnTop == 1);
    if (m_state.options.CompOnTop == 1)
        Check1_Click();
    GetSpaces();
    HighlightStatement->setChecked(m_state.options.HighlightDefinitions == 1);
    setOnTop(m_state.options.CompOnTop == 1);
    mnuPortAll->menuAction()->setVisible(false);
    SetTooltips();
    CopyMacroList();
    // The buttons that run the editor's commands follow them from the first showing, activated or not.
    updateCommandButtons();
    m_state.windows.setLoaded(ToolWindow::Composer, this);
}

void ComposerWindow::Form_Activate()
{
    if (m_state.tooltipsChanged.ComposerTooltipsChanged == 1)
        SetTooltips();
    ShowHardwareTabs();
    if (m_state.changeFlags.MacroListChanged == 1 || options.COMPMacrosTickedCopy == 1)
        CopyMacroList();
    const QString dly = QString::number(m_state.options.DefaultDLYvalue);
    DLYtext->setText(dly);
    TxtFlag[4]->setText(dly);
    updateCommandButtons();
    update();
    raiseActivatedWindow(this);
}

void ComposerWindow::Form_Deactivate()
{
    if (options.COMPreturnFocus == 0 || !m_personCame)
        return;
    handBackAfterDeactivation(this, m_broughtForward, [this] { m_editor.FocusEditorText(); });
}

QSize ComposerWindow::screenTwips() const
{
    const QScreen* s = screen() ? screen() : QGuiApplication::primaryScreen();
    const QSize px = s ? s->geometry().size() : QSize(1024, 768);
    return QSize(px.width() * Twips::kPerPixel, px.height() * Twips::kPerPixel);
}

void ComposerWindow::PositionComposer()
{
    m_placeTwips = Composer::readPlace(m_state, screenTwips());
    m_placePixels = QPoint(Twips::toPixels(m_placeTwips.x()), Twips::toPixels(m_placeTwips.y()));
    move(m_placePixels);
}

void ComposerWindow::GetSpaces()
{
    Composer::GetSpaces(m_state, options);
    showOptions();
}

// Each value in its box, in the order they are read.
void ComposerWindow::showOptions()
{
    // The number boxes' change handling brings a value out of range back to its default, as typing
    // would; the check boxes only show theirs, the value read stays.
    const ComposerOptions o = options;
    Text1[8]->setText(QString::number(o.NumberOfBlanks));
    TextRPT->setText(QString::number(o.DefaultRPTvalue));
    TxtFlag[5]->setText(QString::number(o.DefaultRPTvalue));
    DLYtext->setText(QString::number(m_state.options.DefaultDLYvalue));
    CheckAlwaysInsert->setChecked(o.AlwaysInsert == 1);
    CheckAddCR->setChecked(o.COMPaddCR == 1);
    Check2FocusThang->setChecked(o.COMPreturnFocus != 0);
    CheckCopyTicks->setChecked(o.COMPMacrosTickedCopy == 1);
    options.AlwaysInsert = o.AlwaysInsert;
    options.COMPaddCR = o.COMPaddCR;
    options.COMPreturnFocus = o.COMPreturnFocus;
    options.COMPMacrosTickedCopy = o.COMPMacrosTickedCopy;
}

void ComposerWindow::SaveSpaces()
{
    std::optional<QPoint> place;
    if (!isMinimized())
        place = pos() == m_placePixels ? m_placeTwips : QPoint(Twips::fromPixels(pos().x()), Twips::fromPixels(pos().y()));
    Composer::SaveSpaces(m_state, options, place, screenTwips());
}

void ComposerWindow::closeEvent(QCloseEvent* event)
{
    SaveSpaces();
    m_state.windows.setUnloaded(ToolWindow::Composer, this);
    event->accept();
}

bool ComposerWindow::event(QEvent* e)
{
    switch (e->type()) {
    case QEvent::WindowActivate:
        // The person is at the Composer again, from wherever they were; a dialog of the command given here
        // handing the keyboard back on its way to the window the command opens is not the person, nor is a
        // window manager handing the Composer the keyboard when that dialog goes, before the window the command
        // brings forward (the analyser in the frame) has been active once (its activation follows) or with no
        // press of the person's since the command ended.
        {
            const bool handedBack = activatedByHandBack(this);
            if (!handedBack && m_forwardReached && personActedSince(m_commandEnd))
                m_broughtForward.clear();
            // The program handing the keyboard back to the Composer returns it to where the person was.
            const bool entered = m_enteredAfterRequest == (long long)keyboardRequestCount();
            if (!handedBack)
                m_personCame = m_hoverAsked || entered || personBrought(this);
            m_hoverAsked = false;
            m_enteredAfterRequest = -1;
        }
        // Coming back from another application is no activation among the program's windows.
        if (m_awayInOtherApp)
            m_awayInOtherApp = false;
        else
            Form_Activate();
        break;
    case QEvent::Enter:
        m_enteredAfterRequest = keyboardRequestCount();
        break;
    case QEvent::Leave:
        // Gone on before the Composer was activated: a later activation (a window manager's fallback to it as a
        // message goes) follows no entry of the person's.
        m_enteredAfterRequest = -1;
        break;
    case QEvent::WindowDeactivate:
        m_awayInOtherApp = keyboardLeftTheProgram();
        if (!m_awayInOtherApp)
            Form_Deactivate();
        break;
    default:
        break;
    }
    return QWidget::event(e);
}

void ComposerWindow::setOnTop(bool on) { setTopMost(this, on); }

// ---- Tabs ----

void ComposerWindow::selectTab(int tab)
{
    if (tab < 0 || tab >= kTabCount)
        return;
    if (SSTab1->currentIndex() == tab)
        SSTab1_Click();
    else
        SSTab1->setCurrentIndex(tab);
}

void ComposerWindow::SSTab1_Click()
{
    const int tab = SSTab1->currentIndex();
    update();
    if (tab < 0 || tab >= kTabCount)
        return;
    const TabStep& s = kTabSteps[tab];
    if (s.innerStrip)
        if (auto* strip = findChild<QTabWidget*>(QLatin1String(s.innerStrip)))
            strip->setCurrentIndex(0);
    if (s.defaultButton)
        if (auto* b = findChild<QPushButton*>(QLatin1String(s.defaultButton)))
            setDefaultButton(b);
    if (tab == 5)
        showMacroFileName();
    else if (tab == 6)
        ShowFirstTemplate();
    else if (tab == 7)
        FindCurrentLogicLine();
    if (s.focus)
        if (auto* w = findChild<QWidget*>(QLatin1String(s.focus)); w && w->isVisible()) {
            w->setFocus();
            // Its whole text selected, so that what is typed replaces it, also when the box had the focus
            // already (a set-up label pressed again gives no focus event). Queued, as a mouse press would put
            // the caret back.
            if (auto* box = qobject_cast<QLineEdit*>(w))
                QTimer::singleShot(0, box, [box] { box->selectAll(); });
        }
}

void ComposerWindow::showMacroFileName()
{
    const QString name = m_documents[DocKind::Macro].fileName();
    if (name.size() >= 4)
        Text1[4]->setText(name.left(name.size() - 4));
}

void ComposerWindow::setDefaultButton(QPushButton* button)
{
    if (m_defaultButton && m_defaultButton != button)
        m_defaultButton->setDefault(false);
    m_defaultButton = button;
    if (button)
        button->setDefault(true);
}

void ComposerWindow::boxFocused(QLineEdit* box)
{
    // Queued: a mouse press that gave the focus would otherwise put the caret back.
    if (numberBoxIndex(box) >= 0)
        QTimer::singleShot(0, box, [box] { box->selectAll(); });
    for (const BoxButton& n : kBoxButtons)
        if (box->objectName() == QLatin1String(n.box))
            if (auto* b = findChild<QPushButton*>(QLatin1String(n.button)))
                setDefaultButton(b);
}

// ---- Bottom row and tab 0's buttons ----

void ComposerWindow::Check1_Click()
{
    const bool on = Check1->isChecked();
    setOnTop(on);
    m_state.options.CompOnTop = on ? 1 : 0;
    emit m_state.changed.options();
    SaveOptions(m_state);
}

void ComposerWindow::updateCommandButtons()
{
    Command5[0]->setEnabled(m_editor.menuEnabled(QStringLiteral("mnuInsertRAW")));
    Command5[1]->setEnabled(m_editor.preferencesAvailable());
    Command5[2]->setEnabled(m_editor.menuEnabled(QStringLiteral("mnuViewHighlightLine")));
    CommandHelp->setEnabled(m_state.services.helpViewer != nullptr);
}

void ComposerWindow::Command5_Click(int Index)
{
    switch (Index) {
    case 0:
        runEditorCommand(QStringLiteral("mnuInsertRAW"));
        break;
    case 1:
        m_editor.showPreferences();
        LabelWCS();
        break;
    case 2:
        runEditorCommand(QStringLiteral("mnuViewHighlightLine"));
        break;
    default:
        break;
    }
}

void ComposerWindow::runEditorCommand(const QString& item)
{
    const BroughtForward watch(this);
    m_editor.runMenuCommand(item);
    m_commandEnd = personMark();
    m_broughtForward = watch.windows();
    m_forwardReached = m_broughtForward.isEmpty()
                       || std::any_of(m_broughtForward.cbegin(), m_broughtForward.cend(),
                                      [](const QPointer<QWidget>& w) { return w && w->isActiveWindow(); });
}

void ComposerWindow::Command6_Click()
{
    hide();
    // Hidden, it can hand the focus to no window of its choosing: without this the desktop may leave no
    // window of the program active, and the editor's shortcuts (F2 to bring the Composer back) dead.
    if (options.COMPreturnFocus != 0)
        m_editor.FocusEditorText();
}

void ComposerWindow::Command7_Click(int Index)
{
    if (Index == 0) {
        // The line end is recorded like typing; its undo step goes back to the caret of this moment. It goes
        // in front of a selection, a shown definition's too, which stays.
        selectedDocument().beginToolChange();
        m_insertion.InsertCarriageReturn(selectedDocument());
    } else if (Index == 1) {
        m_insertion.BeginColInsert(selectedDocument());
        m_insertion.placeToolText(selectedDocument(), ToolText::InFront);
        InsertSpaces();
        m_insertion.EndColInsert(selectedDocument());
    }
}

void ComposerWindow::InsertSpaces()
{
    options.NumberOfBlanks = Composer::leadingNumber(Text1[8]->text(), 5);
    m_insertion.insertBlanks(selectedDocument(), options.NumberOfBlanks);
}

Document& ComposerWindow::selectedDocument() const
{
    return m_documents[m_editor.selectedTab() == kJoystickTab ? DocKind::Joystick : DocKind::Macro];
}

void ComposerWindow::insert(const InsertionPlan& plan)
{
    Composer::playInsertion(m_insertion, selectedDocument(), m_state.colours, plan);
}

void ComposerWindow::Command14_Click()
{
    m_prompts.message(kTipText, Prompts::OKOnly, Prompts::Information, kTipTitle);
}

void ComposerWindow::CommandHelp_Click()
{
    if (HelpViewer* help = m_state.services.helpViewer)
        help->showContext(kFirstHelpContext + 5 * SSTab1->currentIndex());
}

qint16 ComposerWindow::FindButton(const QString& Head, Composer::WhenMissing missing)
{
    InsertNeeded = Composer::FindButton(m_documents, m_editor, Head, options.AlwaysInsert, missing);
    return InsertNeeded;
}

// ---- Keys and mouse ----

bool ComposerWindow::keyShortcut(QKeyEvent* e, bool override)
{
    const int key = e->key();
    const ForwardedKeyDecision d = forwardedKeyDecision(key, e->modifiers());
    const QString item = d.menuItem ? QLatin1String(d.menuItem) : QString();
    if (d.consumed) {
        // Every key with Ctrl alone is the Composer's: no control and no shortcut sees it.
        e->accept();
        if (override)
            return true;
        if (!item.isEmpty() && m_editor.menuEnabled(item))
            runEditorCommand(item);
        if (key == Qt::Key_Tab)
            selectTab((SSTab1->currentIndex() + 1) % SSTab1->count());
        return true;
    }
    // Whatever the state of the editor's items; a command the program does not offer yet is a quiet
    // no-op here, not an error at every press.
    if (!override && !item.isEmpty() && m_editor.commandAvailable(item))
        runEditorCommand(item);
    return false;
}

bool ComposerWindow::eventFilter(QObject* watched, QEvent* e)
{
    const QEvent::Type type = e->type();
    if (type == QEvent::WindowActivate && !m_forwardReached && m_broughtForward.contains(watched))
        m_forwardReached = true;
    if (type == QEvent::KeyPress || type == QEvent::ShortcutOverride) {
        auto* key = static_cast<QKeyEvent*>(e);
        if (atFirstKeyReceiver(watched, this) && m_keyLooks.firstLook(key))
            return keyShortcut(key, type == QEvent::ShortcutOverride);
    } else if (type == QEvent::FocusIn) {
        if (auto* box = qobject_cast<QLineEdit*>(watched); box && box->window() == this)
            boxFocused(box);
    } else if (type == QEvent::MouseMove) {
        // A move over a part that takes the keyboard, the deepest widget under the pointer: entering the window
        // over one of its controls is no move over its background.
        auto* w = qobject_cast<QWidget*>(watched);
        if (w && w->property("composerHoverFocus").toBool() && !isActiveWindow()) {
            m_hoverAsked = true;
            activateOnHover(this);
        }
    }
    return QWidget::eventFilter(watched, e);
}

void ComposerWindow::takeFocusOnHover(QWidget* widget)
{
    widget->setMouseTracking(true);
    widget->setProperty("composerHoverFocus", true);
}

void ComposerWindow::addCaptionLabel(QLabel* label)
{
    label->setObjectName(indexed("Label2", m_captionLabels++));
    takeFocusOnHover(label);
}

void ComposerWindow::keyPressEvent(QKeyEvent* event)
{
    // Enter presses the default button, as in a dialog; the boxes pass it on to the window. The macro
    // list passes it on too, but a name chosen there is no statement for the last box's button.
    const bool enter = event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter;
    const QWidget* focus = QApplication::focusWidget();
    if (enter && focus && macros->lists->isAncestorOf(focus)) {
        event->accept();
        return;
    }
    if (enter && (event->modifiers() & ~Qt::KeypadModifier) == Qt::NoModifier && m_defaultButton
        && m_defaultButton->isEnabled() && m_defaultButton->isVisible()) {
        m_defaultButton->click();
        event->accept();
        return;
    }
    QWidget::keyPressEvent(event);
}

// ---- The parts that fill the pages ----

void ComposerWindow::FillMiceListBoxes() { mice->FillMiceListBoxes(); }
void ComposerWindow::FillTemplateList() { templates->FillTemplates(); }
void ComposerWindow::FillLogicToolbox() { logic->FillLogicLists(); }
void ComposerWindow::CopyMacroList() { macros->CopyMacroList(); }
void ComposerWindow::ShowFirstTemplate() { templates->showFirst(); }
void ComposerWindow::FindCurrentLogicLine() { logic->focusCurrentLine(); }
