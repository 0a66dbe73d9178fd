#include "shell/MumToolbar.h"

#include "settings/AppState.h"

#include <array>

namespace MumToolbar {
namespace {

using K = Kind;
using SP = QStyle::StandardPixmap;

constexpr Button sep(bool hidden = false, bool extra = false)
{
    return {K::Separator, nullptr, nullptr, Both::None, nullptr, nullptr, nullptr, nullptr, nullptr, nullptr,
            SP::SP_CustomBase, extra, hidden};
}

constexpr Button btn(const char* command, const char* status, const char* tooltip, const char* icon, SP fallback,
                     bool extra = false, const char* macroCommand = nullptr)
{
    return {K::Button, command, macroCommand, Both::None, nullptr, status, nullptr, tooltip, nullptr, icon, fallback,
            extra, false};
}

constexpr Button extraBtn(const char* command, const char* status, const char* tooltip, const char* icon, SP fallback)
{
    return btn(command, status, tooltip, icon, fallback, true);
}

constexpr std::array<Button, kButtonCount> kButtons = {{
    /*  1 */ btn("mnuFileNewJoystick", "Create a new joystick or macro file", "New joystick or macro file",
                 "document-new", SP::SP_FileIcon, false, "mnuFileNewMacro"),
    /*  2 */ {K::Button, "mnuFileJoystickLoad", "MnuFileMacroLoad", Both::OpenBothOnToolbar, "mnuFileOpen",
              "Open a file", "Open joystick file and its macro file", "Open file",
              "Open joystick file and its macro file (F8)", "document-open", SP::SP_DialogOpenButton, false, false},
    /*  3 */ {K::Button, "mnuFileSave", nullptr, Both::SaveBothOnToolbar, "mnuFileSaveBoth",
              "Save currently selected file", "Save both files", "Save currently selected file (Ctrl+S)",
              "Save both files", "document-save", SP::SP_DialogSaveButton, false, false},
    /*  4 */ sep(),
    /*  5 */ btn("mnuFilePrintJoystick", "Print currently selected file", "Print currently selected file (Ctrl+P)",
                 "document-print", SP::SP_FileDialogDetailedView, false, "mnuFilePrintMacro"),
    /*  6 */ sep(),
    /*  7 */ btn("mnuEditCut", "Cut", "Cut (Ctrl+X)", "edit-cut", SP::SP_DialogDiscardButton),
    /*  8 */ btn("mnuEditCopy", "Copy", "Copy (Ctrl+C)", "edit-copy", SP::SP_FileDialogNewFolder),
    /*  9 */ btn("mnuEditPaste", "Paste", "Paste (Ctrl+V)", "edit-paste", SP::SP_DialogApplyButton),
    /* 10 */ sep(),
    /* 11 */ btn("mnuEditUndo", "Undo editing", "Undo (Ctrl+Z)", "edit-undo", SP::SP_ArrowBack),
    /* 12 */ btn("mnuEditRedo", "Redo - the opposite of Undo", "Redo (Ctrl+Y)", "edit-redo", SP::SP_ArrowForward),
    /* 13 */ sep(),
    /* 14 */ btn("mnuEditFind", "Find word or phrase in file", "Find word or phrase in file (Ctrl+F)", "edit-find",
                 SP::SP_FileDialogContentsView),
    /* 15 */ btn("mnuEditReplace", "Find word or phrase in file and replace with some other text",
                 "Find and Replace (Ctrl+R)", "edit-find-replace", SP::SP_BrowserReload),
    /* 16 */ btn("mnuEditGoto", "Goto line number - useful when a download files with an error at a line number",
                 "Goto line number (Ctrl+G)", "go-jump", SP::SP_ArrowRight),
    /* 17 */ sep(true),
    /* 18 */ btn("mnuFavouritesAddCurrent",
                 "Add current files to the Favourites menu - editable from the Preferences window",
                 "Add current files to Favourites", "bookmark-new", SP::SP_DirLinkIcon),
    /* 19 */ sep(true),
    /* 20 */ btn("mnuEditUpdateMacros", "Update macros in the macro list to reflect changes to the macro file",
                 "Update macros", "view-refresh", SP::SP_BrowserReload),
    /* 21 */ btn("mnuViewMacros", "View the macros list", "View macros", "view-sort-ascending",
                 SP::SP_FileDialogListView),
    /* 22 */ sep(true),
    /* 23 */ btn("mnuShowInsertWindow", "Open up the Composer", "Composer (F2)", "applications-engineering",
                 SP::SP_ComputerIcon),
    /* 24 */ btn("mnuComposerPlugin", "Select a template and insert it", "Select a template and insert it (F3)",
                 "text-x-generic-template", SP::SP_FileDialogStart),
    /* 25 */ btn("mnuInsertRAW", "Open up Kestro - the graphical keyboard", "Kestro (F4)", "input-keyboard",
                 SP::SP_DesktopIcon),
    /* 26 */ btn("mnuInsertTitle", "Insert a Title at the beginning of the current file", "Insert Title",
                 "format-justify-center", SP::SP_TitleBarNormalButton),
    /* 27 */ btn("mnuInsertHeading", "Insert Heading - essential for subdividing your macros in your macro file",
                 "Insert Heading (F5)", "format-indent-more", SP::SP_ToolBarHorizontalExtensionButton),
    /* 28 */ btn("mnuInsertRemStatement", "Insert a Rem statement for adding comments to your file",
                 "Insert Rem statement (F6)", "insert-text", SP::SP_FileDialogInfoView),
    /* 29 */ {K::Swatch, nullptr, nullptr, Both::None, nullptr,
              "Colour of text at cursor - click to select a different colour", nullptr, nullptr, nullptr, nullptr,
              SP::SP_CustomBase, false, false},
    /* 30 */ btn("mnuViewTileVertically", "Show the joystick and macro files tiled vertically",
                 "Tile joystick and macro files vertically", "object-flip-horizontal", SP::SP_TitleBarShadeButton),
    /* 31 */ sep(),
    /* 32 */ btn("mnuViewColourJoystick", "Apply colour highlighting to selected file",
                 "Apply colour highlighting to selected file", "preferences-desktop-theme", SP::SP_DriveCDIcon, false,
                 "mnuViewColourMacro"),
    /* 33 */ btn("mnuViewHighlightLine", "Highlight the line containing the insertion point",
                 "Highlight insertion line (Ctrl+L)", "format-justify-fill", SP::SP_ArrowDown),
    /* 34 */ btn("mnuViewIdentify", "Identify the macros used in the joystick file", "Identify macros used (F7)",
                 "system-search", SP::SP_FileDialogContentsView),
    /* 35 */ sep(false, true),
    /* 36 */ extraBtn("mnuLauncher", "Run the Launcher", "Launcher", "system-run", SP::SP_MediaPlay),
    /* 37 */ extraBtn("mnuAppsProPanel", "Calibrate your controllers in Windows", "Calibrate controllers",
                      "input-gaming", SP::SP_DriveHDIcon),
    /* 38 */ extraBtn("mnuAppsCTFJ", "Use Orrin Vale's CTFJ utility to correct the registry calibration data",
                      "Orrin Vale's CTFJ", "applications-utilities", SP::SP_DriveFDIcon),
    /* 39 */ extraBtn("mnuAppsImageViewer", "Open up the Image viewer", "Image viewer", "image-x-generic",
                      SP::SP_DirIcon),
    /* 40 */ extraBtn("mnuSendToKeyTest", "Open up the Key tester to check the output from your controllers",
                      "Key test (Ctrl+K)", "preferences-desktop-keyboard", SP::SP_MessageBoxQuestion),
    /* 41 */ extraBtn("mnuAppsTemplate", "Open up the Template Editor for creating/editing templates",
                      "Template Editor (Shift F11)", "accessories-text-editor", SP::SP_FileIcon),
    /* 42 */ extraBtn("mnuAppsCandCC", "Run the Thrustmaster Control Centre DOS software",
                      "Thrustmaster Control Centre", "utilities-terminal", SP::SP_ComputerIcon),
    /* 43 */ sep(),
    /* 44 */ btn("mnuSendToJoystick", "Download joystick file to joystick", "Download joystick file to joystick (F12)",
                 "document-send", SP::SP_ArrowDown),
    /* 45 */ sep(),
    /* 46 */ btn("mnuPreferencesEdit", "Edit your Preferences and customise Tarvik Two", "Edit Preferences (F9)",
                 "preferences-system", SP::SP_FileDialogDetailedView),
    /* 47 */ btn("mnuHelpContents", "View the help file", "Help topics (F1)", "help-contents",
                 SP::SP_DialogHelpButton),
}};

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
    Q_ASSERT(index >= 1 && index <= kButtonCount);
    return kButtons[static_cast<std::size_t>(index - 1)];
}

QString commandFor(int index, int selectedTab, const Options& options)
{
    const Button& b = button(index);
    if (b.kind != Kind::Button)
        return {};
    if (bothOn(b, options))
        return text(b.bothCommand);
    if (selectedTab != 1 && b.macroCommand)
        return text(b.macroCommand);
    return text(b.command);
}

QString statusFor(int index, const Options& options)
{
    const Button& b = button(index);
    return text(bothOn(b, options) ? b.statusBoth : b.status);
}

QString tooltipFor(int index, const Options& options)
{
    const Button& b = button(index);
    return text(bothOn(b, options) ? b.tooltipBoth : b.tooltip);
}

} // namespace MumToolbar
