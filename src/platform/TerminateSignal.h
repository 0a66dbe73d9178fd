#pragma once

// A terminate signal (SIGTERM: `kill`, a session that ends) asks the program to quit as its own Exit
// does: the signal only wakes the event loop, which then calls QCoreApplication::quit(), so the program's
// end (aboutToQuit and what hangs on it) runs and a wait that must not be cut short is not. Installed once;
// later calls do nothing. Needs the application object.
void quitOnTerminateSignal();
