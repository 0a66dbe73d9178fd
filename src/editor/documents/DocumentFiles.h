#pragma once

#include "document/DocumentSet.h"
#include "editor/documents/DocumentOpening.h"
#include "editor/documents/DocumentSaving.h"
#include "platform/DefaultPrinter.h"

#include <QObject>
#include <QPointer>
#include <QString>
#include <functional>

class Prompts;
class QPrinter;
class QTimer;
class RichTextBox;
struct AppState;

// What the file commands need of the editor window besides the documents: its tabs, its status line
// and the routines of its other parts that opening, saving and a new document run.
class FilesHost : public OpeningHost, public SavingHost {
public:
    // The message line of the status bar, for opening, saving and printing alike.
    void setStatus(const QString& text) override = 0;
    // The window's side of a new, empty document, after its file state became -1: the box emptied in the
    // text font and colours, its name and caption "untitled", the undo items reset, its tab selected, the
    // macro panel cleared for a macro file and the status line told.
    virtual void showNewDocument(DocKind kind) = 0;
    // The box that shows a document, and the caption of its tab.
    virtual RichTextBox& documentBox(DocKind kind) = 0;
    virtual QString caption(DocKind kind) const = 0;
};

// The editor's files: the open commands, Save, Save as, Save both, the autosave timer and the emergency
// save, New and the print commands, over the documents; the window shows what they did through FilesHost.
class DocumentFiles : public QObject {
    Q_OBJECT
public:
    DocumentFiles(AppState& state, Prompts& prompts, DocumentSet& documents, FilesHost& host,
                  QObject* parent = nullptr);

    // Opening; with a path, that file without the dialog.
    void loadSingle(DocKind kind);
    void openPair();
    void OpenPreviouslySavedFiles(const QString& path);
    void OpenFavouriteFile(const QString& path);
    // Recent file `index` (1-based) of a recent-file submenu.
    void openRecentFile(DocKind list, int index);
    // Empties StartupCommandLine when nothing stands at its path.
    void TestCommandLine();

    // Save, Save as (of the selected tab's document) and Save both; the document's state tells the outcome.
    void save();
    void saveAs();
    void saveBoth();
    void SaveJoystickText();
    void SaveMacroText();
    void AutoSaveFile();
    void EmergencySaveFiles();

    // A new, empty document in place of the one of that kind (after the save question).
    void newDocument(DocKind kind);

    // The print dialog on the printer printing uses.
    void printerSetup();
    // Whether anything can be printed (Printer set-up is disabled otherwise).
    bool canPrint() const;
    void print(DocKind kind);
    // The printer of the print commands: the system's default printer, or the one given (a test's PDF
    // printer, which then counts as the one installed printer).
    void setPrinter(QPrinter* printer) { m_printers.setPrinter(printer); }

    // The autosave timer, one tick a minute; restartAutosave counts from zero and runs it when autosave is on.
    QTimer* Timer1 = nullptr;
    void Timer1_Timer();
    void restartAutosave();

    FileCommandState files;

private:
    void runOpening(const std::function<void(DocumentOpener&)>& command);
    // A text an open left waiting (the hidden partner of a pair) goes in right after the shown document's
    // first paint, unless something used it sooner; one in a box already in view goes in at once.
    void fillWaitingTexts();
    QPointer<QObject> m_fillAfterPaint;
    DocumentSaver saver();

    AppState& m_state;
    Prompts& m_prompts;
    DocumentSet& m_docs;
    FilesHost& m_host;
    DefaultPrinter m_printers;
};
