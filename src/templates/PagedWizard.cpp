#include "templates/PagedWizard.h"

#include <QPushButton>
#include <QStackedWidget>

#include <algorithm>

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
