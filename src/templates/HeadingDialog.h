#pragma once

#include "templates/SmallDialog.h"

#include <array>

class QComboBox;
class QLabel;
struct AppState;

// The insert-heading dialog: a standard macro heading picked from the list, or a new one typed. It inserts
// nothing; its opener writes the heading block. The editor's unload closes it by its kind.
class Heading : public SmallDialog {
    Q_OBJECT
public:
    explicit Heading(AppState& state, QWidget* parent = nullptr);
    ~Heading() override;

    // Opens a new dialog modally: the heading exactly as it stands in the field, "" when cancelled or
    // left empty.
    static QString run(AppState& state, QWidget* parent = nullptr) { return promptAnswer<Heading>(state, parent); }

    QLabel* Label1 = nullptr;
    QComboBox* Combo1 = nullptr;            // editable, sorted without regard to case
    std::array<QPushButton*, 2> Command1{}; // 0 OK (the default button), 1 Cancel

    // The answer: "" until OK sets it.
    QString PromptText;

    void Command1_Click(int Index);

protected:
    void Form_Activate() override;

private:
    AppState& m_state;
};
