#pragma once

// Both programs are clients of the desktop's session manager. When the manager goes away (killed, crashed,
// its desktop restarted), the session library's default ends the program at once with exit(1), and every
// unsaved edit with it. Called first thing in main: from then on the lost connection is only dropped.
// The connection's socket is replaced by one that never becomes readable, so the socket notifier that
// served it neither fires on and on at the end of the stream nor reaches a freed connection, and a write
// to a peer that has gone fails with EPIPE instead of ending the program by SIGPIPE (caught by a handler
// that does nothing, so the programs this one starts get the signal back at its default).
void keepRunningWhenSessionManagerGoes();
