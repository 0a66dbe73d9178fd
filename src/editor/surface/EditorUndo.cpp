// The documents' modified state and undo history, the Undo and Redo commands, the saved-state icon
// and the line highlight.
#include "editor/documents/Editor.h"

#include "editor/documents/EditorCommandTable.h"
#include "editor/surface/LineSpan.h"
#include "editor/surface/SavedStateIcon.h"
#include "platform/Prompts.h"
#include "platform/RichTextBox.h"
#include "settings/AppState.h"
#include "shell/Mum.h"

#include <QAction>
#include <QKeyEvent>
#include <QTextDocument>
#include <QPlainTextEdit>
#include <QTimer>


namespace {

// The twin handlers' error tags, by document (joystick file, macro file).
struct TwinNames {
    const char* change;
    const char* keyPress;
    const char* changed;
};
constexpr TwinNames kTwinNames[] = {
    {"ED_JoystickText_Change", "ED_JoystickText_KeyPress", "JoystickTextChanged"},
    {"ED_MacroText_Change", "ED_MacroText_KeyPress", "MacroTextChanged"},
};

const TwinNames& namesOf(DocKind kind)
{
    return kTwinNames[static_cast<int>(kind)];
}

constexpr int kEmptyIndent = 20; // pixels, the indent the layout refresh gives every paragraph
constexpr int kPanelSavedState = 2;
constexpr int kPanelLineNumber = 3;
constexpr int kUndoButton = 11;
constexpr int kRedoButton = 12;

QString lineNumberText(int line)
{
    return QStringLiteral("Line no: %1").arg(line + 1);
}

} // namespace

// ---- Modified state and undo snapshots ----

void Editor::connectUndo()
{
    for (DocKind kind : kBothDocuments) {
        RichTextBox* b = box(kind);
        // The editor's own history replaces the text widget's.
        b->editor()->document()->setUndoRedoEnabled(false);
        m_mirrors[static_cast<size_t>(kind)].attach(b->editor()->document());
        connect(b, &RichTextBox::Change, this, [this, kind] { documentText_Change(kind); });
        connect(b, &RichTextBox::KeyPress, this, [this, kind](QKeyEvent* e) { documentText_KeyPress(kind, e); });
    }
    connect(TimerBlinkLine, &QTimer::timeout, this, &Editor::TimerBlinkLine_Timer);
}

DocKind Editor::selectedDocument() const
{
    return selectedTab() == 1 ? DocKind::Joystick : DocKind::Macro;
}

TextSnapshot Editor::takeSnapshot(DocKind kind)
{
    DocumentMirror& mirror = m_mirrors[static_cast<size_t>(kind)];
    QTextDocument* doc = box(kind)->editor()->document();
    if (mirror.document() != doc)
        mirror.attach(doc);
    return mirror.capture(box(kind)->SelStart());
}

void Editor::documentText_Change(DocKind kind)
{
    const char* tag = namesOf(kind).change;
    EditorDocument& doc = document(kind);
    RichTextBox* b = box(kind);
    loadStep(tag, [&] { doc.SelLength = 0; });
    loadStep(tag, [&] {
        // Setting the indent is a change of its own: it must not be recorded as a second one.
        if (b->TextLength() == 0 && b->SelIndent() != kEmptyIndent) {
            const qint16 ignoring = documents.IgnoreTextChange;
            documents.IgnoreTextChange = 1;
            b->setSelIndent(kEmptyIndent);
            documents.IgnoreTextChange = ignoring;
        }
    });
    if (documents.IgnoreTextChange == 1)
        return;
    loadStep(tag, [&] { documentTextChanged(kind); });
    doc.TakeUndo = 1;
}

void Editor::documentText_KeyPress(DocKind kind, QKeyEvent* event)
{
    const char* tag = namesOf(kind).keyPress;
    EditorDocument& doc = document(kind);
    RichTextBox* b = box(kind);
    loadStep(tag, [&] { doc.InsertPos = b->SelStart(); });
    loadStep(tag, [&] {
        const std::optional<int> typed = typedCharacter(event->text());
        if (!typed)
            return;
        doc.TakeUndo = undoHistory(kind).keyPress(*typed, b->TextLength() == 0, doc.TakeUndo == 1) ? 1 : 0;
    });
}

void Editor::JoystickText_Change() { documentText_Change(DocKind::Joystick); }
void Editor::JoystickText_KeyPress(QKeyEvent* event) { documentText_KeyPress(DocKind::Joystick, event); }
void Editor::MacroText_KeyPress(QKeyEvent* event) { documentText_KeyPress(DocKind::Macro, event); }
void Editor::MacroText_Change() { documentText_Change(DocKind::Macro); }
void Editor::JoystickTextChanged() { documentTextChanged(DocKind::Joystick); }
void Editor::MacroTextChanged() { documentTextChanged(DocKind::Macro); }

void Editor::documentTextChanged(DocKind kind)
{
    const char* tag = namesOf(kind).changed;
    EditorDocument& doc = document(kind);
    doc.FileState = 1;
    loadStep(tag, [&] { UpdateSavedIcon(); });
    bool opened = false;
    loadStep(tag, [&] {
        opened = undoHistory(kind).record(takeSnapshot(kind), m_state.options.UndoMax, doc.TakeUndo == 1);
    });
    if (opened)
        loadStep(tag, [&] { UpdateUndoRedoMenus(); });
}

// The history keeps the present text alone, with the caret at the start; the next change opens a step.
void Editor::clearHistory(DocKind kind)
{
    skipOnError([&] {
        TextSnapshot current = takeSnapshot(kind);
        current.setCaret(0);
        undoHistory(kind).reset(current);
    });
    document(kind).TakeUndo = 1;
}

void Editor::resetUndo(DocKind kind)
{
    clearHistory(kind);
    skipOnError([&] { UpdateUndoRedoMenus(); });
}

void Editor::DeleteUndosOnSaveJ() { resetUndo(DocKind::Joystick); }
void Editor::DeleteUndosOnSaveM() { resetUndo(DocKind::Macro); }

void Editor::DeleteUndosFromMemory()
{
    for (DocKind kind : kBothDocuments)
        clearHistory(kind);
    skipOnError([&] { UpdateUndoRedoMenus(); });
}

void Editor::storeNewestUndoSnapshot(DocKind kind)
{
    undoHistory(kind).setAt(1, takeSnapshot(kind));
}

void Editor::storeCurrentUndoSnapshot(DocKind kind, bool withCaret)
{
    UndoHistory& h = undoHistory(kind);
    TextSnapshot shown = takeSnapshot(kind);
    if (!withCaret)
        shown.setCaret(h.current().caret());
    h.setAt(h.index(), shown);
}

void Editor::ResetUndoHistories()
{
    for (DocKind kind : kBothDocuments) {
        undoHistory(kind).reset(TextSnapshot());
        document(kind).TakeUndo = 1;
    }
}

void Editor::UpdateUndoRedoMenus()
{
    const char* tag = "UpdateUndoRedoMenus";
    const DocKind kind = selectedDocument();
    const UndoHistory& h = undoHistory(kind);
    UndoMenuTexts t = undoMenuTexts(h.count(), h.index());
    // A protected document is never undone: the counts show, the commands stay off.
    if (documentProtected(kind)) {
        t.undoEnabled = false;
        t.redoEnabled = false;
    }
    const bool tips = m_state.options.OKtoShowToolTips == 1;
    auto show = [&](const char* item, int button, const QString& caption, const QString& tip, bool enabled) {
        loadStep(tag, [&] {
            QAction* a = action(QLatin1String(item));
            a->setText(caption);
            a->setEnabled(enabled);
        });
        loadStep(tag, [&] {
            QAction* b = m_mum.toolbarButton(button);
            if (tips)
                b->setToolTip(tip);
            b->setEnabled(enabled);
        });
    };
    show("mnuEditUndo", kUndoButton, t.undoCaption, t.undoToolTip, t.undoEnabled);
    show("mnuEditRedo", kRedoButton, t.redoCaption, t.redoToolTip, t.redoEnabled);
    loadStep(tag, [&] { UpdateSavedIcon(); });
}

// ---- Saved-state icon ----

void Editor::UpdateSavedIcon()
{
    const char* tag = "UpdateSavedIcon";
    loadStep(tag, [&] {
        const EditorDocument& doc = document(selectedDocument());
        const auto look = savedStateLook(doc.FileState, doc.FileName);
        if (!look) {
            m_state.recordError(QLatin1String(tag), QStringLiteral("no picture for the state %1").arg(doc.FileState));
            return;
        }
        QIcon& picture = m_savedPictures[static_cast<size_t>(look->picture - 1)];
        if (picture.isNull())
            picture = savedStatePicture(look->picture);
        m_mum.setPanelPicture(kPanelSavedState, picture);
        m_mum.setPanelToolTip(kPanelSavedState, look->toolTip);
    });
}

// ---- Undo and redo commands ----

void Editor::mnuEditUndo_Click() { moveThroughHistory(true); }
void Editor::mnuEditRedo_Click() { moveThroughHistory(false); }

void Editor::moveThroughHistory(bool older)
{
    const char* tag = older ? "ED_mnuEditUndo_Click" : "ED_mnuEditRedo_Click";
    documents.IgnoreTextChange = 1;
    const DocKind kind = selectedDocument();
    UndoHistory& h = undoHistory(kind);
    // Never offered at the ends nor in a protected document; should it come anyway, nothing moves.
    if (!documentProtected(kind) && (older ? h.undo() : h.redo())) {
        const TextSnapshot& shown = h.current();
        loadStep(tag, [&] { m_mirrors[static_cast<size_t>(kind)].restore(shown); });
        loadStep(tag, [&] { box(kind)->setSelStart(shown.caret()); });
        loadStep(tag, [&] { document(kind).InsertPos = shown.caret(); });
        loadStep(tag, [&] { UpdateUndoRedoMenus(); });
        if (m_state.options.HighlightLineOnUndo == 1)
            loadStep(tag, [&] { startBlink(); });
        // The restored text comes with its own selection, or none.
        loadStep(tag, [&] { UpdateCCPButtons(); });
    }
    documents.IgnoreTextChange = 0;
}

// ---- Line highlight and error line ----

void Editor::HighlightLineAtIP()
{
    const DocKind kind = selectedDocument();
    RichTextBox* b = box(kind);
    const QString text = b->Text();
    if (text.isEmpty())
        return;
    const int caret = b->SelStart();
    BlinkCaretPos = caret;
    const LineSpan span = lineSpanAt(text, caret);
    selectLine(kind, span.start, span.length, span.line);
}

// Each step on its own: one that fails is skipped, and nothing is recorded.
void Editor::selectLine(DocKind kind, int start, int length, int line)
{
    RichTextBox* b = box(kind);
    EditorDocument& doc = document(kind);
    doc.SelLength = length;
    doc.InsertPos = start;
    skipOnError([&] {
        b->setSelStart(start);
        b->setSelLength(length);
    });
    // A hidden document keeps its selection; the focus stays where it is.
    skipOnError([&] {
        if (b->isVisible())
            b->setFocus();
    });
    if (kind == DocKind::Joystick)
        skipOnError([&] { m_mum.setPanelText(kPanelLineNumber, lineNumberText(line)); });
    skipOnError([&] { UpdateCCPButtons(); });
}

void Editor::startBlink()
{
    HighlightLineAtIP();
    BlinkStep = 0;
    TimerBlinkLine->start();
}

void Editor::mnuViewHighlightLine_Click()
{
    startBlink();
}

void Editor::TimerBlinkLine_Timer()
{
    auto caretBack = [this] {
        const DocKind kind = selectedDocument();
        skipOnError([&] { box(kind)->setSelStart(BlinkCaretPos); });
        document(kind).InsertPos = BlinkCaretPos;
        document(kind).SelLength = 0;
        skipOnError([&] { UpdateCCPButtons(); });
    };
    switch (BlinkStep) {
    case 0: caretBack(); break;
    case 1: HighlightLineAtIP(); break;
    case 2: caretBack(); break;
    default: break;
    }
    ++BlinkStep;
    if (BlinkStep > 2)
        TimerBlinkLine->stop();
}

void Editor::HighlightErrorLine(int ErrorLine)
{
    const QString text = JoystickText->Text();
    if (ErrorLine < 1 || ErrorLine > lineCount(text)) {
        m_prompts.message(QStringLiteral("The line number is invalid"), Prompts::OKOnly, Prompts::Exclamation,
                          QStringLiteral("Hmmm....bizarre..."));
        return;
    }
    JoystickText->setSelStart(0);
    const auto span = lineSpanOfNumber(text, ErrorLine);
    if (!span) {
        m_prompts.message(QStringLiteral("Line not found"), Prompts::OKOnly, Prompts::Exclamation,
                          QStringLiteral("Oops!"));
        return;
    }
    selectLine(DocKind::Joystick, span->start, span->length, span->line);
}

// ---- The area's commands ----

namespace {

namespace C = EditorCommands;

constexpr EditorCommand kUndoCommands[] = {
    {C::mnuEditUndo, &Editor::mnuEditUndo_Click, nullptr, CommandFlag::ChangesText},
    {C::mnuEditRedo, &Editor::mnuEditRedo_Click, nullptr, CommandFlag::ChangesText},
    {C::mnuViewHighlightLine, &Editor::mnuViewHighlightLine_Click},
};

} // namespace

std::span<const EditorCommand> undoCommands() { return kUndoCommands; }
