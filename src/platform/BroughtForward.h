#pragma once

#include <QApplication>
#include <QEvent>
#include <QList>
#include <QMdiSubWindow>
#include <QPointer>
#include <QSet>
#include <QWidget>

#include <algorithm>

// The program's top-level windows, all but one, that come on the screen or are raised while it lives: what a
// command run meanwhile opened or brought forward (a window already open is only raised). A frame in which a
// child window came on the screen counts as brought forward with it. It watches each
// window that is there when it starts, not the application: a filter added to the application while one of
// its filters handles an event would make Qt hand that event to the same filter again.
class BroughtForward : public QObject {
public:
    explicit BroughtForward(const QWidget* besides) : m_besides(besides)
    {
        for (QWidget* w : QApplication::topLevelWidgets())
            if (w != besides) {
                if (w->isVisible())
                    m_shownBefore.insert(w);
                for (const QMdiSubWindow* child : w->findChildren<QMdiSubWindow*>())
                    if (child->isVisible())
                        m_shownBefore.insert(child);
                w->installEventFilter(this);
            }
    }

    // The windows raised, then those shown since the start, in that order.
    QList<QPointer<QWidget>> windows() const
    {
        QList<QPointer<QWidget>> out = m_raised;
        for (QWidget* w : QApplication::topLevelWidgets())
            if (w != m_besides && w->isVisible() && !out.contains(w)
                && (!m_shownBefore.contains(w) || childShown(w)))
                out.append(w);
        return out;
    }

private:
    bool childShown(const QWidget* frame) const
    {
        const QList<QMdiSubWindow*> children = frame->findChildren<QMdiSubWindow*>();
        return std::any_of(children.cbegin(), children.cend(),
                           [this](const QMdiSubWindow* c) { return c->isVisible() && !m_shownBefore.contains(c); });
    }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        if (event->type() == QEvent::ZOrderChange && watched->isWidgetType()) {
            auto* w = static_cast<QWidget*>(watched);
            if (w->isWindow() && !m_raised.contains(w))
                m_raised.append(w);
        }
        return false;
    }

private:
    const QWidget* m_besides;
    QSet<const QWidget*> m_shownBefore;
    QList<QPointer<QWidget>> m_raised;
};
