#pragma once

#include "document/DocumentSet.h"
#include "editor/documents/DocumentSaving.h"
#include "editor/documents/DocumentTabs.h"
#include "editor/documents/FileOpening.h"
#include "platform/Prompts.h"
#include "platform/Rtf.h"

#include <QString>
#include <optional>
#include <QtGlobal>

struct AppState;

// Opening the editor's documents: the single loads, the pair open and the openers by path. The editor
// window supplies its documents and the routines of its other areas through OpeningHost; the flows
// here run without a window.

// What opening needs of the editor window besides its documents.
class OpeningHost : public virtual DocumentTabs {
public:
    virtual void repaint() = 0;
    virtual void setStatus(const QString& text) = 0;           // the message line of the status bar
    virtual void setMacroListSource(const QString& name) = 0;  // the status panel naming the macro list's file

    // Routines of the editor's other areas.
    virtual void save() = 0;         // Save of the selected document; its outcome is the state
    virtual void reformat() = 0;     // the layout refresh of the selected document
    virtual void applyColours(DocKind kind) = 0; // colours the whole document and writes its coloured copy
    // The file's text loaded, laid out and coloured: what loading `text` into the box, reformat and
    // applyColours show and write, the text going in laid out and coloured in one pass; with `later` (a
    // document not shown) when its box is first used.
    virtual void reformatAndColour(DocKind kind, const QString& text, bool later) = 0;
    virtual bool macroPanelShown() const = 0;
    virtual void showMacroPanel() = 0;   // toggles the macro panel; called only while it is hidden
    virtual void clearMacroList() = 0;   // empties the headings, the heading chooser and the macro lists
    virtual void analyseMacroFile() = 0; // rebuilds the macro list from the macro file on the disk
    virtual void clearMacroTicks() = 0;
    virtual void identifyMacrosUsed() = 0;
    virtual void showPreferences() = 0;  // modal
    virtual void fontWasChanged() = 0;   // re-colours both documents in the new text font

    virtual bool singleFileOnly() const = 0; // the tick of "Open sin&gle file only"
};

// The open commands over a host.
class DocumentOpener {
public:
    DocumentOpener(AppState& state, Prompts& prompts, DocumentSet& documents, OpeningHost& host,
                   FileCommandState& files, FileOpening::FileLocator locate = FileOpening::locateOnDisk);

    // "Open &joystick file" and "Open &macro file"; with a path handed over, that file without the dialog
    // (and without a test that it exists).
    void loadSingle(DocKind kind, const std::optional<QString>& byPath = std::nullopt);
    // "Open joystick file &and associated macro file"; likewise.
    void openPair(const std::optional<QString>& byPath = std::nullopt);

    // Opens the file at `path`: the pair open, or with "Open sin&gle file only" ticked the single load
    // its name asks for.
    void OpenPreviouslySavedFiles(const QString& path);
    // Opens the file at `path` by the single load its name asks for.
    void OpenFavouriteFile(const QString& path);
    // Recent file `index` (1-based) of a recent-file submenu.
    void openRecentFile(DocKind list, int index);
    // Empties StartupCommandLine when nothing stands at its path; makes it absolute otherwise.
    void TestCommandLine();

private:
    void showDocument(DocKind kind);
    void addRecent(DocKind kind);
    void markLoaded(DocKind kind);
    bool askToSave(DocKind kind, const char* warningWhat);
    bool chooseFile(Prompts::FileDialog dialog, const QString& dialogStatus, QString* path, QString* name);
    bool readFile(const QString& path, QString* text);
    // `later`: the text goes into the document when it is next used (the partner of a pair, hidden
    // when the open ends), from the valid copy or coloured from the file's text.
    void colouredCopyStep(DocKind kind, const QString& name, const QString& fileText, bool later = false);
    // The same with the copy read already (none: there is no copy to use).
    void colouredCopyStep(DocKind kind, const QString& fileText, bool later, std::optional<Rtf::Document> copy);
    void loadJoystickFromPath(const QString& text);
    void loadMacroFromPath(const QString& text);
    void loadJoystickOfPair(const QString& text);
    void loadMacroOfPair(const QString& text, bool mdefForm);
    void openFromPicked(DocKind picked, const QString& path, const QString& name);
    void refuseExtension();
    void finishPair();

    // The file handed over for the time of one open command.
    class ByPath {
    public:
        ByPath(std::optional<QString>& slot, const std::optional<QString>& path) : m_slot(slot), m_kept(slot)
        {
            if (path)
                m_slot = path;
        }
        ~ByPath() { m_slot = m_kept; }

    private:
        std::optional<QString>& m_slot;
        std::optional<QString> m_kept;
    };

    AppState& m_state;
    Prompts& m_prompts;
    OpeningHost& m_host;
    DocumentSet& m_docs;
    FileCommandState& m_files;
    FileOpening::FileLocator m_locate;
    std::optional<QString> m_byPath;
};

// "Clear all &joystick files" and "Clear all &macro files": empties the list in memory and in the
// settings file without a question.
void ClearRecentFiles(AppState& state, DocKind list);

// The file the command line names is opened once the windows are built: its coloured copy is read
// meanwhile (CopyReadAhead).
void readStartupCopyAhead(const AppState& state, const QStringList& arguments);
