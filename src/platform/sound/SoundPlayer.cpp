// The part of Sound that needs the multimedia library, built as a module of its own: the program loads
// it when it first plays a sound, so a start without the start sound never maps that library and the
// audio and codec libraries it pulls in.
#include "platform/sound/SoundPlayer.h"

#include <QAudioDevice>
#include <QEventLoop>
#include <QMediaDevices>
#include <QSoundEffect>
#include <QTimer>
#include <QUrl>

extern "C" {

bool tarvikSoundHasOutput() { return !QMediaDevices::audioOutputs().isEmpty(); }

bool tarvikSoundPlayToEnd(const QString& path, int boundMs)
{
    QSoundEffect effect;
    QEventLoop loop;
    bool ok = true;
    bool started = false;
    QObject::connect(&effect, &QSoundEffect::statusChanged, &loop, [&] {
        if (effect.status() == QSoundEffect::Ready && !started) {
            started = true;
            effect.play();
        } else if (effect.status() == QSoundEffect::Error) {
            ok = false;
            loop.quit();
        }
    });
    QObject::connect(&effect, &QSoundEffect::playingChanged, &loop, [&] {
        if (started && !effect.isPlaying())
            loop.quit();
    });
    QTimer bound;
    bound.setSingleShot(true);
    QObject::connect(&bound, &QTimer::timeout, &loop, [&] {
        ok = ok && started;
        loop.quit();
    });
    effect.setSource(QUrl::fromLocalFile(path));
    if (effect.status() == QSoundEffect::Ready && !started) {
        started = true;
        effect.play();
    }
    bound.start(boundMs);
    loop.exec(QEventLoop::ExcludeUserInputEvents);
    effect.stop();
    return ok && started;
}

} // extern "C"
