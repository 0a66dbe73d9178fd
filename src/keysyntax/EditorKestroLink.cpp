#include "keysyntax/EditorKestroLink.h"

#include "editor/colouring/ColouringHost.h"
#include "editor/documents/Editor.h"
#include "editor/macros/InsertionScope.h"

bool EditorKestroLink::insertKeySyntax(const QString& text, bool lineEnd)
{
    // A protected document says so on the status bar and takes nothing.
    if (Colouring::refuseIfProtected(m_editor.documents[m_editor.selectedDocument()], m_editor))
        return false;
    InsertionScope insertion(m_editor);
    m_editor.KestroTransferText(text);
    if (lineEnd)
        m_editor.InsertCarriageReturn();
    return true;
}

void EditorKestroLink::focusEditor()
{
    m_editor.update();
    m_editor.window()->activateWindow();
    m_editor.FocusEditorText();
}

void EditorKestroLink::highlightInsertionLine() { m_editor.mnuViewHighlightLine_Click(); }

std::function<QString()> EditorKestroLink::remPrompt() const { return m_editor.toolWindows().remPrompt; }
