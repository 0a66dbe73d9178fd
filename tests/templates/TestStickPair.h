#pragma once

// The person's own pair of files that the insertion tables open, no final line end in either, and its lines
// as the tables write the saved bytes out.
#include <QString>

namespace TestStickPair {
inline const QString joystick = QStringLiteral("Rem Test stick\r\nUSE TQS\r\nBTN S1 FIRE\r\nBTN S2 LOOK\r\nRATE 12");
inline const QString macros = QStringLiteral("Rem ----------\r\nRem   WEAPONS\r\nRem ----------\r\nBrakes = b\r\n"
                                             "FIRE = SPC\r\nGUNCAM = g\r\nLanding_Gear = SHF 9");
} // namespace TestStickPair

#define J0 "Rem Test stick\r\nUSE TQS\r\n"
#define J3 "BTN S1 FIRE"
#define J45 "BTN S2 LOOK\r\nRATE 12"
#define M0 "Rem ----------\r\nRem   WEAPONS\r\nRem ----------\r\nBrakes = b\r\n"
#define M5 "FIRE = SPC"
#define M6 "GUNCAM = g"
#define M7 "Landing_Gear = SHF 9"
