#pragma once

#include "document/DocKind.h"
#include "document/TextSnapshot.h"
#include "document/UndoHistory.h"
#include "platform/RichText.h"

#include <QObject>
#include <QString>

#include <optional>
#include <utility>

// One of the editor's documents without its window: the file it stands for and its state, the saved
// insertion point and selection, its protection, its text with the character formats, and its undo
// history. The joystick file's values are the Joystick... ones (JoystickFilePath,
// JoystickFileState, JoystickInsertPos ...), the macro file's the Macro... ones. A view shows the text
// through RichTextBox::setRichText; everything here works without one.
class Document : public QObject {
    Q_OBJECT

public:
    explicit Document(DocKind kind, QObject* parent = nullptr);

    DocKind kind() const { return m_kind; }

    QString filePath() const { return m_filePath; }
    // The file name without folder; it is also the caption of the document's tab.
    QString fileName() const { return m_fileName; }
    void setFilePath(const QString& path);
    void setFileName(const QString& name);
    // Path and name, as opening and Save as set them.
    void setFile(const QString& path, const QString& name);
    int fileState() const { return m_fileState; } // -1 new and empty, 0 saved, 1 modified
    void setFileState(int state);

    // The saved insertion point, where selecting the document puts the caret, and the saved selection length.
    int insertPos() const { return m_insertPos; }
    void setInsertPos(int pos) { m_insertPos = pos; }
    int selLength() const { return m_selLength; }
    void setSelLength(int length) { m_selLength = length; }

    // The selection the macro list made to show a macro's definition. While the mark stands (the text
    // unchanged and the selection still the marked one since), a tool's insertion opens a line after it
    // rather than replacing it. An Undo back to where a tool ran at a shown definition marks it again without
    // selecting it: that mark stands while the caret stays at the definition's start with nothing selected,
    // so a tool's text still goes on a line after it, while a typed letter goes in at the caret and ends it.
    // markShownSelection marks the present selection (nothing when none); selectionMoved drops the mark once
    // the selection is another.
    struct ShownMark {
        int start = 0;
        int length = 0;       // 0: no mark
        bool selected = true; // the definition selected; else a caret at its start
    };
    void markShownSelection();
    void dropShownSelection() { m_shown = m_held = {}; }
    // The mark while it stands, else nothing; setShownMark puts a mark taken so back.
    std::optional<ShownMark> standingMark() const;
    bool shownDefinitionStands() const { return standingMark().has_value(); }
    void setShownMark(const ShownMark& mark) { m_shown = mark; }
    void selectionMoved();
    // The program takes the marked selection away and gives it back (the tab switch collapses it, and the
    // box's focus puts it back): holdShownSelection keeps the mark aside, resumeShownSelection marks the
    // selection again when it is the held one once more. The hold ends there either way, and at an edit.
    void holdShownSelection();
    void resumeShownSelection();
    // The held definition selected (or, marked at a caret, left unselected) and marked again, when the caret
    // stands at its start.
    void showHeldSelection();
    // Where the person left the document: the selection, the saved insertion point and selection length,
    // and the shown definition's mark. The program's own showing of a definition (the macro list made anew
    // after an analysis, an identify or the Composer's copy) puts it back afterwards.
    struct Place {
        int selStart = 0;
        int selLength = 0;
        int insertPos = 0;
        int savedSelLength = 0;
        ShownMark shown;
        ShownMark held;
    };
    Place place() const;
    void restorePlace(const Place& place);
    // After an undo (`undone`) or a redo, with nothing selected: an undo gives the caret where the undone
    // change began, marking again (unselected) a definition shown there; an undo of a change recorded without
    // its start, and a redo, give the caret the state was recorded with.
    void restoreSnapshotCaret(bool undone);

    // Protected against editing: no command may change its text, its colours or its font.
    bool isProtected() const { return m_protected; }
    void setProtected(bool on) { m_protected = on; }

    RichText& text() { return m_text; }
    // The whole text replaced by rich text read from a file (RichText::setTextRich); the next snapshot is
    // taken from the paragraphs read rather than by reading the text back.
    void setTextRich(const Rtf::Document& rich);
    // The same, the text going in only when next used (RichText::setTextRichLater); the history cleared
    // meanwhile gets its snapshot then, from the paragraphs read.
    void setTextRichLater(Rtf::Document rich);
    // The same for a text worked out whole (a colouring run of a document not shown): `write` puts it in
    // (RichText::setTextWrittenLater) and `paragraphs` are what it writes, which the next snapshot takes.
    void setTextWrittenLater(std::function<void(RichText::Writer&)> write, DocumentMirror::Written paragraphs);
    // The whole text has just been rewritten as these paragraphs (a colouring run): likewise the next
    // snapshot is taken from them.
    void wholeTextWritten(DocumentMirror::Written&& paragraphs) { m_mirror.adopt(std::move(paragraphs)); }
    const RichText& text() const { return m_text; }

    // The undo history, and the arming flag: the next recorded change opens a step.
    UndoHistory& undoHistory() { return m_undo; }
    const UndoHistory& undoHistory() const { return m_undo; }
    bool takeUndo() const { return m_takeUndo; }
    void setTakeUndo(bool on) { m_takeUndo = on; }
    // The present text and formats, with the present caret.
    TextSnapshot snapshot();
    // One change of the text: the document is modified, and its present state is recorded in the history
    // (a new step when armed) with the present caret, which a redo gives back. Whether a step was opened.
    // `changeStart`: where the change began, kept beside the step, which an undo of it gives the caret back
    // to (a change the text made itself: typing, a cut, a drop); a tool's change begun by beginToolChange
    // keeps that start instead. Without either the undo goes back to the caret its older state was stored with.
    bool recordChange(int undoMax, std::optional<int> changeStart = std::nullopt);
    // A tool is about to change the text: the present text becomes the state the history shows, keeping the
    // caret that state was recorded with (which a redo of the step before gives), and the next recorded change
    // keeps as its start where the person had the caret, or the definition shown there. Nothing is pushed and
    // the index stays. A protected document keeps no start: it takes no change.
    void beginToolChange();
    // The document's own text is being dragged to `at` (a position before the move) and dropped there; nothing
    // once that drop is over. The move takes the source out first, yet the change began at the drop point.
    void moveDropping(std::optional<int> at) { m_moveDropAt = at; }
    // Where the text's first change since the last take began, and forgotten.
    std::optional<int> takeChangeStart() { return std::exchange(m_changeStart, std::nullopt); }
    // Makes the text hold the snapshot's text and formats; the caller sets the caret.
    void restore(const TextSnapshot& snapshot);
    // The typed character `code` (typedCharacter) is about to reach the text: arms the next recorded
    // change when it starts a new step of typing.
    void keyPress(int code);
    // The history holds the present text alone, caret at the start (after opening, or saving with
    // UndoClearOnSave, or the preferences' "Clear now"); the next change opens a step.
    void clearHistory();
    // The history holds one empty snapshot, as at start-up; the next change opens a step.
    void resetHistory();
    // The present text as the snapshot the history shows now, with the present caret at the newest state (the
    // layout refresh), else the caret that snapshot had: an older state shown after an Undo keeps the caret a
    // Redo back to it gives, and so does every state when `withCaret` is false (the colouring runs, a tool's
    // change).
    void storeCurrentSnapshot(bool withCaret);
    // One step older (undo) or newer (redo) in the history: the text becomes that step's. False, and
    // nothing changes, at the ends. The caret the step had is undoHistory().current().caret().
    bool undo();
    bool redo();
    // How often the snapshots had to read the text whole.
    int snapshotFullReads() const { return m_mirror.fullReads(); }

signals:
    // The file state changed (modified, saved, new).
    void modifiedChanged(int fileState);
    // The text changed (the text's Change).
    void textChanged();
    // The path or the name changed.
    void fileChanged();

private:
    DocKind m_kind;
    QString m_filePath;
    QString m_fileName;
    int m_fileState = -1;
    int m_insertPos = 0;
    int m_selLength = 0;
    bool m_protected = false;
    bool stands(const ShownMark& mark) const;
    ShownMark m_shown;
    ShownMark m_held;
    // Where the tool begun by beginToolChange had the caret, and the definition shown there (length 0: none).
    struct ToolStart {
        int caret = 0;
        int shownLength = 0;
    };
    std::optional<ToolStart> m_toolStart;
    bool m_takeUndo = true;
    std::optional<int> m_changeStart;
    std::optional<int> m_backspaceFrom; // the caret of a Backspace pressed without a selection, till its change
    std::optional<int> m_moveDropAt;    // where a move of the document's own text is being dropped
    RichText m_text;
    // A text set to go in later is in (`written` what it wrote) or was dropped (nullptr).
    void laterTextFilled(DocumentMirror::Written* written);

    bool m_historyWaits = false; // cleared while the text waited: its one snapshot is taken once it is in
    DocumentMirror m_mirror;
    UndoHistory m_undo;
};
