// One tick of each joystick analyser, maximised in a 1280 x 1024 frame on screen, on a fake stick whose
// axes and buttons all move every tick: the read, the marker and trace, the centre lines, the throttle and
// rudder lines, the grid, the lamps, the status text and the repaint of what changed.
// Targets: the controller analyser at "&High" density with the grid under 2 ms; the motion analyser
// under 1 ms.
#include "BenchSupport.h"
#include "../tests/support/FakeJoystick.h"
#include "analysers/JoyPlot.h"
#include "analysers/TCAform.h"

#include <QAction>
#include <QMdiSubWindow>
#include <QTimer>
#include <QTimer>

namespace {

struct AnalyserBench {
    QTemporaryDir dir;
    AppState app{dir.path()};
    NoPrompts prompts;
    FakeJoystick fake;
    std::unique_ptr<Mum> mum;

    AnalyserBench()
    {
        app.services.openJoystick = fake.opener();
        mum = std::make_unique<Mum>(app, prompts);
        mum->resize(1280, 1024);
        mum->show();
    }

    // Ticks as the timer would, the event loop (and so the repaint) running after each.
    void run(benchmark::State& state, AnalyserWindow& w)
    {
        QApplication::processEvents();
        w.JoyTimer->stop(); // only the benchmark's ticks
        quint32 n = 0;
        for (auto _ : state) {
            n = (n + 1237) % 65536;
            fake.info.dwXpos = n;
            fake.info.dwYpos = 65535 - n;
            fake.info.dwZpos = (n * 3) % 65536;
            fake.info.dwRpos = (n * 7) % 65536;
            fake.info.dwButtons = n & 0xF;
            w.JoyTimer_Timer();
            QApplication::processEvents();
        }
        if (fake.posReads < int(state.iterations()))
            state.SkipWithError("the analyser did not read the stick");
        state.counters["view"] = benchmark::Counter(w.width() * 1000 + w.height());
    }
};

void BM_ControllerAnalyserTickHighDensityWithGrid(benchmark::State& state)
{
    AnalyserBench b;
    TCAform* w = TCAform::showAnalyser(b.app, *b.mum, b.prompts);
    w->action(QStringLiteral("mnuDensityArray2"))->trigger(); // "&High": 152 dotted lines a tick
    if (!w->subWindow()->isMaximized() || !w->GridOn || w->TCAGridCellSize != 20)
        state.SkipWithError("not maximised at high density with the grid");
    b.run(state, *w);
    delete w;
}

void BM_MotionAnalyserTick(benchmark::State& state)
{
    AnalyserBench b;
    JoyPlot* w = JoyPlot::showAnalyser(b.app, *b.mum, b.prompts);
    w->subWindow()->showMaximized();
    b.run(state, *w);
    delete w;
}

} // namespace

BENCHMARK(BM_ControllerAnalyserTickHighDensityWithGrid)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_MotionAnalyserTick)->Unit(benchmark::kMicrosecond);

int main(int argc, char** argv) { return benchMain(argc, argv); }
