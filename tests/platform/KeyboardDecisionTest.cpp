// The one check behind the program's own requests for the keyboard, row by row, and the server's times it weighs:
// carried past the 32-bit wrap, and never compared as "within 24.8 days" when the latest press is decided.
#include "platform/desktop/KeyboardDecision.h"

#include <gtest/gtest.h>

namespace {

// One full round of the server's 32-bit millisecond clock, about 49.7 days. A moment is the round
// times this plus the server's time.
constexpr ServerMoment kWrap = ServerMoment(1) << 32;
// 25 days in milliseconds: more than half the 32-bit clock (24.8 days), where a wrapping comparison turns round.
constexpr unsigned long kTwentyFiveDays = 25ul * 24 * 60 * 60 * 1000;

// The result is the first moment not before the previous one whose low 32 bits equal the time
// read. That holds only for times read in order: an older time would land almost a whole round
// ahead.
TEST(ServerMoment, TimesReadInOrderMoveOnPastTheWrapAndAcrossLongIdles)
{
    // The first time read is taken as it is.
    EXPECT_EQ(momentAfter(0, 5000), ServerMoment(5000));
    // The clock passes 2^32 between two reads: the moment goes on into the next round.
    EXPECT_EQ(momentAfter(0xFFFFFF00u, 0x100), kWrap + 0x100);
    // Already in the second round, and 0x200 is above 0x100, so no further round is added.
    EXPECT_EQ(momentAfter(kWrap + 0x100, 0x200), kWrap + 0x200);
    // 25 days of idle between two presses: still later, where the server's own comparison would say earlier.
    EXPECT_EQ(momentAfter(5000, 5000 + kTwentyFiveDays), ServerMoment(5000) + kTwentyFiveDays);
    // 268435456 + 2160000000 = 2428435456 is still below 2^32, so the round stays the same,
    // although a signed 32-bit difference of the two times would come out negative.
    EXPECT_EQ(momentAfter(0x10000000u, (0x10000000ul + kTwentyFiveDays) & 0xFFFFFFFFu),
              ServerMoment(0x10000000u) + kTwentyFiveDays);
}

// Unlike momentAfter, the result may lie before the moment given: the round is chosen that brings
// the event closest to the clock.
TEST(ServerMoment, AnEventReadBesideTheClockIsPlacedNearIt)
{
    // An event a moment older than the clock's last read, on either side of the wrap.
    EXPECT_EQ(momentNear(kWrap + 0x100, 0xFFFFFF00u), ServerMoment(0xFFFFFF00u));
    // The other direction: 0x100 lies 512 ms ahead in the next round, but almost a whole round
    // behind in the current one.
    EXPECT_EQ(momentNear(ServerMoment(0xFFFFFF00u), 0x100), kWrap + 0x100);
    // No wrap between the two: the event is one second older and keeps the clock's round, the
    // fourth.
    EXPECT_EQ(momentNear(3 * kWrap + 70000, 69000), 3 * kWrap + 69000);
    // Near the clock's very start there is no round before it.
    EXPECT_EQ(momentNear(100, 0xFFFFFF00u), ServerMoment(0xFFFFFF00u));
}

// Facts of a click-to-focus window manager (activation requests taken, presses seen) with nothing done since the
// event at moment 1000, the pointer resting.
KeyboardFacts resting(KeyboardHolder::Place place)
{
    // What is not set here keeps the defaults of KeyboardFacts, so the rows below depend on those
    // too.
    KeyboardFacts f;
    f.place = place;
    // Equal to the mark, which means no press since the event; a press counts as newer from 1001
    // on.
    f.latestPress = 1000;
    f.mark = 1000;
    return f;
}

// One situation and the answer expected for it; the text names the row when it fails.
struct Row {
    const char* what;
    KeyboardFacts facts;
    KeyboardStep expected;
};

// Works on a copy, so each row departs from its base in just the fields it changes. The plain
// function pointer takes only lambdas without captures.
KeyboardFacts with(KeyboardFacts f, void (*change)(KeyboardFacts&))
{
    change(f);
    return f;
}

TEST(KeyboardDecision, TheKeyboardGoesWhereMeantUntilThePersonActs)
{
    using P = KeyboardHolder::Place;
    // Many rows come in pairs that differ in one fact and flip the answer, which shows the fact
    // that decides. Keep both halves when changing a rule.
    const Row rows[] = {
        {"a window manager's fallback to another window of the program", resting(P::Program), KeyboardStep::Ask},
        {"a window manager's fallback to another program's window", resting(P::OtherProgram), KeyboardStep::Ask},
        {"the keyboard in no window", resting(P::NoWindow), KeyboardStep::Ask},
        {"already in the window meant", with(resting(P::Program), [](KeyboardFacts& f) { f.inWindowMeant = true; }),
         KeyboardStep::Stay},
        {"a press since the event, in another program",
         with(resting(P::OtherProgram), [](KeyboardFacts& f) { f.latestPress = 1001; }), KeyboardStep::Leave},
        {"a press since the event, in the program (a click into the Composer)",
         with(resting(P::Program), [](KeyboardFacts& f) { f.latestPress = 1120; }), KeyboardStep::Leave},
        {"a press made while the program was busy, after the key that closed the dialog, read only now",
         with(resting(P::OtherProgram),
              [](KeyboardFacts& f) {
                  // What counts is that 4050 is later than the mark of 4000, not when the press
                  // was read.
                  f.mark = 4000;
                  f.latestPress = 4050;
              }),
         KeyboardStep::Leave},
        {"a click 0.12 s after the event, 25 days after the press before it",
         with(resting(P::OtherProgram),
              [](KeyboardFacts& f) {
                  // The mark becomes 2160005000 and the press 2160005120. The inner call stands
                  // for the press 25 days earlier, from which the clock is carried on.
                  f.mark = momentAfter(momentAfter(0, 5000), 5000 + kTwentyFiveDays);
                  f.latestPress = momentAfter(f.mark, 5000 + kTwentyFiveDays + 120);
              }),
         KeyboardStep::Leave},
        {"the same, across the clock's wrap",
         with(resting(P::OtherProgram),
              [](KeyboardFacts& f) {
                  // The mark is 2^32 + 16 and the press 2^32 + 136, so the order holds after the
                  // clock has started again from zero.
                  f.mark = momentAfter(0xFFFFFFF0u, 0x10);
                  f.latestPress = momentAfter(f.mark, 0x10 + 120);
              }),
         KeyboardStep::Leave},
        {"the pointer moved and the keyboard followed it into another program, seen to follow it before",
         with(resting(P::OtherProgram),
              [](KeyboardFacts& f) {
                  // All three facts count together: the pointer moved, the keyboard is under it,
                  // and it has been seen to follow before. Without the last, the same move ends in
                  // Ask further down.
                  f.pointerTaught = true;
                  f.pointerMoved = true;
                  f.keyboardUnderPointer = true;
              }),
         KeyboardStep::Leave},
        {"the pointer moved and the keyboard followed it into another window of the program, seen before",
         with(resting(P::Program),
              [](KeyboardFacts& f) {
                  f.pointerTaught = true;
                  f.pointerMoved = true;
                  f.keyboardUnderPointer = true;
              }),
         KeyboardStep::Leave},
        {"the pointer moved onto another program a click-to-focus fallback gave the keyboard: never seen to follow",
         with(resting(P::OtherProgram),
              [](KeyboardFacts& f) {
                  // Only pointerTaught is missing compared with the Leave rows above. The keyboard
                  // may be under the pointer by chance, so the move alone does not show a choice.
                  f.pointerMoved = true;
                  f.keyboardUnderPointer = true;
              }),
         KeyboardStep::Ask},
        {"the same onto another window of the program",
         with(resting(P::Program),
              [](KeyboardFacts& f) {
                  f.pointerMoved = true;
                  f.keyboardUnderPointer = true;
              }),
         KeyboardStep::Ask},
        {"twm: the pointer moved and the keyboard followed it into another window of the program",
         with(resting(P::Program),
              [](KeyboardFacts& f) {
                  // A window manager known to follow the pointer needs no earlier lesson, so
                  // pointerTaught stays unset here.
                  f.followsPointer = true;
                  f.pointerMoved = true;
                  f.keyboardUnderPointer = true;
              }),
         KeyboardStep::Leave},
        {"presses outside the program unseen: the pointer moved onto the program's window the keyboard came to",
         with(resting(P::Program),
              [](KeyboardFacts& f) {
                  // Unseen presses also take the place of pointerTaught, since a click at the
                  // pointer could have gone unnoticed. With the pointer at rest, the same window
                  // gives Ask below.
                  f.pressesWatched = false;
                  f.pointerMoved = true;
                  f.keyboardUnderPointer = true;
              }),
         KeyboardStep::Leave},
        {"the pointer moved 20 px, the keyboard put elsewhere by a click-to-focus fallback",
         with(resting(P::Program), [](KeyboardFacts& f) { f.pointerMoved = true; }), KeyboardStep::Ask},
        {"the keyboard under the resting pointer after a fallback: no move of the person's",
         with(resting(P::OtherProgram), [](KeyboardFacts& f) { f.keyboardUnderPointer = true; }), KeyboardStep::Ask},
        {"presses outside the program unseen: another program's keyboard may be the person's",
         with(resting(P::OtherProgram), [](KeyboardFacts& f) { f.pressesWatched = false; }), KeyboardStep::Leave},
        {"presses outside the program unseen: a fallback within the program is still undone",
         with(resting(P::Program), [](KeyboardFacts& f) { f.pressesWatched = false; }), KeyboardStep::Ask},
        {"twm: another program's window is never taken",
         with(resting(P::OtherProgram), [](KeyboardFacts& f) { f.followsPointer = true; }), KeyboardStep::Leave},
        {"twm: no window, the pointer over another program",
         with(resting(P::NoWindow),
              [](KeyboardFacts& f) {
                  // Only the pointer's place separates this from the next row: over another
                  // program the keyboard is left alone, over the bare desktop it is asked for.
                  f.followsPointer = true;
                  f.pointerOverAnotherProgram = true;
              }),
         KeyboardStep::Leave},
        {"twm: no window, the pointer over the bare desktop",
         with(resting(P::NoWindow), [](KeyboardFacts& f) { f.followsPointer = true; }), KeyboardStep::Ask},
        {"twm: a window of the program uncovered under the resting pointer",
         with(resting(P::Program),
              [](KeyboardFacts& f) {
                  // The window came to the pointer, not the pointer to the window. Adding
                  // pointerMoved would give Leave, as in the earlier twm row.
                  f.followsPointer = true;
                  f.keyboardUnderPointer = true;
              }),
         KeyboardStep::Ask},
        {"twm: later, another window of the program away from the pointer (the program's own request)",
         with(resting(P::Program), [](KeyboardFacts& f) { f.followsPointer = true; }), KeyboardStep::Leave},
        {"twm: the hand-back itself, from a window away from the pointer",
         with(resting(P::Program),
              [](KeyboardFacts& f) {
                  // The first request may still fetch the keyboard; the row before has the same
                  // facts without this flag and gives Leave.
                  f.followsPointer = true;
                  f.first = true;
              }),
         KeyboardStep::Ask},
    };
    for (const Row& row : rows) {
        // Names the row in a failure message; since EXPECT_EQ does not stop the test, the
        // remaining rows are still checked.
        SCOPED_TRACE(row.what);
        EXPECT_EQ(decideKeyboard(row.facts), row.expected);
    }
}

// A click at moment 1000 into another window of the program (click to focus, presses seen, the pointer at rest),
// which had the keyboard after it; the keyboard now back in the window it was in before, 150 ms later, nothing
// pressed or asked for since.
PutBackFacts putBackAfterClick()
{
    PutBackFacts f;
    // The click is both the mark and the latest press, at 1000, so any later press shows up as a
    // difference between them.
    f.asOfClick = resting(KeyboardHolder::Program);
    // With followsPointer added, these are the very facts for which decideKeyboard answers Ask
    // above, yet the last row here expects no put-back. That answer alone is therefore not enough.
    f.asOfClick.first = true;
    f.lastPressClicked = true;
    // 150 ms after the click. The rows allow 1000 ms and refuse 2000 ms; where between them the
    // limit lies is not tested.
    f.now = 1150;
    f.toWindowBefore = true;
    f.clickedHadIt = true;
    return f;
}

// The same helper for the other set of facts; the type of the first argument picks the overload.
PutBackFacts with(PutBackFacts f, void (*change)(PutBackFacts&))
{
    change(f);
    return f;
}

TEST(KeyboardDecision, AWindowManagersPutBackIsOnlyTheKeyboardGoingBackAMomentAfterAClick)
{
    // Starting from facts that do count as a put-back, most rows spoil or vary one condition. The
    // rows that still expect true guard against a rule that is too strict.
    const struct {
        const char* what;
        PutBackFacts facts;
        bool putBack;
    } rows[] = {
        {"back in the window it was in, 150 ms after the click", putBackAfterClick(), true},
        {"a second after the click", with(putBackAfterClick(), [](PutBackFacts& f) { f.now = 2000; }), true},
        {"two seconds after the click", with(putBackAfterClick(), [](PutBackFacts& f) { f.now = 3000; }), false},
        {"the last press a key (Alt held for Alt+Tab)",
         with(putBackAfterClick(), [](PutBackFacts& f) { f.lastPressClicked = false; }), false},
        {"a press since the click",
         with(putBackAfterClick(), [](PutBackFacts& f) { f.asOfClick.latestPress = 1100; }), false},
        {"to a window other than the one it was in before the click",
         with(putBackAfterClick(), [](PutBackFacts& f) { f.toWindowBefore = false; }), false},
        {"the window clicked never had it", with(putBackAfterClick(), [](PutBackFacts& f) { f.clickedHadIt = false; }),
         false},
        {"another client asked for the window (a task bar, wmctrl)",
         with(putBackAfterClick(), [](PutBackFacts& f) { f.askedOrShownSince = true; }), false},
        {"read 25 days after the click",
         with(putBackAfterClick(),
              [](PutBackFacts& f) {
                  // The elapsed time is 2160000000 ms. Taken as a signed 32-bit number it would be
                  // negative and pass for less than any limit.
                  f.now = momentAfter(momentAfter(0, 1000), 1000 + kTwentyFiveDays);
              }),
         false},
        {"the click just before the clock's wrap, the move 150 ms after it",
         with(putBackAfterClick(),
              [](PutBackFacts& f) {
                  // From 0xFFFFFFC0 it is 64 ms to the wrap and 0x56 is 86 ms past it, 150 ms in
                  // all. The latest press moves along with the mark so that the click remains the
                  // last press.
                  f.asOfClick.mark = momentAfter(0, 0xFFFFFFC0u);
                  f.asOfClick.latestPress = f.asOfClick.mark;
                  f.now = momentAfter(f.asOfClick.mark, 0x56);
              }),
         true},
        {"the pointer moved back onto that window and the keyboard followed it, seen to follow it before",
         with(putBackAfterClick(),
              [](PutBackFacts& f) {
                  // The keyboard's return is explained by the person's own pointer move here, so
                  // it must not be undone as the window manager's doing.
                  f.asOfClick.pointerTaught = true;
                  f.asOfClick.pointerMoved = true;
                  f.asOfClick.keyboardUnderPointer = true;
              }),
         false},
        {"the pointer moved back over that window first, click to focus, never seen to follow (xfwm4)",
         with(putBackAfterClick(),
              [](PutBackFacts& f) {
                  // Without pointerTaught the move explains nothing, and the return still counts
                  // as a put-back.
                  f.asOfClick.pointerMoved = true;
                  f.asOfClick.keyboardUnderPointer = true;
              }),
         true},
        {"presses outside the program unseen: the pointer moved onto the window the keyboard came to",
         with(putBackAfterClick(),
              [](PutBackFacts& f) {
                  // With presses unseen, a click on that window cannot be ruled out once the
                  // pointer has moved there. The next row keeps the pointer at rest and gives
                  // true.
                  f.asOfClick.pressesWatched = false;
                  f.asOfClick.pointerMoved = true;
                  f.asOfClick.keyboardUnderPointer = true;
              }),
         false},
        {"presses outside the program unseen, the pointer at rest",
         with(putBackAfterClick(), [](PutBackFacts& f) { f.asOfClick.pressesWatched = false; }), true},
        {"twm: the keyboard follows the pointer, the person moves it without a press",
         with(putBackAfterClick(), [](PutBackFacts& f) { f.asOfClick.followsPointer = true; }), false},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.what);
        EXPECT_EQ(windowManagerPutBack(row.facts), row.putBack);
    }
}

} // namespace
