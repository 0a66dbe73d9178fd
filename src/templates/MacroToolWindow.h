#pragma once

#include "keysyntax/KeysBoxReceiver.h"
#include "settings/AppState.h"
#include "shell/CommandNames.h"
#include "templates/PagedWizard.h"

#include <QDialog>
#include <QStyle>

#include <array>
#include <span>

class Editor;
class QHBoxLayout;
class QLabel;
class MacroLineComposer;
class QPushButton;
class TitleEditor;

// What the macro wizard and Speedy share: a modeless dialog of the frame, kept above the other windows
// and placed at the screen's top right; the heading list and the macro boxes (MacroLineComposer), whose
// keys box follows Kestro's statement; and the button array Command1, each button's action given by the
// window's table. A button that runs one of the editor's commands is enabled while that command is ready.
// The window's loaded flag is set from its load to its close, which ends it.
class MacroToolWindow : public QDialog, public KeysBoxReceiver {
    Q_OBJECT
public:
    enum class Action {
        Close,            // closes the window
        NewMacroThenSave, // a new macro file, then saves it when that made it
        Title,            // the title-block dialog, without waiting for it
        ShowKestro,       // shows Kestro as it is, not restoring it
        Command,          // runs the editor's command
        SaveMacroFile,    // the editor's command (Save) on the macro file, its tab selected first
        Composer,         // the composer's own (Insert, Clear text)
    };
    // One button of Command1: its action, and how it looks (a picture and tooltip, or a caption; neither:
    // the composer's button).
    struct Button {
        int index;
        Action action;
        CommandId command{};
        const char* tooltip = nullptr;
        const char* icon = nullptr;
        QStyle::StandardPixmap fallback = QStyle::SP_CustomBase;
        const char* caption = nullptr;
    };
    static constexpr int kButtonCount = 9;

    ~MacroToolWindow() override;

    MacroLineComposer* composer = nullptr;
    std::array<QPushButton*, kButtonCount> Command1{};

    void Command1_Click(int Index);
    // KeysBoxReceiver: Kestro's statement into the keys box.
    void setKeysText(const QString& text) override;

protected:
    struct Frame {
        ToolWindow kind;
        const char* caption;
        int widthTwips, heightTwips; // the client area
        int topTwips;                // from the top of the screen; the right edge keeps 150 twips clear
    };
    MacroToolWindow(AppState& state, Editor& editor, TitleEditor& titleEditor, const Frame& frame,
                    std::span<const Button> buttons, bool tabMovesToKeys);
    // The derived window has built its controls: its loaded flag is set.
    void loaded();
    // A text of the window's, wrapped into lines.
    static QLabel* wrappedLabel(const char* text, QWidget* parent);
    // A picture button with its label beside it.
    static QHBoxLayout* pictureRow(QPushButton* button, const char* label, QWidget* parent);

    // Loads the window when needed and shows it in front, in normal state, without waiting for it.
    template <class W, class Make>
    static W* showTool(AppState& state, ToolWindow kind, Make&& make)
    {
        auto* w = state.windows.show<W>(kind, std::forward<Make>(make));
        showInFront(w);
        return w;
    }

    void showEvent(QShowEvent* event) override;
    void changeEvent(QEvent* event) override;
    // The window's loaded flag clears as it closes, so that the next opening loads a new one.
    void closeEvent(QCloseEvent* event) override;
    // Esc does nothing: no button answers it.
    void keyPressEvent(QKeyEvent* event) override;

    AppState& m_state;
    Editor& m_editor;

private:
    static void showInFront(QWidget* w);
    const Button* button(int index) const;
    bool ready(const Button& b) const;
    // The buttons' enabled states follow their commands.
    void refreshButtons();

    TitleEditor& m_titleEditor;
    Frame m_frame;
    std::span<const Button> m_buttons;
    TopRightPlacement m_placement;
};
