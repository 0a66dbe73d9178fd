// Replace all on a coloured 20,000-line document: 5,000 whole-word matches of "S1" replaced by "S9" as
// the find window does it (the text read once, the loop on a plain copy, every replacement written into
// the box in one edit keeping its format, the caret set and the text read back). Target: under 300 ms.
#include "editor/commands/FindLogic.h"
#include "platform/RichTextBox.h"

#include "BenchSupport.h"

#include <QApplication>

namespace {

constexpr int kLines = 20000;

void replaceAllIn(benchmark::State& state, bool shown)
{
    const QString rtf = colouredDocumentRtf(kLines);
    RichTextBox b;
    if (shown) {
        b.resize(800, 600);
        b.show();
        QApplication::processEvents();
    }
    int count = 0;
    for (auto _ : state) {
        state.PauseTiming();
        b.setTextRTF(rtf);
        QApplication::processEvents();
        state.ResumeTiming();
        const QString what = QStringLiteral("S1");
        const QString with = QStringLiteral("S9");
        const FindLogic::ReplaceAllResult r = FindLogic::replaceAll(b.Text(), what, with, rtfWholeWord);
        b.replaceEach(r.positions, int(what.size()), with);
        b.setSelStart(r.caret);
        benchmark::DoNotOptimize(b.Text().size());
        if (shown)
            QApplication::processEvents();
        count = r.count;
    }
    state.counters["matches"] = count;
    if (count != 5000)
        state.SkipWithError("expected 5,000 matches");
}

void BM_ReplaceAll(benchmark::State& state) { replaceAllIn(state, false); }
void BM_ReplaceAllShownBox(benchmark::State& state) { replaceAllIn(state, true); }

} // namespace

BENCHMARK(BM_ReplaceAll)->Unit(benchmark::kMillisecond)->Iterations(5);
BENCHMARK(BM_ReplaceAllShownBox)->Unit(benchmark::kMillisecond)->Iterations(5);

int main(int argc, char** argv) { return benchMain(argc, argv); }
