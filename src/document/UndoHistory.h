#pragma once

#include "document/TextSnapshot.h"

#include <QString>

#include <deque>
#include <optional>

// The undo history of one document: whole-document snapshots, position 1 the newest, with the
// position the document shows now (the index) and the last-key flags that group typing into steps.
// The arming flag (the next recorded change opens a step) is the document's own and passed in.
//
// Position 1 always holds the newest state: every recorded change rewrites it. A change that opens
// a step first pushes, so position 2 keeps the state from before that change. At most `UndoMax`
// older states are kept.
//
// Each state keeps the caret it was recorded with, which a Redo gives back. Beside it each older state may
// keep where the change that followed it began: an Undo back to that state gives the caret there instead,
// and marks again the definition the macro list showed at that place when the change began.
class UndoHistory {
public:
    UndoHistory() { reset(TextSnapshot()); }

    int count() const { return static_cast<int>(m_stack.size()); }
    int index() const { return m_index; }
    int undoCount() const { return count() - m_index; }
    int redoCount() const { return m_index - 1; }

    // Positions count from 1 (the newest) to count().
    const TextSnapshot& at(int position) const { return m_stack[static_cast<size_t>(position - 1)].state; }
    // Rewrites the state at `position`; where its step's change began stays.
    void setAt(int position, const TextSnapshot& snapshot);
    // Where the change after the state at `position` began, which an Undo back to it gives the caret; nothing
    // when the change was recorded without its start (the state's own caret is given then).
    std::optional<int> undoCaret(int position) const { return m_stack[static_cast<size_t>(position - 1)].undoCaret; }
    // The length of the definition the macro list showed from that start when the change began, 0 when none.
    int undoShownLength(int position) const { return m_stack[static_cast<size_t>(position - 1)].undoShownLength; }
    const TextSnapshot& current() const { return at(m_index); }

    // One snapshot holding `current`, index 1, both last-key flags clear (the caller re-arms).
    void reset(const TextSnapshot& current);

    // Makes room at position 1: the count grows by one while it is not above `undoMax` (0 when below),
    // else the oldest is dropped, so an `undoMax` of 0 or below keeps one snapshot. Position 1 is left a copy of position 2 for the caller to overwrite. The
    // count never shrinks here, even when `undoMax` was lowered.
    void push(int undoMax);

    // Records one change of the document, whose state is now `state`. When `armed`, opens a step
    // (push, then position 1 := state, index 1); otherwise rewrites position 1. A change while
    // undone states are waiting to be redone drops them and always opens a step, so the next Undo
    // returns to the state just before this change. A step opened keeps `changeStart` beside its older
    // state (undoCaret), with the length of a definition shown from there (undoShownLength). Returns whether
    // a step was opened.
    bool record(const TextSnapshot& state, int undoMax, bool armed, std::optional<int> changeStart = std::nullopt,
                int shownLength = 0);

    // The typed character `code` (32 blank, 13 Enter, 8 Backspace, ...) is about to reach the text:
    // whether the change it makes opens a step (the new arming flag, from the current one).
    bool keyPress(int code, bool textEmpty, bool armed);

    bool lastKeySpace() const { return m_lastKeySpace; }
    bool lastKeyEnter() const { return m_lastKeyEnter; }

    // Move the index one step older or newer; false (and no move) at the ends.
    bool undo();
    bool redo();

private:
    struct Step {
        TextSnapshot state;
        std::optional<int> undoCaret;
        int undoShownLength = 0;
    };
    std::deque<Step> m_stack;
    int m_index = 1;
    bool m_lastKeySpace = false;
    bool m_lastKeyEnter = false;
};

// The character code a key's text types, for keyPress: none for an empty text and for a control
// character other than Backspace (8), Tab (9) and Enter (13).
std::optional<int> typedCharacter(const QString& text);

// What the Edit menu's Undo and Redo items and the toolbar's buttons 11 and 12 show for a history
// of `count` snapshots at position `index`.
struct UndoMenuTexts {
    QString undoCaption;
    QString undoToolTip;
    bool undoEnabled = false;
    QString redoCaption;
    QString redoToolTip;
    bool redoEnabled = false;
};
UndoMenuTexts undoMenuTexts(int count, int index);
