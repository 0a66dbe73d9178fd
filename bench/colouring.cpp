// Colouring a 20,000-line joystick file (about 600 KB).
#include "editor/colouring/ColouringEngine.h"

#include <benchmark/benchmark.h>

#include <QString>
#include <QStringList>

namespace {

// A joystick file as users write them: statements, modifiers, brackets, commands and comments.
QString joystickFile(int lines)
{
    static const char* const kLines[] = {
        "BTN S1 /P KPENTER /R ESC",
        "BTN T1 /U /P a /R b /M /P c /D d",
        "Rem ---- throttle section ----",
        "USE MT AS MODE 1 ~ mode select",
        "RNG 1 2 3 4 5 6 7 8 9 10 11 12",
        "ANT 1 /I SPC /O ENT // antenna",
        "BTN H1U /H KP8 DLY(100) KP5",
        "RAW (1E) RPT(4) RAW(2A) 0x1F",
        "DEF A1 BTN S2 AND NOT T3 OR S4",
        "CMPLT(5, 10) CMPGT (7, 3) x",
        "DELAY(20) PULSE(30) NULLCHR 1",
        "JSX 1 2 3 JSY 4 5 6 RDDR 7 8",
        "THR 1 SWAPTG 2 RKR UP 3 RKR DN",
        "PortB 3 S1 x /P key_a",
        "MDEF mymacros.m50 RATE 50 GAME1",
        "   plain text without anything",
    };
    QStringList out;
    out.reserve(lines);
    for (int i = 0; i < lines; ++i)
        out << QString::fromLatin1(kLines[i % std::size(kLines)]);
    return out.join(QStringLiteral("\r\n"));
}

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

} // namespace

BENCHMARK_MAIN();
