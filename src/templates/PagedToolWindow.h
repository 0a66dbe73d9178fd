#pragma once

#include "settings/ToolWindowRegistry.h"
#include "templates/PagedWizard.h"

#include <QWidget>

#include <array>
#include <span>
#include <vector>

class QGroupBox;
class QPushButton;
class QStackedWidget;
struct AppState;

// What the joystick wizard and the slash-modifier tutorial share: a top-level window kept above the
// others, with a minimise button and no maximise button, placed at the screen's top right; its pages,
// each a frame captioned with its title, stacked in one place and turned by the four buttons Command1
// (0 finish, 1 next, 2 back, 3 cancel; none pressed by Enter or Esc). Its loaded flag is set from its
// load to its close, which ends it; showing it again keeps its page.
class PagedToolWindow : public QWidget {
    Q_OBJECT
public:
    // What a page holds, top to bottom.
    enum class Item {
        Text,           // a paragraph
        Example,        // an example statement in a bordered box, at the left
        CentredExample, // the same, centred
        Button,         // the window's picture button `button` with `text` beside it
    };
    struct PageItem {
        Item kind;
        const char* text;
        int button = -1;
    };
    struct Page {
        const char* title;
        std::vector<PageItem> items;
    };

    ~PagedToolWindow() override;

    QStackedWidget* pages = nullptr;
    std::vector<QGroupBox*> frames;
    std::array<QPushButton*, 4> Command1{}; // by PageButton
    PagedWizard* paging = nullptr;

    int CurrentPage() const { return paging->CurrentPage(); }

    // Where the pages stand in the window.
    static constexpr int kPageLeftTwips = 5;
    static constexpr int kPageTopTwips = 5;

protected:
    struct NavButton {
        const char* caption;
        int leftTwips;
        int widthTwips;
    };
    struct Shape {
        ToolWindow kind;
        const char* objectName;
        const char* caption;
        int widthTwips, heightTwips;         // the client area
        int pageWidthTwips, pageHeightTwips; // each page, at 5 twips from the top left
        const char* pageName;                // the pages' control array
        int navTopTwips;
        std::array<NavButton, 4> nav;        // by PageButton
        PagingRules paging;
    };
    PagedToolWindow(AppState& state, const Shape& shape);
    // Builds the pages from the table; a Button item takes buttons[index]. Then the window is loaded.
    void buildPages(std::span<const Page> table, std::span<QPushButton* const> buttons);

    // Loads the window when needed and shows it in front, in normal state, without waiting.
    template <class W, class Make>
    static W* showTool(ToolWindowRegistry& windows, ToolWindow kind, Make&& make)
    {
        W* w = windows.show<W>(kind, std::forward<Make>(make));
        showInFront(w);
        return w;
    }

    void showEvent(QShowEvent* event) override;
    void changeEvent(QEvent* event) override;
    void closeEvent(QCloseEvent* event) override;

    AppState& m_state;

private:
    static void showInFront(QWidget* w);

    Shape m_shape;
    TopRightPlacement m_placement{60};
};
