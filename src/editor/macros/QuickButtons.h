#pragma once

#include <QObject>
#include <QString>

#include <array>
#include <functional>

class CommandRegistry;
class EditorInsertion;
class Mum;
class QPushButton;
struct AppState;

// The quick buttons under the macro list: a slash modifier or a delay statement at the insertion point
// of the selected document, one insertion per click, and a description of each on the status bar.
class QuickButtons : public QObject {
public:
    using Buttons = std::array<QPushButton*, 13>;

    // The buttons are made later, in the panel whose splitter pointer a move over them resets.
    QuickButtons(EditorInsertion& insertion, AppState& state, Mum& frame, Buttons& buttons);

    // Registers button Index's click as the command "Command1(Index)" for `owner`'s window.
    void registerCommand(CommandRegistry& registry, const QObject* owner);
    // Each click runs its command through `run`, which refuses it while the selected document is
    // protected; moves and presses reach the handlers below.
    void wire(const std::function<void(const QString&)>& run);
    // Enabled while their command may run; `targetProtected`: the selected document is protected.
    void update(bool targetProtected);

    // Inserts quick button Index's slash modifier (0 to 10, 12) or delay statement (11) into the selected
    // document, one insertion; any other index does nothing.
    void Command1_Click(int Index);
    // Describes the button on panel 1.
    void Command1_MouseMove(int Index);
    // Context help while the frame shows the what's-this pointer.
    void Command1_MouseDown(int Index);

private:
    EditorInsertion& m_insertion;
    AppState& m_state;
    Mum& m_frame;
    Buttons& m_buttons;
    const CommandRegistry* m_registry = nullptr;
};
