#pragma once

#include "editor/macros/EditorInsertion.h"

// One insertion into the editor's selected document, open while this lives: it is opened when made and
// closed when destroyed, so the bracket closes on every path, an exception included. Insertions do not
// nest; make one per insertion.
class InsertionScope {
public:
    explicit InsertionScope(EditorInsertion& insertion) : m_insertion(insertion) { m_insertion.BeginColInsert(); }
    // EndColInsert records its own failures; nothing leaves it.
    ~InsertionScope() { m_insertion.EndColInsert(); }
    InsertionScope(const InsertionScope&) = delete;
    InsertionScope& operator=(const InsertionScope&) = delete;

private:
    EditorInsertion& m_insertion;
};
