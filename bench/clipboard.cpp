// Copy of a 20,000-line coloured selection from the joystick file (target: under 100 ms), and its paste
// into the macro file over a selection there, with the insertion's undo step (target: under 500 ms),
// through the Edit menu's commands and the real clipboard.
#include "BenchSupport.h"

#include <QAction>
#include <QClipboard>
#include <QMimeData>

namespace {

constexpr int kLines = 20000;

// The frame and its editor: the coloured joystick file selected whole, a short macro file.
struct Fixture : EditorBench {
    Fixture()
    {
        start();
        editor->documents.IgnoreTextChange = 1;
        editor->JoystickText->setTextRTF(colouredDocumentRtf(kLines));
        editor->MacroText->setText(QStringLiteral("FIRE = a\r\nJUMP = b"));
        editor->documents.IgnoreTextChange = 0;
        editor->views().resetUndo(DocKind::Joystick);
        editor->views().resetUndo(DocKind::Macro);
        editor->selectTab(1);
        editor->JoystickText->setSelStart(0);
        editor->JoystickText->setSelLength(editor->JoystickText->TextLength());
    }
    void selectMacro()
    {
        editor->selectTab(2);
        editor->MacroText->setSelStart(7);
        editor->MacroText->setSelLength(1);
    }
};

void BM_Copy20000ColouredLines(benchmark::State& state)
{
    Fixture f;
    for (auto _ : state)
        f.editor->runMenuCommand(QStringLiteral("mnuEditCopy"));
    const QMimeData* mime = QGuiApplication::clipboard()->mimeData();
    if (!mime || !mime->hasFormat(QStringLiteral("text/rtf")) || mime->text().count(u'\n') != kLines - 1)
        state.SkipWithError("the clipboard does not hold the selection");
}
BENCHMARK(BM_Copy20000ColouredLines)->Unit(benchmark::kMillisecond)->Iterations(10);

void BM_Paste20000ColouredLinesIntoTheMacroFile(benchmark::State& state)
{
    Fixture f;
    f.editor->runMenuCommand(QStringLiteral("mnuEditCopy"));
    const QString before = f.editor->MacroText->Text();
    for (auto _ : state) {
        state.PauseTiming();
        f.editor->documents.IgnoreTextChange = 1;
        f.editor->MacroText->setText(before);
        f.editor->documents.IgnoreTextChange = 0;
        f.editor->views().resetUndo(DocKind::Macro);
        f.selectMacro();
        state.ResumeTiming();
        f.editor->runMenuCommand(QStringLiteral("mnuEditPaste"));
    }
    if (f.editor->MacroText->GetLineFromChar(f.editor->MacroText->TextLength()) < kLines
        || f.editor->document(DocKind::Macro).undoHistory().undoCount() != 1)
        state.SkipWithError("the paste did not reach the macro file");
}
BENCHMARK(BM_Paste20000ColouredLinesIntoTheMacroFile)->Unit(benchmark::kMillisecond)->Iterations(10);

} // namespace

int main(int argc, char** argv) { return benchMain(argc, argv); }
