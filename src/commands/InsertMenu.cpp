// The Insert menu: the statement-building windows, heading blocks and Rem statements, the slash
// modifiers, "/Q" and DLY, and the quick tip. Every insertion goes into the selected tab's document.
#include "commands/InsertMenu.h"

#include "commands/CommandContext.h"
#include "commands/InsertTexts.h"
#include "commands/MenuRegistrar.h"
#include "document/DocumentSet.h"
#include "document/InsertionPlan.h"
#include "editor/documents/ToolWindows.h"
#include "editor/macros/InsertionScope.h"
#include "editor/macros/QuickButtons.h"
#include "platform/Prompts.h"
#include "settings/AppState.h"
#include "shell/Mum.h"

#include <QAction>

namespace {

namespace C = EditorCommands;

// The quick buttons the "/Q" and DLY items run.
constexpr int kDelayButton = 11;
constexpr int kIgnoreRepeatDelayButton = 12;
constexpr int kLastSlashItem = 10;

// The items that put text in: refused, and disabled, while the selected document is protected.
const CommandId kTextItems[] = {C::mnuInsertTitle, C::mnuInsertHeading, C::mnuInsertRemStatement,
                                C::mnuSlashModifier, C::mnuSlashModifierQ, C::mnuSlashModifierDLY};

// The dialog's text (PromptText); empty when cancelled or when the document refuses text.
QString askForInsertText(CommandContext& c, const std::function<QString()>& prompt)
{
    // Nothing to ask for while the document would refuse the text anyway.
    if (c.insertion.refused(c.host.selectedTab() == 1 ? DocKind::Joystick : DocKind::Macro))
        return QString();
    return prompt();
}

} // namespace

void updateInsertItems(CommandContext& c, bool targetProtected)
{
    const bool open = !targetProtected;
    const CommandRegistry& registry = c.frame.commands();
    for (const CommandId& id : kTextItems) {
        const QString name = commandName(id);
        if (name == commandName(C::mnuSlashModifier)) {
            for (int i = 0; i <= kLastSlashItem; ++i)
                c.host.menuItem(id, i)->setEnabled(open);
        } else {
            c.host.menuItem(id)->setEnabled(open);
        }
        for (QAction* button : c.frame.toolbarButtonsRunning(
                 [&](const QString& command) { return splitArrayName(command).first == name; }))
            button->setEnabled(open && registry.available(name));
    }
}

void mnuShowInsertWindow_Click(CommandContext& c) { c.tools.composer(0); }

void mnuInsertRAW_Click(CommandContext& c) { c.tools.kestro(); }

void mnuInsertTitle_Click(CommandContext& c) { c.tools.titleBlock(); }

void mnuInsertHeading_Click(CommandContext& c)
{
    const QString PromptText = askForInsertText(c, c.tools.headingPrompt);
    if (PromptText.isEmpty())
        return;
    const ColourScheme& colours = c.state.colours;
    EditorInsertion& e = c.insertion;
    InsertionScope insertion(e);
    // The block stands on lines of its own, below the caret's line.
    e.placeToolText(ToolText::LineStart);
    const qint32 colour = colours.InsertWithColour != 0 ? colours.RemStatements : PlainTextColour;
    e.insertLines(InsertTexts::headingBlock(PromptText), colour);
    e.endToolText(true);
}

void mnuInsertRemStatement_Click(CommandContext& c)
{
    const QString PromptText = askForInsertText(c, c.tools.remPrompt);
    if (PromptText.isEmpty())
        return;
    const ColourScheme& colours = c.state.colours;
    EditorInsertion& e = c.insertion;
    QString remark = InsertTexts::remStatement(PromptText);
    // At the caret, inside a line if it stands there.
    InsertionScope insertion(e);
    e.placeToolText(ToolText::AtCaret);
    if (colours.InsertWithColour != 0) {
        e.AddSpaceToColouredText(remark);
        e.InsertColouredStringNoSpace(remark, colours.RemStatements);
    } else {
        e.InsertBlackText(remark);
    }
    // The prompt stored its "Add carriage return" box here.
    e.endToolText(c.state.options.AddCRtoREM == 1);
}

void mnuSlashModifier_Click(CommandContext& c, int Index)
{
    if (Index >= 0 && Index <= kLastSlashItem)
        c.quickButtons.Command1_Click(Index);
}

void mnuSlashModifierQ_Click(CommandContext& c) { c.quickButtons.Command1_Click(kIgnoreRepeatDelayButton); }

void mnuSlashModifierDLY_Click(CommandContext& c) { c.quickButtons.Command1_Click(kDelayButton); }

void mnuInsertQuickTip_Click(CommandContext& c)
{
    c.prompts.message(InsertTexts::quickTipText(), Prompts::OKOnly, Prompts::Information, InsertTexts::quickTipTitle());
}

void registerInsertCommands(CommandRegistry& registry, CommandContext& c, const QObject* owner)
{
    MenuRegistrar menu(registry, c, owner);
    const ToolWindows& t = c.tools;
    const unsigned text = CommandFlag::ChangesText;
    menu.add(C::mnuShowInsertWindow, mnuShowInsertWindow_Click, {[&t] { return bool(t.composer); }});
    menu.add(C::mnuInsertRAW, mnuInsertRAW_Click, {[&t] { return bool(t.kestro); }});
    // The title block and the quick tip pass over their failures.
    menu.add(C::mnuInsertTitle, mnuInsertTitle_Click, {[&t] { return bool(t.titleBlock); }, text, {}, OnFailure::Skip});
    menu.add(C::mnuInsertHeading, mnuInsertHeading_Click, {[&t] { return bool(t.headingPrompt); }, text});
    menu.add(C::mnuInsertRemStatement, mnuInsertRemStatement_Click, {[&t] { return bool(t.remPrompt); }, text});
    menu.add(C::mnuSlashModifier, mnuSlashModifier_Click, {{}, text});
    menu.add(C::mnuSlashModifierQ, mnuSlashModifierQ_Click, {{}, text});
    menu.add(C::mnuSlashModifierDLY, mnuSlashModifierDLY_Click, {{}, text});
    menu.add(C::mnuInsertQuickTip, mnuInsertQuickTip_Click, {{}, CommandFlag::None, {}, OnFailure::Skip});
}
