#pragma once

#include <QApplication>
#include <QTest>
#include <QWidget>
#include <ostream>

// Failures show texts as texts.
inline void PrintTo(const QString& s, std::ostream* os) { *os << '"' << s.toStdString() << '"'; }

// Drives a shown dialog as a user would: keys go to the widget that has the focus, with their text.
struct DialogDriver {
    static void activate(QWidget* window)
    {
        window->show();
        QApplication::setActiveWindow(window);
        (void)QTest::qWaitFor([window] { return window->isActiveWindow(); }, 1000);
    }
    static QWidget* focus() { return QApplication::focusWidget(); }
    static void type(const QString& text) { QTest::keyClicks(focus(), text); }
    static void key(Qt::Key k, Qt::KeyboardModifiers mods = Qt::NoModifier) { QTest::keyClick(focus(), k, mods); }
    static void clickInto(QWidget* w) { QTest::mouseClick(w, Qt::LeftButton, Qt::NoModifier, QPoint(4, w->height() / 2)); }
};
