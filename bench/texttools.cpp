// The editor's text tools over a 20,000-line coloured joystick file: a remark block put on and taken off
// every line, each one insertion and one undo step (target: under 300 ms each), and the slash alignment's
// layout of all the lines (target: under 50 ms).
#include "editor/macros/EditorInsertion.h"
#include "BenchSupport.h"
#include "editor/macros/SlashAlign.h"
#include "platform/RichTextBox.h"
#include "platform/Rtf.h"

namespace {

constexpr int kLines = 20000;

const char* const kRows[] = {
    "BTN S1 /U /P KPENTER /R ESC",
    "\t/D /P a /R b",
    "Rem ---- throttle section ----",
    "BTN H1U /I KP8 DLY(100) KP5",
    "/O KP2",
    "RNG 1 2 3 4 5 6 7 8 9 10 11 12",
};

// The frame and its editor with the coloured document open in the joystick file.
struct Fixture : EditorBench {
    Fixture()
    {
        start();
        openJoystickRtf(Rtf::write(colouredDocument(kRows, int(std::size(kRows)), kLines)));
    }
    void selectAll()
    {
        RichTextBox& b = *editor->JoystickText;
        b.setSelStart(0);
        b.setSelLength(b.TextLength());
    }
};

// Each iteration puts the block on and takes it off again, so each is timed over the same text.
void BM_RemBlockAndUnblock20000Lines(benchmark::State& state)
{
    Fixture f;
    Editor& e = *f.editor;
    const bool block = state.range(0) == 1;
    for (auto _ : state) {
        if (!block) {
            state.PauseTiming();
            f.selectAll();
            e.insertion().REMblock();
            state.ResumeTiming();
        }
        f.selectAll();
        if (block)
            e.insertion().REMblock();
        else
            e.insertion().REMunblock();
        if (block) {
            state.PauseTiming();
            f.selectAll();
            e.insertion().REMunblock();
            state.ResumeTiming();
        }
    }
    if (!e.JoystickText->Text().startsWith(QLatin1String("BTN S1")))
        state.SkipWithError("the block was not taken off again");
}
BENCHMARK(BM_RemBlockAndUnblock20000Lines)->Arg(1)->Arg(0)->ArgNames({"block"})->Unit(benchmark::kMillisecond)->Iterations(5);

void BM_AlignLines20000Lines(benchmark::State& state)
{
    QStringList lines;
    for (int i = 0; i < kLines; ++i)
        lines << QString::fromLatin1(kRows[i % std::size(kRows)]);
    for (auto _ : state)
        benchmark::DoNotOptimize(SlashAlign::alignLines(lines, 5, true));
}
BENCHMARK(BM_AlignLines20000Lines)->Unit(benchmark::kMillisecond);

} // namespace

int main(int argc, char** argv) { return benchMain(argc, argv); }
