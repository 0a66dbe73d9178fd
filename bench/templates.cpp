// The template editor's File > Open of a 20,000-line template, the layout refresh that follows included:
// a plain .txt file, and its coloured .rtf twin (target: under 300 ms each).
#include "BenchSupport.h"
#include "platform/TextFile.h"
#include "templates/TemplateForm.h"

namespace {

constexpr int kLines = 20000;

// Every Open dialog answers with the file the benchmark opens.
class OpenThis : public NoPrompts {
public:
    QString path;
    std::optional<QString> openFile(const FileDialog&) override { return path; }
};

struct Fixture : EditorBench {
    OpenThis opener;
    TemplateForm* form = nullptr;

    Fixture()
    {
        start();
        TextFile::write(dir.filePath(QStringLiteral("big.txt")), joystickFile(kLines));
        QFile rtf(dir.filePath(QStringLiteral("big.rtf")));
        rtf.open(QIODevice::WriteOnly);
        rtf.write(colouredDocumentRtf(kLines).toLatin1());
        rtf.close();
        form = TemplateForm::showTemplateEditor(state, *mum, opener);
    }
};

void openEach(benchmark::State& state, const char* name)
{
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

} // namespace

int main(int argc, char** argv) { return benchMain(argc, argv); }
