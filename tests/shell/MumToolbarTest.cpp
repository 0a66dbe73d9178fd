/*
 * Checks the toolbar's lookup functions without creating a toolbar widget: which command a button
 * gives for a tab and a set of options, and which texts and picture it carries. Buttons are
 * addressed by number from 1 to kButtonCount, and the loops over the whole table treat separators
 * as numbered entries too. The picture test renders each icon at 22 by 22 pixels, collects its
 * tones in a first pass, and compares them across all buttons in a second.
 */
#include "settings/AppState.h"
#include "shell/MumToolbar.h"

#include <QFile>
#include <QIcon>
#include <QImage>
#include <QSet>
#include <gtest/gtest.h>

namespace {

struct Click {
    int button;
    int tab;
    qint16 openBoth, saveBoth;
    const char* command;
};

TEST(MumToolbar, EachButtonRunsTheCommandOfItsTabAndOptions)
{
    // An empty command means the click maps to nothing, as for buttons 4 and 29. The option
    // outranks the tab: button 2 on tab 2 gives MnuFileMacroLoad with openBoth 0, but mnuFileOpen
    // with openBoth 1.
    const Click cases[] = {
        {1, 1, 0, 0, "mnuFileNewJoystick"},   {1, 2, 0, 0, "mnuFileNewMacro"},
        {2, 2, 0, 0, "MnuFileMacroLoad"},     {2, 1, 0, 0, "mnuFileJoystickLoad"},
        {2, 2, 1, 0, "mnuFileOpen"},          {3, 2, 0, 1, "mnuFileSaveBoth"},
        {3, 2, 0, 0, "mnuFileSave"},          {5, 2, 0, 0, "mnuFilePrintMacro"},
        {32, 2, 0, 0, "mnuViewColourMacro"},  {32, 1, 0, 0, "mnuViewColourJoystick"},
        {7, 2, 1, 1, "mnuEditCut"},           {47, 1, 0, 0, "mnuHelpContents"},
        {4, 1, 0, 0, ""},                     {29, 1, 0, 0, ""},
        {2, 1, 2, 0, "mnuFileJoystickLoad"}, // only 1 switches to both files
    };
    for (const Click& c : cases) {
        // Fresh options for each row, so no setting leaks from one case into the next.
        Options o;
        o.OpenBothOnToolbar = c.openBoth;
        o.SaveBothOnToolbar = c.saveBoth;
        EXPECT_EQ(MumToolbar::commandFor(c.button, c.tab, o), QString::fromUtf8(c.command))
            << "button " << c.button << " tab " << c.tab;
    }
}

TEST(MumToolbar, OpenAndSaveDescribeWhatTheyWillDo)
{
    Options o;
    o.OpenBothOnToolbar = 1;
    o.SaveBothOnToolbar = 0;
    EXPECT_EQ(MumToolbar::statusFor(2, o), "Open joystick file and its macro file");
    EXPECT_EQ(MumToolbar::tooltipFor(2, o), "Open joystick file and its macro file (F8)");
    EXPECT_EQ(MumToolbar::tooltipFor(3, o), "Save currently selected file (Ctrl+S)");
    o.OpenBothOnToolbar = 0;
    o.SaveBothOnToolbar = 1;
    EXPECT_EQ(MumToolbar::statusFor(2, o), "Open a file");
    EXPECT_EQ(MumToolbar::statusFor(3, o), "Save both files");
}

TEST(MumToolbar, EveryCommandButtonHasItsTextsAndAPicture)
{
    int separators = 0;
    for (int i = 1; i <= MumToolbar::kButtonCount; ++i) {
        const MumToolbar::Button& b = MumToolbar::button(i);
        if (b.kind == MumToolbar::Kind::Separator) {
            ++separators;
            continue;
        }
        // Asked of every kind except separators; tooltip, picture and command are required of
        // Kind::Button alone.
        EXPECT_TRUE(b.status && *b.status) << i;
        if (b.kind == MumToolbar::Kind::Button) {
            EXPECT_TRUE(b.tooltip && *b.tooltip) << i;
            EXPECT_TRUE(b.picture && *b.picture) << i;
            EXPECT_TRUE(b.command && *b.command) << i;
        }
    }
    // Separators take up numbers, so adding or removing one changes this count and can shift the
    // buttons after it.
    EXPECT_EQ(separators, 11);
}

// The alpha-weighted mean grey (0 black .. 255 white) of a picture drawn at the toolbar's size in `mode`.
double meanGrey(const QIcon& icon, QIcon::Mode mode)
{
    // ARGB32 is not premultiplied, so qGray sees a pixel's full colour and alpha is weighed in
    // just once, below.
    const QImage image = icon.pixmap(QSize(22, 22), mode).toImage().convertToFormat(QImage::Format_ARGB32);
    double ink = 0, weight = 0;
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x) {
            const QRgb p = image.pixel(x, y);
            // One opaque black pixel and one white pixel of alpha 128 give 32640 / 383, about 85.
            ink += double(qAlpha(p)) * qGray(p);
            weight += qAlpha(p);
        }
    // A fully transparent picture counts as white, which avoids 0 / 0 and makes it fail as an
    // enabled picture, since no tone exceeds 255.
    return weight > 0 ? ink / weight : 255;
}

// Every button's picture is the program's own, one of its own, and any enabled button reads as darker than
// any disabled one, whatever the two pictures show.
TEST(MumToolbar, EveryEnabledPictureIsDarkerThanEveryDisabledOne)
{
    struct Tones {
        int button;
        double normal, disabled;
    };
    std::vector<Tones> table;
    QSet<QByteArray> drawings;
    for (int i = 1; i <= MumToolbar::kButtonCount; ++i) {
        const QString picture = MumToolbar::pictureFor(i);
        if (MumToolbar::button(i).kind != MumToolbar::Kind::Button) {
            EXPECT_TRUE(picture.isEmpty()) << i;
            continue;
        }
        ASSERT_TRUE(picture.startsWith(QLatin1String(":/toolbar/")) && QFile::exists(picture)) << i;
        const QIcon icon(picture);
        const QImage drawn = icon.pixmap(QSize(22, 22)).toImage().convertToFormat(QImage::Format_ARGB32);
        // Equal sizes make the byte comparison fair: 22 * 22 pixels of 4 bytes are 1936 bytes,
        // with no row padding.
        ASSERT_EQ(drawn.size(), QSize(22, 22)) << i;
        const QByteArray bytes(reinterpret_cast<const char*>(drawn.constBits()), drawn.sizeInBytes());
        EXPECT_FALSE(drawings.contains(bytes)) << "button " << i << " repeats another button's picture";
        drawings.insert(bytes);
        table.push_back({i, meanGrey(icon, QIcon::Normal), meanGrey(icon, QIcon::Disabled)});
    }
    // Every pair is compared, a button with itself included, so the lightest enabled picture must
    // be darker than the darkest disabled one.
    for (const Tones& enabled : table)
        for (const Tones& disabled : table)
            EXPECT_LT(enabled.normal, disabled.disabled)
                << "enabled button " << enabled.button << " (" << enabled.normal << ") against disabled button "
                << disabled.button << " (" << disabled.disabled << ")";
}

} // namespace
