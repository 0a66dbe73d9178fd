/*
 * Shows the list of favourites with the selected one's name and files, and the favourite chosen
 * for autoload. Selecting a line runs List2_Click, which enables the entry's controls; edits go to
 * the model, and the list and labels are shown from it. UpdateFavouritesControls fills the page
 * and DisableFavouritesControls empties and greys it, both with IgnoreListChange set so that text
 * put in by code is not taken for a rename.
 */
#include "preferences/FavouritesTab.h"

#include "platform/TextBox.h"
#include "platform/Twips.h"
#include "platform/WindowHandler.h"
#include "preferences/Preferences.h"
#include "settings/AppState.h"

#include <QCheckBox>
#include <QGroupBox>
#include <QLabel>
#include <QListWidget>
#include <QPushButton>
#include <QSignalBlocker>

// The base is constructed before m_favourites and is handed it unbuilt, so ListPage's constructor
// may keep a reference to the model but must not use it yet.
FavouritesTab::FavouritesTab(Preferences& dialog, QWidget* page)
    : ListPage(dialog, m_favourites, page), m_favourites(dialog.state(), dialog.lists)
{
    List2 = buildList("Favourites", "List2");
    List2->parentWidget()->setObjectName(QStringLiteral("FavouritesFrame"));
    rowCaption("Name", 240);
    Text7 = rowBox("Text7", 240, false);
    rowCaption("Joystick file", 720);
    Text8 = rowBox("Text8", 720, true);
    // List2_Click leaves the two file boxes out when it enables the entry's controls; their files
    // are chosen with the Browse buttons.
    Text8->setEnabled(false);
    Command9 = rowButton("Command9", "Browse ...", 720);
    rowCaption("Macro file", 1200);
    Text9 = rowBox("Text9", 1200, true);
    Text9->setEnabled(false);
    Command10 = rowButton("Command10", "Browse ...", 1200);

    auto* frame = new QGroupBox(QStringLiteral("Make selected favourite the default for autoload"), page);
    frame->setObjectName(QStringLiteral("FrameDefaultGame"));
    frame->setGeometry(Twips::rect(3000, 1620, 4815, 1170));
    Label11 = new QLabel(frame);
    Label11->setObjectName(QStringLiteral("Label11"));
    Label11->setFrameShape(QFrame::Panel);
    Label11->setFrameShadow(QFrame::Sunken);
    Label11->setAutoFillBackground(true);
    Label11->setBackgroundRole(QPalette::Base);
    Label11->setEnabled(false);
    Label11->setGeometry(Twips::rect(120, 330, 3360, 330));
    Command14 = new QPushButton(QStringLiteral("Apply"), frame);
    Command14->setObjectName(QStringLiteral("Command14"));
    Command14->setAutoDefault(false);
    Command14->setGeometry(Twips::rect(3600, 330, 1095, 330));
    LoadAppCheckBox = new QCheckBox(QStringLiteral("AutoLoad when application starts"), frame);
    LoadAppCheckBox->setObjectName(QStringLiteral("LoadAppCheckBox"));
    // The box stands right of its caption.
    LoadAppCheckBox->setLayoutDirection(Qt::RightToLeft);
    LoadAppCheckBox->setGeometry(Twips::rect(120, 780, 4575, 300));
    Command13 = rowButton("Command13", "Remove", 2940);

    connect(List2, &QListWidget::currentRowChanged, this, [this] { List2_Click(); });
    connect(Text7, &TextBox::textChanged, this, [this] { Text7_Change(); });
    connectWhileWhole(&m_dialog, Text7, &TextBox::LostFocus, this, [this] { Text7_LostFocus(); });
    connect(Command9, &QPushButton::clicked, this, [this] { record("Command9_Click", Command9_Click()); });
    connect(Command10, &QPushButton::clicked, this, [this] { record("Command10_Click", Command10_Click()); });
    connect(Command14, &QPushButton::clicked, this, [this] { Command14_Click(); });
    connect(LoadAppCheckBox, &QCheckBox::toggled, this, [this] { LoadAppCheckBox_Click(); });
    connect(Command13, &QPushButton::clicked, this, [this] { Command13_Click(); });
}

void FavouritesTab::showAutoload()
{
    Label11->setText(m_favourites.label);
    // Without the blocker setChecked would emit toggled, and LoadAppCheckBox_Click would send the
    // tick straight back to the model it came from.
    const QSignalBlocker blocker(LoadAppCheckBox);
    LoadAppCheckBox->setChecked(m_favourites.ticked);
}

void FavouritesTab::UpdateFavouritesControls()
{
    // A plain flag, not a count: whichever of the two methods ends first sets it back to 0, so
    // they must not be nested.
    IgnoreListChange = 1;
    fillLines();
    showEntry();
    // Switched off before selectFirst, so that with no line selected the entry's controls stay
    // disabled.
    for (QWidget* w : std::initializer_list<QWidget*>{Text7, Command9, Command10})
        w->setEnabled(false);
    m_favourites.fillAutoload();
    showAutoload();
    LoadAppCheckBox->setEnabled(true);
    Command14->setEnabled(true);
    Command13->setEnabled(false);
    selectFirst(); // the selection enables the name, the Browses and Remove
    IgnoreListChange = 0;
}

void FavouritesTab::DisableFavouritesControls()
{
    IgnoreListChange = 1;
    // Clearing can change the current row and so run List2_Click; the controls are disabled after
    // it, so that has the last word.
    List2->clear();
    List2->setEnabled(false);
    for (TextBox* box : {Text7, Text8, Text9})
        box->setText(QString());
    Text7->setEnabled(false);
    m_favourites.clearAutoload();
    showAutoload();
    LoadAppCheckBox->setEnabled(false);
    for (QPushButton* b : {Command9, Command10, Command13, Command14})
        b->setEnabled(false);
    IgnoreListChange = 0;
}

void FavouritesTab::List2_Click()
{
    if (!selectLine())
        return;
    for (QWidget* w : std::initializer_list<QWidget*>{Text7, Command9, Command10, Command13})
        w->setEnabled(true);
}

void FavouritesTab::Text7_Change()
{
    if (IgnoreListChange)
        return;
    // The autoload keeps the name it had: a rename is not a new choice.
    m_model.setValue(ListModel::Name, Text7->text());
    showName(Text7->text());
}

void FavouritesTab::Text7_LostFocus()
{
    if (Text7->text().isEmpty())
        Text7->setText(QString::fromLatin1(FavouritesModel::kUnnamed)); // its change renames the entry
    // The text is read again here, after the replacement, so an emptied name is passed on as
    // kUnnamed and not as an empty string.
    m_favourites.leaveName(Text7->text());
}

StepResult FavouritesTab::Command9_Click()
{
    const QString ext = m_dialog.state().hardware.JoystickExtension;
    // One arg() fills both places: an extension of xyz gives "Joystick file (*.xyz)|*.xyz".
    return browseFile(QStringLiteral("Joystick file (*.%1)|*.%1").arg(ext), FavouritesModel::JoystickFile);
}

StepResult FavouritesTab::Command10_Click()
{
    const QString ext = m_dialog.state().hardware.MacroExtension;
    return browseFile(QStringLiteral("Macro file (*.%1)|*.%1").arg(ext), FavouritesModel::MacroFile);
}

void FavouritesTab::Command14_Click()
{
    m_favourites.apply();
    // apply() works on the model alone, so the label and the tick have to be shown again from it.
    showAutoload();
}

void FavouritesTab::LoadAppCheckBox_Click()
{
    m_favourites.setTicked(LoadAppCheckBox->isChecked());
}

void FavouritesTab::Command13_Click() { removeAsked("Command13_Click"); }
