#include "platform/PressOnlyKeys.h"

#include "platform/AppEventFilter.h"

#include <QApplication>
#include <QHash>
#include <QKeyEvent>
#include <QPointer>
#include <QSet>
#include <QWidget>

namespace {

const char* const kPassRepeats = "tarvikPassesKeyRepeats";

// Qt marks a repeat as such only when it finds the repeat's press already queued behind its release: a
// program busy just then (a download has just returned) gets the two as a release and a press of their own.
// The X server stamps both with one time, which no two strokes of a finger share, so a press stamped as its
// key's last release is a repeat too. Each key event reaches the filter first at the window it comes to, so
// it is held back there, before any window's own key preview sees it.
class RepeatStop : public QObject {
public:
    using QObject::QObject;
    QSet<int> keys;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        const QEvent::Type type = event->type();
        if (type != QEvent::KeyPress && type != QEvent::KeyRelease && type != QEvent::ShortcutOverride)
            return QObject::eventFilter(watched, event);
        auto* key = static_cast<QKeyEvent*>(event);
        if (!keys.contains(key->key()))
            return QObject::eventFilter(watched, event);
        if (type == QEvent::KeyRelease) {
            if (key->timestamp() != 0)
                m_lastRelease.insert(key->key(), key->timestamp());
            return QObject::eventFilter(watched, event);
        }
        const bool repeat = key->isAutoRepeat()
                            || (key->timestamp() != 0 && m_lastRelease.value(key->key()) == key->timestamp());
        const QWidget* window = QApplication::activeWindow();
        if (!repeat || (window && window->property(kPassRepeats).toBool()))
            return QObject::eventFilter(watched, event);
        // Claimed, so no shortcut acts on it; the key press that follows goes nowhere.
        key->accept();
        return true;
    }

private:
    QHash<int, quint64> m_lastRelease;
};

} // namespace

namespace PressOnlyKeys {

void install(std::span<const int> keys)
{
    if (RepeatStop* stop = appEventFilter<RepeatStop>())
        for (const int key : keys)
            stop->keys.insert(key);
}

void passRepeatsTo(QWidget* window) { window->setProperty(kPassRepeats, true); }

} // namespace PressOnlyKeys
