/*
 * Passes the title dialog's requests on to the editor; insertAtTop writes a coloured block, each
 * line followed by a line end, at the start of the selected document.
 */
#include "templates/EditorTitleLink.h"

#include "editor/window/Editor.h"
#include "editor/macros/EditorInsertion.h"
#include "editor/macros/InsertionScope.h"

#include <QTabBar>

int EditorTitleLink::selectedTab() const { return m_editor.selectedTab(); }

// Tabs count from 1 here but from 0 in QTabBar: tab 2 is index 1.
QString EditorTitleLink::tabCaption(int tab) const { return m_editor.TabStrip1->tabText(tab - 1); }

bool EditorTitleLink::refuses() { return m_editor.insertion().refused(m_editor.selectedDocument()); }

void EditorTitleLink::focusEditor()
{
    m_editor.update();
    m_editor.FocusEditorText();
}

void EditorTitleLink::insertAtTop(const QStringList& lines, qint32 colour)
{
    EditorInsertion& e = m_editor.insertion();
    // Lives until the return, so it spans the whole block.
    InsertionScope insertion(e);
    // The block goes in front of the first line, whatever was selected.
    Document& doc = m_editor.document(m_editor.selectedDocument());
    doc.setInsertPos(0);
    doc.text().setSelStart(0);
    doc.text().setSelLength(0);
    for (const QString& line : lines) {
        e.InsertColouredStringNoSpace(line, colour);
        e.InsertCarriageReturn();
    }
}
