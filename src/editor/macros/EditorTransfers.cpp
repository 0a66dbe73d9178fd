// The coloured transfers: text the tools generate goes through the scratch box, where it takes the text
// font, the indent and its colours, into the selected document as rich text.
#include "editor/macros/EditorInsertion.h"

#include "document/DocumentSet.h"
#include "editor/colouring/ColourPainting.h"
#include "editor/colouring/ColouringEngine.h"
#include "document/Insertion.h"
#include "platform/RichTextBox.h"
#include "settings/AppState.h"
#include "shell/Mum.h"

#include <QProgressBar>

namespace {

using Colouring::ColourRun;
using Colouring::Pass;

// The key-syntax passes' feedback: a row's status text before it, and while a row that has one runs,
// the progress bar takes each match's position + 1 and then the row's value once nothing more is found.
// The bar keeps its range and visibility; a value outside the range leaves it as it was.
class KeySyntaxFeedback : public Colouring::PassObserver {
public:
    explicit KeySyntaxFeedback(Mum& frame) : m_frame(frame) {}

    void passStarting(int, const Pass& pass) override
    {
        m_reporting = pass.status != nullptr;
        if (m_reporting)
            m_frame.setPanelText(1, QString::fromLatin1(pass.status));
    }
    void matchFound(int index) override
    {
        if (m_reporting)
            setProgress(index + 1);
    }
    void passEnded(int, const Pass& pass) override
    {
        if (pass.progressAfter >= 0)
            setProgress(pass.progressAfter);
    }

private:
    void setProgress(int value)
    {
        if (QProgressBar* bar = m_frame.ProgressBar1())
            bar->setValue(value);
    }

    Mum& m_frame;
    bool m_reporting = false;
};

} // namespace

void EditorInsertion::MacroTransferText()
{
    transferScratchText(Colouring::transferPasses, nullptr, Qt::black);
}

void EditorInsertion::KestroTransferText(const QString& KestroString)
{
    if (KestroString.isEmpty())
        return;
    m_scratch.setText(KestroString);
    KeySyntaxFeedback feedback(m_frame);
    transferScratchText(Colouring::keySyntaxPasses, &feedback, winColour(PlainTextColour));
}

void EditorInsertion::transferScratchText(std::span<const Colouring::Pass> passes, Colouring::PassObserver* observer,
                                          const QColor& baseColour)
{
    const DocKind kind = selected();
    RichText& target = m_documents[kind].text();
    RichTextBox& scratch = m_scratch;
    // A protected document takes nothing; the scratch box is emptied all the same.
    if (!refused(kind)) {
        m_service->placeUnplaced(m_documents[kind]);
        QString text = scratch.Text();
        std::vector<ColourRun> runs;
        if (m_host.insertWithColour())
            runs = Colouring::colouredRuns(Colouring::colourSettings(text, passes, observer));
        // The blank takes no part in the passes: it goes in front of their result, in the base format.
        // A selection in the document does not keep it out.
        if (InsertionRules::blankDue(target.Text(), target.SelStart())) {
            scratch.setSelStart(0);
            scratch.setSelText(QStringLiteral(" "));
            text.prepend(QLatin1Char(' '));
            for (ColourRun& run : runs)
                ++run.start;
        }
        Colouring::BaseFormat base = Colouring::baseFormatOf(m_state.colours);
        base.colour = baseColour;
        Colouring::paintColours(scratch, text, runs, m_state.colours, base);

        scratch.setSelStart(0);
        scratch.setSelLength(scratch.TextLength());
        target.setSelRTF(scratch.SelRTF());
        // Typing after the inserted text goes on in the text font, black.
        InsertionRules::setInsertedFormat(target, m_state.colours, Qt::black);
    }
    clearScratch();
}
