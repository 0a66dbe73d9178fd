#pragma once

#include "editor/macros/MacroList.h"

#include <QList>
#include <QObject>
#include <QPoint>

class ComposerEditor;
class ComposerWindow;
class MacroListBox;
class QAction;
class QComboBox;
class QGroupBox;
class QMimeData;
class QStackedWidget;
class QWidget;
struct AppState;

// The "Macros" frame of the Composer's first tab: a heading chooser and list boxes showing its own copy
// of the editor's macro list, ticks included, from which a macro's name goes into the joystick file
// (double click, drag or popup), is found there, or is shown in the macro file. Nothing flows back to the
// editor: a tick set here stays in the copy until the next one.
class ComposerMacros : public QObject {
    Q_OBJECT
public:
    ComposerMacros(ComposerWindow& window, AppState& state, ComposerEditor& editor, QWidget* page);

    // ---- Controls ----
    QGroupBox* FrameMacros = nullptr;
    QComboBox* Combo1 = nullptr;
    QStackedWidget* lists = nullptr; // the lists lie in one place; the chosen heading's is in front
    QList<MacroListBox*> List1;       // List1(0) always exists
    QAction* mnuRHListInsert = nullptr;
    QAction* mnuFindInJoyFile = nullptr;
    QAction* mnuRHListEdit = nullptr;

    int PopupListIndex = 0;

    // The copy the chooser and the lists show.
    MacroList macros;

    // ---- Interfaces ----
    void CopyMacroList();
    void ClearAllForNewMacroFile();
    // The list in front.
    MacroListBox* shownList() const;

    // ---- Handlers ----
    void Combo1_Click();
    void List1_DblClick(int Index);
    void List1_MouseDown(int Index, Qt::MouseButton Button, Qt::KeyboardModifiers Shift, QPoint at);
    void List1_MouseMove(int Index, Qt::MouseButtons Button, Qt::KeyboardModifiers Shift);
    void List1_OLEStartDrag(int Index, QMimeData& Data);
    void mnuRHListInsert_Click();
    void mnuFindInJoyFile_Click();
    void mnuRHListEdit_Click();

private:
    MacroListBox* newList();
    bool takeCurrentEntry(int Index);
    // The current entry's name into the joystick file, then a line end where the option asks for one.
    void insertName(int Index);
    // `text` in black over `removeLength` characters at `at` of the joystick file; its caret and saved
    // insertion point go to `caret`. False when the file is protected: nothing written, the status says so.
    bool writeName(int at, int removeLength, const QString& text, int caret);
    bool showAndFind(int Index, Qt::MouseButtons Button, Qt::KeyboardModifiers Shift);

    ComposerWindow& m_window;
    AppState& m_state;
    ComposerEditor& m_editor;
};
