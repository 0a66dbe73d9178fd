// The editor as the colouring runs and the colour commands see it.
#include "editor/documents/Editor.h"

#include "editor/surface/ViewLogic.h"
#include "settings/AppState.h"
#include "shell/Mum.h"

namespace {

DocKind kindOf(Colouring::Document doc)
{
    return doc == Colouring::Document::Joystick ? DocKind::Joystick : DocKind::Macro;
}

} // namespace

RichTextBox& Editor::documentBox(Colouring::Document doc) { return *box(kindOf(doc)); }

QString Editor::fileName(Colouring::Document doc) const { return documents[kindOf(doc)].FileName; }

int Editor::fileState(Colouring::Document doc) const { return documents[kindOf(doc)].FileState; }

void Editor::setFileState(Colouring::Document doc, int state) { document(kindOf(doc)).FileState = qint16(state); }

int Editor::insertPos(Colouring::Document doc) const { return documents[kindOf(doc)].InsertPos; }

void Editor::setIgnoreTextChange(bool on) { documents.IgnoreTextChange = on ? 1 : 0; }

bool Editor::refuseIfProtected(Colouring::Document doc)
{
    if (!documentProtected(kindOf(doc)))
        return false;
    m_mum.setPanelText(1, ViewLogic::protectedStatus(fileName(doc)));
    return true;
}

void Editor::storeColouredSnapshot(Colouring::Document doc)
{
    storeCurrentUndoSnapshot(kindOf(doc));
}

void Editor::setStatusText(const QString& text) { m_mum.setPanelText(1, text); }

QProgressBar* Editor::progressBar() { return m_mum.ProgressBar1(); }
