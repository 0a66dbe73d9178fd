// The template editor over a 20,000-line template: File > Open, the layout refresh that follows included,
// of a plain .txt file and of its coloured .rtf twin (target: under 300 ms each); "&Apply colour
// highlighting" (under 400 ms); and Paste of the coloured lines from the real clipboard (under 500 ms).
#include "BenchSupport.h"
#include "platform/files/TextFile.h"
#include "templates/TemplateForm.h"

#include <QClipboard>
#include <QMimeData>

namespace {

constexpr int kLines = 20000;

// Every Open dialog answers with the file the benchmark opens.
class OpenThis : public NoPrompts {
public:
    QString path;
    std::optional<QString> openFile(const FileDialog&) override { return path; }
};

struct Fixture : EditorBench {
    // The form is given this opener before path is set. openFile reads path only when it is
    // called, so openEach can still choose the file afterwards.
    OpenThis opener;
    TemplateForm* form = nullptr;

    Fixture()
    {
        start();
        TextFile::write(dir.filePath(QStringLiteral("big.txt")), joystickFile(kLines));
        QFile rtf(dir.filePath(QStringLiteral("big.rtf")));
        rtf.open(QIODevice::WriteOnly);
        rtf.write(colouredDocumentRtf(kLines).toLatin1());
        // Closing flushes the buffered bytes, so the whole file is on disk before the form opens
        // it.
        rtf.close();
        form = TemplateForm::showTemplateEditor(state, *mum, opener);
    }
};

void openEach(benchmark::State& state, const char* name)
{
    // Each run has its own fixture, which writes both files although only the named one is opened.
    Fixture f;
    f.opener.path = f.dir.filePath(QLatin1String(name));
    for (auto _ : state) {
        f.form->mnuFileOpen_Click();
        if (f.form->TemplateModified != 0)
            state.SkipWithError("the open left the template modified");
    }
    if (f.form->TemplateText->GetLineFromChar(f.form->TemplateText->TextLength()) < kLines - 1)
        state.SkipWithError("the file did not reach the box");
}

void BM_TemplateOpenPlain20000Lines(benchmark::State& state) { openEach(state, "big.txt"); }
void BM_TemplateOpenColouredRtf20000Lines(benchmark::State& state) { openEach(state, "big.rtf"); }
BENCHMARK(BM_TemplateOpenPlain20000Lines)->Unit(benchmark::kMillisecond)->Iterations(10);
BENCHMARK(BM_TemplateOpenColouredRtf20000Lines)->Unit(benchmark::kMillisecond)->Iterations(10);

void BM_TemplateApplyColourHighlighting20000Lines(benchmark::State& state)
{
    Fixture f;
    // Set once, outside the loop: the first round colours plain text, the other four go over text
    // already coloured.
    f.form->TemplateText->setText(joystickFile(kLines));
    for (auto _ : state)
        f.form->mnuColourApply_Click();
    if (f.form->TemplateText->SelColor() == QColor() || f.form->TemplateModified != 1)
        state.SkipWithError("the template was not coloured");
}
BENCHMARK(BM_TemplateApplyColourHighlighting20000Lines)->Unit(benchmark::kMillisecond)->Iterations(5);

void BM_TemplatePaste20000ColouredLines(benchmark::State& state)
{
    Fixture f;
    const QByteArray rtf = colouredDocumentRtf(kLines).toLatin1();
    for (auto _ : state) {
        state.PauseTiming();
        // The clipboard takes ownership of the data in setMimeData, so each round needs a new
        // object and nothing here deletes it.
        auto* mime = new QMimeData;
        // RTF is the only format offered, so there is no plain text for the paste to fall back on.
        mime->setData(QStringLiteral("text/rtf"), rtf);
        QApplication::clipboard()->setMimeData(mime);
        // Without this the text would grow by 20,000 lines a round, and the check below could pass
        // on an earlier paste.
        f.form->TemplateText->setText(QString());
        state.ResumeTiming();
        f.form->mnuPaste_Click();
    }
    if (f.form->TemplateText->GetLineFromChar(f.form->TemplateText->TextLength()) < kLines - 1)
        state.SkipWithError("the paste did not reach the box");
}
BENCHMARK(BM_TemplatePaste20000ColouredLines)->Unit(benchmark::kMillisecond)->Iterations(5);

} // namespace

int main(int argc, char** argv) { return benchMain(argc, argv); }
