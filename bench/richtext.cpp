// The rich-text box on a coloured 20,000-line document (about 600 KB): RTF write, RTF read into the box,
// Text read, Find over the whole text, and SelStart set and read anywhere.
// Targets: each of the first four under 200 ms, SelStart under 1 ms. The read into a box on screen adds
// Qt's layout of the whole document, reported beside it.
#include "platform/RichTextBox.h"
#include "platform/Rtf.h"

#include "BenchSupport.h"

#include <QAbstractTextDocumentLayout>
#include <QTextDocument>
#include <QPlainTextEdit>

#include <memory>

namespace {

constexpr int kLines = 20000;

QString documentRtf()
{
    return colouredDocumentRtf(kLines);
}

// One box holding the document, shared by the benchmarks.
RichTextBox& box()
{
    static std::unique_ptr<RichTextBox> b = [] {
        auto made = std::make_unique<RichTextBox>();
        made->setTextRTF(documentRtf());
        return made;
    }();
    return *b;
}

// A typed character and its removal: the cached text follows the edit.
void touch(RichTextBox& b)
{
    b.setSelStart(b.TextLength() / 2);
    b.setSelText(QStringLiteral("x"));
    b.setSelStart(b.TextLength() / 2);
    b.setSelLength(1);
    b.setSelText(QString());
}

void BM_RtfWrite(benchmark::State& state)
{
    RichTextBox& b = box();
    qsizetype size = 0;
    for (auto _ : state) {
        const QString rtf = b.TextRTF();
        size = rtf.size();
        benchmark::DoNotOptimize(size);
    }
    state.counters["KB"] = double(size) / 1024;
    state.counters["textKB"] = double(b.TextLength()) / 1024;
}

void BM_RtfReadIntoBox(benchmark::State& state)
{
    const QString rtf = documentRtf();
    RichTextBox b;
    for (auto _ : state)
        b.setTextRTF(rtf);
    state.counters["lines"] = b.GetLineFromChar(b.TextLength()) + 1;
}

// The same into a box on screen: Qt lays the whole document out as well (what a hidden box defers).
void BM_RtfReadIntoShownBox(benchmark::State& state)
{
    const QString rtf = documentRtf();
    RichTextBox b;
    b.resize(800, 600);
    b.show();
    QApplication::processEvents();
    for (auto _ : state) {
        b.setTextRTF(rtf);
        benchmark::DoNotOptimize(b.editor()->document()->documentLayout()->documentSize());
        QApplication::processEvents();
    }
}

// A coloured copy's bytes, as read from its file, into a document (the parse alone, no box).
void BM_RtfReadCopy(benchmark::State& state)
{
    const QByteArray bytes = documentRtf().toLatin1();
    qsizetype paragraphs = 0;
    for (auto _ : state) {
        const Rtf::Document d = Rtf::read(bytes);
        benchmark::DoNotOptimize(d.paragraphs.constData());
        paragraphs = d.paragraphs.size();
    }
    if (paragraphs != kLines)
        state.SkipWithError("the copy did not read whole");
}

// Text read in full from the document, as after loading it.
void BM_Text(benchmark::State& state)
{
    const QString rtf = documentRtf();
    RichTextBox b;
    for (auto _ : state) {
        state.PauseTiming();
        b.setTextRTF(rtf);
        state.ResumeTiming();
        benchmark::DoNotOptimize(b.Text().size());
    }
}

// Text read after an edit: the edit is carried into the text read before.
void BM_TextAfterEdit(benchmark::State& state)
{
    RichTextBox& b = box();
    for (auto _ : state) {
        touch(b);
        benchmark::DoNotOptimize(b.Text().size());
    }
}

// Find of an absent word, so the whole text is searched, on a freshly loaded document (Text built too).
void BM_FindWholeText(benchmark::State& state)
{
    const QString rtf = documentRtf();
    RichTextBox b;
    int found = 0;
    for (auto _ : state) {
        state.PauseTiming();
        b.setTextRTF(rtf);
        state.ResumeTiming();
        found = b.Find(QStringLiteral("MDEF"), 0, -1, rtfWholeWord);
        benchmark::DoNotOptimize(found);
    }
    if (found != -1)
        state.SkipWithError("found what is not there");
}

void BM_SelStartSetAndRead(benchmark::State& state)
{
    RichTextBox& b = box();
    const int at = int(b.TextLength() * state.range(0) / 100);
    for (auto _ : state) {
        b.setSelStart(at);
        benchmark::DoNotOptimize(b.SelStart());
    }
}

} // namespace

BENCHMARK(BM_RtfWrite)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_RtfReadCopy)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_RtfReadIntoBox)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_RtfReadIntoShownBox)->Unit(benchmark::kMillisecond)->Iterations(5);
BENCHMARK(BM_Text)->Unit(benchmark::kMillisecond)->Iterations(20);
BENCHMARK(BM_TextAfterEdit)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_FindWholeText)->Unit(benchmark::kMillisecond)->Iterations(20);
BENCHMARK(BM_SelStartSetAndRead)->Arg(0)->Arg(50)->Arg(100)->Unit(benchmark::kMicrosecond);

int main(int argc, char** argv)
{
    return benchMain(argc, argv);
}
