// Closing the program, the Composer or Kestro while a download runs: the close waits until the download
// command has shown its result, then runs with its usual questions; offscreen and under X with twm.
#include "DownloadProgram.h"

#include <QMdiArea>
#include <QMdiSubWindow>
#include <QTest>
#include <QTimer>
#include <QWindow>
#include <gtest/gtest.h>

#include <functional>
#include <vector>

namespace {

// The program on a downloader that runs until the test lets it end (a minute at most, should a test never
// do so).
struct HeldCloseProgram : DownloadProgram {
    // A downloader that says it started, waits for the test's release, then ends with `ending`.
    void waitingDownloader(const QByteArray& ending)
    {
        const QByteArray started = dir.file("started").toUtf8();
        const QByteArray release = dir.file("release").toUtf8();
        downloader("b50load", ": > '" + started + "'\ni=0\nwhile [ ! -e '" + release + "' ] && [ $i -lt 600 ]; do sleep 0.1; "
                              "i=$((i+1)); done\necho 'Compiling...'\n" + ending);
    }
    bool downloaderStarted() const { return QFile::exists(dir.file("started")); }
    void releaseDownloader() { dir.write("release", ""); }
};

// Counts the closes the window system hands to a window.
struct CloseCounter : QObject {
    int count = 0;
    explicit CloseCounter(QWidget* window) { window->windowHandle()->installEventFilter(this); }
    bool eventFilter(QObject*, QEvent* e) override
    {
        if (e->type() == QEvent::Close)
            ++count;
        return false;
    }
};

// Acts while the downloader runs, from the wait's own event loop: once it has started, `closing` sends
// the closes and tells when they have all arrived; then `meanwhile` looks at the program and the
// downloader is let go.
struct WhileDownloading {
    QTimer timer;
    bool closed = false;
    bool looked = false;
    WhileDownloading(HeldCloseProgram& p, std::function<bool()> closing, std::function<bool()> arrived,
                     std::function<void()> meanwhile)
    {
        timer.setInterval(20);
        QObject::connect(&timer, &QTimer::timeout, [&p, this, closing, arrived, meanwhile] {
            if (!p.downloaderStarted())
                return;
            if (!closed) {
                closed = true;
                if (!closing())
                    ADD_FAILURE() << "a close could not be sent";
                return;
            }
            if (!arrived())
                return;
            timer.stop();
            // What the held closes might have set going has had its event round.
            QCoreApplication::processEvents();
            meanwhile();
            looked = true;
            p.releaseDownloader();
        });
        timer.start();
    }
};

} // namespace

// F12 from the editor, Kestro or the Composer, and the close box of the frame (and of the window that
// pressed it) while the downloader runs: nothing is asked, saved or unloaded until the download command
// has shown its result; then the frame's question comes, and Yes saves and ends the program.
TEST(DownloadCloseRealWindow, ACloseDuringF12WaitsForTheResultThenAsks)
{
    struct Case {
        const char* from;
        std::optional<ToolWindow> starter;
    } cases[] = {{"the editor", std::nullopt}, {"Kestro", ToolWindow::Kestro}, {"the Composer", ToolWindow::Composer}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.from);
        HeldCloseProgram p;
        p.waitingDownloader("exit 3\n");
        p.joystick("viper.b50", "BTN S1 /P A");
        const QString macroFile = p.document(DocKind::Macro, "viper.m50", "FIRE = SPC\r\n");
        p.setDocument(DocKind::Macro, "FIRE = SPC\r\nGEAR = g\r\n");
        p.editor.document(DocKind::Macro).setFileState(1);
        p.editor.selectTab(1);

        QWidget* pressedIn = p.keyboardIn(c.starter);
        ASSERT_NE(pressedIn, nullptr);
        std::vector<QWidget*> closing{&p.mum};
        if (c.starter)
            closing.insert(closing.begin(), pressedIn);
        std::vector<std::unique_ptr<CloseCounter>> counters;
        for (QWidget* w : closing)
            counters.push_back(std::make_unique<CloseCounter>(w));

        p.prompts.expectMessage("ended with exit code 3.")
            .expectMessage("viper.m50 has changed and isn't saved. Do you want to save it before exiting?", Prompts::Yes);
        WhileDownloading during(
            p,
            [&] {
                for (QWidget* w : closing)
                    if (!UserInput::closeBox(w))
                        return false;
                return true;
            },
            [&] {
                for (const auto& counter : counters)
                    if (counter->count == 0)
                        return false;
                return true;
            },
            [&] {
                EXPECT_TRUE(p.prompts.shown().empty()) << p.prompts.shown().front().text.toStdString();
                EXPECT_FALSE(p.unloaded);
                EXPECT_TRUE(p.editor.isLoaded());
                EXPECT_TRUE(p.mum.isVisible());
                if (c.starter)
                    EXPECT_TRUE(p.loaded(*c.starter));
                EXPECT_EQ(p.dir.read("viper.m50"), "FIRE = SPC\r\n");
            });
        ASSERT_TRUE(UserInput::keys("F12"));
        ASSERT_TRUE(UserInput::waitFor([&] { return p.unloaded; }));
        EXPECT_TRUE(during.looked);
        p.prompts.finish();
        // The result first, the question after it; the question's Yes saved the macro file then.
        ASSERT_EQ(p.prompts.shown().size(), 2u);
        EXPECT_EQ(p.prompts.shown()[0].title, "Download failed");
        EXPECT_EQ(p.dir.read("viper.m50"), "FIRE = SPC\r\nGEAR = g\r\n");
        EXPECT_EQ(p.ran(), QStringList({p.downloaderFolder, p.dir.file("viper.b50")}));
        EXPECT_FALSE(p.editor.isLoaded());
        if (c.starter)
            EXPECT_TRUE(UserInput::waitFor([&] { return !p.loaded(*c.starter); }));
        (void)macroFile;
    }
}

// A game run with its download first, the frame minimised meanwhile and closed from outside (a task
// bar's Close): the download ends, no game starts, and the close then asks its question (the template
// editor's) and ends the program.
TEST(DownloadCloseRealWindow, ACloseDuringAGamesDownloadStartsNoGame)
{
    HeldCloseProgram p;
    std::vector<QString> started;
    p.state.services.startProgram = [&](const QString& program, const QStringList&, const QString&) {
        started.push_back(program);
        return true;
    };
    p.waitingDownloader("exit 0\n");
    p.dir.write("Game/run.sh", "#!/bin/sh\n");
    UpdateGamesMenu(p.state, {"Falcon", "run.sh", p.dir.file("Game"), p.dir.file("falcon.b50")});
    if (!p.editor.action(QStringLiteral("mnuGamesDownloadFirst"))->isChecked())
        p.editor.runMenuCommand(EditorCommands::mnuGamesDownloadFirst);
    ASSERT_TRUE(UserInput::activate(&p.mum));
    p.editor.action(QStringLiteral("mnuAppsTemplate"))->trigger();
    TemplateForm* form = p.state.windows.find<TemplateForm>(ToolWindow::TemplateForm);
    ASSERT_NE(form, nullptr);
    form->TemplateText->editor()->setFocus();
    QTest::keyClicks(form->TemplateText->editor(), "Rem template");
    ASSERT_EQ(form->TemplateModified, 1);

    CloseCounter counter(&p.mum);
    bool minimisedMeanwhile = false;
    p.prompts.expectMessage("untitled.rtf has changed and isn't saved. Do you want to save it before exiting?", Prompts::No);
    WhileDownloading during(
        p, [&] { return UserInput::closeBox(&p.mum); }, [&] { return counter.count > 0; },
        [&] {
            minimisedMeanwhile = p.mum.isMinimized();
            EXPECT_TRUE(p.prompts.shown().empty());
            EXPECT_FALSE(p.unloaded);
            EXPECT_TRUE(p.editor.isLoaded());
            EXPECT_EQ(p.state.windows.find<TemplateForm>(ToolWindow::TemplateForm), form);
        });
    p.editor.action(QStringLiteral("mnuGameArray"), 1)->trigger();
    EXPECT_TRUE(during.looked);
    EXPECT_TRUE(minimisedMeanwhile);
    ASSERT_TRUE(UserInput::waitFor([&] { return p.unloaded; }));
    p.prompts.finish();
    EXPECT_EQ(p.ran(), QStringList({p.downloaderFolder, p.dir.file("falcon.b50")}));
    EXPECT_TRUE(started.empty()) << started.front().toStdString();
}
