#include "templates/HeadingDialog.h"

#include "platform/OneLineText.h"
#include "platform/Twips.h"
#include "settings/AppState.h"
#include "templates/StandardHeadings.h"

#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

Heading::Heading(AppState& state, QWidget* parent) : SmallDialog(parent, 4320, 2040), m_state(state)
{
    setObjectName(QStringLiteral("Heading"));
    setWindowTitle(QStringLiteral(" Insert heading"));
    setModal(true);

    Label1 = new QLabel(QStringLiteral("Select a heading or type a new one"), this);
    Combo1 = new QComboBox(this);
    Combo1->setEditable(true);
    // A typed heading is the answer, never a new entry of the list.
    Combo1->setInsertPolicy(QComboBox::NoInsert);
    // What the user types is the heading: no completion from the list, which would also make Enter pick an
    // entry that differs from the field only in case. Picking from the list is done in the list.
    Combo1->setCompleter(nullptr);
    OneLineText::keep(Combo1);
    Combo1->setMaxVisibleItems(16);
    Command1[1] = new QPushButton(QStringLiteral("Cancel"), this);
    Command1[0] = new QPushButton(QStringLiteral("OK"), this);
    name({{Label1, "Label1"}, {Combo1, "Combo1"}, {Command1[1], "Command1(1)"}, {Command1[0], "Command1(0)"}});
    // The whole width: the caption is wider in this desktop's font than the 2715 twips it was drawn in.
    Twips::placeTwips(Label1, 120, 120, 4140, 255);
    Twips::placeTwips(Combo1, 60, 480, 3315, 315);
    Twips::placeTwips(Command1[1], 3420, 1140, 855, 375);
    Twips::placeTwips(Command1[0], 3420, 1620, 855, 375);
    makeDefault(Command1[0], {Command1[1]});
    for (int i = 0; i < 2; ++i)
        connect(Command1[size_t(i)], &QPushButton::clicked, this, [this, i] { Command1_Click(i); });
    // The editable field keeps Enter to itself: it answers as the default button does.
    connect(Combo1->lineEdit(), &QLineEdit::returnPressed, Command1[0], &QPushButton::click);

    // Load.
    AddHeadingsToList(Combo1);
    m_state.windows.setLoaded(ToolWindow::Heading, this);
}

Heading::~Heading() { m_state.windows.setUnloaded(ToolWindow::Heading, this); }

void Heading::Form_Activate()
{
    if (!Combo1->hasFocus())
        Combo1->setFocus(Qt::OtherFocusReason);
}

void Heading::Command1_Click(int Index)
{
    if (Index == 0) {
        PromptText = Combo1->currentText();
        accept();
    } else if (Index == 1) {
        PromptText.clear();
        reject();
    }
}
