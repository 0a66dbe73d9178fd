#pragma once

#include "document/DocumentSet.h"
#include "editor/documents/DocumentSaving.h"
#include "editor/documents/DocumentTabs.h"
#include "editor/documents/FileOpening.h"
#include "platform/Prompts.h"

#include <QString>
#include <QtGlobal>

struct AppState;

// Opening the editor's documents: the single loads, the pair open and the openers by path. The editor
// window supplies its documents and the routines of its other areas through OpeningHost; the flows
// here run without a window.

// The editor's hand-over for opening a file by path: while OpenByPath is 1 the open commands take
// OpenPath and OpenTitle instead of showing their dialog. The two texts keep the last file opened.
struct OpenByPathState {
    qint16 OpenByPath = 0;
    QString OpenPath;
    QString OpenTitle;
};

// What opening needs of the editor window besides its documents.
class OpeningHost : public DocumentTabs {
public:
    virtual void repaint() = 0;
    virtual void setStatus(const QString& text) = 0;           // the message line of the status bar
    virtual void setMacroListSource(const QString& name) = 0;  // the status panel naming the macro list's file

    // Routines of the editor's other areas.
    virtual void save() = 0;         // Save of the selected document; its outcome is the state
    virtual void reformat() = 0;     // the layout refresh of the selected document
    virtual void applyColours(DocKind kind) = 0; // colours the whole document and writes its coloured copy
    virtual bool macroPanelShown() const = 0;
    virtual void showMacroPanel() = 0;   // toggles the macro panel; called only while it is hidden
    virtual void clearMacroList() = 0;   // empties the headings, the heading chooser and the macro lists
    virtual void analyseMacroFile() = 0; // rebuilds the macro list from the macro file on the disk
    virtual void clearMacroTicks() = 0;
    virtual void identifyMacrosUsed() = 0;
    virtual void showPreferences() = 0;  // modal
    virtual void fontWasChanged() = 0;   // re-colours both documents in the new text font

    // The file-name field of the editor's file dialog, shared with the save commands.
    virtual QString dialogFileName() const = 0;
    virtual void setDialogFileName(const QString& path) = 0;

    virtual bool singleFileOnly() const = 0; // the tick of "Open sin&gle file only"
    virtual OpenByPathState openByPath() const = 0;
    virtual void setOpenByPath(const OpenByPathState& byPath) = 0;
};

// The open commands over a host.
class DocumentOpener {
public:
    DocumentOpener(AppState& state, Prompts& prompts, DocumentSet& documents, OpeningHost& host,
                   FileOpening::FileLocator locate = FileOpening::locateOnDisk);

    // "Open &joystick file" and "Open &macro file".
    void loadSingle(DocKind kind);
    // "Open joystick file &and associated macro file".
    void openPair();

    // Opens OpenPath: the pair open, or with "Open sin&gle file only" ticked the single load its name
    // asks for.
    void OpenPreviouslySavedFiles();
    // Opens OpenPath by the single load its name asks for.
    void OpenFavouriteFile();
    // Recent file `index` (1-based) of a recent-file submenu.
    void openRecentFile(DocKind list, int index);
    // Empties StartupCommandLine unless it names an existing file; makes it absolute otherwise.
    void TestCommandLine();

private:
    void showDocument(DocKind kind);
    void addRecent(DocKind kind);
    void markLoaded(DocKind kind);
    bool askToSave(DocKind kind, const char* warningWhat);
    bool chooseFile(Prompts::FileDialog dialog, const QString& dialogStatus, QString* path, QString* name);
    bool readFile(const QString& path, QString* text);
    void colouredCopyStep(DocKind kind, const QString& name, const QString& fileText);
    void loadJoystickFromPath(const QString& text);
    void loadMacroFromPath(const QString& text);
    void loadJoystickOfPair(const QString& text);
    void loadMacroOfPair(const QString& text, bool mdefForm);
    void openFromPicked(DocKind picked, const QString& path, const QString& name);
    void refuseExtension();
    void finishPair();
    void openByPath(bool pairAllowed);

    AppState& m_state;
    Prompts& m_prompts;
    OpeningHost& m_host;
    DocumentSet& m_docs;
    FileOpening::FileLocator m_locate;
};

// "Clear all &joystick files" and "Clear all &macro files": empties the list in memory and in the
// settings file without a question.
void ClearRecentFiles(AppState& state, DocKind list);
