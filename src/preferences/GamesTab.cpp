/*
 * Edits the games list through a ListModel, with the list handling inherited from ListPage.
 * Choosing a line selects the entry in the model and copies its fields into the boxes; typing in a
 * box goes back into the model at once and is saved when the box loses the focus. The Browse
 * handlers save straight away and return a result that is recorded under their name. While the
 * page fills or clears itself, IgnoreListChange keeps the text handlers from writing the boxes
 * back into the model.
 */
#include "preferences/GamesTab.h"

#include "platform/Prompts.h"
#include "platform/TextBox.h"
#include "platform/WindowHandler.h"
#include "preferences/Preferences.h"
#include "settings/AppState.h"

#include <QListWidget>
#include <QPushButton>

namespace {

constexpr const char* kProgramFilter = "Executables (*.exe)|*.exe|Batch files (*.bat)|*.bat|All files (*.*)|*.*";

} // namespace

// The base constructor receives m_games before that member is built, so it must not call the model
// yet.
GamesTab::GamesTab(Preferences& dialog, QWidget* page) : ListPage(dialog, m_games, page), m_games(dialog.state(), dialog.lists)
{
    List3 = buildList("Games", "List3");
    rowCaption("Name for menu", 240);
    // The order of the rowBox calls is binding, because showEntry puts field n into the nth box:
    // Text12 gets field 0, Text11 1, Text4 2 and Text13 3.
    Text12 = rowBox("Text12", 240, false);
    Command12 = rowButton("Command12", "Remove", 240);
    rowCaption("File that runs game", 720);
    Text11 = rowBox("Text11", 720, false);
    Text11->setEnabled(false);
    Command16 = rowButton("Command16", "Browse ...", 720);
    rowCaption("Working directory", 1200);
    Text4 = rowBox("Text4", 1200, true);
    Text4->setEnabled(false);
    Command15 = rowButton("Command15", "Browse ...", 1200);
    rowCaption("Joystick file", 1680);
    Text13 = rowBox("Text13", 1680, true);
    Text13->setEnabled(false);
    Command4 = rowButton("Command4", "Browse ...", 1680);

    connect(List3, &QListWidget::currentRowChanged, this, [this] { List3_Click(); });
    connect(Text12, &TextBox::textChanged, this, [this] { Text12_Change(); });
    connectWhileWhole(&m_dialog, Text12, &TextBox::LostFocus, this, [this] { Text12_LostFocus(); });
    connect(Text11, &TextBox::textChanged, this, [this] { Text11_Change(); });
    connectWhileWhole(&m_dialog, Text11, &TextBox::LostFocus, this, [this] { Text11_LostFocus(); });
    connect(Command16, &QPushButton::clicked, this, [this] { record("Command16_Click", Command16_Click()); });
    connect(Command15, &QPushButton::clicked, this, [this] { record("Command15_Click", Command15_Click()); });
    connect(Command4, &QPushButton::clicked, this, [this] { record("Command4_Click", Command4_Click()); });
    connect(Command12, &QPushButton::clicked, this, [this] { Command12_Click(); });
}

void GamesTab::UpdateGamesControls()
{
    IgnoreListChange = 1;
    // Also selects entry 0 in the model, which is the entry showEntry then reads.
    fillLines();
    showEntry();
    Text12->setEnabled(true);
    Text11->setEnabled(true);
    Text4->setEnabled(false);
    Text13->setEnabled(false);
    for (QPushButton* b : {Command16, Command15, Command4, Command12})
        b->setEnabled(false);
    selectFirst(); // the selection enables the buttons
    // Lowered only after selectFirst, whose signal runs List3_Click and sets the boxes once more.
    IgnoreListChange = 0;
}

void GamesTab::DisableGamesControls()
{
    // Without the flag, emptying Text12 and Text11 would run their handlers and write empty values
    // into the model.
    IgnoreListChange = 1;
    List3->clear();
    for (TextBox* box : {Text12, Text11, Text4, Text13}) {
        box->setText(QString());
        box->setEnabled(false);
    }
    List3->setEnabled(false);
    for (QPushButton* b : {Command16, Command15, Command4, Command12})
        b->setEnabled(false);
    IgnoreListChange = 0;
}

void GamesTab::List3_Click()
{
    // A line the model does not accept leaves the boxes and buttons as they are.
    if (!selectLine())
        return;
    for (QPushButton* b : {Command16, Command15, Command4, Command12})
        b->setEnabled(true);
}

void GamesTab::Text12_Change()
{
    if (IgnoreListChange)
        return;
    // An emptied name stays empty, on the list and on the menu.
    m_model.setValue(ListModel::Name, Text12->text());
    showName(Text12->text());
}

// Keystrokes change the model alone; one save follows when the user leaves the box.
void GamesTab::Text12_LostFocus() { m_model.save(); }

void GamesTab::Text11_Change()
{
    if (IgnoreListChange)
        return;
    // As typed: a path keeps its case, and the switches are the user's.
    m_model.setValue(GamesModel::Program, Text11->text());
}

void GamesTab::Text11_LostFocus() { m_model.save(); }

StepResult GamesTab::Command16_Click()
{
    // Unlike browseFile, this sets no folder first, so the chooser gets the one FileStuff already
    // holds.
    const Browsed chosen = browseForFile(m_dialog, QString::fromLatin1(kProgramFilter), true);
    if (!chosen.path)
        return chosen.result;
    m_model.setValue(GamesModel::Program, *chosen.path);
    Text11->setText(*chosen.path);
    // Written at once, so the Launcher runs the program the menu runs.
    m_model.save();
    return StepResult();
}

StepResult GamesTab::Command15_Click()
{
    const std::optional<QString> chosen =
        m_dialog.prompts().chooseFolder(QStringLiteral("Select the working directory for ") + Text12->text(), QString());
    StepResult result;
    if (chosen && !chosen->isEmpty()) {
        // A folder that storablePath refuses is not put in the model, and the result carries the
        // refusal back to record.
        result = storablePath(*chosen);
        if (result)
            m_model.setValue(GamesModel::Folder, *chosen);
    }
    // Also after a cancel: the box shows the folder and the section is written.
    Text4->setText(m_model.value(GamesModel::Folder));
    m_model.save();
    return result;
}

StepResult GamesTab::Command4_Click()
{
    // Read at each click, so it follows a stick chosen meanwhile. Both %1 marks take the
    // extension: b50 gives "Joystick file (*.b50)|*.b50".
    const QString ext = m_dialog.state().hardware.JoystickExtension;
    return browseFile(QStringLiteral("Joystick file (*.%1)|*.%1").arg(ext), GamesModel::JoystickFile);
}

// Not wrapped in record like the Browse handlers, because removeAsked records its own result under
// this tag.
void GamesTab::Command12_Click() { removeAsked("Command12_Click"); }
