/*
 * Drives the motion analyser (JoyPlot) and the controller analyser (TCAform) inside a whole test
 * program whose joystick and message boxes are scripted, then judges them by pixels, panel text,
 * menu ticks and the bytes of TCA.ini. A test sets the option that picks the window and writes any
 * TCA.ini before opening it. It then places the stick, calls JoyTimer_Timer by hand or lets the
 * timer run, and looks at the image. Views are addressed in joystick units, which pixelOf turns
 * into pixels, so the checks hold at whatever size the window has. Windows close through the event
 * loop, so tests wait for the program's pointer to become null before they go on.
 */
#include "AnalyserProgram.h"
#include "platform/HelpViewer.h"
#include "platform/ToggleLabel.h"
#include "platform/Twips.h"
#include "support/FullDisk.h"

#include <QFile>
#include <QPaintEvent>
#include <QToolBar>

namespace {

using namespace Analyser;

// qRgb sets the alpha byte to 255. Checks that read raw pixels mask both sides with 0xFFFFFF, so
// only red, green and blue are compared.
constexpr QRgb kBlack = qRgb(0, 0, 0);
constexpr QRgb kYellow = qRgb(255, 255, 0);
constexpr QRgb kBlue = qRgb(0, 0, 255);
constexpr QRgb kRed = qRgb(255, 0, 0);
constexpr QRgb kGreen = qRgb(0, 255, 0);
constexpr QRgb kGrid = qRgb(85, 128, 151);

// Where to look at a centre line: far from the marker on the other axis.
constexpr double kFar = 60000;

// Reads without the Text flag, so the "\r\n" line ends survive and whole files can be compared
// byte for byte. A file that can't be opened gives an empty array, the same as an empty file.
QByteArray readFile(const QString& path)
{
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

// Counts only plain messages whose text matches exactly; a prompt of another kind with the same
// text is left out.
int countShown(const ScriptedPrompts& prompts, const QString& text)
{
    int n = 0;
    for (const ScriptedPrompts::Shown& s : prompts.shown())
        n += s.kind == ScriptedPrompts::Kind::Message && s.text == text;
    return n;
}

// ---- Opening without a joystick ----

TEST(JoyPlotWindow, WithoutAJoystickItSaysSoOnceAndShowsTheYellowCrossStill)
{
    AnalyserProgram p(0);
    // The device is there to ask, but the query for its capabilities fails. The controller
    // analyser's test below takes the other route, with no way to open a device at all.
    p.joystick.capsResult = Joystick::NoDevice;
    p.prompts.expectMessage(NoJoystick::text);
    // openFromAppsMenu returns the base window. The cast holds only because the program was built
    // with 0, which picks JoyPlot; 1 picks TCAform.
    JoyPlot& w = static_cast<JoyPlot&>(p.openFromAppsMenu());
    p.prompts.finish();
    ASSERT_EQ(p.prompts.shown().size(), 1u);
    EXPECT_EQ(p.prompts.last().title, "No joystick detected");
    EXPECT_EQ(p.prompts.last().icon, Prompts::Exclamation);
    EXPECT_EQ(p.prompts.last().buttons, Prompts::OKOnly);
    EXPECT_FALSE(w.JoyTimer->isActive());
    EXPECT_TRUE(w.subWindow()->isVisible());
    EXPECT_EQ(p.joystick.posReads, 0);
    EXPECT_FALSE(p.joystick.isOpen()); // let go at once

    // Black with the yellow centre cross, and nothing else.
    const AxisView& v = *w.PicJoy;
    EXPECT_EQ(v.size(), w.size());
    EXPECT_TRUE(shows(v, {kCentre, 5000}, kYellow));
    EXPECT_TRUE(shows(v, {5000, kCentre}, kYellow));
    EXPECT_TRUE(shows(v, {kFar, kFar}, kBlack));
    // Two lines one pixel thick cover width + height - 1 pixels, as the crossing counts once; two
    // pixels thick they cover at most twice width + height. A view of 100 by 80 may thus have 179
    // to 360 yellow pixels. Yellow and black together must fill the view, which rules out a grid,
    // marker or trace.
    const int yellow = countPixels(v.image(), kYellow);
    EXPECT_EQ(yellow + countPixels(v.image(), kBlack), v.width() * v.height());
    EXPECT_GE(yellow, v.width() + v.height() - 1);
    EXPECT_LE(yellow, 2 * (v.width() + v.height()));
    // Time passes and nothing moves.
    QTest::qWait(30);
    // A running timer would have ticked many times in those 30 ms, since its interval is 1 ms, so
    // a count of zero shows that it never started.
    EXPECT_EQ(p.joystick.posReads, 0);
}

TEST(TCAformWindow, WithoutAJoystickItSaysSoOnceInTheKeyTestersWordsAndShowsTheRedCentreLines)
{
    AnalyserProgram p(1);
    // An empty opener must be handled like a failed one: the same message, no poll, and a window
    // that still opens.
    p.state.services.openJoystick = nullptr; // no device at all
    p.prompts.expectMessage(NoJoystick::text);
    TCAform& w = static_cast<TCAform&>(p.openFromAppsMenu());
    p.prompts.finish();
    ASSERT_EQ(p.prompts.shown().size(), 1u);
    EXPECT_EQ(p.prompts.last().text, NoJoystick::text);
    EXPECT_EQ(p.prompts.last().title, "No joystick detected");
    EXPECT_EQ(p.prompts.last().icon, Prompts::Exclamation);
    EXPECT_FALSE(w.JoyTimer->isActive());
    EXPECT_TRUE(w.subWindow()->isMaximized());
    EXPECT_TRUE(shows(*w.PicJoy, {kCentre, 5000}, kRed));
    EXPECT_TRUE(shows(*w.PicJoy, {5000, kCentre}, kRed));
    EXPECT_TRUE(shows(*w.PicRudder, {kCentre, 30000}, kRed));
    // With no tick the throttle view stays wholly black, while the stick and rudder views already
    // have their red centre lines.
    EXPECT_EQ(countPixels(w.PicThrottle->image(), kBlack), w.PicThrottle->width() * w.PicThrottle->height());
}

// ---- The motion analyser's tick ----

TEST(JoyPlotWindow, OneTickMarksThePositionTheCentreLinesThePanelAndTheTrace)
{
    // At x = 32269 the stick is 499 units from the centre 32768, just near enough for a green
    // line. At y = 10000 it is 22768 away, so that line stays red. One position thus shows both
    // colours.
    AnalyserProgram p(0);
    p.place(32269, 10000);
    JoyPlot& w = p.openStill<JoyPlot>();
    EXPECT_EQ(w.JoyTimer->interval(), 1);
    EXPECT_EQ(w.JoyTimer->timerType(), Qt::PreciseTimer);
    // A fresh start: the first tick draws the trace at the starting place (0, 0).
    w.PicJoy->clear();
    // The trace is drawn at the last position, not the new one, so it runs one tick behind the
    // marker. Zeroing these sends the first blue mark to the corner pixel (0, 0), checked below,
    // and the second tick leaves one at (32269, 10000).
    w.LastX = 0;
    w.LastY = 0;
    w.JoyTimer_Timer();

    const AxisView& v = *w.PicJoy;
    EXPECT_TRUE(shows(v, {kCentre, kFar}, kGreen));
    EXPECT_FALSE(shows(v, {kCentre, kFar}, kRed));
    EXPECT_TRUE(shows(v, {kFar, kCentre}, kRed));
    EXPECT_FALSE(shows(v, {kFar, kCentre}, kGreen));
    EXPECT_EQ(p.mum.panelText(1), "Joystick position: x = 32269, y = 10000");
    EXPECT_EQ(v.image().pixel(0, 0) & 0xFFFFFF, kBlue & 0xFFFFFF);
    EXPECT_TRUE(shows(v, {32269, 10000}, kYellow) || shows(v, {32269, 10000}, kBlue));
    // The position just read becomes the last one, which the next tick uses to erase the marker
    // and to place the trace.
    EXPECT_EQ(w.LastX, 32269);
    EXPECT_EQ(w.LastY, 10000);
    // The marker's arms reach 750 units out; the trace's only 150.
    EXPECT_TRUE(shows(v, {32269 - 700, 10000}, kYellow));
    // An offset of 700 lies inside the marker's 750 and well outside the trace's 150, so yellow
    // here can come only from the marker. The same offset shows after the next tick that the old
    // marker has gone.
    EXPECT_TRUE(shows(v, {32269, 10000 + 700}, kYellow));

    // The next tick erases the marker where it was and leaves its trace mark.
    p.place(50000, 50000);
    w.JoyTimer_Timer();
    EXPECT_FALSE(shows(v, {32269 - 700, 10000}, kYellow));
    EXPECT_TRUE(shows(v, {32269, 10000}, kBlue));
    EXPECT_TRUE(shows(v, {50000 - 700, 50000}, kYellow));
    EXPECT_EQ(p.mum.panelText(1), "Joystick position: x = 50000, y = 50000");
}

TEST(JoyPlotWindow, WithPlotOffNoBlueAppearsAndTurningItOverClearsThePicture)
{
    AnalyserProgram p(0);
    p.place(20000, 20000);
    JoyPlot& w = p.openStill<JoyPlot>();
    w.JoyTimer_Timer();
    // Proves that a tick does draw blue with the plot on. Without it, the later count of zero
    // would also pass if the trace had never worked.
    ASSERT_GT(countPixels(w.PicJoy->image(), kBlue), 0);
    w.action("mnuPlot")->trigger();
    EXPECT_FALSE(w.action("mnuPlot")->isChecked());
    EXPECT_FALSE(w.PlotOn);
    // Turning the plot over wipes the centre lines and marker as well as the trace; the next tick
    // has to draw them again.
    EXPECT_EQ(countPixels(w.PicJoy->image(), kBlack), w.PicJoy->width() * w.PicJoy->height());
    for (quint32 x : {30000u, 40000u, 0u}) {
        p.place(x, 45000);
        w.JoyTimer_Timer();
    }
    // No blue alone could mean that nothing was drawn, so the yellow count confirms that the ticks
    // still put the marker there.
    EXPECT_EQ(countPixels(w.PicJoy->image(), kBlue), 0);
    EXPECT_GT(countPixels(w.PicJoy->image(), kYellow), 0);
}

// An axis reading and the colour its centre line must have after a tick at that reading.
struct CentredCase {
    quint32 value;
    QRgb colour;
};

// The bounds sit on both sides of the limit: 32768 - 500 = 32268 is red and 32269 green, 33267 is
// green and 33268 red. A distance of exactly 500 therefore does not count as centred.
TEST(JoyPlotWindow, TheCentreLinesTurnGreenStrictlyWithin500OfTheCentre)
{
    AnalyserProgram p(0);
    JoyPlot& w = p.openStill<JoyPlot>();
    for (const CentredCase& c : {CentredCase{32268, kRed}, CentredCase{32269, kGreen}, CentredCase{32768, kGreen},
                                 CentredCase{33267, kGreen}, CentredCase{33268, kRed}}) {
        SCOPED_TRACE(c.value);
        // X on the vertical line, Y on the horizontal one; the other axis far out.
        p.place(c.value, 5000);
        w.JoyTimer_Timer();
        EXPECT_TRUE(shows(*w.PicJoy, {kCentre, kFar}, c.colour));
        p.place(5000, c.value);
        w.JoyTimer_Timer();
        EXPECT_TRUE(shows(*w.PicJoy, {kFar, kCentre}, c.colour));
    }
}

TEST(JoyPlotWindow, TheDottedGridStandsEvery8192AndZoomedOnlyTwoLinesShow)
{
    AnalyserProgram p(0);
    // At the centre the marker stays clear of the grid: its arms reach 750 units, and the nearest
    // grid lines, 24576 and 40960, are 8192 away.
    p.place(kCentre, kCentre);
    JoyPlot& w = p.openStill<JoyPlot>();
    w.JoyTimer_Timer();
    // Asks the view for the pixels on each call, so the same helper gives the right columns before
    // and after the zoom changes the scale.
    const auto columnsOf = [&](std::initializer_list<int> values) {
        QList<int> out;
        for (int v : values)
            out << w.PicJoy->pixelOf({double(v), 0}).x();
        return out;
    };
    const auto rowsOf = [&](std::initializer_list<int> values) {
        QList<int> out;
        for (int v : values)
            out << w.PicJoy->pixelOf({0, double(v)}).y();
        return out;
    };
    // Compares in order and allows one pixel of rounding for each line. The counts must agree
    // first, so a missing or extra line fails, and the loop can't index past the end of the wanted
    // list.
    const auto near = [](QList<int> found, QList<int> wanted) {
        if (found.size() != wanted.size())
            return false;
        for (qsizetype i = 0; i < found.size(); ++i)
            if (std::abs(found[i] - wanted[i]) > 1)
                return false;
        return true;
    };
    const QList<int> columns = linesOf(w.PicJoy->image(), kGrid, Qt::Vertical);
    // The multiples of 8192 run from 8192 to 57344, but the fourth, 32768, is left out because the
    // centre line stands there in its own colour.
    EXPECT_TRUE(near(columns, columnsOf({8192, 16384, 24576, 40960, 49152, 57344}))) << columns.size();
    EXPECT_TRUE(near(linesOf(w.PicJoy->image(), kGrid, Qt::Horizontal), rowsOf({8192, 16384, 24576, 40960, 49152, 57344})));
    // Dotted: gaps along each line.
    const int column = columns.value(0);
    int onLine = 0;
    for (int y = 0; y < w.PicJoy->height(); ++y)
        onLine += (w.PicJoy->image().pixel(column, y) & 0xFFFFFF) == (kGrid & 0xFFFFFF);
    // A solid line would give the grid colour at almost every height. Staying under two thirds
    // shows the gaps without tying the test to one dot pattern.
    EXPECT_LT(onLine, w.PicJoy->height() * 2 / 3);

    w.action("mnuZoom")->trigger();
    EXPECT_TRUE(w.action("mnuZoom")->isChecked());
    // Zoom shows 10000 units on either side of 32768. Of the multiples of 8192 only 24576, 32768
    // and 40960 lie between 22768 and 42768, and the middle one is again the centre line.
    EXPECT_EQ(w.ScaleMin, 22768);
    EXPECT_EQ(w.ScaleMax, 42768);
    w.JoyTimer_Timer();
    EXPECT_TRUE(near(linesOf(w.PicJoy->image(), kGrid, Qt::Vertical), columnsOf({24576, 40960})));
    EXPECT_TRUE(near(linesOf(w.PicJoy->image(), kGrid, Qt::Horizontal), rowsOf({24576, 40960})));

    // Grid off clears it, and no tick brings it back.
    w.action("mnuGrid")->trigger();
    w.JoyTimer_Timer();
    EXPECT_EQ(countPixels(w.PicJoy->image(), kGrid), 0);
}

// Keeping the ratio can't work on a maximised window, so turning it on must restore the window
// first. The plot then takes the outer size of the subwindow; with the ratio off it goes back to
// the size of the inner window.
TEST(JoyPlotWindow, MaintainRatioRestoresAMaximisedWindowAndMakesItSquare)
{
    AnalyserProgram p(0);
    JoyPlot& w = p.openStill<JoyPlot>();
    w.subWindow()->showMaximized();
    ASSERT_TRUE(w.subWindow()->isMaximized());
    w.action("mnuMaintain")->trigger();
    EXPECT_TRUE(w.MaintainRatio);
    EXPECT_FALSE(w.subWindow()->isMaximized());
    const QSize outer = w.subWindow()->size();
    EXPECT_EQ(outer.width(), outer.height());
    // The plot as large as the outer size, reaching under the frame.
    EXPECT_EQ(w.PicJoy->size(), outer);
    EXPECT_EQ(w.PicJoy->image().size(), outer);
    // A wider window is made square on its height.
    w.subWindow()->resize(outer.width() + 100, outer.height() - 40);
    // The height decides, whichever side changed. From an outer size of 400 by 400, the request
    // for 500 by 360 ends as 360 by 360.
    EXPECT_EQ(w.subWindow()->size(), QSize(outer.height() - 40, outer.height() - 40));
    EXPECT_EQ(w.PicJoy->size(), w.subWindow()->size());

    w.action("mnuMaintain")->trigger();
    w.subWindow()->resize(500, 300);
    // With the ratio off, an oblong size must be left as it was asked for.
    EXPECT_EQ(w.subWindow()->size(), QSize(500, 300));
    EXPECT_EQ(w.PicJoy->size(), w.size());
}

// ---- Failed reads ----

TEST(AnalyserWindows, AFailedReadStopsThePollThenSaysWhyOnce)
{
    // The text is a short key for one of the two long messages below, which also keeps a failing
    // case's description readable.
    struct Case {
        int useTca;
        int result;
        const char* text;
    };
    const QString unplugged = QStringLiteral(
        "I think your joystick is unplugged, or incorrectly set up. Please investigate further!");
    const QString lost = QStringLiteral(
        "Ooohhh....something's happened to the signal from the joystick. Please check your settings, close down the "
        "joystick analyser, and restart it to see if I can pick it up again.");
    // Only Unplugged has its own message. Every other failure tried here, including the bare
    // number 5 and NoDevice, gets the one about the lost signal, and both windows follow the same
    // rule.
    for (const Case& c : {Case{0, Joystick::Unplugged, "unplugged"}, Case{0, Joystick::ReadFailed, "lost"},
                          Case{1, Joystick::Unplugged, "unplugged"}, Case{1, 5, "lost"}, Case{1, Joystick::NoDevice, "lost"}}) {
        SCOPED_TRACE(testing::Message() << "UseTCA " << c.useTca << ", result " << c.result);
        const QString text = QLatin1String(c.text) == QLatin1String("unplugged") ? unplugged : lost;
        AnalyserProgram p(c.useTca);
        AnalyserWindow& w = p.openFromAppsMenu();
        ASSERT_TRUE(w.JoyTimer->isActive());
        // At the box: the poll stopped already, and a tick then reads nothing.
        QList<bool> pollingAtTheBox;
        int readsAtTheBox = -1;
        // Runs while the message is up. It notes whether the timer is active and how many reads
        // there have been, then forces a tick as if one had still been waiting. The read count
        // must be the same afterwards.
        p.analyserPrompts.onMessage = [&] {
            pollingAtTheBox << w.JoyTimer->isActive();
            readsAtTheBox = p.joystick.posReads;
            w.JoyTimer_Timer();
        };
        p.prompts.expectMessage(text);
        // Set only after the window has opened and begun to poll, so the failure meets a running
        // timer instead of the check made on opening.
        p.joystick.posResult = c.result;
        ASSERT_TRUE(UserInput::waitFor([&] { return !p.prompts.shown().empty(); }));
        // Leaves time for a second message to appear if the poll were still going; the count of
        // one below depends on this wait.
        QTest::qWait(20);
        p.prompts.finish();
        EXPECT_EQ(countShown(p.prompts, text), 1);
        EXPECT_EQ(p.prompts.shown().size(), 1u);
        EXPECT_EQ(p.prompts.last().icon, Prompts::NoIcon);
        EXPECT_EQ(p.prompts.last().buttons, Prompts::OKOnly);
        EXPECT_EQ(p.prompts.last().title, "Tarvik Two");
        // Comparing the whole list checks two things: the hook ran exactly once, and the timer had
        // stopped by then.
        EXPECT_EQ(pollingAtTheBox, QList<bool>{false});
        EXPECT_EQ(p.joystick.posReads, readsAtTheBox);
        EXPECT_FALSE(w.JoyTimer->isActive());
        EXPECT_TRUE(w.subWindow()->isVisible());
    }
}

// ---- The controller analyser ----

TEST(TCAformWindow, WithoutTCAIniHighAndMediumAreTickedAndClosingWritesThemInPlainDigits)
{
    AnalyserProgram p(1);
    TCAform& w = static_cast<TCAform&>(p.openFromAppsMenu());
    EXPECT_EQ(w.subWindow()->windowTitle(), "TCA - Tarvy's Controller Analyser");
    EXPECT_TRUE(w.subWindow()->isMaximized());
    // Reads the tick of each item in a menu array, whose action names are the array's name with
    // the index at the end, such as SensitivityArray1.
    const auto ticks = [&](const char* array, int n) {
        QList<bool> out;
        for (int i = 0; i < n; ++i)
            out << w.action(QLatin1String(array) + QString::number(i))->isChecked();
        return out;
    };
    EXPECT_EQ(ticks("SensitivityArray", 4), (QList<bool>{false, true, false, false}));
    EXPECT_EQ(ticks("mnuDensityArray", 3), (QList<bool>{false, true, false}));
    EXPECT_EQ(w.action("SensitivityArray1")->text(), "&High");
    EXPECT_EQ(w.action("mnuDensityArray1")->text(), "&Medium");
    // Opening with the defaults must not create the file; it is written on closing.
    EXPECT_FALSE(QFile::exists(p.dir.file("TCA.ini")));

    w.action("mnuexit")->trigger();
    ASSERT_TRUE(UserInput::waitFor([&] { return p.tca() == nullptr; }));
    // The exact bytes matter: CRLF line ends, no space before the numbers, and the ticked
    // defaults, High as 250 and Medium as 10.
    EXPECT_EQ(readFile(p.dir.file("TCA.ini")), "[Options]\r\nTCACentreSensitivity=250\r\nTCAGridCellSize=10\r\n");
}

// A disk that fills part-way through TCA.ini (a file-size limit here), small and past Qt's 16 KB write
// buffer: closing the analyser leaves the file as it was and records why.
TEST(TCAformWindow, AFullDiskLeavesTCAIniAsItWas)
{
    for (int notes : {0, 20000}) {
        SCOPED_TRACE(testing::Message() << notes << " bytes of notes");
        AnalyserProgram p(1);
        QByteArray old = "[Options]\r\nTCACentreSensitivity=300\r\nTCAGridCellSize=20\r\n";
        if (notes)
            old += "[Notes]\r\nNote=" + QByteArray(notes, 'n') + "\r\n";
        p.dir.write("TCA.ini", old);
        TCAform& w = p.openStill<TCAform>();
        // Both choices differ from what is stored, 250 against 300 and 10 against 20, so closing
        // has something new to write and an unchanged file can't be a coincidence.
        w.action("SensitivityArray1")->trigger();
        w.action("mnuDensityArray1")->trigger();
        // Clears what earlier steps may have recorded, so the error found at the end comes from
        // closing under the limit.
        p.state.lastError = LastError();
        {
            // Half the old length is too little for the new text in either case, so the write
            // fails part-way. The braces end the limit's life before the file is read back.
            FileSizeLimit full(old.size() / 2);
            ASSERT_TRUE(full.active());
            w.subWindow()->close();
        }
        EXPECT_EQ(readFile(p.dir.file("TCA.ini")), old);
        EXPECT_TRUE(p.state.lastError.LastErrorDescription.contains(FileSizeLimit::reason()))
            << p.state.lastError.LastErrorDescription.toStdString();
    }
}

TEST(TCAformWindow, AStoredValueNoItemOffersTicksNothingAndIsUsed)
{
    // The menu's items stand for other sensitivities, so 300 leaves all four unticked, while the
    // cell size 20 matches High. The unlisted value still sets the limit: 32468 is 300 from the
    // centre and red, 32469 is 299 and green.
    AnalyserProgram p(1);
    p.dir.write("TCA.ini", "[Options]\r\nTCACentreSensitivity=300\r\nTCAGridCellSize=20\r\n");
    TCAform& w = p.openStill<TCAform>();
    for (int i = 0; i < 4; ++i)
        EXPECT_FALSE(w.action(QStringLiteral("SensitivityArray%1").arg(i))->isChecked()) << i;
    EXPECT_TRUE(w.action("mnuDensityArray2")->isChecked());
    EXPECT_FALSE(w.action("mnuDensityArray1")->isChecked());
    for (const CentredCase& c : {CentredCase{32468, kRed}, CentredCase{32469, kGreen}, CentredCase{33067, kGreen},
                                 CentredCase{33068, kRed}}) {
        SCOPED_TRACE(c.value);
        p.place(5000, c.value);
        w.JoyTimer_Timer();
        EXPECT_TRUE(shows(*w.PicJoy, {kFar, kCentre}, c.colour));
    }
    // Closing writes back the value in use, not that of a menu item, so a hand-edited 300 survives
    // a session.
    w.subWindow()->close();
    EXPECT_TRUE(readFile(p.dir.file("TCA.ini")).contains("TCACentreSensitivity=300\r\n"));
}

TEST(TCAformWindow, TheChosenSensitivityDecidesTheCentreLinesOnTheNextTick)
{
    struct Row {
        int item; // -1: stored 0 in TCA.ini
        std::vector<CentredCase> cases;
    };
    // A line is green when the distance from 32768 is strictly less than the sensitivity. For item
    // 1, 250 makes 32518 red and 32519 green. Item 0 accepts only the exact centre. A stored 0
    // accepts nothing, as even a distance of 0 is not less than 0.
    const Row rows[] = {
        {1, {{32518, kRed}, {32519, kGreen}, {33017, kGreen}, {33018, kRed}}},
        {2, {{32268, kRed}, {32269, kGreen}, {33267, kGreen}, {33268, kRed}}},
        {0, {{32767, kRed}, {32768, kGreen}, {32769, kRed}}},
        {-1, {{32767, kRed}, {32768, kRed}, {32769, kRed}}},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.item);
        AnalyserProgram p(1);
        // Has to be written before the window opens, as opening is when the stored sensitivity is
        // taken up.
        if (row.item < 0)
            p.dir.write("TCA.ini", "[Options]\r\nTCACentreSensitivity=0\r\n");
        TCAform& w = p.openStill<TCAform>();
        if (row.item >= 0) {
            w.action(QStringLiteral("SensitivityArray%1").arg(row.item))->trigger();
            // The items exclude one another: choosing one must untick whichever was ticked before.
            for (int i = 0; i < 4; ++i)
                EXPECT_EQ(w.action(QStringLiteral("SensitivityArray%1").arg(i))->isChecked(), i == row.item);
        }
        for (const CentredCase& c : row.cases) {
            SCOPED_TRACE(c.value);
            // The arguments are x, y, throttle and rudder. Giving the same reading to three of
            // them tests all three views with one tick, while y at 5000 keeps the stick's marker
            // off the spot that is read.
            p.place(c.value, 5000, c.value, c.value);
            w.JoyTimer_Timer();
            EXPECT_TRUE(shows(*w.PicJoy, {kCentre, kFar}, c.colour));
            EXPECT_TRUE(shows(*w.PicRudder, {kCentre, kFar}, c.colour));
            EXPECT_TRUE(shows(*w.PicThrottle, {kFar, kCentre}, c.colour));
        }
    }
}

// The number of grid lines is twice the cell size less two: 10 gives 18, 20 gives 38 and 5 gives
// 8. A larger number therefore means a denser grid, not larger cells.
TEST(TCAformWindow, TheDensitiesDrawTheirGridAndLowChosenWithTheGridHiddenIsStored)
{
    AnalyserProgram p(1);
    p.place(kCentre, kCentre);
    TCAform& w = p.openStill<TCAform>();
    w.JoyTimer_Timer();
    EXPECT_EQ(linesOf(w.PicJoy->image(), kGrid, Qt::Vertical).size(), 18);
    EXPECT_EQ(linesOf(w.PicJoy->image(), kGrid, Qt::Horizontal).size(), 18);
    EXPECT_EQ(linesOf(w.PicRudder->image(), kGrid, Qt::Vertical).size(), 18);
    EXPECT_EQ(linesOf(w.PicThrottle->image(), kGrid, Qt::Horizontal).size(), 18);

    w.action("mnuDensityArray2")->trigger(); // "&High", the grid shown: cleared and laid out again
    // Choosing a density only clears the picture. The new grid appears with the next tick, so a
    // count taken without one is zero.
    EXPECT_EQ(countPixels(w.PicJoy->image(), kGrid), 0);
    w.JoyTimer_Timer();
    EXPECT_EQ(linesOf(w.PicJoy->image(), kGrid, Qt::Vertical).size(), 38);

    w.action("mnuGrid")->trigger();
    EXPECT_FALSE(w.GridOn);
    w.action("mnuDensityArray0")->trigger(); // "&Low" with the grid hidden
    // The choice is kept and ticked although nothing can be drawn yet; showing the grid again
    // below uses it at once, with 8 lines.
    EXPECT_EQ(w.TCAGridCellSize, 5);
    EXPECT_TRUE(w.action("mnuDensityArray0")->isChecked());
    EXPECT_FALSE(w.action("mnuDensityArray2")->isChecked());
    w.JoyTimer_Timer();
    EXPECT_EQ(countPixels(w.PicJoy->image(), kGrid), 0);
    w.action("mnuGrid")->trigger();
    w.JoyTimer_Timer();
    EXPECT_EQ(linesOf(w.PicJoy->image(), kGrid, Qt::Vertical).size(), 8);
    EXPECT_EQ(linesOf(w.PicThrottle->image(), kGrid, Qt::Horizontal).size(), 8);

    // Closing saves the density chosen while the grid was hidden.
    w.subWindow()->close();
    EXPECT_TRUE(readFile(p.dir.file("TCA.ini")).contains("TCAGridCellSize=5\r\n"));
}

TEST(TCAformWindow, AHandEditedCellSizeThatWouldStopTheGridReadsAsTen)
{
    // Zero, a negative number and one far too large are each replaced by 10 on reading, so the
    // Medium item is ticked and the usual 18 lines appear.
    for (const char* stored : {"0", "-4", "40000"}) {
        SCOPED_TRACE(stored);
        AnalyserProgram p(1);
        p.dir.write("TCA.ini", QByteArray("[Options]\r\nTCAGridCellSize=") + stored + "\r\n");
        p.place(kCentre, kCentre);
        TCAform& w = p.openStill<TCAform>();
        EXPECT_EQ(w.TCAGridCellSize, 10);
        EXPECT_TRUE(w.action("mnuDensityArray1")->isChecked());
        w.JoyTimer_Timer();
        EXPECT_EQ(linesOf(w.PicJoy->image(), kGrid, Qt::Vertical).size(), 18);
    }
}

TEST(TCAformWindow, ThrottleAndRudderLinesFollowTheirAxesOnlyWhenTheJoystickHasThem)
{
    AnalyserProgram p(1);
    p.place(10000, 10000, 20000, 50000);
    TCAform& w = p.openStill<TCAform>();
    w.JoyTimer_Timer();
    // The throttle is a horizontal line at its reading and the rudder a vertical one. The other
    // coordinate, 30000, is just a place along the line that is clear of the centre line.
    EXPECT_TRUE(shows(*w.PicThrottle, {30000, 20000}, kYellow));
    EXPECT_TRUE(shows(*w.PicRudder, {50000, 30000}, kYellow));
    p.place(10000, 10000, 40000, 60000);
    w.JoyTimer_Timer();
    // A move has to erase the old line as well as draw the new one, so both places are checked for
    // each view.
    EXPECT_FALSE(shows(*w.PicThrottle, {30000, 20000}, kYellow));
    EXPECT_TRUE(shows(*w.PicThrottle, {30000, 40000}, kYellow));
    EXPECT_FALSE(shows(*w.PicRudder, {50000, 30000}, kYellow));
    EXPECT_TRUE(shows(*w.PicRudder, {60000, 30000}, kYellow));
    EXPECT_EQ(p.mum.panelText(1), " Joystick X: 10000, Joystick Y: 10000, Throttle (Z): 40000, Rudders (R): 60000");
    // After Clear the throttle line is gone until the throttle moves.
    w.action("mnuClear")->trigger();
    // The throttle still reads 40000 here. A tick draws its line only when the reading has
    // changed, so nothing comes back until 45000 arrives.
    w.JoyTimer_Timer();
    EXPECT_FALSE(shows(*w.PicThrottle, {30000, 40000}, kYellow));
    p.joystick.info.dwZpos = 45000;
    w.JoyTimer_Timer();
    EXPECT_TRUE(shows(*w.PicThrottle, {30000, 45000}, kYellow));
}

TEST(TCAformWindow, WithoutZOrRAxisNoPositionLineShowsAndThePanelStillReportsBoth)
{
    AnalyserProgram p(1);
    // With no capability flags set, the joystick claims neither a throttle nor a rudder axis,
    // although its readings still carry values for both.
    p.joystick.caps.wCaps = 0;
    p.place(10000, 10000, 20000, 50000);
    TCAform& w = p.openStill<TCAform>();
    // Three different readings, because a line is drawn only on a move; a single one could miss a
    // line that should not be there.
    for (quint32 v : {20000u, 25000u, 52000u}) {
        p.joystick.info.dwZpos = v;
        p.joystick.info.dwRpos = v;
        w.JoyTimer_Timer();
    }
    EXPECT_EQ(countPixels(w.PicThrottle->image(), kYellow), 0);
    EXPECT_EQ(countPixels(w.PicRudder->image(), kYellow), 0);
    EXPECT_GT(countPixels(w.PicThrottle->image(), kRed), 0); // the centre line and the grid are there
    EXPECT_GT(countPixels(w.PicRudder->image(), kGrid), 0);
    EXPECT_EQ(p.mum.panelText(1), " Joystick X: 10000, Joystick Y: 10000, Throttle (Z): 52000, Rudders (R): 52000");
    // The last readings are kept up even when no line is drawn for them.
    EXPECT_EQ(w.LastZ, 52000);
    EXPECT_EQ(w.LastR, 52000);
}

TEST(TCAformWindow, ACentredRudderShowsGreenWithYellowDots)
{
    AnalyserProgram p(1);
    p.joystick.caps.wCaps = 0; // no position line to confuse with the dots
    p.place(10000, 10000, 10000, kCentre);
    TCAform& w = p.openStill<TCAform>();
    w.JoyTimer_Timer();
    const QImage& img = w.PicRudder->image();
    const int column = w.PicRudder->pixelOf({kCentre, 0}).x();
    int green = 0, yellow = 0;
    // Looks one column to each side of the computed one, so that rounding or a thicker line
    // doesn't hide the dots.
    for (int x = column - 1; x <= column + 1; ++x)
        for (int y = 0; y < img.height(); ++y) {
            green += (img.pixel(x, y) & 0xFFFFFF) == (kGreen & 0xFFFFFF);
            yellow += (img.pixel(x, y) & 0xFFFFFF) == (kYellow & 0xFFFFFF);
        }
    EXPECT_GT(green, 0);
    EXPECT_GT(yellow, 0);
    // The throttle at 10000 is off its centre, which shows that the yellow dots come with a
    // centred axis and are not part of every centre line.
    EXPECT_TRUE(shows(*w.PicThrottle, {kFar, kCentre}, kRed));
    EXPECT_FALSE(shows(*w.PicThrottle, {kFar, kCentre}, kYellow));
}

TEST(TCAformWindow, LampsShowTheFirstFourButtons)
{
    AnalyserProgram p(1);
    TCAform& w = p.openStill<TCAform>();
    // The unlit colour is taken from the button's own palette before any tick, so the test doesn't
    // depend on the desktop's colours.
    const QColor face = w.JoyButtonAnalogue[0]->palette().color(QPalette::Button);
    // The buttons arrive as bits: 4 is the third bit and lights the lamp at index 2, 1 lights
    // index 0 and 8 lights index 3. Each step also checks that the lamp lit before goes out.
    for (const auto& [buttons, lit] : {std::pair<quint32, int>{4, 2}, {1, 0}, {8, 3}}) {
        SCOPED_TRACE(buttons);
        p.place(10000, 10000, 10000, 10000, buttons);
        w.JoyTimer_Timer();
        for (int i = 0; i < 4; ++i) {
            EXPECT_EQ(w.JoyButtonAnalogue[size_t(i)]->text(), QString::number(i + 1));
            EXPECT_EQ(w.JoyButtonAnalogue[size_t(i)]->colour(), i == lit ? QColor(255, 192, 128) : face) << i;
        }
    }
    // Released, with the grid hidden too.
    w.action("mnuGrid")->trigger();
    p.place(10000, 10000, 10000, 10000, 0);
    w.JoyTimer_Timer();
    // Index 3 was the last one lit, so it is the lamp that shows whether a release is noticed.
    EXPECT_EQ(w.JoyButtonAnalogue[3]->colour(), face);
}

TEST(TCAformWindow, TheLayoutFollowsTheWindowInTwips)
{
    AnalyserProgram p(1);
    TCAform& w = p.openStill<TCAform>();
    // The expected layout is worked out from the window's real size, turned into twips and back by
    // the same helpers, so rounding agrees at any size.
    const ControllerLayout l = controllerLayout(Twips::fromPixels(w.width()), Twips::fromPixels(w.height()));
    EXPECT_EQ(w.PicThrottle->geometry(), Twips::rect(l.throttle.x(), l.throttle.y(), l.throttle.width(), l.throttle.height()));
    EXPECT_EQ(w.PicJoy->geometry(), Twips::rect(l.stick.x(), l.stick.y(), l.stick.width(), l.stick.height()));
    EXPECT_EQ(w.PicRudder->geometry(), Twips::rect(l.rudder.x(), l.rudder.y(), l.rudder.width(), l.rudder.height()));
    EXPECT_EQ(w.JoyButtonAnalogue[3]->geometry(),
              Twips::rect(l.lamps[3].x(), l.lamps[3].y(), l.lamps[3].width(), l.lamps[3].height()));
    EXPECT_EQ(w.PicJoy->image().size(), w.PicJoy->size());
    // Too small a window: the views get no room, and nothing fails.
    w.subWindow()->showNormal();
    w.subWindow()->resize(60, 60);
    // A height of zero leaves no picture to draw on, and the tick that follows must still run
    // without recording an error.
    EXPECT_EQ(w.PicThrottle->height(), 0);
    p.place(1, 1);
    w.JoyTimer_Timer();
    EXPECT_TRUE(p.state.lastError.LastErrorTag.isEmpty()) << p.state.lastError.LastErrorTag.toStdString();
}

// ---- Help, messages, the picture on screen ----

TEST(AnalyserWindows, HelpAndMessagesHoldThePollWhileTheyShow)
{
    AnalyserProgram p(0);
    JoyPlot& plot = static_cast<JoyPlot&>(p.openFromAppsMenu());
    plot.action("mnuHelpContents")->trigger();
    plot.action("mnuHelpOverview")->trigger();
    plot.action("mnuhelpSpiking")->trigger();
    EXPECT_EQ(p.help.requests, (QStringList{"contents", "context 7021", "context 9410"}));

    QList<bool> pollingAtTheBox;
    p.analyserPrompts.onMessage = [&] { pollingAtTheBox << plot.JoyTimer->isActive(); };
    p.prompts.expectMessage(Analyser::kReadMe);
    plot.action("mnuReadMe")->trigger();
    p.prompts.finish();
    EXPECT_EQ(p.prompts.last().title, "Be kind on your CPU");
    EXPECT_EQ(p.prompts.last().icon, Prompts::Information);
    EXPECT_EQ(p.prompts.last().buttons, Prompts::OKOnly);
    // A single false means that one message was shown and the timer was stopped during it. The
    // next check shows that the poll starts again once the box is closed.
    EXPECT_EQ(pollingAtTheBox, QList<bool>{false});
    EXPECT_TRUE(plot.JoyTimer->isActive());
    plot.subWindow()->close();
    ASSERT_TRUE(UserInput::waitFor([&] { return p.plot() == nullptr; }));

    // The option is read at each opening, so changing it lets the same program open the other
    // analyser.
    p.state.options.UseTCA = 1;
    TCAform& tca = static_cast<TCAform&>(p.openFromAppsMenu());
    pollingAtTheBox.clear();
    // The hook has to be replaced, as the old one holds a reference to the motion analyser, which
    // is closed by now.
    p.analyserPrompts.onMessage = [&] { pollingAtTheBox << tca.JoyTimer->isActive(); };
    p.prompts.expectMessage("Tarvy Controller Analyser (TCA) version 1.1");
    tca.action("mnuAbout")->trigger();
    p.prompts.finish();
    EXPECT_EQ(p.prompts.last().text, "Tarvy Controller Analyser (TCA) version 1.1");
    EXPECT_EQ(p.prompts.last().title, "Version info");
    EXPECT_EQ(p.prompts.last().icon, Prompts::Information);
    EXPECT_EQ(pollingAtTheBox, QList<bool>{false});
    EXPECT_TRUE(tca.JoyTimer->isActive());
}

// Counts the paints a widget gets and what they covered.
struct PaintCounter : QObject {
    int paints = 0;
    QRegion painted;
    // Returns false so that the event goes on to the widget; returning true would swallow the
    // paint being counted. The type is checked before the cast, since only a paint event has a
    // region.
    bool eventFilter(QObject*, QEvent* e) override
    {
        if (e->type() == QEvent::Paint) {
            ++paints;
            painted += static_cast<QPaintEvent*>(e)->region();
        }
        return false;
    }
};

TEST(AnalyserWindows, TicksRepaintWhatChangedOnceAndTheWidgetShowsItsImage)
{
    AnalyserProgram p(1);
    p.place(10000, 10000);
    TCAform& w = p.openStill<TCAform>();
    // Declared after the program, so it is destroyed first; Qt then takes it off the view by
    // itself.
    PaintCounter counter;
    w.PicJoy->installEventFilter(&counter);
    // The first tick after the layout draws the grid: all of the view is new.
    w.JoyTimer_Timer();
    // The first full paint has to be over before the counters are reset, or it would be counted
    // with those of the three ticks.
    ASSERT_TRUE(UserInput::waitFor([&] { return counter.paints > 0; }));
    QTest::qWait(20);
    counter.paints = 0;
    counter.painted = QRegion();
    // Several ticks before the event loop runs: one paint, of the two markers' places only.
    for (quint32 x : {11000u, 12000u, 13000u}) {
        p.place(x, 10000);
        w.JoyTimer_Timer();
    }
    ASSERT_TRUE(UserInput::waitFor([&] { return counter.paints > 0; }));
    QTest::qWait(20);
    // Qt joins the update requests made before control returns to the event loop into one paint.
    EXPECT_EQ(counter.paints, 1);
    const QRect bounds = counter.painted.boundingRect();
    // The painted area must cover the marker's first place at 10000 and its last at 13000, yet its
    // bounds must stay under a quarter of the view. That rules out a repaint of the whole view on
    // each tick.
    EXPECT_LT(bounds.width() * bounds.height(), w.PicJoy->width() * w.PicJoy->height() / 4);
    EXPECT_TRUE(bounds.contains(w.PicJoy->pixelOf({13000, 10000})));
    EXPECT_TRUE(bounds.contains(w.PicJoy->pixelOf({10000, 10000})));

    // What the widget shows is its image, as it does when a covering window goes.
    EXPECT_EQ(w.PicJoy->grab().toImage().convertToFormat(QImage::Format_RGB32), w.PicJoy->image());
    // The grabbed picture is converted because QImage treats images of different formats as
    // unequal, even when their pixels look the same.
    EXPECT_EQ(w.PicRudder->grab().toImage().convertToFormat(QImage::Format_RGB32), w.PicRudder->image());
}

} // namespace

namespace {

TEST(AnalyserWindows, TheEditorsShutDownClosesBothAndTCAKeepsItsSettings)
{
    AnalyserProgram p(0);
    JoyPlot& plot = static_cast<JoyPlot&>(p.openFromAppsMenu());
    // Changed while the motion analyser is still open, so both windows exist at once and share the
    // joystick.
    p.state.options.UseTCA = 1;
    TCAform& tca = static_cast<TCAform&>(p.openFromAppsMenu());
    // The two classes are compared through their common base, since pointers to different derived
    // types can't be compared directly.
    EXPECT_NE(static_cast<AnalyserWindow*>(&plot), static_cast<AnalyserWindow*>(&tca));
    tca.action("SensitivityArray3")->trigger(); // "&Low"
    p.editor.Form_Unload();
    ASSERT_TRUE(UserInput::waitFor([&] { return !p.plot() && !p.tca(); }));
    EXPECT_FALSE(p.joystick.isOpen());
    // Unloading the editor must close the analyser by the path that saves: the new sensitivity
    // 1000 is in the file, with the untouched cell size 10.
    EXPECT_EQ(readFile(p.dir.file("TCA.ini")), "[Options]\r\nTCACentreSensitivity=1000\r\nTCAGridCellSize=10\r\n");
}

TEST(AnalyserWindows, TheirHelpContextsOpenTheirSectionsOfTheAnalysersPage)
{
    PageHelpViewer help(QStringLiteral(TARVIK_DATA "/help"));
    const QByteArray page = readFile(QStringLiteral(TARVIK_DATA "/help/analysers.html"));
    // These are the two contexts that the motion analyser's help items ask for in the test above.
    // Each must lead to an anchor that the page really has, or help would open at the wrong place.
    for (const auto& [context, anchor] : {std::pair<int, const char*>{7021, "motion"}, {9410, "spiking"}}) {
        SCOPED_TRACE(context);
        EXPECT_EQ(help.pageForContext(context), QStringLiteral("analysers.html#") + QLatin1String(anchor));
        EXPECT_TRUE(page.contains(QByteArray("<a name=\"") + anchor + "\">"));
    }
    // This section has no context in the list above, so only the presence of its anchor is
    // checked.
    EXPECT_TRUE(page.contains("name=\"tca\""));
}

} // namespace
