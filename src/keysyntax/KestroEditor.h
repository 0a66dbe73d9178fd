#pragma once

#include <QString>
#include <functional>

// Everything Kestro asks of the editor. The editor's side is EditorKestroLink; tests may put a recording
// fake in its place.
class KestroEditor {
public:
    virtual ~KestroEditor() = default;

    // One insertion into the selected document: the key syntax (coloured as the editor inserts it) and,
    // with `lineEnd`, a line end. False when the document is protected and took nothing.
    virtual bool insertKeySyntax(const QString& text, bool lineEnd) = 0;
    // The editor repainted, its frame in front and the keyboard focus in the selected document.
    virtual void focusEditor() = 0;
    // The editor's "Highlight line of insertion point".
    virtual void highlightInsertionLine() = 0;
    // The Rem prompt: the text entered with a blank after it, "" when cancelled; unset while the program
    // has none.
    virtual std::function<QString()> remPrompt() const = 0;

    // The editor's menu commands by item name ("mnuFileSave"), whether an item is enabled now, and
    // whether the program offers its command at all.
    virtual void runMenuCommand(const QString& mnuName) = 0;
    virtual bool menuEnabled(const QString& mnuName) const = 0;
    virtual bool commandAvailable(const QString& mnuName) const = 0;
    // The quick-help window at a topic number, over the frame's status bar.
    virtual void showInfoTopic(int topic) = 0;
};
