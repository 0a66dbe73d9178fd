#pragma once

// What every benchmark program of the editor needs: a Prompts that is never asked anything worth
// answering, a joystick file as users write them, and a main that runs the benchmarks under a headless
// QApplication.
#include "platform/Prompts.h"

#include <QApplication>
#include <QStringList>
#include <benchmark/benchmark.h>

#include <cstdlib>
#include <functional>
#include <iterator>

class NoPrompts : public Prompts {
public:
    Answer message(const QString&, int, int, const QString&) override { return OK; }
    std::optional<QString> input(const QString&, const QString&, const QString&) override { return std::nullopt; }
    std::optional<QString> openFile(const FileDialog&) override { return std::nullopt; }
    std::optional<QString> saveFile(const FileDialog&) override { return std::nullopt; }
    std::optional<QString> chooseFolder(const QString&, const QString&) override { return std::nullopt; }
    std::optional<QColor> chooseColour(const QColor&) override { return std::nullopt; }
    std::optional<QFont> chooseFont(const QFont&) override { return std::nullopt; }
    bool printerSetup(QPrinter&) override { return false; }
};

// A joystick file as users write them: statements, modifiers, brackets, commands and comments.
inline QString joystickFile(int lines)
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

// atExit runs before the application goes: what the benchmarks kept of Qt's must go first.
inline int benchMain(int argc, char** argv, const std::function<void()>& atExit = {})
{
    if (!std::getenv("QT_QPA_PLATFORM"))
        setenv("QT_QPA_PLATFORM", "offscreen", 1);
    QApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    if (atExit)
        atExit();
    return 0;
}
