#pragma once

#include <QString>

// Playing a wave file to its end, as the start-up does: the caller waits while it plays. The wait is
// bounded by the sound's own length plus a margin, so a missing or stuck audio output never hangs
// the program.
namespace Sound {

// Why the file is not handed to the player, which reads it whole: no regular file, past the bound of a
// sound, or no PCM wave file. Empty when it would be played; its length then goes to *lengthMs.
QString whyNotPlayable(const QString& path, int* lengthMs = nullptr);

// Loads the sound module at the path and keeps it loaded for the life of the program. It is looked at as
// every file the program reads is, before the loader opens it: only a regular file within the bound of a
// program module is loaded (the loader's open of a FIFO would hold the start up for good). Why it was not
// taken (what stands there, its size, or the loader's reason); empty once it is loaded.
QString loadModule(const QString& path);

// True when there is an audio output to play on.
bool hasOutput();

// Plays the file and returns when it has ended (or the bound has passed). False when nothing could
// be played: whyNotPlayable gives a reason (logged with the path), there is no audio output, or the player
// reported an error.
bool playToEnd(const QString& path, int marginMs = 1000);

} // namespace Sound
