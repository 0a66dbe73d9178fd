#include "editor/documents/DocumentOpening.h"

#include "editor/documents/CopyReadAhead.h"
#include "editor/documents/FileReading.h"

#include "platform/BusyPointer.h"
#include "platform/Prompts.h"
#include "platform/ProcessRunner.h"
#include "platform/Rtf.h"
#include "platform/files/DiskFile.h"
#include "platform/Twips.h"
#include "settings/AppState.h"
#include "settings/RememberedLists.h"
#include "shell/Mum.h"

#include <QDir>

#include <future>

using namespace FileOpening;

namespace {

const QString kNoJoystickPartner = QStringLiteral(
    "I couldn't find a joystick file associated with this macro file. Either this is because it has a different "
    "name, is located in a different directory,or it does not exist.");
const QString kNoMacroPartner = QStringLiteral(
    "I couldn't find a macro file associated with this joystick file. Either this is because it has a different "
    "name, is located in a different directory, or it does not exist. If you know that this joystick file doesn't "
    "use a macro file, next time, open up the single file on its own. And whilst I've got your attention, how 'bout "
    "spending some of that beer money on me for once. I want some RAM .... and a beer ... ");

// The layout indent (20 pixels) on every paragraph of a coloured copy, as the layout refresh would give
// it. Copies written by the editor carry it already; giving it here spares a pass over the whole box.
void withLayoutIndent(Rtf::Document& rich)
{
    constexpr int kLayoutIndentTwips = Twips::fromPixels(20);
    for (Rtf::Paragraph& p : rich.paragraphs)
        p.indentTwips = kLayoutIndentTwips;
}

} // namespace

DocumentOpener::DocumentOpener(AppState& state, Prompts& prompts, DocumentSet& documents, OpeningHost& host,
                               FileCommandState& files, FileLocator locate)
    : m_state(state), m_prompts(prompts), m_host(host), m_docs(documents), m_files(files), m_locate(std::move(locate))
{
}

// Selects a document unless it is selected already; selecting runs the tab strip's click.
void DocumentOpener::showDocument(DocKind kind)
{
    if (m_host.selectedDocument() != kind)
        m_host.selectDocument(kind);
}

// The loaded file heads its recent list.
void DocumentOpener::addRecent(DocKind kind)
{
    if (kind == DocKind::Joystick)
        UpdateRecentJFMenuList(m_state, m_docs[kind].filePath());
    else
        UpdateRecentMFMenuList(m_state, m_docs[kind].filePath());
}

// A loaded document is saved, has nothing to undo and its insertion point at the start.
void DocumentOpener::markLoaded(DocKind kind)
{
    m_docs[kind].setFileState(0);
    m_host.resetUndo(kind);
    m_host.updateSavedIcon();
    m_docs[kind].setInsertPos(0);
}

// The question before a modified document is replaced. False: the command ends.
bool DocumentOpener::askToSave(DocKind kind, const char* warningWhat)
{
    if (m_docs[kind].fileState() != 1)
        return true;
    const QString name = m_docs[kind].fileName();
    const QString what = kind == DocKind::Joystick ? QStringLiteral("joystick file") : QStringLiteral("macro file");
    const Prompts::Answer a = m_prompts.message(
        name + QStringLiteral(" has changed and isn't saved. Do you want to save it before opening a different ")
            + what + u'?',
        Prompts::YesNoCancel, Prompts::Question, QStringLiteral(" Save ") + name + QStringLiteral(" now?"));
    if (a == Prompts::Cancel)
        return false;
    if (a != Prompts::Yes)
        return true;
    showDocument(kind);
    m_host.save();
    if (m_docs[kind].fileState() != 1)
        return true;
    m_prompts.message(m_docs[kind].fileName()
                          + QStringLiteral(" wasn't saved, so I won't continue to load up a new ")
                          + QLatin1String(warningWhat)
                          + QStringLiteral(" just in case you pressed the cancel button by accident."),
                      Prompts::OKOnly, Prompts::Exclamation, QStringLiteral("Hmmm...let me think..."));
    return false;
}

// A file that cannot be read is refused before anything changes, so the document keeps its text and
// name and a later Save cannot write the old text over that file.
bool DocumentOpener::readFile(const QString& path, QString* text)
{
    std::optional<QString> read = readOpenedText(m_prompts, path);
    if (!read)
        return false;
    *text = std::move(*read);
    return true;
}

// The coloured copy in the Rtf folder is used only when its text is exactly the file's; otherwise the
// plain text is loaded, laid out and, when set, coloured (for a partner, `later`, into its box when first used).
void DocumentOpener::colouredCopyStep(DocKind kind, const QString& name, const QString& fileText, bool later)
{
    colouredCopyStep(kind, fileText, later, CopyReadAhead::take(ProcessRunner::childPath(m_state.RtfFolder, name)));
}

void DocumentOpener::colouredCopyStep(DocKind kind, const QString& fileText, bool later,
                                      std::optional<Rtf::Document> copy)
{
    if (copy && copy->hasPlainText(fileText)) {
        Rtf::Document& rich = *copy;
        withLayoutIndent(rich);
        if (later) {
            // Its caret goes to the start as it goes in.
            m_docs[kind].setTextRichLater(std::move(rich));
            return;
        }
        m_docs[kind].setTextRich(rich);
        m_docs[kind].text().setSelStart(0);
        return;
    }
    // Laying out and colouring a whole file keeps the user waiting.
    const BusyPointer busy;
    if (m_state.colours.ApplyColoursOnFileOpen != 0 && !m_docs[kind].isProtected() && !fileText.isEmpty()) {
        // Its coloured copy is written now; the partner not shown is filled when first used.
        m_host.reformatAndColour(kind, fileText, later);
        return;
    }
    m_docs[kind].text().setText(fileText);
    m_host.reformat();
    if (m_state.colours.ApplyColoursOnFileOpen != 0)
        m_host.applyColours(kind);
}

// The handed-over file, else the open dialog in the folder of the user's files. False: cancelled.
bool DocumentOpener::chooseFile(Prompts::FileDialog d, const QString& dialogStatus, QString* path, QString* name)
{
    if (m_byPath) {
        *path = *m_byPath;
        *name = fileTitle(*m_byPath);
        return true;
    }
    if (!dialogStatus.isEmpty())
        m_host.setStatus(dialogStatus);
    d.folder = m_state.fileLocations.ProgramFilesPath;
    d.fileName = m_files.DialogFileName;
    const std::optional<QString> chosen = m_prompts.openFile(d);
    if (!chosen)
        return false;
    // The dialog lists FIFOs and devices too, and takes a typed name of anything.
    if (!regularFileOrSaySo(m_prompts, *chosen))
        return false;
    m_files.DialogFileName = *chosen;
    *path = *chosen;
    *name = fileTitle(*chosen);
    return true;
}

void DocumentOpener::loadSingle(DocKind kind, const std::optional<QString>& byPath)
{
    const ByPath handedOver(m_byPath, byPath);
    const bool joystick = kind == DocKind::Joystick;
    if (!askToSave(kind, joystick ? "joystick file" : "macro file"))
        return;
    if (!joystick)
        m_host.setStatus(QStringLiteral("Opening file"));

    Prompts::FileDialog d;
    d.filter = joystick ? joystickLoadFilter(m_state.hardware.JoystickExtension)
                        : macroLoadFilter(m_state.hardware.MacroExtension);
    QString path;
    QString name;
    if (!chooseFile(d, joystick ? QStringLiteral("Opening joystick file") : QString(), &path, &name))
        return;

    QString text;
    if (!readFile(path, &text))
        return;
    m_docs[kind].setFile(path, name);
    if (joystick)
        loadJoystickFromPath(text);
    else
        loadMacroFromPath(text);
}

void DocumentOpener::loadJoystickFromPath(const QString& text)
{
    const QString name = m_docs[DocKind::Joystick].fileName();
    m_host.setCaption(DocKind::Joystick, name);
    m_docs.IgnoreTextChange = 1;
    addRecent(DocKind::Joystick);
    showDocument(DocKind::Joystick);
    colouredCopyStep(DocKind::Joystick, name, text);
    m_host.setCaption(DocKind::Joystick, name);
    showDocument(DocKind::Joystick);
    markLoaded(DocKind::Joystick);
    m_docs[DocKind::Joystick].text().setSelStart(0);
    m_host.clearMacroTicks();
    m_docs.IgnoreTextChange = 0;
}

void DocumentOpener::loadMacroFromPath(const QString& text)
{
    const QString name = m_docs[DocKind::Macro].fileName();
    m_host.setCaption(DocKind::Macro, name);
    m_docs.IgnoreTextChange = 1;
    showDocument(DocKind::Macro);
    if (!m_host.macroPanelShown())
        m_host.showMacroPanel();
    m_host.repaint();
    m_host.clearMacroList();
    m_host.setMacroListSource(name);
    m_host.analyseMacroFile();
    colouredCopyStep(DocKind::Macro, name, text);
    addRecent(DocKind::Macro);
    markLoaded(DocKind::Macro);
    m_host.setStatus(QStringLiteral("Finished"));
    showDocument(DocKind::Macro);
    m_docs[DocKind::Macro].text().setSelStart(0);
    m_host.clearMacroTicks();
    m_docs.IgnoreTextChange = 0;
}

void DocumentOpener::openPair(const std::optional<QString>& byPath)
{
    const ByPath handedOver(m_byPath, byPath);
    if (!askToSave(DocKind::Joystick, "macro file") || !askToSave(DocKind::Macro, "macro file"))
        return;
    m_host.setStatus(QStringLiteral("Opening joystick and associated macro file together ...."));

    Prompts::FileDialog d;
    d.filter = pairOpenFilter(m_state.hardware.JoystickExtension, m_state.hardware.MacroExtension);
    d.title = QStringLiteral("Select the joystick file or the macro file - I'll open both of them");
    QString path;
    QString name;
    if (!chooseFile(d, QString(), &path, &name))
        return;

    m_docs.IgnoreTextChange = 1;
    m_host.repaint();
    switch (pairKind(name)) {
    case FileKind::Macro:
        openFromPicked(DocKind::Macro, path, name);
        break;
    case FileKind::Joystick:
        openFromPicked(DocKind::Joystick, path, name);
        break;
    case FileKind::Unrecognised:
        refuseExtension();
        break;
    }
}

// The pair open from its picked file: the picked file loads first, its partner second.
void DocumentOpener::openFromPicked(DocKind picked, const QString& path, const QString& name)
{
    const bool joystick = picked == DocKind::Joystick;
    const DocKind other = joystick ? DocKind::Macro : DocKind::Joystick;
    QString text;
    if (!readFile(path, &text)) {
        m_docs.IgnoreTextChange = 0;
        return;
    }
    showDocument(picked);
    m_docs[picked].setFile(path, name);
    if (joystick) {
        loadJoystickOfPair(text);
        m_host.setStatus(QStringLiteral("Looking for associated macro file"));
        showDocument(DocKind::Macro);
        m_host.repaint();
    } else {
        loadMacroOfPair(text, false);
        showDocument(DocKind::Joystick);
    }

    // The joystick box holds the file's text now, whichever way it was loaded.
    const Partner partner = joystick ? findMacroPartner(path, text, m_locate)
                                     : findJoystickPartner(path, m_locate);
    QString partnerText;
    const QString notOpened = joystick ? QStringLiteral("Macro file not opened") : QStringLiteral("Joystick file not opened");
    if (partner.source == PartnerSource::None) {
        m_host.setStatus(notOpened);
        m_prompts.message(joystick ? kNoMacroPartner : kNoJoystickPartner, Prompts::OKOnly, Prompts::Information,
                          joystick ? QStringLiteral("Couldn't find associated macro file")
                                   : QStringLiteral("Couldn't find associated joystick file"));
    }
    if (partner.source == PartnerSource::None || !readFile(partner.path, &partnerText)) {
        m_docs.IgnoreTextChange = 0;
        if (joystick) {
            m_host.clearMacroTicks();
            // The caret goes to the name of the last MDEF statement, where the user can mend it.
            m_docs[DocKind::Joystick].setInsertPos(partner.insertPos);
        }
        showDocument(picked);
        // The tab switch wrote its editing text; what became of the partner stays in view.
        if (partner.source == PartnerSource::None)
            m_host.setStatus(notOpened);
        return;
    }
    m_docs[other].setFile(partner.path, fileTitle(partner.path));
    if (joystick) {
        loadMacroOfPair(partnerText, partner.source == PartnerSource::Mdef);
    } else {
        loadJoystickOfPair(partnerText);
        showDocument(DocKind::Macro);
    }
    finishPair();
}

void DocumentOpener::loadJoystickOfPair(const QString& text)
{
    const QString name = m_docs[DocKind::Joystick].fileName();
    m_host.setCaption(DocKind::Joystick, name);
    colouredCopyStep(DocKind::Joystick, name, text);
    addRecent(DocKind::Joystick);
    markLoaded(DocKind::Joystick);
}

// The MDEF form leaves a hidden macro panel hidden: the user chose the pair by its joystick file.
void DocumentOpener::loadMacroOfPair(const QString& text, bool mdefForm)
{
    const QString name = m_docs[DocKind::Macro].fileName();
    if (!mdefForm) {
        if (!m_host.macroPanelShown())
            m_host.showMacroPanel();
        m_host.repaint();
    }
    m_host.clearMacroList();
    m_host.setMacroListSource(name);
    m_host.setCaption(DocKind::Macro, name);
    // The coloured copy is read and parsed on a worker while the macro list is made from the file: the
    // two share nothing, and the copy is only compared and kept once both are done. A copy read ahead at
    // start (the macro file on the command line) is taken instead, after the list.
    const QString copyPath = ProcessRunner::childPath(m_state.RtfFolder, name);
    std::future<std::optional<Rtf::Document>> copy =
        CopyReadAhead::pending(copyPath)
            ? std::async(std::launch::deferred, [copyPath] { return CopyReadAhead::take(copyPath); })
            : std::async(std::launch::async, CopyReadAhead::readNow, copyPath);
    m_host.analyseMacroFile();
    m_host.setStatus(QStringLiteral("Finished opening up macro file and extracting macros from it"));
    colouredCopyStep(DocKind::Macro, text, true, copy.get());
    addRecent(DocKind::Macro);
    markLoaded(DocKind::Macro);
}

void DocumentOpener::refuseExtension()
{
    m_host.setStatus(QStringLiteral("Your file extensions may need adjusting in Preferences"));
    m_prompts.message(unrecognisedExtensionMessage(m_state.hardware.JoystickExtension, m_state.hardware.MacroExtension),
                      Prompts::OKOnly, Prompts::NoIcon);
    m_host.showPreferences();
    if (m_state.changeFlags.FontChanged == 1)
        m_host.fontWasChanged();
    m_host.setStatus(QStringLiteral("Files not opened"));
    m_docs.IgnoreTextChange = 0;
}

void DocumentOpener::finishPair()
{
    m_docs[DocKind::Macro].setInsertPos(0);
    // A macro text still waiting gets its caret at the start as it goes in.
    if (!m_docs[DocKind::Macro].text().fillPending())
        m_docs[DocKind::Macro].text().setSelStart(0);
    m_docs[DocKind::Joystick].setInsertPos(0);
    m_docs[DocKind::Joystick].text().setSelStart(0);
    showDocument(DocKind::Joystick);
    m_docs.IgnoreTextChange = 0;
    m_host.setStatus(QStringLiteral("Done"));
    if (m_state.options.CheckIdentifyOK == 1)
        m_host.identifyMacrosUsed();
    else
        m_host.clearMacroTicks();
}

// Both openers take the name from the path (a bare name is its own title).
void DocumentOpener::OpenPreviouslySavedFiles(const QString& path)
{
    if (!m_host.singleFileOnly())
        openPair(path);
    else
        OpenFavouriteFile(path);
}

void DocumentOpener::OpenFavouriteFile(const QString& path)
{
    loadSingle(isMacroFileName(fileTitle(path)) ? DocKind::Macro : DocKind::Joystick, path);
}

void DocumentOpener::openRecentFile(DocKind list, int index)
{
    const RecentFiles& r = m_state.recentFiles;
    const QStringList& paths = list == DocKind::Joystick ? r.RecentJFPaths : r.RecentMFPaths;
    const int count = list == DocKind::Joystick ? r.JFArrayNum : r.MFArrayNum;
    if (index < 1 || index > count || index > paths.size())
        return;
    const QString path = paths[index - 1];
    if (!regularFileOrSaySo(m_prompts, path))
        return;
    OpenPreviouslySavedFiles(path);
}

void DocumentOpener::TestCommandLine()
{
    QString& line = m_state.StartupCommandLine;
    line = absoluteCommandLinePath(line, QDir::currentPath());
    // Only a path where nothing stands is passed over: a FIFO, a device or a folder goes to the load, whose
    // reader says why it is refused.
    if (DiskFile::checkPath(line).kind == DiskFile::PathCheck::Missing)
        line.clear();
}

void ClearRecentFiles(AppState& state, DocKind list)
{
    const bool joystick = list == DocKind::Joystick;
    const char* section = joystick ? "PreviousJoystickFiles" : "PreviousMacroFiles";
    const QString pathKey = QLatin1String(joystick ? "JFPath" : "MFPath");
    qint16& count = joystick ? state.recentFiles.JFArrayNum : state.recentFiles.MFArrayNum;
    QStringList& paths = joystick ? state.recentFiles.RecentJFPaths : state.recentFiles.RecentMFPaths;

    IniFile ini = state.ini();
    IniFile::Batch batch(ini);
    for (int i = 1; i <= count; ++i)
        ini.writeString(section, pathKey + QString::number(i), QString());
    count = 0;
    paths.clear();
    ini.writeNumber(section, joystick ? "JFArrayNum" : "MFArrayNum", 0, true);
    emit state.changed.list(joystick ? RememberedList::RecentJoystickFiles : RememberedList::RecentMacroFiles);
}

void readStartupCopyAhead(const AppState& state, const QStringList& arguments)
{
    const QString path = absoluteCommandLinePath(Mum::joinCommandLine(arguments), QDir::currentPath());
    if (DiskFile::isRegularFile(path))
        CopyReadAhead::start(ProcessRunner::childPath(state.RtfFolder, fileTitle(path)));
}
