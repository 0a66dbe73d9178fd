#include "platform/OneLineText.h"

#include <QAction>
#include <QClipboard>
#include <QComboBox>
#include <QContextMenuEvent>
#include <QCoreApplication>
#include <QDropEvent>
#include <QGuiApplication>
#include <QKeyEvent>
#include <QLineEdit>
#include <QMenu>
#include <QMimeData>
#include <QMouseEvent>

#include <limits>

namespace OneLineText {

namespace {

bool breaksTheLine(QChar c)
{
    return c.category() == QChar::Other_Control || c == QChar::LineSeparator || c == QChar::ParagraphSeparator;
}

// Moving the caret away and back ends the undo step that typing runs, as the box's own paste ends one before
// and after what it puts in. A selection needs nothing: taking it out starts a step of its own. An empty box
// has no step to end.
void endUndoStep(QLineEdit* box)
{
    if (box->hasSelectedText())
        return;
    const int at = box->cursorPosition();
    const int away = at > 0 ? at - 1 : at + 1;
    if (away > box->text().size())
        return;
    box->setCursorPosition(away);
    box->setCursorPosition(at);
}

// What the user puts into a box, taken on its way in: a paste, a drop, the middle button's selection and,
// with a rule of the box's own, the typed characters. Text already as the box would hold it goes the line
// edit's own way; other text goes in as the box holds it, as one undo step, so that the validator has
// nothing to write again.
class Intake final : public QObject {
public:
    // A combo box hands its field the keys and shows the field's menu itself, without the field's event
    // filters: `owner` is the widget that does so for the box, when there is one.
    Intake(QLineEdit* box, Rule rule, QWidget* owner = nullptr)
        : QObject(box), m_box(box), m_rule(std::move(rule)), m_owner(owner ? owner : box)
    {
        box->installEventFilter(this);
        if (m_owner != box)
            m_owner->installEventFilter(this);
    }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        if (m_box->isReadOnly() || (watched != m_box && watched != m_owner))
            return false;
        bool taken = false;
        switch (event->type()) {
        case QEvent::KeyPress: taken = keyPress(static_cast<QKeyEvent*>(event)); break;
        case QEvent::ContextMenu:
            if (watched == m_owner && m_owner->contextMenuPolicy() == Qt::DefaultContextMenu) {
                contextMenu(static_cast<QContextMenuEvent*>(event));
                taken = true;
            }
            break;
        case QEvent::MouseButtonRelease:
            if (watched == m_box)
                taken = middleButton(static_cast<QMouseEvent*>(event));
            break;
        case QEvent::Drop: return watched == m_box && drop(static_cast<QDropEvent*>(event));
        default: break;
        }
        if (taken)
            event->accept();
        return taken;
    }

private:
    QString cleaned(const QString& text) const
    {
        const QString line = oneLine(text);
        return m_rule ? m_rule(line) : line;
    }

    // The box's paste from the clipboard or the X selection; false when the box's own paste does it.
    bool paste(QClipboard::Mode mode)
    {
        const QString text = QGuiApplication::clipboard()->text(mode);
        const QString clean = cleaned(text);
        if (clean == text)
            return false;
        endUndoStep(m_box);
        m_box->insert(clean);
        endUndoStep(m_box);
        return true;
    }

    bool keyPress(QKeyEvent* key)
    {
        if (key->matches(QKeySequence::Paste)) {
            // Under X11, Ctrl+Shift+Insert pastes the selection.
            const bool selection = key->key() == Qt::Key_Insert
                && key->modifiers() == (Qt::ControlModifier | Qt::ShiftModifier)
                && QGuiApplication::clipboard()->supportsSelection();
            return paste(selection ? QClipboard::Selection : QClipboard::Clipboard);
        }
        const QString text = key->text();
        if (!m_rule || text.isEmpty() || !text.at(0).isPrint()
            || (key->modifiers() & (Qt::ControlModifier | Qt::MetaModifier)))
            return false;
        const QString ruled = m_rule(text);
        if (ruled == text)
            return false;
        m_box->insert(ruled);
        return true;
    }

    // The line edit deselects and pastes the X selection where the middle button's press put the caret.
    bool middleButton(QMouseEvent* mouse)
    {
        QClipboard* clipboard = QGuiApplication::clipboard();
        if (mouse->button() != Qt::MiddleButton || !clipboard->supportsSelection())
            return false;
        const QString text = clipboard->text(QClipboard::Selection);
        if (cleaned(text) == text)
            return false;
        m_box->deselect();
        return paste(QClipboard::Selection);
    }

    // The line edit's own menu, its Paste taken through here.
    void contextMenu(QContextMenuEvent* event)
    {
        QMenu* menu = m_box->createStandardContextMenu();
        for (QAction* action : menu->actions()) {
            // The line edit connects its Paste item by name; the typed form covers a later change of that.
            const bool ours = QObject::disconnect(action, SIGNAL(triggered()), m_box, SLOT(paste()))
                || QObject::disconnect(action, &QAction::triggered, m_box, &QLineEdit::paste);
            if (ours) {
                connect(action, &QAction::triggered, this, [this] {
                    if (!paste(QClipboard::Clipboard))
                        m_box->paste();
                });
            }
        }
        menu->setAttribute(Qt::WA_DeleteOnClose);
        menu->popup(event->globalPos());
    }

    // The same drop with the text cleaned goes to the line edit, which places and inserts it as ever.
    bool drop(QDropEvent* event)
    {
        const QMimeData* data = event->mimeData();
        if (!data || !data->hasText())
            return false;
        const QString text = data->text();
        const QString clean = cleaned(text);
        if (clean == text)
            return false;
        QMimeData cleanData;
        cleanData.setText(clean);
        QDropEvent cleanDrop(event->position(), event->possibleActions(), &cleanData, event->buttons(),
                             event->modifiers());
        endUndoStep(m_box);
        QCoreApplication::sendEvent(m_box, &cleanDrop);
        endUndoStep(m_box);
        event->setDropAction(cleanDrop.dropAction());
        event->setAccepted(cleanDrop.isAccepted());
        return true;
    }

    QLineEdit* m_box;
    Rule m_rule;
    QWidget* m_owner;
};

} // namespace

QString oneLine(const QString& text)
{
    qsizetype i = 0;
    while (i < text.size() && !breaksTheLine(text.at(i)))
        ++i;
    if (i == text.size())
        return text;
    QString out = text.left(i);
    out.reserve(text.size());
    for (; i < text.size(); ++i) {
        const QChar c = text.at(i);
        if (!breaksTheLine(c)) {
            out += c;
            continue;
        }
        out += QLatin1Char(' ');
        if (c == QLatin1Char('\r') && i + 1 < text.size() && text.at(i + 1) == QLatin1Char('\n'))
            ++i;
    }
    return out;
}

QValidator::State Validator::validate(QString& input, int& pos) const
{
    const QString fixed = oneLine(input);
    if (fixed.size() != input.size()) {
        // Only a CR LF shortens the text: the caret keeps its place after what stood before it.
        pos = int(oneLine(input.left(pos)).size());
    }
    input = fixed;
    return Acceptable;
}

void keep(QLineEdit* box, Rule rule)
{
    box->setValidator(new Validator(box));
    new Intake(box, std::move(rule));
}

void keep(QComboBox* box)
{
    box->setValidator(new Validator(box));
    new Intake(box->lineEdit(), {}, box);
}

void takeAnyLength(QLineEdit* box) { box->setMaxLength(std::numeric_limits<int>::max()); }

} // namespace OneLineText
