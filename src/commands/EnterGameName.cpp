/*
 * Collects a game's name, program, working directory and joystick file in four text boxes and
 * gives them back as one entry. A change in a box, typed or put there by a chooser button, goes to
 * m_rules, which then decides whether OK can be pressed. OK hands the four texts to m_rules before
 * it closes the dialog, and run reads the finished entry from the dialog only if it was accepted.
 * Two help buttons only show messages and leave the boxes alone.
 */
#include "commands/EnterGameName.h"
#include "editor/documents/FileReading.h"

#include "platform/Prompts.h"
#include "platform/TextBox.h"
#include "settings/AppState.h"

#include <QFileInfo>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QStyle>

// Shown through QString::fromLatin1, as are the other three help strings, so keep them to ASCII: a
// character stored as two UTF-8 bytes would appear as two wrong ones.
const char* const EnterGameName::kProgramHelp =
    "Make sure you have any command line switches in here if they're required. You can get this information by "
    "right clicking on the shortcut to the game and selecting properties."
    " For example, this is what mine is for Quake 2 .... "
    "D:\\Quake2\\quake2.exe +set cddir J:\\install\\data +set basedir d:\\QUAKE2";
const char* const EnterGameName::kProgramHelpTitle = "Important information ... ";
const char* const EnterGameName::kFolderHelp =
    "The working directory is usually the directory the game's exe file is in. You can get this information by "
    "right clicking on the shortcut to the game and selecting properties."
    " Copy the string from Start in to this text box.";
const char* const EnterGameName::kFolderHelpTitle = "About the working directory ... ";

namespace {

constexpr int kBoxWidth = 320; // pixels: room for a path with switches

// A style may have no question icon, and the button would then be blank, so it falls back to a "?"
// caption. The 16 pixel icon in a 24 pixel button leaves 4 pixels on each side.
QPushButton* helpButton(QWidget* parent)
{
    auto* button = new QPushButton(parent);
    const QIcon mark = parent->style()->standardIcon(QStyle::SP_MessageBoxQuestion);
    if (mark.isNull())
        button->setText(QStringLiteral("?"));
    else
        button->setIcon(mark);
    button->setIconSize(QSize(16, 16));
    button->setFixedSize(24, 24);
    button->setAutoDefault(false);
    return button;
}

QPushButton* plainButton(const QString& caption, QWidget* parent)
{
    auto* button = new QPushButton(caption, parent);
    // OK stays the one button Enter presses.
    button->setAutoDefault(false);
    return button;
}

} // namespace

// The state and the prompts are held by reference and used by the click handlers, so both must
// outlive the dialog.
EnterGameName::EnterGameName(AppState& state, Prompts& prompts, QWidget* parent)
    : QDialog(parent, Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint
                          | Qt::WindowStaysOnTopHint),
      m_state(state), m_prompts(prompts)
{
    setWindowTitle(QStringLiteral("Enter game details - click on the help buttons for information"));
    setModal(true);

    // Created row by row: that is the tab order.
    Label1 = new QLabel(QStringLiteral("Name of Game"), this);
    Text1 = new TextBox(QStringLiteral("eg. F22 ADF"), this);
    Label2 = new QLabel(QStringLiteral("Game path and name"), this);
    Text2 = new TextBox(QStringLiteral("eg. d:\\f22\\program\\_f22.exe"), this);
    Command1[0] = plainButton(QStringLiteral("Browse"), this);
    Command5 = helpButton(this);
    Label3[0] = new QLabel(QStringLiteral("Working directory"), this);
    Text3 = new TextBox(QStringLiteral("eg. d:\\f22\\program"), this);
    Command2 = plainButton(QStringLiteral("Select"), this);
    Command6 = helpButton(this);
    Label3[1] = new QLabel(QStringLiteral("Associated joystick file"), this);
    Text4 = new TextBox(QStringLiteral("eg. c:\\tm\\f22\\f22progs\\f22adf.f22"), this);
    Command1[1] = plainButton(QStringLiteral("Browse"), this);
    Label3[2] = new QLabel(QStringLiteral("Note: you can edit these later in Preferences on the Games tab"), this);
    Command4 = plainButton(QStringLiteral("Cancel"), this);
    Command3 = new QPushButton(QStringLiteral("OK"), this);
    Command3->setDefault(true);
    // OK starts disabled because the boxes hold only examples. Enter does nothing either until an
    // edit makes the rules allow OK, since a disabled default button is not clicked.
    Command3->setEnabled(false);

    const std::pair<QWidget*, const char*> names[] = {
        {Label1, "Label1"}, {Text1, "Text1"}, {Label2, "Label2"}, {Text2, "Text2"}, {Command1[0], "Command1_0"},
        {Command5, "Command5"}, {Label3[0], "Label3_0"}, {Text3, "Text3"}, {Command2, "Command2"},
        {Command6, "Command6"}, {Label3[1], "Label3_1"}, {Text4, "Text4"}, {Command1[1], "Command1_1"},
        {Label3[2], "Label3_2"}, {Command4, "Command4"}, {Command3, "Command3"}};
    for (const auto& [widget, name] : names)
        widget->setObjectName(QLatin1String(name));

    auto* grid = new QGridLayout(this);
    grid->setSizeConstraint(QLayout::SetFixedSize); // a fixed border
    for (TextBox* box : {Text1, Text2, Text3, Text4})
        box->setMinimumWidth(kBoxWidth);
    // The four rows: label, box, chooser, help.
    QWidget* const rows[4][4] = {{Label1, Text1, nullptr, nullptr},
                                 {Label2, Text2, Command1[0], Command5},
                                 {Label3[0], Text3, Command2, Command6},
                                 {Label3[1], Text4, Command1[1], nullptr}};
    for (int row = 0; row < 4; ++row)
        for (int column = 0; column < 4; ++column)
            if (QWidget* w = rows[row][column])
                grid->addWidget(w, row, column);
    grid->addWidget(Label3[2], 4, 0, 1, 4);
    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(Command4);
    buttons->addWidget(Command3);
    grid->addLayout(buttons, 5, 0, 1, 4);

    // Connected after the example texts are in: they are not edits.
    const struct {
        TextBox* text;
        GameDialogRules::Box box;
        const char* tag;
    } edits[] = {{Text1, GameDialogRules::Name, "Text1_Change"},
                 {Text2, GameDialogRules::Program, "Text2_Change"},
                 {Text3, GameDialogRules::WorkingDirectory, "Text3_Change"},
                 {Text4, GameDialogRules::JoystickFile, "Text4_Change"}};
    // Each lambda keeps its own copy of e, because the edits array is gone once the constructor
    // returns while the connections live as long as the dialog.
    for (const auto& e : edits)
        connect(e.text, &QLineEdit::textChanged, this, [this, e] { Text_Change(e.box, e.text, e.tag); });
    connect(Command1[0], &QPushButton::clicked, this, [this] { Command1_Click(0); });
    connect(Command1[1], &QPushButton::clicked, this, [this] { Command1_Click(1); });
    connect(Command2, &QPushButton::clicked, this, &EnterGameName::Command2_Click);
    connect(Command3, &QPushButton::clicked, this, &EnterGameName::Command3_Click);
    connect(Command4, &QPushButton::clicked, this, &EnterGameName::Command4_Click);
    connect(Command5, &QPushButton::clicked, this, &EnterGameName::Command5_Click);
    connect(Command6, &QPushButton::clicked, this, &EnterGameName::Command6_Click);
}

// Whether there is an entry rests on accepted(), not on what exec returns. Cancelling gives
// nullopt, which the caller can tell from any entry.
std::optional<GameEntry> EnterGameName::run(AppState& state, Prompts& prompts, QWidget* parent)
{
    EnterGameName dialog(state, prompts, parent);
    dialog.exec();
    if (!dialog.accepted())
        return std::nullopt;
    return dialog.game();
}


// The first example is selected whole, so that typing a name replaces it at once.
void EnterGameName::showEvent(QShowEvent* event)
{
    QDialog::showEvent(event);
    Text1->setFocus(Qt::OtherFocusReason);
    Text1->selectAll();
}

// Runs for typing and for setText from the choosers alike, so a chosen path counts as an edit. The
// rules must get the new text before they are asked about OK; the other way round, the button
// would lag one edit behind.
void EnterGameName::Text_Change(GameDialogRules::Box box, TextBox* text, const char* tag)
{
    m_rules.edited(box, text->text());
    Command3->setEnabled(m_rules.okEnabled());
}

// Serves both Browse buttons: Index 0 chooses the program and 1 the joystick file. No box is
// written until the choice has passed the checks.
void EnterGameName::Command1_Click(int Index)
{
    Prompts::FileDialog d;
    if (Index == 0) {
        // No initial folder: the dialog opens where the user last was.
        d.filter = GameDialogRules::programFilter();
        d.programs = true;
    } else {
        // Both settings are read at the click, so the dialog uses their current values.
        d.folder = m_state.fileLocations.ProgramFilesPath;
        d.filter = GameDialogRules::joystickFilter(m_state.hardware.JoystickExtension);
    }
    const std::optional<QString> chosen = m_prompts.openFile(d);
    // Only named here, the files are not read: a name with nothing there yet is kept as before, but what is
    // there must be a regular file (a FIFO or a device would block or never end the download and the start).
    if (!chosen || (QFileInfo::exists(*chosen) && !regularFileOrSaySo(m_prompts, *chosen)))
        return;
    if (Index == 1) {
        Text4->setText(*chosen);
        return;
    }
    Text2->setText(*chosen);
    // A working directory already typed or selected stays when another program is chosen. The
    // folder is derived only while the box still shows an example, and from the path just put in
    // Text2, so that box is set first.
    if (GameDialogRules::showsExample(Text3->text()))
        Text3->setText(GameDialogRules::workingFolderOf(Text2->text()));
}

void EnterGameName::Command2_Click()
{
    const std::optional<QString> folder =
        m_prompts.chooseFolder(QStringLiteral("Select your game's working directory"), QString());
    // Cancelled, or an item that is no folder of the file system.
    if (!folder || folder->isEmpty())
        return;
    // Unlike the program's Browse button, this replaces whatever the box holds, since the folder
    // was chosen outright.
    Text3->setText(*folder);
}

void EnterGameName::Command3_Click()
{
    // A disabled button emits no click, but a direct call of this handler would get past that, so
    // the state is tested here too.
    if (!Command3->isEnabled())
        return;
    // The texts are passed as they stand at this moment, including an example nobody touched. The
    // entry is made before the dialog closes, so it is ready when run continues after exec.
    m_rules.accept(Text1->text(), Text2->text(), Text3->text(), Text4->text());
    accept();
}

// Leaves m_rules without an accept call, so whatever was typed is dropped with the dialog.
void EnterGameName::Command4_Click()
{
    reject();
}

void EnterGameName::Command5_Click()
{
    m_prompts.message(QString::fromLatin1(kProgramHelp), Prompts::OKOnly, Prompts::Information,
                      QString::fromLatin1(kProgramHelpTitle));
}

void EnterGameName::Command6_Click()
{
    m_prompts.message(QString::fromLatin1(kFolderHelp), Prompts::OKOnly, Prompts::Information,
                      QString::fromLatin1(kFolderHelpTitle));
}
