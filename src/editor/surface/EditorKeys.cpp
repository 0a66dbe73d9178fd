// The keys of the two document boxes: the Ctrl shortcuts, Ctrl+Tab, Esc and F1 at key-down, and the
// caret's line, the clipboard commands and the colour swatch at key-up.
#include "editor/documents/Editor.h"

#include "editor/surface/KeyTables.h"
#include "platform/HelpViewer.h"
#include "platform/RichTextBox.h"
#include "settings/AppState.h"
#include "shell/Mum.h"

#include <QAction>
#include <QApplication>
#include <QCursor>
#include <QKeyEvent>
#include <QLabel>
#include <QMenu>
#include <QPlainTextEdit>
#include <optional>

namespace {

// Claims the boxes' own Ctrl keys from the menus' shortcuts, so that key-down alone decides what such
// a key runs (once, and only in the box whose table has it). Ctrl+Tab is taken before the
// multi-document area sees it, which would switch child windows instead of documents.
class BoxKeyClaim : public QObject {
public:
    explicit BoxKeyClaim(Editor& editor) : QObject(&editor), m_editor(editor) {}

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
        const std::optional<DocKind> kind = boxOf(watched);
        if (!kind)
            return false;
        if (type == QEvent::FocusIn) {
            // Only a click into the box is the user's own move; the rest (a tab switch hiding the box
            // that had the focus, a window activation, a closing menu) the program made.
            m_editor.focusFromProgram = static_cast<QFocusEvent*>(event)->reason() != Qt::MouseFocusReason;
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
            m_editor.Text_KeyDown(*kind, key);
        } else {
            m_editor.Text_KeyUp(*kind);
        }
        return true;
    }

private:
    std::optional<DocKind> boxOf(QObject* watched) const
    {
        for (DocKind k : kBothDocuments)
            if (watched == m_editor.box(k)->editor())
                return k;
        return std::nullopt;
    }

    Editor& m_editor;
};

} // namespace

QByteArray Editor::boxTag(DocKind kind, const char* event)
{
    // The macro box's click has its own spelling in the error record.
    if (kind == DocKind::Macro && qstrcmp(event, "Click") == 0)
        return "ED_Macrotext_Click";
    return QByteArray("ED_") + (kind == DocKind::Joystick ? "JoystickText_" : "MacroText_") + event;
}

void Editor::wireDocumentBoxes()
{
    auto* claim = new BoxKeyClaim(*this);
    claim->putOnTop();
    for (DocKind kind : kBothDocuments) {
        RichTextBox* b = box(kind);
        connect(b, &RichTextBox::GotFocus, claim, &BoxKeyClaim::putOnTop);
        // Moves without a button held reach the box too, for focus-follows-mouse.
        b->editor()->viewport()->setMouseTracking(true);
        // The editor keeps the one undo history; the box's own would undo behind its back.
        b->editor()->setUndoRedoEnabled(false);
        connect(b, &RichTextBox::KeyDown, this, [this, kind](QKeyEvent* e) { Text_KeyDown(kind, e); });
        connect(b, &RichTextBox::KeyUp, this, [this, kind](QKeyEvent*) { Text_KeyUp(kind); });
        connect(b, &RichTextBox::MouseDown, this, [this, kind](QMouseEvent* e) { Text_MouseDown(kind, e->button()); });
        connect(b, &RichTextBox::MouseMove, this, [this, kind](QMouseEvent*) { Text_MouseMove(kind); });
        connect(b, &RichTextBox::MouseUp, this, [this, kind](QMouseEvent* e) { Text_MouseUp(kind, e->button()); });
        connect(b, &RichTextBox::DblClick, this, [this, kind] { Text_DblClick(kind); });
        connect(b, &RichTextBox::GotFocus, this, [this, kind] { Text_GotFocus(kind); });
        connect(b, &RichTextBox::LostFocus, this, [this, kind] { Text_LostFocus(kind); });
    }
    popUpMenu = [](QMenu* m) { m->exec(QCursor::pos()); };
}

bool Editor::commandTargetProtected() const { return documentProtected(selectedDocument()); }

void Editor::showLineNumber(DocKind kind)
{
    if (kind == DocKind::Joystick)
        m_mum.setPanelText(3, lineNumberText(JoystickText->GetLineFromChar(JoystickText->SelStart())));
    else if (QLabel* panel = m_mum.panel(3))
        panel->setEnabled(false);
}

void Editor::showCaretColour(DocKind kind)
{
    if (box(kind)->SelLength() == 0)
        m_mum.setSwatchColour(box(kind)->SelColor());
}

void Editor::Text_KeyDown(DocKind kind, QKeyEvent* event)
{
    const QByteArray tag = boxTag(kind, "KeyDown");
    RichTextBox* b = box(kind);
    loadStep(tag.constData(), [&] { document(kind).setInsertPos(b->SelStart()); });

    KeyDecision decision;
    loadStep(tag.constData(), [&] {
        decision = decideKeyDown(
            kind, event->key(), event->modifiers(),
            [this](const char* item) { return menuEnabled(QLatin1String(item)); }, commandTargetProtected());
    });
    if (decision.command)
        loadStep(tag.constData(), [&] { action(QLatin1String(decision.command))->trigger(); });
    if (decision.switchDocument)
        loadStep(tag.constData(), [&] { selectTab(kind == DocKind::Joystick ? 2 : 1); });
    if (decision.swallowed()) {
        event->accept();
        return;
    }

    loadStep(tag.constData(), [&] { showLineNumber(kind); });
    if (event->key() == Qt::Key_Escape)
        loadStep(tag.constData(), [&] { popUpInsertMenu(); });
    if (event->key() == Qt::Key_F1)
        loadStep(tag.constData(), [&] {
            const QString word = b->SelText();
            if (word.isEmpty())
                m_mum.mnuHelpContents_Click();
            else if (m_state.services.helpViewer)
                m_state.services.helpViewer->showKeyword(word);
            else
                m_state.recordError(QString::fromLatin1(tag), QStringLiteral("No help viewer"));
        });
}

void Editor::popUpInsertMenu()
{
    QAction* divider = action(QStringLiteral("mnuInsertDivider8"));
    QAction* tip = action(QStringLiteral("mnuInsertQuickTip"));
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
    popUpMenu(menu(QStringLiteral("mnuInsert")));
}

void Editor::Text_KeyUp(DocKind kind)
{
    const QByteArray tag = boxTag(kind, "KeyUp");
    RichTextBox* b = box(kind);
    loadStep(tag.constData(), [&] { document(kind).setSelLength(b->SelLength()); });
    loadStep(tag.constData(), [&] { document(kind).setInsertPos(b->SelStart()); });
    if (kind == DocKind::Joystick)
        loadStep(tag.constData(), [&] { showLineNumber(kind); });
    loadStep(tag.constData(), [&] { UpdateCCPButtons(); });
    loadStep(tag.constData(), [&] { showCaretColour(kind); });
}
