#include "editor/colouring/DocumentColouring.h"

#include "editor/colouring/ColourPainting.h"
#include "editor/colouring/ColouringEngine.h"
#include "document/DocumentSet.h"
#include "editor/surface/ViewLogic.h"
#include "platform/BusyPointer.h"
#include "platform/ProcessRunner.h"
#include "platform/RichTextBox.h"
#include "platform/files/DiskFile.h"
#include "platform/files/TextFile.h"
#include "settings/AppState.h"

#include <QDir>
#include <QElapsedTimer>
#include <QFileInfo>
#include <QFont>
#include <QProgressBar>

#include <exception>
#include <memory>
#include <optional>

namespace Colouring {
namespace {

// The main window's progress bar, when there is one.
class Progress {
public:
    explicit Progress(ColouringFeedback& feedback) : m_bar(feedback.progressBar()) {}
    ~Progress() { hide(); }
    void show(int max)
    {
        setRange(max);
        if (m_bar)
            m_bar->setVisible(true);
    }
    void setRange(int max)
    {
        if (m_bar)
            m_bar->setRange(0, max);
    }
    // Values arrive per match and per pass, and the bar repaints at once on each, painting the status
    // text with it. It paints at most every 50 ms, so the feedback never costs more than the work it
    // shows: a match's value in between is dropped, a pass's value taken without painting (the next
    // paint, or the window's once the run returns, shows it).
    void setValue(int value, bool always = true)
    {
        if (!m_bar)
            return;
        const bool due = !m_sincePainted.isValid() || m_sincePainted.elapsed() >= kPaintInterval;
        if (due) {
            m_sincePainted.start();
            m_bar->setValue(value);
        } else if (always) {
            m_bar->setUpdatesEnabled(false);
            m_bar->setValue(value);
            m_bar->setUpdatesEnabled(true);
        }
    }
    void hide()
    {
        if (m_bar)
            m_bar->setVisible(false);
    }

private:
    static constexpr qint64 kPaintInterval = 50;
    QProgressBar* m_bar;
    QElapsedTimer m_sincePainted;
};

// The status texts and progress of the passes: the match position in the statement and comment phases,
// the count of finished command passes in between.
class RunFeedback : public PassObserver {
public:
    RunFeedback(ColouringFeedback& feedback, Progress& progress, int length)
        : m_feedback(feedback), m_progress(progress), m_length(length)
    {
    }
    void passStarting(int, const Pass& pass) override
    {
        if (pass.phase != m_phase) {
            m_phase = pass.phase;
            m_progress.setRange(m_phase == Phase::Commands ? 15 : m_length + 1);
            if (m_phase != Phase::Commands)
                m_progress.setValue(0);
        }
        if (pass.status)
            m_feedback.setStatusText(QString::fromLatin1(pass.status));
    }
    void matchFound(int index) override
    {
        if (m_phase != Phase::Commands)
            m_progress.setValue(index + 1, false);
    }
    void passEnded(int, const Pass& pass) override
    {
        if (pass.progressAfter >= 0)
            m_progress.setValue(pass.progressAfter);
    }

private:
    ColouringFeedback& m_feedback;
    Progress& m_progress;
    int m_length;
    Phase m_phase = Phase::Statements;
};

// The part all colouring runs share: base formatting of the box and the passes with their feedback.
ColouredText colourText(RichTextBox& box, const QString& text, const PassTable& passes, qint32 background,
                        const AppState& state, ColouringFeedback& feedback, Progress& progress)
{
    const ColourScheme& scheme = state.colours;
    const BaseFormat base = baseFormatOf(scheme);
    progress.show(int(text.size()) + 1);
    progress.setValue(0);
    box.setBackColor(winColour(background));
    QFont font(base.fontName);
    font.setPointSizeF(base.fontSize);
    font.setBold(base.bold);
    box.setFont(font);

    RunFeedback observer(feedback, progress, int(text.size()));
    return ColouredText(text, colouredRuns(colourSettings(text, passes, &observer)), scheme, base);
}

struct DocumentInfo {
    const char* copyTag;
    const PassTable* passes;
    qint32 ColourScheme::*background;
};

const DocumentInfo& infoOf(DocKind doc)
{
    static constexpr DocumentInfo kJoystick{"SaveColouredTextJF", &joystickPasses, &ColourScheme::BackgroundColour};
    static constexpr DocumentInfo kMacro{"SaveColouredTextMF", &macroPasses, &ColourScheme::MacroBackgroundColour};
    return doc == DocKind::Joystick ? kJoystick : kMacro;
}

// Raises the editor's guard for the life of the object.
class IgnoreTextChange {
public:
    explicit IgnoreTextChange(DocumentSet& docs) : m_docs(docs) { m_docs.IgnoreTextChange = 1; }
    ~IgnoreTextChange() { m_docs.IgnoreTextChange = 0; }

private:
    DocumentSet& m_docs;
};

// Puts both documents' states back as they were when the object was made.
class KeptStates {
public:
    explicit KeptStates(DocumentSet& docs)
        : m_docs(docs), m_joystick(docs[DocKind::Joystick].fileState()), m_macro(docs[DocKind::Macro].fileState())
    {
    }
    ~KeptStates()
    {
        m_docs[DocKind::Joystick].setFileState(m_joystick);
        m_docs[DocKind::Macro].setFileState(m_macro);
    }

private:
    DocumentSet& m_docs;
    int m_joystick;
    int m_macro;
};

QString removingText(const QString& caption)
{
    return QStringLiteral("Removing colour highlighting from ") + caption + QStringLiteral(". Please wait ...");
}

void putCaret(RichTextBox& box, int pos)
{
    box.setSelStart(pos);
    box.setSelLength(0);
}

} // namespace

bool refuseIfProtected(const Document& document, ColouringFeedback& feedback)
{
    if (!document.isProtected())
        return false;
    feedback.setStatusText(ViewLogic::protectedStatus(document.fileName()));
    return true;
}

DocumentColouring::DocumentColouring(AppState& state, ColouringHost& host)
    : m_state(state), m_host(host), m_docs(host.documents())
{
}

void DocumentColouring::colourDocument(DocKind doc) { colour(doc, nullptr, false); }

void DocumentColouring::colourLoadedText(DocKind doc, const QString& text, bool later) { colour(doc, &text, later); }

void DocumentColouring::colour(DocKind doc, const QString* loaded, bool later)
{
    const DocumentInfo& info = infoOf(doc);
    if (refuseIfProtected(m_docs[doc], m_host))
        return;
    RichTextBox& box = m_host.documentBox(doc);
    const QString caption = m_docs[doc].fileName();
    if (loaded ? loaded->isEmpty() : box.TextLength() == 0) {
        m_host.setStatusText(caption + QStringLiteral(" has no text to highlight."));
        return;
    }
    later = loaded && later;
    const BusyPointer busy;
    Progress progress(m_host);
    // The old colours go first; the text turns black in the same edit that paints the new ones,
    // so a run is one change of the document.
    m_host.setStatusText(removingText(caption));
    m_host.setStatusText(QStringLiteral("Done"));
    std::optional<ColouredText> coloured;
    PaintedText painted;
    // A loaded text is written as painting it over the plain text loaded into the box would leave it.
    QTextCharFormat plainLoad;
    plainLoad.setForeground(QBrush(Qt::black));
    {
        // Whatever fails below, the states go back and then the guard comes down.
        IgnoreTextChange ignore(m_docs);
        KeptStates states(m_docs);

        m_host.setStatusText(QStringLiteral("Applying colour highlighting to ") + caption + QStringLiteral(". Please wait ..."));
        m_host.selectDocument(doc);
        coloured.emplace(colourText(box, loaded ? *loaded : box.Text(), *info.passes,
                                    m_state.colours.*info.background, m_state, m_host, progress));
        painted = coloured->written(box.richText());
        if (!later) {
            if (loaded)
                box.richText().rewrite([&](RichText::Writer& w) { coloured->write(w, plainLoad); });
            else
                coloured->paint(box);
            m_docs[doc].wholeTextWritten(std::move(painted.paragraphs));
        }
        // A text that goes in later has its caret at the start as it goes in.
        for (DocKind k : {DocKind::Macro, DocKind::Joystick})
            if (!later || k != doc)
                putCaret(m_host.documentBox(k), m_docs[k].insertPos());
        if (!later)
            m_host.storeColouredSnapshot(doc);
    }
    writeColouredCopy(m_state, m_docs[doc], &painted.rtf);
    if (later) {
        auto text = std::make_shared<const ColouredText>(std::move(*coloured));
        m_docs[doc].setTextWrittenLater([text, plainLoad](RichText::Writer& w) { text->write(w, plainLoad); },
                                        std::move(painted.paragraphs));
    }
    m_host.setStatusText(QStringLiteral("Done"));
}

void writeColouredCopy(AppState& state, const Document& document, const QByteArray* rtf)
{
    const char* tag = infoOf(document.kind()).copyTag;
    const QString name = document.fileName();
    // Only the file name: the copy stays inside the Rtf folder whatever the name holds.
    const QString path = ProcessRunner::childPath(state.RtfFolder, name);
    if (path.isEmpty()) {
        state.recordError(QString::fromLatin1(tag), QStringLiteral("No coloured copy for the name ") + name);
        return;
    }
    QDir().mkpath(state.RtfFolder);
    // A copy the user made read-only stays as it is.
    QString error;
    if (!DiskFile::mayReplace(path, &error)) {
        state.recordError(QString::fromLatin1(tag), error);
        return;
    }
    // In the documents' own code page, as the files themselves are written.
    const QByteArray bytes = rtf ? *rtf : TextFile::encode1252(document.text().TextRTF());
    if (!DiskFile::writeBytes(path, bytes, &error))
        state.recordError(QString::fromLatin1(tag), path + QStringLiteral(": ") + error);
}

void DocumentColouring::removeColour(DocKind doc)
{
    if (refuseIfProtected(m_docs[doc], m_host))
        return;
    m_host.setStatusText(removingText(m_docs[doc].fileName()));
    IgnoreTextChange ignore(m_docs);
    const int kept = m_docs[doc].insertPos();
    RichTextBox& box = m_host.documentBox(doc);
    box.setSelStart(0);
    box.setSelLength(box.TextLength());
    box.setSelColor(QColor(Qt::black));
    box.update();
    putCaret(box, kept);
    m_host.setStatusText(QStringLiteral("Done"));
}

void DocumentColouring::mnuRemoveColourSelectedText_Click()
{
    const DocKind doc = m_host.selectedDocument();
    if (refuseIfProtected(m_docs[doc], m_host))
        return;
    IgnoreTextChange ignore(m_docs);
    {
        KeptStates states(m_docs);
        RichTextBox& box = m_host.documentBox(doc);
        box.setSelColor(QColor(Qt::black));
        box.update();
    }
    m_host.setStatusText(QStringLiteral("Done"));
}

void colourTemplateText(AppState& state, RichTextBox& box, const QString& name, ColouringFeedback& feedback)
{
    if (box.TextLength() == 0) {
        feedback.setStatusText(QStringLiteral("There's no text to highlight."));
        return;
    }
    // The whole text turns black with the base format, whatever was selected.
    box.setSelLength(0);
    feedback.setStatusText(QStringLiteral("Applying colour highlighting to ") + name + QStringLiteral(". Please wait ..."));
    const int caret = box.SelStart();
    Progress progress(feedback);
    colourText(box, box.Text(), templatePasses, state.colours.BackgroundColour, state, feedback, progress).paint(box);
    putCaret(box, caret);
    feedback.setStatusText(QStringLiteral("Done"));
}

} // namespace Colouring
