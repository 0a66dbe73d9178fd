// The macro wizard's "Insert into macro file" at the end of a 20,000-line macro file: the tab check,
// the insertion with its undo step, the line through the scratch box and its line end, and the boxes
// emptied (target: under 30 ms).
#include "BenchSupport.h"
#include "platform/TextBox.h"
#include "templates/EditorTitleLink.h"
#include "templates/MacroLineComposer.h"
#include "templates/MacroWizard.h"

#include <QPointer>

namespace {

constexpr int kLines = 20000;

// A macro file as users write them: headings and macro lines.
QString macroFile(int lines)
{
    static const char* const kRows[] = {
        "Rem -------------------------",
        "Rem           Views",
        "Rem -------------------------",
        "LookLeft = KP4",
        "LookRight = KP6",
        "RadarRangeDown = SHF 9",
        "Undercarriage = g",
        "FireMissile = CTL SPC",
    };
    QStringList out;
    for (int i = 0; i < lines; ++i)
        out << QString::fromLatin1(kRows[i % std::size(kRows)]);
    return out.join(QStringLiteral("\r\n"));
}

struct Fixture : EditorBench {
    std::unique_ptr<EditorTitleLink> titleLink;
    QPointer<MacroWizard> wizard;

    Fixture()
    {
        start();
        editor->action(QStringLiteral("mnuInsertWithColour"))->setChecked(true);
        editor->selectTab(2);
        editor->documents.IgnoreTextChange = 1;
        editor->MacroText->setText(macroFile(kLines));
        editor->documents.IgnoreTextChange = 0;
        editor->views().resetUndo(DocKind::Macro);
        editor->MacroText->setSelStart(editor->MacroText->TextLength());
        titleLink = std::make_unique<EditorTitleLink>(*editor);
        wizard = MacroWizard::showWizard(state, *editor, *titleLink);
    }
    ~Fixture() { delete wizard.data(); }
};

void BM_MacroLineInsertAtTheEndOf20000Lines(benchmark::State& state)
{
    Fixture f;
    MacroLineComposer& m = *f.wizard->composer;
    RichTextBox& doc = *f.editor->MacroText;
    const int before = doc.TextLength();
    const QString line = QStringLiteral("Gear_Down = SHF g");
    int runs = 0;
    for (auto _ : state) {
        state.PauseTiming();
        m.Text1[0]->setText(QStringLiteral("Gear_Down"));
        m.Text1[1]->setText(QStringLiteral("SHF g"));
        state.ResumeTiming();
        m.insertMacroLine();
        ++runs;
    }
    // The first line goes in after a blank; each one ends with its line end.
    if (!m.Text1[0]->text().isEmpty()
        || doc.TextLength() != before + runs * int(line.size() + 2) + 1)
        state.SkipWithError("the macro line did not reach the macro file");
}
BENCHMARK(BM_MacroLineInsertAtTheEndOf20000Lines)->Unit(benchmark::kMillisecond)->Iterations(10);

} // namespace

int main(int argc, char** argv) { return benchMain(argc, argv); }
