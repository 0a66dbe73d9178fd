/*
 * Builds the page of paths and controllers and carries every change straight into the AppState the
 * dialog hands out. A user's edit reaches a handler through a signal, and the handler reads the
 * widget back and stores its value. Filling by code goes the other way: signals are blocked, the
 * widget is set and the same handler is called directly. The file choosers share the dialog's
 * FileStuff, whose filter and kind are therefore set before each use. The download program also
 * passes through the history, which is saved first and then read back into its list.
 */
#include "preferences/FileLocationsTab.h"

#include "launching/DownloadCommand.h"
#include "platform/Prompts.h"
#include "platform/Twips.h"
#include "preferences/Preferences.h"
#include "preferences/PreferencesHost.h"
#include "settings/AppState.h"

#include <QComboBox>
#include <QEvent>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSignalBlocker>
#include <QTabWidget>
#include <QTimer>

namespace {

// The Browse buttons' filters and status-bar prompts.
constexpr const char* kProgramFilter = "Executables (*.exe)|*.exe|All files (*.*)|*.*";
constexpr const char* kBatchFilter = "Batch files (*.bat)|*.bat|Executables (*.exe)|*.exe|All files (*.*)|*.*";
// Programs run from Linux have no extension: CTFJ's filter offers every file too, after the programs.
constexpr const char* kCtfjFilter = "Executables (*.exe)|*.exe|All files (*.*)|*.*";
constexpr const char* kThrustmasterPrompt = "Locate Thrustmaster file";
constexpr const char* kCtfjPrompt = "Locate Orrin Vale's CTFJ";

template <std::size_t N>
QComboBox* fixedList(QWidget* parent, const char* name, const char* const (&items)[N])
{
    auto* list = new QComboBox(parent);
    list->setObjectName(QLatin1String(name));
    for (const char* item : items)
        list->addItem(QString::fromLatin1(item));
    // Qt makes the first item current as soon as it is added to an empty box, so the choice has to
    // be taken back after the loop.
    list->setCurrentIndex(-1); // nothing chosen until the dialog fills it
    return list;
}

} // namespace

// The history is declared before m_dialog and is built first, so it takes the state from the
// parameter and not from the member, which is not bound yet.
FileLocationsTab::FileLocationsTab(Preferences& dialog, QWidget* page)
    : QObject(page), history(dialog.state()), m_dialog(dialog)
{
    buildControls(page);
}

void FileLocationsTab::buildControls(QWidget* page)
{
    struct PathRow {
        const char* label;
        int top;
    };
    const auto label = [page](const char* text, int left, int top, int width) {
        // The captions are longer than their column: two lines centred on the row's box, not cut off.
        auto* l = new QLabel(QString::fromLatin1(text), page);
        l->setWordWrap(true);
        l->setAlignment(Qt::AlignLeft | Qt::AlignVCenter);
        // Labels are asked for 30 twips below their box: 150 gives a label from 45 to 495, which
        // reaches past the box's 120 to 450 on both sides.
        l->setGeometry(Twips::rect(left, top - 105, width, 450));
        return l;
    };
    const auto browseButton = [page](const char* name, int top) {
        auto* b = new QPushButton(QStringLiteral("Browse ..."), page);
        b->setObjectName(QLatin1String(name));
        // In a QDialog push buttons are auto-default, and Enter in a path box could then press a
        // Browse button.
        b->setAutoDefault(false);
        b->setGeometry(Twips::rect(6480, top, 1215, 330));
        return b;
    };
    const auto pathBox = [this, page](const char* name, int top) {
        auto* box = new QLineEdit(page);
        box->setObjectName(QLatin1String(name));
        box->setGeometry(Twips::rect(3360, top, 3000, 330));
        box->installEventFilter(this);
        return box;
    };

    label("Program used to download files to joystick", 120, 150, 3200);
    Text1 = new QComboBox(page);
    Text1->setObjectName(QStringLiteral("Text1"));
    Text1->setEditable(true);
    // Without this, Enter would add the typed text to the list as an item that the history file
    // does not hold.
    Text1->setInsertPolicy(QComboBox::NoInsert);
    Text1->setGeometry(Twips::rect(3360, 120, 3000, 330));
    // The filter goes on the inner line edit because eventFilter acts on a QLineEdit alone; the
    // line edit exists only once the box is editable.
    Text1->lineEdit()->installEventFilter(this);
    Command1 = browseButton("Command1", 120);

    label("Default location for joystick and macro files", 120, 600, 3200);
    Text2 = pathBox("Text2", 570);
    Command2 = browseButton("Command2", 570);

    label("Batch file that runs Thrustmaster DOS C&CC", 120, 1050, 3200);
    Text10 = pathBox("Text10", 1020);
    Command8 = browseButton("Command8", 1020);

    label("Location of CTFJ", 120, 1500, 3200);
    Text15 = pathBox("Text15", 1470);
    Command20 = browseButton("Command20", 1470);

    auto* frame = new QGroupBox(QStringLiteral("Select your Thrustmaster controllers"), page);
    frame->setGeometry(Twips::rect(120, 1920, 7575, 1080));
    const auto listColumn = [&](const char* caption, int left, QComboBox* list) {
        auto* l = new QLabel(QString::fromLatin1(caption), frame);
        l->setGeometry(Twips::rect(left, 300, 2200, 270));
        list->setGeometry(Twips::rect(left, 600, 2200, 330));
    };
    ComboJoystick = fixedList(frame, "ComboJoystick", FileLocationRules::kJoysticks);
    ComboThrottle = fixedList(frame, "ComboThrottle", FileLocationRules::kThrottles);
    ComboRudders = fixedList(frame, "ComboRudders", FileLocationRules::kRudders);
    listColumn("Joystick", 180, ComboJoystick);
    listColumn("Throttle", 2640, ComboThrottle);
    listColumn("Rudders", 5100, ComboRudders);

    // Connected after the lists have their items: the index changes made in fixedList would
    // otherwise run the handlers and store 0 and then -1 in the hardware settings.
    connect(ComboJoystick, &QComboBox::currentIndexChanged, this, [this] { ComboJoystick_Click(); });
    connect(ComboThrottle, &QComboBox::currentIndexChanged, this, [this] { ComboThrottle_Click(); });
    connect(ComboRudders, &QComboBox::currentIndexChanged, this, [this] { ComboRudders_Click(); });
    connect(Text1, &QComboBox::editTextChanged, this, [this] { Text1_Change(); });
    connect(Text2, &QLineEdit::textChanged, this, [this] { Text2_Change(); });
    connect(Text10, &QLineEdit::textChanged, this, [this] { Text10_Change(); });
    connect(Text15, &QLineEdit::textChanged, this, [this] { Text15_Change(); });
    connect(Command1, &QPushButton::clicked, this, [this] { Command1_Click(); });
    connect(Command2, &QPushButton::clicked, this, [this] { Command2_Click(); });
    connect(Command8, &QPushButton::clicked, this, [this] { Command8_Click(); });
    connect(Command20, &QPushButton::clicked, this, [this] { Command20_Click(); });
}


// Serves the path boxes and the line edit inside Text1. The box is the timer's context object, so
// a box destroyed before the timer fires gets no call.
bool FileLocationsTab::eventFilter(QObject* watched, QEvent* event)
{
    // A path box selects its whole text when it gets the focus, after the click that gave it.
    if (event->type() == QEvent::FocusIn)
        if (auto* box = qobject_cast<QLineEdit*>(watched))
            QTimer::singleShot(0, box, &QLineEdit::selectAll);
    // False passes the event on, so the box still handles its focus as usual.
    return false;
}

// ---- Handlers ----

void FileLocationsTab::ComboJoystick_Click()
{
    AppState& s = m_dialog.state();
    FileLocationRules::chooseJoystick(s.hardware, s.changeFlags, ComboJoystick->currentIndex());
}

// The position itself is the stored value: "WCS MkII" stores 2. The rudders work the same way,
// where "RCS" stores 2.
void FileLocationsTab::ComboThrottle_Click() { m_dialog.state().hardware.ThrottleName = qint16(ComboThrottle->currentIndex()); }

void FileLocationsTab::ComboRudders_Click() { m_dialog.state().hardware.RudderName = qint16(ComboRudders->currentIndex()); }

// Typing changes the path but adds nothing to the history; otherwise every keystroke would leave a
// half-typed entry there.
void FileLocationsTab::Text1_Change() { m_dialog.state().fileLocations.B50LoadPath = Text1->currentText(); }

// Paths keep their case and the folder gets no separator: every join adds its own.
void FileLocationsTab::Text2_Change() { m_dialog.state().fileLocations.ProgramFilesPath = Text2->text(); }

void FileLocationsTab::Text10_Change() { m_dialog.state().fileLocations.CandCCPath = Text10->text(); }

void FileLocationsTab::Text15_Change() { m_dialog.state().fileLocations.CTFJPath = Text15->text(); }

// Shows the prompt in the status panel and opens the chooser; the setting itself is left to the
// caller. Filter and kind are set on every call because other pages use the same FileStuff.
std::optional<QString> FileLocationsTab::browse(const QString& value, const char* filter, const char* prompt,
                                                bool programs)
{
    Prompts::FileDialog& d = m_dialog.FileStuff;
    d.filter = QString::fromLatin1(filter);
    d.programs = programs;
    m_dialog.host().setPanelText(QString::fromLatin1(prompt));
    // An empty setting leaves the folder of the last use in place, while a value without a "/"
    // sets it to empty.
    if (!value.isEmpty())
        d.folder = FileLocationRules::browseFolder(value);
    return m_dialog.prompts().openFile(d);
}

void FileLocationsTab::Command1_Click()
{
    AppState& s = m_dialog.state();
    const std::optional<QString> chosen = browse(s.fileLocations.B50LoadPath, kProgramFilter, kThrustmasterPrompt, true);
    if (!chosen)
        return;
    {
        // With signals on, the emptied text would run Text1_Change and wipe B50LoadPath.
        const QSignalBlocker blocker(Text1);
        Text1->clear();
        Text1->clearEditText();
    }
    // The path must be in the state before the history is saved, because SavePreviousLoaders takes
    // it from there and has no parameter for it.
    s.fileLocations.B50LoadPath = *chosen;
    fillText1(*chosen);
    // Once shown for WinLoad, the downloader's tab stays for the rest of this opening.
    if (DownloadCommand::isWinLoad(s.fileLocations.B50LoadPath))
        m_dialog.SSTab1->setTabVisible(Preferences::kStickyTab, true);
    // Saving comes before reading, so the list read back holds the new program; one already in the
    // history is not added again.
    history.SavePreviousLoaders();
    GetPreviousLoaders();
}

void FileLocationsTab::Command2_Click()
{
    AppState& s = m_dialog.state();
    const std::optional<QString> chosen =
        m_dialog.prompts().chooseFolder(QStringLiteral("Select your Thrustmaster programs directory"), QString());
    // An empty answer counts as a cancel and does not clear the folder.
    if (chosen && !chosen->isEmpty())
        s.fileLocations.ProgramFilesPath = *chosen;
    // Also after a cancel: the box shows the folder and the Launcher's command follows it.
    fillText(Text2, s.fileLocations.ProgramFilesPath);
    FileLocationRules::SaveFilesPath(s);
}

void FileLocationsTab::Command8_Click()
{
    browseInto(m_dialog.state().fileLocations.CandCCPath, Text10, kBatchFilter, kThrustmasterPrompt, false);
}

void FileLocationsTab::Command20_Click()
{
    browseInto(m_dialog.state().fileLocations.CTFJPath, Text15, kCtfjFilter, kCtfjPrompt, true);
}

// The value is a reference to the setting itself, so the choice lands in the state directly.
// Filling the box then runs its handler, which stores the box's text in the same setting. After a
// cancel neither is touched.
void FileLocationsTab::browseInto(QString& value, QLineEdit* box, const char* filter, const char* prompt, bool programs)
{
    const std::optional<QString> chosen = browse(value, filter, prompt, programs);
    if (!chosen)
        return;
    value = *chosen;
    fillText(box, *chosen);
}

void FileLocationsTab::GetPreviousLoaders()
{
    const QStringList entries = history.GetPreviousLoaders();
    const QSignalBlocker blocker(Text1);
    // Clearing the list and adding items both change the edit text, so it is put aside here. The
    // blocker keeps those passing texts out of B50LoadPath.
    const QString text = Text1->currentText();
    Text1->clear();
    Text1->addItems(entries);
    // Choosing no item empties the edit text as well, so the saved text can only go back after
    // this.
    Text1->setCurrentIndex(-1);
    Text1->setEditText(text);
}

// ---- Filling ----

void FileLocationsTab::fillText(QLineEdit* box, const QString& text)
{
    {
        // A line edit signals only when its text really changes. Blocking the signal and calling
        // the handler below makes it run exactly once, even for the same text.
        const QSignalBlocker blocker(box);
        box->setText(text);
    }
    if (box == Text2)
        Text2_Change();
    else if (box == Text10)
        Text10_Change();
    else if (box == Text15)
        Text15_Change();
}

void FileLocationsTab::fillText1(const QString& text)
{
    {
        // Blocked for the same reason as in fillText; Text1_Change is then called by hand.
        const QSignalBlocker blocker(Text1);
        Text1->setEditText(text);
    }
    Text1_Change();
}

void FileLocationsTab::fillList(QComboBox* list, int choice)
{
    // In the joystick list of five, 4 is the last valid choice and 5 selects nothing.
    const bool inList = choice >= 0 && choice < list->count();
    {
        const QSignalBlocker blocker(list);
        list->setCurrentIndex(inList ? choice : -1);
    }
    // A stored value outside the list chooses nothing and stays as stored.
    if (!inList)
        return;
    // When the choice is the JoyName already stored, chooseJoystick sets the matching extensions
    // again but does not raise HardwareChanged.
    if (list == ComboJoystick)
        ComboJoystick_Click();
    else if (list == ComboThrottle)
        ComboThrottle_Click();
    else
        ComboRudders_Click();
}
