// Opening a 20,000-line joystick file and its macro file (about 600 KB each) whose coloured copies are
// valid (target: the pair in under 300 ms).
#include "BenchSupport.h"
#include "editor/documents/DocumentOpening.h"
#include "platform/RichTextBox.h"
#include "platform/Rtf.h"
#include "platform/TextFile.h"
#include "settings/AppState.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <memory>

namespace {

constexpr int kLines = 20000;

// A document of kLines lines coloured as the colouring passes leave it: keywords in colour, the rest
// plain, every paragraph at the layout indent.
Rtf::Document colouredDocument(const char* const* rows, int rowCount)
{
    Rtf::Document d;
    Rtf::CharFormat plain;
    plain.font = QStringLiteral("Arial");
    plain.pointSize = 10;
    Rtf::CharFormat keyword = plain;
    keyword.color = QColor(0, 0, 255);
    const int p = d.formatIndex(plain);
    const int k = d.formatIndex(keyword);
    d.paragraphs.first().indentTwips = 300;
    for (int i = 0; i < kLines; ++i) {
        const QString row = QString::fromLatin1(rows[i % rowCount]);
        const qsizetype blank = row.indexOf(u' ');
        d.append(row.left(blank), k);
        d.append(row.mid(blank), p);
        d.newParagraph(300);
    }
    return d;
}

// The two documents in real rich-text boxes; the other areas' routines do nothing.
class BoxHost : public OpeningHost {
public:
    RichTextBox boxes[2];
    QString paths[2], names[2];
    int states[2] = {0, 0};
    int tab = 1;
    OpenByPathState byPath;

    QString filePath(DocKind k) const override { return paths[int(k)]; }
    QString fileName(DocKind k) const override { return names[int(k)]; }
    void setFile(DocKind k, const QString& p, const QString& n) override { paths[int(k)] = p, names[int(k)] = n; }
    int fileState(DocKind k) const override { return states[int(k)]; }
    void setFileState(DocKind k, int s) override { states[int(k)] = s; }
    void setIgnoreTextChange(bool) override {}
    QString text(DocKind k) const override { return boxes[int(k)].Text(); }
    void setText(DocKind k, const QString& t) override { boxes[int(k)].setText(t); }
    void setColouredText(DocKind k, const QString& rtf) override
    {
        RichTextBox& b = boxes[int(k)];
        b.setTextRTF(rtf);
        b.setSelStart(0);
        b.setSelLength(b.TextLength());
        b.setSelIndent(20);
        b.setSelStart(0);
    }
    void setCaret(DocKind k, int pos) override { boxes[int(k)].setSelStart(pos); }
    void setInsertPos(DocKind, int) override {}
    int selectedTab() const override { return tab; }
    void selectTab(int t) override { tab = t; }
    void setTabCaption(int, const QString&) override {}
    void repaint() override {}
    void setStatus(const QString&) override {}
    void setMacroListSource(const QString&) override {}
    void save() override {}
    void reformat() override {}
    void applyColours(DocKind) override {}
    bool macroPanelShown() const override { return true; }
    void showMacroPanel() override {}
    void clearMacroList() override {}
    void analyseMacroFile() override {}
    void clearMacroTicks() override {}
    void identifyMacrosUsed() override {}
    void resetUndo(DocKind) override {}
    void updateSavedIcon() override {}
    void showPreferences() override {}
    void fontWasChanged() override {}
    QString dialogFileName() const override { return {}; }
    void setDialogFileName(const QString&) override {}
    bool singleFileOnly() const override { return false; }
    OpenByPathState openByPath() const override { return byPath; }
    void setOpenByPath(const OpenByPathState& b) override { byPath = b; }
};

struct Fixture {
    QTemporaryDir dir;
    AppState state{dir.path()};
    NoPrompts prompts;
    BoxHost host;
    DocumentOpener opener{state, prompts, host};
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
        write(QStringLiteral("viper.b50"), colouredDocument(kJoystick, int(std::size(kJoystick))));
        write(QStringLiteral("viper.m50"), colouredDocument(kMacro, int(std::size(kMacro))));
        joystickPath = dir.filePath(QStringLiteral("viper.b50"));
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
        f.host.byPath.OpenPath = f.joystickPath;
        f.opener.OpenPreviouslySavedFiles();
    }
    if (f.host.names[1] != QStringLiteral("viper.m50") || f.host.boxes[0].SelColor() != QColor(0, 0, 255))
        state.SkipWithError("the pair did not open from its coloured copies");
}
BENCHMARK(BM_OpenPairWithColouredCopies)->Unit(benchmark::kMillisecond)->Iterations(5);

} // namespace

int main(int argc, char** argv) { return benchMain(argc, argv); }
