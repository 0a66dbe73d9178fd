/*
 * Puts tooltip texts on a dialog's controls from two static tables that pair one text with the
 * object names it belongs to. Both setters go through one helper, which looks the controls up by
 * name at each call and keeps nothing between calls. One table follows the user's tooltip option,
 * the other is applied regardless of it. The controls must already exist and carry their object
 * names, so the dialog builds its pages first, applies the fixed table next and the optional one
 * while loading.
 */
#include "preferences/PreferencesTooltips.h"

#include <QWidget>

#include <array>

namespace {

// A name must equal the control's object name to the letter: "Check3(0)" is one plain string, and
// its brackets are not read as an index. Rows are applied from top to bottom, so a name listed
// twice would keep the later text.
constexpr TooltipRow kTips[] = {
    {"Press the help button to see what this usually is for your hardware", {"Text1", "Text2", "Text10"}},
    {"Select the Joystick you have", {"ComboJoystick"}},
    {"Select the Throttle you have", {"ComboThrottle"}},
    {"Select the Rudders you have", {"ComboRudders"}},
    {"Click here to change the colour already assigned", {"List1"}},
    {"Occurs only if file hasn't been coloured before by Tarvik Two", {"CheckBox1"}},
    {"This is how it should look when you apply colour highlighting to your joystick file", {"ExampleJoystickText"}},
    {"Use the Browse button to ensure you get the correct path",
     {"Text5", "Text6", "CustomAppPathText(0)", "CustomAppPathText(1)", "CustomAppPathText(2)", "CustomAppPathText(3)"}},
    {"This is the name that will appear on the Apps menu",
     {"CustomAppNameText(0)", "CustomAppNameText(1)", "CustomAppNameText(2)", "CustomAppNameText(3)"}},
    {"If selected, then the app will appear on the Apps menu",
     {"CustomAppPathUse(0)", "CustomAppPathUse(1)", "CustomAppPathUse(2)", "CustomAppPathUse(3)"}},
    {"Select the favourite you wish to edit", {"List2"}},
    {"This name appears on the Favourites menu", {"Text7"}},
    {"You must use the Browse button to change this", {"Text8", "Text9", "Text4", "Text13"}},
    {"This is the currently selected favourite for autoloading when Tarvik Two starts up", {"Label11"}},
    {"If selected, then this favourite will be loaded when Tarvik Two starts", {"LoadAppCheckBox"}},
    {"Saves the Preferences", {"Command3"}},
    {"Select your game to edit here - it must exist of course!", {"List3"}},
    {"This name appears on the Games menu", {"Text12"}},
    {"Make sure that you get this EXACTLY right, otherwise I'm going to have a cow - big time.", {"Text11"}},
    {"Delete this game from the games menu", {"Command12"}},
    {"These Preferences are important - get them wrong and you'll cause Tarvik Two to crash regularly - so read the "
     "help file",
     {"Command6"}},
    {"Now don't be silly and try and crash Tarvik Two with negative numbers here!", {"Text3"}},
    {"If enabled, then your files will be saved at regular intervals", {"Check3(0)"}},
    {"I'd keep this selected if I were you. Backups get saved into the Backup sub directory off Tarvik Two", {"Check3(1)"}},
    {"If unselected, then only single files are opened", {"OpenBothChk"}},
    {"Enable this only if you're editing your macro and joystick files concurrently", {"SaveBothChk"}},
    {"10 to 30,000 - high values slow down Tarvik Two", {"TxtUndoLevels"}},
    {"Releases the memory being used up by undo/redo procedures", {"Command11"}},
    {"Releases the memory being used up by undo/redo procedures when you save your files", {"CheckUndoSave"}},
    {"Shows you where the insertion point is", {"CheckHighlightOnUndo"}},
    {"I'd select this one if I were you", {"OptionImagesToShow(0)"}},
    {"Useful if you're distributing files for different setups, although I'd use the next option for that",
     {"OptionImagesToShow(1)"}},
    {"Well, if this is useful to you, it's here", {"OptionImagesToShow(2)"}},
    {"Deselect if it causes a bug on your system", {"CheckFlattenToolbar(0)", "CheckFlattenToolbar(1)", "CheckFlattenToolbar(2)"}},
    {"Applies only when loading joystick file with its macro file", {"CheckIdentify"}},
    {"Note: doesn't apply to the wizards and the status bar", {"CheckShowTooltips"}},
    {"You really don't need help on this one!", {"Label19(0)"}},
    {"Note: only the Editor will be restored afterwards", {"CheckMinimiseAll"}},
    {"Press help for more information", {"SSTab1"}},
};

// No name here is also in kTips; one in both would lose its fixed tip as soon as the option is
// off, since UpdateTooltips blanks every control it finds for kTips.
constexpr TooltipRow kFixedTips[] = {
    {"Press the help button to see what this usually is for your hardware", {"Text15"}},
    {"This is how it should look when you apply colour highlighting to your joystick file", {"ExampleMacroText"}},
    {"For those running at high res", {"CheckExtraToolbar"}},
};

// Gives each control of the rows its tip; a control not there is skipped.
void setTips(QWidget& dialog, std::span<const TooltipRow> rows, bool show)
{
    // The search covers nested children, so controls inside the tab pages are found from the
    // dialog. A null name is passed over before the lookup. With show false an empty text is set
    // rather than the control skipped, which removes a tip given earlier.
    for (const TooltipRow& row : rows)
        for (const char* name : row.controls)
            if (name)
                if (auto* control = dialog.findChild<QWidget*>(QLatin1String(name)))
                    control->setToolTip(show ? QString::fromLatin1(row.tip) : QString());
}

} // namespace

// The span views a static array, so it stays valid for the whole run and copies no rows.
std::span<const TooltipRow> preferencesTooltips() { return kTips; }

std::span<const TooltipRow> fixedPreferencesTooltips() { return kFixedTips; }

void setFixedTooltips(QWidget& dialog) { setTips(dialog, kFixedTips, true); }

// Only exactly 1 shows the tips: 0 clears them, and so would -1. It can be called again on an open
// dialog, as each call sets or clears every control found.
void UpdateTooltips(QWidget& dialog, qint16 OKtoShowToolTips) { setTips(dialog, kTips, OKtoShowToolTips == 1); }
