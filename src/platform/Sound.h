#pragma once

#include <QString>

// Playing a wave file to its end, as the start-up does: the caller waits while it plays. The wait is
// bounded by the sound's own length plus a margin, so a missing or stuck audio output never hangs
// the program.
namespace Sound {

// The length of a PCM wave file in milliseconds, read from its chunk headers alone: however long the sound,
// a few dozen bytes are read. -1 when the file is not one. Only a regular file is opened, never waiting.
int waveLengthMs(const QString& path);

// Why the file is not handed to the player, which reads it whole: no regular file, past the bound of a
// sound, or no PCM wave file. Empty when it would be played; its length then goes to *lengthMs.
QString whyNotPlayable(const QString& path, int* lengthMs = nullptr);

// True when there is an audio output to play on.
bool hasOutput();

// Plays the file and returns when it has ended (or the bound has passed). False when nothing could
// be played: whyNotPlayable gives a reason (logged with the path), there is no audio output, or the player
// reported an error.
bool playToEnd(const QString& path, int marginMs = 1000);

} // namespace Sound
