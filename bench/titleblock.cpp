// The title block with three comment lines written at the top of a 20,000-line coloured macro file, as the
// title dialog's OK writes it: the insertion with its undo step, the caret to the start, each line in the
// Rem colour and its line end (target: under 50 ms).
#include "BenchSupport.h"
#include "templates/EditorTitleLink.h"
#include "templates/TitleBlock.h"

namespace {

constexpr int kLines = 20000;

struct Fixture : EditorBench {
    QStringList block;

    Fixture()
    {
        static const char* const kRows[] = {
            "Rem ---- Weapons ----",
            "Cannon = SPC",
            "Missile = RAW (#1C #F0 #1C)",
            "Flares = DLY(100) f",
        };
        start();
        editor->selectTab(2);
        editor->documents.IgnoreTextChange = 1;
        editor->MacroText->setTextRTF(Rtf::write(colouredDocument(kRows, int(std::size(kRows)), kLines)));
        editor->documents.IgnoreTextChange = 0;
        editor->views().resetUndo(DocKind::Macro);
        block = TitleBlock::block({QStringLiteral("adf.m50"), QStringLiteral("Falcon 4"), QStringLiteral("Jo Bloggs"),
                                   QStringLiteral("15 December 2026"), TitleBlock::GetHardwareNames(0, 1, 0),
                                   QStringLiteral("one\r\ntwo\r\nthree")});
    }
};

void BM_TitleBlockAtTheTopOf20000Lines(benchmark::State& state)
{
    Fixture f;
    EditorTitleLink link(*f.editor);
    RichTextBox& doc = *f.editor->MacroText;
    const int before = doc.TextLength();
    int runs = 0;
    for (auto _ : state) {
        link.insertAtTop(f.block, 0x800000);
        ++runs;
    }
    if (!doc.Text().startsWith(TitleBlock::ruler()) || doc.TextLength() <= before + runs * 400)
        state.SkipWithError("the block did not reach the document");
}
BENCHMARK(BM_TitleBlockAtTheTopOf20000Lines)->Unit(benchmark::kMillisecond)->Iterations(10);

} // namespace

int main(int argc, char** argv) { return benchMain(argc, argv); }
