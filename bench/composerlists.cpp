// The Composer's copy of a large macro list (target: 3,000 macros under 12 headings in under 150 ms) and
// a template put into a 20,000-line joystick file by the scratch box (target: under 300 ms).
#include "BenchSupport.h"
#include "composer/ComposerMacros.h"
#include "composer/ComposerTemplates.h"
#include "composer/ComposerWindow.h"
#include "composer/EditorComposerLink.h"
#include "editor/macros/MacroListBox.h"
#include "editor/macros/MacroPanel.h"
#include "platform/RichTextBox.h"


namespace {

// Makes the parent folder first, since opening a QFile for writing does not create one, and a new
// program folder has no Templates folder yet. The file is closed when f goes out of scope, so its
// bytes are on disk for whatever reads it next.
void writeFile(const QString& path, const QByteArray& bytes)
{
    QDir().mkpath(QFileInfo(path).absolutePath());
    QFile f(path);
    f.open(QIODevice::WriteOnly);
    f.write(bytes);
}

void BM_CopyMacroListOf3000MacrosUnder12Headings(benchmark::State& state)
{
    EditorBench b;
    b.start();
    Editor& e = *b.editor;
    QByteArray text;
    // 12 headings of 250 macros give the 3,000. Each heading is a title between two dashed Rem
    // lines; heading 3, macro 17 reads "Macro3x17 = SPC KP7".
    for (int h = 0; h < 12; ++h) {
        text += "Rem ------------------------------\r\nRem      HEADING NUMBER " + QByteArray::number(h)
                + "\r\nRem ------------------------------\r\n";
        for (int m = 0; m < 250; ++m)
            text += "Macro" + QByteArray::number(h) + "x" + QByteArray::number(m) + " = SPC KP" + QByteArray::number(m % 10) + "\r\n";
    }
    const QString path = b.dir.filePath(QStringLiteral("big.m22"));
    writeFile(path, text);
    e.selectTab(2);
    e.documents.IgnoreTextChange = 1;
    e.MacroText->setText(QString::fromLatin1(text));
    e.documents.IgnoreTextChange = 0;
    e.documents[DocKind::Macro].setFilePath(path);
    e.documents[DocKind::Macro].setFileName(QStringLiteral("big.m22"));
    e.documents[DocKind::Macro].setFileState(0);
    e.macroPanel().mnuEditUpdateMacros_Click();
    EditorComposerLink link(e);
    ComposerWindow w(b.state, e.documents, link, b.prompts);
    for (auto _ : state)
        w.macros->CopyMacroList();
    // The size test comes first, so List1[0] is not indexed when the copy made no lists. List 0
    // must hold all 3,000 macros, not just one heading's 250.
    if (w.macros->List1.size() < 13 || w.macros->List1[0]->count() != 3000)
        state.SkipWithError("the copy does not hold the 3,000 macros under their headings");
}

void BM_TemplateInto20000Lines(benchmark::State& state)
{
    EditorBench b;
    // Written before start(), so the template is already in the folder when the settings are read
    // and the editor is shown.
    writeFile(b.dir.filePath(QStringLiteral("Templates/views.rtf")),
              "{\\rtf1\\ansi{\\colortbl ;\\red0\\green0\\blue255;}\\pard\\cf1 BTN H1U\\cf0  /P KP8\\par"
              "\\cf1 BTN H1D\\cf0  /P KP2\\par}");
    b.start();
    Editor& e = *b.editor;
    e.selectTab(1);
    e.documents.IgnoreTextChange = 1;
    e.JoystickText->setText(joystickFile(20000));
    e.documents.IgnoreTextChange = 0;
    e.views().resetUndo(DocKind::Joystick);
    EditorComposerLink link(e);
    ComposerWindow w(b.state, e.documents, link, b.prompts);
    w.Form_Load();
    const int before = e.JoystickText->TextLength();
    int rounds = 0;
    for (auto _ : state) {
        state.PauseTiming();
        // The text is not put back between rounds, so the middle is worked out again from the
        // grown length, outside the timing.
        e.JoystickText->setSelStart(e.JoystickText->TextLength() / 2);
        state.ResumeTiming();
        w.templates->Command11_Click(0);
        ++rounds;
    }
    // Each statement of the template is 14 characters, so a round should add well over 10. After
    // ten rounds the file must have grown by more than 100.
    if (e.JoystickText->TextLength() <= before + rounds * 10)
        state.SkipWithError("the template did not go in");
}

} // namespace

BENCHMARK(BM_CopyMacroListOf3000MacrosUnder12Headings)->Unit(benchmark::kMillisecond)->Iterations(10);
// The fixed count also bounds how far the file grows.
BENCHMARK(BM_TemplateInto20000Lines)->Unit(benchmark::kMillisecond)->Iterations(10);

int main(int argc, char** argv) { return benchMain(argc, argv); }
