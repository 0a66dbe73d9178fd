#pragma once

#include <functional>

// A terminate signal (SIGTERM: `kill`, a session that ends) asks the program to quit as its own Exit
// does: the signal only wakes the event loop, which then calls QCoreApplication::quit(), so the program's
// end (aboutToQuit and what hangs on it) runs and a wait that must not be cut short is not. A message or
// dialog that is up closes as by its Cancel: it may be up before the program's main loop runs, where
// quit() does nothing, and the caller then ends on terminateRequested(). Installed once; later calls do
// nothing. Needs the application object.
void quitOnTerminateSignal();

// A terminate signal has arrived since quitOnTerminateSignal.
bool terminateRequested();

// For a program that holds the person's work: SIGTERM, SIGHUP (the terminal that started it closed) and
// SIGINT (Ctrl+C in that terminal) ask it to close, and `askToClose` runs on the event loop to ask the
// person what its Exit asks. While it runs, a second of these signals ends the program at once, by that
// signal; when it returns with the program still running, the next signal asks again. SIGQUIT keeps its
// default: it ends the program at once. A signal the program was started with ignored (SIGHUP under
// nohup, SIGINT in a background job) stays ignored. Installed once; later calls do nothing. Needs the
// application object; called where the main loop is about to run, since a request is answered only
// from an event loop.
void closeOnTerminateSignals(std::function<void()> askToClose);
