/*
 * Runs the template editor, a child window of the frame with a tool strip, a rich text box and its
 * own menus. Menu rows, strip buttons and the text box's Ctrl keys lead to the same handlers.
 * Commands that replace the document first ask saveChangesFirst, which goes by TemplateModified;
 * opening and saving take over the path and name only after the read or write succeeded. Form_Load
 * has to follow the constructor, since it fills in the folder, path and name that the commands
 * use. Messages go to the frame's panel 1, and m_givingFocus protects them when the text gets the
 * keyboard back.
 */
#include "templates/TemplateForm.h"

#include "editor/colouring/ColourPainting.h"
#include "editor/colouring/DocumentColouring.h"

#include "editor/documents/DocumentPrinting.h"
#include "editor/documents/DocumentSaving.h"
#include "editor/documents/FileReading.h"
#include "editor/documents/ToolWindows.h"
#include "platform/HelpViewer.h"
#include "platform/PrintRtf.h"
#include "platform/ProcessRunner.h"
#include "platform/Prompts.h"
#include "platform/RichTextBox.h"
#include "platform/Rtf.h"
#include "platform/StepResult.h"
#include "platform/TextBox.h"
#include "platform/files/DiskFile.h"
#include "platform/files/TextFile.h"
#include "platform/ToggleLabel.h"
#include "platform/Twips.h"
#include "platform/desktop/WindowFront.h"
#include "platform/WindowHandler.h"
#include "settings/AppState.h"
#include "settings/SettingsKeys.h"
#include "shell/Mum.h"
#include "shell/MumToolbar.h"
#include "templates/TemplateEditing.h"

#include <QAction>
#include <QApplication>
#include <QClipboard>
#include <QMimeData>
#include <QMouseEvent>
#include <QPlainTextEdit>
#include <QScrollBar>
#include <QCloseEvent>
#include <QFileInfo>
#include <QKeySequence>
#include <QLabel>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QMenu>
#include <QPrinter>
#include <QPushButton>
#include <QTextCharFormat>
#include <QToolButton>
#include <algorithm>
#include <exception>

using namespace TemplateFiles;
using namespace TemplateEditing;

namespace {

constexpr int kIndent = 20; // the layout indent of every paragraph, in pixels
constexpr int kStripHeightTwips = 495;

const QString kCommandTag = QStringLiteral("TEMPLATE Command1_Click");
const QString kNotSaved = QStringLiteral("Warning: File not saved.");
const QString kFilter = QStringLiteral(
    "Templates (*.rtf)|*.rtf|Joystick files |*.f22;*.b50;*.adv|Macro files |*.m22;*.m50;*.mdf|Text files "
    "(*.txt)|*.txt|Ini files (*.ini)|*.ini|All files (*.*)|*.*");

// The window's menus as data (DocumentMenuBar's rows): a top-level menu, an item, or a separator.
struct TemplateMenuEntry {
    // Null for a top-level menu, otherwise the name of the menu that the row belongs to.
    const char* menu;
    // Null in a separator. Otherwise action() and menu() find the row by this name, and the
    // command's tag is made from it.
    const char* name;
    const char* caption;
    const char* key = nullptr;
    // A lambda without captures converts to this plain pointer, which lets the tables be
    // constexpr; the window comes in as the argument. Null in rows that run nothing.
    void (*run)(TemplateForm&) = nullptr;
};

// A key that is also in kCtrlKeys, such as Ctrl+S, is taken by the text box while it has the
// keyboard. F8, F9 and Ctrl+T are not in that table and work as menu shortcuts there too. The item
// names have to match those in kCtrlKeys, because TemplateText_KeyDown finds the action by its
// name.
constexpr TemplateMenuEntry kTemplateMenus[] = {
    {nullptr, "mnuFile", "&File"},
    {"mnuFile", "mnuFileNew", "&New", "Ctrl+N", [](TemplateForm& f) { f.mnuFileNew_Click(); }},
    {"mnuFile", "mnuFileOpen", "&Open", "F8", [](TemplateForm& f) { f.mnuFileOpen_Click(); }},
    {"mnuFile", "mnuFileSave", "&Save", "Ctrl+S", [](TemplateForm& f) { f.mnuFileSave_Click(); }},
    {"mnuFile", "mnuFileSaveAs", "Save &as", nullptr, [](TemplateForm& f) { f.mnuFileSaveAs_Click(); }},
    {"mnuFile", nullptr, nullptr},
    {"mnuFile", "mnuFileSetAsDefault", "Set as &default", nullptr, [](TemplateForm& f) { f.mnuFileSetAsDefault_Click(); }},
    {"mnuFile", "mnuFileLoadDefault", "&Load default", "Ctrl+O", [](TemplateForm& f) { f.mnuFileLoadDefault_Click(); }},
    {"mnuFile", nullptr, nullptr},
    {"mnuFile", "mnuFilePrint", "&Print", "Ctrl+P", [](TemplateForm& f) { f.mnuFilePrint_Click(); }},
    {"mnuFile", nullptr, nullptr},
    {"mnuFile", "mnuFileClose", "&Close Template Editor", nullptr, [](TemplateForm& f) { f.mnuFileClose_Click(); }},
    {nullptr, "mnuEdit", "&Edit"},
    {"mnuEdit", "mnuEditUndo", "&Undo", nullptr, [](TemplateForm& f) { f.mnuEditUndo_Click(); }},
    {"mnuEdit", nullptr, nullptr},
    {"mnuEdit", "mnuCut", "Cu&t", "Ctrl+X", [](TemplateForm& f) { f.mnuCut_Click(); }},
    {"mnuEdit", "mnuCopy", "&Copy", "Ctrl+C", [](TemplateForm& f) { f.mnuCopy_Click(); }},
    {"mnuEdit", "mnuPaste", "&Paste", "Ctrl+V", [](TemplateForm& f) { f.mnuPaste_Click(); }},
    {"mnuEdit", "mnuSelectAll", "Select &all", "Ctrl+A", [](TemplateForm& f) { f.mnuSelectAll_Click(); }},
    {"mnuEdit", nullptr, nullptr},
    {"mnuEdit", "mnuDelete", "&Delete", nullptr, [](TemplateForm& f) { f.mnuDelete_Click(); }},
    {"mnuEdit", nullptr, nullptr},
    {"mnuEdit", "mnuViewrefreshLayout", "Refres&h layout", "Ctrl+H", [](TemplateForm& f) { f.mnuViewrefreshLayout_Click(); }},
    {"mnuEdit", "mnuRefreshIndent", "Refresh in&dent only", nullptr, [](TemplateForm& f) { f.mnuRefreshIndent_Click(); }},
    {"mnuEdit", nullptr, nullptr},
    {"mnuEdit", "mnuEditTmCFG", "Tm.cf&g ", nullptr, [](TemplateForm& f) { f.mnuEditTmCFG_Click(); }},
    {"mnuEdit", nullptr, nullptr},
    {"mnuEdit", "mnuEdTmpPrefs", "Prefere&nces - (apps tab)", "F9", [](TemplateForm& f) { f.mnuEdTmpPrefs_Click(); }},
    {nullptr, "mnuView", "&Colours"},
    {"mnuView", "mnuColourApply", "&Apply colour highlighting", "Ctrl+T", [](TemplateForm& f) { f.mnuColourApply_Click(); }},
    {"mnuView", "mnuViewEditColours", "&Edit colours", nullptr, [](TemplateForm& f) { f.mnuViewEditColours_Click(); }},
    {"mnuView", nullptr, nullptr},
    {"mnuView", "mnuTextToBlack", "&Convert text to black", nullptr, [](TemplateForm& f) { f.mnuTextToBlack_Click(); }},
    {nullptr, "mnuWindow", "&Window"},
    {"mnuWindow", "mnuWindowArrange(0)", "&Cascade", nullptr, [](TemplateForm& f) { f.mnuWindowArrange_Click(0); }},
    {"mnuWindow", "mnuWindowArrange(1)", "Tile &horizontally", nullptr, [](TemplateForm& f) { f.mnuWindowArrange_Click(1); }},
    {"mnuWindow", "mnuWindowArrange(2)", "Tile &vertically", nullptr, [](TemplateForm& f) { f.mnuWindowArrange_Click(2); }},
    {"mnuWindow", "mnuWindowArrange(3)", "&Arrange icons", nullptr, [](TemplateForm& f) { f.mnuWindowArrange_Click(3); }},
    {nullptr, "mnuHelp", "&Help"},
    {"mnuHelp", "mnuHelpContents", "&Tarvik Two help topics", nullptr, [](TemplateForm& f) { f.mnuHelpContents_Click(); }},
    {"mnuHelp", "mnuOverview", "&Overview", nullptr, [](TemplateForm& f) { f.mnuOverview_Click(); }},
};

// The context menu, shown at the pointer on a right press; never in the menu bar.
constexpr TemplateMenuEntry kPopupMenu[] = {
    {nullptr, "mnuPopShow", "Popitup"},
    {"mnuPopShow", "mnuPopitUpCut", "Cu&t", nullptr, [](TemplateForm& f) { f.mnuCut_Click(); }},
    {"mnuPopShow", "mnuPopitUpCopy", "&Copy", nullptr, [](TemplateForm& f) { f.mnuCopy_Click(); }},
    {"mnuPopShow", "mnuPopitUpPaste", "&Paste", nullptr, [](TemplateForm& f) { f.mnuPaste_Click(); }},
    {"mnuPopShow", "mnuPopitUpSelectAll", "Select &all", nullptr, [](TemplateForm& f) { f.mnuSelectAll_Click(); }},
    {"mnuPopShow", nullptr, nullptr},
    {"mnuPopShow", "mnuPopitUpColour", "Apply c&olour highlighting", nullptr, [](TemplateForm& f) { f.mnuColourApply_Click(); }},
    {"mnuPopShow", "mnuPopitUpBlack", "Convert to &black text", nullptr, [](TemplateForm& f) { f.mnuTextToBlack_Click(); }},
    {"mnuPopShow", nullptr, nullptr},
    {"mnuPopShow", "mnuSetAsDefault", "Set as &default", nullptr, [](TemplateForm& f) { f.mnuFileSetAsDefault_Click(); }},
    {"mnuPopShow", nullptr, nullptr},
    {"mnuPopShow", "mnuPopitUpPrint", "Pri&nt", nullptr, [](TemplateForm& f) { f.mnuFilePrint_Click(); }},
    {"mnuPopShow", nullptr, nullptr},
    {"mnuPopShow", "mnuPopitUpSave", "&Save", nullptr, [](TemplateForm& f) { f.Command1_Click(1); }},
};

constexpr int kHelpContext = 3000;
constexpr int kPickerGap = 30; // pixels between the swatch and the colour picker

// The frame's status panel and progress bar, where the template colouring reports.
class FrameFeedback : public Colouring::ColouringFeedback {
public:
    explicit FrameFeedback(Mum& mum) : m_mum(mum) {}
    void setStatusText(const QString& text) override { m_mum.setPanelText(1, text); }
    QProgressBar* progressBar() override { return m_mum.ProgressBar1(); }

private:
    // Borrowed, not owned: the feedback object lives on the stack of mnuColourApply_Click for one
    // colouring run.
    Mum& m_mum;
};

// The tool strip's buttons: place and size in twips, tooltip, and the theme icon with the style's own
// picture where the theme has none.
struct StripButton {
    int index; // Command1's index, -1 for CmndPrint
    int left;
    const char* icon;
    const char* picture; // the main toolbar's picture of the same command, where the desktop has no icon
};
// The rows stand in the order seen on the strip, while the index is what Command1_Click acts on: 2
// starts a new file, 0 opens and 1 saves. Top edge and size are the same for the four and are
// given in buildControls.
constexpr StripButton kStripButtons[] = {
    {2, 60, "document-new", "new"},
    {0, 450, "document-open", "open"},
    {1, 840, "document-save", "save"},
    {-1, 1290, "document-print", "print"},
};

// The eight tooltips of the tool strip, Command2's aside.
struct Tooltip {
    const char* control;
    const char* text;
};
// UpdateTooltips looks the controls up by object name, so a name here must equal the one that
// buildControls sets. A name that finds no widget is passed over without a message.
constexpr Tooltip kTooltips[] = {
    {"Command1(2)", "New template/text file"},
    {"Command1(0)", "Open template/text file"},
    {"Command1(1)", "Save template/text file"},
    {"CmndPrint", "Print the template/text file"},
    {"ColourLabel1", "Text colour"},
    {"Text1", "Enter a filename to save current template as"},
    {"ToggleButton1", "Turn word wrapping on/off"},
};

} // namespace

// Builds the window and puts it into the frame, but leaves the document unset; showTemplateEditor
// calls Form_Load right afterwards. The date comes from a function kept in m_today, so a print
// takes the day on which it runs, not the day on which the window was made.
TemplateForm::TemplateForm(AppState& state, Mum& mum, Prompts& prompts, Hooks hooks)
    : m_state(state), m_mum(mum), m_prompts(prompts), m_today([] { return QDate::currentDate(); }), m_hooks(std::move(hooks))
{
    setObjectName(QStringLiteral("TemplateForm"));
    setWindowTitle(QStringLiteral("Template Editor"));
    // The controls come before the window joins the frame, because resizeEvent and the activation
    // handler use Picture1, Text1 and TemplateText without checking for null.
    buildControls();
    buildMenus();
    m_subWindow = m_mum.mdiArea()->addSubWindow(this);
    m_subWindow->setWindowTitle(windowTitle());
    m_subWindow->setGeometry(Twips::rect(60, 570, 11085, 9045));
    connect(m_mum.mdiArea(), &QMdiArea::subWindowActivated, this, [this](QMdiSubWindow* w) {
        // No active window (the program lost the activation) changes nothing.
        if (!w)
            return;
        // Asked for each child window that becomes active, not only for this one. Were it asked
        // after the check below, a visit to another child would go unnoticed and the return from
        // it would not move the keyboard to the text.
        const bool fromAnotherWindow = m_activeChild.changedTo(w);
        if (w != m_subWindow)
            return;
        Form_Activate();
        // Coming from another window of the frame, the keyboard goes to the text (with the selection it
        // has), unless the user clicked into the name box; coming back with the frame (a dialog closed),
        // it stays where the user left it.
        if (fromAnotherWindow && !Text1->hasFocus())
            focusText();
    });
}

TemplateForm::~TemplateForm()
{
    // Unload: nothing is saved.
    m_state.windows.setUnloaded(ToolWindow::TemplateForm, this);
}

// Form_Load runs as part of making the window and nowhere else, so bringing an existing editor to
// the front does not reset its document.
TemplateForm* TemplateForm::showTemplateEditor(AppState& state, Mum& mum, Prompts& prompts, const Hooks& hooks)
{
    auto* w = state.windows.show<TemplateForm>(ToolWindow::TemplateForm, [&] {
        auto* made = new TemplateForm(state, mum, prompts, hooks);
        made->Form_Load();
        return made;
    });
    showSubWindowInFront(w->m_subWindow);
    return w;
}

// Gives the rest of the program callbacks, so that it can open and search the template editor
// without knowing the class. The callbacks hold state, mum and prompts by reference, so these must
// live as long as the callbacks can be called. The hooks are copied into those that need them.
void TemplateForm::plugIn(ToolWindows& tools, AppState& state, Mum& mum, Prompts& prompts,
                          std::function<void()> editorTooltips)
{
    const Hooks hooks{tools.preferences, std::move(editorTooltips)};
    tools.templateEditor = [&state, &mum, &prompts, hooks] { showTemplateEditor(state, mum, prompts, hooks); };
    tools.templateTmCfg = [&state, &mum, &prompts, hooks] {
        return showTemplateEditor(state, mum, prompts, hooks)->mnuEditTmCFG_Click();
    };
    // The window is looked up at each call, since it may have been closed in the meantime. Without
    // one there is nothing to search and the call does nothing.
    tools.templateFindDLDELAY = [&state] {
        if (auto* form = state.windows.find<TemplateForm>(ToolWindow::TemplateForm))
            form->FindDLDELAY();
    };
    // The first function says whether the editor agrees to be closed, and a missing editor agrees.
    // The second closes it without a question, because unloadWithFrame sets the flag that makes
    // Form_QueryUnload answer true at once.
    mum.addDocumentWindow({[&state] {
                               auto* form = state.windows.find<TemplateForm>(ToolWindow::TemplateForm);
                               return !form || form->Form_QueryUnload();
                           },
                           [&state] {
                               if (auto* form = state.windows.find<TemplateForm>(ToolWindow::TemplateForm))
                                   form->unloadWithFrame();
                           }});
}

void TemplateForm::buildControls()
{
    Picture1 = new QWidget(this);
    Picture1->setObjectName(QStringLiteral("Picture1"));
    for (const StripButton& b : kStripButtons) {
        auto* button = new QToolButton(Picture1);
        button->setObjectName(b.index < 0 ? QStringLiteral("CmndPrint") : Twips::indexed("Command1", b.index));
        button->setIcon(QIcon::fromTheme(QLatin1String(b.icon), QIcon(MumToolbar::picture(b.picture))));
        button->setIconSize(QSize(20, 20));
        // A click takes the focus, so that the file-name box's rule runs before the command.
        button->setFocusPolicy(Qt::StrongFocus);
        Twips::placeTwips(button, b.left, 60, 375, 375);
        if (b.index < 0) {
            CmndPrint = button;
            connect(button, &QToolButton::clicked, this, [this] { mnuFilePrint_Click(); });
        } else {
            // Stored by the row's index, not by its position: the save button stands third on the
            // strip but is Command1[1].
            Command1[size_t(b.index)] = button;
            connect(button, &QToolButton::clicked, this, [this, i = b.index] { Command1_Click(i); });
        }
    }
    ToggleButton1 = new ToggleLabel(QStringLiteral("Wrap"), Picture1);
    ToggleButton1->setObjectName(QStringLiteral("ToggleButton1"));
    Twips::placeTwips(ToggleButton1, 1740, 60, 615, 375);
    ColourLabel1 = new QLabel(Picture1);
    ColourLabel1->setObjectName(QStringLiteral("ColourLabel1"));
    ColourLabel1->setFrameStyle(QFrame::Box | QFrame::Plain);
    // Without this the label would not paint the palette's Window colour, which is how
    // setColourLabel shows a colour.
    ColourLabel1->setAutoFillBackground(true);
    Twips::placeTwips(ColourLabel1, 2430, 60, 375, 375);
    setColourLabel(palette().color(QPalette::Window));
    connect(ToggleButton1, &ToggleLabel::clicked, this, [this] { ToggleButton1_Click(); });
    // A QLabel has no clicked signal, so eventFilter watches it for the release of the mouse
    // button.
    ColourLabel1->installEventFilter(this);
    Label1 = new QLabel(QStringLiteral("Filename:"), Picture1);
    Label1->setObjectName(QStringLiteral("Label1"));
    Twips::placeTwips(Label1, 2880, 60, 3690 - 2880, 375);
    Text1 = new TextBox(Picture1);
    Text1->setObjectName(QStringLiteral("Text1"));
    Twips::placeTwips(Text1, 3690, 60, 3075, 375);
    // Where this desktop's font makes the caption wider than its place, the box and the button beside
    // it move right to make room.
    const int widerBy = std::max(0, Label1->sizeHint().width() + 4 - Label1->width());
    // With a size hint of 70 pixels in a place of 54, widerBy is 70 + 4 - 54 = 20, so the label
    // grows to 74 and its two neighbours move by 20. A caption that fits gives 0 and nothing
    // moves.
    Label1->resize(Label1->width() + widerBy, Label1->height());
    Text1->move(Text1->x() + widerBy, Text1->y());
    // The name rule runs when the user leaves the box for another control (Tab, a click), not when a
    // menu, a popup or a dialog takes the keyboard for a moment.
    connectWhileWhole(this, Text1, &TextBox::LostFocus, this, [this] { Text1_LostFocus(); });
    Command2 = new QPushButton(QStringLiteral("Open default template"), Picture1);
    Command2->setObjectName(QStringLiteral("Command2"));
    // Off until openDefault finds the default file; mnuFileLoadDefault_Click reads this state too.
    Command2->setEnabled(false);
    Twips::placeTwips(Command2, 6810, 60, 1815, 375);
    Command2->move(Command2->x() + widerBy, Command2->y());
    // Grows to the width its caption needs, but never shrinks below its place in the layout.
    Command2->resize(std::max(Command2->width(), Command2->sizeHint().width()), Command2->height());
    connect(Command2, &QPushButton::clicked, this, [this] { Command2_Click(); });
    TemplateText = new RichTextBox(this);
    TemplateText->setObjectName(QStringLiteral("TemplateText"));
    // Wrap is off at load: each line stays one line, however long.
    TemplateText->editor()->setLineWrapMode(QPlainTextEdit::NoWrap);
    // The editor's built-in menu is switched off because a right press opens the window's own one
    // from TemplateText_MouseDown.
    TemplateText->editor()->setContextMenuPolicy(Qt::NoContextMenu);
    // The filter is there for ShortcutOverride, which has to be answered before the menu shortcuts
    // get the key.
    TemplateText->editor()->installEventFilter(this);
    connect(TemplateText, &RichTextBox::Change, this, [this] { TemplateText_Change(); });
    connect(TemplateText, &RichTextBox::KeyDown, this, [this](QKeyEvent* e) { TemplateText_KeyDown(e); });
    connect(TemplateText, &RichTextBox::MouseDown, this, [this](QMouseEvent* e) { TemplateText_MouseDown(e); });
    connect(TemplateText, &RichTextBox::MouseUp, this, [this] { TemplateText_MouseUp(); });
    connect(TemplateText, &RichTextBox::GotFocus, this, [this](Qt::FocusReason reason) {
        // The message a command wrote stays: the focus the command gives afterwards, and the focus that
        // only comes back with the window when the command's dialog closes, are no editing yet.
        if (!m_givingFocus && !focusComesBack(reason))
            refreshEditingStatus();
    });
}

void TemplateForm::buildMenus()
{
    const auto connectRow = [this](const TemplateMenuEntry& e, QAction* a) {
        const auto run = e.run;
        // For the Save item this gives "TEMPLATE mnuFileSave_Click". The tag is built once here
        // and copied into the connection along with the function pointer, so the click does not
        // need the row again.
        const QString tag = QStringLiteral("TEMPLATE ") + QLatin1String(e.name) + QStringLiteral("_Click");
        connect(a, &QAction::triggered, this, [this, run, tag] {
            m_state.runCommand(tag, [&] { run(*this); });
        });
    };
    // Both tables go through the same connectRow, so an item of the context menu runs under
    // runCommand with a tag of its own just as an item of the menu bar does.
    m_menuBar.build(kTemplateMenus, connectRow);
    m_popupBar.build(kPopupMenu, connectRow);
    // Both preference items open the editor's preferences: without them, they are off.
    for (const char* item : {"mnuEdTmpPrefs", "mnuViewEditColours"})
        action(QLatin1String(item))->setEnabled(bool(m_hooks.preferences));
    // The Window menu lists the frame's open windows below the arrangements, afresh each time it opens.
    QMenu* window = menu(QStringLiteral("mnuWindow"));
    connect(window, &QMenu::aboutToShow, this, [this, window] { m_mum.listChildWindows(window); });
}

QAction* TemplateForm::action(const QString& name) const { return m_menuBar.action(name); }

QMenu* TemplateForm::menu(const QString& name) const { return m_menuBar.menu(name); }

QMenu* TemplateForm::popupMenu() const { return m_popupBar.menu(QStringLiteral("mnuPopShow")); }

QAction* TemplateForm::popupAction(const QString& name) const { return m_popupBar.action(name); }

// ---- Life ----

void TemplateForm::Form_Load()
{
    // The menus are handed to the frame under this subwindow; closeEvent replaces them with an
    // empty set.
    m_mum.setDocumentMenus(m_subWindow, m_menuBar.menus());
    TemplateFolder = m_state.programFile(QStringLiteral("Templates")) + QLatin1Char('/');
    TemplateFilePath = TemplateFolder + QLatin1String(kUntitled);
    TemplateFileName = QLatin1String(kUntitled);
    Text1->setText(TemplateFileName);
    TemplateModified = 0;
    m_state.windows.setLoaded(ToolWindow::TemplateForm, this);
    UpdateTooltips();
    TemplateText->setBackColor(winColour(m_state.colours.BackgroundColour));
    TemplateText->setFont(Colouring::textFontOf(m_state.colours));
    // Lays out the box while it is still empty, so that the template font and the indent are in
    // place even when no default file follows.
    mnuViewrefreshLayout_Click();
    UpdateLabelColours();
    // The default file keeps its own formatting until the next layout refresh.
    openDefault(m_state.options.OKtoShowToolTips == 1, false);
    m_mum.showToolbar(false);
    // The text takes the keyboard, and panel 1 says so, as a focus gained there does.
    focusText();
    refreshEditingStatus();
    // Filling and formatting the box are no edits by the user. The flag is cleared at the very
    // end, so that closing the window straight away asks nothing.
    TemplateModified = 0;
}

void TemplateForm::Form_Activate()
{
    m_mum.showToolbar(false);
    // A font changed while another window was in front is taken up on the return. The refresh sets
    // the flag back to 0, so the next activation leaves the text alone.
    if (m_state.changeFlags.TemplateFontChanged == 1)
        mnuViewrefreshLayout_Click();
}

void TemplateForm::resizeEvent(QResizeEvent* event)
{
    QWidget::resizeEvent(event);
    const int strip = Twips::toPixels(kStripHeightTwips);
    Picture1->setGeometry(0, 0, width(), strip);
    // A window too small for the box (being minimised) leaves it as it was.
    if (height() > strip)
        TemplateText->setGeometry(0, strip, width(), height() - strip);
}

bool TemplateForm::Form_QueryUnload()
{
    // The close has been decided by then, so the user gets no question and unsaved changes do not
    // hold it up.
    if (m_unloadingWithFrame)
        return true;
    return saveChangesFirst(SaveCase::Close);
}

void TemplateForm::unloadWithFrame()
{
    // Set before close(), because closeEvent consults Form_QueryUnload while close() is still
    // running.
    m_unloadingWithFrame = true;
    m_subWindow->close();
}

void TemplateForm::closeEvent(QCloseEvent* event)
{
    if (!Form_QueryUnload()) {
        event->ignore();
        return;
    }
    // Reached only when the close is agreed: a refused close returns above and keeps its menus.
    m_mum.setDocumentMenus(m_subWindow, {});
    event->accept();
}

// Closing the subwindow closes the widget inside it, so closeEvent asks about unsaved changes.
// When that refuses, the subwindow stays open as well.
void TemplateForm::mnuFileClose_Click() { m_subWindow->close(); }

// ---- The document ----

void TemplateForm::TemplateText_Change()
{
    // Nothing here tells the user's change from the program's, so Command1_Click, loadFile and
    // Form_Load clear the flag after they have filled the box.
    TemplateModified = 1;
}

bool TemplateForm::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == ColourLabel1 && event->type() == QEvent::MouseButtonRelease)
        ColourLabel1_Click();
    // The text box takes the Ctrl keys of its own table before the menus' shortcuts see them, so that
    // its key-down alone runs each command, once.
    if (watched == TemplateText->editor() && event->type() == QEvent::ShortcutOverride) {
        const auto* key = static_cast<QKeyEvent*>(event);
        if (ctrlKeyItem(key->key(), key->modifiers())) {
            // An accepted ShortcutOverride makes Qt deliver the key as an ordinary key press,
            // which then reaches TemplateText_KeyDown. Left unaccepted, Ctrl+S would go to the
            // menu's shortcut.
            event->accept();
            return true;
        }
    }
    return QWidget::eventFilter(watched, event);
}

void TemplateForm::Text1_LostFocus()
{
    // The program moving the keyboard to the text after a command is no leaving by the user: the name
    // the command used stays as it is.
    if (m_givingFocus)
        return;
    Text1->setText(nameBoxOnLeaving(Text1->text()));
}

void TemplateForm::status(const QString& text) { m_mum.setPanelText(1, text); }

void TemplateForm::focusText()
{
    // The focus the program gives keeps the status message the command just wrote.
    m_givingFocus = true;
    // In an active window Qt sends the focus events during this call, so the flag is needed around
    // this one line only. Text1_LostFocus and the GotFocus handler both read it.
    TemplateText->editor()->setFocus(Qt::OtherFocusReason);
    m_givingFocus = false;
}

// True means that the caller may replace or drop the text: it was not modified, the user answered
// No, or the save worked. Cancel and a failed save give false, and the caller has to stop without
// changing anything.
bool TemplateForm::saveChangesFirst(SaveCase which)
{
    if (TemplateModified != 1)
        return true;
    const QString name = Text1->text();
    const Prompts::Answer answer = m_prompts.message(saveQuestion(which, name), Prompts::YesNoCancel,
                                                     Prompts::Question, saveQuestionTitle(name));
    if (answer == Prompts::Cancel)
        return false;
    if (answer == Prompts::No)
        return true;
    // save() turns into Save as for an untitled name. Cancelling that dialog gives false too, so
    // it counts as a failed save and the notice below appears.
    if (save() && TemplateModified == 0)
        return true;
    m_prompts.message(saveFailedNotice(which, name), Prompts::OKOnly, Prompts::Exclamation, QStringLiteral("Ooops!"));
    return false;
}

// Returns false before path, name or flag is touched when the file is refused, so a caller can
// simply stop. With refreshLayout false the text keeps the fonts it came with, as Form_Load and
// the Tm.cfg command want it.
bool TemplateForm::loadFile(const QString& path, bool refreshLayout)
{
    if (!loadByContent(m_prompts, path, *TemplateText))
        return false;
    // The layout refresh gives the indent with the font; without it the indent alone is given.
    if (refreshLayout)
        mnuViewrefreshLayout_Click();
    else
        TemplateText->formatWhole(kIndent);
    // The file's own name (Tm.cfg's too), so that a save goes back to the same file.
    TemplateFilePath = path;
    TemplateFileName = QFileInfo(path).fileName();
    Text1->setText(TemplateFileName);
    // Cleared after the formatting above, which may itself have counted as a change.
    TemplateModified = 0;
    return true;
}

// Writes the file and nothing more: after true it is the caller that takes over the path and name
// and clears the modified flag. The tag names the command under which a failure is reported.
bool TemplateForm::writeTo(const QString& path, bool rich, const QString& tag)
{
    // Only the plain form needs this confirmation, so rich text is written without it. When it is
    // refused, the method ends before anything is written and without a status message.
    if (!rich && !confirmCharacters(m_prompts, QFileInfo(path).fileName(), TemplateText->Text()))
        return false;
    QString error;
    const bool written = rich ? writeRichFile(path, TemplateText->TextRTF(), &error)
                              : writePlainFile(path, TemplateText->Text(), &error);
    if (!checkStep(m_state.lastError, tag, StepResult::check(written, path + QStringLiteral(": ") + error))) {
        status(kNotSaved);
        return false;
    }
    return true;
}

bool TemplateForm::save()
{
    // The name is read from the box, not from TemplateFileName, so what the user typed there
    // decides. "a.rtf" goes into TemplateFolder, while "a.m22" goes into the folder of
    // TemplateFilePath.
    const SaveTarget target = saveTarget(Text1->text(), TemplateFolder, TemplateFilePath);
    if (target.kind == SaveTarget::SaveAs)
        return saveAs();
    if (!writeTo(target.path, target.kind == SaveTarget::Rich, kCommandTag))
        return false;
    // The path just written becomes the reference for later saves: the next plain name is put into
    // this path's folder.
    TemplateFilePath = target.path;
    TemplateFileName = Text1->text();
    TemplateModified = 0;
    status(target.path + QStringLiteral(" was saved successfully"));
    focusText();
    return true;
}

// ---- Commands ----

void TemplateForm::Command1_Click(int index)
{
    // Index 0 opens, 1 saves and 2 starts a new file. Saving is dealt with first because it
    // replaces no text and so needs no question; the other two share the one about unsaved
    // changes.
    if (index == 1) {
        save();
        return;
    }
    const SaveCase which = index == 0 ? SaveCase::Open : SaveCase::New;
    if (!saveChangesFirst(which))
        return;
    if (index == 2) {
        // Folder, path and name go back to the values Form_Load starts with, so the first save of
        // the new file goes through Save as unless the user types a name.
        TemplateFolder = m_state.programFile(QStringLiteral("Templates")) + QLatin1Char('/');
        TemplateFilePath = TemplateFolder + QLatin1String(kUntitled);
        TemplateFileName = QLatin1String(kUntitled);
        Text1->setText(TemplateFileName);
        TemplateText->setText(QString());
        // The character format of the layout refresh names no colour, so black has to be given
        // here for the text typed next.
        TemplateText->setSelColor(Qt::black);
        mnuViewrefreshLayout_Click();
        TemplateModified = 0;
        status(QStringLiteral("New file created"));
        focusText();
        return;
    }
    Prompts::FileDialog dialog;
    dialog.filter = kFilter;
    dialog.folder = TemplateFolder;
    dialog.fileName = m_dialogFileName;
    const std::optional<QString> chosen = m_prompts.openFile(dialog);
    if (!chosen || chosen->isEmpty())
        return;
    // Remembered before the load is tried, so the next dialog proposes this name even when the
    // file is refused.
    m_dialogFileName = *chosen;
    // A file that is no text, or cannot be read, is refused: path, name, text and state stay.
    if (!loadFile(*chosen, true))
        return;
    status(TemplateFilePath + QStringLiteral(" was opened successfully"));
    focusText();
}

void TemplateForm::mnuFileSaveAs_Click() { saveAs(); }

// Unlike save(), this takes the folder from the dialog for rich and plain text alike. A cancelled
// dialog, a refused overwrite and a failed write return false and leave path, name and modified
// flag as they were.
bool TemplateForm::saveAs()
{
    Prompts::FileDialog dialog;
    dialog.folder = TemplateFolder;
    dialog.filter = kFilter;
    const std::optional<QString> chosen = m_prompts.saveFile(dialog);
    if (!chosen || chosen->isEmpty())
        return false;
    // The extension is settled before the existence check, so the overwrite question and the write
    // concern the same file.
    const QString path = ProcessRunner::withDefaultExtension(*chosen, QStringLiteral("rtf"));
    m_dialogFileName = path;
    const QString name = QFileInfo(path).fileName();
    // The question is asked only for an existing file, and any answer but Yes stops the save.
    if (QFileInfo::exists(path)
        && m_prompts.message(name + QStringLiteral(" already exists. Do you want me to overwrite this file?"),
                             Prompts::YesNo, Prompts::Question, QStringLiteral("OK to overwrite exisiting file?"))
               != Prompts::Yes)
        return false;
    // The new path and name are taken only once the text is there.
    if (!writeTo(path, isRichName(name), QStringLiteral("TEMPLATE mnuFileSaveAs_Click")))
        return false;
    TemplateFilePath = path;
    TemplateFileName = name;
    Text1->setText(name);
    TemplateModified = 0;
    status(path + QStringLiteral(" was saved successfully"));
    focusText();
    return true;
}

// Also keeps Command2 in step with the disk: it is enabled when the default file exists, even if
// loading it then fails. Form_Load passes the tooltip option as setTooltip, so with tooltips off
// the button's tooltip stays empty at load.
bool TemplateForm::openDefault(bool setTooltip, bool refreshLayout)
{
    const QString& path = m_state.fileLocations.TextFilePath;
    if (!defaultFileExists(path)) {
        Command2->setEnabled(false);
        if (setTooltip)
            Command2->setToolTip(defaultButtonTooltip(path));
        return false;
    }
    Command2->setEnabled(true);
    if (setTooltip)
        Command2->setToolTip(defaultButtonTooltip(path));
    return loadFile(path, refreshLayout);
}

void TemplateForm::Command2_Click()
{
    if (!saveChangesFirst(SaveCase::Open))
        return;
    openDefault(true, true);
}

void TemplateForm::mnuFileLoadDefault_Click()
{
    // The menu item goes by the button's state, so both offer the default file or neither does.
    // The click also brings the question about unsaved changes with it.
    if (Command2->isEnabled()) {
        Command2_Click();
        return;
    }
    m_prompts.message(QStringLiteral("You don't have a default template to open. You can set one here or in Preferences."),
                      Prompts::OKOnly, Prompts::Information, QStringLiteral("Have a beer instead"));
}

void TemplateForm::mnuFileSetAsDefault_Click()
{
    // The old default stays unless the template is saved where the new one is.
    if (!save())
        return;
    // save() has just set TemplateFilePath, possibly through Save as, so the default names a file
    // that was really written.
    m_state.fileLocations.TextFilePath = TemplateFilePath;
    SaveOptions(m_state);
    // Sent after the new path is in place, so that whoever listens reads the new value.
    emit m_state.changed.fileLocations();
    Command2->setEnabled(true);
}

void TemplateForm::mnuFilePrint_Click()
{
    // Empty text ends the command silently, before any printer is looked for.
    if (TemplateText->TextLength() == 0)
        return;
    // Checked before a printer is asked for, so that a system without one gets a plain message
    // instead of a choice that leads nowhere.
    if (!m_printers.canPrint()) {
        m_prompts.message(
            QStringLiteral("I couldn't detect a printer connected to your system. Please check your printer settings."),
            Prompts::OKOnly, Prompts::Exclamation, QStringLiteral("No printer to print to"));
        return;
    }
    // Taken once, so that the header and the status messages carry the same name throughout the
    // print.
    const QString name = Text1->text();
    QPrinter* printer = m_printers.printerFor(m_prompts, name);
    if (!printer)
        return;
    status(QStringLiteral("Printing ") + name);
    PrintJob job(*printer);
    // The print's own failure is told in the status bar, not recorded.
    LastError printing;
    const bool printed =
        printWithHeader(*TemplateText, job, name, m_today(), printing, QStringLiteral("TEMPLATE mnuFilePrint_Click"));
    // Read before the result is checked, so that a failed print leaves its pages in m_printedPages
    // as well.
    m_printedPages = job.pageLines();
    if (!printed) {
        status(name + QStringLiteral(" not printed"));
        return;
    }
    status(QStringLiteral("Finished printing ") + name);
}

// True only when Tm.cfg has been loaded into the box; the templateTmCfg callback passes this
// result on. A missing file, a cancelled question and a refused load give false.
bool TemplateForm::mnuEditTmCFG_Click()
{
    const QString lookedFor = tmCfgPath(m_state.fileLocations.CandCCPath);
    const QString found = DiskFile::locateOnDisk(lookedFor);
    // A folder that bears the file's name counts as missing. The message shows the path looked
    // for, since found may be empty here.
    if (found.isEmpty() || !QFileInfo(found).isFile()) {
        m_prompts.message(tmCfgMissing(lookedFor), Prompts::OKOnly, Prompts::Exclamation,
                          QStringLiteral("Couldn't locate Tm.cfg"));
        return false;
    }
    // A modified template is not replaced unasked.
    if (!saveChangesFirst(SaveCase::Open))
        return false;
    return loadFile(found, false);
}

void TemplateForm::FindDLDELAY()
{
    const int at = findDLDELAY(TemplateText->Text());
    if (at < 0)
        return;
    TemplateText->setSelStart(at);
    // Seven is the length of "DLDELAY", so exactly those letters are selected. When the text holds
    // none, the method has returned above and the selection is unchanged.
    TemplateText->setSelLength(7);
}

// ---- Layout and tooltips ----

void TemplateForm::mnuViewrefreshLayout_Click()
{
    // Gives the whole text the stored template font at the layout indent. Italic and underline are
    // set to false explicitly, since a format that did not mention them would say nothing about
    // them.
    const StoredTextFont font = m_state.colours.textFont();
    QTextCharFormat chars;
    chars.setFontFamilies({font.name});
    chars.setFontWeight(font.bold ? QFont::Bold : QFont::Normal);
    chars.setFontItalic(false);
    chars.setFontUnderline(false);
    chars.setFontPointSize(font.pointSize);
    TemplateText->formatWhole(kIndent, &chars);
    // The selection ends up empty at the start of the text, so a caller that wants the old place
    // has to remember it beforehand.
    TemplateText->setSelStart(0);
    TemplateText->setSelLength(0);
    TemplateText->update();
    // Form_Activate and showPreferences both look at this flag. Clearing it here settles a pending
    // font change, whichever of them came first.
    m_state.changeFlags.TemplateFontChanged = 0;
}

void TemplateForm::UpdateTooltips()
{
    const bool on = m_state.options.OKtoShowToolTips == 1;
    for (const Tooltip& t : kTooltips)
        if (auto* w = findChild<QWidget*>(QLatin1String(t.control)))
            w->setToolTip(on ? QLatin1String(t.text) : QString());
    // Handled apart from the table because its text depends on the default file and on whether
    // that file exists.
    Command2->setToolTip(on ? defaultButtonTooltip(m_state.fileLocations.TextFilePath) : QString());
    m_state.tooltipsChanged.TemplateTooltipsChanged = 0;
}

void TemplateForm::setColourLabel(const QColor& colour)
{
    // Works on a copy of the palette and changes the one role, so the label's frame keeps its
    // colour.
    QPalette p = ColourLabel1->palette();
    p.setColor(QPalette::Window, colour);
    ColourLabel1->setPalette(p);
}

// ---- Editing ----

void TemplateForm::refreshEditingStatus()
{
    const QString text = editingStatus(Text1->text());
    // Runs for each ordinary key press, so the panel is written only when its text would differ.
    if (m_mum.panelText(1) != text)
        status(text);
}

void TemplateForm::TemplateText_KeyDown(QKeyEvent* event)
{
    // Null means an ordinary key, which goes on to the box and counts as editing.
    if (const char* item = ctrlKeyItem(event->key(), event->modifiers())) {
        // Consumed whether or not its command may run: the box does nothing more with it.
        event->accept();
        QAction* a = action(QLatin1String(item));
        // The shortcut was held back in eventFilter, so the disabled state of a menu item has to
        // be respected here. trigger() takes the same way as a click on the item, through
        // runCommand.
        if (a && a->isEnabled())
            a->trigger();
        return;
    }
    refreshEditingStatus();
}

void TemplateForm::TemplateText_MouseDown(QMouseEvent* event)
{
    if (event->button() == Qt::RightButton) {
        // The menu is a window of its own, so it needs the position on the screen, not the one
        // inside the box. The status message is left alone.
        showContextMenu(event->globalPosition().toPoint());
        return;
    }
    status(editingStatus(Text1->text()));
}

void TemplateForm::showContextMenu(const QPoint& at)
{
    const QMimeData* clip = QApplication::clipboard()->mimeData();
    const ContextStates s = contextItemStates(TemplateText->SelLength() > 0, clip && !clip->text().isEmpty(),
                                              TemplateText->TextLength() == 0);
    // With text in the box, nothing selected and an empty clipboard, Cut, Copy and Paste are off
    // while colouring, black and Print are on. Select all, Set as default and Save are on in each
    // case, from the defaults of ContextStates.
    const std::pair<const char*, bool> states[] = {
        {"mnuPopitUpCut", s.cut},       {"mnuPopitUpCopy", s.copy},          {"mnuPopitUpPaste", s.paste},
        {"mnuPopitUpSelectAll", s.selectAll}, {"mnuPopitUpColour", s.colour}, {"mnuPopitUpBlack", s.black},
        {"mnuSetAsDefault", s.setAsDefault},  {"mnuPopitUpPrint", s.print},   {"mnuPopitUpSave", s.save},
    };
    for (const auto& [item, on] : states)
        popupAction(QLatin1String(item))->setEnabled(on);
    // popup() returns at once; the chosen item runs later through the connection made in
    // buildMenus.
    popupMenu()->popup(at);
}

void TemplateForm::TemplateText_MouseUp()
{
    // A click that only placed the caret shows the colour there; a selection leaves the swatch.
    if (TemplateText->SelLength() == 0)
        setColourLabel(TemplateText->SelColor());
}

void TemplateForm::mnuEditUndo_Click() { TemplateText->editor()->undo(); }

void TemplateForm::mnuCopy_Click()
{
    // Nothing selected: what the user copied before stays on the clipboard.
    if (TemplateText->SelLength() == 0)
        return;
    // The clipboard takes ownership of the data object, so nothing is deleted here.
    QApplication::clipboard()->setMimeData(TemplateText->selectionMime());
}

void TemplateForm::mnuCut_Click()
{
    if (TemplateText->SelLength() == 0)
        return;
    // The copy has to come first, because the next line removes the selection it reads.
    mnuCopy_Click();
    TemplateText->setSelText(QString());
}

void TemplateForm::mnuDelete_Click() { TemplateText->setSelText(QString()); }

void TemplateForm::mnuSelectAll_Click()
{
    // The length counts from the start position, so the start is set first.
    TemplateText->setSelStart(0);
    TemplateText->setSelLength(TemplateText->TextLength());
}

void TemplateForm::mnuPaste_Click()
{
    const QMimeData* clip = QApplication::clipboard()->mimeData();
    if (!clip)
        return;
    // Filled from the first of the two types that yields data, text/rtf before application/rtf.
    // Latin-1 turns each byte into one character, so the RTF source comes through unchanged.
    QString rtf;
    for (const char* type : {"text/rtf", "application/rtf"})
        if (rtf.isEmpty() && clip->hasFormat(QLatin1String(type)))
            rtf = QString::fromLatin1(clip->data(QLatin1String(type)));
    // Plain text is turned into RTF here, so that both kinds of paste end in the same setSelRTF
    // call.
    if (rtf.isEmpty()) {
        const QString plain = clip->text();
        // An empty clipboard changes nothing: the selection stays.
        if (plain.isEmpty())
            return;
        // Plain text takes the template font at the layout indent, in one edit.
        Rtf::Document doc;
        const StoredTextFont textFont = m_state.colours.textFont();
        Rtf::CharFormat font;
        font.font = textFont.name;
        font.pointSize = textFont.pointSize;
        font.bold = textFont.bold;
        const int f = doc.formatIndex(font);
        // Line ends are made uniform first, so that no carriage return stays at the end of a line.
        // "a\nb\n" splits into "a", "b" and an empty string, so a final line end gives an empty
        // last paragraph.
        const QStringList lines = TextFile::toLf(plain).split(QLatin1Char('\n'));
        // The new document already has its first paragraph, which is why the loop calls
        // newParagraph only from the second line on.
        doc.paragraphs.first().indentTwips = Twips::fromPixels(kIndent);
        for (qsizetype i = 0; i < lines.size(); ++i) {
            if (i > 0)
                doc.newParagraph(Twips::fromPixels(kIndent));
            doc.append(lines[i], f);
        }
        rtf = Rtf::write(doc);
    }
    TemplateText->setSelRTF(rtf);
    focusText();
}

void TemplateForm::mnuRefreshIndent_Click()
{
    // Called without a character format, so fonts and colours are not part of this refresh, unlike
    // in mnuViewrefreshLayout_Click.
    TemplateText->formatWhole(kIndent);
    TemplateText->setSelStart(0);
    TemplateText->setSelLength(0);
    TemplateText->update();
    focusText();
}

void TemplateForm::mnuTextToBlack_Click()
{
    // Kept because selecting the whole text moves the start. With the caret at 12 and nothing
    // selected, the whole text turns black and the caret returns to 12; with 12 to 20 selected,
    // only that part does and the caret ends at 12.
    const int start = TemplateText->SelStart();
    if (TemplateText->SelLength() == 0) {
        TemplateText->setSelStart(0);
        TemplateText->setSelLength(TemplateText->TextLength());
    }
    TemplateText->setSelColor(Qt::black);
    TemplateText->setSelStart(start);
    TemplateText->setSelLength(0);
    TemplateText->update();
}

void TemplateForm::mnuColourApply_Click()
{
    // Needed only while the colouring runs, so a local object will do.
    FrameFeedback feedback(m_mum);
    Colouring::colourTemplateText(m_state, *TemplateText, Text1->text(), feedback);
}

void TemplateForm::showPreferences(int tab)
{
    if (!m_hooks.preferences)
        return;
    // Set before the preferences open, so that they can start on the wanted tab.
    m_state.dialogs.PreferencesStartTab = qint16(tab);
    // The refresh below looks at what was changed, so it relies on this call returning only when
    // the preferences are done.
    m_hooks.preferences();
    // The editor's own font is the editor's business: FontChanged is left for it.
    Colouring::refreshAfterPreferences(m_state, {nullptr, [this] { m_mum.ShowExtraButtons(); }, nullptr,
                                                 [this] { m_mum.UpdateTooltips(); }, m_hooks.editorTooltips, nullptr});
    // Takes up a new template font at once instead of waiting for the next Form_Activate.
    if (m_state.changeFlags.TemplateFontChanged == 1)
        mnuViewrefreshLayout_Click();
}

// The index is cast as it stands, so the numbers 0 to 3 in kTemplateMenus have to follow the order
// of Mum::Arrangement.
void TemplateForm::mnuWindowArrange_Click(int index) { m_mum.Arrange(Mum::Arrangement(index)); }

void TemplateForm::mnuHelpContents_Click()
{
    // Without a help viewer the item does nothing.
    if (m_state.services.helpViewer)
        m_state.services.helpViewer->showContents();
}

void TemplateForm::mnuOverview_Click()
{
    if (m_state.services.helpViewer)
        m_state.services.helpViewer->showContext(kHelpContext);
}

void TemplateForm::ToggleButton1_Click()
{
    // The lit state of the label is the record of whether wrapping is on. It starts unlit,
    // matching the NoWrap set in buildControls, and each click turns both over together.
    const bool wrap = !ToggleButton1->isLit();
    ToggleButton1->setLit(wrap);
    QPlainTextEdit* view = TemplateText->editor();
    view->setLineWrapMode(wrap ? QPlainTextEdit::WidgetWidth : QPlainTextEdit::NoWrap);
    // The view scrolled sideways stays so until the caret moves: the caret's line shows from its start.
    view->horizontalScrollBar()->setValue(0);
    view->ensureCursorVisible();
}

void TemplateForm::ColourLabel1_Click()
{
    auto* picker = Colouring::ColourSelector::load(m_state, nullptr, &m_mum);
    // Set before the picker appears, so that a pick is meant for the template from the first click
    // on.
    picker->setTarget(Colouring::kTargetTemplate);
    picker->move(Colouring::pickerPlaceUnder(*ColourLabel1, kPickerGap, picker->size()));
    // Shown without waiting: the pick comes back through applyPickedColour.
    picker->show();
}

void TemplateForm::GetCustomColour()
{
    // The dialog starts from the colour at the selection. When it is cancelled there is no value,
    // and the text keeps its colour.
    if (const std::optional<QColor> colour = m_prompts.chooseColour(TemplateText->SelColor()))
        TemplateText->setSelColor(*colour);
}

void TemplateForm::DoTheFonts()
{
    // The dialog opens with the font found at the selection, put together from its single
    // properties.
    QFont current(TemplateText->SelFontName());
    current.setPointSizeF(TemplateText->SelFontSize());
    current.setBold(TemplateText->SelBold());
    current.setItalic(TemplateText->SelItalic());
    current.setUnderline(TemplateText->SelUnderline());
    const std::optional<QFont> font = m_prompts.chooseFont(current);
    if (!font)
        return;
    // Each property is written on its own, so the selection's colour is not touched. Nothing is
    // written when the dialog was cancelled, since the method has returned above.
    TemplateText->setSelFontName(font->family());
    TemplateText->setSelFontSize(font->pointSizeF());
    TemplateText->setSelBold(font->bold());
    TemplateText->setSelUnderline(font->underline());
    TemplateText->setSelItalic(font->italic());
}
