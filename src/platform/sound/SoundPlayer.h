#pragma once

#include <QString>

// What the sound module (libTarvikSound.so, in the program folder) offers. Sound loads it when it is
// first asked to play, and resolves these by name; nothing links against them.
extern "C" {
// True when there is an audio output to play on.
bool tarvikSoundHasOutput();
// Plays the wave file and returns when it has ended or boundMs have passed; false when nothing played.
bool tarvikSoundPlayToEnd(const QString& path, int boundMs);
}
