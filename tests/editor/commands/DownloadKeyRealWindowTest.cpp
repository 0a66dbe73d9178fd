// The download key held down: one press downloads once, whatever the key's auto-repeat sends after it, from
// the editor, Kestro and the Composer; offscreen and under X with twm, where the server repeats the held key.
#include "DownloadProgram.h"

#include <QTest>
#include <QTimer>
#include <gtest/gtest.h>

#include <optional>

namespace {

// The server's auto-repeat delay, with the repeat turned on where it is off; offscreen the one the hold gives.
std::optional<int> repeatDelayMs()
{
    if (!UserInput::onX11())
        return UserInput::kOffscreenRepeatDelayMs;
    std::optional<XWindows::AutoRepeat> repeat = XWindows::autoRepeat();
    if (repeat && !repeat->on && XWindows::autoRepeatOn())
        repeat = XWindows::autoRepeat();
    if (!repeat || !repeat->on || repeat->delayMs <= 0)
        return std::nullopt;
    return repeat->delayMs;
}

// A downloader that counts its runs, a line each in runs.log as it starts, then takes `seconds`.
struct CountingProgram : DownloadProgram {
    explicit CountingProgram(const QByteArray& seconds)
    {
        downloader("b50load", "echo run >> '" + dir.file("runs.log").toUtf8() + "'\nsleep " + seconds + "\n");
        joystick("viper.b50", "BTN S1 /P A");
    }
    int runs() const { return QFile::exists(dir.file("runs.log")) ? int(dir.read("runs.log").count('\n')) : 0; }
    // The runs once the download has ended and a second that a late repeat might start has had its time.
    int runsOnceSettled()
    {
        for (int look = 0; look < 2; ++look) {
            if (!UserInput::waitFor([&] { return mum.isEnabled(); }, 60000))
                return -1;
            QTest::qWait(1000);
        }
        return runs();
    }
};

} // namespace

TEST(DownloadKeyRealWindow, F12HeldPastTheRepeatDelayDownloadsOnceAndASecondPressAgain)
{
    const std::optional<int> delay = repeatDelayMs();
    ASSERT_TRUE(delay) << "the X server repeats no held key";
    struct Hold {
        const char* what;
        QByteArray downloaderSeconds;
        int holdMs;
        bool pressAgainMeanwhile = false;
    };
    // Repeats that come once the download has returned; repeats that come while it runs (the windows
    // disabled) with the key let go before it ends; a short press and another one while it runs.
    const QByteArray outlasting = QByteArray::number((*delay + 1500) / 1000.0);
    const Hold holds[] = {
        {"a short download", "0.2", *delay + 1000},
        {"a download outlasting the hold", outlasting, *delay + 500},
        {"pressed again while it runs", outlasting, 100, true},
    };
    struct From {
        const char* what;
        std::optional<ToolWindow> tool;
    } froms[] = {{"the editor", std::nullopt}, {"Kestro", ToolWindow::Kestro}, {"the Composer", ToolWindow::Composer}};
    for (const From& from : froms) {
        for (const Hold& hold : holds) {
            SCOPED_TRACE(std::string(from.what) + ", " + hold.what);
            CountingProgram p(hold.downloaderSeconds);
            QWidget* window = p.keyboardIn(from.tool);
            ASSERT_NE(window, nullptr);
            // Where a person's hand rests: under twm the keyboard follows it.
            ASSERT_TRUE(UserInput::movePointer(window));
            // A second press while the download runs, the windows disabled, is no download of its own either.
            bool pressedMeanwhile = false;
            QTimer meanwhile;
            if (hold.pressAgainMeanwhile) {
                meanwhile.setInterval(50);
                QObject::connect(&meanwhile, &QTimer::timeout, [&] {
                    if (p.runs() == 0 || p.mum.isEnabled())
                        return;
                    meanwhile.stop();
                    pressedMeanwhile = UserInput::keys("F12");
                });
                meanwhile.start();
            }
            ASSERT_TRUE(UserInput::holdKey("F12", hold.holdMs));
            EXPECT_EQ(p.runsOnceSettled(), 1);
            EXPECT_EQ(pressedMeanwhile, hold.pressAgainMeanwhile);
            // A second press is a second download.
            ASSERT_NE(p.keyboardIn(from.tool), nullptr);
            ASSERT_TRUE(UserInput::keys("F12"));
            EXPECT_EQ(p.runsOnceSettled(), 2);
            EXPECT_TRUE(p.prompts.shown().empty()) << p.prompts.shown().front().text.toStdString();
        }
    }
}
