#pragma once

#include "templates/SmallDialog.h"

#include <QDate>
#include <array>
#include <functional>

class QLabel;
class RichTextBox;
class TextBox;
class TitleEditor;
struct AppState;

// The title-block dialog: the file's name, the program it is for, the author, the date of the last
// change, the hardware and free comments, written as a frame of Rem lines at the top of the editor's
// selected document. One instance: the editor shows it modally, the wizards without waiting for it.
class Title : public SmallDialog {
    Q_OBJECT
public:
    // `today` gives the date of "Last modified" (the system's clock when unset).
    Title(AppState& state, TitleEditor& editor, QWidget* parent = nullptr, std::function<QDate()> today = {});
    ~Title() override;

    // Shows the dialog, modally or not; while it is shown a request brings it to the front.
    static void showTitle(AppState& state, TitleEditor& editor, bool modal, QWidget* parent = nullptr,
                          std::function<QDate()> today = {});

    // Text1 the file name, Text2 the program, Text3 the author, Text4 last modified, Text5 the hardware.
    std::array<TextBox*, 5> Text{};
    std::array<QLabel*, 6> Label{};
    RichTextBox* RichTextBox1 = nullptr; // the comments, not wrapped
    QPushButton* Command2 = nullptr;     // Cancel
    QPushButton* Command1 = nullptr;     // OK, the default button

    TextBox* Text1() const { return Text[0]; }
    TextBox* Text2() const { return Text[1]; }
    TextBox* Text3() const { return Text[2]; }
    TextBox* Text4() const { return Text[3]; }
    TextBox* Text5() const { return Text[4]; }

    // The hardware line and the author's name as read at load.
    QString HardwareNames;
    QString PersonsName;

    void Command1_Click();
    void Command2_Click();
    void GetHardwareNames();

    // Every way the dialog closes ends here: the author's name is stored when it changed.
    void done(int result) override;

protected:
    void Form_Activate() override;

private:
    void build();
    void GetPersonsName();
    void SaveThePersonsName();
    void Form_Unload();

    AppState& m_state;
    TitleEditor& m_editor;
    std::function<QDate()> m_today;
    bool m_unloaded = false;
};
