#pragma once

#include "editor/documents/DocumentSaving.h"
#include "editor/window/Editor.h"
#include "editor/surface/DocumentViews.h"
#include "editor/documents/Refreshes.h"

#include <QTabBar>

// The editor's tab strip and views as the opening and saving flows reach them.
template <class Host>
class EditorDocumentTabs : public Host {
public:
    explicit EditorDocumentTabs(Editor& editor) : e(editor) {}

    DocKind selectedDocument() const override { return e.selectedDocument(); }
    void selectDocument(DocKind k) override { e.selectTab(kindInfo(k).tab); }
    void setCaption(DocKind k, const QString& caption) override
    {
        e.TabStrip1->setTabText(kindInfo(k).tab - 1, caption);
        // A file opened while its tab is already selected gets no tab switch: the download follows its name all the same.
        if (k == DocKind::Joystick)
            e.refreshes().offerDownload();
    }
    void resetUndo(DocKind k) override { e.views().resetUndo(k); }
    void updateSavedIcon() override { e.views().UpdateSavedIcon(); }

protected:
    Editor& e;
};
