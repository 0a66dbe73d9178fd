/*
 * Writes the joystick and macro documents to disk as plain text, with an optional backup and a
 * coloured copy. Save and Save as meet in writeDocument, going through the dialog loop of
 * chooseAndWrite when a path is needed; the autosave has its own loop without questions and shares
 * only the last steps, writeBackup and finishWrite. The commands return no result: finishWrite
 * sets the document's file state to 0, and confirmReplace reads that state to learn whether a save
 * went through.
 */
#include "editor/documents/DocumentSaving.h"

#include "editor/colouring/DocumentColouring.h"
#include "platform/ProcessRunner.h"
#include "platform/Prompts.h"
#include "platform/files/DiskFile.h"
#include "platform/files/TextFile.h"
#include "settings/AppState.h"

#include <QDir>
#include <QFileInfo>

#include <exception>

namespace {

// The row order must match the numbers of DocKind, because kindInfo uses the enum value as the
// index. The extensions are member pointers, so each use reads them from the Hardware at hand and
// the table needs no change when the stick does.
const DocumentKindInfo kKinds[] = {
    {1, &Hardware::JoystickExtension, &Hardware::MacroExtension, "Joystick file (*.",
     "|F22 joystick file (*.f22) |*.f22|F16 joystick file (*.b50) |*.b50|FCS joystick file (*.adv) |*.adv|All files (*.*)|*.*",
     "joystick file"},
    {2, &Hardware::MacroExtension, &Hardware::JoystickExtension, "Macro file (*.",
     "|F22 macro file(*.m22) |*.m22|F16 macro file(*.m50) |*.m50|FCS macro file(*.mdf) |*.mdf|All files (*.*)|*.*",
     "macro file"},
};

// A copy's folder may have been removed since start-up; a missing folder should not fail the save.
void makeFolderOf(const QString& path) { QDir().mkpath(QFileInfo(path).absolutePath()); }

} // namespace

const DocumentKindInfo& kindInfo(DocKind kind) { return kKinds[static_cast<int>(kind)]; }

// Whatever isn't 1 counts as the macro tab, 0 and negative numbers included.
DocKind documentOfTab(int tab) { return tab == 1 ? DocKind::Joystick : DocKind::Macro; }

bool isReadOnlyFile(const QString& path)
{
    // A missing file counts as writable, so saving under a new name isn't refused.
    const QFileInfo info(path);
    return info.exists() && !(info.permissions() & QFileDevice::WriteOwner);
}

QString saveAsFilter(DocKind kind, const Hardware& hw)
{
    // The head ends in an open "(*." and the tail begins with "|", so the pieces join without
    // gaps. With the extension f22 the list starts "Joystick file (*.f22)|*.f22|F22 joystick file
    // (*.f22) |*.f22", this hardware's own entry first.
    const DocumentKindInfo& k = kindInfo(kind);
    const QString& ext = hw.*k.extension;
    return QLatin1String(k.filterHead) + ext + QStringLiteral(")|*.") + ext + QLatin1String(k.filterTail);
}

QString offeredSaveName(const QString& lastChosen, const QString& thisExtension, const QString& otherExtension)
{
    // Compares the last three characters without the dot: with m22 as this extension and f22 as
    // the other, "duel.f22" becomes "duel.m22", while "duel.txt" and names shorter than three
    // characters come back unchanged.
    if (lastChosen.size() >= 3 && lastChosen.right(3) == otherExtension)
        return lastChosen.left(lastChosen.size() - 3) + thisExtension;
    return lastChosen;
}

SaveTargets saveTargets(const AppState& state, const QString& path, const QString& fileName)
{
    SaveTargets t;
    // Taken over as it is, so a relative path stays relative; autoSave tests for that.
    t.document = path;
    if (state.options.CreateBackup == 1)
        t.backup = ProcessRunner::childPath(state.BackupFolder, fileName);
    t.coloured = ProcessRunner::childPath(state.RtfFolder, fileName);
    return t;
}

int firstLineNot1252(const QString& text)
{
    const qsizetype i = TextFile::firstUnencodable(text);
    // Lines count from 1, so 0 is free to mean "none" and callers can use the result as a
    // condition.
    return i < 0 ? 0 : TextFile::lineOfIndex(text, i);
}

bool writePlainFile(const QString& path, const QString& text, QString* error) { return TextFile::write(path, text, error); }

bool writeRichFile(const QString& path, const QString& rtf, QString* error)
{
    // Latin-1 is enough only because RTF escapes other characters; raw text passed in here would
    // lose what lies outside Latin-1.
    return DiskFile::writeBytes(path, rtf.toLatin1(), error);
}

// Only references are kept, so all five objects must outlive the saver.
DocumentSaver::DocumentSaver(AppState& state, Prompts& prompts, DocumentSet& documents, SavingHost& host,
                             FileCommandState& files)
    : m_state(state), m_prompts(prompts), m_host(host), m_docs(documents), m_files(files)
{
}

bool confirmCharacters(Prompts& prompts, const QString& fileName, const QString& text)
{
    const int line = firstLineNot1252(text);
    if (line == 0)
        return true;
    return prompts.message(fileName
                               + QStringLiteral(" holds characters that a Windows-1252 file can't store (the first is on line %1). "
                                                "They will be saved as \"?\". Save anyway?")
                                     .arg(line),
                           Prompts::YesNo, Prompts::Question, QStringLiteral("Characters that can't be saved"))
        == Prompts::Yes;
}

bool DocumentSaver::confirmCharacters(DocKind kind)
{
    // The leading :: reaches the free function; without it the lookup would stop at this member,
    // which takes one argument.
    return ::confirmCharacters(m_prompts, m_docs[kind].fileName(), m_docs[kind].text().Text());
}

void DocumentSaver::refuseReadOnly(const QString& path)
{
    m_prompts.message(path + QStringLiteral(" is read only. You'll need to save it elsewhere using the Save As routine. "
                                            "I'll run this for you now."),
                      Prompts::OKOnly, Prompts::Information, QStringLiteral("Can't save Read Only file"));
}

void DocumentSaver::save(DocKind kind)
{
    // Asked before a path is looked at, so a refusal leaves the file and the document's name as
    // they were.
    if (!confirmCharacters(kind))
        return;
    // An untitled document has a placeholder path too, so the name has to be tested; the path
    // alone wouldn't show that the user never chose one.
    if (isUntitled(m_docs[kind].fileName())) {
        chooseAndWrite(kind);
        return;
    }
    const QString path = m_docs[kind].filePath();
    if (isReadOnlyFile(path)) {
        refuseReadOnly(path);
        chooseAndWrite(kind);
        return;
    }
    // The failure has already been shown by writeDocument, so the dialog opens without a second
    // message.
    if (!writeDocument(kind))
        chooseAndWrite(kind);
}

void DocumentSaver::saveAs(DocKind kind)
{
    // Asked once, outside the dialog loop, so trying another name doesn't repeat the question.
    if (confirmCharacters(kind))
        chooseAndWrite(kind);
}

void DocumentSaver::chooseAndWrite(DocKind kind)
{
    const DocumentKindInfo& k = kindInfo(kind);
    const QString& ext = m_state.hardware.*k.extension;
    try {
        // A failed write reports itself and comes back to the dialog, until a write succeeds or the
        // user cancels.
        for (;;) {
            Prompts::FileDialog d;
            d.folder = m_state.fileLocations.ProgramFilesPath;
            d.filter = saveAsFilter(kind, m_state.hardware);
            d.fileName = offeredSaveName(m_files.DialogFileName, ext, m_state.hardware.*k.otherExtension);
            const std::optional<QString> chosen = m_prompts.saveFile(d);
            if (!chosen || chosen->isEmpty())
                return;
            const QString path = ProcessRunner::withDefaultExtension(*chosen, ext);
            // Stored before the checks and the write, so the next round of the loop offers the
            // path just tried. The other document's dialog starts from it as well, with the
            // extension swapped.
            m_files.DialogFileName = path;
            const QString name = QFileInfo(path).fileName();
            // A read-only file is never replaced, whatever the overwrite question would be answered.
            if (isReadOnlyFile(path)) {
                refuseReadOnly(path);
                // Goes back to the dialog, whereas a No to the overwrite question below ends the
                // command with the document's path unchanged.
                continue;
            }
            // Both kinds ask before replacing another file.
            if (QFileInfo::exists(path)
                && m_prompts.message(name + QStringLiteral(" already exists. Do you want me to overwrite this file?"),
                                     Prompts::YesNo, Prompts::Question, QStringLiteral("OK to overwrite exisiting file?"))
                    == Prompts::No)
                return;
            // writeDocument and its failure message take the path from the document, so the new
            // one must be set first.
            m_docs[kind].setFile(path, name);
            const bool written = writeDocument(kind);
            // Runs after a failed write too, since setFile has already changed the name.
            m_host.setCaption(kind, m_docs[kind].fileName());
            if (written)
                return;
        }
    } catch (const std::exception& e) {
        // An exception ends the command; only a write that returns false leads back to the dialog.
        m_state.recordError(QStringLiteral("mnuFileSaveAs_Click"), QString::fromLocal8Bit(e.what()));
        m_host.setStatus(QStringLiteral("Warning: File not saved."));
    }
}

bool DocumentSaver::writeDocument(DocKind kind)
{
    // Read once, so the document and its backup get the same text.
    const QString text = m_docs[kind].text().Text();
    const SaveTargets t = saveTargets(m_state, m_docs[kind].filePath(), m_docs[kind].fileName());
    QString error;
    // The document goes first: when it fails, the old backup, the undo history and the modified
    // state are all left alone.
    if (!writePlainFile(t.document, text, &error)) {
        reportWriteFailure(kind, error);
        return false;
    }
    writeBackup(kind, t, text, "SaveJoystickText", "SaveMacroText");
    finishWrite(kind, t.document, m_state.options.UndoClearOnSave == 1, true);

    if (kind == DocKind::Macro && m_files.SavingOnExit == 0) {
        // The list update moves the caret; a user looking at the macro file keeps the selection.
        Document& macro = m_docs[DocKind::Macro];
        // The selection and the mark have to be read before the two list routines below run.
        const bool macroInFront = m_host.selectedDocument() == DocKind::Macro;
        const int start = macroInFront ? macro.text().SelStart() : 0;
        const int length = macroInFront ? macro.text().SelLength() : 0;
        const std::optional<Document::ShownMark> shown = macroInFront ? macro.standingMark() : std::nullopt;
        if (m_host.macroSaveOption(0))
            m_host.updateMacroList();
        // With an empty joystick text there is nothing to identify macros in, so the step is
        // skipped even when its option is on.
        if (!m_docs[DocKind::Joystick].text().Text().isEmpty() && m_host.macroSaveOption(1))
            m_host.identifyMacros();
        if (macroInFront) {
            macro.text().setSelStart(start);
            macro.text().setSelLength(length);
            // The document records a caret and selection of its own besides the box's; restoring
            // just the box could leave the two apart.
            macro.setInsertPos(start);
            macro.setSelLength(length);
            // A definition the list showed is still only shown; the user's own selection is theirs.
            if (shown)
                macro.setShownMark(*shown);
            else
                macro.dropShownSelection();
        }
    }
    return true;
}

// The backup copy is a spare: when it cannot be written the save still counts, and the failure is
// recorded.
void DocumentSaver::writeBackup(DocKind kind, const SaveTargets& t, const QString& text, const char* joystickTag,
                                const char* macroTag)
{
    // saveTargets leaves the path empty both when backups are off and when the name is unusable.
    // Testing the option first means an empty path below can only be the second case, which is
    // recorded.
    if (m_state.options.CreateBackup != 1)
        return;
    const QString tag = QLatin1String(kind == DocKind::Joystick ? joystickTag : macroTag);
    if (t.backup.isEmpty()) {
        m_state.recordError(tag, QStringLiteral("No backup copy for the name ") + m_docs[kind].fileName());
        return;
    }
    // The result isn't checked: if the folder can't be made, the write below fails and is
    // recorded.
    makeFolderOf(t.backup);
    QString error;
    if (!writePlainFile(t.backup, text, &error))
        m_state.recordError(tag, t.backup + QStringLiteral(": ") + error);
}

void DocumentSaver::finishWrite(DocKind kind, const QString& path, bool undoReset, bool markSaved)
{
    // The two flags are separate because the callers differ: writeDocument resets the undo history
    // by option and marks the document saved, while autoSave keeps the history and marks only
    // titled documents.
    if (undoReset)
        m_host.resetUndo(kind);
    m_host.addRecentFile(kind, path);
    m_host.setStatus(path + QStringLiteral(" saved successfully."));
    if (markSaved) {
        m_docs[kind].setFileState(0);
        m_host.updateSavedIcon();
    }
    // Done for a document that stays marked as modified, too.
    Colouring::writeColouredCopy(m_state, m_docs[kind]);
}

// The message promises the Save As dialog but doesn't open it. save() and chooseAndWrite() do so
// when writeDocument returns false, and another caller of writeDocument has to keep the promise
// itself.
void DocumentSaver::reportWriteFailure(DocKind kind, const QString& error)
{
    m_prompts.message(QStringLiteral("I had a problem saving your file, so let's try and work out what went wrong. I was trying to "
                                     "save your file with this path: ")
                          + m_docs[kind].filePath() + QStringLiteral(", and the error message generated by the system was: ") + error
                          + QStringLiteral(". I suggest that you make sure that you've setup your File Locations correctly in "
                                           "Preferences. In the meantime, I'll take you to the File Save As routine to make "
                                           "sure that your file is correctly saved."),
                      Prompts::OKOnly, Prompts::Exclamation, QStringLiteral("Error generated when trying to save your file"));
}

void DocumentSaver::saveBoth()
{
    const DocKind remembered = m_host.selectedDocument();
    // Each document is selected before its save, so questions and dialogs appear with the right
    // one in front, and updateSavedIcon, which works on the selected tab, reaches it. Unmodified
    // documents are written as well.
    m_host.selectDocument(DocKind::Joystick);
    save(DocKind::Joystick);
    m_host.selectDocument(DocKind::Macro);
    save(DocKind::Macro);
    m_host.selectDocument(remembered);
}

void DocumentSaver::emergencySave()
{
    try {
        saveBoth();
    } catch (...) {
        // Whatever failed, the report below still goes out.
    }
    m_prompts.message(QStringLiteral("The save routine was called successfully I think, so you should be alright. However, I "
                                     "recommend you keep pressing the Yes button to try and get stable control back to Tarvik "
                                     "Two. If you can get back into Tarvik Two (it may take several presses of the Yes button) "
                                     "then you should be OK to continue."),
                      Prompts::OKOnly, Prompts::Information, QStringLiteral("Tarvik Two - Emergency file save procedure executed"));
}

bool DocumentSaver::tick()
{
    int& minutes = m_files.AutoSaveMinutes;
    ++minutes;
    // With AutoSaveTime 5, four calls count 1 to 4 and return false, and the fifth saves. At 0 or
    // below, each call saves.
    if (minutes < m_state.options.AutoSaveTime)
        return false;
    // Reset before the save, so the count starts again even if autoSave throws.
    minutes = 0;
    autoSave();
    return true;
}

void DocumentSaver::autoSave()
{
    // Problems are recorded without a message box, and `continue` lets the macro file have its
    // turn when the joystick file fails.
    for (DocKind kind : {DocKind::Joystick, DocKind::Macro}) {
        if (m_docs[kind].fileState() != 1)
            continue;
        const QString text = m_docs[kind].text().Text();
        const SaveTargets t = saveTargets(m_state, m_docs[kind].filePath(), m_docs[kind].fileName());
        const QString tag = QStringLiteral("AutoSaveFile");
        // Without a folder for the user's files an untitled path is relative: it would land in whatever
        // folder the program was started from.
        if (QFileInfo(t.document).isRelative()) {
            m_state.recordError(tag, t.document + QStringLiteral(": not autosaved, the path is not absolute"));
            continue;
        }
        // Nobody is there to answer the question Save asks; the user decides at the next Save.
        if (const int line = firstLineNot1252(text)) {
            m_state.recordError(tag, t.document
                                         + QStringLiteral(": not autosaved, line %1 holds characters a Windows-1252 file can't store")
                                               .arg(line));
            continue;
        }
        QString error;
        if (!writePlainFile(t.document, text, &error)) {
            m_state.recordError(tag, t.document + QStringLiteral(": ") + error);
            continue;
        }
        writeBackup(kind, t, text, "AutoSaveFile", "AutoSaveFile");
        // An untitled document written to its placeholder path is still unsaved: it keeps its
        // modified state so that closing asks about it.
        finishWrite(kind, t.document, false, !isUntitled(m_docs[kind].fileName()));
    }
}

bool DocumentSaver::confirmReplace(DocKind kind)
{
    if (m_docs[kind].fileState() != 1)
        return true;
    // Taken before the save, which may rename the document, so both messages use the same name.
    const QString name = m_docs[kind].fileName();
    const Prompts::Answer answer
        = m_prompts.message(name + QStringLiteral(" has changed and isn't saved. Do you want to save it first?"), Prompts::YesNoCancel,
                            Prompts::Question, QStringLiteral(" Save ") + name + QStringLiteral(" now?"));
    // Cancel stops the replacement; No falls through to the end and returns true, giving up the
    // changes.
    if (answer == Prompts::Cancel)
        return false;
    if (answer == Prompts::Yes) {
        m_host.selectDocument(kind);
        save(kind);
        // save() returns nothing, so the state tells: it is still 1 after a cancelled dialog, a
        // refused character question or a No to overwriting, and the replacement is then called
        // off.
        if (m_docs[kind].fileState() == 1) {
            m_prompts.message(name + QStringLiteral(" wasn't saved, so I won't continue to load up a new ")
                                  + QLatin1String(kindInfo(kind).newWhat)
                                  + QStringLiteral(" just in case you pressed the cancel button by accident."),
                              Prompts::OKOnly, Prompts::Exclamation, QStringLiteral("Hmmm...let me think..."));
            return false;
        }
    }
    return true;
}
