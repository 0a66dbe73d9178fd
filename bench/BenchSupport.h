#pragma once

// What every benchmark program of the editor needs: a Prompts that is never asked anything worth
// answering, a joystick file as users write them, and a main that runs the benchmarks under a headless
// QApplication.
#include "document/DocumentSet.h"
#include "editor/window/Editor.h"
#include "editor/surface/DocumentViews.h"
#include "platform/Prompts.h"
#include "platform/RichTextBox.h"
#include "platform/Rtf.h"
#include "settings/AppState.h"
#include "settings/SettingsKeys.h"
#include "shell/Mum.h"

#include <QApplication>
#include <QFile>
#include <QStringList>
#include <QTemporaryDir>
#include <benchmark/benchmark.h>

#include <cstdlib>
#include <functional>
#include <iterator>
#include <memory>

class NoPrompts : public Prompts {
public:
    Answer message(const QString&, int, int, const QString&) override { return OK; }
    std::optional<QString> input(const QString&, const QString&, const QString&) override { return std::nullopt; }
    std::optional<QString> openFile(const FileDialog&) override { return std::nullopt; }
    std::optional<QString> saveFile(const FileDialog&) override { return std::nullopt; }
    std::optional<QString> chooseFolder(const QString&, const QString&) override { return std::nullopt; }
    std::optional<QColor> chooseColour(const QColor&) override { return std::nullopt; }
    std::optional<QFont> chooseFont(const QFont&, bool) override { return std::nullopt; }
    bool printerSetup(QPrinter&) override { return false; }
};

// A joystick file as users write them: statements, modifiers, brackets, commands and comments.
inline QString joystickFile(int lines)
{
    static const char* const kLines[] = {
        "BTN S1 /P KPENTER /R ESC",
        "BTN T1 /U /P a /R b /M /P c /D d",
        "Rem ---- throttle section ----",
        "USE MT AS MODE 1 ~ mode select",
        "RNG 1 2 3 4 5 6 7 8 9 10 11 12",
        "ANT 1 /I SPC /O ENT // antenna",
        "BTN H1U /H KP8 DLY(100) KP5",
        "RAW (1E) RPT(4) RAW(2A) 0x1F",
        "DEF A1 BTN S2 AND NOT T3 OR S4",
        "CMPLT(5, 10) CMPGT (7, 3) x",
        "DELAY(20) PULSE(30) NULLCHR 1",
        "JSX 1 2 3 JSY 4 5 6 RDDR 7 8",
        "THR 1 SWAPTG 2 RKR UP 3 RKR DN",
        "PortB 3 S1 x /P key_a",
        "MDEF mymacros.m50 RATE 50 GAME1",
        "   plain text without anything",
    };
    QStringList out;
    out.reserve(lines);
    for (int i = 0; i < lines; ++i)
        out << QString::fromLatin1(kLines[i % std::size(kLines)]);
    return out.join(QStringLiteral("\r\n"));
}

// A coloured document of `lines` lines in the rich-text box's RTF: a blue bold keyword, plain text and a
// green remark on each line, the layout indent on every paragraph; "S1" stands on every fourth line.
inline QString colouredDocumentRtf(int lines)
{
    Rtf::Document doc;
    Rtf::CharFormat plain;
    plain.font = QStringLiteral("Courier New");
    plain.pointSize = 10;
    plain.color = Qt::black;
    Rtf::CharFormat keyword = plain;
    keyword.color = Qt::blue;
    keyword.bold = true;
    Rtf::CharFormat remark = plain;
    remark.color = QColor(0, 128, 0);
    const int p = doc.formatIndex(plain);
    const int k = doc.formatIndex(keyword);
    const int r = doc.formatIndex(remark);
    doc.paragraphs[0].indentTwips = 300;
    for (int i = 0; i < lines; ++i) {
        if (i > 0)
            doc.newParagraph(300);
        doc.append(QStringLiteral("BTN"), k);
        doc.append(QStringLiteral(" S%1 /P FIRE_%2 /R ").arg(i % 4 + 1).arg(i), p);
        doc.append(QStringLiteral("Rem %1").arg(i, 5, 10, QChar(u'0')), r);
    }
    return Rtf::write(doc);
}

// The two documents, each in a real rich-text box; the joystick file is selected and nothing else is kept.
// Hosts are the interfaces it serves: the functions below implement theirs of the same name.
template <class... Hosts>
class BoxDocuments : public Hosts... {
public:
    DocumentSet set;
    RichTextBox boxes[2];

    BoxDocuments()
    {
        for (DocKind k : kBothDocuments) {
            boxes[int(k)].setRichText(set[k].text());
            set[k].setFileState(1);
        }
    }
    RichTextBox& box(DocKind k) { return boxes[int(k)]; }

    DocumentSet& documents() { return set; }
    RichTextBox& documentBox(DocKind k) { return boxes[int(k)]; }
    void setTextFont(DocKind k, const QFont& font) { boxes[int(k)].setFont(font); }
    void resetUndo(DocKind) {}
    void storeColouredSnapshot(DocKind) {}
    void updateSavedIcon() {}
    DocKind selectedDocument() const { return DocKind::Joystick; }
    void selectDocument(DocKind) {}
    void setCaption(DocKind, const QString&) {}
};

// A document of `lines` lines, the rows repeated, coloured as the colouring passes leave it: each row's
// first word in colour, the rest plain, every paragraph at the layout indent.
inline Rtf::Document colouredDocument(const char* const* rows, int rowCount, int lines)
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
    for (int i = 0; i < lines; ++i) {
        const QString row = QString::fromLatin1(rows[i % rowCount]);
        const qsizetype blank = row.indexOf(u' ');
        d.append(row.left(blank), k);
        d.append(row.mid(blank), p);
        d.newParagraph(300);
    }
    return d;
}
// The frame and its editor on a temporary program folder past its first start (no welcome runs).
struct EditorBench {
    QTemporaryDir dir;
    AppState state{dir.path()};
    NoPrompts prompts;
    std::unique_ptr<Mum> mum;
    std::unique_ptr<Editor> editor;

    EditorBench()
    {
        QFile ini(dir.filePath(QStringLiteral("Tarvik2.ini")));
        ini.open(QIODevice::WriteOnly);
        ini.write("[FileLocations]\r\nFirstTimeUsed=0\r\n");
    }
    // Reads the settings, then shows the frame and the loaded editor; files the start needs go in first.
    void start()
    {
        GetOptions(state);
        mum = std::make_unique<Mum>(state, prompts);
        editor = std::make_unique<Editor>(state, prompts, *mum);
        mum->resize(1000, 800);
        mum->show();
        editor->showEditor();
    }
    // The joystick file's tab selected with `rtf` in it, as an open leaves it: no change handling, no undo step.
    void openJoystickRtf(const QString& rtf)
    {
        editor->selectTab(1);
        editor->documents.IgnoreTextChange = 1;
        editor->JoystickText->setTextRTF(rtf);
        editor->documents.IgnoreTextChange = 0;
        editor->views().resetUndo(DocKind::Joystick);
    }
};

// atExit runs before the application goes: what the benchmarks kept of Qt's must go first.
inline int benchMain(int argc, char** argv, const std::function<void()>& atExit = {})
{
    if (!std::getenv("QT_QPA_PLATFORM"))
        setenv("QT_QPA_PLATFORM", "offscreen", 1);
    QApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    if (atExit)
        atExit();
    return 0;
}
