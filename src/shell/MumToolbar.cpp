/*
 * Keeps one constant row per toolbar button and answers questions about a row by its number. sep,
 * btn and extraBtn build the plain rows; the swatch and the rows with a both-files variant are
 * written out in full. The queries by number fetch the row through button(), and commandFor,
 * statusFor and tooltipFor then ask bothOn whether an option switches it to its second set of
 * values. Nothing is kept between calls: tab and options come in as arguments, so callers must ask
 * again when either changes.
 */
#include "shell/MumToolbar.h"

#include "settings/AppState.h"

#include <array>

namespace MumToolbar {
namespace {

using K = Kind;

// Takes hidden before extra, the reverse of the struct's field order: sep(true) is a separator
// that HideSeparators can hide (17, 19, 22), sep(false, true) one that goes with the extra buttons
// (35).
constexpr Button sep(bool hidden = false, bool extra = false)
{
    // The values follow Button's field order by position, so a field added or moved in the struct
    // must be matched here, in btn and in the rows written out in full.
    return {K::Separator, nullptr, nullptr, Both::None, nullptr, nullptr, nullptr, nullptr, nullptr, nullptr,
            extra, hidden};
}

// macroCommand is for rows whose click depends on the selected tab, such as print; they have to
// pass false for extra to reach it.
constexpr Button btn(const char* command, const char* status, const char* tooltip, const char* picture,
                     bool extra = false, const char* macroCommand = nullptr)
{
    return {K::Button, command, macroCommand, Both::None, nullptr, status, nullptr, tooltip, nullptr, picture, extra,
            false};
}

// Rows 36 to 42, with separator 35, form the run from kFirstExtra to kLastExtra; moving a row into
// or out of it means changing those constants too.
constexpr Button extraBtn(const char* command, const char* status, const char* tooltip, const char* picture)
{
    return btn(command, status, tooltip, picture, true);
}

// A row's position is what counts, not the number in its comment. A 48th row would not compile,
// but a missing one would leave a zeroed last entry, which reads as Kind::Button with a null
// command and null texts. The swatch has to stay at kSwatchButton, 29.
constexpr std::array<Button, kButtonCount> kButtons = {{
    /*  1 */ btn("mnuFileNewJoystick", "Create a new joystick or macro file", "New joystick or macro file",
                 "new", false, "mnuFileNewMacro"),
    /*  2 */ {K::Button, "mnuFileJoystickLoad", "MnuFileMacroLoad", Both::OpenBothOnToolbar, "mnuFileOpen",
              "Open a file", "Open joystick file and its macro file", "Open file",
              "Open joystick file and its macro file (F8)", "open", false, false},
    /*  3 */ {K::Button, "mnuFileSave", nullptr, Both::SaveBothOnToolbar, "mnuFileSaveBoth",
              "Save currently selected file", "Save both files", "Save currently selected file (Ctrl+S)",
              "Save both files", "save", false, false},
    /*  4 */ sep(),
    /*  5 */ btn("mnuFilePrintJoystick", "Print currently selected file", "Print currently selected file (Ctrl+P)",
                 "print", false, "mnuFilePrintMacro"),
    /*  6 */ sep(),
    /*  7 */ btn("mnuEditCut", "Cut", "Cut (Ctrl+X)", "cut"),
    /*  8 */ btn("mnuEditCopy", "Copy", "Copy (Ctrl+C)", "copy"),
    /*  9 */ btn("mnuEditPaste", "Paste", "Paste (Ctrl+V)", "paste"),
    /* 10 */ sep(),
    /* 11 */ btn("mnuEditUndo", "Undo editing", "Undo (Ctrl+Z)", "undo"),
    /* 12 */ btn("mnuEditRedo", "Redo - the opposite of Undo", "Redo (Ctrl+Y)", "redo"),
    /* 13 */ sep(),
    /* 14 */ btn("mnuEditFind", "Find word or phrase in file", "Find word or phrase in file (Ctrl+F)", "find"),
    /* 15 */ btn("mnuEditReplace", "Find word or phrase in file and replace with some other text",
                 "Find and Replace (Ctrl+R)", "replace"),
    /* 16 */ btn("mnuEditGoto", "Goto line number - useful when a download files with an error at a line number",
                 "Goto line number (Ctrl+G)", "goto"),
    /* 17 */ sep(true),
    /* 18 */ btn("mnuFavouritesAddCurrent",
                 "Add current files to the Favourites menu - editable from the Preferences window",
                 "Add current files to Favourites", "favourite"),
    /* 19 */ sep(true),
    /* 20 */ btn("mnuEditUpdateMacros", "Update macros in the macro list to reflect changes to the macro file",
                 "Update macros", "update-macros"),
    /* 21 */ btn("mnuViewMacros", "View the macros list", "View macros", "macro-list"),
    /* 22 */ sep(true),
    /* 23 */ btn("mnuShowInsertWindow", "Open up the Composer", "Composer (F2)", "composer"),
    /* 24 */ btn("mnuComposerPlugin", "Select a template and insert it", "Select a template and insert it (F3)",
                 "template-insert"),
    /* 25 */ btn("mnuInsertRAW", "Open up Kestro - the graphical keyboard", "Kestro (F4)", "keyboard"),
    /* 26 */ btn("mnuInsertTitle", "Insert a Title at the beginning of the current file", "Insert Title",
                 "title"),
    /* 27 */ btn("mnuInsertHeading", "Insert Heading - essential for subdividing your macros in your macro file",
                 "Insert Heading (F5)", "heading"),
    /* 28 */ btn("mnuInsertRemStatement", "Insert a Rem statement for adding comments to your file",
                 "Insert Rem statement (F6)", "rem"),
    /* 29 */ {K::Swatch, nullptr, nullptr, Both::None, nullptr,
              "Colour of text at cursor - click to select a different colour", nullptr, nullptr, nullptr, nullptr,
              false, false},
    /* 30 */ btn("mnuViewTileVertically", "Show the joystick and macro files tiled vertically",
                 "Tile joystick and macro files vertically", "tile"),
    /* 31 */ sep(),
    /* 32 */ btn("mnuViewColourJoystick", "Apply colour highlighting to selected file",
                 "Apply colour highlighting to selected file", "colour", false,
                 "mnuViewColourMacro"),
    /* 33 */ btn("mnuViewHighlightLine", "Highlight the line containing the insertion point",
                 "Highlight insertion line (Ctrl+L)", "highlight-line"),
    /* 34 */ btn("mnuViewIdentify", "Identify the macros used in the joystick file", "Identify macros used (F7)",
                 "identify"),
    /* 35 */ sep(false, true),
    /* 36 */ extraBtn("mnuLauncher", "Run the Launcher", "Launcher", "launcher"),
    /* 37 */ extraBtn("mnuAppsProPanel", "Calibrate your controllers in Windows", "Calibrate controllers",
                      "controllers"),
    /* 38 */ extraBtn("mnuAppsCTFJ", "Use Orrin Vale's CTFJ utility to correct the registry calibration data",
                      "Orrin Vale's CTFJ", "calibration-data"),
    /* 39 */ extraBtn("mnuAppsImageViewer", "Open up the Image viewer", "Image viewer", "image-viewer"),
    /* 40 */ extraBtn("mnuSendToKeyTest", "Open up the Key tester to check the output from your controllers",
                      "Key test (Ctrl+K)", "key-test"),
    /* 41 */ extraBtn("mnuAppsTemplate", "Open up the Template Editor for creating/editing templates",
                      "Template Editor (Shift F11)", "template-editor"),
    /* 42 */ extraBtn("mnuAppsCandCC", "Run the Thrustmaster Control Centre DOS software",
                      "Thrustmaster Control Centre", "terminal"),
    /* 43 */ sep(),
    /* 44 */ btn("mnuSendToJoystick", "Download joystick file to joystick", "Download joystick file to joystick (F12)",
                 "download"),
    /* 45 */ sep(),
    /* 46 */ btn("mnuPreferencesEdit", "Edit your Preferences and customise Tarvik Two", "Edit Preferences (F9)",
                 "preferences"),
    /* 47 */ btn("mnuHelpContents", "View the help file", "Help topics (F1)", "help"),
}};

// An option counts as on at exactly 1; any other number leaves the row on its ordinary command and
// texts.
bool bothOn(const Button& b, const Options& o)
{
    switch (b.both) {
    case Both::OpenBothOnToolbar: return o.OpenBothOnToolbar == 1;
    case Both::SaveBothOnToolbar: return o.SaveBothOnToolbar == 1;
    case Both::None: break;
    }
    return false;
}

QString text(const char* s) { return s ? QString::fromUtf8(s) : QString(); }

} // namespace

const Button& button(int index)
{
    // Checked in debug builds only, and operator[] does no range check of its own, so keeping to 1
    // to 47 is the caller's duty.
    Q_ASSERT(index >= 1 && index <= kButtonCount);
    return kButtons[static_cast<std::size_t>(index - 1)];
}

// The both-files option is asked first and wins over the tab. With OpenBothOnToolbar at 1, button
// 2 gives mnuFileOpen on either tab; at 0 it gives mnuFileJoystickLoad on tab 1 and
// MnuFileMacroLoad on tab 2.
QString commandFor(int index, int selectedTab, const Options& options)
{
    const Button& b = button(index);
    if (b.kind != Kind::Button)
        return {};
    if (bothOn(b, options))
        return text(b.bothCommand);
    // Any tab but 1 counts as the macro file's. A row without a macro command falls through to its
    // single command, as button 3 does with mnuFileSave.
    if (selectedTab != 1 && b.macroCommand)
        return text(b.macroCommand);
    return text(b.command);
}

QString picture(const char* name) { return QStringLiteral(":/toolbar/%1.png").arg(QLatin1String(name)); }

QString pictureFor(int index)
{
    const Button& b = button(index);
    // The null test comes first, as picture() would otherwise build a path with no name in it.
    return b.picture ? picture(b.picture) : QString();
}

QString statusFor(int index, const Options& options)
{
    const Button& b = button(index);
    return text(bothOn(b, options) ? b.statusBoth : b.status);
}

QString tooltipFor(int index, const Options& options)
{
    const Button& b = button(index);
    // Row 29 has no tooltip, so the swatch gives an empty text here although statusFor has one for
    // it.
    return text(bothOn(b, options) ? b.tooltipBoth : b.tooltip);
}

} // namespace MumToolbar
