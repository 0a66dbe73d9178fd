/*
 * Tests the tip dialog, its tip list and the about dialog against real files in temporary folders.
 * The tip tests write Tips.txt or leave it out, and where the starting tip matters they hand
 * frmTip a fixed number instead of a random one. The choice tests look at both
 * state.options.ShowTips and the ini file, since OK has to change the two together. The system
 * information tests put small shell scripts in a folder and search it, directly or as the PATH.
 */
#include "shell/About.h"
#include "shell/Tip.h"

#include "platform/files/IniFile.h"
#include "settings/AppState.h"
#include "support/ScriptedPrompts.h"
#include "support/TempFolder.h"

#include <QCheckBox>
#include <QFile>
#include <QLabel>
#include <QPushButton>
#include <QTest>

#include <gtest/gtest.h>

namespace {

const QByteArray kFiveTips = "one\r\ntwo\r\nthree\r\nfour\r\nfive\r\n";

TEST(TipList, StartsOnTheRandomTipAndWrapsAfterTheLast)
{
    TempFolder dir;
    dir.write("Tips.txt", kFiveTips);
    AppState state(dir.path());
    // The expected tips fit the whole part of r * 5, plus 1: 0.19 gives 0.95 and tip 1, 0.2 gives
    // 1 and tip 2, 0.999999 stays below 5 and gives tip 5.
    const struct {
        double r;
        int tip;
        const char* text;
    } cases[] = {{0.0, 1, "one"}, {0.19, 1, "one"}, {0.2, 2, "two"}, {0.5, 3, "three"}, {0.999999, 5, "five"}};
    for (const auto& c : cases) {
        frmTip tip(state, nullptr, [&] { return c.r; });
        EXPECT_EQ(tip.tips().count(), 5);
        EXPECT_EQ(tip.tips().currentTip(), c.tip) << c.r;
        EXPECT_EQ(tip.lblTipText->text(), QLatin1String(c.text));
    }
    // 0.99 * 5 is 4.95, so the dialog opens on tip 5 and a single click has to wrap.
    frmTip last(state, nullptr, [] { return 0.99; });
    last.cmdNextTip->click();
    EXPECT_EQ(last.tips().currentTip(), 1);
    EXPECT_EQ(last.lblTipText->text(), QStringLiteral("one"));
}

TEST(TipList, EmptyLinesAreTipsAndTheLastLineEndIsNot)
{
    TempFolder dir;
    struct {
        QByteArray file;
        QStringList tips;
    } cases[] = {
        {"a\r\n\r\nc\r\n", {"a", "", "c"}},
        {"a\nb", {"a", "b"}},
        {"a\r\n\r\n", {"a", ""}},
        {"", {}},
        {"caf\xE9\r\n", {QStringLiteral("caf\u00E9")}},
    };
    for (const auto& c : cases) {
        const QString path = dir.write("Tips.txt", c.file);
        TipList list;
        ASSERT_TRUE(list.LoadTips(path));
        QStringList seen;
        // ShowNextTip wraps, so the count has to end the walk. The order matches only if the list
        // stands on its first tip after LoadTips.
        for (int i = 0; i < list.count(); ++i) {
            seen << list.currentText();
            list.ShowNextTip();
        }
        EXPECT_EQ(seen, c.tips) << c.file.constData();
    }
}

TEST(TipDialog, EmptyTipShowsEmpty)
{
    TempFolder dir;
    dir.write("Tips.txt", "a\r\n\r\nc\r\n");
    AppState state(dir.path());
    frmTip tip(state, nullptr, [] { return 0.0; });
    tip.cmdNextTip->click();
    EXPECT_EQ(tip.tips().currentTip(), 2);
    EXPECT_EQ(tip.lblTipText->text(), QString());
}

TEST(TipDialog, MissingTipsFileOpensEmptyAndNextDoesNothing)
{
    TempFolder dir;
    AppState state(dir.path());
    frmTip tip(state, nullptr, [] { return 0.7; });
    EXPECT_EQ(tip.tips().count(), 0);
    EXPECT_EQ(tip.lblTipText->text(), QString());
    tip.cmdNextTip->click();
    EXPECT_EQ(tip.lblTipText->text(), QString());
    EXPECT_TRUE(state.lastError.LastErrorTag.isEmpty()); // a missing file is no error
}

TEST(TipDialog, UnreadableTipsFileStillOpens)
{
    TempFolder dir;
    QDir().mkpath(dir.file("Tips.txt")); // a folder where the file should be
    AppState state(dir.path());
    frmTip tip(state, nullptr, [] { return 0.3; });
    EXPECT_EQ(tip.tips().count(), 0);
}

class TipChoice : public ::testing::Test {
protected:
    TempFolder dir;
    // Built from dir.path(), so it has to stay declared after dir.
    AppState state{dir.path()};
    QByteArray ini() const { return dir.read("Tarvik2.ini"); }
};

TEST_F(TipChoice, UntickingAndOkWritesZeroInPlainForm)
{
    frmTip tip(state);
    EXPECT_TRUE(tip.chkLoadTipsAtStartup->isChecked());
    tip.chkLoadTipsAtStartup->setChecked(false);
    tip.cmdOK->click();
    EXPECT_EQ(state.options.ShowTips, 0);
    EXPECT_TRUE(ini().contains("ShowTips=0\r\n")) << ini().constData();
    EXPECT_EQ(tip.result(), QDialog::Accepted);
}

TEST_F(TipChoice, OkWithTheBoxAsItOpenedTurnsTipsBackOn)
{
    // Option and file both start at 0, yet the box opens ticked, so OK without a touch stores 1.
    state.options.ShowTips = 0;
    state.ini().writeNumber("FileLocations", "ShowTips", 0, false);
    frmTip tip(state);
    tip.cmdOK->click();
    EXPECT_EQ(state.options.ShowTips, 1);
    EXPECT_TRUE(ini().contains("ShowTips=1\r\n"));
}

TEST_F(TipChoice, EscapeKeepsTheChoiceButItsReleaseAloneAndTheCloseBoxDoNot)
{
    {
        frmTip tip(state);
        tip.chkLoadTipsAtStartup->setChecked(false);
        QTest::keyPress(&tip, Qt::Key_Escape);
        EXPECT_EQ(state.options.ShowTips, 0);
        EXPECT_TRUE(ini().contains("ShowTips=0\r\n"));
    }
    // The box stores 0 or 1, so a 5 still there at the end shows that nothing was stored; the file
    // keeps the 0 from the first block.
    state.options.ShowTips = 5;
    {
        frmTip tip(state);
        tip.show();
        tip.chkLoadTipsAtStartup->setChecked(true);
        QTest::keyRelease(&tip, Qt::Key_Escape);
        EXPECT_FALSE(tip.isVisible());
        tip.show();
        tip.close();
    }
    EXPECT_EQ(state.options.ShowTips, 5);
    EXPECT_TRUE(ini().contains("ShowTips=0\r\n"));
}

// A stand-in system-information program that leaves a mark when started.
QString fakeProgram(const TempFolder& dir, const QString& name, const QString& mark)
{
    // The redirection creates the mark as an empty file. The script needs only a shell builtin, so
    // it runs under a PATH that holds nothing else.
    const QString path = dir.write(name, QStringLiteral("#!/bin/sh\n: > '%1'\n").arg(mark).toUtf8());
    QFile::setPermissions(path, QFile::permissions(path) | QFile::ExeOwner);
    return path;
}

TEST(SystemInfo, FirstProgramOfTheListOnThePath)
{
    TempFolder bin;
    EXPECT_EQ(findSystemInfoProgram({bin.path()}), QString());
    const QString kinfo = fakeProgram(bin, "kinfocenter", bin.file("k"));
    EXPECT_EQ(findSystemInfoProgram({bin.path()}), kinfo);
    const QString hardinfo = fakeProgram(bin, "hardinfo", bin.file("h"));
    EXPECT_EQ(findSystemInfoProgram({bin.path()}), hardinfo);
    bin.write("notes.txt", "x"); // not executable, not in the list
    EXPECT_EQ(findSystemInfoProgram({bin.path()}), hardinfo);
}

// Replaces PATH for the life of a block and puts the old value back however the block is left.
// m_old is filled before the constructor's body overwrites the variable.
class PathSwap {
public:
    explicit PathSwap(const QString& path) : m_old(qgetenv("PATH")) { qputenv("PATH", path.toLocal8Bit()); }
    ~PathSwap() { qputenv("PATH", m_old); }

private:
    QByteArray m_old;
};

TEST(SystemInfo, StartsTheProgramOrSaysItIsUnavailable)
{
    TempFolder dir, bin;
    AppState state(dir.path());
    ScriptedPrompts prompts;
    frmAbout about(state, prompts);
    EXPECT_EQ(about.windowTitle(), QStringLiteral("About Tarvik Two"));
    EXPECT_EQ(about.Label2->text(), QStringLiteral("Version 2.3"));
    {
        PathSwap path(bin.path());
        prompts.expectMessage(QStringLiteral("System Information Is Unavailable At This Time"));
        about.cmdSysInfo->click();
        prompts.finish();
        EXPECT_EQ(prompts.last().title, QStringLiteral("Tarvik Two"));
        EXPECT_EQ(prompts.last().buttons, Prompts::OKOnly);

        // The program appears only after the first click, so the same dialog has to search the
        // PATH again on the second.
        const QString mark = bin.file("started");
        fakeProgram(bin, "gnome-system-monitor", mark);
        about.cmdSysInfo->click(); // no message expected
        // The program runs on its own and may leave its mark after the click returns. The wait
        // ends once the mark exists, or after about 5 seconds.
        for (int waited = 0; !QFile::exists(mark) && waited < 5000; waited += 20)
            QTest::qWait(20);
        EXPECT_TRUE(QFile::exists(mark));
    }
}

} // namespace
