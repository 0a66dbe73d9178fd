#pragma once

#include "keysyntax/KestroEditor.h"

class Editor;

// Kestro's side of the real editor: the insertion, the focus and the commands it reaches.
class EditorKestroLink : public KestroEditor {
public:
    explicit EditorKestroLink(Editor& editor) : m_editor(editor) {}

    bool insertKeySyntax(const QString& text, bool lineEnd) override;
    void focusEditor() override;
    void highlightInsertionLine() override;
    std::function<QString()> remPrompt() const override;
    void runMenuCommand(const QString& mnuName) override;
    bool menuEnabled(const QString& mnuName) const override;
    bool commandAvailable(const QString& mnuName) const override;
    void showInfoTopic(int topic) override;

private:
    Editor& m_editor;
};
