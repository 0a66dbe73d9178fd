#pragma once

// What every benchmark program of the editor needs: a Prompts that is never asked anything worth
// answering, and a main that runs the benchmarks under a headless QApplication.
#include "editor/documents/DocumentAccess.h"
#include "platform/Prompts.h"
#include "platform/RichTextBox.h"

#include <QApplication>
#include <benchmark/benchmark.h>

#include <cstdlib>

class NoPrompts : public Prompts {
public:
    Answer message(const QString&, int, int, const QString&) override { return OK; }
    std::optional<QString> input(const QString&, const QString&, const QString&) override { return std::nullopt; }
    std::optional<QString> openFile(const FileDialog&) override { return std::nullopt; }
    std::optional<QString> saveFile(const FileDialog&) override { return std::nullopt; }
    std::optional<QString> chooseFolder(const QString&, const QString&) override { return std::nullopt; }
    std::optional<QColor> chooseColour(const QColor&) override { return std::nullopt; }
    std::optional<QFont> chooseFont(const QFont&) override { return std::nullopt; }
    bool printerSetup(QPrinter&) override { return false; }
};

// The two documents in real rich-text boxes; the joystick file is selected and nothing else is kept.
class BoxDocuments : public DocumentAccess {
public:
    RichTextBox boxes[2];
    QString paths[2], names[2];
    int states[2] = {1, 1};

    QString filePath(DocKind k) const override { return paths[int(k)]; }
    QString fileName(DocKind k) const override { return names[int(k)]; }
    void setFile(DocKind k, const QString& p, const QString& n) override { paths[int(k)] = p, names[int(k)] = n; }
    int fileState(DocKind k) const override { return states[int(k)]; }
    void setFileState(DocKind k, int s) override { states[int(k)] = s; }
    int insertPos(DocKind) const override { return 0; }
    void setInsertPos(DocKind, int) override {}
    RichTextBox& box(DocKind k) override { return boxes[int(k)]; }
    QString text(DocKind k) const override { return boxes[int(k)].Text(); }
    QString textRTF(DocKind k) const override { return boxes[int(k)].TextRTF(); }
    void setText(DocKind k, const QString& t) override { boxes[int(k)].setText(t); }
    void setColouredText(DocKind k, const QString& rtf) override { boxes[int(k)].setTextRTF(rtf); }
    void setCaret(DocKind k, int pos) override { boxes[int(k)].setSelStart(pos); }
    int selStart(DocKind k) const override { return boxes[int(k)].SelStart(); }
    int selLength(DocKind k) const override { return boxes[int(k)].SelLength(); }
    void setSelection(DocKind, int, int) override {}
    bool documentProtected(DocKind) const override { return false; }
    void setIgnoreTextChange(bool) override {}
    void resetUndo(DocKind) override {}
    void storeColouredSnapshot(DocKind) override {}
    void updateSavedIcon() override {}
    DocKind selectedDocument() const override { return DocKind::Joystick; }
    void selectDocument(DocKind) override {}
    void setCaption(DocKind, const QString&) override {}
};

inline int benchMain(int argc, char** argv)
{
    if (!std::getenv("QT_QPA_PLATFORM"))
        setenv("QT_QPA_PLATFORM", "offscreen", 1);
    QApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
