/*
 * Builds the editor window from its tab strip, two text boxes, macro panel and menus, and connects
 * the parts that do the work. Those parts reach back through small host objects that forward to
 * the editor, and menu clicks are run as commands by name. Controls are made in the constructor,
 * while the menus wait until they are needed. Activation, resizing and unloading have no effect
 * until m_loaded is set, and closing asks first and unloads only after consent.
 */
#include "editor/window/Editor.h"

#include "commands/DocumentTabs.h"
#include "commands/ViewMenu.h"
#include "editor/colouring/ColourCommands.h"
#include "editor/colouring/DocumentColouring.h"
#include "editor/commands/FindAndReplace.h"
#include "editor/documents/DocumentFiles.h"
#include "editor/documents/ListMenus.h"
#include "editor/documents/Refreshes.h"
#include "editor/macros/EditorInsertion.h"
#include "editor/macros/EditorLayout.h"
#include "editor/macros/MacroPanel.h"
#include "editor/macros/QuickButtons.h"
#include "editor/surface/DocumentArea.h"
#include "editor/surface/DocumentViews.h"
#include "editor/surface/KeyTables.h"
#include "platform/HelpViewer.h"
#include "platform/desktop/PressOnlyKeys.h"
#include "platform/RichTextBox.h"
#include "platform/Twips.h"
#include "platform/desktop/DesktopKeyboard.h"
#include "settings/AppState.h"
#include "shell/Mum.h"

#include <QAction>
#include <QCloseEvent>
#include <QKeyEvent>
#include <QComboBox>
#include <QClipboard>
#include <QGuiApplication>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QMenu>
#include <QMenuBar>
#include <QMouseEvent>
#include <QPushButton>
#include <QTabBar>
#include <QTimer>

Editor::Editor(AppState& state, Prompts& prompts, Mum& mum, QWidget* parent)
    : QWidget(parent), m_state(state), m_prompts(prompts), m_mum(mum)
{
    setObjectName(QStringLiteral("Editor"));
    setWindowTitle(QStringLiteral("Editor"));
    // The controls come before the commands, and both before the menu callback is set, so whatever
    // asks for the menus finds a window with its parts in place.
    buildControls();
    registerCommands();
    // The load builds the menus from their design; they are built here only when something asks for them
    // before that.
    m_menus.buildWhenNeeded([this] { buildMenuBar(); });
    connect(m_mum.mdiArea(), &QMdiArea::subWindowActivated, this, &Editor::subWindowActivated);
    // A tool window built in later, or a command registered later, changes which items work.
    connect(&m_mum.commands(), &CommandRegistry::changed, this, [this] { m_menus.applyReadiness(); });
    PressOnlyKeys::install(kPressOnlyKeys);
}

Editor::~Editor()
{
    // The views go before the documents they show, which die with the editor's members.
    m_views.reset();
    // As child widgets the boxes would otherwise be deleted by the QWidget destructor, which runs
    // after the members, documents included, are gone.
    delete JoystickText;
    JoystickText = nullptr;
    delete MacroText;
    MacroText = nullptr;
    // Disconnecting comes before the commands are removed, so that a change announced by the
    // removal can't reach the menus of a window being destroyed.
    m_mum.commands().disconnect(this);
    m_mum.commands().removeCommandsOf(this);
    // Empty values leave the frame without a factory or menus that lead back to this editor.
    m_mum.setColourSelectorFactory({});
    m_mum.setDocumentMenus(m_subWindow, {});
}

// What the macro panel reaches of this window.
class Editor::MacroPanelHostImpl final : public MacroPanelHost {
public:
    explicit MacroPanelHostImpl(Editor& editor) : e(editor) {}

    int selectedTab() const override { return e.selectedTab(); }
    void selectTab(int tab) override { e.selectTab(tab); }
    RichTextBox& documentBox(DocKind kind) const override { return *e.box(kind); }
    QAction* menuItem(const QString& name, int index) const override
    {
        // A negative index stands for an item that isn't part of an indexed group.
        return index < 0 ? e.action(name) : e.action(name, index);
    }
    void toggleMacroPanel() override { mnuViewMacros_Click(*e.m_commandContext); }
    void saveSelected() override { e.m_files->save(); }
    void layOut() override { e.Form_Resize(); }
    void redraw() override { e.update(); }
    void popUpListMenu() override { e.m_views->popUpMenu(e.menu(QStringLiteral("mnuRHList"))); }
    InsertionService& insertion() override { return e.m_insertion->service(); }

private:
    Editor& e;
};

// What the insertion part reaches of this window: the tabs, the views and what a change shows on them.
class Editor::InsertionHostImpl final : public InsertionHost {
public:
    explicit InsertionHostImpl(Editor& editor) : e(editor) {}

    DocKind selectedDocument() const override { return e.selectedDocument(); }
    void selectTab(int tab) override { e.selectTab(tab); }
    RichTextBox& view(DocKind kind) override { return *e.box(kind); }
    void focusSelectedDocument() override { e.FocusEditorText(); }
    void showLineNumber(DocKind kind) override { e.m_views->view(kind).showLineNumber(); }
    void changeRecorded(DocKind, bool stepOpened) override
    {
        // The saved icon is refreshed for each recorded change, the undo and redo items only when
        // the change opened a new step.
        e.m_views->UpdateSavedIcon();
        if (stepOpened)
            e.m_views->UpdateUndoRedoMenus();
    }
    bool insertWithColour() const override
    {
        const QAction* item = e.action(QStringLiteral("mnuInsertWithColour"));
        // A missing menu item counts as switched off.
        return item && item->isChecked();
    }
    void colourDocument(DocKind kind) override
    {
        Colouring::DocumentColouring colouring(e.m_state, *e.m_colouringHost);
        Colouring::ColourCommands commands(e.m_state, *e.m_colouringHost, colouring);
        if (kind == DocKind::Joystick)
            commands.mnuViewColourJoystick_Click();
        else
            commands.mnuViewColourMacro_Click();
    }
    int indentSpaceCount() const override { return e.m_macroPanel->IndentSpaceCount; }
    bool indentAsWell() const override { return e.m_macroPanel->IndentAsWellFlag == 1; }

private:
    Editor& e;
};

// What the document views reach of this window: the tab strip and the menus.
class Editor::ViewsHostImpl final : public DocumentViewHost {
public:
    explicit ViewsHostImpl(Editor& editor) : e(editor) {}

    int selectedTab() const override { return e.selectedTab(); }
    void selectTab(int tab) override { e.selectTab(tab); }
    // Tabs count from 1 throughout the editor and from 0 in QTabBar, hence the - 1.
    QString tabCaption(int tab) const override { return e.TabStrip1->tabText(tab - 1); }
    void setTabPicture(int tab, int picture) override { e.m_area->setTabPicture(tab, picture); }
    int macroTabPicture() const override { return e.m_area->MacroTabImage; }
    QAction* menuItem(const QString& name) const override { return e.action(name); }
    QMenu* menu(const QString& name) const override { return e.menu(name); }
    void runCommand(const QString& name, const QString& failureTag) override { e.runCommand(name, failureTag); }

private:
    Editor& e;
};

// The order matters, because parts take references to earlier ones: each host precedes its part,
// the panel's frame precedes the quick buttons, TempRichTextBox precedes the insertion part, and
// the tab strip and boxes precede the area and the views.
void Editor::buildControls()
{
    m_macroPanelHost = std::make_shared<MacroPanelHostImpl>(*this);
    m_macroPanel = std::make_unique<MacroPanel>(m_state, m_prompts, m_mum, documents, *m_macroPanelHost, this);
    makeFiles();
    makeColouringHost();
    MacroFrame* frame = m_macroPanel->FrameMacros;
    using namespace EditorLayout;
    for (const QuickButton& b : kQuickButtons) {
        auto* button = new QPushButton(QString::fromLatin1(b.caption), frame);
        button->setGeometry(Twips::toPixels(b.left), Twips::toPixels(b.row == 1 ? 7020 : 7380), Twips::toPixels(b.width),
                            Twips::toPixels(kQuickButtonHeight));
        // Buttons are stored under their own index, so the order of the table doesn't matter to
        // code that uses Command1.
        Command1[b.index] = button;
    }
    Command1[12]->hide();

    CompareRTF = new RichTextBox(this);
    CompareRTF->hide();
    TempRichTextBox = new RichTextBox(this);
    TempRichTextBox->hide();
    m_insertionHost = std::make_shared<InsertionHostImpl>(*this);
    m_insertion = std::make_unique<EditorInsertion>(documents, m_state, m_mum, m_prompts, *TempRichTextBox,
                                                    *m_insertionHost);
    m_quickButtons = std::make_unique<QuickButtons>(*m_insertion, m_state, m_mum, Command1);
    m_quickButtons->wire([this](const QString& command) { runMenuCommand(command); });
    JoystickText = new RichTextBox(this);
    JoystickText->setRichText(documents[DocKind::Joystick].text());
    MacroText = new RichTextBox(this);
    MacroText->setRichText(documents[DocKind::Macro].text());
    // The joystick tab comes first and is the current one at the start, so the macro box begins
    // hidden.
    MacroText->hide();
    // A click, a key or a find that moves the selection ends the mark of a shown definition.
    for (DocKind kind : {DocKind::Joystick, DocKind::Macro})
        connect(box(kind), &RichTextBox::SelChange, &documents[kind], &Document::selectionMoved);

    TabStrip1 = new QTabBar(this);
    TabStrip1->setExpanding(false);
    TabStrip1->addTab(QStringLiteral("untitled.b50"));
    TabStrip1->addTab(QStringLiteral("untitled.m50"));
    // This signal also comes for a click on the tab that is already current, where currentChanged
    // stays silent. A click beside the tabs gives -1.
    connect(TabStrip1, &QTabBar::tabBarClicked, this, [this](int index) {
        if (index >= 0)
            selectTab(index + 1);
    });
    // Connected after the tabs are added: the first tab becomes current as it is added, and the
    // handler would run with the window half built.
    connect(TabStrip1, &QTabBar::currentChanged, this, [this](int) { TabStrip1_Click(*m_commandContext); });
    m_area = std::make_unique<DocumentArea>(
        m_state, *this, *TabStrip1, *JoystickText, *MacroText,
        DocumentArea::Switches{[this] { return action(QStringLiteral("mnuViewMacros"))->isChecked(); },
                               [this] { return action(QStringLiteral("mnuViewTileVertically"))->isChecked(); }});
    m_refreshes = std::make_unique<Refreshes>(m_state, m_mum, documents, *m_colouringHost,
                                              Refreshes::Controls{m_menus, *TabStrip1, *m_macroPanel, Command1});
    m_viewsHost = std::make_shared<ViewsHostImpl>(*this);
    m_views = std::make_unique<DocumentViews>(m_state, m_prompts, m_mum, documents, *JoystickText, *MacroText,
                                              *m_viewsHost);
}

void Editor::buildMenuBar()
{
    m_menus = MenuActions();
    m_menuBar = std::make_unique<QMenuBar>();
    m_menus.build(
        m_menuBar.get(), editorMenuTable(),
        [this](QAction* a) {
            // The handlers own their ticks, as a click handler does: undo Qt's own toggle first.
            if (a->isCheckable()) {
                // Qt has already flipped the tick when a click arrives, so an unticked item comes
                // in ticked and is unticked again before its handler runs. The blocker keeps this
                // correction from being signalled as another toggle.
                const QSignalBlocker blocker(a);
                a->setChecked(!a->isChecked());
            }
            runMenuCommand(MenuActions::nameOf(a));
        },
        [this](const QString& name) { return commandAvailable(name); });
    m_listMenus = std::make_unique<ListMenus>(m_state, m_menus);
    // The macro document's protection follows its menu item's tick, however the tick is set.
    if (QAction* protect = action(QStringLiteral("mnuPreferencesProtectMacroFile"))) {
        // The signal reports later changes only, so the tick the item is built with has to be
        // applied once by hand.
        documents[DocKind::Macro].setProtected(protect->isChecked());
        connect(protect, &QAction::toggled, this, [this](bool on) { documents[DocKind::Macro].setProtected(on); });
    }
    // Opening a menu runs its own handler where it has one (the File menu's rewrites the Close caption).
    for (QAction* top : m_menuBar->actions())
        if (QMenu* m = top->menu())
            connect(m, &QMenu::aboutToShow, this, [this, m] {
                // The command is looked up at each opening, so one registered after the menus were
                // built is found too.
                if (m_mum.commands().find(m->objectName()))
                    runMenuCommand(m->objectName());
            });
    // The Window menu lists the frame's open document windows below its arrangements.
    if (QMenu* window = menu(QStringLiteral("mnuWindow")))
        connect(window, &QMenu::aboutToShow, this, [this, window] { m_mum.listChildWindows(window); });
    // The search includes submenus, so F1 reaches the event filter from those as well.
    for (QMenu* m : m_menuBar->findChildren<QMenu*>())
        m->installEventFilter(this);
}

bool Editor::eventFilter(QObject* watched, QEvent* event)
{
    auto* menu = qobject_cast<QMenu*>(watched);
    if (menu && event->type() == QEvent::KeyPress && static_cast<QKeyEvent*>(event)->key() == Qt::Key_F1) {
        // With no item highlighted, the help of the menu's own title is used.
        const int context = MenuActions::helpOf(menu->activeAction() ? menu->activeAction() : menu->menuAction());
        if (context > 0 && m_state.services.helpViewer)
            m_state.services.helpViewer->showContext(context);
        // F1 is consumed even when there is no help to show, so the menu itself never handles it.
        return true;
    }
    return QWidget::eventFilter(watched, event);
}

QList<QAction*> Editor::menuBarActions() const
{
    // The menus may not exist yet, so asking for the actions builds them first.
    m_menus.ensureBuilt();
    return m_menuBar ? m_menuBar->actions() : QList<QAction*>();
}

void Editor::subWindowActivated(QMdiSubWindow* window)
{
    // No active window (the program lost the focus) changes nothing.
    if (!window)
        return;
    // Only coming from another child of the frame does the document take the keyboard; announced again
    // because the program became active through one of its windows, the keyboard stays where the person
    // put it (a tool window just clicked).
    const bool fromAnotherChild = m_activeChild.changedTo(window);
    if (window == m_subWindow && m_loaded)
        Form_Activate(fromAnotherChild);
}

void Editor::showEditor()
{
    // The first call loads the editor and ends there; later calls maximize its sub-window and make
    // it the active one.
    if (!m_loaded) {
        Form_Load();
        return;
    }
    if (m_subWindow) {
        m_subWindow->showMaximized();
        m_mum.mdiArea()->setActiveSubWindow(m_subWindow);
    }
}

// An editor that isn't loaded has nothing to ask about and agrees to close at once.
bool Editor::queryUnload() { return !m_loaded || Form_QueryUnload(); }

void Editor::unload()
{
    if (m_loaded)
        Form_Unload();
}

bool Editor::queryClose()
{
    // A refusal returns before anything is unloaded, so the window carries on as it was;
    // closeEvent then ignores the event.
    if (!queryUnload())
        return false;
    unload();
    return true;
}

QSize Editor::sizeHint() const { return {Twips::toPixels(11000), Twips::toPixels(8295)}; }

int Editor::selectedTab() const { return TabStrip1->currentIndex() + 1; }

DocKind Editor::selectedDocument() const { return selectedTab() == 1 ? DocKind::Joystick : DocKind::Macro; }

void Editor::selectTab(int tab)
{
    {
        // With the strip's signal blocked, the handler runs exactly once through the call below,
        // even when the tab was already current and QTabBar would have signalled nothing.
        const QSignalBlocker blocker(TabStrip1);
        TabStrip1->setCurrentIndex(tab - 1);
    }
    TabStrip1_Click(*m_commandContext);
}

bool Editor::menuEnabled(const QString& mnuName) const
{
    const QAction* a = action(mnuName);
    return a && a->isEnabled();
}

void Editor::closeEvent(QCloseEvent* event)
{
    if (!queryClose()) {
        event->ignore();
        return;
    }
    event->accept();
}

void Editor::resizeEvent(QResizeEvent* event)
{
    QWidget::resizeEvent(event);
    // Resizes that arrive before the load are passed to QWidget only; the editor's own layout is
    // skipped.
    if (m_loaded)
        Form_Resize();
}

void Editor::FocusEditorText()
{
    // Without a tab strip the joystick box is the choice. The test below covers a box that is null
    // or hidden, and then the keyboard stays where it is.
    RichTextBox* target = TabStrip1 && TabStrip1->currentIndex() == 1 ? MacroText : JoystickText;
    if (target && target->isVisible())
        giveKeyboard(target);
}

FindAndReplace* Editor::findAndReplace()
{
    // The factory passes the views by reference, so m_views must exist whenever it runs.
    return m_state.windows.show<FindAndReplace>(ToolWindow::FindAndReplace, [this] { return new FindAndReplace(*m_views); });
}
