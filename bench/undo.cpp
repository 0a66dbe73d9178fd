// Undo snapshots in a 20,000-line coloured document: the cost of a step-opening key with its
// snapshot (target: under 16 ms) and the memory that 100 snapshots hold (target: under 150 MB).
#include "document/UndoHistory.h"
#include "platform/RichTextBox.h"

#include <QApplication>
#include <QFile>
#include <QKeyEvent>
#include <QTextBlock>
#include <QTextCursor>
#include <QTextEdit>
#include <benchmark/benchmark.h>

#include <cstdlib>
#include <memory>

namespace {

constexpr int kLines = 20000;

// The coloured document's lines: one call of `line` per paragraph with its pieces (text, format).
template <class Line>
void colouredLines(Line line)
{
    QTextCharFormat plain, btn, slash, raw, rem;
    btn.setForeground(QColor(0, 0, 255));
    slash.setForeground(QColor(255, 0, 0));
    raw.setForeground(QColor(0, 128, 0));
    rem.setForeground(QColor(128, 128, 128));
    for (int i = 0; i < kLines; ++i) {
        if (i % 10 == 0) {
            line(i, {{QStringLiteral("Rem ---- section %1 of the stick's buttons ----").arg(i / 10), rem}});
            continue;
        }
        line(i, {{QStringLiteral("BTN S%1 ").arg(i % 4 + 1), btn},
                 {QStringLiteral("/P "), slash},
                 {QStringLiteral("'a' DLY(%1) ").arg(i % 90), raw},
                 {QStringLiteral("/R "), slash},
                 {QStringLiteral("SPC ENT"), plain}});
    }
}

using Pieces = std::initializer_list<std::pair<QString, QTextCharFormat>>;

// Into a box's text, its formats as runs.
void fillColoured(RichText& text)
{
    QTextBlockFormat indent;
    indent.setLeftMargin(20);
    text.rewrite([&](RichText::Writer& w) {
        colouredLines([&](int i, Pieces pieces) {
            if (i > 0)
                w.paragraph(indent, w.format(pieces.begin()->second));
            else
                w.firstParagraph(indent, w.format(pieces.begin()->second));
            for (const auto& [piece, format] : pieces)
                w.text(piece, w.format(format));
        });
    });
}

// Into a plain rich-text widget's document, its formats in the document.
void fillFormatted(QTextDocument& doc)
{
    QTextBlockFormat indent;
    indent.setLeftMargin(20);
    QTextCursor c(&doc);
    c.beginEditBlock();
    c.setBlockFormat(indent);
    colouredLines([&](int i, Pieces pieces) {
        if (i > 0)
            c.insertBlock(indent);
        for (const auto& [piece, format] : pieces)
            c.insertText(piece, format);
    });
    c.endEditBlock();
}

// A box with the coloured document, its mirror and its history, wired the way the editor's
// key-press and change handlers are.
struct Fixture {
    RichTextBox box;
    DocumentMirror mirror;
    UndoHistory history;
    bool armed = true;

    explicit Fixture(bool follow = true)
    {
        box.resize(900, 700);
        fillColoured(box.richText());
        box.show();
        QApplication::processEvents();
        if (follow)
            start();
        QTextCursor c = box.editor()->textCursor();
        c.setPosition(box.editor()->document()->findBlockByNumber(kLines / 2).position() + 10);
        box.editor()->setTextCursor(c);
        QObject::connect(&box, &RichTextBox::KeyPress, [this](QKeyEvent* e) {
            armed = history.keyPress(e->text().at(0).unicode(), box.TextLength() == 0, armed);
        });
        QObject::connect(&box, &RichTextBox::Change, [this] {
            history.record(mirror.capture(box.SelStart()), 30000, armed);
            armed = true;
        });
    }

    void start()
    {
        mirror.attach(&box.richText());
        history.reset(mirror.capture(0));
    }

    void key(int key, const QString& text)
    {
        QKeyEvent press(QEvent::KeyPress, key, Qt::NoModifier, text);
        QApplication::sendEvent(box.editor(), &press);
        QApplication::processEvents();
    }
};

long residentKb()
{
    QFile f(QStringLiteral("/proc/self/statm"));
    if (!f.open(QIODevice::ReadOnly))
        return 0;
    const QList<QByteArray> fields = f.readAll().split(' ');
    return fields.size() > 1 ? fields[1].toLong() * 4 : 0;
}

// Shared by the benchmarks, made on first use and let go before the application ends.
std::unique_ptr<Fixture>& sharedFixture()
{
    static std::unique_ptr<Fixture> f;
    return f;
}

Fixture& fixture()
{
    if (!sharedFixture())
        sharedFixture() = std::make_unique<Fixture>();
    return *sharedFixture();
}

void BM_StepOpeningKeyWithSnapshot(benchmark::State& state)
{
    Fixture& f = fixture();
    const bool enter = state.range(0) == 1;
    for (auto _ : state) {
        state.PauseTiming();
        f.key(Qt::Key_A, QStringLiteral("a"));
        state.ResumeTiming();
        if (enter)
            f.key(Qt::Key_Return, QStringLiteral("\r"));
        else
            f.key(Qt::Key_Space, QStringLiteral(" "));
    }
    state.SetLabel(enter ? "Enter" : "blank");
    state.counters["snapshots"] = f.history.count();
}
BENCHMARK(BM_StepOpeningKeyWithSnapshot)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond)->Iterations(100);

void BM_SnapshotOnly(benchmark::State& state)
{
    Fixture& f = fixture();
    for (auto _ : state)
        benchmark::DoNotOptimize(f.mirror.capture(0));
}
BENCHMARK(BM_SnapshotOnly)->Unit(benchmark::kMicrosecond);

// A key into a plain QTextEdit holding the same document, without any undo work: what the text
// widget itself costs.
void BM_KeyAlone(benchmark::State& state)
{
    QTextEdit edit;
    edit.resize(900, 700);
    fillFormatted(*edit.document());
    edit.show();
    QTextCursor c(edit.document()->findBlockByNumber(kLines / 2));
    edit.setTextCursor(c);
    QApplication::processEvents();
    for (auto _ : state) {
        QKeyEvent press(QEvent::KeyPress, Qt::Key_Space, Qt::NoModifier, QStringLiteral(" "));
        QApplication::sendEvent(&edit, &press);
        QApplication::processEvents();
    }
}
BENCHMARK(BM_KeyAlone)->Unit(benchmark::kMillisecond)->Iterations(100);

void BM_UndoRestore(benchmark::State& state)
{
    Fixture& f = fixture();
    for (auto _ : state) {
        if (!f.history.undo()) {
            state.PauseTiming();
            while (f.history.redo()) {}
            state.ResumeTiming();
        }
        f.mirror.restore(f.history.current());
        QApplication::processEvents();
    }
}
BENCHMARK(BM_UndoRestore)->Unit(benchmark::kMillisecond)->Iterations(50);

// 100 snapshots of the document, each after a step-opening change: the memory they and the mirror
// they share paragraphs with hold beyond the document itself.
void BM_HundredSnapshotsMemory(benchmark::State& state)
{
    for (auto _ : state) {
        state.PauseTiming();
        auto f = std::make_unique<Fixture>(false);
        const long before = residentKb();
        state.ResumeTiming();
        f->start();
        for (int i = 0; i < 100; ++i) {
            QTextCursor c(f->box.editor()->document()->findBlockByNumber((i * 197) % kLines));
            c.insertText(QStringLiteral("x "));
        }
        state.PauseTiming();
        state.counters["snapshots"] = f->history.count();
        state.counters["MB"] = (residentKb() - before) / 1024.0;
        state.ResumeTiming();
    }
}
BENCHMARK(BM_HundredSnapshotsMemory)->Unit(benchmark::kMillisecond)->Iterations(1);

} // namespace

int main(int argc, char** argv)
{
    if (!std::getenv("QT_QPA_PLATFORM"))
        setenv("QT_QPA_PLATFORM", "offscreen", 1);
    QApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    sharedFixture().reset();
    return 0;
}
