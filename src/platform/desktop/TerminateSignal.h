#pragma once

#include <functional>

// For a program that holds nothing unsaved: a terminate signal (SIGTERM: `kill`, a session that ends; SIGINT:
// Ctrl+C in the terminal it was started from; SIGHUP: that terminal closed) asks it to quit as its own Exit
// does: the signal only wakes the event loop, which then calls QCoreApplication::quit(), so the program's
// end (aboutToQuit and what hangs on it) runs and a wait that must not be cut short is not. A message or
// dialog that is up closes as by its Cancel: it may be up before the program's main loop runs, where
// quit() does nothing, and the caller then ends on terminateRequested(). SIGINT or SIGHUP the program was
// started with ignored (a background job, nohup) stays ignored; SIGTERM is taken whatever it was. SIGQUIT
// keeps its default. Installed once; later calls do nothing. Needs the application object.
void quitOnTerminateSignal();

// A terminate signal has arrived since quitOnTerminateSignal.
bool terminateRequested();

// For a program that holds the person's work, while it lives: SIGTERM, SIGHUP (the terminal that started
// it closed) and SIGINT (Ctrl+C in that terminal) are a request to close, and `askToClose` runs on the
// event loop to ask the person what its Exit asks. Every signal from the first until that request is
// answered, or while the program asks its closing questions (ClosingQuestions) for any reason, is that
// same request: it neither asks again nor ends the program. The one exception: SIGTERM or SIGINT once a
// closing question has been on the screen for half a second ends the program at once, by that signal,
// for someone who insists; a hang-up never does, since nobody is at a closed terminal to insist. When the
// answer keeps the program, the next signal asks again. SIGQUIT keeps its default: it ends the program at
// once. A signal the program was started with ignored (SIGHUP under nohup, SIGINT in a background job)
// stays ignored. One at a time; the signals go back to what they were when it goes. Needs the
// application object; made where the main loop is about to run, since a request is answered only from
// an event loop.
class CloseOnTerminateSignals {
public:
    explicit CloseOnTerminateSignals(std::function<void()> askToClose);
    ~CloseOnTerminateSignals();
    CloseOnTerminateSignals(const CloseOnTerminateSignals&) = delete;
    CloseOnTerminateSignals& operator=(const CloseOnTerminateSignals&) = delete;

private:
    bool m_installed = false;
};

// Held while the program asks its closing questions, whatever asked them (Exit, a signal's request, a
// log-out). The time the first of them comes on the screen is kept for the signal handler.
class ClosingQuestions {
public:
    ClosingQuestions();
    ~ClosingQuestions();
    ClosingQuestions(const ClosingQuestions&) = delete;
    ClosingQuestions& operator=(const ClosingQuestions&) = delete;
};
