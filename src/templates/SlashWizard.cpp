/*
 * Holds the text and the measures of a tutorial on slash modifiers, and leaves the window's
 * behaviour to PagedToolWindow. The constructor first passes the base a Shape with sizes, captions
 * and paging rules, then gives buildPages the table, from which the pages are made in the order
 * they are read. showTutorial goes through the registry in the application state and brings the
 * window to the front. The page being read is not kept here but in the base's PagedWizard.
 */
#include "templates/SlashWizard.h"

#include "settings/AppState.h"

namespace {

using I = PagedToolWindow::Item;

// One entry per page, its place in the table being its page number, its items running from top to
// bottom. Neighbouring string literals join into one paragraph, so a piece that ends between two
// words needs its trailing blank. A \n in an example starts a new line in its box. The page count
// in kPaging must match the table, since paging goes by that count and not by the stack: with
// these 11 entries the last page is 10, where Next is disabled because 10 < 11 - 1 is false.
const std::vector<PagedToolWindow::Page>& pageTable()
{
    // Built at the first call and kept until the program ends, so a tutorial opened again reuses
    // it and the returned reference stays valid.
    static const std::vector<PagedToolWindow::Page> table = {
        {"Getting started with slash (/) modifiers",
         {{I::Text, "You've been through the macro and joystick wizards, and you've seen slashes in other people's "
                    "files. Slash modifiers are the parts of a statement that start with a \"/\". They let one button "
                    "carry several macros, or stop a macro repeating while a button is held down. After them there's "
                    "not much left to learn."},
          {I::Text, "Hit the Next button to make your life complete ..."}}},
        {"Starting off with some simple / modifiers",
         {{I::Text, "First, /T, the toggle modifier. (A toggle is that wooden peg on a duffel coat, but never mind.) "
                    "It puts several macros on one button: each press sends the next one in turn."},
          {I::Example, "BTN S1 /T d\n/T f\n/T n"},
          {I::Text, "Hit the Next button to make your life even more complete now ..."}}},
        {"Toggling away on a fine summer's day ...",
         {{I::Example, "BTN S1 /T d /T f /T n"},
          {I::Text, "The first press of S1 sends \"d\", the next \"f\", then \"n\", and then \"d\" again: the toggle "
                    "goes round the button's macros. Macro names work just the same:"},
          {I::Example, "BTN S1 /T GearDown /T ILS /T AirBrakes /T Wheelbrakes"},
          {I::Text, "/T has a few limits, which the manual and the help file describe. Next up: /N."}}},
        {"Now onto the No Repeat (/N) modifier",
         {{I::CentredExample, "BTN H1U s"},
          {I::Text, "Hold hat 1 up and \"s\" is sent again and again. /N stops that:"},
          {I::CentredExample, "BTN H1U /N s"},
          {I::Text, "now a single \"s\" goes, however long you hold the hat. Next: /H, the hold modifier, and more "
                    "about repeating keys."}}},
        {"Understanding when keys repeat, and when they don't.",
         {{I::CentredExample, "BTN S2 s"},
          {I::Text, "\"s\" repeats while S2 is held, but pressing another button interrupts it (the key tester shows "
                    "the key-up code when that happens). /H keeps the key from being interrupted:"},
          {I::CentredExample, "BTN S2 /H s"}}},
        {"Repeating keys continued ...",
         {{I::CentredExample, "BTN S2 b u d d y"},
          {I::Text, "Sent once, no repeat. Round brackets repeat the group:"},
          {I::CentredExample, "BTN S2 (b u d d y)"},
          {I::Text, "So a real \"(\" is SHF 9, as Kestro writes it. A bare one is wrong:"},
          {I::CentredExample, "BTN S2 SHF 9"},
          {I::CentredExample, "BTN S2 ("},
          {I::Text, "Time for a breather."}}},
        {"And yet more on repeating keys ...",
         {{I::CentredExample, "BTN S2 {t v}"},
          {I::Text, "Curly brackets group keys too. A key sends a make code when pressed and a break code when "
                    "released, and the computer repeats it until the break arrives. Inside { } all the makes go "
                    "first, then all the breaks (t make, v make, t break, v break), as if the keys were held "
                    "together. The help on character groups and the RPT statement say more."},
          {I::Text, "OK - let's get back to the slash modifiers. After you ...."}}},
        {"Let's now look at the /P and /R modifiers",
         {{I::Text, "/P and /R stand for press and release, and always come as a pair:"},
          {I::CentredExample, "BTN S1 /P Chaff /R Flares"},
          {I::Text, "Press S1 and Chaff is sent; let it go and Flares is sent. With a throttle attached, three more "
                    "modifiers treble the positions of every button. I am of course talking about the /U /M and /D "
                    "slash modifiers."}}},
        {"The /U, /M and /D slash modifiers",
         {{I::Text, "Up, middle and down: the position of the WCS MkII's three-way rocker switch, or of the TQS's "
                    "dogfight switch (T7, T8). /U matches RKR UP or BTN T7."},
          {I::Example, "BTN S1 /U Eject\n/M Autopilot\n/D Gear"},
          {I::Text, "Switch up, S1 ejects; in the middle it engages the autopilot; down (T8) it works the gear. "
                    "Next, /I and /O for F-22 Pro and F-16 FLCS owners."}}},
        {"The /I and /O modifiers: button S3 is In (/I) or Out (/O)",
         {{I::Text, "On an F-16 FLCS or F-22 Pro, button S3 doubles the positions of a button:"},
          {I::Example, "BTN S1 /I Eject\n/O Autopilot"},
          {I::Text, "With S3 held, S1 ejects; otherwise it engages the autopilot. Give S3 used this way a line of "
                    "its own, such as:"},
          {I::Example, "BTN S3 Rem Leave this line with a Rem statement here"},
          {I::Text, "/I and /O work on the throttle's buttons too, and combine with /U, /M and /D."}}},
        {"That's about it I think!",
         {{I::Text, "The help file covers the rarer modifiers (/A, and /F and /Q for F-22 Pro owners) and the order "
                    "in which modifiers may be combined: see its topic \"Slash code rules and hierarchy.\". Select a "
                    "modifier in a file and press F1 to open its help."},
          {I::Text, "Let's call it a day there and go and grab a bite to eat."}}},
    };
    return table;
}

} // namespace

// The Shape is filled by position, so the order of the numbers matters: a client area of 6270 by
// 3870 twips, pages of 6255 by 3195, buttons from 3480 down. The pages start at 5 and so end at
// 3200, above the buttons, which are 375 high and end at 3855, inside the window. The buttons are
// listed in PageButton order, not as they stand: from the left come Cancel at 60, Back at 2040 (to
// 2955), Next at 3000 and Finish at 5100 (to 6195).
SlashWizard::SlashWizard(AppState& state)
    : PagedToolWindow(state, {ToolWindow::SlashWizard,
                              "SlashWizard",
                              "Understanding slash modifiers",
                              6270,
                              3870,
                              6255,
                              3195,
                              "Frame1",
                              3480,
                              {{{"&Finish", 5100, 1095}, {"&Next", 3000, 915}, {"&Back", 2040, 915}, {"&Cancel", 60, 915}}},
                              kPaging})
{
    // The button list may be empty because no item in the table is of kind Button; adding one
    // means passing its picture button here. The call belongs in this body, after the base
    // constructor has made the stack and the navigation buttons.
    buildPages(pageTable(), {});
}

SlashWizard* SlashWizard::showTutorial(AppState& state)
{
    // The window is made without a parent and deletes itself when closed, so the returned pointer
    // must not be used after that.
    return showTool<SlashWizard>(state.windows, ToolWindow::SlashWizard, [&] { return new SlashWizard(state); });
}
