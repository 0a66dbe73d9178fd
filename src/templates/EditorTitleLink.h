#pragma once

#include "templates/TitleEditor.h"

class Editor;

// The title dialog's side of the real editor: its tabs, the insertion and the focus.
class EditorTitleLink : public TitleEditor {
public:
    explicit EditorTitleLink(Editor& editor) : m_editor(editor) {}

    int selectedTab() const override;
    QString tabCaption(int tab) const override;
    bool refuses() override;
    void focusEditor() override;
    void insertAtTop(const QStringList& lines, qint32 colour) override;

private:
    Editor& m_editor;
};
