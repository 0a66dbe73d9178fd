#include "preferences/Preferences.h"

#include "launching/DownloadCommand.h"
#include "platform/HelpViewer.h"
#include "platform/desktop/DesktopKeyboard.h"
#include "platform/Prompts.h"
#include "platform/StepResult.h"
#include "platform/Twips.h"
#include "platform/TextBox.h"
#include "preferences/AppsTab.h"
#include "preferences/ColoursTab.h"
#include "preferences/FavouritesTab.h"
#include "preferences/FileLocationsTab.h"
#include "preferences/GamesTab.h"
#include "preferences/OptionsTabs.h"
#include "preferences/PreferencesTooltips.h"
#include "preferences/PreferencesHost.h"
#include "preferences/StickyTab.h"
#include "settings/AppState.h"
#include "settings/RememberedLists.h"
#include "settings/SettingsKeys.h"

#include <QApplication>
#include <QCloseEvent>
#include <QComboBox>
#include <QLineEdit>
#include <QKeyEvent>
#include <QPointer>
#include <QPushButton>
#include <QScreen>
#include <QTabBar>
#include <QTabWidget>

namespace {

constexpr const char* kTabCaptions[Preferences::kTabCount] = {
    "&File locations", "&Colours/Fonts", "&Apps", "Fa&vourites", "&Games", "&Open/Save/Undo", "&Miscellaneous",
    "&Sticky",
};

// The help context of each tab but the last, whose help is the downloader's own.
constexpr int kFirstHelpContext = 5305;
constexpr int kHelpContextStep = 5;

using Step = Preferences::Step;

// ---- Loading ----
constexpr Step kLoadSteps[] = {
    {1, [](Preferences& p) {
         p.fileLocations->fillText1(p.state().fileLocations.B50LoadPath);
         return StepResult();
     }},
    {2, [](Preferences& p) {
         // The downloader's own options matter only while downloads go through it.
         p.SSTab1->setTabVisible(Preferences::kStickyTab, DownloadCommand::isWinLoad(p.state().fileLocations.B50LoadPath));
         return StepResult();
     }},
    {3, [](Preferences& p) {
         p.fileLocations->fillText(p.fileLocations->Text2, p.state().fileLocations.ProgramFilesPath);
         p.fileLocations->fillText(p.fileLocations->Text15, p.state().fileLocations.CTFJPath);
         return StepResult();
     }},
    {4, [](Preferences& p) {
         const Hardware& h = p.state().hardware;
         FileLocationsTab& tab = *p.fileLocations;
         tab.fillList(tab.ComboJoystick, h.JoyName);
         tab.fillList(tab.ComboThrottle, h.ThrottleName);
         tab.fillList(tab.ComboRudders, h.RudderName);
         return StepResult();
     }},
    {5, [](Preferences& p) {
         p.fileLocations->fillText(p.fileLocations->Text10, p.state().fileLocations.CandCCPath);
         return StepResult();
     }},
    {6, [](Preferences& p) {
         // The flag tells the opener of this opening only.
         p.state().changeFlags.FontChanged = 0;
         return StepResult();
     }},
    {7, [](Preferences& p) {
         p.options->fill();
         return StepResult();
     }},
    {8, [](Preferences& p) {
         GetColours(p.state());
         return StepResult();
     }},
    {9, [](Preferences& p) {
         p.colours->AddColourTabStuff();
         return StepResult();
     }},
    {10, [](Preferences& p) {
         p.UpdateTooltips();
         return StepResult();
     }},
    {11, [](Preferences& p) {
         p.fileLocations->GetPreviousLoaders();
         return StepResult();
     }},
    {12, [](Preferences& p) {
         p.SSTab1->setCurrentIndex(0);
         return StepResult();
     }},
    {13, [](Preferences& p) {
         p.setWindowFlag(Qt::WindowStaysOnTopHint, true);
         return StepResult();
     }},
};

// ---- Activation ----
constexpr Step kActivateSteps[] = {
    {1, [](Preferences& p) {
         // A change of tab runs that tab's selection; the tab already current runs none.
         p.SSTab1->setCurrentIndex(p.startTab(p.state().dialogs.PreferencesStartTab));
         return StepResult();
     }},
    {2, [](Preferences& p) {
         if (p.SSTab1->currentIndex() == 0)
             p.fileLocations->Text1->setFocus();
         return StepResult();
     }},
};

// ---- Tab selection: what each tab fills when it becomes current, by tab ----
constexpr Step kColoursSelection[] = {
    {1, [](Preferences& p) {
         p.colours->select();
         return StepResult();
     }},
};
// The focus goes to a tab's first box when that box can take it, else to the tab strip, so that Enter
// presses OK rather than the button next in the focus chain.
void focusIfEnabled(Preferences& p, QWidget* box)
{
    if (box->isEnabled())
        box->setFocus();
    else
        p.SSTab1->tabBar()->setFocus();
}
constexpr Step kAppsSelection[] = {
    {1, [](Preferences& p) {
         p.apps->select();
         return StepResult();
     }},
    {2, [](Preferences& p) {
         focusIfEnabled(p, p.apps->Text5);
         return StepResult();
     }},
};
// Favourites and Games: the tab filled from its list, or cleared when the list is empty; then the name box.
template <typename Page, Page* Preferences::*page>
constexpr Step kListSelection[] = {
    {1, [](Preferences& p) {
         (p.*page)->showTab();
         return StepResult();
     }},
    {2, [](Preferences& p) {
         focusIfEnabled(p, (p.*page)->nameBox());
         return StepResult();
     }},
};
constexpr Step kOpenSaveUndoSelection[] = {
    {1, [](Preferences& p) {
         focusIfEnabled(p, p.options->Text3);
         return StepResult();
     }},
};
constexpr Step kStickySelection[] = {
    {1, [](Preferences& p) {
         p.sticky->select();
         return StepResult();
     }},
};
using Selection = std::span<const Step>;
const std::array<Selection, Preferences::kTabCount> kTabSelections = {
    Selection(), // File locations: nothing
    kColoursSelection,
    kAppsSelection,
    kListSelection<FavouritesTab, &Preferences::favourites>,
    kListSelection<GamesTab, &Preferences::games>,
    kOpenSaveUndoSelection,
    Selection(), // Miscellaneous: nothing
    kStickySelection,
};

// ---- Help ----
constexpr Step kHelpSteps[] = {
    {1, [](Preferences& p) {
         const int tab = p.SSTab1->currentIndex();
         if (tab == Preferences::kStickyTab) {
             // The downloader's own help file has no viewer here; its read-me says it all.
             p.prompts().message(
                 QStringLiteral("There is no help in the help file for the Sticky tab. You should instead refer to the "
                                "ReadMe.txt file distributed with WinLoad for an explaination of the options on this tab"),
                 Prompts::OKOnly, Prompts::Information, QStringLiteral("See Orrin's ReadMe.txt file"));
             return StepResult();
         }
         HelpViewer* help = p.state().services.helpViewer;
         if (!help)
             return StepResult::failed(QStringLiteral("No help viewer"));
         help->showContext(kFirstHelpContext + kHelpContextStep * tab);
         return StepResult();
     }},
};

// ---- Commit and save ----
constexpr Step kUnloadSteps[] = {
    // Paths keep their case.
    {1, [](Preferences& p) {
         p.state().fileLocations.B50LoadPath = p.fileLocations->Text1->currentText();
         return StepResult();
     }},
    {2, [](Preferences& p) {
         p.state().fileLocations.ProgramFilesPath = p.fileLocations->Text2->text();
         return StepResult();
     }},
    {3, [](Preferences& p) {
         // The default files only once the Apps tab has shown them in this opening; else they stay as stored.
         if (p.apps->filled()) {
             p.state().fileLocations.ImageFilePath = p.apps->Text5->text();
             p.state().fileLocations.TextFilePath = p.apps->Text6->text();
         }
         return StepResult();
     }},
    {4, [](Preferences& p) {
         p.state().fileLocations.CTFJPath = p.fileLocations->Text15->text();
         return StepResult();
     }},
    {5, [](Preferences& p) {
         p.options->commitBeforeCaption();
         return StepResult();
     }},
    {6, [](Preferences& p) {
         p.host().setGamesCaption(p.state().options.GamesCaption);
         return StepResult();
     }},
    {7, [](Preferences& p) {
         p.options->commitAfterCaption();
         return StepResult();
     }},
    {8, [](Preferences& p) {
         p.state().options.FirstTimeUsed = 0;
         return StepResult();
     }},
    {9, [](Preferences& p) {
         FileLocationRules::SaveFilesPath(p.state());
         return StepResult();
     }},
    {10, [](Preferences& p) {
         AppState& s = p.state();
         SaveOptions(s);
         emit s.changed.options();
         emit s.changed.fileLocations();
         emit s.changed.hardware();
         return StepResult();
     }},
    {11, [](Preferences& p) {
         SaveColourScheme(p.state());
         return StepResult();
     }},
    {12, [](Preferences& p) {
         SaveApps(p.state());
         return StepResult();
     }},
    {13, [](Preferences& p) {
         SaveFavourites(p.state());
         // The games too: a name or program typed and closed with Enter or the close box never lost the
         // focus, and a browsed program is written here at the latest, so the Launcher runs what the menu runs.
         SaveGames(p.state());
         return StepResult();
     }},
    {14, [](Preferences& p) {
         p.fileLocations->history.SavePreviousLoaders();
         return StepResult();
     }},
    {15, [](Preferences& p) {
         // The part keys only once the tab has shown them in this opening: else they stay as stored.
         if (!p.state().winLoad.WinLoadString.isEmpty())
             WinLoad::SaveWinLoadStuff(p.state(), p.sticky->filled() ? &p.sticky->choices : nullptr);
         return StepResult();
     }},
    {16, [](Preferences& p) {
         // Only after every setting is saved; a running timer keeps its minute count.
         p.host().setAutoSaveTimer(p.state().options.AutoSaveEnabled == 1);
         return StepResult();
     }},
    {17, [](Preferences& p) {
         if (p.state().changeFlags.HardwareChanged == 1)
             p.host().HardwareHasChanged();
         return StepResult();
     }},
    {18, [](Preferences& p) {
         p.state().windows.setUnloaded(ToolWindow::Preferences, &p);
         return StepResult();
     }},
};

} // namespace

Preferences::Preferences(AppState& state, Prompts& prompts, PreferencesHost& host, QWidget* parent)
    : QDialog(parent), m_state(state), m_prompts(prompts), m_host(host)
{
    setObjectName(QStringLiteral("Preferences"));
    buildControls();
    // The dialog sees every key before the control with the focus does.
    qApp->installEventFilter(this);
}

Preferences::~Preferences() = default;

void Preferences::buildControls()
{
    setWindowTitle(QStringLiteral("Preferences"));
    setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowSystemMenuHint
                   | Qt::WindowCloseButtonHint | Qt::MSWindowsFixedSizeDialogHint);
    setFixedSize(Twips::rect(0, 0, 8010, 4440).size());

    SSTab1 = new QTabWidget(this);
    SSTab1->setObjectName(QStringLiteral("SSTab1"));
    SSTab1->setGeometry(Twips::rect(0, 0, 7995, 3975));
    // All eight tabs in one row, never scrolled.
    SSTab1->tabBar()->setUsesScrollButtons(false);
    SSTab1->tabBar()->setExpanding(false);
    QFont compact = SSTab1->tabBar()->font();
    if (compact.pointSizeF() > 8)
        compact.setPointSizeF(compact.pointSizeF() - 1);
    SSTab1->tabBar()->setFont(compact);
    SSTab1->setStyleSheet(QStringLiteral("QTabBar::tab { padding: 3px 3px; }"));
    for (int i = 0; i < kTabCount; ++i) {
        pages[i] = new QWidget;
        SSTab1->addTab(pages[i], QString::fromLatin1(kTabCaptions[i]));
    }
    fileLocations = new FileLocationsTab(*this, pages[0]);
    Command20 = fileLocations->Command20;
    colours = new ColoursTab(*this, pages[1]);
    apps = new AppsTab(*this, pages[2]);
    favourites = new FavouritesTab(*this, pages[3]);
    games = new GamesTab(*this, pages[4]);
    options = new OptionsTabs(*this, pages[5], pages[6]);
    sticky = new StickyTab(*this, pages[kStickyTab]);

    Command6 = new QPushButton(QStringLiteral("&Help"), this);
    Command6->setObjectName(QStringLiteral("Command6"));
    Command6->setGeometry(Twips::rect(5400, 4020, 1215, 375));
    Command3 = new QPushButton(QStringLiteral("&OK"), this);
    Command3->setObjectName(QStringLiteral("Command3"));
    Command3->setGeometry(Twips::rect(6720, 4020, 1215, 375));
    Command3->setDefault(true);

    setFixedTooltips(*this);

    connect(SSTab1, &QTabWidget::currentChanged, this, [this] { SSTab1_Click(); });
    connect(Command6, &QPushButton::clicked, this, [this] { Command6_Click(); });
    connect(Command3, &QPushButton::clicked, this, &QDialog::accept);

    // Centred on the screen it opens on.
    QScreen* screen = parentWidget() ? parentWidget()->screen() : QGuiApplication::primaryScreen();
    if (screen) {
        QRect place(QPoint(), size());
        place.moveCenter(screen->availableGeometry().center());
        move(place.topLeft());
    }
}

void Preferences::runSteps(const char* routine, std::span<const Step> steps)
{
    const QString tag = QStringLiteral("PREFS ") + QLatin1String(routine);
    for (const Step& step : steps)
        checkStep(m_state.lastError, StepTag(tag, step.number), step.run(*this));
}

void Preferences::Form_Load() { runSteps("Form_Load", kLoadSteps); }

void Preferences::Form_Activate() { runSteps("Form_Activate", kActivateSteps); }

void Preferences::SSTab1_Click()
{
    const int tab = SSTab1->currentIndex();
    if (tab < 0 || tab >= kTabCount)
        return;
    runSteps("SSTab1_Click", kTabSelections[std::size_t(tab)]);
    emit tabSelected(tab);
}

void Preferences::Command6_Click() { runSteps("Command6_Click", kHelpSteps); }

void Preferences::Form_Unload() { runSteps("Form_Unload", kUnloadSteps); }

void Preferences::UpdateTooltips() { ::UpdateTooltips(*this, m_state.options.OKtoShowToolTips); }

int Preferences::nextTab(int tab) const
{
    for (int i = 1; i <= kTabCount; ++i) {
        const int next = (tab + i) % kTabCount;
        if (SSTab1->isTabVisible(next))
            return next;
    }
    return tab;
}

int Preferences::startTab(int tab) const
{
    return tab >= 0 && tab < kTabCount && SSTab1->isTabVisible(tab) ? tab : 0;
}

bool Preferences::handleKey(QEvent* event)
{
    auto* key = static_cast<QKeyEvent*>(event);
    const Qt::KeyboardModifiers mods = key->modifiers() & ~Qt::KeypadModifier;
    if (key->key() == Qt::Key_Tab && mods == Qt::ControlModifier) {
        // Swallowed whole, so neither the tab bar nor the focused control moves on its own.
        if (event->type() == QEvent::ShortcutOverride)
            event->accept();
        else
            SSTab1->setCurrentIndex(nextTab(SSTab1->currentIndex()));
        return true;
    }
    if (key->key() == Qt::Key_Escape && mods == Qt::NoModifier && event->type() == QEvent::KeyPress) {
        reject();
        return true;
    }
    return false;
}

bool Preferences::eventFilter(QObject* watched, QEvent* event)
{
    const QEvent::Type type = event->type();
    if (type != QEvent::KeyPress && type != QEvent::ShortcutOverride)
        return false;
    // Keys reach the window before its widget: take each once, at the widget of this dialog.
    auto* widget = qobject_cast<QWidget*>(watched);
    if (!widget || widget->window() != this || !isVisible())
        return false;
    return handleKey(event);
}

void Preferences::showEvent(QShowEvent* event)
{
    QDialog::showEvent(event);
    if (m_activated)
        return;
    m_activated = true;
    Form_Activate();
}

void Preferences::closeEvent(QCloseEvent* event)
{
    // The close box and Alt+F4 close as OK does: the close is never refused.
    if (!m_committed)
        done(QDialog::Accepted);
    event->accept();
}

void Preferences::done(int result)
{
    if (!m_committed) {
        m_committed = true;
        Form_Unload();
    }
    QDialog::done(result);
}

void Preferences::reject()
{
    if (Command20)
        Command20->click();
}

void ShowPreferences(AppState& state, Prompts& prompts, PreferencesHost& host)
{
    QPointer<Preferences> dialog = new Preferences(state, prompts, host, askingWindow(host.frame()));
    dialog->Form_Load();
    state.windows.setLoaded(ToolWindow::Preferences, dialog);
    dialog->exec();
    // Released: the next opening starts from the design values again.
    delete dialog.data();
}
