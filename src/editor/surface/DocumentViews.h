#pragma once

#include "document/DocKind.h"
#include "document/Document.h"
#include "editor/surface/DocumentView.h"

#include <QIcon>
#include <QObject>
#include <QString>
#include <array>
#include <functional>
#include <memory>

class DocumentSet;
class Mum;
class Prompts;
class QAction;
class QMenu;
class QTimer;
class RichTextBox;
struct AppState;

// What the document views need of the window they stand in: its tab strip and its menus.
class DocumentViewHost {
public:
    virtual ~DocumentViewHost() = default;

    // 1 the joystick file, 2 the macro file.
    virtual int selectedTab() const = 0;
    // Selects the tab and runs the tab strip's click, also when it is selected already.
    virtual void selectTab(int tab) = 0;
    // The caption of a tab (1 or 2).
    virtual QString tabCaption(int tab) const = 0;
    // Shows picture `picture` of the tab strip's images on tab 1 or 2 (0: none).
    virtual void setTabPicture(int tab, int picture) = 0;
    // The picture the macro tab shows while selected (the padlock while the file is protected).
    virtual int macroTabPicture() const = 0;
    // The window's menu item and menu of that name; nullptr when none.
    virtual QAction* menuItem(const QString& name) const = 0;
    virtual QMenu* menu(const QString& name) const = 0;
    // Runs a menu command as its item would, a failure recorded under `failureTag` (none when empty).
    virtual void runCommand(const QString& name, const QString& failureTag) = 0;
};

// The editor's two document views and what they share: the tab the menu commands target and its
// protection, the Edit items that follow the selection, the clipboard and the undo history, the
// saved-state icon, the documents' undo histories as the window resets them, the line highlight and
// its blink, and the pop-up menus.
class DocumentViews : public QObject {
    Q_OBJECT
public:
    DocumentViews(AppState& state, Prompts& prompts, Mum& frame, DocumentSet& documents, RichTextBox& joystick,
                  RichTextBox& macro, DocumentViewHost& host, QObject* parent = nullptr);
    ~DocumentViews() override;

    DocumentView& view(DocKind kind) { return kind == DocKind::Joystick ? m_joystick : m_macro; }
    DocumentSet& documents() const { return m_documents; }
    AppState& state() const { return m_state; }
    Mum& frame() const { return m_frame; }
    Prompts& prompts() const { return m_prompts; }
    DocumentViewHost& host() const { return m_host; }

    // ---- The tab the commands target, and protection ----
    // The document whose tab is selected.
    DocKind selectedDocument() const;
    DocumentView& selected() { return view(selectedDocument()); }
    // Selects the document's tab (1 joystick, 2 macro) as a click does: the tab switch runs.
    void selectDocument(DocKind kind);
    // While a document is protected no command may change its text.
    bool documentProtected(DocKind kind) const;
    // Whether the document the Edit commands act on (the selected tab's) is protected.
    bool commandTargetProtected() const;
    // Whether the menu command (a runMenuCommand name) is refused because it would change the text of
    // the selected document, which is protected.
    bool refusedWhileProtected(const QString& mnuName) const;
    // Whether the window's menu item of that name is enabled.
    bool menuEnabled(const QString& mnuName) const;

    // ---- The items that follow the documents ----
    // Cut, Copy, Paste, Delete (and what else needs a selection or the clipboard) follow both.
    void UpdateCCPButtons();
    // Undo and Redo (items and toolbar buttons) show the selected document's history.
    void UpdateUndoRedoMenus();
    // Status panel 2 shows the selected document's file state.
    void UpdateSavedIcon();

    // ---- The undo histories ----
    // The document's history holds its current text alone, caret 0 (after opening, or saving with
    // UndoClearOnSave); the Edit items follow.
    void resetUndo(DocKind kind);
    void DeleteUndosOnSaveJ();
    void DeleteUndosOnSaveM();
    // The preferences' "Clear now": both documents.
    void DeleteUndosFromMemory();
    // Both histories back to one empty snapshot, as at start-up.
    void ResetUndoHistories();

    // ---- Line highlight ----
    // Selects the caret's line of the selected document; startBlink then blinks it.
    void HighlightLineAtIP();
    void startBlink();
    void TimerBlinkLine_Timer();
    // A blink still running ends at once, its own document's place back; a key, a click, a drop, a tab
    // switch or a command during a blink ends it first, so the blink never touches another document.
    void endBlink();
    // Selects line ErrorLine (from 1) of the joystick file, as a download reported it.
    void HighlightErrorLine(int ErrorLine);
    QTimer* TimerBlinkLine = nullptr;
    qint16 BlinkStep = 0;
    // The document that blinks, and where it stood when the blink began.
    DocKind m_blinkDocument = DocKind::Joystick;
    Document::Place m_blinkPlace;

    // ---- Status text and pop-up menus ----
    // "Editing " and the selected tab's caption on panel 1, unless it shows that or a message already.
    void applyStatusRule(bool keepCompile);
    // The Insert menu at the mouse pointer, without its last two items (Esc in a box).
    void popUpInsertMenu();
    // A context item's click runs the command of its menu item; false for other names.
    bool runContextItem(const QString& name);
    // Shows a menu at the mouse pointer and returns when it has closed; tests replace it.
    std::function<void(QMenu*)> popUpMenu;
    // The box's focus came from the program's own setFocus, not from the user.
    bool focusFromProgram = false;

private:
    class KeyClaim;
    class BlinkInterruption;
    void wire(DocumentView& view);
    void highlightLine(DocKind kind);
    void selectLine(DocKind kind, int start, int length, int line);

    AppState& m_state;
    Prompts& m_prompts;
    Mum& m_frame;
    DocumentSet& m_documents;
    DocumentViewHost& m_host;
    DocumentView m_joystick;
    DocumentView m_macro;
    KeyClaim* m_keyClaim = nullptr;
    BlinkInterruption* m_blinkInterruption = nullptr;
    std::array<QIcon, 3> m_savedPictures;
};
