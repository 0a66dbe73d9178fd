#pragma once

#include "templates/SmallDialog.h"

class QCheckBox;
class TextBox;
struct AppState;

// The one-line prompt for a Rem statement's text. It inserts nothing: its opener reads the answer, and
// the "Add carriage return" box's state, which it keeps in AddCRtoREM and the settings file.
class SingleTextForm : public SmallDialog {
    Q_OBJECT
public:
    explicit SingleTextForm(AppState& state, QWidget* parent = nullptr);

    // Opens a new prompt modally: the text entered followed by one blank, "" when cancelled.
    static QString run(AppState& state, QWidget* parent = nullptr) { return promptAnswer<SingleTextForm>(state, parent); }

    TextBox* RichTextBox1 = nullptr;   // the remark
    QCheckBox* CheckAddCR = nullptr;   // "Add carriage return"
    QPushButton* Command2 = nullptr;   // Cancel
    QPushButton* Command1 = nullptr;   // OK, the default button

    // The answer: "" until OK or Cancel sets it.
    QString PromptText;

    void Command1_Click();
    void Command2_Click();

protected:
    void Form_Activate() override;

private:
    // AddCRtoREM from the check box, kept in the settings file too.
    void SaveCRthang();

    AppState& m_state;
};
