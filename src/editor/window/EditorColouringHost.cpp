// The editor as the colouring runs, the colour commands and the colour picker see it: its documents and
// their views, its tabs and where to report.
#include "editor/window/Editor.h"
#include "editor/surface/DocumentViews.h"

#include "editor/colouring/ColourSelector.h"
#include "platform/RichTextBox.h"
#include "shell/Mum.h"

#include <QLabel>

class Editor::ColouringHostImpl final : public Colouring::ColouringHost, public Colouring::ColourSelectorEditor {
public:
    explicit ColouringHostImpl(Editor& editor) : e(editor) {}

    // ColouringHost
    void setStatusText(const QString& text) override { e.m_mum.setPanelText(1, text); }
    QProgressBar* progressBar() override { return e.m_mum.ProgressBar1(); }
    DocumentSet& documents() override { return e.documents; }
    RichTextBox& documentBox(DocKind kind) override { return *e.box(kind); }
    void setTextFont(DocKind kind, const QFont& font) override
    {
        e.box(kind)->setFont(font);
        e.TempRichTextBox->setFont(font);
    }
    DocKind selectedDocument() const override { return e.selectedDocument(); }
    void selectDocument(DocKind kind) override { e.selectTab(kindInfo(kind).tab); }
    void storeColouredSnapshot(DocKind kind) override { e.document(kind).storeCurrentSnapshot(false); }

    // ColourSelectorEditor
    void setSwatchColour(const QColor& colour) override { e.m_mum.setSwatchColour(colour); }
    bool editorVisible() const override { return e.isVisible(); }
    void updateSavedIcon() override { e.views().UpdateSavedIcon(); }
    Colouring::ColouringFeedback& feedback() override { return *this; }

private:
    Editor& e;
};

void Editor::makeColouringHost()
{
    auto host = std::make_shared<ColouringHostImpl>(*this);
    m_colouringHost = host;
    // The frame's swatch opens the picker on the editor's documents.
    m_mum.setColourSelectorFactory([this, picker = host.get()] {
        return Colouring::loadColourSelector(m_state, *picker, &m_mum, m_mum.Picture1());
    });
}
