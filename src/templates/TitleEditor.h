#pragma once

#include <QString>
#include <QStringList>
#include <QtGlobal>

// What the title dialog asks of the editor. The editor's side is EditorTitleLink.
class TitleEditor {
public:
    virtual ~TitleEditor() = default;

    // 1 the joystick file, 2 the macro file.
    virtual int selectedTab() const = 0;
    // The caption of tab 1 or 2: its document's file name.
    virtual QString tabCaption(int tab) const = 0;
    // True, and panel 1 says so, when the selected document is protected and would take nothing.
    virtual bool refuses() = 0;
    // The editor repainted, its frame activated, the keyboard focus in the selected document.
    virtual void focusEditor() = 0;
    // One insertion at the very start of the selected document: each line in `colour` (a Windows colour
    // value) followed by a line end; one undo step.
    virtual void insertAtTop(const QStringList& lines, qint32 colour) = 0;
};
