// Saving a coloured 20,000-line joystick file (about 600 KB) with its backup and coloured copies
// (target: under 200 ms), and the autosave of the same document.
#include "BenchSupport.h"
#include "editor/documents/DocumentSaving.h"
#include "platform/Prompts.h"
#include "platform/RichTextBox.h"
#include "settings/AppState.h"

#include <QApplication>
#include <QDir>
#include <QTemporaryDir>
#include <benchmark/benchmark.h>

#include <cstdlib>
#include <memory>

namespace {

constexpr int kLines = 20000;

// A joystick file coloured as the colouring passes leave it.
QString colouredRtf()
{
    // The \cf numbers index the colour table below, whose first entry is empty: \cf0 is the
    // default colour, \cf1 blue, \cf2 red, \cf3 grey and \cf4 green. A new colour here needs its
    // entry there.
    static const char* const kRows[] = {
        "\\cf1 BTN\\cf0  S1 \\cf2 /P\\cf0  KPENTER \\cf2 /R\\cf0  ESC",
        "\\cf3 Rem ---- throttle section ----\\cf0 ",
        "\\cf1 BTN\\cf0  H1U \\cf2 /H\\cf0  KP8 \\cf4 DLY(100)\\cf0  KP5",
        "\\cf1 RNG\\cf0  1 2 3 4 5 6 7 8 9 10 11 12",
        "MDEF mymacros.m50 RATE 50",
    };
    QString rtf = QStringLiteral("{\\rtf1\\ansi\\ansicpg1252{\\fonttbl{\\f0 Arial;}}{\\colortbl ;\\red0\\green0\\blue255;"
                                 "\\red255\\green0\\blue0;\\red128\\green128\\blue128;\\red0\\green128\\blue0;}\\f0\\fs20\\li300 ");
    for (int i = 0; i < kLines; ++i) {
        // The five rows repeat in order: i = 7 takes kRows[2], and 20,000 lines hold each row
        // 4,000 times.
        rtf += QLatin1String(kRows[i % std::size(kRows)]);
        rtf += QLatin1String("\\par\n");
    }
    rtf += u'}';
    return rtf;
}

// The two documents in real rich-text boxes; the services do nothing.
class BoxHost : public BoxDocuments<SavingHost> {
public:
    void setStatus(const QString&) override {}
    void addRecentFile(DocKind, const QString&) override {}
    bool macroSaveOption(int) const override { return false; }
    void updateMacroList() override {}
    void identifyMacros() override {}
};

// Members are built in the order declared and destroyed in reverse. dir has to come before state,
// which takes its path, and saver after the members it is built from; the temporary folder goes
// last.
struct Fixture {
    QTemporaryDir dir;
    AppState state{dir.path()};
    NoPrompts prompts;
    BoxHost host;
    FileCommandState files;
    DocumentSaver saver{state, prompts, host.set, host, files};

    Fixture()
    {
        QDir().mkpath(dir.filePath("Backup"));
        QDir().mkpath(dir.filePath("Rtf"));
        state.options.CreateBackup = 1;
        host.boxes[0].setTextRTF(colouredRtf());
        for (const auto& [k, name] : {std::pair{DocKind::Joystick, "viper.b50"}, std::pair{DocKind::Macro, "viper.m50"}})
            host.set[k].setFile(dir.filePath(QLatin1String(name)), QLatin1String(name));
        // The macro document is left in state 0; the autosave benchmark puts only the joystick one
        // in state 1.
        host.set[DocKind::Macro].setFileState(0);
    }
};

Fixture& fixture()
{
    // Built on the first call and shared by both benchmarks, so the blanks typed by one are still
    // in the text the other saves.
    static std::unique_ptr<Fixture> f = std::make_unique<Fixture>();
    return *f;
}

void BM_SaveWithCopies(benchmark::State& state)
{
    Fixture& f = fixture();
    for (auto _ : state) {
        f.saver.save(DocKind::Joystick);
        // The box's text is built anew after a change; a typed character between saves does that.
        state.PauseTiming();
        f.host.boxes[0].setSelStart(0);
        f.host.boxes[0].setSelText(QStringLiteral(" "));
        state.ResumeTiming();
    }
    // Read from the file on disk after the loop. The last blank was typed after the last save, so
    // it is not counted.
    state.counters["KB"] = QFileInfo(f.host.set[DocKind::Joystick].filePath()).size() / 1024.0;
}
BENCHMARK(BM_SaveWithCopies)->Unit(benchmark::kMillisecond)->Iterations(10);

void BM_AutoSave(benchmark::State& state)
{
    Fixture& f = fixture();
    for (auto _ : state) {
        state.PauseTiming();
        f.host.boxes[0].setSelStart(0);
        f.host.boxes[0].setSelText(QStringLiteral(" "));
        // Set anew in each round, after the edit, so autoSave starts from state 1 whatever the
        // round before left.
        f.host.set[DocKind::Joystick].setFileState(1);
        state.ResumeTiming();
        f.saver.autoSave();
    }
}
BENCHMARK(BM_AutoSave)->Unit(benchmark::kMillisecond)->Iterations(10);

} // namespace

int main(int argc, char** argv) { return benchMain(argc, argv); }
