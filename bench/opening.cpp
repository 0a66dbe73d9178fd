// Opening a 20,000-line joystick file and its macro file (about 600 KB each) whose coloured copies are
// valid (target: the pair in under 300 ms).
#include "BenchSupport.h"
#include "editor/documents/DocumentFiles.h"
#include "editor/window/Editor.h"
#include "platform/RichTextBox.h"
#include "platform/Rtf.h"
#include "platform/files/TextFile.h"
#include "settings/AppState.h"
#include "settings/SettingsKeys.h"
#include "shell/Mum.h"

#include <QAction>
#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <memory>

namespace {

constexpr int kLines = 20000;

// The frame and its editor on a temporary program folder, with the pair and its coloured copies.
struct Fixture : EditorBench {
    QString joystickPath;

    Fixture()
    {
        static const char* const kJoystick[] = {
            "BTN S1 /P KPENTER /R ESC",
            "Rem ---- throttle section ----",
            "BTN H1U /H KP8 DLY(100) KP5",
            "RNG 1 2 3 4 5 6 7 8 9 10 11 12",
            "MDEF viper",
        };
        static const char* const kMacro[] = {
            "FIRE=SPC",
            "Rem ---- weapons ----",
            "GEAR=g",
            "FLAPS=f DLY(50) f",
        };
        QDir().mkpath(state.RtfFolder);
        write(QStringLiteral("viper.b50"), colouredDocument(kJoystick, int(std::size(kJoystick)), kLines));
        write(QStringLiteral("viper.m50"), colouredDocument(kMacro, int(std::size(kMacro)), kLines));
        joystickPath = dir.filePath(QStringLiteral("viper.b50"));

        start();
        // Recent files open as pairs.
        editor->action(QStringLiteral("mnuJoyPopUpSingleFile"))->trigger();
    }

    void write(const QString& name, const Rtf::Document& d)
    {
        TextFile::write(dir.filePath(name), d.plainText());
        QFile copy(state.RtfFolder + name);
        copy.open(QIODevice::WriteOnly);
        copy.write(Rtf::write(d).toLatin1());
    }
};

void BM_OpenPairWithColouredCopies(benchmark::State& state)
{
    Fixture f;
    for (auto _ : state) {
        f.editor->files().OpenPreviouslySavedFiles(f.joystickPath);
    }
    RichTextBox* box = f.editor->JoystickText;
    box->setSelStart(1);
    if (f.editor->document(DocKind::Macro).fileName() != QStringLiteral("viper.m50") || box->SelColor() != QColor(0, 0, 255))
        state.SkipWithError("the pair did not open from its coloured copies");
}
BENCHMARK(BM_OpenPairWithColouredCopies)->Unit(benchmark::kMillisecond)->Iterations(5);

} // namespace

int main(int argc, char** argv) { return benchMain(argc, argv); }
