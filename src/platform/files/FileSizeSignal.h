#pragma once

// A write past the process's file-size limit (RLIMIT_FSIZE) raises SIGXFSZ, whose default action ends the
// program with every unsaved edit. Called first thing in main: from then on such a write only fails, with
// "File too large", and the writers report it as they report a full disk. The signal is caught by a
// handler that does nothing rather than ignored, because a caught signal is back at its default in every
// program this one starts (an ignored one would be inherited), whichever way it is started.
void writesPastSizeLimitFail();
