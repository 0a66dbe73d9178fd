#include "platform/desktop/KeyboardDecision.h"

bool personActed(const KeyboardFacts& facts)
{
    return facts.latestPress > facts.mark
           || (facts.pointerMoved && facts.keyboardUnderPointer
               && (facts.followsPointer || facts.pointerTaught || !facts.pressesWatched))
           || (!facts.pressesWatched && facts.place == KeyboardHolder::OtherProgram);
}

KeyboardStep decideKeyboard(const KeyboardFacts& facts)
{
    if (personActed(facts))
        return KeyboardStep::Leave;
    if (facts.inWindowMeant)
        return KeyboardStep::Stay;
    switch (facts.place) {
    case KeyboardHolder::Program:
        // twm moves the keyboard among the program's windows only as a window comes out from under the resting
        // pointer; any other move there is the program's own request, made since.
        return facts.first || !facts.followsPointer || facts.keyboardUnderPointer ? KeyboardStep::Ask
                                                                                   : KeyboardStep::Leave;
    case KeyboardHolder::NoWindow:
        // Where the keyboard follows the pointer, one over another program's window is that program's.
        return !facts.followsPointer || !facts.pointerOverAnotherProgram ? KeyboardStep::Ask : KeyboardStep::Leave;
    case KeyboardHolder::OtherProgram:
        // A window manager's fallback put it there, unless the keyboard follows the pointer: then it may be
        // theirs, and is never taken.
        return !facts.followsPointer ? KeyboardStep::Ask : KeyboardStep::Leave;
    }
    return KeyboardStep::Leave;
}

bool windowManagerPutBack(const PutBackFacts& facts)
{
    // Where the keyboard follows the pointer (twm) the person moves it without a press.
    const ServerMoment click = facts.asOfClick.mark;
    return facts.lastPressClicked && facts.toWindowBefore && facts.clickedHadIt && !facts.askedOrShownSince
           && !facts.asOfClick.followsPointer && decideKeyboard(facts.asOfClick) == KeyboardStep::Ask
           && facts.now >= click && facts.now - click <= kPutBackMs;
}
