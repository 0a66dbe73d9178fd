#pragma once

// What every benchmark program of the editor needs: a Prompts that is never asked anything worth
// answering, and a main that runs the benchmarks under a headless QApplication.
#include "platform/Prompts.h"

#include <QApplication>
#include <benchmark/benchmark.h>

#include <cstdlib>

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

inline int benchMain(int argc, char** argv)
{
    if (!std::getenv("QT_QPA_PLATFORM"))
        setenv("QT_QPA_PLATFORM", "offscreen", 1);
    QApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
