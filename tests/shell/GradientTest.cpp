/*
 * Checks the painted caption from its arithmetic up to a live window. The ramp tests fix the
 * colour of each band, the geometry tests fix where bands, text and icon lie for a given window
 * width, and the painting tests read pixels back from an image. The last fixture attaches the
 * caption to a shown main window and drives it with mouse events and button clicks. Attaching
 * stores the frame's original window flags in the application state, and detaching needs them to
 * restore the frame.
 */
#include "shell/Gradient.h"

#include "settings/AppState.h"
#include "support/TempFolder.h"

#include <QApplication>
#include <QImage>
#include <QMainWindow>
#include <QPainter>
#include <QTest>
#include <QToolBar>
#include <QToolButton>

#include <gtest/gtest.h>

namespace {

QColor rampColour(const std::vector<qint32>& ramp, size_t i) { return winColour(ramp[i]); }

TEST(GradientRamp, MainInstanceRunsOneStepPastEachEnd)
{
    // The vector has one entry more than there are bands. Green climbs from 11 at entry 0 to 133
    // at entry 120, slightly more than one per band, and entry 121 is the step beyond the last
    // band.
    std::vector<qint32> ramp(122); // 121 bands
    GradientRamp(ramp, 0, 0, 0);
    EXPECT_EQ(rampColour(ramp, 0), QColor(13, 11, 75));
    EXPECT_EQ(rampColour(ramp, 120), QColor(18, 133, 90));
    EXPECT_EQ(rampColour(ramp, 121), QColor(18, 134, 90));
}

TEST(GradientRamp, SecondaryInstanceFadesRedToBlackAndClamps)
{
    // Five entries make four steps of 255/4 = 63.75. Entry 0 is already one step down from full
    // red (191.25, so 191), entry 3 reaches 0, and entry 4 would be negative. The arguments 123
    // and 456 leave no trace in these colours.
    std::vector<qint32> ramp(5);
    GradientRamp(ramp, 123, 456, 3);
    EXPECT_EQ(rampColour(ramp, 0), QColor(191, 0, 0)); // 255 - 255/4, half to even
    EXPECT_EQ(rampColour(ramp, 3), QColor(0, 0, 0));
    EXPECT_EQ(rampColour(ramp, 4), QColor(0, 0, 0)); // -63.75 clamped
}

// Ramps of one entry and of none come back as they were, so a caller may pass the vector of a
// window that has no bands.
TEST(GradientRamp, TooShortToStepIsLeftAlone)
{
    std::vector<qint32> one{42};
    GradientRamp(one, 0, 0, 0);
    EXPECT_EQ(one[0], 42);
    std::vector<qint32> none;
    GradientRamp(none, 0, 0, 0);
    EXPECT_TRUE(none.empty());
}

TEST(CaptionGeometry, BandsOfAWideWindow)
{
    const CaptionMetrics m{4, 19, 18, 18};
    // With these metrics the usable width is the window width less 56: 1024 - 56 = 968. Dividing
    // by 8 gives 121 bands, and 968 / 121 gives a band width of 8.
    const CaptionGeometry g = captionGeometry(1024, m, false);
    EXPECT_EQ(g.A, 968);
    EXPECT_EQ(g.n, 121);
    EXPECT_EQ(g.s, 8);
    EXPECT_EQ(g.L, 968);
    EXPECT_EQ(g.R, 976);
    EXPECT_EQ(g.band(0), QRect(4, 4, 8, 18));
    // QRect::right() is left + width - 1, hence the + 1 to get the edge itself. Bands start at x =
    // 4, so band 120 starts at 964 and is cut to 4 pixels to end at 968.
    EXPECT_EQ(g.band(119).right() + 1, 4 + 120 * 8);
    EXPECT_EQ(g.band(120).right() + 1, g.L); // the last band ends at the limit
    EXPECT_EQ(g.textRect.left(), 6);
    EXPECT_EQ(g.textRect.right() + 1, 966);
    EXPECT_EQ(g.copyRect, QRect(4, 4, 964, 18));
    EXPECT_EQ(g.excludeRect.right() + 1, 966);

    const CaptionGeometry withIcon = captionGeometry(1024, m, true);
    // The 16 pixel icon sits one pixel inside an 18 pixel cell, and the text moves right by that
    // cell and two more pixels.
    EXPECT_EQ(withIcon.iconRect, QRect(5, 5, 16, 16));
    EXPECT_EQ(withIcon.textRect.left(), 4 + 18 + 2 + 2);
}

TEST(CaptionGeometry, OddAreasAndTheSingleBand)
{
    const CaptionMetrics m{4, 19, 18, 18};
    struct Case {
        int W, A, n, s, R;
    } cases[] = {
        {71, 15, 1, 15, 34}, // one band: R runs two band widths
        {119, 63, 7, 9, 72}, // A not a multiple of 8: wider bands
        {62, 6, 0, 0, 4},    // under 8 pixels: no bands
        {20, -36, 0, 0, 4},  // narrower than the buttons
    };
    // Both divisions drop the remainder: 119 gives 63, 63 / 8 = 7 bands and 63 / 7 = 9 pixels
    // each. R is then 63 + 9 = 72, whereas the single band gives 4 + 2 * 15 = 34. With no bands
    // the width stays 0 instead of dividing by zero.
    for (const Case& c : cases) {
        const CaptionGeometry g = captionGeometry(c.W, m, false);
        EXPECT_EQ(g.A, c.A) << c.W;
        EXPECT_EQ(g.n, c.n) << c.W;
        EXPECT_EQ(g.s, c.s) << c.W;
        EXPECT_EQ(g.R, c.R) << c.W;
    }
}

QImage paintCaption(int W, const QString& title, qint16 instance = 0)
{
    QImage img(W, 40, QImage::Format_RGB32);
    // A background that differs from the colours expected of the bands, so a pixel that still has
    // it was not painted. The image is 40 rows high to leave room below the caption, which covers
    // rows 4 to 21.
    img.fill(QColor(1, 2, 3));
    QPainter p(&img);
    PaintGradientCaption(p, W, CaptionMetrics{4, 19, 18, 18}, title, QIcon(), QApplication::font(), instance);
    return img;
}

TEST(PaintGradientCaption, FirstAndLastDrawnBandsAndNothingOutside)
{
    const QImage img = paintCaption(1024, QString());
    EXPECT_EQ(img.pixelColor(4, 4), QColor(13, 11, 75));
    EXPECT_EQ(img.pixelColor(967, 21), QColor(18, 133, 90)); // the last band drawn
    EXPECT_EQ(img.pixelColor(968, 10), QColor(1, 2, 3));     // past the copy rectangle
    EXPECT_EQ(img.pixelColor(3, 10), QColor(1, 2, 3));       // the frame
    EXPECT_EQ(img.pixelColor(10, 22), QColor(1, 2, 3));      // below the caption
}

TEST(PaintGradientCaption, NarrowWindowPaintsNothing)
{
    // Width 62 leaves 62 - 56 = 6 pixels, too few for a band. The title is not empty, which shows
    // that the text is skipped as well.
    const QImage img = paintCaption(62, QStringLiteral("Tarvik Two"));
    for (int y = 0; y < img.height(); ++y)
        for (int x = 0; x < img.width(); ++x)
            ASSERT_EQ(img.pixelColor(x, y), QColor(1, 2, 3)) << x << "," << y;
}

// Looks for title text in the caption's rows, with toX excluded. The brightest ramp colour tested
// here, (18, 134, 90), has a lightness of 76, so the limit of 200 separates text from bands.
bool hasWhite(const QImage& img, int fromX, int toX)
{
    for (int y = 4; y < 22; ++y)
        for (int x = fromX; x < toX; ++x)
            if (img.pixelColor(x, y).lightness() > 200)
                return true;
    return false;
}

TEST(PaintGradientCaption, LongTitleStaysInsideItsRectangle)
{
    // 300 wide letters cannot fit a 300 pixel window, so the text must be clipped. The three
    // blanks would push the first letter to the right if they were kept.
    const QString longTitle = QStringLiteral("   ") + QString(300, u'W');
    const QImage img = paintCaption(300, longTitle);
    const CaptionGeometry g = captionGeometry(300, CaptionMetrics{4, 19, 18, 18}, false);
    EXPECT_TRUE(hasWhite(img, g.textRect.left(), g.textRect.left() + 20)); // leading blanks dropped
    EXPECT_FALSE(hasWhite(img, g.textRect.right() + 1, img.width()));
}

TEST(FlattenToolbar, TogglesTheButtonsLook)
{
    QToolBar bar;
    QList<QToolButton*> buttons;
    for (const char* name : {"a", "b"})
        buttons << qobject_cast<QToolButton*>(bar.widgetForAction(bar.addAction(QLatin1String(name))));
    // Sets a known starting look, because the function toggles: the first call must raise the flag
    // and the second must clear it. The null toolbar at the end must simply return.
    for (QToolButton* b : buttons)
        b->setAutoRaise(false);
    FlattenToolbar(&bar);
    for (QToolButton* b : buttons)
        EXPECT_TRUE(b->autoRaise());
    FlattenToolbar(&bar);
    for (QToolButton* b : buttons)
        EXPECT_FALSE(b->autoRaise());
    FlattenToolbar(nullptr);
}

// Members are destroyed in reverse order, so the frame goes before the state that may hold a
// pointer to it, and the folder goes last.
class AttachedFrame : public ::testing::Test {
protected:
    TempFolder dir;
    AppState state{dir.path()};
    QMainWindow frame;

    void SetUp() override
    {
        frame.setWindowTitle(QStringLiteral("Tarvik Two"));
        frame.setCentralWidget(new QWidget);
        frame.setGeometry(100, 100, 640, 480);
        frame.show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(&frame));
    }
    // Looked up again on each call, so it gives null once the bar has been deleted. button()
    // dereferences the result and may only be used while a bar is attached.
    QWidget* bar() const { return frame.findChild<QWidget*>(QStringLiteral("GradientCaptionBar")); }
    QToolButton* button(const char* name) const { return bar()->findChild<QToolButton*>(QLatin1String(name)); }
};

TEST_F(AttachedFrame, AttachTwiceAndDetachTwiceAreHarmless)
{
    const Qt::WindowFlags original = frame.windowFlags();
    AttachGradient(state, &frame);
    QWidget* first = bar();
    ASSERT_NE(first, nullptr);
    // A second attach must not save the flags again: they are frameless by now, and the detach
    // would then restore a frameless window.
    AttachGradient(state, &frame);
    EXPECT_EQ(frame.findChildren<QWidget*>(QStringLiteral("GradientCaptionBar")).size(), 1);
    EXPECT_EQ(state.gradientCaption.GradientOldWndProc, original);
    EXPECT_TRUE(frame.windowFlags() & Qt::FramelessWindowHint);
    EXPECT_TRUE(frame.isVisible());
    EXPECT_GT(frame.centralWidget()->y(), first->height() - 1); // the contents sit below the caption

    DetachGradient(state);
    EXPECT_EQ(frame.windowFlags(), original);
    EXPECT_FALSE(state.gradientCaption.GradientOldWndProc);
    EXPECT_EQ(state.gradientCaption.GradientFrameHwnd, nullptr);
    EXPECT_TRUE(frame.isVisible());
    DetachGradient(state);
    EXPECT_EQ(frame.windowFlags(), original);
    // No event loop runs here, so deferred deletions have to be delivered by hand before the bar
    // can be expected to be gone.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_EQ(bar(), nullptr);
}

TEST_F(AttachedFrame, CaptionMovesMaximisesAndCloses)
{
    AttachGradient(state, &frame);
    ASSERT_NE(bar(), nullptr);
    const QPoint before = frame.pos();
    const QPoint grab(100, 12);
    QTest::mousePress(bar(), Qt::LeftButton, {}, grab);
    // Built by hand to state the left button as held and to give a global position 30 right and 20
    // down of the grab point. The frame has to move by exactly that difference.
    QMouseEvent move(QEvent::MouseMove, QPointF(grab + QPoint(30, 20)), QPointF(bar()->mapToGlobal(grab + QPoint(30, 20))),
                     Qt::NoButton, Qt::LeftButton, {});
    QApplication::sendEvent(bar(), &move);
    QTest::mouseRelease(bar(), Qt::LeftButton, {}, grab + QPoint(30, 20));
    EXPECT_EQ(frame.pos(), before + QPoint(30, 20));

    button("captionMaximise")->click();
    EXPECT_TRUE(frame.isMaximized());
    button("captionMaximise")->click();
    EXPECT_FALSE(frame.isMaximized());

    button("captionClose")->click();
    EXPECT_FALSE(frame.isVisible());
    DetachGradient(state); // the unload after a close from the caption
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
}

TEST_F(AttachedFrame, TitleChangesRepaintTheBands)
{
    AttachGradient(state, &frame);
    frame.setWindowTitle(QStringLiteral("Tarvik Two - [Editor]"));
    const QImage img = bar()->grab().toImage();
    const CaptionMetrics m = captionMetrics(GetCaptionFont());
    // Rebuilds the ramp from the live frame's own width and metrics, since neither is fixed here.
    // One entry more than the bands, as the ramp expects.
    std::vector<qint32> ramp(size_t(captionGeometry(frame.width(), m, true).n) + 1);
    GradientRamp(ramp, 0, 0, 0);
    EXPECT_EQ(img.pixelColor(m.F, m.F), winColour(ramp[0]));
    EXPECT_TRUE(hasWhite(img, m.F + 2, m.F + 60));
}

} // namespace
