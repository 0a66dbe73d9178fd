/*
 * Turns the window's file and print commands into short-lived helpers working on one shared
 * DocumentSet. An open command goes through runOpening, which builds a DocumentOpener, runs the
 * command and then deals with texts left pending; a save command or a timer tick builds a
 * DocumentSaver. What must last from one command to the next, such as the dialog's file name and
 * the autosave minutes, stays in `files`. Printing bypasses both helpers and works on the
 * document's box directly, with the printer taken from m_printers.
 */
#include "editor/documents/DocumentFiles.h"

#include "editor/documents/DocumentPrinting.h"
#include "platform/PrintRtf.h"
#include "platform/Prompts.h"
#include "platform/RichTextBox.h"
#include "settings/AppState.h"

#include <QEvent>
#include <QPrinter>
#include <QTimer>

#include <exception>

DocumentFiles::DocumentFiles(AppState& state, Prompts& prompts, DocumentSet& documents, FilesHost& host, QObject* parent)
    : QObject(parent), m_state(state), m_prompts(prompts), m_docs(documents), m_host(host)
{
    Timer1 = new QTimer(this);
    // 60000 ms is one minute. The timer is only set up here; it runs once restartAutosave starts
    // it.
    Timer1->setInterval(60000);
    // A timer's tick is an event handler: nothing may leave it.
    connect(Timer1, &QTimer::timeout, this, [this] { Timer1_Timer(); });
}

// ---- Opening ----

// An open command that fails half way leaves the documents' change handlers working.
void DocumentFiles::runOpening(const std::function<void(DocumentOpener&)>& command)
{
    struct LowerGuardOnFailure {
        DocumentSet& docs;
        // The count at entry is the baseline, so only an exception raised since then lowers the
        // flag: 0 at entry and 1 while unwinding does. On a normal return the flag is left as the
        // opener set it.
        int uncaught = std::uncaught_exceptions();
        ~LowerGuardOnFailure()
        {
            if (std::uncaught_exceptions() > uncaught)
                docs.IgnoreTextChange = 0;
        }
    } guard{m_docs};
    DocumentOpener opener(m_state, m_prompts, m_docs, m_host, files);
    command(opener);
    // Still under the guard, so a throw while filling lowers the flag as well.
    fillWaitingTexts();
}

namespace {

// Once its widget has painted, runs its action from the event loop and goes.
class AfterFirstPaint : public QObject {
public:
    AfterFirstPaint(QWidget* painted, std::function<void()> action, QObject* parent)
        : QObject(parent), m_action(std::move(action))
    {
        painted->installEventFilter(this);
    }

    bool eventFilter(QObject* watched, QEvent* event) override
    {
        if (event->type() == QEvent::Paint) {
            // Removed at once, since a second paint could come before the deferred deletion and
            // queue the action again.
            watched->removeEventFilter(this);
            // The filter runs before the widget has handled its paint, so the action waits for the
            // event loop. The parent is the context object: the action outlives this filter but is
            // dropped if the parent goes first.
            QTimer::singleShot(0, parent(), m_action);
            deleteLater();
        }
        // False lets the paint event carry on to the widget.
        return false;
    }

private:
    std::function<void()> m_action;
};

} // namespace

void DocumentFiles::fillWaitingTexts()
{
    bool waiting = false;
    for (DocKind kind : kBothDocuments) {
        if (!m_docs[kind].text().fillPending())
            continue;
        // After a pair open that ends on the joystick tab, the macro box is hidden, so its text
        // sets `waiting` and goes in after the paint.
        if (m_host.documentBox(kind).isVisible())
            m_docs[kind].text().fillNow();
        else
            waiting = true;
    }
    // Drops the filter of an earlier open that has not seen its paint yet. The QPointer is null
    // once that filter has deleted itself, and deleting null does nothing.
    delete m_fillAfterPaint;
    if (!waiting)
        return;
    // Whatever waits when the moment comes goes in: a text replaced or emptied since was dropped with it.
    QWidget* shown = m_host.documentBox(m_host.selectedDocument()).editor()->viewport();
    m_fillAfterPaint = new AfterFirstPaint(shown, [this] {
        for (DocKind kind : kBothDocuments)
            m_docs[kind].text().fillNow();
    }, this);
}

void DocumentFiles::loadSingle(DocKind kind)
{
    runOpening([kind](DocumentOpener& o) { o.loadSingle(kind); });
}

void DocumentFiles::openPair()
{
    runOpening([](DocumentOpener& o) { o.openPair(); });
}

void DocumentFiles::OpenPreviouslySavedFiles(const QString& path)
{
    // Capturing the path by reference holds because runOpening calls the command before it
    // returns.
    runOpening([&path](DocumentOpener& o) { o.OpenPreviouslySavedFiles(path); });
}

void DocumentFiles::OpenFavouriteFile(const QString& path)
{
    runOpening([&path](DocumentOpener& o) { o.OpenFavouriteFile(path); });
}

void DocumentFiles::openRecentFile(DocKind list, int index)
{
    runOpening([list, index](DocumentOpener& o) { o.openRecentFile(list, index); });
}

void DocumentFiles::TestCommandLine()
{
    runOpening([](DocumentOpener& o) { o.TestCommandLine(); });
}

// ---- Saving ----

DocumentSaver DocumentFiles::saver() { return DocumentSaver(m_state, m_prompts, m_docs, m_host, files); }

void DocumentFiles::save() { saver().save(m_host.selectedDocument()); }

void DocumentFiles::saveAs() { saver().saveAs(m_host.selectedDocument()); }

void DocumentFiles::saveBoth() { saver().saveBoth(); }

void DocumentFiles::SaveJoystickText() { (void)saver().writeDocument(DocKind::Joystick); }

void DocumentFiles::SaveMacroText() { (void)saver().writeDocument(DocKind::Macro); }

void DocumentFiles::Timer1_Timer() { (void)saver().tick(); }

void DocumentFiles::AutoSaveFile() { saver().autoSave(); }

void DocumentFiles::EmergencySaveFiles() { saver().emergencySave(); }

void DocumentFiles::restartAutosave()
{
    files.AutoSaveMinutes = 0;
    // Starting a running timer begins a full minute anew. With the option off, the count is reset
    // but a running timer is not stopped.
    if (m_state.options.AutoSaveEnabled == 1)
        Timer1->start();
}

// ---- New ----

void DocumentFiles::newDocument(DocKind kind)
{
    // A refusal leaves the text, the file state and the autosave count as they were.
    if (!saver().confirmReplace(kind))
        return;
    m_docs.IgnoreTextChange = 1;
    m_docs[kind].setFileState(-1);
    m_host.showNewDocument(kind);
    restartAutosave();
}

// ---- Printing ----

void DocumentFiles::printerSetup() { m_printers.setUp(m_prompts); }

bool DocumentFiles::canPrint() const { return m_printers.canPrint(); }

void DocumentFiles::print(DocKind kind)
{
    RichTextBox& box = m_host.documentBox(kind);
    // An empty document ends the command silently, before any question about printers.
    if (box.TextLength() == 0)
        return;
    if (!m_printers.canPrint()) {
        m_prompts.message(QStringLiteral("I couldn't detect a printer connected to your system. Please check your printer settings."),
                          Prompts::OKOnly, Prompts::Exclamation, QStringLiteral("No printer to print to"));
        return;
    }
    const QString caption = m_host.caption(kind);
    QPrinter* printer = m_printers.printerFor(m_prompts, caption);
    if (!printer)
        return;
    QPrinter& p = *printer;
    // The question comes only for a landscape layout, and any answer but Yes prints in landscape.
    // The orientation is settled before the PrintJob is built on the printer.
    if (p.pageLayout().orientation() == QPageLayout::Landscape
        && m_prompts.message(QStringLiteral("Your printer is setup to print in Landscape. Would you like me to set it up to print your "
                                            "file in Portrait first before I print this file?"),
                             Prompts::YesNo, Prompts::Question, QStringLiteral("Change orientation to Portrait?"))
            == Prompts::Yes)
        p.setPageOrientation(QPageLayout::Portrait);
    m_host.setStatus(QStringLiteral("Printing ") + caption);
    PrintJob job(p);
    const char* tag = kind == DocKind::Joystick ? "mnuFilePrintJoystick_Click" : "mnuFilePrintMacro_Click";
    // A false result replaces the "Printing" status, so the line does not go on claiming that a
    // job is running.
    if (!printWithHeader(box, job, caption, QDate::currentDate(), m_state.lastError, QLatin1String(tag))) {
        m_host.setStatus(caption + QStringLiteral(" not printed"));
        return;
    }
    m_host.setStatus(QStringLiteral("Finished printing ") + caption);
}
