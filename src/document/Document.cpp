#include "document/Document.h"

#include <QTextDocument>

Document::Document(DocKind kind, QObject* parent) : QObject(parent), m_kind(kind)
{
    // The document's own history replaces the text's.
    m_text.document()->setUndoRedoEnabled(false);
    m_mirror.attach(m_text.document());
    connect(&m_text, &RichText::Change, this, &Document::textChanged);
}

void Document::setFilePath(const QString& path)
{
    if (path == m_filePath)
        return;
    m_filePath = path;
    emit fileChanged();
}

void Document::setFileName(const QString& name)
{
    if (name == m_fileName)
        return;
    m_fileName = name;
    emit fileChanged();
}

void Document::setFile(const QString& path, const QString& name)
{
    if (path == m_filePath && name == m_fileName)
        return;
    m_filePath = path;
    m_fileName = name;
    emit fileChanged();
}

void Document::setFileState(int state)
{
    if (state == m_fileState)
        return;
    m_fileState = state;
    emit modifiedChanged(state);
}

TextSnapshot Document::snapshot()
{
    return m_mirror.capture(m_text.SelStart());
}

bool Document::recordChange(int undoMax)
{
    setFileState(1);
    return m_undo.record(snapshot(), undoMax, m_takeUndo);
}

void Document::restore(const TextSnapshot& snapshot)
{
    m_mirror.restore(snapshot);
}
