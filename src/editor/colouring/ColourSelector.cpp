/*
 * Shows a pop-up of six colours and applies the clicked one to the editor's selected document or
 * to the template text. An opener loads the single picker and sets the target; showing or
 * activating it reads the colour settings into the labels. A click passes the label's stored
 * colour to applyPickedColour, which chooses the target, and then hides the picker. Hiding keeps
 * the instance for the next opener, while closing deletes it.
 */
#include "editor/colouring/ColourSelector.h"

#include "document/DocumentSet.h"
#include "editor/colouring/ColourCommands.h"
#include "platform/RichTextBox.h"
#include "platform/Twips.h"
#include "settings/AppState.h"

#include <QKeyEvent>
#include <QMouseEvent>
#include <QLabel>
#include <QPushButton>
#include <QScreen>

namespace Colouring {
namespace {

struct PickerButton {
    const char* caption;
    qint32 ColourScheme::*colour; // null: black
};

// The position here is the index shared by the buttons, the labels, their stored colours and
// pickerColour, so a reordering moves them together.
constexpr PickerButton kButtons[kPickerButtons] = {
    {"Buttons", &ColourScheme::BTNColour},      {"Slash", &ColourScheme::SlashColour},
    {"Raw, Dly", &ColourScheme::RAWColour},     {"Misc", &ColourScheme::MiscellaneousColour},
    {"Rem", &ColourScheme::RemStatements},      {"Black", nullptr},
};

// Sizes of the window and its controls, in twips.
constexpr int kWidth = 1305, kHeight = 1830;
// The step is 15 twips less than the height, so neighbouring buttons overlap slightly; the sixth
// ends at 5 * 300 + 315 = 1815, inside the window's 1830.
constexpr int kButtonWidth = 975, kButtonHeight = 315, kButtonStep = 300;
constexpr int kLabelLeft = 960, kLabelSize = 315;

QString labelStyle(const QColor& colour)
{
    return QStringLiteral("QLabel { background-color: %1; border: 1px solid palette(dark); }").arg(colour.name());
}

void applyToEditor(const QColor& colour, ColourSelectorEditor& editor)
{
    editor.setSwatchColour(colour);
    if (!editor.editorVisible())
        return;
    Document& document = editor.documents()[editor.selectedDocument()];
    // A protected document takes no colour: only the swatch changes, and the status says why.
    if (refuseIfProtected(document, editor.feedback()))
        return;
    RichTextBox& box = editor.documentBox(document.kind());
    // Read before the colour is set, since that edit can change the state. It is put back before
    // the icon is updated, so the icon shows the kept state.
    const int kept = document.fileState();
    // No guard: the editor records the colour change like an edit, then the state goes back.
    box.setSelColor(colour);
    box.update();
    document.setFileState(kept);
    editor.updateSavedIcon();
    box.setFocus();
}

void applyToTemplate(const QColor& colour, ColourSelectorTemplate& form)
{
    form.setColourLabel(colour);
    RichTextBox& text = form.templateText();
    text.setSelColor(colour);
    text.update();
    text.setFocus();
}

} // namespace

const char* pickerCaption(int index)
{
    return index >= 0 && index < kPickerButtons ? kButtons[index].caption : "";
}

QColor pickerColour(const AppState& state, int index)
{
    // The range tests come first so that the table is read only with a valid index.
    if (index < 0 || index >= kPickerButtons || !kButtons[index].colour)
        return QColor(Qt::black);
    return winColour(state.colours.*kButtons[index].colour);
}

void applyPickedColour(AppState& state, const QColor& colour, int target, ColourSelectorEditor* editor)
{
    switch (target) {
    case kTargetEditor:
        if (editor)
            applyToEditor(colour, *editor);
        break;
    case kTargetTemplate:
        // The template editor is looked up at the click, so nothing is applied if it is no longer
        // loaded.
        if (auto* form = state.windows.find<ColourSelectorTemplate>(ToolWindow::TemplateForm))
            applyToTemplate(colour, *form);
        break;
    default:
        break;
    }
}

QPoint pickerPlace(const QRect& control, int gap, const QSize& picker, const QRect& screen)
{
    // QRect::bottom() is the last row inside the rectangle, hence the 1: a control at top 50 with
    // height 20 has bottom 69, and a gap of 2 puts the picker at 72.
    QPoint place(control.left(), control.bottom() + 1 + gap);
    if (screen.isEmpty())
        return place;
    // The left edge wins over the right one, so a picker wider than the screen still shows its
    // left side. On a screen from 0 to 1919, a picker 87 wide goes no further right than 1833.
    place.setX(std::max(screen.left(), std::min(place.x(), screen.right() + 1 - picker.width())));
    // No room below: above the control instead.
    if (place.y() + picker.height() > screen.bottom() + 1)
        place.setY(std::max(screen.top(), control.top() - gap - picker.height()));
    return place;
}

QPoint pickerPlaceUnder(const QWidget& control, int gap, const QSize& picker)
{
    const QRect onScreen(control.mapToGlobal(QPoint(0, 0)), control.size());
    const QScreen* screen = control.screen();
    // An empty rectangle, passed when there is no screen, makes pickerPlace skip the limits.
    return pickerPlace(onScreen, gap, picker, screen ? screen->availableGeometry() : QRect());
}

ColourSelector::ColourSelector(AppState& state, ColourSelectorEditor* editor, QWidget* parent)
    : QWidget(parent, Qt::Popup | Qt::FramelessWindowHint), m_state(state), m_editor(editor)
{
    setObjectName(QStringLiteral("ColourSelector"));
    // Makes close() delete the picker, whereas hide() leaves it loaded.
    setAttribute(Qt::WA_DeleteOnClose);
    setFixedSize(Twips::toPixels(kWidth), Twips::toPixels(kHeight));
    for (int i = 0; i < kPickerButtons; ++i) {
        const int top = Twips::toPixels(i * kButtonStep);
        Command1[i] = new QPushButton(QString::fromLatin1(kButtons[i].caption), this);
        Command1[i]->setGeometry(0, top, Twips::toPixels(kButtonWidth), Twips::toPixels(kButtonHeight));
        // The index is captured by value, as the loop variable is gone when a click arrives.
        connect(Command1[i], &QPushButton::clicked, this, [this, i] { Command1_Click(i); });
        Label1[i] = new QLabel(this);
        Label1[i]->setGeometry(Twips::toPixels(kLabelLeft), top, Twips::toPixels(kLabelSize), Twips::toPixels(kLabelSize));
    }
}

ColourSelector::~ColourSelector() = default;

ColourSelector* ColourSelector::load(AppState& state, ColourSelectorEditor* editor, QWidget* parent)
{
    return state.windows.show<ColourSelector>(ToolWindow::ColourSelector, [&] {
        auto* picker = new ColourSelector(state, editor, parent);
        state.windows.setLoaded(ToolWindow::ColourSelector, picker);
        return picker;
    });
}

QWidget* loadColourSelector(AppState& state, ColourSelectorEditor& editor, QWidget* parent, const QWidget* swatch)
{
    constexpr int kPickerGap = 2; // pixels between the swatch and the picker
    ColourSelector* picker = ColourSelector::load(state, &editor, parent);
    // A picker that was already loaded did not take the editor passed to load, and may still have
    // another target, so both are set again.
    picker->setEditor(&editor);
    picker->setTarget(kTargetEditor);
    if (swatch)
        picker->move(pickerPlaceUnder(*swatch, kPickerGap, picker->size()));
    return picker;
}

void ColourSelector::Form_Activate()
{
    for (int i = 0; i < kPickerButtons; ++i) {
        m_colours[i] = pickerColour(m_state, i);
        Label1[i]->setStyleSheet(labelStyle(m_colours[i]));
    }
    raise();
}

QColor ColourSelector::labelColour(int index) const
{
    // Gives an invalid colour for an index out of range, and also before the first activation has
    // filled the array.
    return index >= 0 && index < kPickerButtons ? m_colours[index] : QColor();
}

void ColourSelector::Command1_Click(int index)
{
    // The label's colour: the setting as it was when the picker was last activated.
    applyPickedColour(m_state, labelColour(index), m_target, m_editor);
    hide();
}

void ColourSelector::Form_Deactivate()
{
    hide();
}

void ColourSelector::Form_KeyUp(int keyCode, int)
{
    // Unlike a click or a deactivation, Esc closes the picker and so deletes it; the next load
    // builds a new one.
    if (keyCode == 27)
        close();
}

bool ColourSelector::event(QEvent* e)
{
    if (e->type() == QEvent::WindowActivate)
        Form_Activate();
    else if (e->type() == QEvent::WindowDeactivate)
        Form_Deactivate();
    return QWidget::event(e);
}

void ColourSelector::showEvent(QShowEvent* e)
{
    QWidget::showEvent(e);
    // A shown picker is an activated one: a pop-up takes the keyboard without the window system's
    // activation.
    Form_Activate();
}

void ColourSelector::mousePressEvent(QMouseEvent* e)
{
    // While it is shown the picker gets every press: one outside it is the user leaving it.
    if (!rect().contains(e->position().toPoint())) {
        // Returns without calling the base class, whose handling of a press outside a pop-up would
        // close the picker, and so delete it, instead of hiding it.
        e->accept();
        Form_Deactivate();
        return;
    }
    QWidget::mousePressEvent(e);
}

void ColourSelector::keyPressEvent(QKeyEvent* e)
{
    // Esc acts when it goes up (a pop-up would close at once as it goes down).
    if (e->key() == Qt::Key_Escape) {
        e->accept();
        return;
    }
    QWidget::keyPressEvent(e);
}

void ColourSelector::keyReleaseEvent(QKeyEvent* e)
{
    // Qt::Key_Escape has another value than the 27 that Form_KeyUp tests for, so the key is
    // translated here.
    if (e->key() == Qt::Key_Escape)
        Form_KeyUp(27, int(e->modifiers()));
    else
        QWidget::keyReleaseEvent(e);
}

} // namespace Colouring
