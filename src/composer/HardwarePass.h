#pragma once

#include <QString>
#include <QtGlobal>
#include <array>
#include <optional>

namespace Composer {

// What one pass over the hardware sets on the Composer. Every member left empty keeps the value the
// controls already show: the pass only ever changes what its mode decides.
struct HardwarePass {
    static constexpr int kTabs = 4;
    std::array<std::optional<bool>, kTabs> tabVisible;
    std::array<std::optional<QString>, kTabs> tabCaption;
    std::optional<QString> slash10Caption;    // SlashButton(10): "/F" or "/A"
    std::optional<bool> slash11Visible;       // SlashButton(11), "/Q"
    std::optional<bool> hatCornersVisible;    // the hat popup's corner items and their separator
    std::optional<bool> portItemsVisible;     // PortB2 IS to PortB4 IS
    std::optional<bool> portLabelVisible;     // the PORT label
    bool labelWCS = false;                    // the WCS labels are named again
    bool rudderLabelsVisible = false;         // the two "Rudder" labels; every pass sets them

    bool operator==(const HardwarePass&) const = default;
};

// The pass: by the Hardware settings (ComposerImages 0), all controllers (1) or the joystick file open
// in the editor (2, from the editor's first tab caption and the joystick text); other modes only set the
// rudder labels.
HardwarePass hardwarePass(qint16 ComposerImages, qint16 JoyName, qint16 ThrottleName, qint16 RudderName,
                          const QString& tab1Caption, const QString& joystickText);

// The slash buttons' tooltips that go with the captions a pass sets.
inline constexpr const char* kSlashFTooltip = "Insert the format repeating slash modifier";
inline constexpr const char* kSlashATooltip = "Insert the force analogue slash modifier";
inline constexpr const char* kSlashQTooltip = "Insert the ignore initial repeat delay slash modifier";

// The WCS throttle's labels, named in one of two ways: numbered ("1" to "6" and the rocker) for the
// PFCS family and .adv files, after the F-22 Pro and F-16 FLCS buttons (T1 to T8) otherwise.
struct WcsLabelName {
    int btn;              // index in the BTN array
    const char* numbered;
    const char* tNamed;
};
inline constexpr WcsLabelName kWcsLabelNames[] = {
    {21, "3", "T3"}, {22, "2", "T2"}, {23, "1", "T1"}, {19, "4", "T4"}, {20, "5", "T5"},
    {18, "6", "T6"}, {16, "RKR UP", "T7"}, {4, "RKR MD", ""}, {17, "RKR DN", "T8"},
};
// BTN(4), the middle rocker, shows only in the numbered naming.
inline constexpr int kMiddleRockerBtn = 4;

bool numberedWcsNaming(const QString& tab1Caption, qint16 JoyName);

} // namespace Composer
