// The two document views and what they share: the tab the commands target, the items that follow the
// selection, the clipboard and the history, the saved-state icon, the histories' resets and the line
// highlight.
#include "editor/surface/DocumentViews.h"

#include "document/DocumentSet.h"
#include "editor/surface/KeyTables.h"
#include "editor/surface/LineSpan.h"
#include "editor/surface/SavedStateIcon.h"
#include "platform/Prompts.h"
#include "platform/RichTextBox.h"
#include "settings/AppState.h"
#include "shell/CommandRegistry.h"
#include "shell/Mum.h"

#include <QAction>
#include <QApplication>
#include <QClipboard>
#include <QCursor>
#include <QFocusEvent>
#include <QKeyEvent>
#include <QMenu>
#include <QPlainTextEdit>
#include <QTimer>
#include <optional>

namespace {

constexpr int kPanelSavedState = 2;
constexpr int kPanelLineNumber = 3;
constexpr int kUndoButton = 11;
constexpr int kRedoButton = 12;

} // namespace

// Claims the boxes' own Ctrl keys from the menus' shortcuts, so that key-down alone decides what such
// a key runs (once, and only in the box whose table has it). Ctrl+Tab is taken before the
// multi-document area sees it, which would switch child windows instead of documents.
class DocumentViews::KeyClaim : public QObject {
public:
    explicit KeyClaim(DocumentViews& views) : QObject(&views), m_views(views) {}

    // The area's own filter sits on the application; ours must run first, so it goes on top again
    // whenever a box takes the focus.
    void putOnTop()
    {
        qApp->removeEventFilter(this);
        qApp->installEventFilter(this);
    }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        const QEvent::Type type = event->type();
        if (type != QEvent::ShortcutOverride && type != QEvent::KeyPress && type != QEvent::KeyRelease &&
            type != QEvent::FocusIn)
            return false;
        DocumentView* view = viewOf(watched);
        if (!view)
            return false;
        if (type == QEvent::FocusIn) {
            // Only a click into the box is the user's own move; the rest (a tab switch hiding the box
            // that had the focus, a window activation, a closing menu) the program made.
            m_views.focusFromProgram = static_cast<QFocusEvent*>(event)->reason() != Qt::MouseFocusReason;
            return false;
        }
        auto* key = static_cast<QKeyEvent*>(event);
        if (type == QEvent::ShortcutOverride) {
            if (boxClaimsKey(key->key(), key->modifiers()))
                key->accept();
            return false;
        }
        if (key->key() != Qt::Key_Tab || !ctrlAlone(key->modifiers()))
            return false;
        if (type == QEvent::KeyPress) {
            key->ignore();
            view->Text_KeyDown(key);
        } else {
            view->Text_KeyUp();
        }
        return true;
    }

private:
    DocumentView* viewOf(QObject* watched) const
    {
        for (DocKind k : kBothDocuments)
            if (watched == m_views.view(k).box().editor())
                return &m_views.view(k);
        return nullptr;
    }

    DocumentViews& m_views;
};

// While a line blinks, the person's next key, click or drop anywhere in the program ends the blink before
// it acts: what it does then meets the document as the blink would have left it.
class DocumentViews::BlinkInterruption : public QObject {
public:
    explicit BlinkInterruption(DocumentViews& views) : QObject(&views), m_views(views) {}

    void watch(bool on)
    {
        qApp->removeEventFilter(this);
        if (on)
            qApp->installEventFilter(this);
    }

protected:
    bool eventFilter(QObject*, QEvent* event) override
    {
        switch (event->type()) {
        case QEvent::ShortcutOverride:
        case QEvent::KeyPress:
        case QEvent::MouseButtonPress:
        case QEvent::MouseButtonDblClick:
        case QEvent::Drop:
            m_views.endBlink();
            break;
        default:
            break;
        }
        return false;
    }

private:
    DocumentViews& m_views;
};

DocumentViews::DocumentViews(AppState& state, Prompts& prompts, Mum& frame, DocumentSet& documents,
                             RichTextBox& joystick, RichTextBox& macro, DocumentViewHost& host, QObject* parent)
    : QObject(parent), m_state(state), m_prompts(prompts), m_frame(frame), m_documents(documents), m_host(host),
      m_joystick(*this, documents[DocKind::Joystick], joystick), m_macro(*this, documents[DocKind::Macro], macro)
{
    TimerBlinkLine = new QTimer(this);
    TimerBlinkLine->setInterval(100);
    connect(TimerBlinkLine, &QTimer::timeout, this, &DocumentViews::TimerBlinkLine_Timer);
    m_blinkInterruption = new BlinkInterruption(*this);
    m_keyClaim = new KeyClaim(*this);
    m_keyClaim->putOnTop();
    wire(m_joystick);
    wire(m_macro);
    popUpMenu = [](QMenu* m) { m->exec(QCursor::pos()); };
    // Paste follows the clipboard at once, whoever filled it.
    connect(QGuiApplication::clipboard(), &QClipboard::dataChanged, this, [this] { UpdateCCPButtons(); });
}

DocumentViews::~DocumentViews() = default;

void DocumentViews::wire(DocumentView& view)
{
    RichTextBox* b = &view.box();
    DocumentView* v = &view;
    connect(b, &RichTextBox::GotFocus, m_keyClaim, &KeyClaim::putOnTop);
    // Moves without a button held reach the box too, for focus-follows-mouse.
    b->editor()->viewport()->setMouseTracking(true);
    // The document keeps the one undo history; the box's own would undo behind its back.
    b->editor()->setUndoRedoEnabled(false);
    connect(b, &RichTextBox::Change, v, &DocumentView::Text_Change);
    connect(b, &RichTextBox::KeyPress, v, &DocumentView::Text_KeyPress);
    connect(b, &RichTextBox::KeyDown, v, &DocumentView::Text_KeyDown);
    connect(b, &RichTextBox::KeyUp, v, [v](QKeyEvent*) { v->Text_KeyUp(); });
    connect(b, &RichTextBox::MouseDown, v, [v](QMouseEvent* e) { v->Text_MouseDown(e->button()); });
    connect(b, &RichTextBox::MouseMove, v, [v](QMouseEvent*) { v->Text_MouseMove(); });
    connect(b, &RichTextBox::MouseUp, v, [v](QMouseEvent* e) { v->Text_MouseUp(e->button()); });
    connect(b, &RichTextBox::DblClick, v, &DocumentView::Text_DblClick);
    connect(b, &RichTextBox::MoveDrop, v, [v](std::optional<int> at) { v->document().moveDropping(at); });
    connect(b, &RichTextBox::Dropped, v, &DocumentView::Text_OLEDragDrop);
    connect(b, &RichTextBox::GotFocus, v, &DocumentView::Text_GotFocus);
    connect(b, &RichTextBox::LostFocus, v, &DocumentView::Text_LostFocus);
}

// ---- The tab the commands target, and protection ----

DocKind DocumentViews::selectedDocument() const
{
    return m_host.selectedTab() == 1 ? DocKind::Joystick : DocKind::Macro;
}

void DocumentViews::selectDocument(DocKind kind) { m_host.selectTab(kind == DocKind::Joystick ? 1 : 2); }

bool DocumentViews::documentProtected(DocKind kind) const { return m_documents[kind].isProtected(); }

bool DocumentViews::commandTargetProtected() const { return documentProtected(selectedDocument()); }

bool DocumentViews::refusedWhileProtected(const QString& mnuName) const
{
    // The colouring commands are not flagged: they refuse a protected document themselves, with its
    // message, on every path that reaches them.
    return commandTargetProtected() && m_frame.commands().hasFlag(mnuName, CommandFlag::ChangesText);
}

bool DocumentViews::menuEnabled(const QString& mnuName) const
{
    const QAction* a = m_host.menuItem(mnuName);
    return a && a->isEnabled();
}

// ---- The items that follow the documents ----

void DocumentViews::UpdateCCPButtons()
{
    // Only whether there is any: a whole-document selection is not copied out for it.
    const bool selectedText = selected().box().SelLength() > 0;
    const bool clipboard = !QGuiApplication::clipboard()->text().isEmpty();
    const CommandRegistry& registry = m_frame.commands();
    // The commands that follow the selection or the clipboard, as their flags say; a protected
    // document offers nothing that would change its text.
    for (const QString& name : registry.names()) {
        const unsigned flags = registry.flags(name);
        if (!(flags & (CommandFlag::NeedsSelection | CommandFlag::NeedsClipboard)))
            continue;
        const EditSource source = flags & CommandFlag::NeedsSelection ? EditSource::Selection : EditSource::Clipboard;
        const bool on = editCommandEnabled(source, selectedText, clipboard)
                        && !(commandTargetProtected() && (flags & CommandFlag::ChangesText));
        for (QAction* button : m_frame.toolbarButtonsRunning([&](const QString& command) { return command == name; }))
            button->setEnabled(on);
        if (QAction* item = m_host.menuItem(name))
            item->setEnabled(on);
    }
}

void DocumentViews::UpdateUndoRedoMenus()
{
    const DocKind kind = selectedDocument();
    const UndoHistory& h = m_documents[kind].undoHistory();
    UndoMenuTexts t = undoMenuTexts(h.count(), h.index());
    // A protected document is never undone: the counts show, the commands stay off.
    if (documentProtected(kind)) {
        t.undoEnabled = false;
        t.redoEnabled = false;
    }
    const bool tips = m_state.options.OKtoShowToolTips == 1;
    auto show = [&](const char* item, int button, const QString& caption, const QString& tip, bool enabled) {
        if (QAction* a = m_host.menuItem(QLatin1String(item))) {
            a->setText(caption);
            a->setEnabled(enabled);
        }
        if (QAction* b = m_frame.toolbarButton(button)) {
            if (tips)
                b->setToolTip(tip);
            b->setEnabled(enabled);
        }
    };
    show("mnuEditUndo", kUndoButton, t.undoCaption, t.undoToolTip, t.undoEnabled);
    show("mnuEditRedo", kRedoButton, t.redoCaption, t.redoToolTip, t.redoEnabled);
    UpdateSavedIcon();
}

void DocumentViews::UpdateSavedIcon()
{
    const Document& doc = m_documents[selectedDocument()];
    const auto look = savedStateLook(doc.fileState(), doc.fileName());
    if (!look) {
        m_state.recordError(QStringLiteral("UpdateSavedIcon"),
                            QStringLiteral("no picture for the state %1").arg(doc.fileState()));
        return;
    }
    QIcon& picture = m_savedPictures[static_cast<size_t>(look->picture - 1)];
    if (picture.isNull())
        picture = savedStatePicture(look->picture);
    m_frame.setPanelPicture(kPanelSavedState, picture);
    m_frame.setPanelToolTip(kPanelSavedState, look->toolTip);
}

// ---- The undo histories ----

void DocumentViews::resetUndo(DocKind kind)
{
    m_documents[kind].clearHistory();
    UpdateUndoRedoMenus();
}

void DocumentViews::DeleteUndosOnSaveJ() { resetUndo(DocKind::Joystick); }
void DocumentViews::DeleteUndosOnSaveM() { resetUndo(DocKind::Macro); }

void DocumentViews::DeleteUndosFromMemory()
{
    for (DocKind kind : kBothDocuments)
        m_documents[kind].clearHistory();
    UpdateUndoRedoMenus();
}

void DocumentViews::ResetUndoHistories()
{
    for (DocKind kind : kBothDocuments)
        m_documents[kind].resetHistory();
}

// ---- Line highlight and error line ----

void DocumentViews::HighlightLineAtIP() { highlightLine(selectedDocument()); }

void DocumentViews::highlightLine(DocKind kind)
{
    RichTextBox& b = view(kind).box();
    const QString text = b.Text();
    if (text.isEmpty())
        return;
    const LineSpan span = lineSpanAt(text, b.SelStart());
    selectLine(kind, span.start, span.length, span.line);
}

void DocumentViews::selectLine(DocKind kind, int start, int length, int line)
{
    RichTextBox& b = view(kind).box();
    Document& doc = m_documents[kind];
    doc.setSelLength(length);
    doc.setInsertPos(start);
    b.setSelStart(start);
    b.setSelLength(length);
    // A hidden document keeps its selection; the focus stays where it is.
    if (b.isVisible())
        b.setFocus();
    if (kind == DocKind::Joystick)
        m_frame.setPanelText(kPanelLineNumber, lineNumberText(line));
    UpdateCCPButtons();
}

void DocumentViews::startBlink()
{
    // A blink running already ends where its document stood before this one starts.
    endBlink();
    // The blink ends where the document stood: its caret, or its selection and a shown definition's mark.
    m_blinkDocument = selectedDocument();
    m_blinkPlace = m_documents[m_blinkDocument].place();
    highlightLine(m_blinkDocument);
    BlinkStep = 0;
    TimerBlinkLine->start();
    m_blinkInterruption->watch(true);
}

void DocumentViews::TimerBlinkLine_Timer()
{
    // Each step acts on the document that blinks, and only while it is still the selected one.
    if (selectedDocument() != m_blinkDocument) {
        endBlink();
        return;
    }
    switch (BlinkStep) {
    case 0:
    case 2:
        m_documents[m_blinkDocument].restorePlace(m_blinkPlace);
        UpdateCCPButtons();
        break;
    case 1: highlightLine(m_blinkDocument); break;
    default: break;
    }
    ++BlinkStep;
    if (BlinkStep > 2) {
        TimerBlinkLine->stop();
        m_blinkInterruption->watch(false);
    }
}

void DocumentViews::endBlink()
{
    if (!TimerBlinkLine->isActive())
        return;
    TimerBlinkLine->stop();
    m_blinkInterruption->watch(false);
    BlinkStep = 3;
    m_documents[m_blinkDocument].restorePlace(m_blinkPlace);
    UpdateCCPButtons();
}

void DocumentViews::HighlightErrorLine(int ErrorLine)
{
    RichTextBox& joystick = view(DocKind::Joystick).box();
    const QString text = joystick.Text();
    if (ErrorLine < 1 || ErrorLine > lineCount(text)) {
        m_prompts.message(QStringLiteral("The line number is invalid"), Prompts::OKOnly, Prompts::Exclamation,
                          QStringLiteral("Hmmm....bizarre..."));
        return;
    }
    joystick.setSelStart(0);
    const auto span = lineSpanOfNumber(text, ErrorLine);
    if (!span) {
        m_prompts.message(QStringLiteral("Line not found"), Prompts::OKOnly, Prompts::Exclamation,
                          QStringLiteral("Oops!"));
        return;
    }
    selectLine(DocKind::Joystick, span->start, span->length, span->line);
}

// ---- Status text and pop-up menus ----

void DocumentViews::applyStatusRule(bool keepCompile)
{
    const QString current = m_frame.panelText(1);
    const QString next = editingStatusText(current, m_host.tabCaption(m_host.selectedTab()), keepCompile);
    if (next != current)
        m_frame.setPanelText(1, next);
}

void DocumentViews::popUpInsertMenu()
{
    QAction* divider = m_host.menuItem(QStringLiteral("mnuInsertDivider8"));
    QAction* tip = m_host.menuItem(QStringLiteral("mnuInsertQuickTip"));
    divider->setVisible(false);
    tip->setVisible(false);
    // The menu bar's Insert menu shows both again however the pop-up ends.
    struct Restore {
        QAction* a;
        QAction* b;
        ~Restore()
        {
            a->setVisible(true);
            b->setVisible(true);
        }
    } restore{divider, tip};
    popUpMenu(m_host.menu(QStringLiteral("mnuInsert")));
}

bool DocumentViews::runContextItem(const QString& name)
{
    const QString command = contextCommand(name, m_host.selectedTab());
    if (command.isEmpty())
        return false;
    // The command's own path refuses an edit of a protected document; a failure is the item's.
    m_host.runCommand(command, contextFailureTag(name));
    return true;
}
