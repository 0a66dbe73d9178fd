// The keys, mouse, focus and text changes of one document box.
#include "editor/surface/DocumentView.h"

#include "document/Document.h"
#include "document/DocumentSet.h"
#include "editor/surface/DocumentViews.h"
#include "editor/surface/KeyTables.h"
#include "platform/HelpViewer.h"
#include "platform/RichTextBox.h"
#include "settings/AppState.h"
#include "shell/Mum.h"

#include <QAction>
#include <QApplication>
#include <QClipboard>
#include <QKeyEvent>
#include <QLabel>

namespace {

constexpr int kEmptyIndent = 20; // pixels, the indent the layout refresh gives every paragraph
constexpr int kLineNumberPanel = 3;

} // namespace

DocumentView::DocumentView(DocumentViews& views, Document& document, RichTextBox& box)
    : m_views(views), m_document(document), m_box(box), m_kind(document.kind())
{
}

QByteArray DocumentView::tag(const char* event) const
{
    return QByteArray("ED_") + (m_kind == DocKind::Joystick ? "JoystickText_" : "MacroText_") + event;
}

void DocumentView::showLineNumber()
{
    Mum& frame = m_views.frame();
    if (m_kind == DocKind::Joystick)
        frame.setPanelText(kLineNumberPanel, lineNumberText(m_box.GetLineFromChar(m_box.SelStart())));
    else if (QLabel* panel = frame.panel(kLineNumberPanel))
        panel->setEnabled(false);
}

void DocumentView::showCaretColour()
{
    if (m_box.SelLength() == 0)
        m_views.frame().setSwatchColour(m_box.SelColor());
}

// ---- Keys ----

void DocumentView::Text_KeyDown(QKeyEvent* event)
{
    m_document.setInsertPos(m_box.SelStart());
    const KeyDecision decision =
        decideKeyDown(m_kind, event->key(), event->modifiers(),
                      [this](const char* item) { return m_views.menuEnabled(QLatin1String(item)); },
                      m_views.commandTargetProtected());
    if (decision.command)
        m_views.host().menuItem(QLatin1String(decision.command))->trigger();
    if (decision.switchDocument)
        m_views.host().selectTab(m_kind == DocKind::Joystick ? 2 : 1);
    if (decision.swallowed()) {
        event->accept();
        return;
    }

    showLineNumber();
    if (event->key() == Qt::Key_Escape)
        m_views.popUpInsertMenu();
    if (event->key() == Qt::Key_F1) {
        AppState& state = m_views.state();
        const QString word = m_box.SelText();
        if (word.isEmpty())
            m_views.frame().mnuHelpContents_Click();
        else if (state.services.helpViewer)
            state.services.helpViewer->showKeyword(word);
        else
            state.recordError(QString::fromLatin1(tag("KeyDown")), QStringLiteral("No help viewer"));
    }
}

void DocumentView::Text_KeyUp()
{
    m_document.setSelLength(m_box.SelLength());
    m_document.setInsertPos(m_box.SelStart());
    if (m_kind == DocKind::Joystick)
        showLineNumber();
    m_views.UpdateCCPButtons();
    showCaretColour();
}

void DocumentView::Text_KeyPress(QKeyEvent* event)
{
    m_document.setInsertPos(m_box.SelStart());
    if (const std::optional<int> typed = typedCharacter(event->text()))
        m_document.keyPress(*typed);
}

// ---- Text changes ----

void DocumentView::Text_Change()
{
    DocumentSet& documents = m_views.documents();
    // Taken here on every change, recorded or not, so that none is left over for the next one.
    const std::optional<int> changeStart = m_document.takeChangeStart();
    m_document.setSelLength(0);
    // Setting the indent is a change of its own: it must not be recorded as a second one.
    if (m_box.richText().isEmpty() && m_box.SelIndent() != kEmptyIndent) {
        const qint16 ignoring = documents.IgnoreTextChange;
        documents.IgnoreTextChange = 1;
        m_box.setSelIndent(kEmptyIndent);
        documents.IgnoreTextChange = ignoring;
    }
    if (documents.IgnoreTextChange == 1)
        return;
    TextChanged(changeStart);
    m_document.setTakeUndo(true);
}

void DocumentView::TextChanged(std::optional<int> changeStart)
{
    const bool opened = m_document.recordChange(m_views.state().options.UndoMax, changeStart);
    m_views.UpdateSavedIcon();
    if (opened)
        m_views.UpdateUndoRedoMenus();
}

// ---- Mouse and focus ----

void DocumentView::Text_Click()
{
    DocumentViewHost& host = m_views.host();
    if (m_kind == DocKind::Joystick) {
        m_views.UpdateCCPButtons();
        m_document.setInsertPos(m_box.SelStart());
        showLineNumber();
        host.setTabPicture(1, 1);
        host.setTabPicture(2, 0);
        if (host.selectedTab() != 1)
            host.selectTab(1);
    } else {
        m_document.setInsertPos(m_box.SelStart());
        showLineNumber();
        m_views.UpdateCCPButtons();
        host.setTabPicture(1, 0);
        host.setTabPicture(2, host.macroTabPicture());
        if (host.selectedTab() == 1)
            host.selectTab(2);
    }
}

void DocumentView::Text_DblClick() { m_views.UpdateCCPButtons(); }

void DocumentView::Text_GotFocus()
{
    m_views.UpdateUndoRedoMenus();
    m_views.UpdateCCPButtons();
    showCaretColour();
    if (m_kind == DocKind::Joystick)
        showLineNumber();
    // The selection a tool or the user left comes back, from the box's caret.
    m_box.setSelLength(m_document.selLength());
    // The tab switch took a shown definition's selection away; given back unchanged, it is shown still.
    m_document.resumeShownSelection();
    // A focus the program moved (the tab switch, a closing tool) leaves panel 1 as that code wrote it.
    if (!m_views.focusFromProgram)
        m_views.applyStatusRule(m_kind == DocKind::Joystick);
}

void DocumentView::Text_LostFocus() { m_document.setSelLength(m_box.SelLength()); }

void DocumentView::Text_MouseDown(Qt::MouseButton button)
{
    m_views.applyStatusRule(false);
    m_views.UpdateCCPButtons();
    if (button != Qt::RightButton)
        return;
    setContextMenuStates();
    m_views.popUpMenu(m_views.host().menu(QStringLiteral("mnuRHMouse")));
}

void DocumentView::setContextMenuStates()
{
    DocumentViewHost& host = m_views.host();
    ContextFacts facts;
    facts.hasSelection = !m_box.SelText().isEmpty();
    facts.clipboardHasText = !QApplication::clipboard()->text().isEmpty();
    facts.macroHasText = !m_views.view(DocKind::Macro).box().Text().isEmpty();
    const QAction* protect = host.menuItem(QStringLiteral("mnuPreferencesProtectMacroFile"));
    facts.protectChecked = protect && protect->isChecked();
    facts.targetProtected = m_views.commandTargetProtected();
    facts.menuEnabled = [this](const char* item) { return m_views.menuEnabled(QLatin1String(item)); };
    for (const ContextItem& c : kContextItems) {
        QAction* a = host.menuItem(QLatin1String(c.item));
        if (!a)
            continue;
        const ItemState s = contextItemState(c, m_kind, facts);
        if (s.keep)
            continue;
        a->setEnabled(s.enabled);
        if (s.checkable) {
            a->setCheckable(true);
            a->setChecked(s.checked);
        }
        if (c.inJoystickBox == ItemRule::MirrorMenu)
            a->setText(host.menuItem(QLatin1String(c.joystickTabCommand))->text());
    }
}

void DocumentView::Text_MouseMove()
{
    m_views.applyStatusRule(m_kind == DocKind::Joystick);
    if (m_views.state().options.AllowAggressiveFocus == 0)
        return;
    const int tab = m_kind == DocKind::Joystick ? 1 : 2;
    m_box.setFocus();
    if (m_views.host().selectedTab() == tab)
        return;
    m_views.host().selectTab(tab);
    m_box.setFocus();
}

void DocumentView::Text_MouseUp(Qt::MouseButton button)
{
    m_document.setSelLength(m_box.SelLength());
    m_views.UpdateCCPButtons();
    showCaretColour();
    if (m_kind == DocKind::Joystick)
        showLineNumber();
    // A left release ends a click.
    if (button == Qt::LeftButton)
        Text_Click();
}

void DocumentView::Text_OLEDragDrop()
{
    // The drop left the caret right after what it put in, and no press or key in this box follows it to save
    // that place: tools insert there next and the tab switch puts the caret back there. Nothing is selected,
    // and no definition the macro list showed stands any more.
    m_document.setInsertPos(m_box.SelStart());
    m_document.setSelLength(0);
    m_document.dropShownSelection();
    showLineNumber();
    m_views.UpdateCCPButtons();
    showCaretColour();
}
