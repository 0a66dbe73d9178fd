/*
 * Checks which Composer tabs, captions and controls are shown for a given hardware setup.
 * hardwarePass takes the mode, the stick, throttle and rudder settings, the file's caption and its
 * text, and returns a HardwarePass in which an empty optional means that a control is left alone.
 * The table states the wanted results in a compact form that expected() expands, and describe()
 * turns both sides into text so that a failure can be read. A second test covers the choice
 * between the two WCS label namings.
 */
#include "composer/HardwarePass.h"

#include <gtest/gtest.h>

using namespace Composer;

namespace {

// Compact expectations: a tab's state is '1' shown, '0' hidden, '-' unchanged; the same for the flags.
struct Expect {
    const char* tabs;        // four characters, tabs 0 to 3
    const char* captions[4]; // nullptr: unchanged
    const char* slash10;     // nullptr: unchanged
    char slash11;
    char corners;
    char portItems;
    char portLabel;
    bool labelWCS;
    bool rudders;
};

// Three states from one character: '-' gives an empty optional, '1' gives true, and whatever else
// gives false, so a mistyped character silently reads as hidden.
std::optional<bool> flag(char c)
{
    if (c == '-')
        return std::nullopt;
    return c == '1';
}

HardwarePass expected(const Expect& e)
{
    HardwarePass r;
    // Rows may give fewer than four captions: aggregate initialisation fills the rest of the array
    // with nullptr, which leaves those optionals empty. So {"F-22 Pro"} sets the caption of tab 0,
    // and {nullptr, "FCS"} that of tab 1.
    for (int i = 0; i < 4; ++i) {
        r.tabVisible[i] = flag(e.tabs[i]);
        if (e.captions[i])
            r.tabCaption[i] = QString::fromLatin1(e.captions[i]);
    }
    if (e.slash10)
        r.slash10Caption = QString::fromLatin1(e.slash10);
    r.slash11Visible = flag(e.slash11);
    r.hatCornersVisible = flag(e.corners);
    r.portItemsVisible = flag(e.portItems);
    r.portLabelVisible = flag(e.portLabel);
    // These two are plain bools, not optionals: every pass gives them a value, even in the modes
    // that leave everything else unchanged.
    r.labelWCS = e.labelWCS;
    r.rudderLabelsVisible = e.rudders;
    return r;
}

// Writes unchanged values as "-", and puts set captions in quotes so that an empty caption can be
// told from an unset one.
QString describe(const HardwarePass& r)
{
    const auto f = [](const std::optional<bool>& b) { return b ? (*b ? QStringLiteral("1") : QStringLiteral("0")) : QStringLiteral("-"); };
    QString s = QStringLiteral("tabs ");
    for (const auto& t : r.tabVisible)
        s += f(t);
    s += QStringLiteral(" captions");
    for (const auto& c : r.tabCaption)
        s += QLatin1Char(' ') + (c ? QLatin1Char('"') + *c + QLatin1Char('"') : QStringLiteral("-"));
    s += QStringLiteral(" slash10 ") + r.slash10Caption.value_or(QStringLiteral("-"));
    s += QStringLiteral(" /Q ") + f(r.slash11Visible) + QStringLiteral(" corners ") + f(r.hatCornersVisible)
       + QStringLiteral(" ports ") + f(r.portItemsVisible) + QStringLiteral(" PORT ") + f(r.portLabelVisible)
       + QStringLiteral(" LabelWCS ") + QString::number(r.labelWCS) + QStringLiteral(" rudders ")
       + QString::number(r.rudderLabelsVisible);
    return s;
}

} // namespace

TEST(HardwarePass, DecisionTable)
{
    struct Case {
        const char* name;
        // The order matches the arguments of hardwarePass. In the rows below, joy 0 is the F-22
        // Pro, 1 the F-16 FLCS, 2 the PFCS, 3 the Top Gun and 4 the FCS; throttle 0 is none, 1 the
        // TQS, 2 the WCS MkII and 3 the WCS. 7 and 5 stand for values outside those lists.
        qint16 images, joy, throttle, rudder;
        const char* caption;
        const char* text;
        Expect want;
    };
    // Tab 0 belongs to the F-22 Pro and F-16 FLCS, tab 1 to the PFCS, FCS and Top Gun, tab 2 to
    // the TQS and tab 3 to the WCS. For example, mode 0 with joy 1 and throttle 1 shows tabs 0 and
    // 2, so "1010". In mode 2 the joy and throttle settings give way to the file: "a.f22" with
    // "use wcs" stays at "1000" although throttle is 3, because the throttle words are matched in
    // capitals.
    const Case cases[] = {
        // Mode 0, by the Hardware settings.
        {"unknown stick: PFCS tab, no caption, PORT and /Q hidden", 0, 7, 0, 1, "untitled.b50", "",
         {"0100", {}, "/A", '0', '0', '1', '0', false, true}},
        {"unknown throttle leaves the throttle parts", 0, 1, 5, 0, "untitled.b50", "",
         {"10--", {"F-16 FLCS"}, "/A", '0', '1', '-', '0', false, false}},
        {"F-22 Pro with a WCS MkII", 0, 0, 2, 0, "flight.f22", "",
         {"1001", {"F-22 Pro"}, "/F", '1', '1', '0', '1', true, false}},
        {"F-22 Pro with a WCS", 0, 0, 3, 2, "flight.f22", "",
         {"1001", {"F-22 Pro"}, "/F", '1', '1', '0', '1', true, true}},
        {"F-16 FLCS with a TQS", 0, 1, 1, 0, "flight.b50", "",
         {"1010", {"F-16 FLCS"}, "/A", '0', '1', '1', '0', false, false}},
        {"FCS with no throttle: only tab 1", 0, 4, 0, 0, "untitled.adv", "",
         {"0100", {nullptr, "FCS"}, "/A", '0', '0', '1', '0', false, false}},
        {"PFCS", 0, 2, 0, 0, "x.adv", "", {"0100", {nullptr, "PFCS"}, "/A", '0', '0', '1', '0', false, false}},
        {"Top Gun", 0, 3, 0, 0, "x.adv", "", {"0100", {nullptr, "Top Gun"}, "/A", '0', '0', '1', '0', false, false}},
        // The file is not read in mode 0.
        {"mode 0 ignores the text", 0, 0, 0, 0, "x.adv", "USE TQS",
         {"1000", {"F-22 Pro"}, "/F", '1', '1', '1', '1', false, false}},
        // Mode 1, all controllers: tab 1's caption and the PORT label are left alone.
        {"all controllers, no rudder", 1, 4, 0, 0, "x.adv", "",
         {"1111", {"F22 and F16"}, "/A", '0', '1', '1', '-', true, true}},
        // Mode 2, by the joystick file.
        {"untitled.adv", 2, 0, 0, 0, "untitled.adv", "",
         {"0100", {nullptr, "PFCS"}, "/A", '0', '0', '1', '-', false, false}},
        {"flight.b50", 2, 0, 0, 1, "flight.b50", "",
         {"1000", {"F-16 FLCS"}, "/A", '0', '1', '1', '-', false, true}},
        {"flight.f22", 2, 4, 0, 0, "flight.f22", "",
         {"1000", {"F-22 Pro"}, "/F", '1', '1', '1', '-', false, false}},
        {"notes.txt reads as an F-22 Pro file", 2, 4, 0, 0, "notes.txt", "",
         {"1000", {"F-22 Pro"}, "/F", '1', '1', '1', '-', false, false}},
        // The name on the tab keeps its case: an extension in capitals names the same stick.
        {"FLIGHT.B50 is an F-16 FLCS file", 2, 0, 0, 0, "FLIGHT.B50", "",
         {"1000", {"F-16 FLCS"}, "/A", '0', '1', '1', '-', false, false}},
        {"GAME.ADV is a PFCS file", 2, 0, 0, 0, "GAME.ADV", "",
         {"0100", {nullptr, "PFCS"}, "/A", '0', '0', '1', '-', false, false}},
        {"Flight.F22 is an F-22 Pro file", 2, 4, 0, 0, "Flight.F22", "",
         {"1000", {"F-22 Pro"}, "/F", '1', '1', '1', '-', false, false}},
        {"TQS in a remark wins over USE WCS", 2, 0, 0, 0, "a.f22", "USE WCS\r\nRem my TQS later\r\n",
         {"1010", {"F-22 Pro"}, "/F", '1', '1', '1', '-', false, false}},
        {"WCS alone", 2, 0, 0, 0, "a.b50", "USE WCS\r\n",
         {"1001", {"F-16 FLCS"}, "/A", '0', '1', '0', '-', true, false}},
        {"lower-case wcs is no throttle", 2, 0, 3, 0, "a.f22", "use wcs\r\n",
         {"1000", {"F-22 Pro"}, "/F", '1', '1', '1', '-', false, false}},
        // Other modes: only the rudder labels.
        {"mode 3", 3, 0, 1, 1, "a.f22", "TQS", {"----", {}, nullptr, '-', '-', '-', '-', false, true}},
        {"mode -1", -1, 0, 1, 0, "a.f22", "TQS", {"----", {}, nullptr, '-', '-', '-', '-', false, false}},
    };
    for (const Case& c : cases) {
        const HardwarePass got = hardwarePass(c.images, c.joy, c.throttle, c.rudder, QString::fromLatin1(c.caption),
                                              QString::fromLatin1(c.text));
        const HardwarePass want = expected(c.want);
        // The text comparison shows which part differs; the comparison below it uses the struct's
        // own equality.
        EXPECT_EQ(describe(got), describe(want)) << c.name;
        EXPECT_TRUE(got == want) << c.name;
    }
}

TEST(HardwarePass, WcsNamingIsNumberedForAdvFilesAndThePfcsFamily)
{
    struct Case {
        const char* caption;
        qint16 joy;
        bool numbered;
    };
    // Either condition is enough for numbered names: an .adv caption in whatever case, or a stick
    // of the PFCS family. "flight.adv" with joy 0 qualifies by its extension, "untitled.b50" with
    // joy 2 by its stick, and "untitled.f22" with joy 1 by neither.
    const Case cases[] = {
        {"untitled.b50", 0, false}, {"untitled.f22", 1, false}, {"flight.adv", 0, true},
        {"untitled.b50", 2, true},  {"x.f22", 4, true},         {"x.ADV", 0, true},
        {"GAME.Adv", 1, true},      {"FLIGHT.B50", 0, false},
    };
    for (const Case& c : cases)
        EXPECT_EQ(numberedWcsNaming(QString::fromLatin1(c.caption), c.joy), c.numbered) << c.caption << " " << c.joy;
    // One table names all nine labels in both namings; only the middle rocker has no T name.
    for (const WcsLabelName& n : kWcsLabelNames)
        EXPECT_EQ(QString::fromLatin1(n.tNamed).isEmpty(), n.btn == kMiddleRockerBtn) << n.btn;
}
