// A template spliced into a 20,000-line coloured joystick file through the scratch box, the seven steps
// a template button takes, with the change handler's undo step (target: under 200 ms).
#include "BenchSupport.h"
#include "platform/RichTextBox.h"
#include "platform/Rtf.h"

namespace {

constexpr int kLines = 20000;

// The frame and its editor with the coloured document open in the joystick file.
struct Fixture : EditorBench {
    QString templateRtf;

    Fixture()
    {
        static const char* const kRows[] = {
            "BTN S1 /P KPENTER /R ESC",
            "Rem ---- throttle section ----",
            "BTN H1U /H KP8 DLY(100) KP5",
            "RNG 1 2 3 4 5 6 7 8 9 10 11 12",
        };
        start();
        editor->selectTab(1);
        editor->documents.IgnoreTextChange = 1;
        editor->JoystickText->setTextRTF(Rtf::write(colouredDocument(kRows, int(std::size(kRows)), kLines)));
        editor->documents.IgnoreTextChange = 0;
        editor->resetUndo(DocKind::Joystick);
        // A template of a dozen coloured lines without an indent of its own.
        Rtf::Document t = colouredDocument(kRows, int(std::size(kRows)), 12);
        for (Rtf::Paragraph& p : t.paragraphs)
            p.indentTwips = 0;
        templateRtf = Rtf::write(t);
    }
};

void BM_TemplateSpliceInto20000Lines(benchmark::State& state)
{
    Fixture f;
    Editor& e = *f.editor;
    RichTextBox& doc = *e.JoystickText;
    int at = doc.TextLength() / 2;
    for (auto _ : state) {
        doc.setSelStart(at);
        const int caret = doc.SelStart();
        const int before = doc.TextLength();
        e.TextToTempRichTextBox();
        e.TempRichTextBox->setSelStart(caret);
        e.TempRichTextBox->setSelLength(doc.SelLength());
        e.TempRichTextBox->setSelRTF(f.templateRtf);
        e.TempTextRefreshFont();
        e.TextFromTempRichTextBox();
        at = caret + doc.TextLength() - before;
        e.document(DocKind::Joystick).InsertPos = at;
        doc.setSelStart(at);
    }
    if (e.TempRichTextBox->TextLength() != 0 || doc.GetLineFromChar(doc.TextLength()) < kLines)
        state.SkipWithError("the splice did not reach the document");
}
BENCHMARK(BM_TemplateSpliceInto20000Lines)->Unit(benchmark::kMillisecond)->Iterations(10);

} // namespace

int main(int argc, char** argv) { return benchMain(argc, argv); }
