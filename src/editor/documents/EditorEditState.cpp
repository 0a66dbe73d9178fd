// The state of the edit commands that follow the selection and the clipboard.
#include "editor/documents/Editor.h"

#include "editor/documents/DocumentPrinting.h"
#include "platform/RichTextBox.h"
#include "shell/Mum.h"

#include <QAction>
#include <QClipboard>
#include <QGuiApplication>

void Editor::UpdateCCPButtons()
{
    // Only whether there is any: a whole-document selection is not copied out for it.
    const bool selected = box(selectedDocument())->SelLength() > 0;
    const bool clipboard = !QGuiApplication::clipboard()->text().isEmpty();
    const CommandRegistry& registry = m_mum.commands();
    // The commands that follow the selection or the clipboard, as their flags say; a protected
    // document offers nothing that would change its text.
    for (const QString& name : registry.names()) {
        const unsigned flags = registry.flags(name);
        if (!(flags & (CommandFlag::NeedsSelection | CommandFlag::NeedsClipboard)))
            continue;
        const EditSource source = flags & CommandFlag::NeedsSelection ? EditSource::Selection : EditSource::Clipboard;
        const bool on = editCommandEnabled(source, selected, clipboard)
                        && !(commandTargetProtected() && (flags & CommandFlag::ChangesText));
        for (QAction* button : m_mum.toolbarButtonsRunning([&](const QString& command) { return command == name; }))
            button->setEnabled(on);
        if (QAction* item = action(name))
            item->setEnabled(on);
    }
}
