#pragma once

#include <QList>
#include <QRect>
#include <QString>
#include <QtGlobal>
#include <array>
#include <optional>

// The view's decisions as plain functions: what the tab switch offers for download and writes in the
// status bar, where the tab strip and the two document boxes go, and what follows the chosen stick.
namespace ViewLogic {

// The download command as the tab switch leaves it. The quiet-transfer item and the toolbar's
// download button follow `enabled`.
struct DownloadOffer {
    bool enabled = false;
    QString caption; // of the download item
};
// tab1Caption: the joystick file's name; its last three characters, lower-cased, are compared exactly
// with the stick's extension. alwaysShow: AlwaysShowCompileDownload.
DownloadOffer downloadOffer(const QString& tab1Caption, const QString& joystickExtension, int alwaysShow);

// "Editing <caption>": what status panel 1 says of the document being edited.
QString editingText(const QString& tabCaption);
// "Editing <caption>" for status panel 1, unless the panel shows a download result (it begins with
// "Compile"), already says so, or shows a macro definition (it holds "="): then nothing.
std::optional<QString> editingStatus(const QString& panelText, const QString& tabCaption);
// What the tab switch writes in panel 1 when the macro file is selected and protected.
QString protectedStatus(const QString& macroCaption);

// The document area: the tab strip and the two boxes, in pixels of the editor's client area.
struct DocumentAreaLayout {
    QRect strip;
    QRect joystick;
    QRect macro;
};
// The macro panel's narrowest width, and the narrowest the document area is made beside a wide panel: room
// for the tab headers and a line's first words (pixels).
inline constexpr int kMinPanelWidth = 185;
inline constexpr int kMinDocumentWidth = 240;
// The macro panel's width on the screen for the width set (read from the settings, or dragged): at least
// the panel's minimum, at most the window's width less the document's minimum; on a window too narrow for
// both, the document's minimum wins. The setting itself keeps what it holds.
int shownPanelWidth(int panelWidth, int clientWidth);
// panelShown: the macro panel takes shownPanelWidth(`panelWidth`) at the left. sideBySide: both documents next to each
// other; else both boxes fill the strip. A half pixel from an odd strip width goes to the macro box.
DocumentAreaLayout documentAreaLayout(int clientWidth, int clientHeight, int panelWidth, bool panelShown,
                                      bool sideBySide);

// What follows the chosen stick (JoyName 0 is the F-22 Pro) in the menus and quick buttons.
struct StickMenus {
    bool f22Items = false;     // the four F-22 utilities, their separator and the "/Q" button
    QString slash5Button;      // caption of quick button 5
    QString slash5Menu;        // caption of the Insert menu's slash modifier 5
    bool quietEnabled = false; // the quiet-transfer item, until the next tab switch
    bool quietReset = false;   // quiet transfer off and UseQonDownload 0, written to the settings
};
StickMenus stickMenus(int joyName, const QString& downloaderPath);

// The new name of an untitled document after a change of stick; nothing for a document with a name of
// its own (its caption does not begin with "untitled").
std::optional<QString> renamedUntitled(const QString& caption, const QString& extension);

// Tooltips of the editor's own controls while tooltips are shown.
inline constexpr const char* kJoystickTabTip = "Your joystick file: where you assign macros to joystick buttons, hats etc.";
inline constexpr const char* kMacroTabTip = "Your macro file: it contains your macro definitions under their macro headings";
inline constexpr const char* kHeadingChooserTip = "Select from these macro headings";
inline constexpr const char* kMacroListTip = "Double click macro to insert into Joystick file, or use drag and drop";

// Tooltips of the frame's Open (button 2) and Save (button 3) buttons.
struct OpenSaveTips {
    QString open;
    QString save;
};
OpenSaveTips openSaveTips(int openBothOnToolbar, int saveBothOnToolbar);

} // namespace ViewLogic
