#pragma once

#include "document/DocumentSet.h"
#include "platform/RichTextBox.h"

#include <QList>
#include <QObject>
#include <QStringList>
#include <array>

// The editor's two documents for the logic tests of opening, saving and colouring: real documents, each
// shown in a real box, and the tab strip's and the undo history's side as plain fields a test sets and
// reads. An unguarded change of a document marks it modified and takes an undo snapshot, as the editor
// does; a change made while IgnoreTextChange is raised (the program's own write) is logged in `calls` as
// "text J" or "text M". The host fakes log their services into `calls` too.
//
// Hosts are the interfaces the fake serves (OpeningHost, SavingHost, ColouringHost ...): the functions
// below implement theirs of the same name.
template <class... Hosts>
class DocumentsFake : public Hosts... {
public:
    // The view's side of one document.
    struct View {
        int undoResets = 0;
        int colouredSnapshots = 0;
        int undoSteps = 0;     // unguarded changes
        QStringList undo{};    // the snapshots, newest first
        int undoIndex = 0;     // the snapshot shown
    };

    DocumentsFake()
    {
        set[DocKind::Joystick].setFileName(QStringLiteral("untitled.b50"));
        set[DocKind::Macro].setFileName(QStringLiteral("untitled.m50"));
        for (DocKind k : kBothDocuments) {
            boxes[int(k)].setRichText(set[k].text());
            QObject::connect(&set[k].text(), &RichText::Change, [this, k] {
                if (set.IgnoreTextChange) {
                    calls << "text " + kindName(k);
                    return;
                }
                View& v = view(k);
                set[k].setFileState(1);
                ++v.undoSteps;
                v.undo.prepend(set[k].text().TextRTF());
                v.undoIndex = 0;
            });
        }
    }

    Document& doc(DocKind k) { return set[k]; }
    RichTextBox& box(DocKind k) { return boxes[int(k)]; }
    RichText& text(DocKind k) { return set[k].text(); }
    View& view(DocKind k) { return views[int(k)]; }
    static int tabOf(DocKind k) { return int(k) + 1; }
    static QString kindName(DocKind k) { return k == DocKind::Joystick ? QStringLiteral("J") : QStringLiteral("M"); }

    // The document's file, state and text as a test starts from; the text is written unlogged.
    void put(DocKind k, const QString& path, const QString& name, int state, const QString& content)
    {
        set[k].setFile(path, name);
        writeQuietly(k, content);
        set[k].setFileState(state);
    }
    void writeQuietly(DocKind k, const QString& content)
    {
        const qint16 guard = set.IgnoreTextChange;
        const QStringList logged = calls;
        set.IgnoreTextChange = 1;
        set[k].text().setText(content);
        set.IgnoreTextChange = guard;
        calls = logged;
    }
    // A saved file of that text: state 0, one snapshot.
    void open(DocKind k, const QString& content, int insertPos = 0)
    {
        writeQuietly(k, content);
        set[k].setFileState(0);
        view(k).undo = {set[k].text().TextRTF()};
        view(k).undoIndex = 0;
        set[k].setInsertPos(insertPos);
    }
    // Undo and Redo: the document shows snapshot `index`.
    void showSnapshot(DocKind k, int index)
    {
        view(k).undoIndex = index;
        const qint16 guard = set.IgnoreTextChange;
        set.IgnoreTextChange = 1;
        set[k].text().setTextRTF(view(k).undo[index]);
        set.IgnoreTextChange = guard;
    }

    // The hosts' services.
    DocumentSet& documents() { return set; }
    RichTextBox& documentBox(DocKind k) { return boxes[int(k)]; }
    void setTextFont(DocKind k, const QFont& font) { boxes[int(k)].setFont(font); }
    DocKind selectedDocument() const { return tab == 2 ? DocKind::Macro : DocKind::Joystick; }
    void selectDocument(DocKind k)
    {
        tab = tabOf(k);
        tabsSelected << tab;
        // As the tab strip's click does: the caret goes to the saved insertion point.
        set[k].text().setSelStart(set[k].insertPos());
    }
    void setCaption(DocKind k, const QString& c) { captions[tabOf(k)] = c; }
    void resetUndo(DocKind k) { ++view(k).undoResets; }
    void storeColouredSnapshot(DocKind k)
    {
        View& v = view(k);
        ++v.colouredSnapshots;
        if (v.undoIndex < v.undo.size())
            v.undo[v.undoIndex] = set[k].text().TextRTF();
    }
    void updateSavedIcon() { ++savedIconUpdates; }

    DocumentSet set;
    RichTextBox boxes[2];
    std::array<View, 2> views;
    std::array<QString, 3> captions; // by tab, 1-based
    int tab = 1;
    QList<int> tabsSelected;
    int savedIconUpdates = 0;
    QStringList calls;
};
