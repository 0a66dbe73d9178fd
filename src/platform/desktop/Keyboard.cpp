#include "platform/desktop/Keyboard.h"

#include "platform/files/DiskFile.h"

#include <QApplication>
#include <QCoreApplication>
#include <QDir>
#include <QKeyEvent>
#include <QWidget>

Keyboard::Keyboard(QObject* parent, QString ledFolder)
    : QObject(parent), m_ledFolder(std::move(ledFolder)), m_xkb(KeyboardXkb::find())
{
    if (m_xkb)
        m_xkbState = KeyboardXkb::readState().value_or(0);
}

std::optional<bool> Keyboard::led(const QString& suffix) const
{
    const QStringList names = QDir(m_ledFolder).entryList({QStringLiteral("*::") + suffix}, QDir::Dirs | QDir::NoDotAndDotDot);
    if (names.isEmpty())
        return std::nullopt;
    // Several keyboards each list their own LED; the lock is on when any of them shows it.
    for (const QString& name : names) {
        const std::optional<QByteArray> brightness
            = DiskFile::readBytes(m_ledFolder + u'/' + name + QStringLiteral("/brightness"), DiskFile::FileKind::Settings);
        if (brightness && brightness->trimmed().toInt() > 0)
            return true;
    }
    return false;
}

std::optional<bool> Keyboard::xkb(const std::optional<int>& index) const
{
    if (!m_xkb || !index)
        return std::nullopt;
    return (m_xkbState >> *index & 1U) != 0;
}

void Keyboard::readXkb()
{
    if (!m_xkb)
        return;
    const std::optional<unsigned> state = KeyboardXkb::readState();
    if (state && *state != m_xkbState) {
        m_xkbState = *state;
        emit changed();
    }
}

bool Keyboard::capsLock() const
{
    return led(QStringLiteral("capslock")).value_or(xkb(m_xkb ? m_xkb->caps : std::nullopt).value_or(m_caps));
}

bool Keyboard::numLock() const
{
    return led(QStringLiteral("numlock")).value_or(xkb(m_xkb ? m_xkb->num : std::nullopt).value_or(m_num));
}

void Keyboard::setInsertMode(bool overwrite)
{
    if (m_insert == overwrite)
        return;
    m_insert = overwrite;
    emit insertModeChanged(m_insert);
    emit changed();
}

void Keyboard::setCapsLock(bool on)
{
    if (m_caps != on) {
        m_caps = on;
        emit changed();
    }
}

void Keyboard::setNumLock(bool on)
{
    if (m_num != on) {
        m_num = on;
        emit changed();
    }
}

void Keyboard::watchApplication()
{
    if (QCoreApplication::instance())
        QCoreApplication::instance()->installEventFilter(this);
}

void Keyboard::keyPressed(int qtKey, Qt::KeyboardModifiers modifiers)
{
    switch (qtKey) {
    case Qt::Key_CapsLock: setCapsLock(!m_caps); break;
    case Qt::Key_NumLock: setNumLock(!m_num); break;
    case Qt::Key_Insert:
        // Shift+Insert pastes and Ctrl+Insert copies; only the bare key switches the mode.
        if ((modifiers & ~Qt::KeypadModifier) == Qt::NoModifier)
            setInsertMode(!m_insert);
        break;
    default: break;
    }
}

bool Keyboard::eventFilter(QObject* watched, QEvent* event)
{
    const QEvent::Type type = event->type();
    // The locks may have changed in another program while this one was away.
    const bool window = watched->isWidgetType() && static_cast<QWidget*>(watched)->isWindow();
    if (type == QEvent::ApplicationActivate || (type == QEvent::WindowActivate && window) ||
        (type == QEvent::FocusIn && watched->isWidgetType())) {
        readXkb();
        return QObject::eventFilter(watched, event);
    }
    if ((type != QEvent::KeyPress && type != QEvent::KeyRelease) || !watched->isWidgetType())
        return QObject::eventFilter(watched, event);
    // One key event reaches the filter once for each widget that passes it on to its parent; take it
    // where it starts, at the focus widget (or the active window), so a press counts once.
    QWidget* first = QApplication::focusWidget() ? QApplication::focusWidget() : QApplication::activeWindow();
    if (watched == first) {
        // The server locks on the press and may unlock on the release, so both are read.
        readXkb();
        auto* key = static_cast<QKeyEvent*>(event);
        if (type == QEvent::KeyPress && !key->isAutoRepeat())
            keyPressed(key->key(), key->modifiers());
    }
    return QObject::eventFilter(watched, event);
}
