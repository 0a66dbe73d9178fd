// The macro list of a 20,000-line macro file with 100 headings (targets: the analysis, from the saved
// file to the sorted lists, under 30 ms; the whole Update macros command, lists and chooser filled and
// the first definition shown, under 300 ms).
#include "BenchSupport.h"
#include "editor/window/Editor.h"
#include "editor/macros/MacroFile.h"
#include "editor/macros/MacroPanel.h"
#include "platform/RichTextBox.h"
#include "platform/files/TextFile.h"
#include "settings/AppState.h"
#include "settings/SettingsKeys.h"
#include "shell/Mum.h"

#include <QFile>
#include <QStatusBar>
#include <QTemporaryDir>

#include <memory>

namespace {

constexpr int kLines = 20000;
constexpr int kHeadings = 100;

// Headings in both forms, each over a run of macros, comments and blank lines, like a real file.
QString macroFileText()
{
    const QString top = QStringLiteral("~\u00C9") + QString(30, QChar(0xCD)) + QStringLiteral("\u00BB");
    const QString bottom = QStringLiteral("~\u00C8") + QString(30, QChar(0xCD)) + QStringLiteral("\u00BC");
    QStringList lines;
    lines.reserve(kLines);
    const int perHeading = kLines / kHeadings;
    for (int h = 0; h < kHeadings; ++h) {
        if (h % 2 == 0) {
            lines << QStringLiteral("Rem ------------------------------")
                  << QStringLiteral("Rem      HEADING NUMBER %1").arg(h)
                  << QStringLiteral("Rem ------------------------------");
        } else {
            lines << top << QStringLiteral("~\u00BA     HEADING NUMBER %1     \u00BA").arg(h) << bottom;
        }
        for (int i = 3; i < perHeading; ++i) {
            switch (i % 8) {
            case 0: lines << QString(); break;
            case 1: lines << QStringLiteral("Rem the next macros fire the guns in bursts"); break;
            case 2: lines << QStringLiteral("  Fire%1_%2=SPC DLY(50) SPC").arg(h).arg(i); break;
            default: lines << QStringLiteral("MACRO%1_%2 = KP%3 DLY(100) ESC").arg(h * 7919 % 1000).arg(i).arg(i % 10);
            }
        }
    }
    return lines.join(QStringLiteral("\r\n")) + QStringLiteral("\r\n");
}

void BM_AnalyseSavedMacroFile(benchmark::State& state)
{
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("big.m50"));
    TextFile::write(path, macroFileText());
    MacroFile::Analysis a;
    for (auto _ : state) {
        QStringList lines = MacroFile::readKeptLines(path).value_or(QStringList());
        a = MacroFile::analyse(lines);
        benchmark::DoNotOptimize(a);
    }
    if (a.headings.size() != kHeadings || a.macroCount() < kLines / 2)
        state.SkipWithError("the file did not analyse into its headings and macros");
}
BENCHMARK(BM_AnalyseSavedMacroFile)->Unit(benchmark::kMillisecond)->Iterations(20);

// The editor with the file saved and shown on its tab, as after opening it.
struct EditorFixture : EditorBench {

    EditorFixture()
    {
        const QString path = dir.filePath(QStringLiteral("big.m50"));
        const QString text = TextFile::toCrLf(macroFileText());
        TextFile::write(path, text);
        start();
        Document& doc = editor->document(DocKind::Macro);
        doc.setFilePath(path);
        doc.setFileName(QStringLiteral("big.m50"));
        editor->documents.IgnoreTextChange = 1;
        editor->MacroText->setText(text);
        editor->documents.IgnoreTextChange = 0;
        doc.setFileState(0);
        editor->selectTab(2);
    }
};

void BM_UpdateMacros(benchmark::State& state)
{
    EditorFixture f;
    for (auto _ : state)
        f.editor->macroPanel().mnuEditUpdateMacros_Click();
    if (f.editor->macroPanel().List1.size() != kHeadings + 1 || f.editor->macroPanel().macros.entryCount(0) < kLines / 2)
        state.SkipWithError("the command did not rebuild the lists");
}
BENCHMARK(BM_UpdateMacros)->Unit(benchmark::kMillisecond)->Iterations(10);

} // namespace

int main(int argc, char** argv) { return benchMain(argc, argv); }
