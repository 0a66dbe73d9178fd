#include "shell/Mum.h"

#include "platform/desktop/DialogsOver.h"
#include "platform/HelpViewer.h"
#include "platform/desktop/Keyboard.h"
#include "platform/LazyIcon.h"
#include "platform/ProcessRunner.h"
#include "platform/Prompts.h"
#include "platform/files/SingleInstance.h"
#include "platform/desktop/TerminateSignal.h"
#include "platform/files/DiskFile.h"
#include "platform/Twips.h"
#include "platform/UnreadableSettings.h"
#include "settings/AppState.h"
#include "settings/SettingsKeys.h"
#include "shell/EditorAccess.h"
#include "shell/FirstRun.h"
#include "shell/Gradient.h"
#include "shell/MessagePanel.h"
#include "shell/MumArrangement.h"
#include "shell/MumToolbar.h"
#include "shell/Tip.h"

#include <QAction>
#include <QActionGroup>
#include <QCloseEvent>
#include <QDir>
#include <QFile>
#include <QGuiApplication>
#include <QLabel>
#include <QLocale>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QMenuBar>
#include <QMouseEvent>
#include <QProgressBar>
#include <QScreen>
#include <QSessionManager>
#include <QStatusBar>
#include <QStyle>
#include <QTime>
#include <QTimer>
#include <QToolBar>
#include <QToolButton>
#include <QVBoxLayout>

namespace {

const QString kWelcomeFreeware = QStringLiteral("Welcome to Tarvik Two Freeware");
const QString kStatusBarHello = QStringLiteral("Hi there buddy, I'm the status bar");
const QString kStatusBarBeer = QStringLiteral("What say you and I give up on this programming lark and go and get a beer?");

// The status bar's panels: text at start, tooltip, width in pixels (0: takes the rest), and whether the
// width is only the most it takes, its text needing less leaving the rest to panel 1.
struct PanelSpec {
    const char* text;
    const char* tooltip;
    int width;
    bool fitsText = false;
};
constexpr PanelSpec kPanels[Mum::kPanelCount] = {
    {"Welcome!", nullptr, 0},
    {"", "Currently active file saved state", 26},
    {"Line no:", "Current insertion point in the joystick file", 96},
    {"CAPS", "State of the Caps Lock key", 46},
    {"INS", "State of the Insert key", 40},
    {"NUM", "State of the Num Lock key", 46},
    {"", "The current time", 72},
    {"No macrofile analysed", "The macros in the macros list are from this file", 230, true},
};

// The tool windows a minimised frame takes with it, in the order it minimises them.
constexpr ToolWindow kMinimiseWithFrame[] = {
    ToolWindow::Kestro,         ToolWindow::Composer,    ToolWindow::Speedy,      ToolWindow::InfoWindow,
    ToolWindow::FindAndReplace, ToolWindow::MacroWizard, ToolWindow::JoystickWiz, ToolWindow::SlashWizard,
};
// The tool windows the frame unloads when it unloads.
constexpr ToolWindow kUnloadWithFrame[] = {ToolWindow::ColourSelector, ToolWindow::KeyTestForm};

// Tooltips are set in this order: the two that follow an option first.
constexpr int kTooltipOrder[] = {2,  3,  1,  5,  7,  8,  9,  11, 12, 14, 15, 16, 18, 20, 21, 23, 24, 25,
                                 26, 27, 28, 30, 32, 33, 34, 36, 37, 38, 39, 40, 41, 42, 44, 46, 47};

constexpr int kHiddenSeparators[] = {17, 19, 22};

double twips(int pixels) { return Twips::fromPixels(pixels); }

} // namespace

Mum::Mum(AppState& state, Prompts& prompts, QWidget* parent)
    : QMainWindow(parent), m_state(state), m_prompts(prompts)
{
    setWindowTitle(QStringLiteral("Tarvik Two"));
    // The controllers' picture from the toolbar's own set.
    setWindowIcon(QIcon(QStringLiteral(":/toolbar/controllers.png")));
    // The place and size of a frame that has never been saved.
    move(Twips::toPixels(960), Twips::toPixels(3570));
    resize(Twips::toPixels(13740), Twips::toPixels(8205));

    auto* central = new QWidget(this);
    auto* layout = new QVBoxLayout(central);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    m_mdiArea = new QMdiArea(central);
    m_mdiArea->setBackground(palette().brush(QPalette::Dark));
    layout->addWidget(m_mdiArea, 1);
    m_progress = new QProgressBar(central);
    m_progress->setObjectName(QStringLiteral("ProgressBar1"));
    m_progress->setFixedHeight(Twips::toPixels(255));
    m_progress->hide();
    layout->addWidget(m_progress);
    setCentralWidget(central);

    buildMenus();
    buildToolbar();
    buildStatusBar();
    m_tipShower = [this] { showTipOfTheDay(m_state, this); };
    connect(m_mdiArea, &QMdiArea::subWindowActivated, this, &Mum::showMenusOf);
    m_commands.setErrorRecord(&m_state.lastError);
    connect(&m_commands, &CommandRegistry::changed, this, &Mum::applyCommandStates);
}

Mum::~Mum()
{
    // The document area and its windows go after this; the menu bar needs no more switching.
    disconnect(m_mdiArea, nullptr, this, nullptr);
    for (auto it = m_documentMenus.keyBegin(); it != m_documentMenus.keyEnd(); ++it) {
        disconnect(*it, nullptr, this, nullptr);
        (*it)->removeEventFilter(this);
    }
    m_documentMenus.clear();
}

void Mum::recordError(const QString& where, const QString& description)
{
    m_state.recordError(QStringLiteral("MUM ") + where, description);
}

// ---- controls -----------------------------------------------------------------------------------

void Mum::buildMenus()
{
    QMenu* file = menuBar()->addMenu(QStringLiteral("&File"));
    file->setObjectName(QStringLiteral("mnuMumFile"));
    QAction* newEditor = file->addAction(QStringLiteral("&New"));
    newEditor->setObjectName(QStringLiteral("mnuMumAppsEditor(0)"));
    newEditor->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_N));
    connect(newEditor, &QAction::triggered, this, [this] { mnuMumAppsEditor_Click(0); });
    QAction* openEditor = file->addAction(QStringLiteral("&Open"));
    openEditor->setObjectName(QStringLiteral("mnuMumAppsEditor(1)"));
    openEditor->setShortcut(QKeySequence(Qt::Key_F8));
    connect(openEditor, &QAction::triggered, this, [this] { mnuMumAppsEditor_Click(1); });
    file->addSeparator()->setObjectName(QStringLiteral("mnufiledivider1"));
    QAction* exit = file->addAction(QStringLiteral("E&xit Tarvik Two"));
    exit->setObjectName(QStringLiteral("mnuMumFileExit"));
    connect(exit, &QAction::triggered, this, &Mum::mnuMumFileExit_Click);

    QMenu* help = menuBar()->addMenu(QStringLiteral("&Help"));
    help->setObjectName(QStringLiteral("mnuHelp"));
    QAction* contents = help->addAction(QStringLiteral("&Tarvik Two help topics"));
    contents->setObjectName(QStringLiteral("mnuHelpContents"));
    connect(contents, &QAction::triggered, this, &Mum::mnuHelpContents_Click);
    m_frameMenus = menuBar()->actions();
}

void Mum::buildToolbar()
{
    m_toolbar = addToolBar(QStringLiteral("Toolbar1"));
    m_toolbar->setObjectName(QStringLiteral("Toolbar1"));
    m_toolbar->setMovable(false);
    m_toolbar->setFloatable(false);
    m_toolbar->setIconSize(QSize(22, 22));
    m_toolbar->setMinimumHeight(Twips::toPixels(420));
    m_toolbar->toggleViewAction()->setVisible(false);

    for (int i = 1; i <= MumToolbar::kButtonCount; ++i) {
        const MumToolbar::Button& b = MumToolbar::button(i);
        QAction* a = nullptr;
        if (b.kind == MumToolbar::Kind::Separator) {
            a = m_toolbar->addSeparator();
        } else {
            // No text: an action without a tooltip would show its text as one.
            a = m_toolbar->addAction(QString());
            a->setIcon(iconReadWhenFirstUsed(MumToolbar::pictureFor(i)));
            connect(a, &QAction::triggered, this, [this, i] { Toolbar1_ButtonClick(i); });
            // Raised buttons: the flat look is an option, applied at start-up.
            if (auto* tb = qobject_cast<QToolButton*>(m_toolbar->widgetForAction(a)))
                tb->setAutoRaise(false);
        }
        a->setObjectName(QStringLiteral("Toolbar1_%1").arg(i));
        a->setData(i);
        m_buttons[static_cast<std::size_t>(i - 1)] = a;
    }

    m_readyButtons = new QActionGroup(m_toolbar);
    m_readyButtons->setExclusionPolicy(QActionGroup::ExclusionPolicy::None);
    m_missingButtons = new QActionGroup(m_toolbar);
    m_missingButtons->setExclusionPolicy(QActionGroup::ExclusionPolicy::None);
    m_missingButtons->setEnabled(false);
    applyCommandStates();

    m_swatch = new QLabel(m_toolbar);
    m_swatch->setObjectName(QStringLiteral("Picture1"));
    m_swatch->setToolTip(QStringLiteral("Select text colour"));
    m_swatch->setCursor(Qt::PointingHandCursor);
    m_swatch->resize(Twips::toPixels(350), Twips::toPixels(195));
    setSwatchColour(Qt::black);
    m_swatch->setMouseTracking(true);
    m_swatch->installEventFilter(this);

    watchMouse(m_toolbar);
    for (QWidget* w : m_toolbar->findChildren<QWidget*>())
        if (w != m_swatch)
            watchMouse(w);
}

void Mum::buildStatusBar()
{
    QStatusBar* bar = statusBar();
    bar->setObjectName(QStringLiteral("StatusBar"));
    bar->setSizeGripEnabled(true);
    bar->setFixedHeight(Twips::toPixels(315) + 4);
    for (int i = 0; i < kPanelCount; ++i) {
        const QString text = QString::fromUtf8(kPanels[i].text);
        QLabel* label = kPanels[i].width > 0 ? new QLabel(text, bar) : new MessagePanel(text, bar);
        label->setObjectName(QStringLiteral("StatusBar_Panel%1").arg(i + 1));
        label->setFrameStyle(QFrame::Panel | QFrame::Sunken);
        label->setContentsMargins(3, 0, 3, 0);
        if (kPanels[i].tooltip)
            label->setToolTip(QString::fromUtf8(kPanels[i].tooltip));
        if (kPanels[i].width > 0) {
            if (kPanels[i].fitsText)
                label->setMaximumWidth(kPanels[i].width);
            else
                label->setFixedWidth(kPanels[i].width);
            label->setAlignment(Qt::AlignCenter);
        }
        bar->addWidget(label, kPanels[i].width > 0 ? 0 : 1);
        m_panels[static_cast<std::size_t>(i)] = label;
        watchMouse(label);
    }
    watchMouse(bar);

    if (Keyboard* keyboard = m_state.services.keyboard)
        connect(keyboard, &Keyboard::changed, this, &Mum::refreshKeyboardPanels);
    // The locks and the clock keep themselves up to date; LEDs changed outside the program show too.
    m_clock = new QTimer(this);
    m_clock->setInterval(1000);
    connect(m_clock, &QTimer::timeout, this, &Mum::refreshKeyboardPanels);
    m_clock->start();
    refreshKeyboardPanels();
}

void Mum::refreshKeyboardPanels()
{
    if (const Keyboard* keyboard = m_state.services.keyboard) {
        m_panels[3]->setEnabled(keyboard->capsLock());
        m_panels[4]->setEnabled(keyboard->insertMode());
        m_panels[5]->setEnabled(keyboard->numLock());
    }
    // The locale's short time, to the minute.
    QString format = QLocale::system().timeFormat(QLocale::ShortFormat);
    format.remove(QStringLiteral(":ss"));
    m_panels[6]->setText(QLocale::system().toString(QTime::currentTime(), format));
}

void Mum::watchMouse(QWidget* widget)
{
    widget->setMouseTracking(true);
    widget->installEventFilter(this);
}

QLabel* Mum::panel(int panel) const
{
    return panel >= 1 && panel <= kPanelCount ? m_panels[static_cast<std::size_t>(panel - 1)] : nullptr;
}

void Mum::setPanelText(int index, const QString& text)
{
    if (QLabel* p = panel(index))
        p->setText(text);
}

QString Mum::panelText(int index) const
{
    const QLabel* p = panel(index);
    return p ? p->text() : QString();
}

void Mum::setPanelPicture(int index, const QIcon& icon)
{
    if (QLabel* p = panel(index))
        p->setPixmap(icon.isNull() ? QPixmap() : icon.pixmap(16, 16));
}

void Mum::setPanelToolTip(int index, const QString& tip)
{
    if (QLabel* p = panel(index))
        p->setToolTip(tip);
}

QAction* Mum::toolbarButton(int index) const
{
    return index >= 1 && index <= MumToolbar::kButtonCount ? m_buttons[static_cast<std::size_t>(index - 1)] : nullptr;
}

void Mum::setSwatchColour(const QColor& colour)
{
    m_swatchColour = colour;
    m_swatch->setStyleSheet(QStringLiteral("QLabel { background-color: %1; border: 1px solid palette(mid); }").arg(colour.name()));
}

QColor Mum::swatchColour() const { return m_swatchColour; }

void Mum::layColourSwatch()
{
    QWidget* button = m_toolbar->widgetForAction(toolbarButton(MumToolbar::kSwatchButton));
    if (!button)
        return;
    const QRect r = button->geometry();
    m_swatch->setGeometry(r.left(), r.top(), r.width(), r.height());
    // A button pushed into the toolbar's overflow menu is hidden; the swatch goes with it.
    m_swatch->setVisible(!button->isHidden());
    m_swatch->raise();
}

void Mum::showToolbar(bool visible) { m_toolbar->setVisible(visible); }

QList<QAction*> Mum::toolbarButtonsRunning(const std::function<bool(const QString&)>& test) const
{
    QList<QAction*> out;
    for (int i = 1; i <= MumToolbar::kButtonCount; ++i) {
        const MumToolbar::Button& b = MumToolbar::button(i);
        for (const char* command : {b.command, b.macroCommand, b.bothCommand})
            if (command && test(QLatin1String(command))) {
                out << toolbarButton(i);
                break;
            }
    }
    return out;
}

void Mum::applyCommandStates()
{
    // A button runs one of up to three commands (by tab and option); it works only when all exist.
    const QList<QAction*> missing =
        toolbarButtonsRunning([this](const QString& command) { return !m_commands.available(command); });
    for (int i = 1; i <= MumToolbar::kButtonCount; ++i) {
        if (MumToolbar::button(i).kind != MumToolbar::Kind::Button)
            continue;
        QAction* button = toolbarButton(i);
        QActionGroup* group = missing.contains(button) ? m_missingButtons : m_readyButtons;
        if (button->actionGroup() != group)
            group->addAction(button);
    }
}

// ---- document windows' menus and arrangement -----------------------------------------------------

void Mum::setDocumentMenus(QMdiSubWindow* subWindow, const QList<QAction*>& menus)
{
    if (!subWindow)
        return;
    if (!m_documentMenus.contains(subWindow)) {
        connect(subWindow, &QObject::destroyed, this, &Mum::forgetMenusOf);
        subWindow->installEventFilter(this);
    }
    QList<QPointer<QAction>>& list = m_documentMenus[subWindow];
    list.clear();
    for (QAction* a : menus)
        list << a;
    showMenusOf(m_mdiArea->activeSubWindow());
}

void Mum::forgetMenusOf(QObject* subWindow)
{
    m_documentMenus.remove(subWindow);
    showMenusOf(m_mdiArea->activeSubWindow());
}

QList<QAction*> Mum::shownMenus() const { return menuBar()->actions(); }

void Mum::showMenusOf(QMdiSubWindow* active)
{
    // No active window while the program has lost the focus: the menus of the window that was active
    // stay, unless it has closed.
    if (!active && m_menusShownFor && m_menusShownFor->isVisible())
        active = m_menusShownFor;
    QList<QAction*> wanted;
    if (active && active->isVisible())
        for (const QPointer<QAction>& a : m_documentMenus.value(active))
            if (a)
                wanted << a;
    const bool frameMenus = wanted.isEmpty();
    m_menusShownFor = frameMenus ? nullptr : active;
    if (frameMenus)
        wanted = m_frameMenus;
    QMenuBar* bar = menuBar();
    if (bar->actions() != wanted) {
        for (QAction* a : bar->actions())
            bar->removeAction(a);
        bar->addActions(wanted);
    }
    // The frame's hidden menus keep no shortcuts, so a window's own Ctrl+N and F8 are never ambiguous.
    for (QAction* top : m_frameMenus)
        if (QMenu* m = top->menu())
            for (QAction* a : m->actions())
                a->setEnabled(frameMenus);
}

void Mum::Arrange(Arrangement how)
{
    if (how == Arrangement::Cascade) {
        m_mdiArea->cascadeSubWindows();
        return;
    }
    const bool icons = how == Arrangement::ArrangeIcons;
    QList<QMdiSubWindow*> windows;
    for (QMdiSubWindow* w : m_mdiArea->subWindowList())
        if (w->isVisible() && w->isMinimized() == icons)
            windows << w;
    const QRect area = m_mdiArea->viewport()->rect();
    const QList<QRect> places = icons ? MumArrangement::iconPlaces(area, windows.isEmpty() ? QSize() : windows.first()->size(),
                                                                   windows.size())
                                      : MumArrangement::tilePlaces(area, windows.size(), how == Arrangement::TileVertically);
    for (qsizetype i = 0; i < windows.size() && i < places.size(); ++i) {
        if (!icons)
            windows[i]->showNormal();
        windows[i]->setGeometry(places[i]);
    }
}

void Mum::listChildWindows(QMenu* windowMenu)
{
    static const char* const kListed = "childWindowEntry";
    for (QAction* a : windowMenu->actions())
        if (a->property(kListed).toBool())
            delete a;
    QList<QMdiSubWindow*> open;
    for (QMdiSubWindow* w : m_mdiArea->subWindowList())
        if (w->isVisible())
            open << w;
    if (open.isEmpty())
        return;
    windowMenu->addSeparator()->setProperty(kListed, true);
    int n = 0;
    for (QMdiSubWindow* w : open) {
        ++n;
        QString title = w->windowTitle();
        title.replace(u'&', QLatin1String("&&"));
        QAction* a = windowMenu->addAction(n <= 9 ? QStringLiteral("&%1 %2").arg(n).arg(title) : title);
        a->setProperty(kListed, true);
        a->setCheckable(true);
        a->setChecked(w == m_mdiArea->activeSubWindow());
        QPointer<QMdiSubWindow> target(w);
        connect(a, &QAction::triggered, this, [this, target] {
            if (!target)
                return;
            if (target->isMinimized())
                target->showNormal();
            m_mdiArea->setActiveSubWindow(target);
        });
    }
}

void Mum::showFrameMenus(bool visible)
{
    menuBar()->setVisible(visible);
    // Hidden menus keep no shortcuts, so the editor's own Ctrl+N and F8 are never ambiguous.
    for (QAction* a : menuBar()->findChildren<QAction*>())
        a->setEnabled(visible);
}

// ---- start-up and shut-down ---------------------------------------------------------------------

QString Mum::joinCommandLine(const QStringList& arguments)
{
    QString line = arguments.join(u' ');
    if (line.size() >= 2 && line.startsWith(u'"') && line.endsWith(u'"'))
        line = line.mid(1, line.size() - 2);
    return line;
}

bool Mum::MDIForm_Load(const QStringList& arguments)
{
    const QString where = QStringLiteral("MDIForm_Load");
    // 1. One copy per program folder; a second one ends before it reads or writes anything.
    m_instance = std::make_unique<SingleInstance>(m_state.programFolder);
    if (!m_instance->acquire()) {
        m_prompts.message(QStringLiteral("Sorry, You can only have one instance of Tarvik Two running"), Prompts::OKOnly,
                          Prompts::Information, QStringLiteral("Exiting now ..."));
        m_unloaded = true;
        return false;
    }
    m_instance->sayIfUnchecked(m_prompts, QStringLiteral("Tarvik Two"));

    // 2. A settings file that cannot be read is said once; the run goes on its defaults and writes none.
    m_state.IniFilePath = m_state.programFile(QStringLiteral("Tarvik2.ini"));
    const bool onDefaults = startOnDefaultsIfUnreadable(m_state.IniFilePath, m_prompts);
    // 3., 4.
    GetMumPosition();
    if (m_position.windowState != 0) {
        setWindowState(windowState() | Qt::WindowMaximized);
    } else {
        move(Twips::toPixels(m_position.left), Twips::toPixels(m_position.top));
        resize(Twips::toPixels(m_position.width), Twips::toPixels(m_position.height));
    }
    // 5. The toolbar lays itself out.

    // 6., 7.
    m_state.BackupFolder = m_state.programFile(QStringLiteral("Backup")) + u'/';
    m_state.RtfFolder = m_state.programFile(QStringLiteral("Rtf")) + u'/';
    for (const QString& folder : {m_state.BackupFolder, m_state.RtfFolder})
        if (!QDir(folder).exists() && !QDir().mkpath(folder))
            recordError(where, QStringLiteral("Could not create the folder %1").arg(folder));

    // 8. - 10. A file that could not be read is no first run: the welcome and the preferences are not for it.
    GetOptions(m_state);
    if (onDefaults)
        m_state.options.FirstTimeUsed = 0;
    if (m_state.fileLocations.ImageFilePath.isEmpty())
        m_state.fileLocations.ImageFilePath = m_state.programFile(QStringLiteral("AboutTarvy.bmp"));
    if (m_state.fileLocations.TextFilePath.isEmpty())
        m_state.fileLocations.TextFilePath = m_state.programFile(QStringLiteral("readme.txt"));
    SaveOptions(m_state);

    // 11.
    if (m_state.options.HideSeparators == 1)
        for (int i : kHiddenSeparators)
            toolbarButton(i)->setVisible(false);

    // 12. An empty ProgramFilesPath marks a first run.
    if (m_state.fileLocations.ProgramFilesPath.isEmpty())
        AutoDetect();

    // 13.
    m_state.StartupCommandLine = joinCommandLine(arguments);

    // 14.
    UpdateTooltips();
    ShowExtraButtons();

    // 19. comes first: the gradient caption makes the window frameless, and a window that changes that
    // while shown is hidden and shown again, which a busy window manager may never map.
    if (m_state.options.GradientEffect == 1)
        AttachGradient(m_state, this);
    // 15.
    show();
    // 16. The toolbar does not wrap here; buttons that do not fit go to its extension menu.
    // 17.
    layColourSwatch();
    // 18.
    if (m_state.options.FlatToolbar == 1)
        FlattenToolbar(m_toolbar);

    // 20.
    if (m_editor)
        m_editor->showEditor();
    else
        recordError(where, QStringLiteral("No editor to show"));

    // 21.
    if (m_state.options.ShowTips == 1 && m_tipShower)
        m_tipShower();
    return true;
}

bool Mum::askEveryDocumentWindow()
{
    // A kill or a closed terminal meanwhile is answered by these questions.
    const ClosingQuestions asking;
    bool agreed = !m_editor || m_editor->queryUnload();
    for (const DocumentWindowClose& window : m_documentWindows)
        agreed = agreed && (!window.queryUnload || window.queryUnload());
    return agreed;
}

void Mum::closeEvent(QCloseEvent* event)
{
    if (!m_unloaded) {
        // Every document window asks about its unsaved documents first; one Cancel keeps the program
        // with every window as it was. Only then does any of them unload. At the session's end the
        // questions were asked at its save request, when a Cancel could still stop it.
        if (!m_sessionEnded && !askEveryDocumentWindow()) {
            event->ignore();
            return;
        }
        // Preferences keeps what was changed in it only as it closes, and may be up under the questions
        // (a kill, a log-out): it closes as its close box closes it, while the editor it applies to is here.
        closeWithDialogsOver(m_state.windows.loaded(ToolWindow::Preferences));
        if (m_editor)
            m_editor->unload();
        for (const DocumentWindowClose& window : m_documentWindows)
            if (window.unload)
                window.unload();
        MDIForm_Unload();
    }
    event->accept();
    emit unloaded();
}

namespace {

// Qt turns the session manager's "die" into a Quit event that the window system sends the application
// (QCoreApplication::quit() is never called in this program); it then closes every window.
class SessionEndWatch : public QObject {
public:
    SessionEndWatch(std::function<void()> ended, QObject* parent) : QObject(parent), m_ended(std::move(ended)) {}

protected:
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        if (event->type() == QEvent::Quit && event->spontaneous() && watched == QCoreApplication::instance())
            m_ended();
        return false;
    }

private:
    std::function<void()> m_ended;
};

} // namespace

namespace {

// The manager restarts the program from a folder of its own choosing: the program as it was started
// (argv[0], often "./TarvikTwo", which Qt gives as the Program and the restart command's first word) may
// not be found from there; its absolute path is. Restarted, it starts as from the menu, with no files.
void tellHowToRestart(QSessionManager& manager)
{
    const QString program = QCoreApplication::applicationFilePath();
    manager.setManagerProperty(QStringLiteral("Program"), program);
    QStringList restart = manager.restartCommand();
    if (restart.isEmpty())
        restart << QString();
    restart.first() = program;
    manager.setRestartCommand(restart);
}

} // namespace

void Mum::followDesktopSession()
{
    auto* app = qobject_cast<QGuiApplication*>(QCoreApplication::instance());
    if (!app)
        return;
    // Direct: the manager waits for the answer only while the signal is being delivered.
    connect(app, &QGuiApplication::commitDataRequest, this, &Mum::commitDataRequest, Qt::DirectConnection);
    connect(app, &QGuiApplication::saveStateRequest, this, &tellHowToRestart, Qt::DirectConnection);
    app->installEventFilter(new SessionEndWatch([this] { m_sessionEnded = true; }, this));
}

void Mum::commitDataRequest(QSessionManager& manager)
{
    // A global save asks for the data alone, and the manager keeps what it was told of the restart.
    tellHowToRestart(manager);
    // allowsInteraction() asks the manager for the user's attention and waits for its leave.
    if (m_unloaded || !manager.allowsInteraction())
        return;
    // Qt ends the interaction when this returns, telling the manager of a Cancel.
    if (!askEveryDocumentWindow())
        manager.cancel();
}

void Mum::MDIForm_Unload()
{
    if (m_unloaded)
        return;
    m_unloaded = true;
    SaveMumPosition();
    DetachGradient(m_state);
    for (ToolWindow w : kUnloadWithFrame)
        m_state.windows.close(w);
    m_clock->stop();
}

void Mum::ReleaseGradientInEmergency()
{
    DetachGradient(m_state);
    for (ToolWindow w : kUnloadWithFrame)
        m_state.windows.close(w);
}

void Mum::resizeEvent(QResizeEvent* event)
{
    QMainWindow::resizeEvent(event);
    MDIForm_Resize();
}

void Mum::changeEvent(QEvent* event)
{
    QMainWindow::changeEvent(event);
    if (event->type() == QEvent::WindowStateChange)
        MDIForm_Resize();
}

void Mum::MDIForm_Resize()
{
    layColourSwatch();
    // The toolbar moves its buttons after this event; lay the swatch again once it has.
    QTimer::singleShot(0, this, &Mum::layColourSwatch);
    if (isMinimized() && m_state.options.MinimiseAll == 1)
        m_state.windows.minimise(kMinimiseWithFrame);
}

void Mum::GetMumPosition() { MumPlacement::read(m_state, m_position); }

void Mum::SaveMumPosition()
{
    if (isMinimized())
        return; // the file keeps the placement of an earlier run
    const QScreen* screen = this->screen() ? this->screen() : QGuiApplication::primaryScreen();
    const QSize screenSize = screen ? screen->size() : QSize(INT_MAX, INT_MAX);
    const QRect frame(frameGeometry().topLeft(), size());
    m_position = MumPlacement::clip(frame, screenSize, isMaximized());
    MumPlacement::write(m_state, m_position);
    if (m_state.InstanceNumber >= 2 && m_state.InstanceNumber <= 999)
        QFile::remove(m_state.IniFilePath);
}

void Mum::MoreThan1open()
{
    const QString original = m_state.programFile(QStringLiteral("Tarvik2.ini"));
    for (int n = 2; n <= 999; ++n) {
        const QString copy = m_state.programFile(QStringLiteral("Tarvik2.%1").arg(n));
        if (QFile::exists(copy))
            continue;
        QString why;
        const std::optional<QByteArray> settings = DiskFile::readBytes(original, DiskFile::FileKind::Settings, &why);
        if (!settings || !DiskFile::writeBytes(copy, *settings, &why)) {
            recordError(QStringLiteral("MoreThan1open"), QStringLiteral("Could not copy the settings file to %1: %2").arg(copy, why));
            return;
        }
        m_state.IniFilePath = copy;
        setWindowTitle(QStringLiteral("Tarvik Two - secondary window"));
        m_state.InstanceNumber = static_cast<qint16>(n);
        return;
    }
    // Every number taken: keep working on the one settings file rather than on another window's copy.
    m_state.IniFilePath = original;
    m_state.InstanceNumber = 1000;
}

void Mum::AutoDetect() { FirstRun::AutoDetect(m_state, m_legacyRoot); }

// ---- menus --------------------------------------------------------------------------------------

void Mum::mnuMumAppsEditor_Click(int index)
{
    if (!m_editor)
        return;
    m_editor->showEditor();
    m_editor->runMenuCommand(index == 0 ? EditorCommands::mnuFileNewBoth : EditorCommands::mnuFileOpen);
}

void Mum::mnuMumFileExit_Click()
{
    DetachGradient(m_state);
    close();
}

void Mum::mnuHelpContents_Click()
{
    if (HelpViewer* help = m_state.services.helpViewer)
        help->showContents();
    else
        recordError(QStringLiteral("mnuHelpContents_Click"), QStringLiteral("No help viewer"));
}

// ---- toolbar and status bar ---------------------------------------------------------------------

void Mum::UpdateTooltips()
{
    if (m_state.options.OKtoShowToolTips == 1) {
        for (int i : kTooltipOrder)
            toolbarButton(i)->setToolTip(MumToolbar::tooltipFor(i, m_state.options));
    } else {
        for (QAction* a : m_buttons)
            a->setToolTip(QString());
    }
    m_state.tooltipsChanged.MumTooltipsChanged = 0;
}

void Mum::ShowExtraButtons()
{
    const bool show = m_state.options.UseExtraButtons == 1;
    for (int i = MumToolbar::kFirstExtra; i <= MumToolbar::kLastExtra; ++i)
        toolbarButton(i)->setVisible(show);
    // The calibrate button follows the calibrate command, which the preferences can disable.
    if (m_state.options.DisableCalibrateMenu == 1)
        toolbarButton(37)->setVisible(false);
    layColourSwatch();
}

void Mum::Toolbar1_ButtonClick(int index)
{
    // The command itself records what fails in it.
    const int tab = m_editor ? m_editor->selectedTab() : 1;
    const QString command = MumToolbar::commandFor(index, tab, m_state.options);
    if (command.isEmpty())
        return;
    if (!m_editor) {
        recordError(QStringLiteral("Toolbar1_ButtonClick"), QStringLiteral("No editor for %1").arg(command));
        return;
    }
    m_editor->runMenuCommand(command);
}

void Mum::Toolbar1_MouseMove(int, int, double x, double y)
{
    if (m_state.options.ButtonsOnStatusBar == 0)
        return;
    // A download's result stays in view.
    if (panelText(1).left(7) == QLatin1String("Compile"))
        return;
    QString text = kWelcomeFreeware;
    for (int i = 1; i <= MumToolbar::kButtonCount; ++i) {
        const QWidget* w = m_toolbar->widgetForAction(toolbarButton(i));
        if (!w || !w->isVisible())
            continue;
        const QRect r = w->geometry();
        const double left = twips(r.left()), top = twips(r.top());
        if (left < x && x < left + twips(r.width()) && top < y && y < top + twips(r.height())) {
            if (MumToolbar::button(i).kind != MumToolbar::Kind::Separator)
                text = MumToolbar::statusFor(i, m_state.options);
            break;
        }
    }
    setPanelText(1, text);
}

void Mum::Picture1_Click()
{
    if (!m_colourSelectorFactory) {
        recordError(QStringLiteral("Picture1_Click"), QStringLiteral("No colour picker"));
        return;
    }
    QWidget* picker = m_colourSelectorFactory();
    if (!picker)
        return;
    m_state.windows.setLoaded(ToolWindow::ColourSelector, picker);
    picker->show();
    picker->raise();
}

void Mum::Picture1_MouseMove(int, int, double, double)
{
    setPanelText(1, QStringLiteral("Colour of text at cursor - click to select a different colour"));
}

void Mum::StatusBar_MouseMove(int, int, double x, double)
{
    if ((x < 4000 && panelText(1) != kStatusBarHello) || x > 4020)
        setPanelText(1, kStatusBarHello);
    if (x > 4000 && x < 4020)
        setPanelText(1, kStatusBarBeer);
}

bool Mum::eventFilter(QObject* watched, QEvent* event)
{
    // A document window with menus that hides or closes gives the menu bar back.
    if ((event->type() == QEvent::Hide || event->type() == QEvent::Show) && m_documentMenus.contains(watched)) {
        QTimer::singleShot(0, this, [this] { showMenusOf(m_mdiArea->activeSubWindow()); });
        return QMainWindow::eventFilter(watched, event);
    }
    if (event->type() != QEvent::MouseMove && event->type() != QEvent::MouseButtonRelease)
        return QMainWindow::eventFilter(watched, event);
    auto* widget = qobject_cast<QWidget*>(watched);
    auto* mouse = static_cast<QMouseEvent*>(event);
    if (!widget)
        return QMainWindow::eventFilter(watched, event);
    const QPointF global = mouse->globalPosition();
    if (widget == m_swatch) {
        if (event->type() == QEvent::MouseButtonRelease && mouse->button() == Qt::LeftButton
            && m_swatch->rect().contains(mouse->position().toPoint()))
            Picture1_Click();
        else if (event->type() == QEvent::MouseMove)
            Picture1_MouseMove(int(mouse->buttons()), int(mouse->modifiers()), twips(mouse->position().x()),
                               twips(mouse->position().y()));
    } else if (event->type() == QEvent::MouseMove) {
        if (widget == m_toolbar || m_toolbar->isAncestorOf(widget)) {
            const QPointF p = m_toolbar->mapFromGlobal(global);
            Toolbar1_MouseMove(int(mouse->buttons()), int(mouse->modifiers()), twips(int(p.x())), twips(int(p.y())));
        } else if (widget == statusBar() || statusBar()->isAncestorOf(widget)) {
            const QPointF p = statusBar()->mapFromGlobal(global);
            StatusBar_MouseMove(int(mouse->buttons()), int(mouse->modifiers()), twips(int(p.x())), twips(int(p.y())));
        }
    }
    return QMainWindow::eventFilter(watched, event);
}
