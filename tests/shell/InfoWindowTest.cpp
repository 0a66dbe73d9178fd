/*
 * Tests the quick help window in three layers. The topic table is checked against the RTF files
 * that ship with the program, and the placement and layout functions are checked as plain
 * arithmetic in twips. The QuickHelp fixture then opens real windows through ShowInfoTopic, with a
 * status line that reads and writes a string of the fixture. The window's place travels through
 * the settings file: closing writes it and the next opening reads it back.
 */
#include "shell/InfoWindow.h"

#include "platform/files/IniFile.h"
#include "platform/Rtf.h"
#include "platform/RichTextBox.h"
#include "platform/files/TextFile.h"
#include "settings/AppState.h"
#include "support/TempFolder.h"

#include <QApplication>
#include <QFile>
#include <QMouseEvent>
#include <QPushButton>
#include <QTest>
#include <QPlainTextEdit>

#include <gtest/gtest.h>

namespace {

const QString kData = QStringLiteral(TARVIK_DATA);

TEST(InfoTopics, EveryTopicShipsAsReadableRtfAndOthersHaveNone)
{
    const int topics[] = {0, 1, 2, 3, 4, 10, 11, 12, 20, 21, 22, 23, 24, 30, 31, 32};
    for (int topic : topics) {
        const QString name = infoTopicFile(topic);
        ASSERT_FALSE(name.isEmpty()) << topic;
        QFile f(kData + QStringLiteral("/info/") + name);
        ASSERT_TRUE(f.open(QIODevice::ReadOnly)) << name.toStdString();
        bool isRtf = false;
        // Latin-1 turns each byte into one character, so the reader sees the file's bytes
        // unchanged. isRtf starts as false and has to be set by the reader.
        const Rtf::Document doc = Rtf::read(QString::fromLatin1(f.readAll()), &isRtf);
        EXPECT_TRUE(isRtf) << name.toStdString();
        ASSERT_GT(doc.paragraphs.size(), 3) << name.toStdString();
        const Rtf::Paragraph& title = doc.paragraphs.first();
        ASSERT_FALSE(title.runs.isEmpty());
        EXPECT_TRUE(doc.formats[title.runs.first().format].bold) << name.toStdString();
        EXPECT_FALSE(doc.plainText().contains(u'\\')) << name.toStdString(); // no control word leaked
    }
    EXPECT_EQ(infoTopicFile(10), QStringLiteral("Syntax.rtf"));
    // Numbers below, between and above the used ranges all give an empty name, which callers can
    // test for.
    for (int none : {-1, 5, 9, 13, 25, 33})
        EXPECT_TRUE(infoTopicFile(none).isEmpty()) << none;
}

class Placement : public ::testing::Test {
protected:
    TempFolder dir;
    IniFile ini{dir.file("Tarvik2.ini")};
    // Sizes are in twips at 15 to the pixel: 1024 * 15 = 15360 and 768 * 15 = 11520.
    const QSize screen{15360, 11520}; // 1024 x 768 pixels
};

TEST_F(Placement, DefaultsCentreTheDesignSize)
{
    // The centre is worked out from a design size of 6615 by 4920, not from the default width and
    // height returned beside it: (11520 - 4920) / 2 = 3300 and (15360 - 6615) / 2 = 4372.5.
    const InfoPlacement p = PositionInfoWindow(ini, screen);
    EXPECT_EQ(p.top, 3300);
    EXPECT_EQ(p.left, 4372); // 4372.5, half to even
    EXPECT_EQ(p.height, 4500);
    EXPECT_EQ(p.width, 7500);
}

TEST_F(Placement, PlacesOffTheScreenFallBackTo200)
{
    // Both limits are inclusive: 0 and the full screen size are kept, while one twip beyond either
    // falls back to 200.
    const struct {
        const char* top;
        const char* left;
        int wantTop, wantLeft;
    } cases[] = {
        {"-50", "-1", 200, 200},
        {"0", "0", 0, 0},
        {"11520", "15360", 11520, 15360},
        {"11521", "15361", 200, 200},
        {"700", "900", 700, 900},
    };
    for (const auto& c : cases) {
        ini.writeString("Online Help", "InfoWindowTop", c.top);
        ini.writeString("Online Help", "InfoWindowLeft", c.left);
        const InfoPlacement p = PositionInfoWindow(ini, screen);
        EXPECT_EQ(p.top, c.wantTop) << c.top;
        EXPECT_EQ(p.left, c.wantLeft) << c.left;
    }
    ini.writeString("Online Help", "InfoWindowHeight", "30");
    EXPECT_EQ(PositionInfoWindow(ini, screen).height, 30); // sizes are used as read
}

TEST_F(Placement, SavingWritesPlainNumbersAndNothingWhenMinimised)
{
    // The minimised call comes first, while the file has no section yet, so anything it wrote
    // would show. The second call passes the same numbers: top -60 is stored as 200 by the rule
    // used for reading, and the others as given.
    SaveInfoWindowPosition(ini, {-60, 300, 4000, 6000}, screen, true);
    EXPECT_FALSE(ini.hasSection("Online Help"));
    SaveInfoWindowPosition(ini, {-60, 300, 4000, 6000}, screen, false);
    EXPECT_EQ(dir.read("Tarvik2.ini"),
              "[Online Help]\r\nInfoWindowTop=200\r\nInfoWindowLeft=300\r\nInfoWindowHeight=4000\r\n"
              "InfoWindowWidth=6000\r\n");
}

TEST(InfoLayout, BoxFillsTheWindowWithTheButtonUnderItsRightEdge)
{
    // A margin of 5 runs round everything: the box is 6615 - 10 = 6605 wide, and the button starts
    // at 5 + 6605 - 975 = 5635, so that both share a right edge. A window of no size gives an
    // empty box, not a negative one.
    const InfoLayout l = infoLayout(QSize(6615, 4920));
    EXPECT_EQ(l.box, QRect(5, 5, 6605, 4525));
    EXPECT_EQ(l.button, QRect(5635, 4535, 975, 375));
    const InfoLayout tiny = infoLayout(QSize(0, 0));
    EXPECT_EQ(tiny.box.size(), QSize(0, 0));
}

class QuickHelp : public ::testing::Test {
protected:
    TempFolder dir;
    AppState state{dir.path()};
    QString panel1;
    // Both lambdas work on panel1 through the fixture, so a test can plant a status text and read
    // what the window made of it.
    StatusLine status{[this] { return panel1; }, [this](const QString& t) { panel1 = t; }};

    void SetUp() override
    {
        QDir().mkpath(dir.file("info"));
        // Only these two topic files are copied, which leaves topic 11 as a known topic whose file
        // is absent from this folder.
        QFile::copy(kData + "/info/Syntax.rtf", dir.file("info/Syntax.rtf"));
        QFile::copy(kData + "/info/Error codes.rtf", dir.file("info/Error codes.rtf"));
    }
    void TearDown() override
    {
        // A test may have closed its window already, hence the check. The deferred delete is
        // delivered while the state is still alive.
        if (QWidget* w = state.windows.loaded(ToolWindow::InfoWindow))
            w->close();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }
    InfoWindow* window() const { return state.windows.find<InfoWindow>(ToolWindow::InfoWindow); }
};

TEST_F(QuickHelp, ShowsTheTopicsFileInOneWindow)
{
    ShowInfoTopic(state, status, 10);
    InfoWindow* w = window();
    ASSERT_NE(w, nullptr);
    EXPECT_EQ(w->windowTitle(), QStringLiteral(" Tarvik Two quick help"));
    EXPECT_TRUE(w->InfoText->Text().startsWith(QStringLiteral("Keyboard syntax")));
    ShowInfoTopic(state, status, 12);
    // The same pointer means that the open window was reused and only its text replaced.
    EXPECT_EQ(window(), w);
    EXPECT_TRUE(w->InfoText->Text().startsWith(QStringLiteral("Compiler errors")));
    ShowInfoTopic(state, status, 11); // not shipped in this folder: the shown topic stays
    ShowInfoTopic(state, status, 13); // no such topic
    EXPECT_TRUE(w->InfoText->Text().startsWith(QStringLiteral("Compiler errors")));
}

TEST_F(QuickHelp, UnknownTopicOpensAnEmptyWindow)
{
    ShowInfoTopic(state, status, 13);
    ASSERT_NE(window(), nullptr);
    EXPECT_TRUE(window()->isVisible());
    EXPECT_EQ(window()->InfoText->Text(), QString());
}

TEST_F(QuickHelp, ClosingSavesThePlaceUnlessMinimised)
{
    ShowInfoTopic(state, status, 10);
    window()->move(100, 120);
    window()->resize(400, 250);
    window()->Command1->click();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_EQ(state.windows.loaded(ToolWindow::InfoWindow), nullptr);
    IniFile ini = state.ini();
    // The file holds twips, 15 to the pixel: 100 gives 1500, 120 gives 1800, 400 gives 6000 and
    // 250 gives 3750.
    EXPECT_EQ(ini.readString("Online Help", "InfoWindowLeft", ""), "1500");
    EXPECT_EQ(ini.readString("Online Help", "InfoWindowTop", ""), "1800");
    EXPECT_EQ(ini.readString("Online Help", "InfoWindowWidth", ""), "6000");
    EXPECT_EQ(ini.readString("Online Help", "InfoWindowHeight", ""), "3750");

    ShowInfoTopic(state, status, 10);
    EXPECT_EQ(window()->size(), QSize(400, 250)); // reopens where it was left
    window()->move(300, 300);
    window()->showMinimized();
    window()->close();
    // Moving to 300 would have stored 4500. The old 1500 shows that closing a minimised window
    // leaves the saved place alone.
    EXPECT_EQ(ini.readString("Online Help", "InfoWindowLeft", ""), "1500");
}

TEST_F(QuickHelp, EscapeInTheTextClosesTheWindow)
{
    ShowInfoTopic(state, status, 10);
    // Only the release is sent, so the window has to react to the key going up. The event goes to
    // the inner editor because that is what holds the text.
    QTest::keyRelease(window()->InfoText->editor(), Qt::Key_Escape);
    EXPECT_EQ(state.windows.loaded(ToolWindow::InfoWindow), nullptr);
}

void hover(QWidget* w)
{
    // Sent straight to the widget with no button held, so the test does not depend on where the
    // real pointer is.
    QMouseEvent move(QEvent::MouseMove, QPointF(5, 5), QPointF(w->mapToGlobal(QPoint(5, 5))), Qt::NoButton,
                     Qt::NoButton, Qt::NoModifier);
    QApplication::sendEvent(w, &move);
}

TEST_F(QuickHelp, HoverTextsLeaveADownloadResultUnderTheText)
{
    ShowInfoTopic(state, status, 10);
    QWidget* text = window()->InfoText->editor()->viewport();
    panel1 = QStringLiteral("Compiled and downloaded successfully! (File size: 12 bytes)");
    hover(text);
    EXPECT_EQ(panel1, QStringLiteral("Compiled and downloaded successfully! (File size: 12 bytes)"));
    // The button's hint replaces a download result, but the text area's does not. Once the hint is
    // there, the text area may write again.
    hover(window()->Command1);
    EXPECT_EQ(panel1, QStringLiteral("Press the OK button when you're done."));
    hover(text);
    EXPECT_EQ(panel1, QStringLiteral("Some online help for you to peruse!"));
}

} // namespace
