#pragma once

#include "keysyntax/JoystickDisplay.h"
#include "keysyntax/KeyTestLogic.h"

#include <QImage>

#include <QWidget>
#include <array>
#include <functional>
#include <memory>
#include <optional>

class QAction;
class QGroupBox;
class QLabel;
class QMenu;
class QMenuBar;
class Prompts;
class QPushButton;
class QTimer;
class RichTextBox;
class ToggleLabel;
struct AppState;

// Where the key tester shows joystick 1's stick: one dot over the back colour. Only the dot's pixels
// change, so a new dot replaces the last without redrawing the rest.
class JoystickDot : public QWidget {
    Q_OBJECT
public:
    explicit JoystickDot(QWidget* parent = nullptr);
    // Paints over the last dot in the back colour and the new one at `pixel`.
    void moveDot(QPoint pixel);
    const QImage& image() const { return m_image; }
    QColor backColour() const { return m_back; }
    QColor dotColour() const { return m_dot; }

protected:
    void paintEvent(QPaintEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;

private:
    void dot(QPoint pixel, const QColor& colour);

    QImage m_image;
    QColor m_back;
    QColor m_dot;
    std::optional<QPoint> m_last;
};

// The key tester, `KeyTestForm`: logs every key that goes down and comes up, with its virtual-key code
// and modifiers, and the keys pressed by name, each key's lines in the next colour. A top-level window of
// its own, on top, made on its first show and released when it closes, so each opening starts afresh.
//
// While it is the active window it sees every key first (an application event filter) and consumes it:
// no shortcut of the program and no control acts on a key.
class KeyTestForm : public QWidget {
    Q_OBJECT
public:
    KeyTestForm(AppState& state, Prompts& prompts);
    ~KeyTestForm() override;

    // Shows the one key tester, loading it when it is not loaded: normal, in front, with the focus.
    static KeyTestForm* showKeyTester(AppState& state, Prompts& prompts);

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
    // Joystick 1: its status, the stick's dot, the throttle and rudder bars and buttons 1 to 4.
    QLabel* status = nullptr;
    JoystickDot* PictureJoystick = nullptr;
    QGroupBox* FrameTHR = nullptr;
    QLabel* LabelTHR = nullptr;
    QGroupBox* FrameRDDR = nullptr;
    QLabel* LabelRDDR = nullptr;
    std::array<ToggleLabel*, 4> LabelButton{}; // "1" to "4"
    QTimer* JoystickTimer = nullptr;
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
    // Opens joystick 1 and starts polling it; without one, says so once.
    void JoystickStuff();
    void JoystickTimer_Timer();
    // How often a tick has set each bar: a bar is set only when its size changed.
    int throttleSets() const { return m_throttleSets; }
    int rudderSets() const { return m_rudderSets; }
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
    void leaveTheKeyboardToTheLog();
    void setNumLockLamp();

    void closeJoystick();

    AppState& m_state;
    Prompts& m_prompts;
    std::unique_ptr<Joystick> m_joystick;
    JoyCaps m_caps;
    JoystickDisplay::Poll m_poll;
    int m_throttleSets = 0;
    int m_rudderSets = 0;
    KeyTest::ColourRotation m_rotation;
    KeyTest::AutoClear m_autoClear;
    bool m_keyDownHandled = false;
};
