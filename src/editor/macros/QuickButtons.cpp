// The quick buttons under the macro list: a slash modifier or a delay statement at the insertion point of
// the selected document, one insertion per click.
#include "editor/macros/QuickButtons.h"

#include "document/InsertionPlan.h"
#include "editor/macros/InsertionScope.h"
#include "platform/HelpViewer.h"
#include "settings/AppState.h"
#include "shell/CommandNames.h"
#include "shell/CommandRegistry.h"
#include "shell/Mum.h"

#include <QEvent>
#include <QPushButton>

namespace {

constexpr int kDelayButton = 11;
// The one button whose caption can differ from its entry in kDescriptions; Command1_MouseMove
// reads the caption to choose the wording.
constexpr int kForceAnalogueButton = 5;
constexpr int kSlashModifierHelp = 1360;

// Panel 1's description of each button, by index. Button 5 inserts "/F" for the F-22 Pro instead.
constexpr const char* kDescriptions[13] = {
    "Insert the /U (Up) slash modifier",
    "Insert the /M (Middle) slash modifier",
    "Insert the /D (Down) slash modifier",
    "Insert the /I (In) slash modifier",
    "Insert the /O (Out) slash modifier",
    "Insert the /A (Force analogue) slash modifier",
    "Insert the /P (Press) slash modifier",
    "Insert the /R (Release) slash modifier",
    "Insert the /H (Hold) slash modifier",
    "Insert the /N (No repeat) slash modifier",
    "Insert the /T (Toggle) slash modifier",
    "Insert a DLY (Delay) statement - the delay value is adjustable from the Preferences window",
    "Insert the /Q (Ignore initial repeat delay) slash modifier",
};
constexpr const char* kFormatRepeatingDescription = "Insert the /F (Format as repeating) slash modifier";

// Index 3 gives "Command1(3)". Clicks are run and availability is asked by this name, so it has to
// match the name the registry holds for the button.
QString commandName(int index) { return QStringLiteral("Command1(%1)").arg(index); }

// Passes the buttons' mouse moves and presses to the handlers; the buttons handle them as usual.
class QuickButtonMouse : public QObject {
public:
    QuickButtonMouse(QuickButtons& buttons, int index, QObject* parent)
        : QObject(parent), m_buttons(buttons), m_index(index)
    {
    }

protected:
    bool eventFilter(QObject*, QEvent* event) override
    {
        if (event->type() == QEvent::MouseMove)
            m_buttons.Command1_MouseMove(m_index);
        else if (event->type() == QEvent::MouseButtonPress)
            m_buttons.Command1_MouseDown(m_index);
        return false;
    }

private:
    // Held by reference while the filter belongs to its button, so the QuickButtons object must
    // still exist whenever a button receives mouse events.
    QuickButtons& m_buttons;
    int m_index;
};

} // namespace

QuickButtons::QuickButtons(EditorInsertion& insertion, AppState& state, Mum& frame, Buttons& buttons)
    : m_insertion(insertion), m_state(state), m_frame(frame), m_buttons(buttons)
{
}

void QuickButtons::registerCommand(CommandRegistry& registry, const QObject* owner)
{
    // Kept for update, which asks the registry about each command; the registry is not owned and
    // must outlive those calls.
    m_registry = &registry;
    registry.addIndexed(EditorCommands::Command1, [this](int i) { Command1_Click(i); }, CommandFlag::ChangesText, {},
                        owner, QStringLiteral("ED_Command1_Click"));
}

void QuickButtons::wire(const std::function<void(const QString&)>& run)
{
    // The array is read here, not in the constructor, so its buttons must have been made by now.
    // Call this once: a second call would connect each click again and insert twice.
    for (int i = 0; i < int(m_buttons.size()); ++i) {
        QPushButton* button = m_buttons[i];
        // Without tracking, Qt reports moves only while a mouse button is held, and the
        // description would not appear on a plain hover.
        button->setMouseTracking(true);
        // The button is the filter's parent, so the filter is deleted along with it.
        button->installEventFilter(new QuickButtonMouse(*this, i, button));
        // Through the registry, which refuses the command while the selected document is protected.
        connect(button, &QPushButton::clicked, this, [run, i] { run(commandName(i)); });
    }
}

void QuickButtons::update(bool targetProtected)
{
    // Until registerCommand has run there is nothing to ask, and the buttons keep the state they
    // have.
    if (!m_registry)
        return;
    for (int i = 0; i < int(m_buttons.size()); ++i) {
        const QString name = commandName(i);
        // Protection disables a button only when its command carries ChangesText, which
        // registerCommand gives to every one of them.
        m_buttons[i]->setEnabled(m_registry->available(name)
                                 && !(targetProtected && m_registry->hasFlag(name, CommandFlag::ChangesText)));
    }
}

void QuickButtons::Command1_Click(int Index)
{
    if (Index < 0 || Index >= int(m_buttons.size()))
        return;
    const ColourScheme& c = m_state.colours;
    EditorInsertion& e = m_insertion;
    // Lives until whichever return is taken, so the three coloured pieces of a delay fall within
    // one scope just as a single modifier does.
    InsertionScope insertion(e);
    e.placeToolText(ToolText::AtCaret);
    if (Index != kDelayButton) {
        // The text comes from the button at the moment of the click, so a button 5 that shows "/F"
        // inserts "/F " with no case of its own here.
        QString caption = m_buttons[Index]->text() + QLatin1Char(' ');
        if (c.InsertWithColour == 0) {
            e.InsertBlackText(caption);
        } else {
            e.AddSpaceToColouredText(caption);
            e.InsertColouredString(caption, c.SlashColour);
        }
        return;
    }
    const QString value = QString::number(m_state.options.DefaultDLYvalue);
    if (c.InsertWithColour == 0) {
        // With a default delay of 50 this inserts "DLY(50) ".
        e.InsertBlackText(QStringLiteral("DLY(") + value + QStringLiteral(") "));
        return;
    }
    // Three pieces, the blank rule applied once in front of the first.
    QString open = QStringLiteral("DLY(");
    e.AddSpaceToColouredText(open);
    // The NoSpace form joins the bracket, number and closing bracket without gaps; the number is
    // in the plain text colour, the rest in RAWColour.
    e.InsertColouredStringNoSpace(open, c.RAWColour);
    e.InsertColouredStringNoSpace(value, PlainTextColour);
    e.InsertColouredString(QStringLiteral(") "), c.RAWColour);
}

void QuickButtons::Command1_MouseMove(int Index)
{
    if (Index < 0 || Index >= int(m_buttons.size()))
        return;
    QWidget* panel = m_buttons[Index]->parentWidget();
    // A child widget without a cursor of its own shows its parent's, so the splitter pointer would
    // linger over the button. Other shapes, such as the what's-this pointer, are left alone.
    if (panel && panel->cursor().shape() == Qt::SizeHorCursor)
        panel->setCursor(Qt::ArrowCursor);
    // For button 5, "/A" selects the ordinary table entry and any other caption the repeating one.
    const bool formatRepeating = Index == kForceAnalogueButton && m_buttons[Index]->text() != QLatin1String("/A");
    m_frame.setPanelText(1, QString::fromLatin1(formatRepeating ? kFormatRepeatingDescription : kDescriptions[Index]));
}

void QuickButtons::Command1_MouseDown(int Index)
{
    if (Index < 0 || Index >= int(m_buttons.size()))
        return;
    if (m_frame.cursor().shape() != Qt::WhatsThisCursor)
        return;
    if (m_state.services.helpViewer)
        m_state.services.helpViewer->showContext(kSlashModifierHelp);
    // Runs even when there is no help viewer, so one press always ends the what's-this pointer.
    m_frame.unsetCursor();
}
