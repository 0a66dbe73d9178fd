// Kestro's life, its menus and options, its place, its tooltips and the editor's shortcuts it passes on.
#include "editor/surface/KeyTables.h"
#include "platform/desktop/DesktopKeyboard.h"
#include "keysyntax/KestroEditor.h"
#include "keysyntax/KestroPlace.h"
#include "keysyntax/KestroWindow.h"
#include "platform/HelpViewer.h"
#include "platform/files/IniFile.h"
#include "platform/ToggleLabel.h"
#include "platform/desktop/TopMost.h"
#include "platform/Twips.h"
#include "settings/AppState.h"

#include <QAction>
#include <QCloseEvent>
#include <QGuiApplication>
#include <QKeyEvent>
#include <QLineEdit>
#include <QMenu>
#include <QMenuBar>
#include <QPushButton>
#include <QScreen>

namespace {

// Goes to checkStep with the place and the options written at unload; kOptionTag goes with the
// options written at an option click.
constexpr const char* kUnloadTag = "KESTRO Form_Unload";
constexpr const char* kOptionTag = "KESTRO mnuOption1_Click";

// The help pages and quick-help topics of the Help and Options menus.
constexpr int kOverviewContext = 2500;
constexpr int kRawCodeContext = 2510;
constexpr int kOptionsTopic = 30;
constexpr int kAdvancedMenuTopic = 31;
constexpr int kHideButtonTopic = 32;

// The menu bar as data: each row a menu, an item of the last menu, or a separator in it.
enum class Row { Menu, Item, CheckItem, OptionItem, Separator, DelayMenu };
// Which fields count depends on the kind: a Menu uses menu, an Item or CheckItem uses action and
// click, and an OptionItem takes only name and index, its caption coming from kOptionItems.
// Separator and DelayMenu rows need nothing but their kind.
struct MenuRow {
    Row kind;
    const char* name = nullptr;
    const char* caption = nullptr;
    QMenu* RAWform::*menu = nullptr;     // a menu's member
    QAction* RAWform::*action = nullptr; // an item's member
    void (RAWform::*click)() = nullptr;
    int index = -1; // an option item: mnuOption1(index)
};

using R = RAWform;
// Read from top to bottom: an item or separator joins the nearest Menu row above it, so the table
// must open with a Menu row. The indexes of the option rows must stay within Kestro::kOptionItems.
constexpr MenuRow kMenuBar[] = {
    {Row::Menu, "mnuFile", "&File", &R::mnuFile},
    {Row::Item, "mnuFileClose", "&Close Kestro", nullptr, &R::mnuFileClose, &R::mnuFileClose_Click},
    {Row::Menu, "mnuOptions", "&Options", &R::mnuOptions},
    {Row::OptionItem, "mnuOption1", nullptr, nullptr, nullptr, nullptr, 0},
    {Row::OptionItem, "mnuOption1", nullptr, nullptr, nullptr, nullptr, 1},
    {Row::OptionItem, "mnuOption1", nullptr, nullptr, nullptr, nullptr, 2},
    {Row::OptionItem, "mnuOption1", nullptr, nullptr, nullptr, nullptr, 3},
    {Row::OptionItem, "mnuOption1", nullptr, nullptr, nullptr, nullptr, 4},
    {Row::Separator},
    {Row::CheckItem, "mnuUseExtendedRAW", "&Use extended RAW codes as per An-0001.txt", nullptr, &R::mnuUseExtendedRAW,
     &R::mnuUseExtendedRAW_Click},
    {Row::Separator},
    {Row::Item, "mnuOptionsExplain", "&Explain these options", nullptr, &R::mnuOptionsExplain,
     &R::mnuOptionsExplain_Click},
    {Row::DelayMenu},
    {Row::Menu, "mnuHelp", "&Help", &R::mnuHelp},
    {Row::Item, "mnuHelpContents", "&Tarvik Two help topics", nullptr, &R::mnuHelpContents, &R::mnuHelpContents_Click},
    {Row::Item, "mnuRawOverview", "&Overview", nullptr, &R::mnuRawOverview, &R::mnuRawOverview_Click},
    {Row::Separator},
    {Row::Item, "mnuHelpRawcodes", "What's a &RAW code?", nullptr, &R::mnuHelpRawcodes, &R::mnuHelpRawcodes_Click},
    {Row::Separator},
    {Row::Item, "mnuUseHideButton", "&Use the Hide button. Why?", nullptr, &R::mnuUseHideButton,
     &R::mnuUseHideButton_Click},
};

// The tooltips: a control, or `count` members of a control array, and the text; every other control has none.
struct TooltipRow {
    // Must equal the object name given in buildControls, since UpdateTooltips finds the control by
    // it.
    const char* name;
    int count; // 0: one control of that name
    const char* text;
};
constexpr TooltipRow kTooltips[] = {
    {"CommandPasteJ", 5, "Insert into currently selected file"},
    {"Command5", 0, "Paste into the combined section"},
    {"Command10", 3, "Paste into the combined section"},
    {"Command4", 0, "Clear the combined section text"},
    {"Command14", 0, "Locate insertion point in the currently selected file"},
    {"Command2", 0, "Hides Kestro and keeps him in memory for faster recall"},
};

QSize screenTwips(const QWidget* w)
{
    // Without a screen of its own the widget takes the primary one, and without that 1024 by 768
    // pixels, so that centring and the edge tests still have a size to work with.
    const QScreen* s = w->screen() ? w->screen() : QGuiApplication::primaryScreen();
    const QSize px = s ? s->geometry().size() : QSize(1024, 768);
    return QSize(px.width() * Twips::kPerPixel, px.height() * Twips::kPerPixel);
}

} // namespace

// ---- Menus ----

void RAWform::buildMenus()
{
    menuBar = new QMenuBar(this);
    menuBar->setObjectName(QStringLiteral("menuBar"));
    QMenu* current = nullptr;
    for (const MenuRow& row : kMenuBar) {
        switch (row.kind) {
        case Row::Menu:
            current = menuBar->addMenu(QString::fromLatin1(row.caption));
            current->setObjectName(QLatin1String(row.name));
            this->*row.menu = current;
            break;
        case Row::DelayMenu:
            // buildControls has already made this menu, which is why it must run before
            // buildMenus.
            menuBar->addMenu(mnuDelay);
            break;
        case Row::Separator:
            current->addSeparator();
            break;
        case Row::OptionItem: {
            // The caption comes from the same kOptionItems row that mnuOption1_Click writes
            // through, so the label and its option stay paired.
            QAction* a = current->addAction(QString::fromLatin1(Kestro::kOptionItems[size_t(row.index)].caption));
            a->setObjectName(Twips::indexed(row.name, row.index));
            // The action turns its check mark over before its handler runs.
            a->setCheckable(true);
            mnuOption1[size_t(row.index)] = a;
            connect(a, &QAction::triggered, this, [this, i = row.index] { mnuOption1_Click(i); });
            break;
        }
        case Row::Item:
        case Row::CheckItem: {
            QAction* a = current->addAction(QString::fromLatin1(row.caption));
            a->setObjectName(QLatin1String(row.name));
            a->setCheckable(row.kind == Row::CheckItem);
            this->*row.action = a;
            // QAction emits triggered for a user's choice but not for setChecked, so
            // GetKestroOptions and showExtendedRaw can set check marks without running a handler.
            connect(a, &QAction::triggered, this, row.click);
            break;
        }
        }
    }
    // Settled once, at construction; the handlers test the viewer again at the click.
    for (QAction* help : {mnuHelpContents, mnuRawOverview, mnuHelpRawcodes})
        help->setEnabled(m_state.services.helpViewer != nullptr);
}

// close() leads to closeEvent, which saves through Form_Unload; WA_DeleteOnClose then deletes the
// window.
void RAWform::mnuFileClose_Click() { close(); }

// Stores the new check mark as 1 or 0, applies what must show at once, then writes the whole set
// of options. Unchecking item 0, for example, sets AddKestroCR to 0, and CommandPasteJ_Click then
// inserts without a line end.
void RAWform::mnuOption1_Click(int Index)
{
    const bool on = mnuOption1[size_t(Index)]->isChecked();
    options.*Kestro::kOptionItems[size_t(Index)].value = on ? 1 : 0;
    // The cases count in kOptionItems order, not kOptionKeys order: 3 is KestroViewModifiers here
    // but KestroOnTop in kOptionKeys. Reordering the menu items means renumbering these cases.
    switch (Index) {
    case 2:
        // The key shown takes the new form at once; the focus stays where it is.
        if (KeyIndex != -1) {
            // Emptied first so that a code that comes out unchanged still raises textChanged,
            // which selects the RAW boxes' text again.
            for (QLineEdit* box : {SyntaxText, RMakeText, RBreakText, RCombinedText})
                box->clear();
            GetKeystrings();
            showKeyStrings();
        }
        break;
    case 3:
        showModifiers(on);
        break;
    case 4:
        setOnTop(on);
        break;
    default:
        break; // the next Insert reads the value
    }
    // All six keys are written, so a change of ApplyRAWTMnotes still waiting in `options` is saved
    // along with this one.
    IniFile ini = m_state.ini();
    checkStep(m_state.lastError, kOptionTag, Kestro::SaveKestroOptions(ini, options));
}

void RAWform::mnuUseExtendedRAW_Click()
{
    // Written with the others at the next option click or at unload; the next key click uses it.
    options.ApplyRAWTMnotes = mnuUseExtendedRAW->isChecked() ? 1 : 0;
    showExtendedRaw(Kestro::isOn(options.ApplyRAWTMnotes));
}

void RAWform::showModifiers(bool on)
{
    // The buttons have fixed positions, so hiding them leaves a gap and moves nothing else.
    for (QPushButton* b : Command3)
        b->setVisible(on);
    Command6->setVisible(on);
    Command7->setVisible(on);
}

void RAWform::showExtendedRaw(bool on)
{
    // Serves both loading and the menu click; after a click the check mark already has this value
    // and setting it again changes nothing.
    mnuUseExtendedRAW->setChecked(on);
    // Hiding the toggle leaves it lit if it was lit. GetKeystrings therefore reports whether it is
    // shown as well as whether it is lit.
    ToggleButton4->setVisible(on);
}

void RAWform::setOnTop(bool on) { setTopMost(this, on); }

// ---- Help ----

void RAWform::mnuHelpContents_Click()
{
    if (HelpViewer* help = m_state.services.helpViewer)
        help->showContents();
}

void RAWform::mnuRawOverview_Click()
{
    if (HelpViewer* help = m_state.services.helpViewer)
        help->showContext(kOverviewContext);
}

void RAWform::mnuHelpRawcodes_Click()
{
    if (HelpViewer* help = m_state.services.helpViewer)
        help->showContext(kRawCodeContext);
}

void RAWform::mnuOptionsExplain_Click() { m_editor.showInfoTopic(kOptionsTopic); }

void RAWform::mnuUseHideButton_Click() { m_editor.showInfoTopic(kHideButtonTopic); }

void RAWform::mnuAdvancedHelp_Click() { m_editor.showInfoTopic(kAdvancedMenuTopic); }

// ---- Tooltips ----

void RAWform::UpdateTooltips()
{
    // Only the value 1 turns tooltips on. Otherwise the listed controls get an empty text, which
    // removes the tooltip they had.
    const bool on = m_state.options.OKtoShowToolTips == 1;
    for (const TooltipRow& row : kTooltips) {
        const QString text = on ? QString::fromLatin1(row.text) : QString();
        if (row.count == 0) {
            // A name that finds no control is passed over quietly, so a renamed button loses its
            // tooltip without an error.
            if (auto* w = findChild<QWidget*>(QLatin1String(row.name)))
                w->setToolTip(text);
            continue;
        }
        for (int i = 0; i < row.count; ++i)
            if (auto* w = findChild<QWidget*>(Twips::indexed(row.name, i)))
                w->setToolTip(text);
    }
    // Cleared last, once the controls carry the texts for the current setting.
    m_state.tooltipsChanged.KestroTooltipsChanged = 0;
}

// ---- Life ----

void RAWform::Form_Load()
{
    // The options come first because setOnTop below reads KestroOnTop. The constructor has already
    // fixed the window's size, which PositionKestro needs for centring.
    GetKestroOptions();
    PositionKestro();
    m_state.windows.setLoaded(ToolWindow::Kestro, this);
    FormatCombinedText();
    // No key has been clicked yet; mnuOption1_Click tests for -1 before it works out key strings
    // again.
    KeyIndex = -1;
    LastAppendedKind = 0;
    // Takes "Delay" off the menu bar only; Command6_Click still pops the same menu up at the mouse
    // pointer.
    mnuDelay->menuAction()->setVisible(false);
    UpdateTooltips();
    setOnTop(Kestro::isOn(options.KestroOnTop));
}

void RAWform::Form_Activate() { raiseActivatedWindow(this); }

void RAWform::Form_Unload()
{
    // Saving and signing off happen once, even if a second close event arrives.
    if (m_unloaded)
        return;
    m_unloaded = true;
    // Must run while the window still exists, as it reads the window's position, screen and
    // minimised state.
    SavePosition();
    SaveKestroOptions();
    m_state.windows.setUnloaded(ToolWindow::Kestro, this);
}

void RAWform::GetKestroOptions()
{
    options = Kestro::GetKestroOptions(m_state.ini());
    // A stored value other than 1, say 5, leaves its item unchecked but stays 5 in `options`, and
    // is written back as 5 unless the user clicks that item.
    for (size_t i = 0; i < mnuOption1.size(); ++i)
        mnuOption1[i]->setChecked(Kestro::isOn(options.*Kestro::kOptionItems[i].value));
    showModifiers(Kestro::isOn(options.KestroViewModifiers));
    showExtendedRaw(Kestro::isOn(options.ApplyRAWTMnotes));
}

void RAWform::SaveKestroOptions()
{
    IniFile ini = m_state.ini();
    checkStep(m_state.lastError, kUnloadTag, Kestro::SaveKestroOptions(ini, options));
}

void RAWform::PositionKestro()
{
    const QSize window(Twips::fromPixels(width()), Twips::fromPixels(height()));
    // The place is remembered in twips as well as in pixels, because the conversion to whole
    // pixels can lose a fraction. SavePosition compares against both.
    m_placeTwips = Kestro::PositionKestro(m_state.ini(), screenTwips(this), window);
    m_placePixels = QPoint(Twips::toPixels(m_placeTwips.x()), Twips::toPixels(m_placeTwips.y()));
    move(m_placePixels);
}

void RAWform::SavePosition()
{
    // A window that was not moved writes back the exact twips it was opened with. Were a pixel 15
    // twips, a place of 200 would show at 13 pixels and come back as 195, creeping at each run.
    const QPoint at = pos() == m_placePixels ? m_placeTwips
                                             : QPoint(Twips::fromPixels(pos().x()), Twips::fromPixels(pos().y()));
    // A minimised window yields no place, so nothing is written then.
    if (const auto place = Kestro::SavePosition(at, screenTwips(this), isMinimized())) {
        IniFile ini = m_state.ini();
        checkStep(m_state.lastError, kUnloadTag, Kestro::writePosition(ini, *place));
    }
}

bool RAWform::event(QEvent* e)
{
    if (e->type() == QEvent::WindowActivate)
        Form_Activate();
    return QWidget::event(e);
}

void RAWform::closeEvent(QCloseEvent* e)
{
    // Saves before the close is accepted, since acceptance lets the window be deleted.
    // Command2_Click only hides the window and so does not come through here.
    Form_Unload();
    e->accept();
}

// ---- Keys ----

bool RAWform::Form_KeyDown(QKeyEvent* e, bool shortcutOverride)
{
    // Qt can offer one key press twice, first as ShortcutOverride and then as KeyPress. Commands
    // run on the KeyPress alone, or one press could run them twice.
    const ForwardedKeyDecision d = forwardedKeyDecision(e->key(), e->modifiers());
    const QString item = d.menuItem ? QString::fromLatin1(d.menuItem) : QString();
    if (d.consumed) {
        // No control of Kestro and no shortcut sees a key pressed with Ctrl alone.
        e->accept();
        // With needsEnabled set, a disabled menu item runs nothing, yet the key still counts as
        // consumed.
        if (!shortcutOverride && !item.isEmpty() && (!d.needsEnabled || m_editor.menuEnabled(item)))
            m_editor.runMenuCommand(item);
        // True makes eventFilter stop the event here.
        return true;
    }
    if (shortcutOverride || item.isEmpty())
        return false;
    if (e->key() == Qt::Key_F4) {
        // The editor's F4 opens Kestro; Kestro's own puts it away and goes back to the editor.
        showMinimized();
        // Comes after the minimising, so that the focus goes to the editor once Kestro is out of
        // the way.
        m_editor.focusEditor();
    } else if (m_editor.commandAvailable(item)) {
        // A command the program does not offer yet is a quiet no-op, not an error at every press.
        m_editor.runMenuCommand(item);
    }
    // False lets the key travel on to the control that has the focus, even after a command has
    // run.
    return false;
}
