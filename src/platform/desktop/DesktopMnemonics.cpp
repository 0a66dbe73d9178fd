#include "platform/desktop/DesktopKeyboard.h"

#include <QAbstractButton>
#include <QApplication>
#include <QKeyEvent>
#include <QKeySequence>
#include <QTabBar>

#include <functional>

namespace {

class OwnMnemonics final : public QObject {
public:
    explicit OwnMnemonics(QWidget* window) : QObject(window), m_window(window) { qApp->installEventFilter(this); }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        const QEvent::Type type = event->type();
        if ((type != QEvent::ShortcutOverride && type != QEvent::KeyPress) || !watched->isWidgetType()
            || static_cast<QWidget*>(watched)->window() != m_window)
            return false;
        auto* key = static_cast<QKeyEvent*>(event);
        if (key->modifiers() != Qt::AltModifier)
            return false;
        const std::function<void()> act = mnemonic(QKeySequence(int(Qt::AltModifier) | key->key()));
        if (!act)
            return false;
        // Taken as a key of the window's rather than a shortcut of the program's; then done as Qt does it.
        event->accept();
        if (type == QEvent::KeyPress)
            act();
        return true;
    }

private:
    // What the window's own mnemonic `keys` does, where a tab or a button the person can reach shows it.
    std::function<void()> mnemonic(const QKeySequence& keys) const
    {
        for (QTabBar* bar : m_window->findChildren<QTabBar*>())
            if (bar->isVisible() && bar->isEnabled())
                for (int i = 0; i < bar->count(); ++i)
                    if (bar->isTabEnabled(i) && QKeySequence::mnemonic(bar->tabText(i)) == keys)
                        return [bar, i] { bar->setCurrentIndex(i); };
        for (QAbstractButton* button : m_window->findChildren<QAbstractButton*>())
            if (button->isVisible() && button->isEnabled() && QKeySequence::mnemonic(button->text()) == keys)
                return [button] {
                    button->setFocus(Qt::ShortcutFocusReason);
                    button->animateClick();
                };
        return {};
    }

    QWidget* m_window;
};

} // namespace

void keepOwnMnemonics(QWidget* window)
{
    if (window)
        new OwnMnemonics(window);
}
