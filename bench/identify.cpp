// Ticking the macros a joystick file uses: a 20,000-line joystick file, 2,000 macros under 100 headings
// (target: the whole identification, lists ticked and "All" chosen again, under 500 ms). The names are
// plain words, or hold a hyphen, which the word index cannot answer and must be searched for.
#include "BenchSupport.h"
#include "editor/window/Editor.h"
#include "editor/macros/MacroPanel.h"
#include "editor/macros/MacroUse.h"
#include "platform/RichTextBox.h"
#include "platform/files/TextFile.h"
#include "settings/AppState.h"
#include "shell/Mum.h"

#include <QTemporaryDir>

namespace {

constexpr int kJoystickLines = 20000;
constexpr int kHeadings = 100;
constexpr int kPerHeading = 20;

QString macroName(int heading, int i, bool hyphen)
{
    return hyphen ? QStringLiteral("Gun-%1-%2").arg(heading).arg(i) : QStringLiteral("MACRO_%1_%2").arg(heading).arg(i);
}

QString macroFileText(bool hyphen)
{
    QStringList lines;
    for (int h = 0; h < kHeadings; ++h) {
        lines << QStringLiteral("Rem ------------------------------") << QStringLiteral("Rem      HEADING NUMBER %1").arg(h)
              << QStringLiteral("Rem ------------------------------");
        for (int i = 0; i < kPerHeading; ++i)
            lines << macroName(h, i, hyphen) + QStringLiteral(" = KP%1 DLY(100) ESC").arg(i % 10);
    }
    return lines.join(QStringLiteral("\r\n")) + QStringLiteral("\r\n");
}

// Every fourth line names a macro: half of them followed by a blank or the line end (used), the
// others only before a slash or inside a longer word (not used).
QString joystickText(bool hyphen)
{
    const QStringList filler = joystickFile(kJoystickLines).split(QStringLiteral("\r\n"));
    QStringList lines;
    lines.reserve(kJoystickLines);
    for (int n = 0; n < kJoystickLines; ++n) {
        if (n % 4 != 0) {
            lines << filler[n];
            continue;
        }
        const int k = (n / 4) % (kHeadings * kPerHeading);
        const QString name = macroName(k / kPerHeading, k % kPerHeading, hyphen);
        switch ((n / 4) % 4) {
        case 0: lines << QStringLiteral("BTN S1 /P ") + name + QStringLiteral(" /R ESC"); break;
        case 1: lines << QStringLiteral("Rem uses ") + name; break;
        case 2: lines << QStringLiteral("BTN S2 ") + name + QStringLiteral("/H"); break;
        default: lines << QStringLiteral("BTN S3 X") + name + QStringLiteral(" Y"); break;
        }
    }
    return lines.join(QStringLiteral("\r\n"));
}

// The editor with the macro file saved and analysed into its lists and the joystick file in its box.
struct IdentifyFixture : EditorBench {
    explicit IdentifyFixture(bool hyphen)
    {
        const QString path = dir.filePath(QStringLiteral("big.m50"));
        const QString text = macroFileText(hyphen);
        TextFile::write(path, text);
        start();
        Document& mac = editor->document(DocKind::Macro);
        mac.setFilePath(path);
        mac.setFileName(QStringLiteral("big.m50"));
        editor->documents.IgnoreTextChange = 1;
        editor->MacroText->setText(text);
        editor->JoystickText->setText(joystickText(hyphen));
        editor->documents.IgnoreTextChange = 0;
        mac.setFileState(0);
        editor->macroPanel().mnuEditUpdateMacros_Click();
        editor->selectTab(1);
    }
    // Used entries in the list of all macros.
    int ticked() const
    {
        int n = 0;
        for (int i = 0; i < editor->macroPanel().macros.entryCount(0); ++i)
            n += editor->macroPanel().macros.isTicked(0, i);
        return n;
    }
};

void identify(benchmark::State& state, bool hyphen)
{
    IdentifyFixture f(hyphen);
    for (auto _ : state)
        f.editor->macroPanel().IdentifyMacrosUsed();
    // Of the 5,000 named lines, each macro is named by 2 or 3 of them; half the forms count.
    if (f.editor->macroPanel().List1.size() != kHeadings + 1 || f.editor->macroPanel().macros.entryCount(0) != kHeadings * kPerHeading)
        state.SkipWithError("the macro file did not analyse into its lists");
    else if (f.ticked() < kHeadings * kPerHeading / 2 || f.ticked() == kHeadings * kPerHeading)
        state.SkipWithError("the ticks are not what the file uses");
    state.counters["ticked"] = f.ticked();
}

void BM_IdentifyMacrosUsed(benchmark::State& state) { identify(state, false); }
BENCHMARK(BM_IdentifyMacrosUsed)->Unit(benchmark::kMillisecond)->Iterations(10);

void BM_IdentifyMacrosUsedHyphenatedNames(benchmark::State& state) { identify(state, true); }
BENCHMARK(BM_IdentifyMacrosUsedHyphenatedNames)->Unit(benchmark::kMillisecond)->Iterations(5);

// The search alone, without the lists.
void BM_UsageIndex(benchmark::State& state)
{
    const QString text = joystickText(false);
    int used = 0;
    for (auto _ : state) {
        const MacroUse::UsageIndex index(text);
        used = 0;
        for (int h = 0; h < kHeadings; ++h)
            for (int i = 0; i < kPerHeading; ++i)
                used += index.isUsed(macroName(h, i, false));
    }
    state.counters["used"] = used;
}
BENCHMARK(BM_UsageIndex)->Unit(benchmark::kMillisecond)->Iterations(10);

} // namespace

int main(int argc, char** argv) { return benchMain(argc, argv); }
