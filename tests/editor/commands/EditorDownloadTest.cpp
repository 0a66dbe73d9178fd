#include "DownloadFixture.h"
#include "editor/window/Editor.h"
#include "platform/RichTextBox.h"
#include "settings/AppState.h"
#include "settings/SettingsKeys.h"
#include "shell/Mum.h"
#include "support/ScriptedPrompts.h"
#include "support/TempFolder.h"

#include <QAction>
#include <QDir>
#include <QEvent>
#include <QFile>
#include <QTabBar>
#include <QTimer>
#include <gtest/gtest.h>

namespace {

// Fifteen numbered lines: line n reads "Rem line n".
QString fifteenLines()
{
    QStringList lines;
    for (int i = 1; i <= 15; ++i)
        lines << QStringLiteral("Rem line %1").arg(i);
    return lines.join(QStringLiteral("\r\n"));
}

// Notes every change of the frame's minimised state while it watches.
struct MinimiseWatch : QObject {
    QWidget* window;
    bool sawMinimised = false;
    explicit MinimiseWatch(QWidget* w) : window(w) { w->installEventFilter(this); }
    bool eventFilter(QObject*, QEvent* e) override
    {
        if (e->type() == QEvent::WindowStateChange && window->isMinimized())
            sawMinimised = true;
        return false;
    }
};

} // namespace

TEST(EditorDownload, WinLoadErrorSelectsTheLineWhileTheFrameWasMinimisedForTheRun)
{
    DownloadFixture f;
    const QString jf = f.joystick("My Games/fly.b50", fifteenLines());
    f.downloader("winld", "sleep 0.3\nprintf 'a\\r\\nb\\r\\n 12\\r\\nSyntax error\\r\\nERROR\\r\\n' > winld.dat\n");
    f.state.winLoad.WinLoadUse = 1;
    f.state.winLoad.WinLoadString = "-p 2 \"a b\"";
    f.editor.action("mnuAppsQuiet")->setChecked(true);

    // A timer samples the frame while the downloader runs.
    bool minimisedDuringRun = false;
    QTimer sampler;
    QObject::connect(&sampler, &QTimer::timeout, [&] {
        if (f.mum.isMinimized())
            minimisedDuringRun = true;
    });
    sampler.start(20);
    f.editor.runMenuCommand("mnuSendToJoystick");
    sampler.stop();

    EXPECT_TRUE(minimisedDuringRun);
    EXPECT_FALSE(f.mum.isMinimized());
    // The folder with a blank is the working folder; the path is one argument; WinLoad never gets Q.
    EXPECT_EQ(f.ran(), QStringList({f.downloaderFolder, jf, "-p", "2", "a b"}));
    EXPECT_EQ(f.mum.panelText(1), "Compiler reported an error at line 12: Syntax error");
    const QString text = f.editor.JoystickText->Text();
    const int start = int(text.indexOf("Rem line 12"));
    EXPECT_EQ(f.editor.JoystickText->SelStart(), start);
    EXPECT_EQ(f.editor.JoystickText->SelText(), QStringLiteral("Rem line 12\r\n")); // the line with its end
    EXPECT_EQ(f.mum.panelText(3), "Line no: 12");
}

TEST(EditorDownload, WinLoadSuccessAndLinesTheFileDoesNotHave)
{
    DownloadFixture f;
    f.joystick("files/fly.b50", fifteenLines());
    // A capitalised name is WinLoad too; its result file is found in any case.
    f.downloader("WinLd", "printf 'x\\r\\ny\\r\\n3456\\r\\nerror\\r\\n' > WINLD.DAT\n");
    f.editor.runMenuCommand("mnuSendToJoystick");
    EXPECT_EQ(f.mum.panelText(1), "Compiled and downloaded successfully! (File size: 3456 bytes)");

    // Line 40 is not in the file: the status is set, then the highlight answers with its own box.
    f.downloader("WinLd", "printf 'x\\r\\ny\\r\\n40\\r\\nNo such label\\r\\nERROR' > WinLd.dat\n");
    f.prompts.expectMessage("The line number is invalid");
    f.editor.runMenuCommand("mnuSendToJoystick");
    EXPECT_EQ(f.mum.panelText(1), "Compiler reported an error at line 40: No such label");
}

TEST(EditorDownload, OnlyAResultWrittenByThisRunIsReported)
{
    DownloadFixture f;
    f.joystick("files/fly.b50", fifteenLines());
    f.mum.setPanelText(1, "before");

    // Left from an earlier run and not rewritten: deleted before the run, nothing reported.
    f.dir.write("tm folder/winld.dat", "a\r\nb\r\n3\r\nOld error\r\nERROR");
    f.downloader("winld");
    f.editor.runMenuCommand("mnuSendToJoystick");
    EXPECT_FALSE(f.ran().isEmpty());
    EXPECT_FALSE(QFile::exists(f.dir.file("tm folder/winld.dat")));
    EXPECT_FALSE(f.mum.panelText(1).contains("Old error")) << f.mum.panelText(1).toStdString();

    // A result file dated long before the run began is not this run's.
    f.downloader("winld", "printf 'a\\r\\nb\\r\\n3\\r\\nOld error\\r\\nERROR' > winld.dat\ntouch -d '2001-01-01' winld.dat\n");
    f.editor.runMenuCommand("mnuSendToJoystick");
    EXPECT_FALSE(f.mum.panelText(1).contains("Old error")) << f.mum.panelText(1).toStdString();
}

TEST(EditorDownload, EmptyFileShowsOnlyNothingToTransfer)
{
    DownloadFixture f;
    f.joystick("files/fly.b50", "", 1);
    f.downloader("b50load");
    f.prompts.expectMessage("The Joystick file is empty, so there's not much point");
    f.editor.runMenuCommand("mnuSendToJoystick");
    EXPECT_EQ(f.prompts.last().title, "Nothing to transfer ...");
    EXPECT_EQ(f.prompts.last().icon, Prompts::Information);
    EXPECT_EQ(f.prompts.last().buttons, Prompts::OKOnly);
    EXPECT_TRUE(f.ran().isEmpty());
    EXPECT_FALSE(QFile::exists(f.dir.file("files/fly.b50")));
    EXPECT_EQ(f.editor.documents[DocKind::Joystick].fileState(), 1);
}

TEST(EditorDownload, NameLongerThanTwelveGoesToSaveAsWithoutARun)
{
    DownloadFixture f;
    f.downloader("b50load");
    f.joystick("files/abcdefghi.b50", "BTN S1");
    f.editor.selectTab(2);
    f.prompts.expectMessage("The joystick file's name is too long - it must be 8 characters or less", Prompts::Yes)
        .expectSaveFile(std::nullopt);
    f.editor.runMenuCommand("mnuSendToJoystick");
    const ScriptedPrompts::Shown& box = f.prompts.shown()[0];
    EXPECT_EQ(box.title, "Unable to download - filename too long");
    EXPECT_EQ(box.buttons, Prompts::YesNo | Prompts::DefaultButton2);
    EXPECT_EQ(box.icon, Prompts::Exclamation);
    EXPECT_EQ(f.editor.selectedTab(), 1);
    EXPECT_TRUE(f.ran().isEmpty());

    const QString jf = f.joystick("files/abcdefgh.b50", "BTN S1");
    f.editor.runMenuCommand("mnuSendToJoystick");
    EXPECT_EQ(f.ran().value(1), jf);
}

TEST(EditorDownload, NoToTheWakeUpQuestionNeitherMinimisesNorRuns)
{
    DownloadFixture f;
    f.joystick("files/fly.b50", "BTN S1");
    f.downloader("b50load");
    f.wakeUpQuestion(true);
    EXPECT_TRUE(f.editor.action("mnuUseWakeWarning")->isChecked());

    MinimiseWatch watch(&f.mum);
    f.prompts.expectMessage("Wake up your joystick now", Prompts::No);
    f.editor.runMenuCommand("mnuSendToJoystick");
    const ScriptedPrompts::Shown& q = f.prompts.last();
    EXPECT_EQ(q.title, "Shall I download your joystick file now?");
    EXPECT_EQ(q.icon, Prompts::Information);
    EXPECT_EQ(q.buttons, Prompts::YesNo);
    EXPECT_TRUE(q.text.contains("times.\r\n\r\nIt's a good idea")) << q.text.toStdString();
    EXPECT_TRUE(q.text.endsWith("properly.\r\n\r\nPress Yes to proceed with the download."));
    EXPECT_FALSE(watch.sawMinimised);
    EXPECT_TRUE(f.ran().isEmpty());

    f.prompts.expectMessage("Wake up your joystick now", Prompts::Yes);
    f.editor.runMenuCommand("mnuSendToJoystick");
    EXPECT_TRUE(watch.sawMinimised);
    EXPECT_FALSE(f.ran().isEmpty());

    f.wakeUpQuestion(false);
    EXPECT_FALSE(f.editor.action("mnuUseWakeWarning")->isChecked());
}

TEST(EditorDownload, ModifiedFileOnTabTwoIsSavedAndTabOneEndsSelected)
{
    DownloadFixture f;
    const QString jf = f.joystick("files/fly.b50", "BTN S1 /P A", 1);
    f.dir.write("files/fly.b50", "old");
    f.downloader("b50load.exe");
    f.editor.selectTab(2);
    // The tab switch enables quiet for a file of the joystick extension; checked, it adds Q.
    QAction* quiet = f.editor.action("mnuAppsQuiet");
    ASSERT_TRUE(quiet->isEnabled());
    // Its click ticks it and writes the setting at once.
    f.editor.runMenuCommand("mnuAppsQuiet");
    ASSERT_TRUE(quiet->isChecked());
    EXPECT_EQ(f.state.options.UseQonDownload, -1);
    EXPECT_TRUE(f.dir.read("Tarvik2.ini").contains("UseQonDownload=-1\r\n"));
    // The context menu's Download runs the same command.
    f.editor.runMenuCommand("mnuRHMDownload");
    EXPECT_EQ(f.dir.read("files/fly.b50"), "BTN S1 /P A");
    EXPECT_EQ(f.editor.documents[DocKind::Joystick].fileState(), 0);
    EXPECT_EQ(f.editor.selectedTab(), 1);
    EXPECT_EQ(f.ran(), QStringList({f.downloaderFolder, jf, "Q"}));

    // Checked but disabled: no Q.
    f.downloader("b50load.exe");
    quiet->setEnabled(false);
    f.editor.runMenuCommand("mnuSendToJoystick");
    EXPECT_EQ(f.ran(), QStringList({f.downloaderFolder, jf}));
}

TEST(EditorDownload, UnsavedOrUnstartableIsReportedAndNothingRuns)
{
    DownloadFixture f;
    f.downloader("b50load");
    // Never saved: Save as is cancelled, no file exists to send.
    f.joystick("files/untitled.b50", "BTN S1", 1);
    f.prompts.expectSaveFile(std::nullopt).expectMessage("Your joystick file has never been saved, so there's no file for me to send.");
    f.editor.runMenuCommand("mnuSendToJoystick");
    EXPECT_EQ(f.prompts.last().title, "Nothing to transfer ...");
    EXPECT_TRUE(f.ran().isEmpty());

    // Saved once, modified, and the save cancelled: asked, No stops.
    f.joystick("files/untitled.b50", "BTN S1", 0);
    f.editor.documents[DocKind::Joystick].setFileState(1);
    f.prompts.expectSaveFile(std::nullopt).expectMessage("The joystick file isn't saved", Prompts::No);
    f.editor.runMenuCommand("mnuSendToJoystick");
    EXPECT_EQ(f.prompts.last().title, "Hang on a minute ...");
    EXPECT_EQ(f.prompts.last().buttons, Prompts::YesNo | Prompts::DefaultButton2);
    EXPECT_EQ(f.prompts.last().icon, Prompts::Exclamation);
    EXPECT_TRUE(f.ran().isEmpty());

    f.joystick("files/fly.b50", "BTN S1");
    f.state.fileLocations.B50LoadPath.clear();
    f.prompts.expectMessage("No downloader is set. Please enter its location on the File locations tab of the Preferences.");
    f.editor.runMenuCommand("mnuSendToJoystick");
    EXPECT_EQ(f.prompts.last().title, "Download failed");
    EXPECT_EQ(f.prompts.last().icon, Prompts::Exclamation);

    const QString missing = f.dir.file("tm folder/f22load.exe");
    f.state.fileLocations.B50LoadPath = missing;
    f.prompts.expectMessage("I couldn't start the downloader " + missing
                            + ". Please check its location on the File locations tab of the Preferences.");
    f.editor.runMenuCommand("mnuSendToJoystick");

    // There but not executable: the start fails and is reported after the frame is restored.
    const QString plain = f.dir.write("tm folder/b50load.exe", "not a program");
    f.state.fileLocations.B50LoadPath = plain;
    f.prompts.expectMessage("I couldn't start the downloader " + plain);
    f.editor.runMenuCommand("mnuSendToJoystick");
    EXPECT_FALSE(f.mum.isMinimized());
}

// A downloader that fails says so, with how it ended and the end of what it wrote; one that wrote
// WinLoad's result file is reported by that file alone.
TEST(EditorDownload, AFailedDownloaderIsReportedWithItsOutput)
{
    for (const FailingDownloader& r : kFailingDownloaders) {
        SCOPED_TRACE(r.what);
        DownloadFixture f;
        f.joystick("files/fly.b50", "BTN S1");
        const QString downloader = f.downloader(r.name, r.body);
        f.prompts.expectMessage("The downloader " + downloader + ' ' + r.ending);
        f.editor.runMenuCommand("mnuSendToJoystick");
        f.prompts.finish();
        const ScriptedPrompts::Shown& box = f.prompts.last();
        EXPECT_EQ(box.title, "Download failed");
        EXPECT_EQ(box.icon, Prompts::Exclamation);
        EXPECT_EQ(box.buttons, Prompts::OKOnly);
        EXPECT_TRUE(box.text.endsWith("\n\nThe last lines it wrote:\n" + kFailingOutput)) << box.text.toStdString();
        EXPECT_FALSE(f.ran().isEmpty());
        EXPECT_FALSE(f.mum.isMinimized());
    }
}

TEST(EditorDownload, WinLoadsResultFileSpeaksForItsRunAlone)
{
    DownloadFixture f;
    f.joystick("files/fly.b50", fifteenLines());
    // The compile error and the exit code that goes with it: the status bar says it, no box says it again.
    f.downloader("winld", "printf 'a\\r\\nb\\r\\n3\\r\\nUnknown word\\r\\nERROR' > winld.dat\nexit 2\n");
    f.editor.runMenuCommand("mnuSendToJoystick");
    f.prompts.finish();
    EXPECT_TRUE(f.prompts.shown().empty());
    EXPECT_EQ(f.mum.panelText(1), "Compiler reported an error at line 3: Unknown word");
}
