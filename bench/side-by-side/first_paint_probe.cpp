// Loaded into a Qt program through LD_PRELOAD by the side-by-side script: as soon as a visible text view
// whose document holds at least PROBE_MIN_BLOCKS paragraphs has painted, it prints "first paint" and ends
// the program, so the caller's wall clock from start to exit is the time to that first paint.
// With PROBE_LINGER_MS set it lets the program run that long after the paint before ending it, so work the
// program leaves for later (a coloured copy written) is done.
// Built once against Qt 5 and once against Qt 6 (the peer and Tarvik Two use different ones).
#include <QAbstractScrollArea>
#include <QApplication>
#include <QEvent>
#include <QPlainTextEdit>
#include <QTextDocument>
#include <QTextEdit>
#include <QTimer>

#include <cstdio>
#include <cstdlib>
#include <unistd.h>

namespace {

QTextDocument* viewedDocument(QObject* object)
{
    auto* widget = qobject_cast<QWidget*>(object);
    auto* area = widget ? qobject_cast<QAbstractScrollArea*>(widget->parentWidget()) : nullptr;
    if (!area || area->viewport() != widget)
        return nullptr;
    if (auto* plain = qobject_cast<QPlainTextEdit*>(area))
        return plain->document();
    if (auto* rich = qobject_cast<QTextEdit*>(area))
        return rich->document();
    return nullptr;
}

class FirstPaintProbe : public QObject {
public:
    FirstPaintProbe(int minBlocks, int lingerMs) : m_minBlocks(minBlocks), m_lingerMs(lingerMs) {}

    bool eventFilter(QObject* object, QEvent* event) override
    {
        if (event->type() != QEvent::Paint)
            return false;
        QTextDocument* document = viewedDocument(object);
        if (!document || document->blockCount() < m_minBlocks || !static_cast<QWidget*>(object)->isVisible())
            return false;
        object->event(event); // the paint itself, as the application would deliver it next
        std::fputs("first paint\n", stdout);
        std::fflush(stdout);
        if (m_lingerMs <= 0)
            _exit(0);
        qApp->removeEventFilter(this);
        QTimer::singleShot(m_lingerMs, [] { _exit(0); });
        return true;
    }

private:
    int m_minBlocks;
    int m_lingerMs;
};

void installProbe()
{
    const char* min = std::getenv("PROBE_MIN_BLOCKS");
    if (!min || !qobject_cast<QApplication*>(QCoreApplication::instance()))
        return;
    const char* linger = std::getenv("PROBE_LINGER_MS");
    qApp->installEventFilter(new FirstPaintProbe(std::atoi(min), linger ? std::atoi(linger) : 0));
}

} // namespace

Q_COREAPP_STARTUP_FUNCTION(installProbe)
