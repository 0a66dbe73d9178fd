/*
 * Works out which tabs, captions and labels the Composer should show for the hardware in use,
 * without touching any control. hardwarePass picks one of three routines by mode, and each fills
 * in a fresh HardwarePass; fields it doesn't set stay empty, which tells the caller to keep what
 * is shown. The settings and file routines share setThrottle, so a throttle has the same effect
 * however it was found. The rudder labels are set last, whatever the mode.
 */
#include "composer/HardwarePass.h"

namespace Composer {

namespace {

constexpr int kStickTab = 0;  // F-22 Pro, F-16 FLCS
constexpr int kPfcsTab = 1;   // PFCS, Top Gun, FCS
constexpr int kTqsTab = 2;
constexpr int kWcsTab = 3;

// Mode 0: the stick's tab caption by JoyName.
struct StickCaption {
    qint16 joyName;
    int tab;
    const char* caption;
};
constexpr StickCaption kStickCaptions[] = {
    {0, kStickTab, "F-22 Pro"}, {1, kStickTab, "F-16 FLCS"}, {2, kPfcsTab, "PFCS"},
    {3, kPfcsTab, "Top Gun"},   {4, kPfcsTab, "FCS"},
};

// Mode 2: the stick by the joystick file's extension, in any case (the tab keeps the file name's own
// case); any other ending is read as an F-22 Pro file.
struct FileStick {
    const char* ending;
    int tab;
    const char* caption;
    const char* slash;
    bool quiet; // "/Q" shown
};
constexpr FileStick kFileSticks[] = {
    {"f22", kStickTab, "F-22 Pro", "/F", true},
    {"b50", kStickTab, "F-16 FLCS", "/A", false},
    {"adv", kPfcsTab, "PFCS", "/A", false},
};

enum class Throttle { None, Tqs, Wcs };

// The two throttle tabs exclude each other, and None hides both. The port items disappear only for
// Wcs.
void setThrottle(HardwarePass& r, Throttle t)
{
    r.tabVisible[kTqsTab] = t == Throttle::Tqs;
    r.tabVisible[kWcsTab] = t == Throttle::Wcs;
    r.portItemsVisible = t != Throttle::Wcs;
    // Only ever switches the flag on, so a request made earlier in the pass is not lost.
    r.labelWCS = r.labelWCS || t == Throttle::Wcs;
}

void byHardware(HardwarePass& r, qint16 JoyName, qint16 ThrottleName)
{
    // Every JoyName other than 0 and 1 counts as the PFCS family, unknown numbers included. Such a
    // number shows the PFCS tab but matches no row of the caption table, so the tab keeps its old
    // caption.
    const bool flightStick = JoyName == 0 || JoyName == 1;
    r.tabVisible[kStickTab] = flightStick;
    r.tabVisible[kPfcsTab] = !flightStick;
    r.hatCornersVisible = flightStick;

    switch (ThrottleName) {
    case 0: setThrottle(r, Throttle::None); break;
    case 1: setThrottle(r, Throttle::Tqs); break;
    case 2:
    case 3: setThrottle(r, Throttle::Wcs); break;
    default: break; // an unknown throttle leaves its tabs as they are
    }

    const bool f22 = JoyName == 0;
    r.portLabelVisible = f22;
    r.slash10Caption = QLatin1String(f22 ? "/F" : "/A");
    r.slash11Visible = f22;

    for (const StickCaption& c : kStickCaptions)
        if (c.joyName == JoyName)
            r.tabCaption[c.tab] = QLatin1String(c.caption);
}

void allControllers(HardwarePass& r)
{
    // Only the stick's caption is set in this mode; the other tabs keep theirs, and the PORT label
    // is left alone too.
    r.tabVisible.fill(true);
    r.labelWCS = true;
    r.tabCaption[kStickTab] = QStringLiteral("F22 and F16");
    r.slash10Caption = QStringLiteral("/A");
    r.portItemsVisible = true;
    r.hatCornersVisible = true;
    r.slash11Visible = false;
}

void byFile(HardwarePass& r, const QString& tab1Caption, const QString& joystickText)
{
    // The last three characters are compared without looking for a dot, so "FLIGHT.B50" gives
    // "B50" and matches "b50". A shorter caption is compared whole.
    const QString ending = tab1Caption.right(3);
    // Starting from the first row makes F-22 Pro the fallback, so stick is never null and the
    // first row must stay the F-22 one.
    const FileStick* stick = &kFileSticks[0];
    for (const FileStick& s : kFileSticks)
        if (ending.compare(QLatin1String(s.ending), Qt::CaseInsensitive) == 0)
            stick = &s;
    r.tabVisible[kStickTab] = stick->tab == kStickTab;
    r.tabVisible[kPfcsTab] = stick->tab == kPfcsTab;
    // Only the tab being shown gets a caption; the hidden stick tab keeps its own.
    r.tabCaption[stick->tab] = QLatin1String(stick->caption);
    r.slash10Caption = QLatin1String(stick->slash);
    r.slash11Visible = stick->quiet;
    r.hatCornersVisible = stick->tab == kStickTab;

    // Exact case over the whole text, remarks included; TQS wins over WCS.
    Throttle t = Throttle::None;
    if (joystickText.contains(QLatin1String("TQS"), Qt::CaseSensitive))
        t = Throttle::Tqs;
    else if (joystickText.contains(QLatin1String("WCS"), Qt::CaseSensitive))
        t = Throttle::Wcs;
    setThrottle(r, t);
}

} // namespace

HardwarePass hardwarePass(qint16 ComposerImages, qint16 JoyName, qint16 ThrottleName, qint16 RudderName,
                          const QString& tab1Caption, const QString& joystickText)
{
    HardwarePass r;
    switch (ComposerImages) {
    case 0: byHardware(r, JoyName, ThrottleName); break;
    case 1: allControllers(r); break;
    case 2: byFile(r, tab1Caption, joystickText); break;
    default: break;
    }
    // RudderName 0 hides the labels, except in the all controllers mode.
    r.rudderLabelsVisible = RudderName != 0 || ComposerImages == 1;
    return r;
}

// Either condition is enough: an .adv caption gives the numbered names even when JoyName is 0, and
// JoyName 2 gives them whatever file is open. The Composer's mode plays no part.
bool numberedWcsNaming(const QString& tab1Caption, qint16 JoyName)
{
    return tab1Caption.right(3).compare(QLatin1String("adv"), Qt::CaseInsensitive) == 0 || JoyName > 1;
}

} // namespace Composer
