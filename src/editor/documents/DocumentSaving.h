#pragma once

#include "document/DocumentSet.h"
#include "document/UntitledNames.h"
#include "editor/documents/DocumentTabs.h"

#include <QString>

class Prompts;
struct AppState;
struct Hardware;

// Saving the editor's two documents: what a save writes where, the Save, Save as, Save both and
// autosave flows, and the question asked before a document is replaced. The editor window supplies
// its documents and services through SavingHost; everything here runs without a window.

// The facts in which the two documents differ.
struct DocumentKindInfo {
    int tab;                        // tab of the tab strip, 1-based
    QString Hardware::*extension;   // JoystickExtension or MacroExtension
    QString Hardware::*otherExtension;
    const char* filterHead;         // "Joystick file (*."
    const char* filterTail;         // the fixed entries after this hardware's own
    const char* newWhat;            // "joystick file" / "macro file", for the new-document messages
};
const DocumentKindInfo& kindInfo(DocKind kind);

// The document a command acts on: the one whose tab (1-based) is selected.
DocKind documentOfTab(int tab);

// True when the file exists and carries no write permission for its owner: the read-only attribute.
bool isReadOnlyFile(const QString& path);

// The Save as dialog's filter list for a kind of document.
QString saveAsFilter(DocKind kind, const Hardware& hw);
// The name the Save as dialog offers: the last path chosen in any file dialog, with the other kind's
// extension (exact case) swapped for this kind's.
QString offeredSaveName(const QString& lastChosen, const QString& thisExtension, const QString& otherExtension);

// Where one save writes. An empty backup path: no backup copy (CreateBackup is not 1, or the name
// cannot be a file of the Backup folder); an empty coloured path: the name cannot be a file of the Rtf
// folder.
struct SaveTargets {
    QString document;
    QString backup;
    QString coloured;
};
SaveTargets saveTargets(const AppState& state, const QString& path, const QString& fileName);

// The 1-based line of the first character a Windows-1252 file cannot store, 0 when there is none.
int firstLineNot1252(const QString& text);

// Asks before a plain save of a text holding characters a Windows-1252 file cannot store (they become
// "?"); true when there are none or the user agrees.
bool confirmCharacters(Prompts& prompts, const QString& fileName, const QString& text);

// Writes the plain text to the document's path and, when asked, to its backup copy; each through a
// temporary file and a rename, so a failed write leaves the old file whole, and never over a read-only
// file. False with the system's description of the failure in *error.
bool writePlainFile(const QString& path, const QString& text, QString* error);
// Writes rich text (RTF, pure ASCII) to the path the same way: atomic, and never over a read-only file.
bool writeRichFile(const QString& path, const QString& rtf, QString* error);

// The file commands' own state, shared by opening and saving.
struct FileCommandState {
    // The file-name field of the editor's file dialogs: the last path chosen in any of them.
    QString DialogFileName;
    // Raised only while the closing question's Save of the macro file runs: that save leaves the macro list
    // alone.
    qint16 SavingOnExit = 0;
    // Minutes counted by the autosave timer since the last autosave.
    int AutoSaveMinutes = 0;
};

// What saving needs of the editor window besides its documents.
class SavingHost : public virtual DocumentTabs {
public:
    virtual void setStatus(const QString& text) = 0; // the message line of the status bar
    virtual void addRecentFile(DocKind kind, const QString& path) = 0;

    // The macro list after a macro save.
    virtual bool macroSaveOption(int item) const = 0; // 0 update the list, 1 identify the macros used
    // Update macros, the list keeping the entry it had current.
    virtual void updateMacroList() = 0;
    // Identify macros used, the list likewise keeping the entry it had current.
    virtual void identifyMacros() = 0;
};

// The save commands over a host.
class DocumentSaver {
public:
    DocumentSaver(AppState& state, Prompts& prompts, DocumentSet& documents, SavingHost& host, FileCommandState& files);

    // Save, Save as and Save both. The outcome is the document's state: still 1 means not saved.
    // A text with characters a Windows-1252 file cannot store is saved only when the user agrees.
    void save(DocKind kind);
    void saveAs(DocKind kind);
    void saveBoth();
    // Save both, every failure ignored, then the emergency report.
    void emergencySave();

    // Writes the document to its current path without a dialog. False after a failure was reported.
    bool writeDocument(DocKind kind);

    // One minute of the autosave timer, counted in AutoSaveMinutes; autoSave() runs when AutoSaveTime
    // minutes have passed. True when it ran.
    bool tick();
    // Writes every modified document, except one without an absolute path or with characters that
    // a Windows-1252 file cannot store (recorded; it stays modified).
    void autoSave();

    // The question before a new document replaces a modified one. True: go on.
    bool confirmReplace(DocKind kind);

private:
    bool confirmCharacters(DocKind kind);
    void refuseReadOnly(const QString& path);
    void chooseAndWrite(DocKind kind);
    void writeBackup(DocKind kind, const SaveTargets& t, const QString& text, const char* joystickTag, const char* macroTag);
    void reportWriteFailure(DocKind kind, const QString& error);
    void finishWrite(DocKind kind, const QString& path, bool undoReset, bool markSaved);

    AppState& m_state;
    Prompts& m_prompts;
    SavingHost& m_host;
    DocumentSet& m_docs;
    FileCommandState& m_files;
};
