// The real editor window, shown, on a 20,000-line joystick file and its 20,000-line macro file (about
// 600 KB each): every figure includes the events and the repaint that follow the work, as a user sees it.
// Targets: the pair from its coloured copies under 300 ms; the first open without copies under 1 s; Refresh
// layout under 300 ms; a typed character, Enter and Backspace in the middle of the joystick file, each
// with its undo snapshot and repaint, under 16 ms; the whole joystick colouring run under 300 ms; 100 undo
// snapshots of the pair under 150 MB.
#include "BenchSupport.h"
#include "editor/documents/DocumentFiles.h"
#include "editor/window/Editor.h"
#include "document/UndoHistory.h"
#include "platform/RichTextBox.h"
#include "platform/files/TextFile.h"
#include "settings/AppState.h"
#include "settings/SettingsKeys.h"
#include "shell/Mum.h"

#include <QAction>
#include <QDir>
#include <QFile>
#include <QKeyEvent>
#include <QPlainTextEdit>
#include <QStringList>
#include <QTemporaryDir>

#include <memory>

namespace {

constexpr int kLines = 20000;

QString macroFile()
{
    static const char* const kRows[] = {
        "FIRE=SPC",
        "Rem ---- weapons and countermeasures ----",
        "GEAR=g",
        "FLAPS=f DLY(50) f",
        "CHAFF=KP8 RPT(3) KP5",
        "",
    };
    QStringList out;
    out.reserve(kLines);
    for (int i = 0; i < kLines; ++i)
        out << QString::fromLatin1(kRows[i % std::size(kRows)]);
    return out.join(QStringLiteral("\r\n"));
}

// Lets the window system do what the work asked of it: events, layout and the repaint.
void settle()
{
    QCoreApplication::sendPostedEvents();
    QCoreApplication::processEvents();
}

// The frame and its editor on a temporary program folder holding the pair.
struct Fixture {
    QTemporaryDir dir;
    AppState state{dir.path()};
    NoPrompts prompts;
    std::unique_ptr<Mum> mum;
    std::unique_ptr<Editor> editor;
    QString joystickPath;

    Fixture()
    {
        QFile ini(dir.filePath(QStringLiteral("Tarvik2.ini")));
        ini.open(QIODevice::WriteOnly);
        ini.write("[FileLocations]\r\nFirstTimeUsed=0\r\n[Colours]\r\nApplyColoursOnFileOpen=1\r\n"
                  "[Miscellaneous]\r\nUndoMax=100\r\n");
        ini.close();
        joystickPath = dir.filePath(QStringLiteral("viper.b50"));
        TextFile::write(joystickPath, joystickFile(kLines));
        TextFile::write(dir.filePath(QStringLiteral("viper.m50")), macroFile());
        QDir().mkpath(state.RtfFolder);

        GetOptions(state);
        GetColours(state);
        state.options.UndoMax = 100;
        mum = std::make_unique<Mum>(state, prompts);
        editor = std::make_unique<Editor>(state, prompts, *mum);
        mum->resize(1000, 800);
        mum->show();
        editor->showEditor();
        // The file named opens with its partner.
        QAction* single = editor->action(QStringLiteral("mnuJoyPopUpSingleFile"));
        if (single->isChecked())
            single->trigger();
        settle();
    }

    void removeCopies() const
    {
        QFile::remove(state.RtfFolder + QStringLiteral("viper.b50"));
        QFile::remove(state.RtfFolder + QStringLiteral("viper.m50"));
    }
    bool haveCopies() const
    {
        return QFile::exists(state.RtfFolder + QStringLiteral("viper.b50"))
            && QFile::exists(state.RtfFolder + QStringLiteral("viper.m50"));
    }
    void openPair()
    {
        editor->files().OpenPreviouslySavedFiles(joystickPath);
        settle();
    }
    bool pairOpen() const
    {
        return editor->document(DocKind::Macro).fileName() == QStringLiteral("viper.m50")
            && editor->JoystickText->TextLength() > 500000 && editor->MacroText->TextLength() > 300000;
    }
    // A key as X11 sends it, to the widget that has the focus, then the repaint.
    void key(int key, const QString& text)
    {
        QWidget* target = editor->JoystickText->editor();
        QKeyEvent press(QEvent::KeyPress, key, Qt::NoModifier, text);
        QApplication::sendEvent(target, &press);
        QKeyEvent release(QEvent::KeyRelease, key, Qt::NoModifier, text);
        QApplication::sendEvent(target, &release);
        settle();
    }
    // The caret in the middle of the joystick file, shown.
    void caretToMiddle()
    {
        editor->selectTab(1);
        RichTextBox* box = editor->JoystickText;
        box->setSelStart(box->TextLength() / 2);
        box->setFocus();
        settle();
    }
};

std::unique_ptr<Fixture>& shared()
{
    static std::unique_ptr<Fixture> f;
    return f;
}

Fixture& fixture()
{
    if (!shared())
        shared() = std::make_unique<Fixture>();
    return *shared();
}

long residentKb()
{
    QFile f(QStringLiteral("/proc/self/statm"));
    if (!f.open(QIODevice::ReadOnly))
        return 0;
    const QList<QByteArray> fields = f.readAll().split(' ');
    return fields.size() > 1 ? fields[1].toLong() * 4 : 0;
}

// No coloured copies: both files are loaded plain, laid out and coloured, and their copies written.
void BM_FirstOpenWithoutCopies(benchmark::State& state)
{
    Fixture& f = fixture();
    for (auto _ : state) {
        state.PauseTiming();
        f.removeCopies();
        state.ResumeTiming();
        f.openPair();
    }
    if (!f.pairOpen() || !f.haveCopies())
        state.SkipWithError("the pair did not open, or no coloured copies were written");
}
BENCHMARK(BM_FirstOpenWithoutCopies)->Unit(benchmark::kMillisecond)->Iterations(3);

void BM_OpenPairWithColouredCopies(benchmark::State& state)
{
    Fixture& f = fixture();
    if (!f.haveCopies())
        f.openPair();
    for (auto _ : state)
        f.openPair();
    RichTextBox* box = f.editor->JoystickText;
    box->setSelStart(1);
    if (!f.pairOpen() || box->SelColor() == QColor(Qt::black))
        state.SkipWithError("the pair did not open from its coloured copies");
}
BENCHMARK(BM_OpenPairWithColouredCopies)->Unit(benchmark::kMillisecond)->Iterations(5);

void BM_RefreshLayout(benchmark::State& state)
{
    Fixture& f = fixture();
    if (!f.pairOpen())
        f.openPair();
    f.caretToMiddle();
    for (auto _ : state) {
        f.editor->runMenuCommand(QStringLiteral("mnuViewReformat"));
        settle();
    }
}
BENCHMARK(BM_RefreshLayout)->Unit(benchmark::kMillisecond)->Iterations(5);

void BM_ColourJoystickFile(benchmark::State& state)
{
    Fixture& f = fixture();
    if (!f.pairOpen())
        f.openPair();
    for (auto _ : state) {
        f.editor->runMenuCommand(QStringLiteral("mnuViewColourJoystick"));
        settle();
    }
}
BENCHMARK(BM_ColourJoystickFile)->Unit(benchmark::kMillisecond)->Iterations(5);

// Each key opens an undo step: a letter after a blank, Enter after a letter, every Backspace.
void BM_KeyInTheMiddle(benchmark::State& state)
{
    Fixture& f = fixture();
    if (!f.pairOpen())
        f.openPair();
    f.caretToMiddle();
    const int which = int(state.range(0));
    const UndoHistory& history = f.editor->document(DocKind::Joystick).undoHistory();
    const int before = history.count();
    for (auto _ : state) {
        state.PauseTiming();
        // The key before it, so the timed key is the one that opens the step.
        if (which == 0)
            f.key(Qt::Key_Space, QStringLiteral(" "));
        else if (which == 1)
            f.key(Qt::Key_A, QStringLiteral("a"));
        else
            f.key(Qt::Key_B, QStringLiteral("b"));
        state.ResumeTiming();
        switch (which) {
        case 0: f.key(Qt::Key_A, QStringLiteral("a")); break;
        case 1: f.key(Qt::Key_Return, QStringLiteral("\r")); break;
        default: f.key(Qt::Key_Backspace, QStringLiteral("\b")); break;
        }
    }
    state.SetLabel(which == 0 ? "character" : which == 1 ? "Enter" : "Backspace");
    if (history.count() <= before && history.count() < 101)
        state.SkipWithError("the keys opened no undo steps");
}
BENCHMARK(BM_KeyInTheMiddle)->DenseRange(0, 2)->Unit(benchmark::kMillisecond)->Iterations(100);

// 100 steps in each document of the pair: what the histories hold beyond the documents themselves.
void BM_HundredSnapshotsOfThePair(benchmark::State& state)
{
    Fixture& f = fixture();
    if (!f.pairOpen())
        f.openPair();
    for (auto _ : state) {
        state.PauseTiming();
        f.openPair(); // fresh histories
        const long before = residentKb();
        state.ResumeTiming();
        for (DocKind kind : {DocKind::Joystick, DocKind::Macro}) {
            f.editor->selectTab(kind == DocKind::Joystick ? 1 : 2);
            RichTextBox* box = f.editor->box(kind);
            for (int i = 0; i < 100; ++i) {
                box->setSelStart((i * 4099) % box->TextLength());
                QWidget* target = box->editor();
                for (const auto& [k, text] : {std::pair{int(Qt::Key_X), QStringLiteral("x")},
                                              std::pair{int(Qt::Key_Space), QStringLiteral(" ")}}) {
                    QKeyEvent press(QEvent::KeyPress, k, Qt::NoModifier, text);
                    QApplication::sendEvent(target, &press);
                }
            }
            settle();
        }
        state.PauseTiming();
        state.counters["joystick_snapshots"] = f.editor->document(DocKind::Joystick).undoHistory().count();
        state.counters["macro_snapshots"] = f.editor->document(DocKind::Macro).undoHistory().count();
        state.counters["MB"] = double(residentKb() - before) / 1024.0;
        state.counters["process_MB"] = double(residentKb()) / 1024.0;
        state.ResumeTiming();
    }
}
BENCHMARK(BM_HundredSnapshotsOfThePair)->Unit(benchmark::kMillisecond)->Iterations(1);

} // namespace

int main(int argc, char** argv) { return benchMain(argc, argv, [] { shared().reset(); }); }
