// F9 on a full settings file (30 games, 30 favourites): the Preferences dialog made, loaded, shown on
// its start tab, painted once and closed with its commit and saves (target: under 150 ms). The opening
// builds and colours both samples of the Colours/Fonts tab.
// F9 with the longest history of download programs Lists.ini can count (32,767 entries): the dialog opened
// with every entry in the download program's list and closed again (target: under 1 s).
#include "BenchSupport.h"
#include "platform/RichTextBox.h"
#include "preferences/ColoursTab.h"
#include "preferences/EditorPreferencesHost.h"
#include "preferences/FileLocations.h"
#include "preferences/FileLocationsTab.h"
#include "preferences/Preferences.h"

#include <QComboBox>

#include <QPointer>
#include <QTimer>

namespace {

QByteArray fullSettings()
{
    QByteArray ini = "[FileLocations]\r\nFirstTimeUsed=0\r\nB50LoadPath=/opt/winld/WinLd.exe\r\n"
                     "ProgramFilesPath=/home/ann/joy/\r\n[Games]\r\nGameArrayNum=30\r\n";
    for (int i = 1; i <= 30; ++i)
        ini += QStringLiteral("GameName%1=Game %1\r\nGamePath%1=/opt/games/g%1/run -fast\r\nGameDIRPath%1=/opt/games/g%1\r\n"
                              "GameJF%1=/home/ann/joy/g%1.b50\r\n")
                   .arg(i)
                   .toLatin1();
    ini += "[Favourites]\r\nFavArrayNum=30\r\n";
    for (int i = 1; i <= 30; ++i)
        ini += QStringLiteral("FavName%1=Favourite %1\r\nFavJFPath%1=/home/ann/joy/f%1.b50\r\nFavMFPath%1=/home/ann/joy/f%1.m50\r\n")
                   .arg(i)
                   .toLatin1();
    return ini;
}

void BM_OpenPaintAndClosePreferences(benchmark::State& state)
{
    EditorBench b;
    {
        QFile ini(b.dir.filePath(QStringLiteral("Tarvik2.ini")));
        ini.open(QIODevice::WriteOnly);
        ini.write(fullSettings());
    }
    b.start();
    EditorPreferencesHost host(*b.editor, *b.mum);
    int painted = 0;
    int coloured = 0;
    for (auto _ : state) {
        // Once the dialog is the modal window: one paint of the whole of it, then the close.
        QTimer::singleShot(0, [&painted, &coloured] {
            if (auto* d = qobject_cast<Preferences*>(QApplication::activeModalWidget())) {
                if (!d->grab().isNull())
                    ++painted;
                // The remark that starts the joystick sample is in its colour, not black.
                RichTextBox* sample = d->colours->ExampleJoystickText;
                sample->setSelStart(0);
                sample->setSelLength(1);
                if (sample->TextLength() == 365 && sample->SelColor() != QColor(Qt::black))
                    ++coloured;
                d->close();
            }
        });
        ShowPreferences(b.state, b.prompts, host);
    }
    if (painted != int(state.iterations()))
        state.SkipWithError("the dialog was not painted at every opening");
    else if (coloured != int(state.iterations()))
        state.SkipWithError("the samples were not coloured at every opening");
}

void BM_OpenAndClosePreferencesWithTheLongestHistory(benchmark::State& state)
{
    constexpr int kEntries = FileLocationRules::LoaderHistory::kMostEntries;
    EditorBench b;
    QByteArray lists = "[Loaders]\r\nNumPreviousLoaders=" + QByteArray::number(kEntries) + "\r\n";
    for (int n = 1; n <= kEntries; ++n)
        lists += QStringLiteral("Loader%1=/opt/tm/loaders/version %1/b50load\r\n").arg(n).toUtf8();
    const QString program = QStringLiteral("/opt/tm/loaders/version %1/b50load").arg(kEntries);
    {
        QFile ini(b.dir.filePath(QStringLiteral("Tarvik2.ini")));
        ini.open(QIODevice::WriteOnly);
        ini.write("[FileLocations]\r\nFirstTimeUsed=0\r\nB50LoadPath=" + program.toUtf8() + "\r\n");
        QFile history(b.dir.filePath(QStringLiteral("Lists.ini")));
        history.open(QIODevice::WriteOnly);
        history.write(lists);
    }
    b.start();
    EditorPreferencesHost host(*b.editor, *b.mum);
    int listed = 0;
    for (auto _ : state) {
        QTimer::singleShot(0, [&listed, &program] {
            if (auto* d = qobject_cast<Preferences*>(QApplication::activeModalWidget())) {
                const QComboBox* list = d->fileLocations->Text1;
                if (list->count() == kEntries && list->itemText(kEntries - 1) == program)
                    ++listed;
                d->close();
            }
        });
        ShowPreferences(b.state, b.prompts, host);
    }
    if (listed != int(state.iterations()))
        state.SkipWithError("the history was not listed whole at every opening");
}

} // namespace

BENCHMARK(BM_OpenPaintAndClosePreferences)->Unit(benchmark::kMillisecond)->Iterations(20);
BENCHMARK(BM_OpenAndClosePreferencesWithTheLongestHistory)->Unit(benchmark::kMillisecond)->Iterations(3);

int main(int argc, char** argv) { return benchMain(argc, argv); }
