/*
 * Checks the rules behind the main view's captions, status texts, stick menus and geometry, each a
 * function from plain values to a result. An empty optional means that the current text or name is
 * to stay as it is. The functions are called independently, so no test relies on another.
 */
#include "editor/surface/ViewLogic.h"

#include <gtest/gtest.h>

namespace {

using namespace ViewLogic;

// The last three characters of the caption are lowered and compared with the extension as given,
// so "GAME.B50" matches "b50" but "game.b50" doesn't match "B50". A set always flag offers the
// download whatever the name ends in. Without an offer the caption keeps its trailing space and no
// name.
TEST(ViewLogic, DownloadOfferFollowsTheJoystickFilesExtension)
{
    struct Case {
        const char* caption;
        const char* extension;
        int always;
        bool enabled;
        const char* itemCaption;
    };
    const Case cases[] = {
        {"untitled.b50", "b50", 0, true, "&Download untitled.b50"},
        {"untitled.b50", "f22", 0, false, "&Download "},
        {"game.adv", "f22", 1, true, "&Download game.adv"},
        {"GAME.B50", "b50", 0, true, "&Download GAME.B50"}, // the name's end is lowered
        {"game.b50", "B50", 0, false, "&Download "},        // the extension is not
        {"50", "b50", 0, false, "&Download "},              // two characters never match
        {"", "b50", 0, false, "&Download "},
        {"b50", "b50", 0, true, "&Download b50"},
    };
    for (const Case& c : cases) {
        const DownloadOffer o = downloadOffer(c.caption, c.extension, c.always);
        EXPECT_EQ(o.enabled, c.enabled) << c.caption << " " << c.extension;
        EXPECT_EQ(o.caption, c.itemCaption) << c.caption << " " << c.extension;
    }
}

// Compile results and definitions stay in the panel. So does an editing text that already names
// the right file, as nothing would change, while one that names another file is replaced.
TEST(ViewLogic, EditingStatusKeepsResultsAndDefinitions)
{
    struct Case {
        const char* panel;
        std::optional<QString> result;
    };
    const Case cases[] = {
        {"Ready! Welcome to Tarvik Two!", QStringLiteral("Editing game.m50")},
        {"Compiled and downloaded successfully! (File size: 120", std::nullopt},
        {"Compiler reported the following error: ", std::nullopt},
        {"compiled", QStringLiteral("Editing game.m50")}, // the test is case-sensitive
        {"Fire = SPC", std::nullopt},
        {"Editing game.m50", std::nullopt},
        {"Editing game.b50", QStringLiteral("Editing game.m50")},
        {"", QStringLiteral("Editing game.m50")},
    };
    for (const Case& c : cases)
        EXPECT_EQ(editingStatus(c.panel, "game.m50"), c.result) << c.panel;
    EXPECT_EQ(protectedStatus("game.m50"), "game.m50 is protected and can't be edited.");
}

// The strip is what the panel leaves of the window: 801 - 185 = 616. A single box takes 3 pixels
// off each side, 616 - 6 = 610. Side by side, 8 pixels go to the margins and the gap, and (616 -
// 8) / 2 = 304 is left for each box. An odd pixel goes to the macro box: 617 - 8 = 609 gives 304
// and 305.
TEST(ViewLogic, DocumentAreaInBothViews)
{
    struct Case {
        int width, height, panel;
        bool shown, sideBySide;
        // In the single view both boxes get the same rectangle, since they lie on top of each
        // other.
        QRect strip, joystick, macro;
    };
    const Case cases[] = {
        {801, 600, 185, true, false, {185, 0, 616, 600}, {188, 23, 610, 578}, {188, 23, 610, 578}},
        {801, 600, 185, true, true, {185, 0, 616, 600}, {188, 23, 304, 578}, {495, 23, 304, 578}},
        {800, 600, 185, false, true, {0, 0, 800, 600}, {3, 23, 396, 578}, {402, 23, 396, 578}},
        {800, 600, 185, false, false, {0, 0, 800, 600}, {3, 23, 794, 578}, {3, 23, 794, 578}},
        // An odd strip: 3 pixels left, 3 between, 2 right all the same.
        {802, 600, 185, true, true, {185, 0, 617, 600}, {188, 23, 304, 578}, {495, 23, 305, 578}},
        // Too narrow for the panel's 185 and the document's 240: the document keeps 240, the panel the rest.
        {300, 400, 250, true, false, {60, 0, 240, 400}, {63, 23, 234, 378}, {63, 23, 234, 378}},
        // A panel wider than the window leaves 240 for the document; a negative one is the panel's 185.
        {1000, 400, 1700, true, false, {760, 0, 240, 400}, {763, 23, 234, 378}, {763, 23, 234, 378}},
        {1000, 400, -13825, true, false, {185, 0, 815, 400}, {188, 23, 809, 378}, {188, 23, 809, 378}},
    };
    for (const Case& c : cases) {
        const DocumentAreaLayout l = documentAreaLayout(c.width, c.height, c.panel, c.shown, c.sideBySide);
        EXPECT_EQ(l.strip, c.strip) << c.width << " " << c.sideBySide;
        EXPECT_EQ(l.joystick, c.joystick) << c.width << " " << c.sideBySide;
        EXPECT_EQ(l.macro, c.macro) << c.width << " " << c.sideBySide;
        if (c.sideBySide) {
            // QRect::right() is left + width - 1, so the gap needs one more subtracted: 495 - 491
            // - 1 = 3. In the next check both sides are right edges and the offset cancels out.
            EXPECT_EQ(l.macro.left() - l.joystick.right() - 1, 3);
            EXPECT_EQ(l.strip.right() - l.macro.right(), 2);
        }
    }
    // Narrower than the document's minimum: the panel gives way altogether.
    EXPECT_EQ(documentAreaLayout(100, 10, 185, true, false).joystick, QRect(3, 23, 94, -12));
}

TEST(ViewLogic, StickMenus)
{
    // Stick 0 and winld.exe come together here, so this call alone doesn't show which of them
    // turns the quiet item off. The checks at the end show that for stick 4 the program's name is
    // enough.
    const StickMenus f22 = stickMenus(0, "/opt/tm/winld.exe");
    EXPECT_TRUE(f22.f22Items);
    EXPECT_EQ(f22.slash5Button, "/F");
    EXPECT_EQ(f22.slash5Menu, "/F  format as repeating");
    EXPECT_FALSE(f22.quietEnabled);
    EXPECT_TRUE(f22.quietReset);

    // Sticks 1 to 4 must give the same menus when the downloader isn't winld.exe.
    for (int stick : {1, 2, 3, 4}) {
        const StickMenus m = stickMenus(stick, "/opt/tm/b50load.exe");
        EXPECT_FALSE(m.f22Items);
        EXPECT_EQ(m.slash5Button, "/A");
        EXPECT_EQ(m.slash5Menu, "/A  force analogue");
        EXPECT_TRUE(m.quietEnabled);
        EXPECT_FALSE(m.quietReset);
    }
    // WinLoad is told by the downloader's own name, in any case; a folder of that name does not count.
    EXPECT_TRUE(stickMenus(4, "/opt/tm/winld/loader").quietEnabled);
    // Only the last part of the path counts, and its case is ignored.
    EXPECT_FALSE(stickMenus(4, "/opt/tm/winld.exe").quietEnabled);
    EXPECT_FALSE(stickMenus(4, "/opt/tm/WinLd.exe").quietEnabled);
}

// The name must begin with "untitled." in lower case. What follows the dot is replaced, even if it
// is empty. For other names the result is empty, so a file the user has named keeps its name.
TEST(ViewLogic, UntitledDocumentsTakeTheNewExtension)
{
    EXPECT_EQ(renamedUntitled("untitled.b50", "f22"), QStringLiteral("untitled.f22"));
    EXPECT_EQ(renamedUntitled("untitled.", "m22"), QStringLiteral("untitled.m22"));
    EXPECT_EQ(renamedUntitled("game.b50", "f22"), std::nullopt);
    EXPECT_EQ(renamedUntitled("Untitled.b50", "f22"), std::nullopt);
}

// A setting of 1 gives the tips that speak of both files, and 0 gives those for a single file.
TEST(ViewLogic, OpenAndSaveButtonTips)
{
    EXPECT_EQ(openSaveTips(1, 1).open, "Open joystick file and its macro file (F8)");
    EXPECT_EQ(openSaveTips(1, 1).save, "Save both files");
    EXPECT_EQ(openSaveTips(0, 0).open, "Open file");
    EXPECT_EQ(openSaveTips(0, 0).save, "Save currently selected file (Ctrl+S)");
    EXPECT_EQ(openSaveTips(2, 2).open, "Open file"); // only 1 means both
}

} // namespace
