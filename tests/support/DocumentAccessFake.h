#pragma once

#include "editor/documents/DocumentAccess.h"
#include "platform/RichTextBox.h"

#include <QList>
#include <QObject>
#include <QStringList>
#include <array>

// The editor's two documents for the logic tests of opening, saving and colouring, with a tab strip.
// The file, state and text records are plain fields a test sets and reads; the boxes are real ones, for
// the areas that work on formatting. An unguarded change of a box marks its document modified and takes
// an undo snapshot, as the editor does. `calls` logs the text replacements and selections in order; the
// host fakes log their services into it too.
class DocumentAccessFake : public DocumentAccess {
public:
    struct Doc {
        QString path;
        QString name;
        int state = -1;
        QString text;          // text(), setText()
        bool coloured = false; // the text came from a coloured copy
        int caret = -1;        // setCaret(), and selecting the document
        int insertPos = 0;
        int undoResets = 0;
        QString rtf;           // textRTF() when set, else the box's rich text
        int selStart = 0, selLength = 0;
        int colouredSnapshots = 0;
        int undoSteps = 0;     // unguarded changes of the box
        QStringList undo;      // the box's snapshots, newest first
        int undoIndex = 0;     // the snapshot the box shows
    };

    DocumentAccessFake()
    {
        docs[0].name = QStringLiteral("untitled.b50");
        docs[1].name = QStringLiteral("untitled.m50");
        for (int i = 0; i < 2; ++i)
            QObject::connect(&boxes[i], &RichTextBox::Change, [this, i] {
                if (ignore)
                    return;
                Doc& d = docs[i];
                d.state = 1;
                ++d.undoSteps;
                d.undo.prepend(boxes[i].TextRTF());
                d.undoIndex = 0;
            });
    }

    Doc& doc(DocKind k) { return docs[int(k)]; }
    const Doc& doc(DocKind k) const { return docs[int(k)]; }
    static int tabOf(DocKind k) { return int(k) + 1; }
    static QString kindName(DocKind k) { return k == DocKind::Joystick ? QStringLiteral("J") : QStringLiteral("M"); }

    // A saved file of that text in the box: state 0, one snapshot.
    void open(DocKind k, const QString& text, int insertPos = 0)
    {
        ignore = true;
        box(k).setText(text);
        ignore = false;
        doc(k).state = 0;
        doc(k).undo = {box(k).TextRTF()};
        doc(k).undoIndex = 0;
        doc(k).insertPos = insertPos;
    }
    // Undo and Redo: the box shows snapshot `index`.
    void showSnapshot(DocKind k, int index)
    {
        ignore = true;
        doc(k).undoIndex = index;
        box(k).setTextRTF(doc(k).undo[index]);
        ignore = false;
    }

    QString filePath(DocKind k) const override { return doc(k).path; }
    QString fileName(DocKind k) const override { return doc(k).name; }
    void setFile(DocKind k, const QString& path, const QString& name) override
    {
        doc(k).path = path;
        doc(k).name = name;
    }
    int fileState(DocKind k) const override { return doc(k).state; }
    void setFileState(DocKind k, int s) override { doc(k).state = s; }
    int insertPos(DocKind k) const override { return doc(k).insertPos; }
    void setInsertPos(DocKind k, int pos) override { doc(k).insertPos = pos; }

    RichTextBox& box(DocKind k) override { return boxes[int(k)]; }
    QString text(DocKind k) const override { return doc(k).text; }
    QString textRTF(DocKind k) const override { return doc(k).rtf.isNull() ? boxes[int(k)].TextRTF() : doc(k).rtf; }
    void setText(DocKind k, const QString& t) override
    {
        doc(k).text = t;
        doc(k).coloured = false;
        calls << "setText " + kindName(k);
    }
    void setColouredText(DocKind k, const Rtf::Document&) override
    {
        doc(k).coloured = true;
        doc(k).text = "<coloured copy>";
        calls << "setColouredText " + kindName(k);
    }
    void setCaret(DocKind k, int pos) override { doc(k).caret = pos; }
    int selStart(DocKind k) const override { return doc(k).selStart; }
    int selLength(DocKind k) const override { return doc(k).selLength; }
    void setSelection(DocKind k, int s, int l) override
    {
        doc(k).selStart = s;
        doc(k).selLength = l;
        calls << "select";
    }
    // A locked box stands for a protected document, as in the editor.
    bool documentProtected(DocKind k) const override { return boxes[int(k)].Locked(); }
    void setIgnoreTextChange(bool on) override { ignore = on; }

    void resetUndo(DocKind k) override { ++doc(k).undoResets; }
    void storeColouredSnapshot(DocKind k) override
    {
        Doc& d = doc(k);
        ++d.colouredSnapshots;
        if (d.undoIndex < d.undo.size())
            d.undo[d.undoIndex] = box(k).TextRTF();
    }
    void updateSavedIcon() override { ++savedIconUpdates; }

    DocKind selectedDocument() const override { return tab == 2 ? DocKind::Macro : DocKind::Joystick; }
    void selectDocument(DocKind k) override
    {
        tab = tabOf(k);
        tabsSelected << tab;
        // As the tab strip's click does: the caret goes to the saved insertion point.
        doc(k).caret = doc(k).insertPos;
    }
    void setCaption(DocKind k, const QString& c) override { captions[tabOf(k)] = c; }

    std::array<Doc, 2> docs;
    RichTextBox boxes[2];
    std::array<QString, 3> captions; // by tab, 1-based
    int tab = 1;
    QList<int> tabsSelected;
    bool ignore = false;
    int savedIconUpdates = 0;
    QStringList calls;
};
