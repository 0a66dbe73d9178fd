/*
 * Lets Kestro act on the editor through the KestroEditor interface. Key syntax goes in as one
 * guarded insertion; the other calls pass straight to the editor for focus, menu commands and info
 * topics. The link keeps only a reference, so the editor must outlive it.
 */
#include "keysyntax/EditorKestroLink.h"

#include "editor/window/Editor.h"
#include "editor/macros/EditorInsertion.h"
#include "editor/macros/InsertionScope.h"
#include "shell/InfoWindow.h"

bool EditorKestroLink::insertKeySyntax(const QString& text, bool lineEnd)
{
    // A protected document says so on the status bar and takes nothing.
    EditorInsertion& insertion = m_editor.insertion();
    // The test comes before the scope opens, so a refused text starts no insertion, and false
    // tells the caller that nothing was placed.
    if (insertion.refused(m_editor.selectedDocument()))
        return false;
    // Lasts until the return, so the placing, the text and its ending all happen inside one scope.
    InsertionScope scope(insertion);
    insertion.placeToolText(ToolText::AtCaret);
    insertion.KestroTransferText(text);
    insertion.endToolText(lineEnd);
    return true;
}

void EditorKestroLink::focusEditor()
{
    m_editor.update();
    m_editor.FocusEditorText();
}

void EditorKestroLink::highlightInsertionLine() { m_editor.runMenuCommand(QStringLiteral("mnuViewHighlightLine")); }

std::function<QString()> EditorKestroLink::remPrompt() const { return m_editor.toolWindows().remPrompt; }

void EditorKestroLink::runMenuCommand(const QString& mnuName) { m_editor.runMenuCommand(mnuName); }

bool EditorKestroLink::menuEnabled(const QString& mnuName) const { return m_editor.menuEnabled(mnuName); }

bool EditorKestroLink::commandAvailable(const QString& mnuName) const { return m_editor.commandAvailable(mnuName); }

void EditorKestroLink::showInfoTopic(int topic) { ShowInfoTopic(m_editor.state(), m_editor.mum(), topic); }
