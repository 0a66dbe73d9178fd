#pragma once

#include "platform/Prompts.h"
#include "preferences/ListTabs.h"

#include <QDialog>

#include <array>
#include <span>

class AppsTab;
class ColoursTab;
class FavouritesTab;
class FileLocationsTab;
class GamesTab;
class PreferencesHost;
class StickyTab;
class QPushButton;
class QTabWidget;
class StepResult;
struct AppState;

// The modal Preferences dialog: eight tabs of settings, Help and OK. It lives only while it is open, so
// every control starts from its design value; however it closes, it commits what its controls hold,
// saves the settings and applies what concerns the editor. There is no cancel.
class Preferences : public QDialog {
    Q_OBJECT
public:
    static constexpr int kTabCount = 8;
    static constexpr int kStickyTab = 7;

    Preferences(AppState& state, Prompts& prompts, PreferencesHost& host, QWidget* parent = nullptr);
    ~Preferences() override;

    AppState& state() const { return m_state; }
    Prompts& prompts() const { return m_prompts; }
    PreferencesHost& host() const { return m_host; }

    // Controls.
    QTabWidget* SSTab1 = nullptr;
    std::array<QWidget*, kTabCount> pages{};
    QPushButton* Command6 = nullptr; // "&Help"
    QPushButton* Command3 = nullptr; // "&OK", the default button
    // The window's cancel button, which Esc presses: the CTFJ Browse of the File locations tab.
    QPushButton* Command20 = nullptr;
    // The tabs' own controls and handlers.
    FileLocationsTab* fileLocations = nullptr;
    ColoursTab* colours = nullptr;
    StickyTab* sticky = nullptr;
    AppsTab* apps = nullptr;
    FavouritesTab* favourites = nullptr;
    GamesTab* games = nullptr;
    // The selected line and the filling flag the Favourites and Games tabs share.
    ListTabState lists;
    // The one file dialog the tabs' Browse buttons share: what one use sets stays for the next.
    Prompts::FileDialog FileStuff;

    // The dialog's routines, each a table of numbered steps; a failing step is recorded and the next runs.
    void Form_Load();
    void Form_Activate();
    void SSTab1_Click();
    void Command6_Click();
    void Form_Unload();

    // The tab Ctrl+Tab goes to from `tab`: the next one shown, after the last the first.
    int nextTab(int tab) const;
    // The tab an opening on `tab` shows: a hidden or unknown one gives way to the first.
    int startTab(int tab) const;

    // One numbered step of a routine.
    struct Step {
        int number;
        StepResult (*run)(Preferences&);
    };

signals:
    // A tab selection's steps have run, for the tab now current.
    void tabSelected(int tab);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
    void showEvent(QShowEvent* event) override;
    void closeEvent(QCloseEvent* event) override;

public slots:
    // Every way of closing ends here, and the commit runs once.
    void done(int result) override;
    // Esc: the cancel button's click; the dialog stays open.
    void reject() override;

private:
    void buildControls();
    void runSteps(const char* routine, std::span<const Step> steps);
    bool handleKey(QEvent* event);

    AppState& m_state;
    Prompts& m_prompts;
    PreferencesHost& m_host;
    bool m_activated = false;
    bool m_committed = false;
};

// Opens the dialog modally over the host's frame on tab PreferencesStartTab and returns once it has
// closed, committed and saved.
void ShowPreferences(AppState& state, Prompts& prompts, PreferencesHost& host);
