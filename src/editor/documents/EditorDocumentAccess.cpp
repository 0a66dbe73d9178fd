// The editor's two documents as every area reaches them: the document records, the two boxes, the undo
// histories and the tab strip. The tab numbers stay in here.
#include "editor/documents/Editor.h"

#include "platform/RichTextBox.h"

#include <QTabBar>

namespace {

// Gives other code one way to reach either document without knowing the window. File names, state
// and insertion point are forwarded to the document record, text and selection to the rich text
// box, and captions to the tab strip. Callers name a document by DocKind, and kindInfo turns that
// into a tab number. The object holds nothing but a reference to its editor, so every answer is
// read afresh from there.
class EditorDocumentAccess final : public DocumentAccess {
public:
    explicit EditorDocumentAccess(Editor& editor) : e(editor) {}

    QString filePath(DocKind k) const override { return e.document(k).filePath(); }
    QString fileName(DocKind k) const override { return e.document(k).fileName(); }
    void setFile(DocKind k, const QString& path, const QString& name) override
    {
        e.document(k).setFilePath(path);
        e.document(k).setFileName(name);
    }
    int fileState(DocKind k) const override { return e.document(k).fileState(); }
    // The record takes the state as a qint16, which holds -1, 0 and 1 without loss.
    void setFileState(DocKind k, int state) override { e.document(k).setFileState(qint16(state)); }
    int insertPos(DocKind k) const override { return e.document(k).insertPos(); }
    void setInsertPos(DocKind k, int pos) override { e.document(k).setInsertPos(pos); }

    RichTextBox& box(DocKind k) override { return *e.box(k); }
    QString text(DocKind k) const override { return e.box(k)->Text(); }
    QString textRTF(DocKind k) const override { return e.box(k)->TextRTF(); }
    void setText(DocKind k, const QString& text) override { e.box(k)->setText(text); }
    void setColouredText(DocKind k, const Rtf::Document& rich) override
    {
        e.box(k)->setTextRich(rich);
        // Coloured text comes with the caret put back to the start; setText leaves that to its
        // caller.
        e.box(k)->setSelStart(0);
    }
    void setCaret(DocKind k, int pos) override { e.box(k)->setSelStart(pos); }
    int selStart(DocKind k) const override { return e.box(k)->SelStart(); }
    int selLength(DocKind k) const override { return e.box(k)->SelLength(); }
    void setSelection(DocKind k, int start, int length) override
    {
        // The start is set before the length, because the length counts from the start.
        e.box(k)->setSelStart(start);
        e.box(k)->setSelLength(length);
    }
    bool documentProtected(DocKind k) const override { return e.documentProtected(k); }
    // One flag serves both documents and it is not a count: the first call with false ends the
    // quiet period, however many calls raised it.
    void setIgnoreTextChange(bool on) override { e.documents.IgnoreTextChange = on ? 1 : 0; }

    void resetUndo(DocKind k) override { e.resetUndo(k); }
    void storeColouredSnapshot(DocKind k) override { e.storeCurrentUndoSnapshot(k); }
    void updateSavedIcon() override { e.UpdateSavedIcon(); }

    DocKind selectedDocument() const override { return e.selectedDocument(); }
    void selectDocument(DocKind k) override { e.selectTab(kindInfo(k).tab); }
    void setCaption(DocKind k, const QString& caption) override
    {
        // Tab numbers start at 1 but QTabBar indexes at 0, so the macro file's tab 2 is index 1.
        e.TabStrip1->setTabText(kindInfo(k).tab - 1, caption);
        // A file opened while its tab is already selected gets no tab switch: the download follows its name all the same.
        if (k == DocKind::Joystick)
            e.offerDownload();
    }

private:
    Editor& e;
};

} // namespace

DocumentAccess& Editor::documentAccess()
{
    // Made on the first call and kept, so later callers get the same object.
    if (!m_documentAccess)
        m_documentAccess = std::make_unique<EditorDocumentAccess>(*this);
    return *m_documentAccess;
}
