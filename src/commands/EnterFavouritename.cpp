/*
 * Asks for the name under which a pair of files is kept as a favourite. The constructor builds the
 * window with the proposed name in its edit box, run shows it modally, and the OK handler stores
 * what was typed before closing. Cancel, or closing the window, stores nothing, so the caller gets
 * an empty string.
 */
#include "commands/EnterFavouritename.h"

#include "platform/TextBox.h"

#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QScreen>

namespace {
constexpr int kExplanationWidth = 360; // pixels
}

EnterFavouritename::EnterFavouritename(const QString& FavouriteSuggestedName, const QString& joystickFile,
                                       const QString& macroFile, QWidget* parent)
    : QDialog(parent, Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint
                          | Qt::WindowStaysOnTopHint)
{
    setWindowTitle(QStringLiteral("Enter a name to add to favourites"));
    setModal(true);

    Label1 = new QLabel(QStringLiteral("Enter a name"), this);
    Text1 = new TextBox(FavouriteSuggestedName, this);
    // Wrapped text has no natural width, so the minimum width set below keeps the explanation from
    // folding into a narrow column.
    Label2[1] = new QLabel(QStringLiteral(
        "This name will appear in the favourites menu, and from there you can click it to open up the two files "
        "below. You can also setup your Preferences so that these 2 files are loaded up everytime Tarvy starts."),
                           this);
    Label2[1]->setWordWrap(true);
    Label2[1]->setMinimumWidth(kExplanationWidth);
    Label2[0] = new QLabel(QStringLiteral("Joystick file:"), this);
    Label3 = new QLabel(joystickFile, this);
    Label4 = new QLabel(QStringLiteral("Macro file:"), this);
    Label5 = new QLabel(macroFile, this);
    for (QLabel* path : {Label3, Label5})
        path->setTextFormat(Qt::PlainText); // a file name is shown as it is, never as markup
    // Cancel is created before OK, so Tab goes from the name to Cancel and then to OK. Without
    // autoDefault, Enter still presses OK while Cancel has the focus.
    Command2 = new QPushButton(QStringLiteral("Cancel"), this);
    Command2->setAutoDefault(false);
    Command1 = new QPushButton(QStringLiteral("OK"), this);
    Command1->setDefault(true);

    const std::pair<QWidget*, const char*> names[] = {
        {Label1, "Label1"}, {Text1, "Text1"}, {Label2[1], "Label2_1"}, {Label2[0], "Label2_0"}, {Label3, "Label3"},
        {Label4, "Label4"}, {Label5, "Label5"}, {Command2, "Command2"}, {Command1, "Command1"}};
    for (const auto& [widget, name] : names)
        widget->setObjectName(QLatin1String(name));

    // The path labels size themselves to their text, and the window to them.
    auto* grid = new QGridLayout(this);
    grid->setSizeConstraint(QLayout::SetFixedSize);
    grid->addWidget(Label1, 0, 0);
    grid->addWidget(Text1, 0, 1);
    grid->addWidget(Label2[1], 1, 0, 1, 2);
    grid->addWidget(Label2[0], 2, 0);
    grid->addWidget(Label3, 2, 1);
    grid->addWidget(Label4, 3, 0);
    grid->addWidget(Label5, 3, 1);
    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(Command2);
    buttons->addWidget(Command1);
    grid->addLayout(buttons, 4, 0, 1, 2);

    connect(Command1, &QPushButton::clicked, this, &EnterFavouritename::Command1_Click);
    connect(Command2, &QPushButton::clicked, this, &EnterFavouritename::Command2_Click);
}

QString EnterFavouritename::run(const QString& FavouriteSuggestedName, const QString& joystickFile,
                                const QString& macroFile, QWidget* parent)
{
    // The result of exec is not needed: the chosen name is empty unless OK stored one.
    EnterFavouritename dialog(FavouriteSuggestedName, joystickFile, macroFile, parent);
    dialog.exec();
    return dialog.chosenName();
}


void EnterFavouritename::showEvent(QShowEvent* event)
{
    QDialog::showEvent(event);
    // Centres on the part of the screen that panels leave free. On a free area of 1920x1080 at the
    // origin, a 400x200 dialog goes to (959,539) - (199,99) = (760,440).
    if (const QScreen* s = screen())
        move(s->availableGeometry().center() - rect().center());
    Text1->setFocus(Qt::OtherFocusReason);
    Text1->selectAll();
}

// OK on an empty box closes the dialog as well, and run then returns the same empty string as for
// Cancel.
void EnterFavouritename::Command1_Click()
{
    // Exactly as typed: blanks alone are a name too.
    if (!Text1->text().isEmpty())
        m_chosenName = Text1->text();
    accept();
}

void EnterFavouritename::Command2_Click()
{
    reject();
}
