// A template spliced into a 20,000-line coloured joystick file through the scratch box, the seven steps
// a template button takes, with the change handler's undo step (target: under 200 ms). The Composer's
// 48 logic lines coloured and transferred into the same file (target: under 50 ms), alone and with the
// insertion around them.
#include "BenchSupport.h"
#include "editor/macros/InsertionScope.h"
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
        openJoystickRtf(Rtf::write(colouredDocument(kRows, int(std::size(kRows)), kLines)));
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
        e.insertion().TextToTempRichTextBox();
        e.TempRichTextBox->setSelStart(caret);
        e.TempRichTextBox->setSelLength(doc.SelLength());
        e.TempRichTextBox->setSelRTF(f.templateRtf);
        e.insertion().TempTextRefreshFont();
        e.insertion().TextFromTempRichTextBox();
        at = caret + doc.TextLength() - before;
        e.document(DocKind::Joystick).setInsertPos(at);
        doc.setSelStart(at);
    }
    if (e.TempRichTextBox->TextLength() != 0 || doc.GetLineFromChar(doc.TextLength()) < kLines)
        state.SkipWithError("the splice did not reach the document");
}
BENCHMARK(BM_TemplateSpliceInto20000Lines)->Unit(benchmark::kMillisecond)->Iterations(10);

// The coloured document with insertion with colour on, the caret at a line start in the middle (where no
// blank goes in front), and the Composer's "Insert all" text: 48 logic lines, each with its line end.
struct TransferFixture : Fixture {
    QString lines;

    TransferFixture()
    {
        static const char* const kLogic[] = {
            "BTN S1 /P KPENTER /R ESC",
            "USE MT AS MODE 1 // mode select",
            "DEF A1 BTN S2 AND NOT T3 OR S4",
            "BTN H1U /H KP8 DLY(100) RPT(4) RAW (2A)",
        };
        for (int i = 0; i < 48; ++i)
            lines += QString::fromLatin1(kLogic[i % std::size(kLogic)]) + QStringLiteral("\r\n");
        editor->action(QStringLiteral("mnuInsertWithColour"))->setChecked(true);
        RichTextBox& doc = *editor->JoystickText;
        doc.setSelStart(int(doc.Text().indexOf(u'\n', doc.TextLength() / 2)) + 1);
    }
};

void BM_MacroTransfer48LinesInto20000Lines(benchmark::State& state)
{
    TransferFixture f;
    Editor& e = *f.editor;
    RichTextBox& doc = *e.JoystickText;
    const int before = doc.TextLength();
    int runs = 0;
    for (auto _ : state) {
        state.PauseTiming();
        e.documents.IgnoreTextChange = 1; // as the insertion holds it
        e.TempRichTextBox->setText(f.lines);
        state.ResumeTiming();
        e.insertion().MacroTransferText();
        state.PauseTiming();
        e.documents.IgnoreTextChange = 0;
        ++runs;
        state.ResumeTiming();
    }
    if (e.TempRichTextBox->TextLength() != 0 || doc.TextLength() != before + runs * int(f.lines.size()))
        state.SkipWithError("the transfer did not reach the document");
}
BENCHMARK(BM_MacroTransfer48LinesInto20000Lines)->Unit(benchmark::kMillisecond)->Iterations(10);

// The whole "Insert all": the insertion with its undo step, the line start, the transfer and the line end.
void BM_InsertAll48LinesInto20000Lines(benchmark::State& state)
{
    TransferFixture f;
    Editor& e = *f.editor;
    const int before = e.JoystickText->TextLength();
    for (auto _ : state) {
        InsertionScope insertion(e.insertion());
        e.insertion().CheckAtLineBeginning();
        e.TempRichTextBox->setText(f.lines);
        e.insertion().MacroTransferText();
        e.insertion().InsertCarriageReturn();
    }
    if (e.TempRichTextBox->TextLength() != 0 || e.JoystickText->TextLength() <= before)
        state.SkipWithError("the transfer did not reach the document");
}
BENCHMARK(BM_InsertAll48LinesInto20000Lines)->Unit(benchmark::kMillisecond)->Iterations(10);

} // namespace

int main(int argc, char** argv) { return benchMain(argc, argv); }
