#pragma once

#include "launcher/LauncherSettings.h"
#include "launching/GameStart.h"
#include "platform/files/IniFile.h"

#include <QPixmap>
#include <QPointer>
#include <QSystemTrayIcon>
#include <QWidget>

#include <memory>
#include <optional>

class HelpViewer;
class Prompts;
class QMenu;
class QTimer;
class SingleInstance;

// What the Launcher does with a click on its tray icon: Qt itself shows the context menu on a right
// click, so only the left click (Trigger) pops it here; double and middle clicks do nothing.
bool popsMenuOnActivation(QSystemTrayIcon::ActivationReason reason);

// The Launcher: an icon in the system tray whose menu starts Tarvik Two, opens the folder of joystick
// and macro files, toggles the Launcher's options and runs the user's games, each after a download of
// its joystick file when asked. Where the desktop has no tray, this window stands in for the icon: a
// small window with the picture whose clicks open the same menu and whose closing ends the Launcher. A
// tray that goes away later brings the window up; when one comes back, the icon goes back into it.
class LauncherWindow : public QWidget {
    Q_OBJECT
public:
    LauncherWindow(QString programFolder, Prompts& prompts, HelpViewer& help, QWidget* parent = nullptr);
    ~LauncherWindow() override;

    // The start-up checks, each ending the start with its message; then the settings and the icon.
    // False when the start ended.
    bool Form_Load();
    // Writes the wake-up warning, removes the icon and ends the Launcher; runs once, whoever asks.
    void Form_Unload();

    // The menu commands.
    void mnuLaunchTarvik2_Click(int Index);
    void mnuGameArray_Click(int Index);
    void mnuAlwaysDownload_Click();
    void mnuUseQoption_Click();
    void mnuUseWakeWarning_Click();
    void mnuDisappear_Click();
    void mnuActiveMenu_Click();
    void mnuHowUseLauncher_Click();
    void mnuVersion_Click();
    void mPopExit_Click();

    // A click on the tray icon.
    void trayActivated(QSystemTrayIcon::ActivationReason reason);

    QMenu* menu() const { return m_menu; }
    // A menu item by its name; a game is "mnuGameArray(i)".
    QAction* action(const QString& name) const;
    const LauncherSettings& settings() const { return m_settings; }
    // The icon is in a tray (the stand-in window is hidden then).
    bool hasTrayIcon() const;
    bool isUnloaded() const { return m_unloaded; }

    // Starts a game's program; the real start unless a test puts a recorder in front of it.
    GameStart::Starter startProgram;

signals:
    // The Launcher has unloaded: the program ends.
    void ended();

protected:
    void paintEvent(QPaintEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void enterEvent(QEnterEvent* event) override;
    void closeEvent(QCloseEvent* event) override;

private:
    void buildMenu();
    void readSettings();
    void showSettings();
    void openMenu(const QPoint& where);
    // Puts the icon in the tray when there is one, else shows the stand-in window.
    void followTray();
    void showStandIn();
    void toggle(LauncherOption option);
    void runGame(int Index);
    void reportRunProblem(bool notFound);
    void reportCannotStart(const QString& program);

    QString m_programFolder;
    Prompts& m_prompts;
    HelpViewer& m_help;
    IniFile m_ini;
    LauncherSettings m_settings;
    std::unique_ptr<SingleInstance> m_instance;
    QPixmap m_picture;
    QMenu* m_menu = nullptr;
    QMenu* m_games = nullptr;
    QPointer<QSystemTrayIcon> m_tray;
    QTimer* m_trayWatch = nullptr;
    std::optional<bool> m_inTray; // where the icon is: unknown until the start has looked
    bool m_loaded = false;
    bool m_unloaded = false;
    bool m_running = false;
};
