#include "composer/ComposerTemplates.h"

#include "composer/ComposerEditor.h"
#include "composer/ComposerWindow.h"
#include "document/DocumentSet.h"
#include "document/InsertionService.h"
#include "editor/documents/FileReading.h"
#include "platform/NoCaseOrder.h"
#include "platform/Prompts.h"
#include "platform/RichTextBox.h"
#include "platform/Rtf.h"
#include "platform/Twips.h"
#include "settings/AppState.h"

#include <QDir>
#include <QFileInfo>
#include <QListWidget>
#include <QMenu>
#include <QMouseEvent>
#include <QPushButton>
#include <algorithm>

namespace {

constexpr const char* kClickTag = "PLUGIN Templates_Click";

constexpr int kJoystickTab = 1;
constexpr int kMacroTab = 2;

const QString kQuickieTitle = QStringLiteral("Double clicking is quickest");
const QString kQuickieText = QStringLiteral(
    "If you double click in the preview area, the template will be inserted into whichever file has the focus in "
    "the Editor window. It's much quicker inserting templates in this manner. I thought you might like to know "
    "that! Don't forget, you can edit these templates using the Template Editor.");

} // namespace

namespace Composer {

QStringList templateFileNames(const QString& folder)
{
    const QFileInfoList files = QDir(folder).entryInfoList(QDir::Files | QDir::Hidden, QDir::NoSort);
    QStringList names;
    // The rich templates first, then the plain ones, as the list is filled.
    for (const char* suffix : {"rtf", "txt"})
        for (const QFileInfo& f : files)
            if (!f.fileName().startsWith(u'.') && f.suffix().compare(QLatin1String(suffix), Qt::CaseInsensitive) == 0)
                names << f.fileName();
    std::stable_sort(names.begin(), names.end(), NoCaseOrder::less);
    return names;
}

} // namespace Composer

ComposerTemplates::ComposerTemplates(ComposerWindow& window, AppState& state, ComposerEditor& editor, Prompts& prompts,
                                     QWidget* page)
    : QObject(&window), m_window(window), m_state(state), m_editor(editor), m_prompts(prompts)
{
    setObjectName(QStringLiteral("ComposerTemplates"));
    build(page);
    wire();
    updateCommands();
}

void ComposerTemplates::build(QWidget* page)
{
    Templates = new QListWidget(page);
    Templates->setObjectName(QStringLiteral("Templates"));
    Templates->setGeometry(Twips::rect(60, 60, 2280, 5220));
    TemplatesPreview = new RichTextBox(page);
    TemplatesPreview->setObjectName(QStringLiteral("TemplatesPreview"));
    TemplatesPreview->setGeometry(Twips::rect(2400, 60, 5340, 4680));
    // What is inserted is what the template file holds.
    TemplatesPreview->setLocked(true);
    const char* const captions[] = {"Insert into Joystick file", "Insert into Macro file", "Refresh"};
    const QRect places[] = {Twips::rect(3420, 4860, 2130, 405), Twips::rect(5610, 4860, 2130, 405),
                            Twips::rect(2400, 4860, 960, 405)};
    for (int i = 0; i < 3; ++i) {
        Command11[i] = new QPushButton(QString::fromLatin1(captions[i]), page);
        Command11[i]->setObjectName(QStringLiteral("Command11(%1)").arg(i));
        Command11[i]->setGeometry(places[i]);
    }

    // The window's popup menu of the preview.
    QMenu* menu = m_window.mnuTemplates;
    menu->setTitle(QStringLiteral("&Templates"));
    QMenu* into = menu->addMenu(QStringLiteral("&Insert into"));
    mnuJoystick = into->addAction(QStringLiteral("&Joystick file"));
    mnuJoystick->setObjectName(QStringLiteral("mnuJoystick"));
    mnuMacrofile = into->addAction(QStringLiteral("&Macro file"));
    mnuMacrofile->setObjectName(QStringLiteral("mnuMacrofile"));
    menu->addSeparator();
    mnuQuickie = menu->addAction(QStringLiteral("Just a &quickie ..."));
    mnuQuickie->setObjectName(QStringLiteral("mnuQuickie"));
}

void ComposerTemplates::wire()
{
    // Selecting an entry previews it, by mouse, by key, or dragging over the list with a button held.
    connect(Templates, &QListWidget::currentRowChanged, this, [this](int row) {
        if (row >= 0)
            previewRow(row);
    });
    connect(TemplatesPreview, &RichTextBox::DblClick, this, [this] { TemplatesPreview_DblClick(); });
    connect(TemplatesPreview, &RichTextBox::MouseDown, this, [this](QMouseEvent* e) {
        if (e->button() == Qt::RightButton) {
            e->accept();
            openPopup(e->globalPosition().toPoint());
        }
    });
    m_window.takeFocusOnHover(TemplatesPreview->editor()->viewport());
    for (int i = 0; i < 3; ++i)
        connect(Command11[i], &QPushButton::clicked, this, [this, i] { Command11_Click(i); });
    connect(mnuJoystick, &QAction::triggered, this, [this] { mnuJoystick_Click(); });
    connect(mnuMacrofile, &QAction::triggered, this, [this] { mnuMacrofile_Click(); });
    connect(mnuQuickie, &QAction::triggered, this, [this] { mnuQuickie_Click(); });
}

bool ComposerTemplates::previewEmpty() const { return TemplatesPreview->TextLength() == 0; }

// Inserting an empty preview would do nothing: the inserts are offered only while there is a template.
void ComposerTemplates::updateCommands()
{
    const bool any = !previewEmpty();
    for (QPushButton* b : {Command11[0], Command11[1]})
        b->setEnabled(any);
    mnuJoystick->setEnabled(any);
    mnuMacrofile->setEnabled(any);
}

void ComposerTemplates::FillTemplates()
{
    const QStringList names = Composer::templateFileNames(m_window.TemplatesFolder);
    QStringList shown;
    for (int i = 0; i < Templates->count(); ++i)
        shown << Templates->item(i)->text();
    {
        // The list keeps itself sorted: each name goes where it belongs.
        const QSignalBlocker blocker(Templates);
        for (const QString& name : names) {
            const int at = NoCaseOrder::sortedPosition(shown, name);
            shown.insert(at, name);
            Templates->insertItem(at, name);
        }
    }
    // An empty or missing folder is no failure: the list and the preview stay empty, the inserts disabled.
    showFirst();
}

void ComposerTemplates::showFirst()
{
    if (Templates->count() == 0)
        return;
    if (Templates->currentRow() == 0)
        previewRow(0);
    else
        Templates->setCurrentRow(0);
}

void ComposerTemplates::Templates_Click() { previewRow(Templates->currentRow()); }

void ComposerTemplates::previewRow(int row)
{
    const QListWidgetItem* item = Templates->item(row);
    if (!item)
        return;
    const QString name = item->text();
    Templates->setToolTip(name);
    TemplatesPreview->setText(QString());
    const QString path = QDir(m_window.TemplatesFolder).filePath(name);
    // By content, as the template editor loads it: a file that is no text is refused in the user's view,
    // once: previewed again straight after its refusal, it is not read or refused again.
    if (path == m_refusedPath || !loadByContent(m_prompts, path, *TemplatesPreview)) {
        m_refusedPath = path;
        m_state.recordError(QLatin1String(kClickTag), path + QStringLiteral(": not opened"));
    } else {
        m_refusedPath.clear();
    }
    LastTemplateIndex = row;
    updateCommands();
}

int ComposerTemplates::templateTransfer(const RichText& target, bool lineEndAfter)
{
    // What goes in is what the preview shows, its last line end (or none) included.
    QString rtf = TemplatesPreview->TextRTF();
    const int length = TemplatesPreview->TextLength();
    if (lineEndAfter) {
        Rtf::Document rich = Rtf::read(rtf);
        rich.newParagraph(rich.paragraphs.last().indentTwips);
        rtf = Rtf::write(rich);
    }
    m_editor.TextToTempRichTextBox();
    m_editor.setScratchSelection(target.SelStart(), target.SelLength());
    m_editor.setScratchSelRTF(rtf);
    m_editor.TempTextRefreshFont();
    m_editor.TextFromTempRichTextBox();
    return length;
}

Document& ComposerTemplates::targetDocument(int tab)
{
    if (m_editor.selectedTab() != tab)
        m_editor.selectTab(tab);
    return m_window.documents()[tab == kJoystickTab ? DocKind::Joystick : DocKind::Macro];
}

void ComposerTemplates::transferOnOwnLines(Document& doc, bool button)
{
    // A template's lines stay whole: the insertion service puts the caret where they go and says whether
    // the template must be ended by a line end it lacks. At the very end that line end goes in with the
    // template in the same change, so that one undo takes both out; that undo gives back the person's place
    // of this moment, and a redo the caret after the template.
    const bool endsInLineEnd = TemplatesPreview->Text().endsWith(QLatin1String("\r\n"));
    InsertionService& insertion = m_window.insertion();
    insertion.spliceChange(doc, [&] {
        const bool lineEnd = insertion.placeSplicedLines(doc, endsInLineEnd, button);
        RichText& text = doc.text();
        const int p = text.SelStart();
        const int length = templateTransfer(text, lineEnd) + (lineEnd ? 2 : 0);
        // The document's text was replaced whole: the caret goes after the template and its line end.
        if (button)
            doc.setInsertPos(p + length);
        text.setSelStart(p + length);
    });
}

void ComposerTemplates::insertInto(int tab)
{
    if (!previewEmpty())
        transferOnOwnLines(targetDocument(tab), true);
}

void ComposerTemplates::insertAtSelection(int tab)
{
    if (!previewEmpty())
        transferOnOwnLines(targetDocument(tab), false);
}

void ComposerTemplates::Command11_Click(int Index)
{
    switch (Index) {
    case 0:
        insertInto(kJoystickTab);
        break;
    case 1:
        insertInto(kMacroTab);
        break;
    case 2:
        m_refusedPath.clear();
        Templates->clear();
        Templates->update();
        FillTemplates();
        break;
    default:
        break;
    }
}

void ComposerTemplates::TemplatesPreview_DblClick()
{
    insertAtSelection(m_editor.selectedTab() == kJoystickTab ? kJoystickTab : kMacroTab);
}

void ComposerTemplates::mnuJoystick_Click() { insertAtSelection(kJoystickTab); }

void ComposerTemplates::mnuMacrofile_Click() { insertAtSelection(kMacroTab); }

void ComposerTemplates::mnuQuickie_Click()
{
    m_prompts.message(kQuickieText, Prompts::OKOnly, Prompts::Information, kQuickieTitle);
}

void ComposerTemplates::openPopup(const QPoint& globalPos)
{
    updateCommands();
    m_window.mnuTemplates->popup(globalPos);
}
