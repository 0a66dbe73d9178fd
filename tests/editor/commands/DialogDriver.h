#pragma once

#include <QApplication>
#include <QTest>
#include <QWidget>
#include <ostream>

// Failures show texts as texts.
inline void PrintTo(const QString& s, std::ostream* os) { *os << '"' << s.toStdString() << '"'; }

// Drives a shown dialog as a user would: keys go to the widget that has the focus, with their text.
struct DialogDriver {
    // Shows the window and makes it the active one; false when it did not become active.
    [[nodiscard]] static bool activate(QWidget* window)
    {
        window->show();
        QApplication::setActiveWindow(window);
        return QTest::qWaitFor([window] { return window->isActiveWindow(); }, 1000);
    }
    static QWidget* focus() { return QApplication::focusWidget(); }
    // A letter beyond ASCII comes as X11 sends it: the key of its capital with the letter as text.
    static void type(const QString& text)
    {
        for (const QChar c : text) {
            if (c.unicode() < 128) {
                QTest::keyClicks(focus(), QString(c));
                continue;
            }
            const auto key = Qt::Key(c.toUpper().unicode());
            QTest::sendKeyEvent(QTest::Press, focus(), key, QString(c), Qt::NoModifier);
            QTest::sendKeyEvent(QTest::Release, focus(), key, QString(c), Qt::NoModifier);
        }
    }
    static void key(Qt::Key k, Qt::KeyboardModifiers mods = Qt::NoModifier) { QTest::keyClick(focus(), k, mods); }
    static void clickInto(QWidget* w) { QTest::mouseClick(w, Qt::LeftButton, Qt::NoModifier, QPoint(4, w->height() / 2)); }
};
