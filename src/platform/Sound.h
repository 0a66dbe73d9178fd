#pragma once

#include <QString>

// Playing a wave file to its end, as the start-up does: the caller waits while it plays. The wait is
// bounded by the sound's own length plus a margin, so a missing or stuck audio output never hangs
// the program.
namespace Sound {

// The length of a PCM wave file in milliseconds; -1 when the file is not one.
int waveLengthMs(const QString& path);

// True when there is an audio output to play on.
bool hasOutput();

// Plays the file and returns when it has ended (or the bound has passed). False when nothing could
// be played: not a wave file, no audio output, or the player reported an error.
bool playToEnd(const QString& path, int marginMs = 1000);

} // namespace Sound
