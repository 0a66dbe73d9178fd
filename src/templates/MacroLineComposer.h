#pragma once

#include <QObject>
#include <QString>

#include <array>

class Editor;
class QLabel;
class QListWidget;
class QPushButton;
class QWidget;
class TextBox;

// What the macro wizard and Speedy share: the heading list that inserts a heading block on a double
// click, and the boxes that build a macro line (name, keys, preview, "Clear text", "Insert into macro
// file"). Both go into the editor's macro file, its tab selected first, each as one insertion. The
// window puts the list and the panel of boxes on its pages, and connects the panel's Kestro button.
class MacroLineComposer : public QObject {
    Q_OBJECT
public:
    struct Options {
        bool tabMovesToKeys = false; // Tab in the name box moves to the keys box (Speedy)
    };
    MacroLineComposer(Editor& editor, Options options, QWidget* parent);

    QListWidget* List1 = nullptr;                // sorted, the standard headings
    QWidget* macroPanel = nullptr;               // the boxes, the preview and the three buttons
    QPushButton* Kestro = nullptr;               // Command1(6), the picture button the window connects
    std::array<TextBox*, 2> Text1{};             // 0 the name, 1 the keys
    std::array<QLabel*, 2> BoxLabel{};           // "Name of macro", "Keys it generates"
    QLabel* Label38 = nullptr;                   // the preview
    QPushButton* Insert = nullptr;               // "Insert into macro file" (Command1(4))
    QPushButton* ClearText = nullptr;            // "Clear text" (Command1(5))

    // The heading block of `heading` into the macro file.
    void insertHeadingBlock(const QString& heading);
    // The macro line of the preview into the macro file at its caret; the boxes are emptied after it.
    void insertMacroLine();
    // Empties both boxes; the focus goes to the name box.
    void clearText();
    // Kestro's statement, whole, as if typed into the keys box.
    void setKeysText(const QString& text);
    // Makes Insert the button Enter presses while it is enabled.
    void makeInsertDefault();
    // The focus in the name box, the window brought to the keyboard.
    void focusName();
    // The editor shows the macro file: its tab selected when it is not.
    void selectMacroTab();

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void Text1_Change();
    // Enter: presses Insert when it is the default button and enabled.
    bool pressInsert();

    Editor& m_editor;
    Options m_options;
    bool m_applyingRule = false;
};
