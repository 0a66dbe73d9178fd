#pragma once

#include "editor/colouring/ColouringHost.h"

#include <QColor>
#include <QPoint>
#include <QRect>
#include <QWidget>
#include <array>
#include <memory>

class QLabel;
class QPushButton;
struct AppState;

namespace Colouring {

// The editor as the colour picker serves it (ColourSelectorTarget 0).
class ColourSelectorEditor {
public:
    virtual ~ColourSelectorEditor() = default;
    // The main window's swatch Picture1.
    virtual void setSwatchColour(const QColor& colour) = 0;
    virtual bool editorVisible() const = 0;
    virtual DocumentSet& documents() = 0;
    // The document whose tab is selected, and its view.
    virtual DocKind selectedDocument() const = 0;
    virtual RichTextBox& documentBox(DocKind kind) = 0;
    // The saved-state icon of the selected document's tab.
    virtual void updateSavedIcon() = 0;
    // Where the picker says why a document takes no colour: the status panel.
    virtual ColouringFeedback& feedback() = 0;
};

// The template editor as the colour picker serves it (ColourSelectorTarget 1). The picker finds it
// through its loaded flag, ToolWindow::TemplateForm.
class ColourSelectorTemplate {
public:
    virtual ~ColourSelectorTemplate() = default;
    // The template editor's colour label ColourLabel1.
    virtual void setColourLabel(const QColor& colour) = 0;
    virtual RichTextBox& templateText() = 0;
};

// The picker's six buttons: the five syntax colours and black.
inline constexpr int kPickerButtons = 6;
const char* pickerCaption(int index);
// The colour of button `index` under the current colour settings.
QColor pickerColour(const AppState& state, int index);

// Which window the picker serves: 0 the editor, 1 the template editor (other values serve none).
enum ColourSelectorTarget : int { kTargetEditor = 0, kTargetTemplate = 1 };

// Applies a picked colour to the target: the editor's selected document (the swatch too) or the
// template text. The colour change counts as an edit; in the editor the document's saved state is put
// back afterwards, so a saved file stays saved.
void applyPickedColour(AppState& state, const QColor& colour, int target, ColourSelectorEditor* editor);

// Where an opener puts the picker: its top left `gap` pixels under the clicked control (both rectangles
// in screen coordinates), moved inside `screen` when it would stand outside it.
QPoint pickerPlace(const QRect& control, int gap, const QSize& picker, const QRect& screen);
// The same for a control on its own screen.
QPoint pickerPlaceUnder(const QWidget& control, int gap, const QSize& picker);

// The picker the frame's swatch opens for the editor: the loaded one or a new one, serving `editor`,
// placed under `swatch` and kept on the screen.
QWidget* loadColourSelector(AppState& state, ColourSelectorEditor& editor, QWidget* parent, const QWidget* swatch);

// The colour picker: a small borderless pop-up of six buttons, each with a label showing its colour.
// A click applies the label's colour and hides the picker; a click outside it (or its deactivation)
// hides it without applying; Esc unloads it. As a pop-up it holds the pointer and the keyboard while it
// is shown, so a window manager that gives the keyboard to whatever window the pointer enters cannot
// take it away on the way to a button. There is one instance at a time, kept as
// ToolWindow::ColourSelector.
class ColourSelector : public QWidget {
    Q_OBJECT
public:
    ColourSelector(AppState& state, ColourSelectorEditor* editor, QWidget* parent = nullptr);
    ~ColourSelector() override;

    // The loaded picker, or a new one when it is not loaded.
    static ColourSelector* load(AppState& state, ColourSelectorEditor* editor, QWidget* parent = nullptr);
    void setEditor(ColourSelectorEditor* editor) { m_editor = editor; }
    // Set by each opener before it shows the picker.
    void setTarget(int target) { m_target = target; }
    int target() const { return m_target; }

    std::array<QPushButton*, kPickerButtons> Command1{};
    std::array<QLabel*, kPickerButtons> Label1{};

    // The labels take the colour settings as they are now.
    void Form_Activate();
    void Command1_Click(int index);
    void Form_Deactivate();
    void Form_KeyUp(int keyCode, int shift);
    QColor labelColour(int index) const;

protected:
    bool event(QEvent* event) override;
    void showEvent(QShowEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void keyReleaseEvent(QKeyEvent* event) override;

private:
    AppState& m_state;
    ColourSelectorEditor* m_editor;
    int m_target = kTargetEditor;
    std::array<QColor, kPickerButtons> m_colours;
};

} // namespace Colouring
