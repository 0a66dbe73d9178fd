/*
 * Runs the Launcher from a tray icon or, without a tray, from a small window, and both open one
 * popup menu built from a table. The constructor builds the picture and the menu. Form_Load must
 * follow it: it checks the start, reads the settings and begins watching for a tray. Each opening
 * of the menu reads the settings file again, rebuilds the games and sets the check marks. A chosen
 * game goes through mnuGameArray_Click to runGame, which may download first and then starts the
 * program. Ways of ending meet in Form_Unload, whose m_unloaded flag the other methods look at.
 */
#include "launcher/LauncherWindow.h"

#include "launching/DownloadCommand.h"
#include "launching/LaunchMessages.h"
#include "platform/HelpViewer.h"
#include "platform/LastError.h"
#include "platform/files/PictureFile.h"
#include "platform/ProcessRunner.h"
#include "platform/Prompts.h"
#include "platform/files/SingleInstance.h"
#include "platform/UnreadableSettings.h"

#include <QCloseEvent>
#include <QCursor>
#include <QFileInfo>
#include <QGuiApplication>
#include <QMenu>
#include <QMouseEvent>
#include <QPainter>
#include <QScopeGuard>
#include <QScreen>
#include <QStyle>
#include <QTimer>

namespace {

const QString kTitle = QStringLiteral("Tarvik Two Launcher");
const QString kTrappedTitle = QStringLiteral("Ooopps ! I'm confused buddy! I trapped an error.");
const QString kCannotRunText = QStringLiteral(
    "Sorry, but I couldn't run your game .... please check how you've setup Tarvik Two Pro to run this game ... there "
    "may be an error there");

// The popup menu, in its order. An item's parent is the submenu it belongs to ("" for the popup itself).
enum class Kind : quint8 { Item, Check, Separator, Submenu };
// The name becomes the object name by which action() and findChild look the entry up, so a renamed
// row needs the same change in showSettings or buildMenu.
struct MenuRow {
    const char* name;
    const char* caption;
    const char* parent;
    Kind kind;
    // Null for separators and submenus, which buildMenu leaves unconnected. The lambdas capture
    // nothing, so they convert to plain function pointers and the table can be constexpr.
    void (*run)(LauncherWindow&);
};
// A submenu's row must come before the rows that name it as parent, because buildMenu looks the
// parent up among the menus it has already made.
constexpr MenuRow kMenu[] = {
    {"mnuLaunchTarvik2(0)", "&Tarvik Two", "", Kind::Item, [](LauncherWindow& w) { w.mnuLaunchTarvik2_Click(0); }},
    {"mnuLaunchTarvik2(1)", "&Program files", "", Kind::Item, [](LauncherWindow& w) { w.mnuLaunchTarvik2_Click(1); }},
    {"mnuDiv3", nullptr, "", Kind::Separator, nullptr},
    {"mnuGames", "&Games", "", Kind::Submenu, nullptr},
    {"mnuDivider1", nullptr, "", Kind::Separator, nullptr},
    {"mnuOptions", "&Options", "", Kind::Submenu, nullptr},
    {"mnuAlwaysDownload", "&Always download joystick file", "mnuOptions", Kind::Check,
     [](LauncherWindow& w) { w.mnuAlwaysDownload_Click(); }},
    {"mnuUseQoption", "Use &Q option on downloading", "mnuOptions", Kind::Check,
     [](LauncherWindow& w) { w.mnuUseQoption_Click(); }},
    {"mnuUseWakeWarning", "&Use \"Wake up joystick\" warning", "mnuOptions", Kind::Check,
     [](LauncherWindow& w) { w.mnuUseWakeWarning_Click(); }},
    {"mnuOptionsdiv2", nullptr, "mnuOptions", Kind::Separator, nullptr},
    {"mnuDisappear", "&Exit before sim launched", "mnuOptions", Kind::Check,
     [](LauncherWindow& w) { w.mnuDisappear_Click(); }},
    {"mnuActiveMenu", "&Menu appears on mouse click only", "mnuOptions", Kind::Check,
     [](LauncherWindow& w) { w.mnuActiveMenu_Click(); }},
    {"mnuHelp", "&Help", "", Kind::Submenu, nullptr},
    {"mnuHowUseLauncher", "&How to use the Launcher", "mnuHelp", Kind::Item,
     [](LauncherWindow& w) { w.mnuHowUseLauncher_Click(); }},
    {"mnuHelpDiv1", nullptr, "mnuHelp", Kind::Separator, nullptr},
    {"mnuVersion", "&About", "mnuHelp", Kind::Item, [](LauncherWindow& w) { w.mnuVersion_Click(); }},
    {"mnuDivider2", nullptr, "", Kind::Separator, nullptr},
    {"mPopExit", "E&xit", "", Kind::Item, [](LauncherWindow& w) { w.mPopExit_Click(); }},
};

constexpr int kHelpContext = 4200;

// How often the Launcher looks whether a tray is there.
constexpr int kTrayLookMs = 1000;

} // namespace

bool popsMenuOnActivation(QSystemTrayIcon::ActivationReason reason) { return reason == QSystemTrayIcon::Trigger; }

// The member m_programFolder is declared before m_ini and so is set first; the initializer of
// m_ini reads the member, not the parameter that has been moved from. Nothing here reads settings
// or shows an icon.
LauncherWindow::LauncherWindow(QString programFolder, Prompts& prompts, HelpViewer& help, QWidget* parent)
    : QWidget(parent)
    , startProgram(&ProcessRunner::StartDetached)
    , m_programFolder(std::move(programFolder))
    , m_prompts(prompts)
    , m_help(help)
    , m_ini(ProcessRunner::JoinPath(m_programFolder, QStringLiteral("Tarvik2.ini")))
{
    m_picture = QPixmap::fromImage(readOwnPicture(ProcessRunner::JoinPath(m_programFolder, QStringLiteral("launcher.png")),
                                                  QStringLiteral("FormIconInTray Form_Load")));
    // A program folder without its picture still gets an icon that a tray shows.
    if (m_picture.isNull())
        m_picture = style()->standardIcon(QStyle::SP_ComputerIcon).pixmap(64, 64);
    setWindowTitle(kTitle);
    setWindowIcon(QIcon(m_picture));
    setToolTip(kTitle);
    setFixedSize(200, 120);
    buildMenu();
}

LauncherWindow::~LauncherWindow() = default;

// Makes the fixed entries once, in table order. The game entries are not in the table;
// readSettings fills them into m_games each time the menu is about to show.
void LauncherWindow::buildMenu()
{
    m_menu = new QMenu(this);
    m_menu->setObjectName(QStringLiteral("mPopupSys"));
    for (const MenuRow& row : kMenu) {
        // An empty parent string means the popup itself. Otherwise the search goes down from the
        // window through its nested children, so it finds a submenu by the name given to it in an
        // earlier pass.
        QMenu* parent = *row.parent ? findChild<QMenu*>(QLatin1String(row.parent)) : m_menu;
        const QString name = QLatin1String(row.name);
        if (row.kind == Kind::Submenu) {
            QMenu* sub = parent->addMenu(QString::fromUtf8(row.caption));
            sub->setObjectName(name);
            // The menu and the action that opens it share one name. Searches by type keep them
            // apart: findChild<QMenu*> gets the menu, action() gets its entry.
            sub->menuAction()->setObjectName(name);
            continue;
        }
        // Separators have a null caption, so they take the branch that never reads it.
        QAction* a = row.kind == Kind::Separator ? parent->addSeparator() : parent->addAction(QString::fromUtf8(row.caption));
        a->setObjectName(name);
        a->setCheckable(row.kind == Kind::Check);
        // The function pointer is copied into the lambda, so the connection does not depend on the
        // loop variable.
        if (row.run)
            connect(a, &QAction::triggered, this, [this, run = row.run] { run(*this); });
    }
    m_games = findChild<QMenu*>(QStringLiteral("mnuGames"));
    // Every opening shows what the editor has stored since the last.
    connect(m_menu, &QMenu::aboutToShow, this, &LauncherWindow::readSettings);
}

// Searches the submenus' entries as well and returns null for an unknown name. Fixed entries last
// as long as the menu, but a game's entry is deleted at the next read of the settings, so its
// pointer must not be kept.
QAction* LauncherWindow::action(const QString& name) const
{
    for (QAction* a : m_menu->findChildren<QAction*>())
        if (a->objectName() == name)
            return a;
    return nullptr;
}

bool LauncherWindow::Form_Load()
{
    // Held in a member, not a local, so that the instance object lives as long as the window and
    // not just for this call.
    m_instance = std::make_unique<SingleInstance>(m_programFolder, QStringLiteral("Launcher"));
    if (!m_instance->acquire()) {
        m_prompts.message(QStringLiteral("The Launcher is already running buddy. It's that silly space shuttle icon in the "
                                         "system tray."),
                          Prompts::OKOnly, Prompts::Information, QStringLiteral("Already running"));
        return false;
    }
    m_instance->sayIfUnchecked(m_prompts, QStringLiteral("the Launcher"));
    if (ProcessRunner::FindProgram(m_programFolder, QStringLiteral("TarvikTwo.exe")).isEmpty()) {
        m_prompts.message(QStringLiteral("Sorry, but the Launcher requires Tarvik Two to run correctly. Make sure that "
                                         "Launcher is in the same directory as TarvikTwo"),
                          Prompts::OKOnly, Prompts::Critical, QStringLiteral("Tarvik Two not detected"));
        return false;
    }
    if (!QFileInfo::exists(m_ini.path())) {
        m_prompts.message(QStringLiteral("Sorry, but the Launcher requires that you've setup your preferences in Tarvik "
                                         "Two. Make sure that Launcher is in the same directory as Tarvik2.ini"),
                          Prompts::OKOnly, Prompts::Critical, QStringLiteral("Tarvik Two incorrectly setup"));
        return false;
    }
    // One that stands there but cannot be read is said once; the Launcher runs on defaults and writes none.
    startOnDefaultsIfUnreadable(m_ini.path(), m_prompts);

    // Comes before readSettings, which ends by copying the settings' menu state onto the actions;
    // the stored warning check is therefore already there to be shown.
    GetWakeUp(m_ini, m_settings);
    readSettings();
    // From here on Form_Unload may write the wake-up warning. After a start that ended early the
    // flag stays false, and a default is not written over the stored value.
    m_loaded = true;

    // Called directly so that the icon or the window appears at once and not after the timer's
    // first interval.
    followTray();
    // A tray's program can end and another can start while the Launcher runs, and Qt tells neither: the
    // Launcher looks again every so often, so that it is never left without an icon or a window.
    m_trayWatch = new QTimer(this);
    m_trayWatch->setInterval(kTrayLookMs);
    connect(m_trayWatch, &QTimer::timeout, this, &LauncherWindow::followTray);
    m_trayWatch->start();
    return true;
}

bool LauncherWindow::hasTrayIcon() const { return m_tray && m_tray->isVisible(); }

// Acts only on a change. The tray icon object is made the first time a tray is seen, then hidden
// and shown again as trays go and come.
void LauncherWindow::followTray()
{
    if (m_unloaded)
        return;
    const bool available = QSystemTrayIcon::isSystemTrayAvailable();
    // An empty m_inTray equals neither true nor false, so the first call always goes on. Later,
    // with m_inTray true and a tray still there, the call ends here and does not disturb the icon.
    if (m_inTray == available)
        return;
    m_inTray = available;
    if (!available) {
        if (m_tray)
            m_tray->hide();
        showStandIn();
        return;
    }
    if (!m_tray) {
        m_tray = new QSystemTrayIcon(QIcon(m_picture), this);
        m_tray->setToolTip(kTitle);
        // Qt opens this menu itself on a right click, without passing through openMenu and its
        // checks.
        m_tray->setContextMenu(m_menu);
        connect(m_tray, &QSystemTrayIcon::activated, this, &LauncherWindow::trayActivated);
    }
    m_tray->show();
    hide();
}

// Without a tray the Launcher would run on unseen, with no way to use or end it. The window sits where a
// tray would be, placed by the program so that no window manager asks the user where to put it.
void LauncherWindow::showStandIn()
{
    if (const QScreen* screen = QGuiApplication::primaryScreen()) {
        const QRect area = screen->availableGeometry();
        // On an available area of 1920 by 1040 from the origin, right() is 1919 and bottom() is
        // 1039; a frame of 200 by 120 then goes to x 1679 and y 859.
        move(area.right() - frameGeometry().width() - 40, area.bottom() - frameGeometry().height() - 60);
    }
    show();
}

void LauncherWindow::Form_Unload()
{
    if (m_unloaded)
        return;
    // Set before anything else, so that a second call arriving during the steps below returns at
    // once and followTray no longer brings up an icon or window.
    m_unloaded = true;
    if (m_loaded)
        SaveWakeUp(m_ini, m_settings);
    m_menu->hide();
    // The timer is null when Form_Load ended early or was not called.
    if (m_trayWatch)
        m_trayWatch->stop();
    if (m_tray) {
        m_tray->hide();
        // m_tray is a QPointer and becomes null with this delete, so hasTrayIcon can still be
        // called and gives false.
        delete m_tray;
    }
    hide();
    // Comes last, so that whoever receives it finds the setting written and the icon gone.
    emit ended();
}

void LauncherWindow::readSettings()
{
    LoadLauncherSettings(m_ini, m_settings);
    // Also deletes the old game actions, which belong to this menu, together with their
    // connections.
    m_games->clear();
    const QStringList& games = m_settings.menu.gameCaptions;
    // Counts from 1 to match mnuGameArray_Click: games[0] becomes "mnuGameArray(1)" and passes 1
    // when chosen.
    for (int i = 1; i <= games.size(); ++i) {
        QAction* a = m_games->addAction(games[i - 1]);
        a->setObjectName(QStringLiteral("mnuGameArray(%1)").arg(i));
        connect(a, &QAction::triggered, this, [this, i] { mnuGameArray_Click(i); });
    }
    showSettings();
}

// Copies the menu state one way, from the settings to the actions. It uses what action() returns
// directly, so each name here must be that of a row in kMenu.
void LauncherWindow::showSettings()
{
    const LauncherMenu& m = m_settings.menu;
    m_games->menuAction()->setText(m.gamesCaption);
    m_games->menuAction()->setEnabled(m.gamesEnabled);
    action(QStringLiteral("mnuLaunchTarvik2(1)"))->setVisible(m.programFilesVisible);
    action(QStringLiteral("mnuUseQoption"))->setVisible(m.useQoptionVisible);
    const std::pair<const char*, bool> checks[] = {
        {"mnuActiveMenu", m.activeMenu},   {"mnuAlwaysDownload", m.alwaysDownload}, {"mnuUseQoption", m.useQoption},
        {"mnuUseWakeWarning", m.useWakeWarning}, {"mnuDisappear", m.disappear},
    };
    // setChecked does not emit triggered, so showing a state cannot run a toggle command. It also
    // overrides the flip Qt makes on a click, leaving the settings to decide.
    for (const auto& [name, on] : checks)
        action(QLatin1String(name))->setChecked(on);
}

// Opens nothing while a game is being run or after unloading. popup returns at once, and its
// aboutToShow signal has the settings read before the menu appears.
void LauncherWindow::openMenu(const QPoint& where)
{
    if (m_running || m_unloaded)
        return;
    m_menu->popup(where);
}

void LauncherWindow::trayActivated(QSystemTrayIcon::ActivationReason reason)
{
    if (popsMenuOnActivation(reason))
        openMenu(QCursor::pos());
}

// ---- the stand-in window ------------------------------------------------------------------------

void LauncherWindow::paintEvent(QPaintEvent*)
{
    QPainter p(this);
    // A 64 by 64 picture in the 200 by 120 window is drawn at 68, 28. A picture larger than the
    // window gets a negative offset and is cut equally on both sides.
    p.drawPixmap((width() - m_picture.width()) / 2, (height() - m_picture.height()) / 2, m_picture);
}

// A press alone does nothing: the menu opens on the release, as it does over the tray icon.
void LauncherWindow::mousePressEvent(QMouseEvent* event) { event->accept(); }

void LauncherWindow::mouseReleaseEvent(QMouseEvent* event)
{
    if (event->button() == Qt::LeftButton || event->button() == Qt::RightButton)
        openMenu(event->globalPosition().toPoint());
    event->accept();
}

void LauncherWindow::enterEvent(QEnterEvent* event)
{
    // Only 0 opens the menu on mere pointing; any other stored value, -1 or a hand-edited 1, waits
    // for a click.
    if (m_settings.RequireMouseDown == 0)
        openMenu(event->globalPosition().toPoint());
    QWidget::enterEvent(event);
}

void LauncherWindow::closeEvent(QCloseEvent* event)
{
    // Closing is never refused. If a download is being waited for, runGame sees m_unloaded
    // afterwards and does not start the game.
    Form_Unload();
    event->accept();
}

// ---- commands -----------------------------------------------------------------------------------

void LauncherWindow::reportCannotStart(const QString& program)
{
    logError(QStringLiteral("mnuLaunchTarvik2_Click"), 0, QStringLiteral("Could not start ") + program);
    LaunchMessages::show(m_prompts, LaunchMessages::cannotStart(program));
}

void LauncherWindow::mnuLaunchTarvik2_Click(int Index)
{
    if (Index == 0) {
        const QString found = ProcessRunner::FindProgram(m_programFolder, QStringLiteral("TarvikTwo.exe"));
        // When the program is not found this path serves only to name it in the message; the test
        // below then skips the start.
        const QString program = found.isEmpty() ? ProcessRunner::JoinPath(m_programFolder, QStringLiteral("TarvikTwo")) : found;
        if (found.isEmpty() || !ProcessRunner::StartDetached(program, {}, m_programFolder))
            reportCannotStart(program);
        return;
    }
    // FilesDirectory is treated as a command line: its first word is the program, the rest its
    // arguments. An empty setting does nothing and shows no message.
    QStringList words = ProcessRunner::SplitCommandLine(m_settings.FilesDirectory);
    if (words.isEmpty())
        return;
    const QString program = words.takeFirst();
    if (!ProcessRunner::StartDetached(program, words, m_programFolder))
        reportCannotStart(program);
}

void LauncherWindow::toggle(LauncherOption option)
{
    ToggleLauncherOption(m_ini, m_settings, option);
    showSettings();
}

void LauncherWindow::mnuAlwaysDownload_Click() { toggle(LauncherOption::AlwaysDownload); }
void LauncherWindow::mnuUseQoption_Click() { toggle(LauncherOption::UseQdownload); }
void LauncherWindow::mnuDisappear_Click() { toggle(LauncherOption::Disappear); }
void LauncherWindow::mnuActiveMenu_Click() { toggle(LauncherOption::RequireMouseDown); }

// Only the check changes; the key is written when the Launcher ends.
void LauncherWindow::mnuUseWakeWarning_Click()
{
    // The question before a download reads this same field, so the change counts from the next
    // game on, before it is ever written.
    m_settings.menu.useWakeWarning = !m_settings.menu.useWakeWarning;
    showSettings();
}

void LauncherWindow::mnuHowUseLauncher_Click() { m_help.showContext(kHelpContext); }

void LauncherWindow::mnuVersion_Click()
{
    m_prompts.message(QStringLiteral("Tarvik Two Launcher - version 2.3"), Prompts::OKOnly, Prompts::Information,
                      QStringLiteral("About Tarvik Two Launcher"));
}

void LauncherWindow::mPopExit_Click() { Form_Unload(); }

// ---- running a game -----------------------------------------------------------------------------

void LauncherWindow::reportRunProblem(bool notFound)
{
    m_prompts.message(notFound ? LaunchMessages::kNotFoundText : kCannotRunText, Prompts::OKOnly, Prompts::Exclamation,
                      kTrappedTitle);
}

void LauncherWindow::mnuGameArray_Click(int Index)
{
    // The count can shrink between two reads of the settings, so the index is checked against the
    // present one. m_running keeps a second game from starting while runDownload lets events
    // through.
    if (m_running || Index < 1 || Index > m_settings.GameArrayNum)
        return;
    // The icon and the menu do nothing while a download is waited for.
    m_running = true;
    // Needed besides m_running because the tray's right click does not go through openMenu.
    m_menu->setEnabled(false);
    // Runs on every way out of this method, so each early return in runGame leaves the menu usable
    // again.
    const auto idle = qScopeGuard([this] {
        m_running = false;
        m_menu->setEnabled(true);
    });
    runGame(Index);
}

// Downloads first if asked, and goes on to the game only when the download succeeded; each earlier
// return leaves the game unstarted.
void LauncherWindow::runGame(int Index)
{
    const char* tag = "mnuGameArray_Click";
    const LauncherSettings& s = m_settings;
    // Copied before the download, during which events are handled, so the game started is the one
    // chosen even if the lists are replaced. The lists start at 0, hence Index - 1.
    const QString commandLine = s.GamePaths.value(Index - 1);
    const QString folder = s.GameDirPaths.value(Index - 1);
    const QString joystickFile = s.GameJoystickFiles.value(Index - 1);

    if (s.alwaysDownloadOn()) {
        const DownloadCommand::Download run =
            DownloadCommand::buildDownload(s.LoaderPath, joystickFile, s.useQOn(), s.WinLoadUse, s.WinLoadString);
        // Started on the controller's old program, the game would not do what the user expects.
        if (run.program.isEmpty()) {
            logError(QLatin1String(tag), 0, QStringLiteral("The downloader was not found: ") + s.LoaderPath);
            reportRunProblem(true);
            return;
        }
        DownloadCommand::RunSteps steps;
        // With the warning off this answers true without asking. A No gives false, and runDownload
        // then returns empty before starting the downloader.
        steps.wakeUpAnswered = [this] { return !m_settings.menu.useWakeWarning || LaunchMessages::askWakeUp(m_prompts); };
        steps.noteError = [tag](const QString& why) { logError(QLatin1String(tag), 0, why); };
        const std::optional<DownloadCommand::Outcome> outcome = DownloadCommand::runDownload(run, steps);
        if (!outcome)
            return;
        // A downloader that is there and will not start is no fault of the game's: the message names it and
        // where its path is set.
        if (!outcome->process.started) {
            logError(QLatin1String(tag), 0,
                     QStringLiteral("The downloader could not be started: ") + run.program + QStringLiteral(": ")
                         + outcome->process.startError);
            // A downloader that proves missing only at its start gets the same message as one not
            // found beforehand; other causes get the message that names its setting.
            if (GameStart::gameStartProblem(run.workingFolder, run.program) == GameStart::Problem::NotFound) {
                reportRunProblem(true);
                return;
            }
            LaunchMessages::show(m_prompts, LaunchMessages::downloaderNotStarted(s.LoaderPath, s.LoaderSetting, true));
            return;
        }
        // Asked to end while the downloader ran (the window closed, the session ending, a terminate
        // signal): the downloader has had its end, and the Launcher ends now without the game.
        if (outcome->process.quitMeanwhile || m_unloaded) {
            // Does the ending when only a quit was asked for; if closing the window has already
            // unloaded, the call returns at once.
            Form_Unload();
            return;
        }
        // The game would run on whatever the controller held before: it waits until a download works.
        if (!DownloadCommand::succeeded(*outcome)) {
            const QString text = DownloadCommand::gameNotStartedText(*outcome, run.program);
            logError(QLatin1String(tag), 0, text);
            m_prompts.message(text, Prompts::OKOnly, Prompts::Exclamation, DownloadCommand::kDownloadFailedTitle);
            return;
        }
    }

    const GameStart::Start started = GameStart::startGame(commandLine, folder, startProgram);
    if (started.problem != GameStart::Problem::None) {
        logError(QLatin1String(tag), 0, started.reason);
        reportRunProblem(started.problem == GameStart::Problem::NotFound);
        return;
    }
    // Reached only once the game has started, so after a failed start the Launcher stays, whatever
    // this option says.
    if (s.disappearOn())
        Form_Unload();
}
