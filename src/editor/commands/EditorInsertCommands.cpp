// The Insert menu: the statement-building windows, heading blocks and Rem statements, the slash
// modifiers, "/Q" and DLY, and the quick tip. Every insertion goes into the selected tab's document.
#include "editor/documents/Editor.h"

#include "document/InsertionPlan.h"
#include "editor/commands/InsertTexts.h"
#include "editor/documents/EditorCommandTable.h"
#include "editor/macros/InsertionScope.h"
#include "platform/Prompts.h"
#include "settings/AppState.h"
#include "shell/Mum.h"

#include <QAction>

namespace {

using F = decltype(CommandFlag::None);

// The quick buttons the "/Q" and DLY items run.
constexpr int kDelayButton = 11;
constexpr int kIgnoreRepeatDelayButton = 12;
constexpr int kLastSlashItem = 10;

// Every item that puts text in is refused, and disabled, while the selected document is protected.
namespace C = EditorCommands;

constexpr EditorCommand kInsertCommands[] = {
    {C::mnuShowInsertWindow, &Editor::mnuShowInsertWindow_Click, nullptr, F(CommandFlag::None),
     [](const ToolWindows& t) { return bool(t.composer); }},
    {C::mnuInsertRAW, &Editor::mnuInsertRAW_Click, nullptr, F(CommandFlag::None),
     [](const ToolWindows& t) { return bool(t.kestro); }},
    // The title block and the quick tip pass over their failures.
    {C::mnuInsertTitle, &Editor::mnuInsertTitle_Click, nullptr, F(CommandFlag::ChangesText),
     [](const ToolWindows& t) { return bool(t.titleBlock); }, nullptr, OnFailure::Skip},
    {C::mnuInsertHeading, &Editor::mnuInsertHeading_Click, nullptr, F(CommandFlag::ChangesText),
     [](const ToolWindows& t) { return bool(t.headingPrompt); }},
    {C::mnuInsertRemStatement, &Editor::mnuInsertRemStatement_Click, nullptr, F(CommandFlag::ChangesText),
     [](const ToolWindows& t) { return bool(t.remPrompt); }},
    {C::mnuSlashModifier, nullptr, &Editor::mnuSlashModifier_Click, F(CommandFlag::ChangesText)},
    {C::mnuSlashModifierQ, &Editor::mnuSlashModifierQ_Click, nullptr, F(CommandFlag::ChangesText)},
    {C::mnuSlashModifierDLY, &Editor::mnuSlashModifierDLY_Click, nullptr, F(CommandFlag::ChangesText)},
    {C::mnuInsertQuickTip, &Editor::mnuInsertQuickTip_Click, nullptr, F(CommandFlag::None), nullptr, nullptr,
     OnFailure::Skip},
};

} // namespace

std::span<const EditorCommand> insertCommands() { return kInsertCommands; }

void Editor::updateInsertItems()
{
    // The items that put text in follow the protection of the selected document both ways; their
    // readiness (the dialog they need) is the menu's own.
    const bool open = !commandTargetProtected();
    const CommandRegistry& registry = m_mum.commands();
    for (const EditorCommand& c : kInsertCommands) {
        if (!(c.flags & CommandFlag::ChangesText))
            continue;
        const QString name = commandName(c.id);
        if (!c.indexed) {
            action(name)->setEnabled(open);
        } else {
            for (int i = 0; i <= kLastSlashItem; ++i)
                action(name, i)->setEnabled(open);
        }
        for (QAction* button : m_mum.toolbarButtonsRunning(
                 [&](const QString& command) { return splitArrayName(command).first == name; }))
            button->setEnabled(open && registry.available(name));
    }
}

void Editor::mnuShowInsertWindow_Click()
{
    m_tools.composer(0);
}

void Editor::mnuInsertRAW_Click()
{
    m_tools.kestro();
}

void Editor::mnuInsertTitle_Click()
{
    m_tools.titleBlock();
}

QString Editor::askForInsertText(const std::function<QString()>& prompt)
{
    // Nothing to ask for while the document would refuse the text anyway.
    if (insertionRefused(selectedDocument()))
        return QString();
    return prompt();
}

void Editor::mnuInsertHeading_Click()
{
    const QString PromptText = askForInsertText(m_tools.headingPrompt);
    if (PromptText.isEmpty())
        return;
    const ColourScheme& c = m_state.colours;
    InsertionScope insertion(*this);
    // The block stands on lines of its own, below the caret's line.
    CheckAtLineBeginning();
    const qint32 colour = c.InsertWithColour != 0 ? c.RemStatements : PlainTextColour;
    for (const QString& line : InsertTexts::headingBlock(PromptText)) {
        InsertColouredStringNoSpace(line, colour);
        InsertCarriageReturn();
    }
}

void Editor::mnuInsertRemStatement_Click()
{
    const QString PromptText = askForInsertText(m_tools.remPrompt);
    if (PromptText.isEmpty())
        return;
    const ColourScheme& c = m_state.colours;
    QString remark = InsertTexts::remStatement(PromptText);
    // At the caret, inside a line if it stands there.
    InsertionScope insertion(*this);
    if (c.InsertWithColour != 0) {
        AddSpaceToColouredText(remark);
        InsertColouredStringNoSpace(remark, c.RemStatements);
    } else {
        InsertBlackText(remark);
    }
    // The prompt stored its "Add carriage return" box here.
    if (m_state.options.AddCRtoREM == 1)
        InsertCarriageReturn();
}

void Editor::mnuSlashModifier_Click(int Index)
{
    if (Index >= 0 && Index <= kLastSlashItem)
        Command1_Click(Index);
}

void Editor::mnuSlashModifierQ_Click()
{
    Command1_Click(kIgnoreRepeatDelayButton);
}

void Editor::mnuSlashModifierDLY_Click()
{
    Command1_Click(kDelayButton);
}

void Editor::mnuInsertQuickTip_Click()
{
    m_prompts.message(InsertTexts::quickTipText(), Prompts::OKOnly, Prompts::Information, InsertTexts::quickTipTitle());
}
