#pragma once

#include <QObject>

#include <array>
#include <functional>

class QPushButton;
class QStackedWidget;
class QWidget;

// The navigation buttons of a paged window, in the order of its button array.
enum class PageButton { Finish, Next, Back, Cancel };

// Where a press leaves a paged window: the page shown, which of Back, Next and Finish are enabled, and
// whether the window closes (then the page and the buttons stay as they were).
struct PageStep {
    int page = 0;
    bool back = false;
    bool next = true;
    bool finish = false;
    bool closes = false;
    bool operator==(const PageStep&) const = default;
};

// One window's paging, as data: Next and Back move one page; Finish is enabled from `finishFrom` on;
// Finish on `finishMovesOnAt` shows the next page instead of closing (-1: Finish always closes);
// Cancel always closes.
struct PagingRules {
    int pageCount;
    int finishFrom;
    int finishMovesOnAt = -1;
};

// Places a wizard window as it loads: its right edge 150 twips from the screen's, its top `topTwips` down.
void placeAtTopRight(QWidget& window, int topTwips);

// The placing of a wizard window: at its first showing, and again once the window manager has put its
// frame round it (its size is not known before), so that the frame's edges are where they belong; unless the
// window was moved meanwhile, which it keeps.
class TopRightPlacement {
public:
    explicit TopRightPlacement(int topTwips) : m_top(topTwips) {}
    void shown(QWidget& window);

private:
    int m_top;
    bool m_shown = false;
};

namespace Paging {
// The state a window opens in: page 0.
PageStep start(const PagingRules& rules);
// The state after pressing `button` on `page`.
PageStep press(const PagingRules& rules, int page, PageButton button);
} // namespace Paging

// The pages of a wizard window stacked in one place, the one in front shown, and its four navigation
// buttons driven by the rules. The window makes the widgets and is told of each page shown and of a close.
class PagedWizard : public QObject {
    Q_OBJECT
public:
    using Buttons = std::array<QPushButton*, 4>; // by PageButton

    PagedWizard(QStackedWidget* pages, Buttons buttons, PagingRules rules, QObject* parent = nullptr);

    int CurrentPage() const { return m_page; }
    QStackedWidget* pages() const { return m_pages; }
    QPushButton* button(PageButton b) const { return m_buttons[size_t(b)]; }

    // What a click on a navigation button does.
    void press(PageButton button);

signals:
    // A page came to the front by Next, Back or Finish.
    void pageShown(int page);
    // Finish or Cancel closes the window.
    void closeRequested();

private:
    void apply(const PageStep& step);

    QStackedWidget* m_pages;
    Buttons m_buttons;
    PagingRules m_rules;
    int m_page = 0;
};
