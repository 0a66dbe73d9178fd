#pragma once

#include "composer/FindButton.h"

#include <QLabel>
#include <QObject>
#include <QString>
#include <array>
#include <functional>

class ComposerEditor;
class ComposerWindow;
class QAction;
class QMenu;
class QTabWidget;
struct AppState;

namespace Composer {

// The label arrays over the controller pictures.
enum class LabelKind { Btn, Hat, Trig, Rotary };
enum class LabelColour { Default, White, Black, Yellow, Green, Red };

// One label: its array and index, the picture tab it sits on, its caption in the design, its text
// colour and its place over the control it names, in twips on the picture.
struct HardwareLabelDef {
    LabelKind kind;
    int index;
    int tab;
    const char* caption;
    LabelColour colour;
    int left, top, width, height;
};

// The pictures are 2880 x 3975 twips; the labels are placed over what paintController draws for them.
inline constexpr int kPictureWidth = 2880;
inline constexpr int kPictureHeight = 3975;

// clang-format off
inline constexpr HardwareLabelDef kHardwareLabels[] = {
    // Tab 0: the F-22 Pro and F-16 FLCS stick.
    {LabelKind::Hat,    0, 0, " H1",     LabelColour::Default, 1200,  300, 480, 270},
    {LabelKind::Hat,    1, 0, " H2",     LabelColour::White,    600,  750, 480, 270},
    {LabelKind::Hat,    2, 0, " H3",     LabelColour::White,   1800,  750, 480, 270},
    {LabelKind::Hat,    3, 0, " H4",     LabelColour::Default, 1200, 1200, 480, 270},
    {LabelKind::Btn,    0, 0, "S1",      LabelColour::White,   2040, 1290, 390, 240},
    {LabelKind::Btn,    1, 0, "S2",      LabelColour::White,    450,  300, 390, 240},
    {LabelKind::Btn,    2, 0, "S3",      LabelColour::White,    450, 1290, 390, 240},
    {LabelKind::Btn,    3, 0, "S4",      LabelColour::White,   2040,  300, 390, 240},
    {LabelKind::Trig,   0, 0, "TG1 TG2", LabelColour::White,    900, 1710, 1080, 240},
    {LabelKind::Rotary, 3, 0, "JSX",     LabelColour::Yellow,   150, 3480, 540, 240},
    {LabelKind::Rotary, 4, 0, "SWAPTG",  LabelColour::Yellow,  1410, 3480, 750, 240},
    {LabelKind::Rotary, 6, 0, "JSY",     LabelColour::Yellow,   780, 3480, 540, 240},
    {LabelKind::Rotary, 7, 0, "PORT",    LabelColour::Yellow,  2220, 3480, 570, 240},
    // Tab 1: the PFCS, Top Gun and FCS stick.
    {LabelKind::Hat,    4, 1, " H",      LabelColour::White,   1200,  300, 480, 270},
    {LabelKind::Btn,    5, 1, "UB",      LabelColour::White,    600,  900, 420, 240},
    {LabelKind::Btn,    6, 1, "TG",      LabelColour::Black,   1050, 1710, 420, 240},
    {LabelKind::Btn,    7, 1, "MB",      LabelColour::White,   1800,  900, 420, 240},
    {LabelKind::Btn,    8, 1, "LB",      LabelColour::Black,    600, 1350, 420, 240},
    // Tab 2: the TQS throttle.
    {LabelKind::Rotary, 0, 2, "RNG",     LabelColour::Black,    300,  300, 540, 240},
    {LabelKind::Rotary, 1, 2, "ANT",     LabelColour::Black,    960,  300, 540, 240},
    {LabelKind::Btn,   32, 2, "T1",      LabelColour::White,   1680,  300, 450, 240},
    {LabelKind::Btn,   24, 2, "T2",      LabelColour::Black,    300,  750, 450, 240},
    {LabelKind::Btn,   27, 2, "T3",      LabelColour::Black,    840,  750, 450, 240},
    {LabelKind::Btn,   26, 2, "T4",      LabelColour::Black,   1380,  750, 450, 240},
    {LabelKind::Btn,   25, 2, "T5",      LabelColour::Black,   1920,  750, 450, 240},
    {LabelKind::Btn,   11, 2, "T6",      LabelColour::Black,    300, 1200, 450, 240},
    {LabelKind::Btn,   12, 2, "T7",      LabelColour::Black,    840, 1200, 450, 240},
    {LabelKind::Btn,   13, 2, "T8",      LabelColour::Black,   1380, 1200, 450, 240},
    {LabelKind::Btn,   14, 2, "T9",      LabelColour::Black,   1920, 1200, 450, 240},
    {LabelKind::Btn,   15, 2, "T10",     LabelColour::Black,    300, 1650, 450, 240},
    {LabelKind::Btn,   30, 2, "T11",     LabelColour::White,    840, 1650, 450, 240},
    {LabelKind::Btn,   29, 2, "T12",     LabelColour::White,   1380, 1650, 450, 240},
    {LabelKind::Btn,   28, 2, "T13",     LabelColour::White,   1920, 1650, 450, 240},
    {LabelKind::Btn,   31, 2, "T14",     LabelColour::White,    840, 2100, 450, 240},
    {LabelKind::Rotary, 2, 2, "Rudder",  LabelColour::Yellow,   300, 3480, 750, 240},
    {LabelKind::Rotary, 5, 2, "Throttle", LabelColour::Yellow, 1500, 3480, 900, 240},
    // Tab 3: the WCS throttle; LabelWCS names its six buttons and the rocker.
    {LabelKind::Btn,   16, 3, "RKR UP",  LabelColour::Green,   1740,  450, 840, 240},
    {LabelKind::Btn,    4, 3, "RKR MD",  LabelColour::Yellow,  1740,  780, 840, 240},
    {LabelKind::Btn,   17, 3, "RKR DN",  LabelColour::Red,     1740, 1110, 840, 240},
    {LabelKind::Btn,   23, 3, "S1",      LabelColour::White,    300,  450, 450, 240},
    {LabelKind::Btn,   22, 3, "S1",      LabelColour::White,    300,  840, 450, 240},
    {LabelKind::Btn,   21, 3, "S1",      LabelColour::White,    300, 1230, 450, 240},
    {LabelKind::Btn,   19, 3, "S1",      LabelColour::White,    900,  450, 450, 240},
    {LabelKind::Btn,   20, 3, "S1",      LabelColour::White,    900,  840, 450, 240},
    {LabelKind::Btn,   18, 3, "S1",      LabelColour::White,    900, 1230, 450, 240},
    {LabelKind::Rotary, 8, 3, "Rudder",  LabelColour::Yellow,   300, 3480, 750, 240},
    {LabelKind::Rotary, 9, 3, "Throttle", LabelColour::Yellow, 1500, 3480, 900, 240},
};
// clang-format on

// Draws one controller picture, with a part under each of its labels (a button, hat, trigger, wheel
// or set-up plate) so that each label sits over the control it names.
void paintController(class QPainter& painter, int tab);

// The PORT label.
inline constexpr int kPortRotary = 7;
// The WCS rocker labels, which follow the rocker rule while their caption does not begin with "T".
inline constexpr int kRockerBtns[] = {4, 16, 17};

// A transparent caption over a picture: a click on it is the control's click.
class PictureLabel : public QLabel {
    Q_OBJECT
public:
    using QLabel::QLabel;
signals:
    void clicked();

protected:
    void mousePressEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;

private:
    bool m_pressed = false;
};

} // namespace Composer

// The Composer's hardware tab: the four controller pictures with their labels, the button, hat,
// trigger and port statements their clicks write, the popups, the port-assignment mode and the pass
// that fits all of it to the user's hardware.
class ComposerHardware : public QObject {
    Q_OBJECT
public:
    ComposerHardware(ComposerWindow& window, AppState& state, ComposerEditor& editor, QWidget* page);

    // ---- Controls ----
    QTabWidget* SSTabHardware = nullptr;
    std::array<QWidget*, 4> Picture1{};
    std::array<Composer::PictureLabel*, 33> BTN{}; // no members 9 and 10
    std::array<Composer::PictureLabel*, 5> HAT{};
    Composer::PictureLabel* TRIG = nullptr;
    std::array<Composer::PictureLabel*, 10> ROTARY{};
    // The popups' items.
    std::array<QAction*, 5> MnuHatPostion{};
    QAction* mnuHatDivider = nullptr;
    std::array<QAction*, 4> MnuHatCornerPostion{};
    std::array<QAction*, 2> mnuTrig{};
    std::array<QAction*, 4> mnuPort{};

    // Opens a popup at the mouse and returns when it has closed; tests replace it to choose an item.
    std::function<void(QMenu*)> popUpMenu;
    // The set-up labels' own click (every ROTARY label but PORT), given by the setup tabs; those labels
    // are disabled while there is none.
    void setRotarySetup(std::function<void(int)> setup);

    // The port-assignment mode: the PORT label's border.
    bool portMode() const { return m_portMode; }
    void setPortMode(bool on);

    // ---- Clicks ----
    void BTN_Click(int Index);
    void HAT_Click(int Index);
    void TRIG_Click();
    void ROTARY_Click(int Index);
    void MnuHatPostion_Click(int Index);
    void MnuHatCornerPostion_Click(int Index);
    // Public for the joystick-file wizard.
    void mnuTrig_Click(int Index);
    void mnuPort_Click(int Index);

    // ---- The hardware pass ----
    void ShowApproriateTabs();
    void LabelWCS();

private:
    void buildPictures(QWidget* page);
    void buildPopups();
    // A button, hat position or trigger named N: its bare name in port-assignment mode, else found or
    // inserted as a BTN statement.
    void buttonRule(const QString& N);
    void rockerRule(const QString& caption);
    // One piece in its token's colour after a blank where needed, starting a line where asked.
    void insertStatement(const QString& text, bool lineStart, Token token);
    void openPopup(QMenu* menu);

    ComposerWindow& m_window;
    AppState& m_state;
    ComposerEditor& m_editor;
    bool m_portMode = false;
    // The corner items' visibility as the last pass left it; the hat without corners hides them only
    // for its own popup.
    bool m_cornersVisible = true;
    std::function<void(int)> m_rotarySetup;
};
