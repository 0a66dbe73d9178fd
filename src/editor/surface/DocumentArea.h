#pragma once

#include <QtGlobal>
#include <functional>

class QTabBar;
class QWidget;
class RichTextBox;
struct AppState;

// The editor window's document area: the tab strip and the two document boxes beside the macro panel,
// one document over the whole area or both side by side.
class DocumentArea {
public:
    // What the area follows: whether the macro panel shows and whether the documents are tiled (the View
    // menu's items).
    struct Switches {
        std::function<bool()> macroPanelShown;
        std::function<bool()> sideBySide;
    };
    DocumentArea(const AppState& state, QWidget& window, QTabBar& tabStrip, RichTextBox& joystick, RichTextBox& macro,
                 Switches switches);

    // One document over the whole area; which one shows is the tab switch's business.
    void PositionControls();
    // Both documents shown, side by side.
    void ShowBothFiles();
    // The area as the tile item says: after the window's size or the macro panel changed.
    void layOut();

    // The tab pictures: the stick on the joystick tab, a page on the macro tab, a padlock on a protected
    // macro file; 0 is none.
    static constexpr int JoystickPicture = 1;
    static constexpr int ProtectedPicture = 6;
    static constexpr int MacroPicture = 9;
    // Shows picture `picture` on tab 1 or 2.
    void setTabPicture(int tab, int picture);
    // The macro tab's picture while it is selected: the page, or the padlock while the file is protected.
    qint16 MacroTabImage = MacroPicture;

private:
    void layDocumentArea(bool sideBySide);

    const AppState& m_state;
    QWidget& m_window;
    QTabBar& m_tabStrip;
    RichTextBox& m_joystick;
    RichTextBox& m_macro;
    Switches m_switches;
};
