// Colouring a 20,000-line joystick file (about 600 KB): the engine alone, and the whole run on a box.
#include "editor/colouring/ColouringEngine.h"
#include "editor/colouring/DocumentColouring.h"
#include "document/TextSnapshot.h"
#include "platform/RichTextBox.h"
#include "settings/AppState.h"

#include "BenchSupport.h"

#include <QProgressBar>
#include <QStringList>
#include <QPlainTextEdit>
#include <QTemporaryDir>


namespace {

void BM_ColouringEngine(benchmark::State& state)
{
    const QString text = joystickFile(20000);
    for (auto _ : state) {
        auto cells = Colouring::colourSettings(text, Colouring::joystickPasses);
        benchmark::DoNotOptimize(cells.data());
    }
    state.counters["chars"] = double(text.size());
}
BENCHMARK(BM_ColouringEngine)->Unit(benchmark::kMillisecond);

// 600 KB on one line of openers that never close, comment markers and statements with no blank after
// them: every pass must stay linear.
void BM_ColouringEngineUnclosed(benchmark::State& state)
{
    const QString text = QStringLiteral("DLY(~BTN\tPortB//").repeated(600000 / 16);
    for (auto _ : state) {
        auto cells = Colouring::colourSettings(text, Colouring::joystickPasses);
        benchmark::DoNotOptimize(cells.data());
    }
}
BENCHMARK(BM_ColouringEngineUnclosed)->Unit(benchmark::kMillisecond);

// The editor as the run needs it; the snapshot and the copy are taken as the editor takes them.
class Host : public BoxDocuments<Colouring::ColouringHost> {
public:
    Host()
    {
        set[DocKind::Joystick].setFileName(QStringLiteral("big.b50"));
        set[DocKind::Macro].setFileName(QStringLiteral("big.m50"));
        for (DocKind k : kBothDocuments)
            set[k].setFileState(0);
        window.resize(800, 100);
        window.show();
    }
    // As the editor keeps it: in the document's own undo history.
    void storeColouredSnapshot(DocKind k) override { set[k].storeCurrentSnapshot(false); }
    void setStatusText(const QString&) override {}
    QProgressBar* progressBar() override { return &progress; }
    QWidget window;                   // the main window, shown
    QProgressBar progress{&window};   // its progress bar, which repaints on every value it takes
};

void BM_ColouringRun(benchmark::State& state)
{
    QTemporaryDir dir;
    AppState app(dir.path());
    app.colours.BTNColour = 0x0000FF;
    app.colours.SlashColour = 0x00FF00;
    app.colours.RAWColour = 0xFF0000;
    app.colours.MiscellaneousColour = 0x008080;
    app.colours.RemStatements = 0x808080;
    Host host;
    Colouring::DocumentColouring colouring(app, host);
    for (auto _ : state) {
        state.PauseTiming();
        host.boxes[0].setText(joystickFile(20000));
        state.ResumeTiming();
        colouring.ApplyColourHighlighting();
    }
}
BENCHMARK(BM_ColouringRun)->Unit(benchmark::kMillisecond)->Iterations(5);

} // namespace

int main(int argc, char** argv) { return benchMain(argc, argv); }
