// The Composer's tooltips: one table of control and text, all set or all emptied.
#include "composer/ComposerHardware.h"
#include "composer/ComposerWindow.h"
#include "settings/AppState.h"

namespace {

// A control by its name, or an array's members by index: `first` -1 names one control; `last` -1 runs
// until the array has no next member. Members an array does not have are passed over.
struct TooltipRow {
    // The object name without its index. For an indexed row the lookup appends the number in
    // brackets, so "BTN" with 6 asks for "BTN(6)".
    const char* name;
    // When this is kOne, `last` is never read; such rows simply hold 0 there.
    int first;
    // Inclusive: "Picture1" with 0 and 1 covers Picture1(0) and Picture1(1).
    int last;
    const char* text;
};

// Both constants are -1 and are told apart only by the field they stand in: kOne is compared with
// `first`, kEvery with `last`.
constexpr int kOne = -1;
constexpr int kEvery = -1;

// In the order they are set: BTN(6) comes after the other buttons to take its trigger text.
constexpr TooltipRow kTooltips[] = {
    {"BTN", 0, 32, "Insert or find this button statement"},
    {"BTN", 6, 6, "Insert or find this trigger statement"},
    {"HAT", 0, 4, "Insert or find this hat statement"},
    {"TRIG", kOne, 0, "Insert or find a trigger statement"},
    {"ROTARY", 0, 0, "Insert or find the Range rotary"},
    {"ROTARY", 1, 1, "Insert or find the Antenna rotary"},
    {"ROTARY", 2, 2, "Setup your rudders"},
    {"ROTARY", 3, 3, "Setup for digital joystick x axis"},
    {"ROTARY", 4, 4, "Swap the trigger positions around"},
    {"ROTARY", 5, 5, "Set up for digital throttle use as opposed to normal analogue"},
    {"ROTARY", 6, 6, "Setup for digital joystick y axis"},
    {"ROTARY", 7, 7, "Assign a hat or button as an analogue switch"},
    {"ROTARY", 8, 8, "Setup your rudders"},
    {"ROTARY", 9, 9, "Set up for digital throttle use as opposed to normal analogue"},
    {"Picture1", 0, 1, "Click on a button/hat to insert into your file"},
    {"Picture1", 2, 2, "Click on a button/rotary to insert into your file"},
    {"Picture1", 3, 3, "Click on a button to insert into your file"},
    {"SlashButton", 0, 0, "Insert the up slash modifier"},
    {"SlashButton", 1, 1, "Insert the middle slash modifier"},
    {"SlashButton", 2, 2, "Insert the down slash modifier"},
    {"SlashButton", 3, 3, "Insert the in slash modifier"},
    {"SlashButton", 4, 4, "Insert the out slash modifier"},
    {"SlashButton", 5, 5, "Insert the toggle slash modifier"},
    {"SlashButton", 6, 6, "Insert the press slash modifier"},
    {"SlashButton", 7, 7, "Insert the release slash modifier"},
    {"SlashButton", 8, 8, "Insert the hold slash modifier"},
    {"SlashButton", 9, 9, "Insert the no repeat slash modifier"},
    // "/F" or "/A": the hardware pass gives it the text of its caption.
    {"SlashButton", 10, 10, ""},
    {"SlashButton", 11, 11, "Insert the ignore initial repeat delay slash modifier"},
    {"Text1", 8, 8, "Number of spaces to insert when the Spaces button is pressed"},
    {"Command7", 0, 0, "Add a carriage return (the same as pressing Return)"},
    {"Command7", 1, 1, "Add some black spaces where the insertion point is"},
    {"DlyRptButtons", 0, 0, "Insert this delay statement into a file"},
    {"DlyRptButtons", 1, 1, "Insert this repeat statement into a file"},
    {"CommandREM", kOne, 0, "Insert the above text as a remark in the file"},
    {"Command10", kOne, 0, "Clear the text above"},
    {"CheckAddCR", kOne, 0, "Doesn't apply if you're using drag and drop"},
    {"CheckCopyTicks", kOne, 0, "Use only if you're changing the ticks in the Editor's macro list regularly"},
    {"Check1", kOne, 0, "Keep the Composer above the Editor"},
    {"Command5", 1, 1, "Edit your preferences"},
    {"Command5", 0, 0, "Show Kestro - the Keyboard and RAW code generator"},
    {"Command5", 2, 2, "Locate insertion point in the currently selected file"},
    {"Check2FocusThang", kOne, 0, "Shows insertion point when mouse isn't on Composer"},
    {"Command6", kOne, 0, "Hides the Composer and keeps it in memory for faster recall"},
    {"Combo1", kOne, 0, "Select from these macro headings"},
    {"List1", kOne, 0, "Double click macro to insert into Joystick file, or use drag and drop"},
    {"List1", 0, kEvery, "Double click macro to insert into Joystick file, or use drag and drop"},
    {"TemplatesPreview", kOne, 0, "Double click here to insert into your file"},
    {"Command11", 2, 2, "Update the templates list"},
    {"Templates", kOne, 0, "Select a template to view"},
};

} // namespace

// Walks the table from top to bottom, so a later row overwrites an earlier one for the same
// control. With tooltips switched off the same walk empties them instead. Controls are looked up
// by object name at each call, so one created or named afterwards keeps no text from here until
// the next call.
void ComposerWindow::UpdateTooltips()
{
    const bool on = m_state.options.OKtoShowToolTips == 1;
    // Returns whether the control exists, whatever text it was given; the open-ended rows below
    // rely on this to know where their array stops.
    const auto set = [&](const QString& name, const char* text) {
        // findChild searches only the window's descendants, so the window's own name has to be
        // compared separately.
        QWidget* w = objectName() == name ? this : findChild<QWidget*>(name);
        if (w)
            w->setToolTip(on ? QString::fromLatin1(text) : QString());
        return w != nullptr;
    };
    for (const TooltipRow& row : kTooltips) {
        if (row.first == kOne) {
            set(QLatin1String(row.name), row.text);
            // Without this, a row such as "CheckAddCR" would go on to ask for "CheckAddCR(-1)" and
            // "CheckAddCR(0)".
            continue;
        }
        // A closed range tries each index and goes on past a missing one. An open range ends at
        // the first missing one: with List1(0) and List1(1) present, i = 2 finds nothing and
        // breaks, so a gap in the numbering would hide the members after it.
        for (int i = row.first; row.last == kEvery || i <= row.last; ++i)
            if (!set(QStringLiteral("%1(%2)").arg(QLatin1String(row.name)).arg(i), row.text) && row.last == kEvery)
                break;
    }
    // Form_Activate calls SetTooltips while this flag is 1; clearing it keeps later activations
    // from walking the table again.
    m_state.tooltipsChanged.ComposerTooltipsChanged = 0;
    // Has to follow the table, which has just overwritten the tooltip of SlashButton(10).
    ShowHardwareTabs();
}

// Form_Load calls this whatever the changed flag says, Form_Activate only when the flag is 1.
void ComposerWindow::SetTooltips()
{
    UpdateTooltips();
}
