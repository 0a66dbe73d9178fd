// The paging of the wizard windows as a table: a press on a page gives the page shown, the buttons'
// states and whether the window closes.
#include "templates/MacroWizard.h"
#include "templates/PagedWizard.h"

#include <QPushButton>
#include <QStackedWidget>
#include <QWidget>
#include <gtest/gtest.h>

namespace {

// Tests the wizard paging twice: first the rules alone, then the same rules driving real widgets.
// The table passes a page and a button to Paging::press and compares the whole resulting step, so
// each row stands on its own. The second test clicks the buttons of a three-page PagedWizard in
// sequence, so each click starts from the page and button states the last one left.
void PrintTo(const PageStep& s, std::ostream* os)
{
    *os << "page " << s.page << (s.back ? " back" : "") << (s.next ? " next" : "") << (s.finish ? " finish" : "")
        << (s.closes ? " closes" : "");
}

// The page is the one the button is pressed on; expected.page is the one shown afterwards, which
// stays the same when the press closes the window.
struct Press {
    int page;
    PageButton button;
    PageStep expected;
};

} // namespace

TEST(PagedWizard, TheMacroWizardsPagesAsATable)
{
    using B = PageButton;
    // {page, back, next, finish, closes}
    const Press table[] = {
        {0, B::Next, {1, true, true, false, false}},
        {1, B::Back, {0, false, true, false, false}},
        {10, B::Next, {11, true, true, false, false}},
        {11, B::Next, {12, true, true, true, false}},
        {12, B::Next, {13, true, false, true, false}},
        {13, B::Back, {12, true, true, true, false}},
        {12, B::Back, {11, true, true, false, false}},
        {12, B::Finish, {13, true, false, true, false}}, // Finish on 12 shows the last page
        {13, B::Finish, {13, true, false, true, true}},  // and there it closes
        {0, B::Cancel, {0, false, true, false, true}},
        {7, B::Cancel, {7, true, true, false, true}},
        {13, B::Cancel, {13, true, false, true, true}},
    };
    EXPECT_EQ(Paging::start(MacroWizard::kPaging), (PageStep{0, false, true, false, false}));
    for (const Press& p : table)
        EXPECT_EQ(Paging::press(MacroWizard::kPaging, p.page, p.button), p.expected)
            << "page " << p.page << " button " << int(p.button);
}

TEST(PagedWizard, TheWindowsButtonsAndPagesFollowEachPress)
{
    // Parent of the stack and the buttons, so it deletes them; declared before the PagedWizard, it
    // also outlives it.
    QWidget window;
    auto* pages = new QStackedWidget(&window);
    for (int i = 0; i < 3; ++i)
        pages->addWidget(new QWidget);
    PagedWizard::Buttons buttons;
    // The reference to the pointer makes the assignment fill the array itself.
    for (QPushButton*& b : buttons)
        b = new QPushButton(&window);
    PagedWizard paging(pages, buttons, {3, 1, 1});
    QList<int> shown;
    int closes = 0;
    QObject::connect(&paging, &PagedWizard::pageShown, [&](int page) { shown << page; });
    QObject::connect(&paging, &PagedWizard::closeRequested, [&] { ++closes; });

    const auto states = [&] {
        return QList<bool>{paging.button(PageButton::Back)->isEnabled(), paging.button(PageButton::Next)->isEnabled(),
                           paging.button(PageButton::Finish)->isEnabled()};
    };
    EXPECT_EQ(states(), (QList<bool>{false, true, false}));
    // QPushButton::click does nothing on a disabled button, so reaching page 2 also proves that
    // Next was enabled on page 0 and Finish on page 1.
    paging.button(PageButton::Next)->click();
    paging.button(PageButton::Finish)->click(); // moves on from page 1 under these rules
    EXPECT_EQ(pages->currentIndex(), 2);
    EXPECT_EQ(paging.CurrentPage(), 2);
    EXPECT_EQ(states(), (QList<bool>{true, false, true}));
    EXPECT_EQ(closes, 0);
    paging.button(PageButton::Finish)->click();
    paging.button(PageButton::Cancel)->click();
    // One request from Finish on the last page, one from Cancel.
    EXPECT_EQ(closes, 2);
    EXPECT_EQ(shown, (QList<int>{1, 2}));
    EXPECT_EQ(pages->currentIndex(), 2) << "a close leaves the page as it was";
}
