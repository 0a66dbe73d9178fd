// Kestro's Insert of a 60-character statement at the end of a 20,000-line coloured joystick file: the
// insertion with its undo step, the coloured key syntax and the line end (target: under 30 ms).
#include "BenchSupport.h"
#include "keysyntax/EditorKestroLink.h"
#include "platform/RichTextBox.h"
#include "platform/Rtf.h"

namespace {

constexpr int kLines = 20000;

void BM_KestroInsertAtTheEndOf20000Lines(benchmark::State& state)
{
    static const char* const kRows[] = {
        "BTN S1 /P KPENTER /R ESC",
        "Rem ---- throttle section ----",
        "BTN H1U /H KP8 DLY(100) KP5",
        "RAW (#1C #F0 #1C) /P RAW (#1C)",
    };
    EditorBench f;
    f.start();
    f.openJoystickRtf(Rtf::write(colouredDocument(kRows, int(std::size(kRows)), kLines)));
    Editor& e = *f.editor;
    e.action(QStringLiteral("mnuInsertWithColour"))->setChecked(true);
    EditorKestroLink link(e);
    // 60 characters: groups, a modifier, a delay and a remark.
    const QString statement = QStringLiteral("RAW (#14 #1C #F0 #1C #F0 #14) /P DLY(20) RAW (#1C) Rem go on");
    RichTextBox& doc = *e.JoystickText;
    const int before = doc.TextLength();
    for (auto _ : state) {
        doc.setSelStart(doc.TextLength());
        link.insertKeySyntax(statement, true);
    }
    if (doc.TextLength() <= before + int(statement.size()))
        state.SkipWithError("the statement did not reach the document");
}
BENCHMARK(BM_KestroInsertAtTheEndOf20000Lines)->Unit(benchmark::kMillisecond)->Iterations(10);

} // namespace

int main(int argc, char** argv) { return benchMain(argc, argv); }
