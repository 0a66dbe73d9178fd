// The quick buttons under the macro list: a slash modifier or a delay statement at the insertion point of
// the selected document, one insertion per click.
#include "editor/documents/Editor.h"

#include "document/InsertionPlan.h"
#include "editor/documents/EditorCommandTable.h"
#include "editor/macros/InsertionScope.h"
#include "editor/macros/MacroPanel.h"
#include "platform/HelpViewer.h"
#include "settings/AppState.h"
#include "shell/Mum.h"

#include <QEvent>
#include <QPushButton>

namespace {

constexpr int kDelayButton = 11;
constexpr int kForceAnalogueButton = 5;
// One help topic serves all the buttons, so a press needs no index to choose it.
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

// Builds the name the registry knows a button by: index 3 gives Command1(3).
QString commandName(int index) { return QStringLiteral("Command1(%1)").arg(index); }

// Passes the buttons' mouse moves and presses to the editor's handlers; the buttons handle them as usual.
class QuickButtonMouse : public QObject {
public:
    // The button is passed as parent, so the filter is deleted together with it.
    QuickButtonMouse(Editor& editor, int index, QObject* parent) : QObject(parent), m_editor(editor), m_index(index) {}

protected:
    bool eventFilter(QObject*, QEvent* event) override
    {
        if (event->type() == QEvent::MouseMove)
            m_editor.Command1_MouseMove(m_index);
        else if (event->type() == QEvent::MouseButtonPress)
            m_editor.Command1_MouseDown(m_index);
        // False lets the event go on to the button; true would swallow the press and no click
        // would follow.
        return false;
    }

private:
    Editor& m_editor;
    int m_index;
};

namespace C = EditorCommands;

constexpr EditorCommand kQuickButtonCommands[] = {
    {C::Command1, nullptr, &Editor::Command1_Click, CommandFlag::ChangesText, nullptr, "ED_Command1_Click"},
};

} // namespace

std::span<const EditorCommand> quickButtonCommands() { return kQuickButtonCommands; }

void Editor::wireQuickButtons()
{
    for (int i = 0; i < int(Command1.size()); ++i) {
        QPushButton* button = Command1[i];
        // Without tracking, Qt reports moves only while a mouse button is held, and the
        // descriptions would not follow a plain hover.
        button->setMouseTracking(true);
        button->installEventFilter(new QuickButtonMouse(*this, i, button));
        // Through the registry, which refuses the command while the selected document is protected.
        connect(button, &QPushButton::clicked, this, [this, i] { runMenuCommand(commandName(i)); });
    }
}

// A button is enabled when the registry has its command available and the selected document's
// protection doesn't rule it out. The result is a snapshot, so this has to run again when the
// protection or the selected document changes.
void Editor::updateQuickButtons()
{
    const CommandRegistry& registry = m_mum.commands();
    for (int i = 0; i < int(Command1.size()); ++i) {
        const QString name = commandName(i);
        Command1[i]->setEnabled(registry.available(name)
                                && !(commandTargetProtected() && registry.hasFlag(name, CommandFlag::ChangesText)));
    }
}

// Inserts the button's own caption or, for button 11, a DLY statement with the default value from
// the options. With InsertWithColour at 0 the text goes in as black text; otherwise it carries the
// scheme's colours.
void Editor::Command1_Click(int Index)
{
    if (Index < 0 || Index >= int(Command1.size()))
        return;
    const ColourScheme& c = m_state.colours;
    InsertionScope insertion(*this);
    if (Index != kDelayButton) {
        // The caption is what gets inserted, so a button 5 labelled /F inserts /F without a case
        // of its own. The blank keeps the text that follows apart.
        QString caption = Command1[Index]->text() + QLatin1Char(' ');
        if (c.InsertWithColour == 0) {
            InsertBlackText(caption);
        } else {
            AddSpaceToColouredText(caption);
            InsertColouredString(caption, c.SlashColour);
        }
        return;
    }
    const QString value = QString::number(m_state.options.DefaultDLYvalue);
    if (c.InsertWithColour == 0) {
        InsertBlackText(QStringLiteral("DLY(") + value + QStringLiteral(") "));
        return;
    }
    // Three pieces, the blank rule applied once in front of the first.
    QString open = QStringLiteral("DLY(");
    AddSpaceToColouredText(open);
    // With a default of 50 the pieces are DLY( in the RAW colour, 50 in the plain one, and the
    // closing bracket with its blank in the RAW colour again.
    InsertColouredStringNoSpace(open, c.RAWColour);
    InsertColouredStringNoSpace(value, PlainTextColour);
    InsertColouredString(QStringLiteral(") "), c.RAWColour);
}

void Editor::Command1_MouseMove(int Index)
{
    if (Index < 0 || Index >= int(Command1.size()))
        return;
    // A sizing cursor left on the macro frame is put back to an arrow once the mouse moves over a
    // button.
    if (QWidget* panel = m_macroPanel->FrameMacros; panel->cursor().shape() == Qt::SizeHorCursor)
        panel->setCursor(Qt::ArrowCursor);
    const bool formatRepeating = Index == kForceAnalogueButton && Command1[Index]->text() != QLatin1String("/A");
    m_mum.setPanelText(1, QString::fromLatin1(formatRepeating ? kFormatRepeatingDescription : kDescriptions[Index]));
}

// Outside What's This mode a press does nothing here. In that mode it shows the shared help topic
// and ends the mode, which happens even when there is no help viewer.
void Editor::Command1_MouseDown(int Index)
{
    if (Index < 0 || Index >= int(Command1.size()))
        return;
    if (m_mum.cursor().shape() != Qt::WhatsThisCursor)
        return;
    if (m_state.services.helpViewer)
        m_state.services.helpViewer->showContext(kSlashModifierHelp);
    m_mum.unsetCursor();
}
