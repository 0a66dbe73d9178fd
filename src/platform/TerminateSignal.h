#pragma once

// A terminate signal (SIGTERM: `kill`, a session that ends) asks the program to quit as its own Exit
// does: the signal only wakes the event loop, which then calls QCoreApplication::quit(), so the program's
// end (aboutToQuit and what hangs on it) runs and a wait that must not be cut short is not. A message or
// dialog that is up closes as by its Cancel: it may be up before the program's main loop runs, where
// quit() does nothing, and the caller then ends on terminateRequested(). Installed once; later calls do
// nothing. Needs the application object.
void quitOnTerminateSignal();

// A terminate signal has arrived since quitOnTerminateSignal.
bool terminateRequested();
