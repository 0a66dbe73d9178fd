#pragma once

#include "templates/PagedToolWindow.h"

class ComposerDriver;
class Editor;
class TitleEditor;

// The joystick-file wizard: eleven pages that take a beginner from a macro file to a joystick file
// with its title, MDEF, port and RATE lines. Its picture buttons run the editor's commands and drive the
// Composer as a user would; the only text it changes itself is the joystick file it empties.
class JoystickWiz : public PagedToolWindow {
    Q_OBJECT
public:
    static constexpr int kPages = 11;
    static constexpr int kButtons = 10;
    // "Finished" on the last page only; it closes, as Cancel does.
    static constexpr PagingRules kPaging{kPages, kPages - 1};

    JoystickWiz(AppState& state, Editor& editor, TitleEditor& titleEditor, ComposerDriver& composer);
    // The Wizards item: loads the wizard when needed and shows it in front; a shown one keeps its page.
    static JoystickWiz* showWizard(AppState& state, Editor& editor, TitleEditor& titleEditor,
                                   ComposerDriver& composer);

    std::array<QPushButton*, kButtons> BTNinFrame{};

    void BTNinFrame_Click(int Index);

protected:
    void changeEvent(QEvent* event) override;

private:
    // The buttons follow what is built in: a command that is not ready, the Composer while it is not.
    void refreshButtons();
    // The editor's joystick tab selected, when it is not.
    void selectJoystickTab();
    // The joystick file's tab selected, its caret and saved insertion point at its start, and the focus.
    void toJoystickStart(bool empty);
    void focusJoystick();

    Editor& m_editor;
    TitleEditor& m_titleEditor;
    ComposerDriver& m_composer;
};
