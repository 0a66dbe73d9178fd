#pragma once

class Editor;

// One insertion into the editor's selected document, open while this lives: it is opened when made and
// closed when destroyed, so the bracket closes on every path, an exception included. Insertions do not
// nest; make one per insertion.
class InsertionScope {
public:
    explicit InsertionScope(Editor& editor);
    ~InsertionScope();
    InsertionScope(const InsertionScope&) = delete;
    InsertionScope& operator=(const InsertionScope&) = delete;

private:
    Editor& m_editor;
};
