// The View menu's layout commands.
#include "commands/ViewMenu.h"

#include "commands/CommandContext.h"
#include "commands/MenuRegistrar.h"
#include "document/DocumentSet.h"
#include "editor/colouring/ColouringHost.h"
#include "editor/macros/MacroPanel.h"
#include "editor/surface/DocumentArea.h"
#include "platform/BusyPointer.h"
#include "platform/RichTextBox.h"
#include "settings/AppState.h"
#include "shell/Mum.h"

#include <QAction>
#include <QTextCharFormat>

namespace {

constexpr int kRefreshIndent = 20; // pixels
const QString kReformatting = QStringLiteral("Reformatting layout. Please wait ...");
const QString kRefreshed = QStringLiteral("Layout refreshed ... (I wish I was!)");

// Refresh layout (or indent only) of the selected document, keeping its saved state.
void refreshLayout(CommandContext& c, bool indentOnly)
{
    const DocKind kind = c.colouring.selectedDocument();
    RichTextBox& box = c.colouring.documentBox(kind);
    Document& document = c.documents[kind];
    c.documents.IgnoreTextChange = 1;
    c.frame.setPanelText(1, kReformatting);
    const qint16 state = document.fileState();
    {
        const BusyPointer busy;
        // One pass in one edit over the document itself: the result is what formatting a copy and
        // copying it back gives, without reading and writing the whole text twice.
        if (indentOnly) {
            box.formatWhole(kRefreshIndent);
        } else {
            const StoredTextFont font = c.state.colours.textFont();
            QTextCharFormat f;
            f.setFontFamilies(QStringList{font.name});
            f.setFontWeight(font.bold ? QFont::Bold : QFont::Normal);
            f.setFontItalic(false);
            f.setFontUnderline(false);
            f.setFontPointSize(font.pointSize);
            f.setForeground(QBrush(Qt::black));
            box.formatWhole(kRefreshIndent, &f);
        }
        box.setSelStart(document.insertPos());
    }
    document.setFileState(state);
    c.host.updateSavedIcon();
    c.frame.setPanelText(1, kRefreshed);
    // The refreshed text replaces the state the document shows in its history, as the colouring runs do,
    // with the caret at the newest state: after an Undo the newest state stays what it was, and the state
    // shown keeps the caret a Redo back to it gives.
    document.storeCurrentSnapshot(true);
    c.documents.IgnoreTextChange = 0;
}

} // namespace

void mnuViewTileVertically_Click(CommandContext& c)
{
    const QString selectedCaption = c.host.tabCaption(c.host.selectedTab());
    QAction* item = c.host.menuItem(EditorCommands::mnuViewTileVertically);
    if (item->isChecked()) {
        c.area.PositionControls();
        item->setChecked(false);
    } else {
        c.area.ShowBothFiles();
        item->setChecked(true);
    }
    c.host.selectTab(c.host.tabCaption(1) == selectedCaption ? 1 : 2);
}

void mnuViewMacros_Click(CommandContext& c)
{
    QWidget* panel = c.macroPanel.FrameMacros;
    panel->setVisible(panel->isHidden());
    QAction* item = c.host.menuItem(EditorCommands::mnuViewMacros);
    item->setChecked(!item->isChecked());
    c.area.layOut();
}

void mnuViewReformat_Click(CommandContext& c) { refreshLayout(c, false); }

void reformatWhenFilled(CommandContext& c)
{
    c.frame.setPanelText(1, kReformatting);
    c.host.updateSavedIcon();
    c.frame.setPanelText(1, kRefreshed);
}

void mnuViewrefreshIndent_Click(CommandContext& c) { refreshLayout(c, true); }

void mnuPopUpRefresh_Click(CommandContext& c) { mnuViewReformat_Click(c); }

void registerViewCommands(CommandRegistry& registry, CommandContext& c, const QObject* owner)
{
    namespace C = EditorCommands;
    MenuRegistrar menu(registry, c, owner);
    menu.add(C::mnuViewTileVertically, mnuViewTileVertically_Click);
    menu.add(C::mnuViewMacros, mnuViewMacros_Click);
    menu.add(C::mnuViewReformat, mnuViewReformat_Click);
    menu.add(C::mnuViewrefreshIndent, mnuViewrefreshIndent_Click);
    menu.add(C::mnuPopUpRefresh, mnuPopUpRefresh_Click);
}
