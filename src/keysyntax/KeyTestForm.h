#pragma once

#include "keysyntax/KeyTestLogic.h"

#include <QWidget>
#include <array>
#include <functional>

class QAction;
class QGroupBox;
class QLabel;
class QMenu;
class QMenuBar;
class QPushButton;
class QTimer;
class RichTextBox;
class ToggleLabel;
struct AppState;

// The key tester, `KeyTestForm`: logs every key that goes down and comes up, with its virtual-key code
// and modifiers, and the keys pressed by name, each key's lines in the next colour. A top-level window of
// its own, on top, made on its first show and released when it closes, so each opening starts afresh.
//
// While it is the active window it sees every key first (an application event filter) and consumes it:
// no shortcut of the program and no control acts on a key.
class KeyTestForm : public QWidget {
    Q_OBJECT
public:
    explicit KeyTestForm(AppState& state);
    ~KeyTestForm() override;

    // Shows the one key tester, loading it when it is not loaded: normal, in front, with the focus.
    static KeyTestForm* showKeyTester(AppState& state);

    static constexpr int kInsideWidth = 7890;  // twips
    static constexpr int kInsideHeight = 7890;

    // ---- Controls ----
    QGroupBox* Frame1 = nullptr;
    QLabel* Label2 = nullptr; // "Keys pressed"
    QLabel* Label3 = nullptr; // "Key down event"
    QLabel* Label4 = nullptr; // "Key up event"
    RichTextBox* RTFKeysText = nullptr;
    RichTextBox* RTFKeysDownText = nullptr;
    RichTextBox* RTFKeysUpText = nullptr;
    ToggleLabel* LabelSHIFT = nullptr;
    ToggleLabel* LabelCTRL = nullptr;
    ToggleLabel* LabelALT = nullptr;
    ToggleLabel* LabelNUMLOCK = nullptr;
    QPushButton* Command1 = nullptr; // "Exit"
    QTimer* Timer1 = nullptr;        // the one-shot auto-clear timer
    QMenuBar* menuBar = nullptr;
    QAction* mnuClose = nullptr;     // "Exit"
    QMenu* mnuClear = nullptr;       // "Clear"
    QAction* mnuClearAll = nullptr;  // "All"
    std::array<QAction*, KeyTest::AutoClear::kItems> mnuClear500{}; // "After 200ms from key up" ...

    // ---- Window state ----
    qint32 KeyColour = 0; // the current key's colour (Windows colour value)
    const KeyTest::AutoClear& autoClear() const { return m_autoClear; }

    // ---- Life ----
    void Form_Load();
    void Form_Activate();

    // ---- Keys: the key preview handlers ----
    // A key down with its virtual-key code and modifier bits.
    void Form_KeyDown(int KeyCode, int Shift);
    // The character a key down typed (Qt brings it in the same event); `shift` the modifier bits of it.
    void Form_KeyPress(const QString& text, int shift);
    void Form_KeyUp(int KeyCode, int Shift);
    QString GetKeyDownEvent(int KeyCode, int Shift);
    QString GetKeyUpEvent(int KeyCode, int Shift);

    // ---- Commands ----
    void ClearTextBoxes();
    void Timer1_Timer();
    void mnuClear500_Click(int Index);
    void mnuClearAll_Click();
    void mnuClose_Click();
    void Command1_Click();
    void RTFKeysText_LostFocus();

protected:
    bool event(QEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;
    void closeEvent(QCloseEvent* event) override;

private:
    void buildControls();
    void buildMenu();
    void setNumLockLamp();
    void step(const char* tag, const std::function<void()>& f);

    AppState& m_state;
    KeyTest::ColourRotation m_rotation;
    KeyTest::AutoClear m_autoClear;
    bool m_keyDownHandled = false;
};
