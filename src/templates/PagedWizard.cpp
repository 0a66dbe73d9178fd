#include "templates/PagedWizard.h"

#include "platform/Twips.h"

#include <QPushButton>
#include <QPointer>
#include <QScreen>
#include <QWindow>
#include <QStackedWidget>

#include <algorithm>
#include <utility>

void placeAtTopRight(QWidget& window, int topTwips)
{
    constexpr int kRightMargin = 150; // twips between the window's right edge and the screen's
    const QScreen* s = window.screen();
    if (!s)
        return;
    const QRect screen = s->geometry();
    window.move(screen.x() + screen.width() - window.frameGeometry().width() - Twips::toPixels(kRightMargin),
                screen.y() + Twips::toPixels(topTwips));
}

namespace {

// Places a window at the top right once more when the window manager has put its frame round it: at its first
// exposure (the frame is made before the window is mapped), or, where the frame is not known yet then, at the
// next move the window manager makes. A move by anyone else first (the person, the program) ends it, so the
// window never jumps back from where it was put, however late the window manager is.
class PlaceWhenFramed final : public QObject {
public:
    PlaceWhenFramed(QWidget& window, int topTwips) : QObject(&window), m_window(window), m_top(topTwips)
    {
        window.installEventFilter(this);
        if (QWindow* handle = window.windowHandle())
            handle->installEventFilter(this);
    }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        const QEvent::Type type = event->type();
        if (type == QEvent::Expose && watched == m_window.windowHandle()) {
            m_exposed = m_exposed || m_window.windowHandle()->isExposed();
            if (m_exposed)
                placeIfFramed();
        } else if (type == QEvent::Move && watched == &m_window) {
            if (!event->spontaneous())
                end();
            else if (m_exposed)
                placeIfFramed();
        }
        return QObject::eventFilter(watched, event);
    }

private:
    void placeIfFramed()
    {
        if (m_window.frameGeometry().size() == m_window.size())
            return;
        end();
        placeAtTopRight(m_window, m_top);
    }
    void end()
    {
        m_window.removeEventFilter(this);
        if (QWindow* handle = m_window.windowHandle())
            handle->removeEventFilter(this);
        deleteLater();
    }

    QWidget& m_window;
    int m_top;
    bool m_exposed = false;
};

} // namespace

void TopRightPlacement::shown(QWidget& window)
{
    if (std::exchange(m_shown, true))
        return;
    placeAtTopRight(window, m_top);
    new PlaceWhenFramed(window, m_top);
}

namespace Paging {

namespace {

PageStep on(const PagingRules& rules, int page)
{
    PageStep s;
    s.page = page;
    s.back = page > 0;
    s.next = page < rules.pageCount - 1;
    s.finish = page >= rules.finishFrom;
    return s;
}

} // namespace

PageStep start(const PagingRules& rules) { return on(rules, 0); }

PageStep press(const PagingRules& rules, int page, PageButton button)
{
    switch (button) {
    case PageButton::Next:
        return on(rules, std::min(page + 1, rules.pageCount - 1));
    case PageButton::Back:
        return on(rules, std::max(page - 1, 0));
    case PageButton::Finish:
        if (page == rules.finishMovesOnAt && page + 1 < rules.pageCount)
            return on(rules, page + 1);
        break;
    case PageButton::Cancel:
        break;
    }
    PageStep stays = on(rules, page);
    stays.closes = true;
    return stays;
}

} // namespace Paging

PagedWizard::PagedWizard(QStackedWidget* pages, Buttons buttons, PagingRules rules, QObject* parent)
    : QObject(parent), m_pages(pages), m_buttons(buttons), m_rules(rules)
{
    for (size_t i = 0; i < m_buttons.size(); ++i)
        connect(m_buttons[i], &QPushButton::clicked, this, [this, i] { press(PageButton(i)); });
    apply(Paging::start(m_rules));
}

void PagedWizard::press(PageButton button)
{
    const PageStep step = Paging::press(m_rules, m_page, button);
    if (step.closes) {
        emit closeRequested();
        return;
    }
    apply(step);
    emit pageShown(m_page);
}

void PagedWizard::apply(const PageStep& step)
{
    m_page = step.page;
    m_pages->setCurrentIndex(step.page);
    button(PageButton::Back)->setEnabled(step.back);
    button(PageButton::Next)->setEnabled(step.next);
    button(PageButton::Finish)->setEnabled(step.finish);
}
