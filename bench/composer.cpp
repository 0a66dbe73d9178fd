// A Composer click whose statement ends a 20,000-line joystick file: the find-or-insert rule finds its
// head with the macro file's tab selected, selects the joystick file and puts the caret after the head
// (target: under 30 ms).
#include "BenchSupport.h"
#include "composer/EditorComposerLink.h"
#include "composer/FindButton.h"
#include "composer/ComposerHardware.h"
#include "composer/ComposerWindow.h"
#include "composer/HardwarePass.h"
#include "platform/RichTextBox.h"

namespace {

constexpr int kLines = 20000;

// The joystick file's text, put in as the program does when it opens a file, its tab selected.
void loadJoystick(Editor& e, const QString& text)
{
    e.selectTab(1);
    e.documents.IgnoreTextChange = 1;
    e.JoystickText->setText(text);
    e.documents.IgnoreTextChange = 0;
}

void BM_FindButtonHeadAtTheEndOf20000Lines(benchmark::State& state)
{
    EditorBench b;
    b.start();
    Editor& e = *b.editor;
    loadJoystick(e, joystickFile(kLines - 1) + QStringLiteral("\r\nBTN X9 /P z"));
    e.views().resetUndo(DocKind::Joystick);
    EditorComposerLink composer(e);
    const QString head = QStringLiteral("BTN X9 ");
    qint16 insertNeeded = 1;
    for (auto _ : state) {
        state.PauseTiming();
        e.selectTab(2);
        e.document(DocKind::Joystick).setInsertPos(0);
        state.ResumeTiming();
        insertNeeded = Composer::FindButton(e.documents, composer, head, 0);
    }
    if (insertNeeded != 0 || e.selectedTab() != 1 || e.JoystickText->SelStart() != e.JoystickText->TextLength() - 4)
        state.SkipWithError("the head was not found at the end of the file");
}

// The Composer's activation pass by the open file (ComposerImages 2) on a 20,000-line joystick file
// with no throttle named: the whole text is read and searched twice, then the controls are set
// (target: under 30 ms, as a click).
void BM_HardwarePassByFileOf20000Lines(benchmark::State& state)
{
    EditorBench b;
    b.start();
    Editor& e = *b.editor;
    loadJoystick(e, joystickFile(kLines));
    b.state.options.ComposerImages = 2;
    EditorComposerLink link(e);
    ComposerWindow w(b.state, e.documents, link, b.prompts);
    for (auto _ : state)
        w.hardware->ShowApproriateTabs();
    if (w.hardware->SSTabHardware->isTabVisible(2) || w.hardware->SSTabHardware->isTabVisible(3))
        state.SkipWithError("a throttle tab is shown for a file that names none");
}

} // namespace

BENCHMARK(BM_HardwarePassByFileOf20000Lines)->Unit(benchmark::kMillisecond)->Iterations(20);
BENCHMARK(BM_FindButtonHeadAtTheEndOf20000Lines)->Unit(benchmark::kMillisecond)->Iterations(20);

int main(int argc, char** argv) { return benchMain(argc, argv); }
