#pragma once

#include <QObject>
#include <QString>
#include <optional>

#include "platform/desktop/KeyboardXkb.h"

// The lock states the status bar shows: Caps Lock, Num Lock and the Insert key's overwrite mode.
//
// Caps and Num Lock are read from the keyboard LEDs the kernel lists under /sys/class/leds
// ("input3::capslock/brightness" ...). Where a lock has none (a remote or virtual display) it is read from
// the X server's keyboard extension, at construction, on every key press and release and whenever a
// window or widget of the program gets the focus. Only where neither exists (offscreen, Wayland) is it followed
// from the lock keys pressed in this program, starting from off.
//
// The Insert state is the editor's overwrite mode. This class owns it: an Insert key press without
// modifiers anywhere in the program toggles it and raises insertModeChanged, which the editor follows;
// setInsertMode sets it outright (the editor resets it, for example).
class Keyboard : public QObject {
    Q_OBJECT
public:
    explicit Keyboard(QObject* parent = nullptr, QString ledFolder = QStringLiteral("/sys/class/leds"));

    bool capsLock() const;
    bool numLock() const;
    bool insertMode() const { return m_insert; }

    void setInsertMode(bool overwrite);
    // Sets the followed lock states (used where neither the LEDs nor the X server can be read).
    void setCapsLock(bool on);
    void setNumLock(bool on);

    // Follows key presses of the whole program (the lock keys and Insert).
    void watchApplication();
    // Reads the X server's lock states again, raising changed when they moved. For a window that takes
    // keys before the watcher sees them (its own filter installed later runs first): X may switch a lock
    // off at the key's release, which the watcher then never hears of.
    void refresh() { readXkb(); }
    // What a key press does to the followed states; the filter calls it for every key press.
    void keyPressed(int qtKey, Qt::KeyboardModifiers modifiers);

signals:
    void changed();
    void insertModeChanged(bool overwrite);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    // On, off, or nothing when no LED of that lock is listed.
    std::optional<bool> led(const QString& suffix) const;
    // What the X server shows for the indicator at `index`; nothing without one.
    std::optional<bool> xkb(const std::optional<int>& index) const;
    // Reads the X server's indicators again; raises changed when they differ from the last reading.
    void readXkb();

    QString m_ledFolder;
    bool m_caps = false;
    bool m_num = false;
    bool m_insert = false;
    std::optional<KeyboardXkb::Indicators> m_xkb;
    unsigned m_xkbState = 0;
};
