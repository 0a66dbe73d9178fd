#include "templates/RemPrompt.h"

#include "platform/files/IniFile.h"
#include "platform/OneLineText.h"
#include "platform/TextBox.h"
#include "platform/Twips.h"
#include "settings/AppState.h"

#include <QCheckBox>
#include <QPushButton>

SingleTextForm::SingleTextForm(AppState& state, QWidget* parent) : SmallDialog(parent, 5010, 1245), m_state(state)
{
    setObjectName(QStringLiteral("SingleTextForm"));
    setWindowTitle(QStringLiteral("  Enter your text ... today ..."));
    setModal(true);

    RichTextBox1 = new TextBox(this);
    OneLineText::keep(RichTextBox1);
    CheckAddCR = new QCheckBox(QStringLiteral("Add carriage return"), this);
    CheckAddCR->setToolTip(QStringLiteral("Note: This is ignored by Kestro"));
    Command2 = new QPushButton(QStringLiteral("Cancel"), this);
    Command1 = new QPushButton(QStringLiteral("OK"), this);
    name({{RichTextBox1, "RichTextBox1"}, {CheckAddCR, "CheckAddCR"}, {Command2, "Command2"}, {Command1, "Command1"}});
    Twips::placeTwips(RichTextBox1, 150, 180, 4725, 435);
    // Its caption needs more room in this desktop's font than the 1785 twips it was drawn in.
    Twips::placeTwips(CheckAddCR, 150, 780, 2940, 255);
    Twips::placeTwips(Command2, 3150, 720, 795, 375);
    Twips::placeTwips(Command1, 4020, 720, 855, 375);
    makeDefault(Command1, {Command2});

    // Load: the check box as last confirmed.
    CheckAddCR->setChecked(m_state.options.AddCRtoREM != 0);
    connect(Command1, &QPushButton::clicked, this, &SingleTextForm::Command1_Click);
    connect(Command2, &QPushButton::clicked, this, &SingleTextForm::Command2_Click);
}

void SingleTextForm::Form_Activate()
{
    // The box selects its whole text as it takes the focus.
    if (!RichTextBox1->hasFocus())
        RichTextBox1->setFocus(Qt::OtherFocusReason);
}

void SingleTextForm::Command1_Click()
{
    PromptText = RichTextBox1->text() + QLatin1Char(' ');
    m_state.options.AddCRtoREM = CheckAddCR->isChecked() ? 1 : 0;
    SaveCRthang();
    accept();
}

void SingleTextForm::Command2_Click()
{
    PromptText.clear();
    m_state.options.AddCRtoREM = CheckAddCR->isChecked() ? 1 : 0;
    SaveCRthang();
    reject();
}

void SingleTextForm::SaveCRthang()
{
    // Its failure goes unnoticed: the option keeps its new value in memory.
    IniFile(m_state.IniFilePath).writeNumber(QStringLiteral("Miscellaneous"), QStringLiteral("AddCRtoREM"),
                                             m_state.options.AddCRtoREM);
}
