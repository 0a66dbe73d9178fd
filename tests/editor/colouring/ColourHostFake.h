#pragma once

#include "editor/colouring/ColourSelector.h"
#include "platform/RichTextBox.h"

#include <QStringList>

// The editor as the colour picker and the colour commands see it: two boxes whose unguarded changes
// mark the document modified and count one undo step each, a selected tab, the swatch.
class ColourHostFake : public Colouring::ColouringHost, public Colouring::ColourSelectorEditor {
public:
    using Document = Colouring::Document;
    struct Doc {
        RichTextBox box;
        int state = 0;
        int insertPos = 0;
        int undoSteps = 0;
        int colouredSnapshots = 0;
    };

    ColourHostFake()
    {
        for (Doc& d : docs)
            QObject::connect(&d.box, &RichTextBox::Change, [this, &d] {
                if (ignore)
                    return;
                d.state = 1;
                ++d.undoSteps;
            });
    }

    Doc& doc(Document d) { return docs[int(d) - 1]; }
    // A saved file of that text.
    void open(Document d, const QString& text)
    {
        ignore = true;
        doc(d).box.setText(text);
        ignore = false;
        doc(d).state = 0;
    }

    // ColouringHost
    RichTextBox& documentBox(Document d) override { return doc(d).box; }
    QString fileName(Document d) const override { return d == Document::Joystick ? "a.b50" : "a.m50"; }
    int fileState(Document d) const override { return docs[int(d) - 1].state; }
    void setFileState(Document d, int s) override { doc(d).state = s; }
    int insertPos(Document d) const override { return docs[int(d) - 1].insertPos; }
    void setIgnoreTextChange(bool on) override { ignore = on; }
    int selectedTab() const override { return tab; }
    void selectTab(int t) override
    {
        tab = t;
        tabsSelected << t;
    }
    void storeColouredSnapshot(Document d) override { ++doc(d).colouredSnapshots; }
    // A locked box stands for a protected document.
    bool refuseIfProtected(Document d) override
    {
        if (!doc(d).box.Locked())
            return false;
        status << fileName(d) + " is protected and can't be edited.";
        return true;
    }
    void setStatusText(const QString& text) override { status << text; }
    QProgressBar* progressBar() override { return nullptr; }

    // ColourSelectorEditor
    void setSwatchColour(const QColor& c) override { swatch = c; }
    bool editorVisible() const override { return visible; }
    Colouring::ColouringHost& colouringHost() override { return *this; }
    void UpdateSavedIcon() override { ++savedIconUpdates; }

    Doc docs[2];
    bool ignore = false;
    bool visible = true;
    int tab = 1;
    QList<int> tabsSelected;
    QStringList status;
    QColor swatch;
    int savedIconUpdates = 0;
};
