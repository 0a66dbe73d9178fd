/*
 * Runs the modeless window that finds and replaces text in the joystick or macro document and goes
 * to a line of the joystick file. Both search tabs use one search, find(), which resumes at the
 * document's saved insert position and, for the Replace tab, remembers the match so that Replace
 * changes nothing else. Button captions and enabling follow a small state that FindLogic advances
 * on each event. Replace All works on a copy of the text, gives the box one edit and reports it as
 * one change at the end.
 */
#include "editor/commands/FindAndReplace.h"

#include "editor/surface/DocumentViews.h"
#include "platform/HelpViewer.h"
#include "platform/desktop/DesktopKeyboard.h"
#include "platform/Prompts.h"
#include "platform/RichTextBox.h"
#include "platform/desktop/TopMost.h"
#include "platform/Twips.h"
#include "settings/AppState.h"
#include "shell/Mum.h"

#include <QCheckBox>
#include <QCloseEvent>
#include <QComboBox>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QProgressBar>
#include <QPushButton>
#include <QRadioButton>
#include <QScreen>
#include <QTabWidget>
#include <QVBoxLayout>

using FindLogic::FindEvent;

namespace {

const QString kNoSearchText = QStringLiteral("You haven't specified the text to search for");
const QString kNoSearchTitle = QStringLiteral("Please enter text to search");
// Indexed by tab: Find, Replace, Go to.
constexpr int kHelpContexts[] = {3025, 3030, 3035};

QComboBox* makeCombo(QWidget* parent)
{
    auto* c = new QComboBox(parent);
    c->setEditable(true);
    c->setInsertPolicy(QComboBox::NoInsert); // the history rule adds entries, not Enter
    // The history is a drop-down list only: completing "LINE" to an earlier "LINE FIFTEEN" would search
    // for, or write, what the user did not type.
    c->setCompleter(nullptr);
    return c;
}

} // namespace

// One search tab's own controls.
struct FindAndReplace::SearchTab {
    // findTab() and replaceTab() fill this struct by position, so a member added or moved here has
    // to be changed in both lists too.
    QComboBox* box;
    QCheckBox* matchCase;
    QCheckBox* wholeWord;
    QRadioButton* joystick;
    QRadioButton* macro;
    QPushButton* button;
    // True for the Replace tab; find() picks the button state, the events and the focus by it.
    bool replace;
};

FindAndReplace::FindAndReplace(DocumentViews& views)
    : QDialog(&views.frame(), Qt::Tool | Qt::WindowStaysOnTopHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint)
    , m_views(views)
    , m_docs(views.documents())
{
    setObjectName(QStringLiteral("FindAndReplace"));
    // Closing deletes the window, so its histories and options last only as long as it does. The
    // Cancel buttons hide it instead and keep them.
    setAttribute(Qt::WA_DeleteOnClose);
    setWindowTitle(QStringLiteral("Find and Replace"));
    setModal(false);

    SSTab1 = new QTabWidget(this);
    auto* findPage = new QWidget;
    auto* replacePage = new QWidget;
    auto* gotoPage = new QWidget;
    SSTab1->addTab(findPage, QStringLiteral("&Find"));
    SSTab1->addTab(replacePage, QStringLiteral("Re&place"));
    SSTab1->addTab(gotoPage, QStringLiteral("&Go to"));

    auto button = [](const char* caption, QWidget* parent) { return new QPushButton(QString::fromLatin1(caption), parent); };
    auto check = [](const char* caption, QWidget* parent) { return new QCheckBox(QString::fromLatin1(caption), parent); };
    // Each page gets its own box. They start checked to match the stay-on-top flag given to the
    // dialog above, and keepOnTop() keeps the three alike.
    auto keepOnTopBox = [&](QWidget* parent) {
        QCheckBox* c = check("Keep on top", parent);
        c->setLayoutDirection(Qt::RightToLeft); // caption left of the box
        c->setChecked(true);
        return c;
    };

    // Find tab.
    Label1 = new QLabel(QStringLiteral("Text to find:"), findPage);
    ComboTextFind = makeCombo(findPage);
    MatchCaseF = check("Match case", findPage);
    WholeWordF = check("Find whole words only", findPage);
    OptionJoystickF = new QRadioButton(QStringLiteral("Joystick file"), findPage);
    OptionMacroF = new QRadioButton(QStringLiteral("Macro file"), findPage);
    Command1 = button("Find first", findPage);
    Command2 = button("Cancel", findPage);
    Check6 = keepOnTopBox(findPage);
    {
        auto* g = new QGridLayout(findPage);
        g->addWidget(Label1, 0, 0);
        g->addWidget(ComboTextFind, 1, 0);
        g->addWidget(MatchCaseF, 2, 0);
        g->addWidget(WholeWordF, 3, 0);
        g->addWidget(OptionJoystickF, 4, 0);
        g->addWidget(OptionMacroF, 5, 0);
        g->addWidget(Command1, 0, 1);
        g->addWidget(Command2, 1, 1);
        g->addWidget(Check6, 5, 1);
    }

    // Replace tab.
    Label2 = new QLabel(QStringLiteral("Find what:"), replacePage);
    ComboTextReplaceFind = makeCombo(replacePage);
    Label3 = new QLabel(QStringLiteral("Replace with:"), replacePage);
    ComboTextReplaceWith = makeCombo(replacePage);
    MatchCaseR = check("Match case", replacePage);
    WholeWordR = check("Find whole words only", replacePage);
    OptionJoystickR = new QRadioButton(QStringLiteral("Joystick file"), replacePage);
    OptionMacroR = new QRadioButton(QStringLiteral("Macro file"), replacePage);
    Command3 = button("Find first", replacePage);
    Command4 = button("Cancel", replacePage);
    Command5 = button("Replace", replacePage);
    Command6 = button("Replace All", replacePage);
    Check7 = keepOnTopBox(replacePage);
    {
        auto* g = new QGridLayout(replacePage);
        g->addWidget(Label2, 0, 0);
        g->addWidget(ComboTextReplaceFind, 1, 0);
        g->addWidget(Label3, 2, 0);
        g->addWidget(ComboTextReplaceWith, 3, 0);
        auto* options = new QGridLayout;
        options->addWidget(MatchCaseR, 0, 0);
        options->addWidget(WholeWordR, 1, 0);
        options->addWidget(OptionJoystickR, 0, 1);
        options->addWidget(OptionMacroR, 1, 1);
        g->addLayout(options, 4, 0);
        g->addWidget(Command3, 0, 1);
        g->addWidget(Command4, 1, 1);
        g->addWidget(Command5, 2, 1);
        g->addWidget(Command6, 3, 1);
        g->addWidget(Check7, 4, 1);
    }

    // Go to tab.
    Label4 = new QLabel(QStringLiteral("Line number:"), gotoPage);
    LineToFind = new QLineEdit(gotoPage);
    Command7 = button("Goto", gotoPage);
    Command8 = button("Cancel", gotoPage);
    Check8 = keepOnTopBox(gotoPage);
    {
        auto* g = new QGridLayout(gotoPage);
        g->addWidget(Label4, 0, 0);
        g->addWidget(LineToFind, 1, 0);
        g->addWidget(Command7, 0, 1);
        g->addWidget(Command8, 1, 1);
        g->setRowStretch(2, 1);
        g->addWidget(Check8, 3, 1);
    }

    Command10 = button("Help", this);
    Command9 = button("OK", this);
    auto* below = new QHBoxLayout;
    below->addStretch();
    below->addWidget(Command10);
    below->addWidget(Command9);
    auto* v = new QVBoxLayout(this);
    v->addWidget(SSTab1, 1);
    v->addLayout(below);

    // QDialog would otherwise let whichever button has the focus answer Enter. With that off, the
    // default is the one SSTab1_Click() or find() sets. The loop must come after the buttons are
    // made, as findChildren() sees just those that exist.
    for (QPushButton* b : findChildren<QPushButton*>())
        b->setAutoDefault(false);
    // Not resizable: the design's size, grown where this desktop's fonts need more room.
    setFixedSize(QSize(Twips::toPixels(5775), Twips::toPixels(3210)).expandedTo(sizeHint()));

    // Wiring.
    connect(SSTab1, &QTabWidget::currentChanged, this, &FindAndReplace::SSTab1_Click);
    // Alt+G and Alt+F are the frame's menus too.
    keepOwnMnemonics(this);
    // textEdited reports the user's typing but not setEditText(), so code that writes a find box
    // has to call the change handler itself, as writeFindBox() does.
    connect(ComboTextFind->lineEdit(), &QLineEdit::textEdited, this, &FindAndReplace::ComboTextFind_Change);
    connect(ComboTextReplaceFind->lineEdit(), &QLineEdit::textEdited, this,
            &FindAndReplace::ComboTextReplaceFind_Change);
    mirror(MatchCaseF, MatchCaseR);
    mirror(MatchCaseR, MatchCaseF);
    mirror(WholeWordF, WholeWordR);
    mirror(WholeWordR, WholeWordF);
    // 1 stands for the joystick file and 2 for the macro file. The value carries the choice from
    // one search tab to the other, where SSTab1_Click() checks the matching radio button.
    connect(OptionJoystickF, &QRadioButton::clicked, this, [this] { TargetDocument = 1; });
    connect(OptionJoystickR, &QRadioButton::clicked, this, [this] { TargetDocument = 1; });
    connect(OptionMacroF, &QRadioButton::clicked, this, [this] { TargetDocument = 2; });
    connect(OptionMacroR, &QRadioButton::clicked, this, [this] { TargetDocument = 2; });
    for (QCheckBox* c : {Check6, Check7, Check8})
        connect(c, &QCheckBox::clicked, this, &FindAndReplace::keepOnTop);
    connect(Command1, &QPushButton::clicked, this, &FindAndReplace::Command1_Click);
    connect(Command3, &QPushButton::clicked, this, &FindAndReplace::Command3_Click);
    connect(Command5, &QPushButton::clicked, this, &FindAndReplace::Command5_Click);
    connect(Command6, &QPushButton::clicked, this, &FindAndReplace::Command6_Click);
    connect(Command7, &QPushButton::clicked, this, &FindAndReplace::Command7_Click);
    for (QPushButton* cancel : {Command2, Command4, Command8})
        connect(cancel, &QPushButton::clicked, this, &QWidget::hide);
    connect(Command9, &QPushButton::clicked, this, &QWidget::close);
    connect(Command10, &QPushButton::clicked, this, &FindAndReplace::Command10_Click);
    // finished covers the ways out through QDialog, and closeEvent() covers closing a hidden
    // window, which doesn't emit it. Closing a visible one runs release() twice, so setUnloaded()
    // has to bear a repeat.
    connect(this, &QDialog::finished, this, &FindAndReplace::release);
    // The window sees every key before its controls, so Escape unloads it whichever control has the focus.
    for (QWidget* w : findChildren<QWidget*>())
        if (w->window() == this) // not a drop-down list, where Escape closes the list
            w->installEventFilter(this);

    // Load: the Replace tab, the joystick file, the Replace buttons disabled.
    {
        // Blocked so that the change of tab doesn't run SSTab1_Click() before the state below is
        // set; m_currentTab is therefore set by hand.
        const QSignalBlocker block(SSTab1);
        SSTab1->setCurrentIndex(1);
    }
    m_currentTab = 1;
    TargetDocument = 1;
    apply(FindEvent::Loaded);
    // Subtracting the window's own centre turns a centre point into a top-left corner: (960, 520)
    // less (200, 100) places the window at (760, 420).
    if (const QScreen* screen = m_views.frame().screen())
        move(screen->availableGeometry().center() - rect().center());
    m_views.state().windows.setLoaded(ToolWindow::FindAndReplace, this);
}

FindAndReplace::~FindAndReplace() = default;

// clicked comes from the user and not from setChecked(), so two mirrors in opposite directions
// can't set each other off.
void FindAndReplace::mirror(QCheckBox* from, QCheckBox* to)
{
    connect(from, &QCheckBox::clicked, to, [to](bool on) { to->setChecked(on); });
}

// Writes a find box from code and tells the button state, as typing would. Equal text returns
// early, so switching tabs with the same text doesn't count as a changed search.
void FindAndReplace::writeFindBox(QComboBox* box, const QString& text)
{
    if (box->currentText() == text)
        return;
    box->setEditText(text);
    if (box == ComboTextFind)
        ComboTextFind_Change();
    else if (box == ComboTextReplaceFind)
        ComboTextReplaceFind_Change();
}

void FindAndReplace::selectTab(int tab)
{
    SSTab1->setCurrentIndex(tab); // currentChanged runs the tab switch only when the tab changes
}

// Changes of m_buttons go through here, so the state and what the buttons show can't drift apart.
void FindAndReplace::apply(FindEvent event)
{
    m_buttons = FindLogic::nextButtons(m_buttons, event);
    showButtons();
}

void FindAndReplace::showButtons()
{
    Command1->setText(FindLogic::caption(m_buttons.command1Next));
    Command3->setText(FindLogic::caption(m_buttons.command3Next));
    Command5->setEnabled(m_buttons.replaceEnabled);
    Command6->setEnabled(m_buttons.replaceEnabled);
}

// Prepares the tab being shown. On a search tab, a non-empty text from the other one is copied in
// and the radio button follows TargetDocument; an empty text isn't copied, so it can't wipe out
// what this tab holds. The focus and the button that answers Enter move to the new tab in each
// case.
void FindAndReplace::SSTab1_Click(int tab)
{
    m_currentTab = tab;
    if (tab == 0) {
        if (!ComboTextReplaceFind->currentText().isEmpty())
            writeFindBox(ComboTextFind, ComboTextReplaceFind->currentText());
        (TargetDocument == 2 ? OptionMacroF : OptionJoystickF)->setChecked(true);
        ComboTextFind->setFocus();
        Command1->setDefault(true);
    } else if (tab == 1) {
        if (!ComboTextFind->currentText().isEmpty())
            writeFindBox(ComboTextReplaceFind, ComboTextFind->currentText());
        (TargetDocument == 2 ? OptionMacroR : OptionJoystickR)->setChecked(true);
        apply(FindEvent::SwitchToReplace);
        ComboTextReplaceFind->setFocus();
        Command3->setDefault(true);
    } else {
        LineToFind->setFocus();
        Command7->setDefault(true);
    }
}

void FindAndReplace::ComboTextFind_Change()
{
    apply(FindEvent::FindBoxChanged);
}

void FindAndReplace::ComboTextReplaceFind_Change()
{
    apply(FindEvent::ReplaceFindBoxChanged);
}

// setChecked() doesn't emit clicked, so bringing the three boxes into line doesn't call this
// again.
void FindAndReplace::keepOnTop(bool on)
{
    setTopMost(this, on);
    for (QCheckBox* c : {Check6, Check7, Check8})
        c->setChecked(on);
}

void FindAndReplace::Command10_Click()
{
    // The clamp keeps the index inside the three contexts, even for the -1 a tab widget gives when
    // it has no current page.
    if (HelpViewer* help = m_views.state().services.helpViewer)
        help->showContext(kHelpContexts[std::clamp(SSTab1->currentIndex(), 0, 2)]);
}

void FindAndReplace::release()
{
    m_views.state().windows.setUnloaded(ToolWindow::FindAndReplace, this);
}

void FindAndReplace::closeEvent(QCloseEvent* event)
{
    QDialog::closeEvent(event);
    if (event->isAccepted())
        release();
}

bool FindAndReplace::eventFilter(QObject* watched, QEvent* event)
{
    if (event->type() == QEvent::KeyPress && static_cast<QKeyEvent*>(event)->key() == Qt::Key_Escape) {
        // With WA_DeleteOnClose the deletion waits for the event loop, so the window still exists
        // when this returns. Returning true keeps the key from the control.
        close();
        return true;
    }
    // A one-line box selects its whole text when it gets the focus, so that typing replaces it.
    if (watched == LineToFind && event->type() == QEvent::FocusIn)
        QMetaObject::invokeMethod(LineToFind, &QLineEdit::selectAll, Qt::QueuedConnection);
    return QDialog::eventFilter(watched, event);
}

// ---- Find and replace ----

FindAndReplace::SearchTab FindAndReplace::findTab()
{
    return {ComboTextFind, MatchCaseF, WholeWordF, OptionJoystickF, OptionMacroF, Command1, false};
}

FindAndReplace::SearchTab FindAndReplace::replaceTab()
{
    return {ComboTextReplaceFind, MatchCaseR, WholeWordR, OptionJoystickR, OptionMacroR, Command3, true};
}

// With neither radio button checked there is no document, and the callers stop without a message.
std::optional<DocKind> FindAndReplace::documentOf(const SearchTab& tab) const
{
    if (tab.joystick->isChecked())
        return DocKind::Joystick;
    if (tab.macro->isChecked())
        return DocKind::Macro;
    return std::nullopt;
}

// Returns true when the document is empty, after telling the user so; the callers take that as the
// sign to stop.
bool FindAndReplace::reportEmpty(DocKind kind)
{
    if (m_views.view(kind).box().TextLength() > 0)
        return false;
    m_views.prompts().message(m_docs[kind].fileName() + QStringLiteral(" has no text to highlight."), Prompts::OKOnly,
                               Prompts::Exclamation,
                               kind == DocKind::Joystick ? QStringLiteral("No text in joystick file")
                                                         : QStringLiteral("No text in macro file"));
    return true;
}

void FindAndReplace::showLineNumber(DocKind kind, int pos)
{
    m_views.frame().setPanelText(3, QStringLiteral("Line no: ") + QString::number(m_views.view(kind).box().GetLineFromChar(pos) + 1));
}

void FindAndReplace::Command1_Click()
{
    find(findTab());
}

void FindAndReplace::Command3_Click()
{
    find(replaceTab());
}

// One search for both tabs. A first search starts at 0, a next one at the document's insert
// position. Finding LINE at 10 saves 10 + 4 = 14, so the next search starts behind that match and
// can't find it again. The outcome goes to apply() as an event, which settles whether the next
// press is a first or a next search.
void FindAndReplace::find(const SearchTab& tab)
{
    Prompts& prompts = m_views.prompts();
    const QString searchText = tab.box->currentText();
    if (searchText.isEmpty()) {
        prompts.message(kNoSearchText, Prompts::OKOnly, Prompts::Exclamation, kNoSearchTitle);
        if (tab.replace)
            tab.box->setFocus();
        return;
    }
    addHistory(tab.box, searchText, true);
    const std::optional<DocKind> kind = documentOf(tab);
    if (!kind)
        return;
    if (reportEmpty(*kind)) {
        if (tab.replace)
            tab.box->setFocus();
        return;
    }
    if (m_views.selectedDocument() != *kind)
        m_views.selectDocument(*kind);
    const int options = (tab.matchCase->isChecked() ? rtfMatchCase : 0) | (tab.wholeWord->isChecked() ? rtfWholeWord : 0);
    RichTextBox& box = m_views.view(*kind).box();
    const int documentLength = box.TextLength();
    const bool next = tab.replace ? m_buttons.command3Next : m_buttons.command1Next;
    if (!next)
        m_docs[*kind].setInsertPos(0);
    const int from = m_docs[*kind].insertPos();
    const int found = box.Find(searchText, from, documentLength, options);
    const QString quoted = QLatin1Char('"') + searchText + QLatin1Char('"');
    if (found < 0) {
        // Failing on a first search means the text isn't in the document with these options;
        // failing on a next one means there is no match after the insert position.
        if (!next) {
            prompts.message(quoted + QStringLiteral(" not found in ") + m_docs[*kind].fileName(), Prompts::OKOnly,
                            Prompts::Exclamation, QStringLiteral("Text not found"));
            apply(tab.replace ? FindEvent::ReplaceTabNoMatchFirst : FindEvent::FindTabNoMatchFirst);
        } else {
            prompts.message(QStringLiteral("No further instances of ") + quoted + QStringLiteral(" found in ")
                                + m_docs[*kind].fileName(),
                            Prompts::OKOnly, Prompts::Exclamation, QStringLiteral("You found 'em all!"));
            apply(tab.replace ? FindEvent::ReplaceTabNoMatchNext : FindEvent::FindTabNoMatchNext);
        }
        // The failed search didn't move the insert position: it is 0 after a first search and the
        // earlier resume point after a next one. The caret goes there.
        m_docs[*kind].text().setSelStart(m_docs[*kind].insertPos());
        if (tab.replace)
            tab.box->setFocus();
        else
            (next ? static_cast<QWidget*>(ComboTextFind) : Command1)->setFocus();
        return;
    }
    const int length = int(searchText.size());
    m_docs[*kind].setSelLength(length);
    m_docs[*kind].setInsertPos(found + length);
    apply(tab.replace ? FindEvent::ReplaceTabMatch : FindEvent::FindTabMatch);
    // ReplaceText() compares the selection with these three. The text is read back from the box
    // because a search without Match case may select Line for LINE, and comparing with the typed
    // word would then fail.
    if (tab.replace) {
        m_matchDocument = *kind;
        m_matchStart = found;
        m_matchText = box.SelText();
    }
    if (*kind == DocKind::Joystick)
        showLineNumber(*kind, found + length);
    // The Replace tab keeps the keyboard on its find button for the next press. The Find tab hands
    // it to a joystick document, but for a macro file keeps it on its own button.
    if (tab.replace) {
        Command3->setFocus();
    } else if (*kind == DocKind::Joystick) {
        Command1->setDefault(true);
        focusDocument(*kind);
    } else {
        Command1->setFocus();
    }
}

// Tries the entry on a copy of the history first; FindLogic accepts or refuses it, and an accepted
// one is appended to the box. find() passes allowEmpty as true, the replacement box's callers as
// false.
void FindAndReplace::addHistory(QComboBox* box, const QString& text, bool allowEmpty)
{
    QStringList history;
    for (int i = 0; i < box->count(); ++i)
        history << box->itemText(i);
    if (!FindLogic::addToHistory(history, text, allowEmpty))
        return;
    const QSignalBlocker block(box); // adding the entry keeps the text as it is
    box->addItem(text);
    box->setEditText(text);
}

// When ReplaceText() falls back to a search it returns false, and find() has by then applied its
// own event; a Replace event on top would override that outcome.
void FindAndReplace::Command5_Click()
{
    if (ReplaceText())
        apply(FindEvent::Replace);
}

// Returns true only when text was replaced. Protection is tested first, and a press that isn't on
// the remembered match searches instead of changing text.
bool FindAndReplace::ReplaceText()
{
    const DocKind kind = OptionJoystickR->isChecked() ? DocKind::Joystick : DocKind::Macro;
    if (m_docs[kind].isProtected()) {
        m_views.prompts().message(m_docs[kind].fileName() + QStringLiteral(" is protected and can't be edited."),
                                   Prompts::OKOnly, Prompts::Exclamation, QString());
        return false;
    }
    const QString replacement = ComboTextReplaceWith->currentText();
    RichTextBox& box = m_views.view(kind).box();
    // Only the match the last find selected is replaced; when the selection is something else now, the
    // find goes on from the saved point instead, which selects the next match and enables Replace again.
    const bool onMatch = kind == m_matchDocument && m_matchStart >= 0 && box.SelStart() == m_matchStart
        && box.SelLength() == m_matchText.size() && box.SelText() == m_matchText;
    if (!onMatch) {
        Command3_Click();
        return false;
    }
    addHistory(ComboTextReplaceWith, replacement, false);
    // Read before the edit, which moves the selection.
    const int start = box.SelStart();
    box.setSelText(replacement); // the document's own change handling marks it and records the step
    // The search goes on behind the new text: a match at 20 replaced by ABC saves 23. A
    // replacement that contains the search text is therefore not found again by the next search.
    m_docs[kind].setInsertPos(start + int(replacement.size()));
    // -1 forgets the match, so another press without a new find fails the test above and searches
    // first.
    m_matchStart = -1;
    return true;
}

// Replaces the matches in the chosen document as a single undo step. The cases of no search text,
// no document, an empty one or a protected one leave before IgnoreTextChange is raised, so none of
// those returns can leave it set.
void FindAndReplace::Command6_Click()
{
    Prompts& prompts = m_views.prompts();
    const QString searchText = ComboTextReplaceFind->currentText();
    if (searchText.isEmpty()) {
        prompts.message(kNoSearchText, Prompts::OKOnly, Prompts::Exclamation, kNoSearchTitle);
        return;
    }
    const QString replacement = ComboTextReplaceWith->currentText();
    const std::optional<DocKind> kind = documentOf(replaceTab());
    if (!kind || reportEmpty(*kind))
        return;
    if (m_docs[*kind].isProtected()) {
        prompts.message(m_docs[*kind].fileName() + QStringLiteral(" is protected and can't be edited."), Prompts::OKOnly,
                        Prompts::Exclamation, QString());
        return;
    }
    // Where the caret stood when Replace All was pressed: its Undo gives it back when nothing was replaced.
    const int pressedAt = m_docs[*kind].text().SelStart();
    // Stays raised until the box and the caret are settled, so that the edit isn't also handled as
    // an ordinary change. It has to be back at 0 before the closing TextChanged() call, which
    // reports the whole operation.
    m_docs.IgnoreTextChange = 1;
    if (m_views.selectedDocument() != *kind)
        m_views.selectDocument(*kind);
    const int options = (MatchCaseR->isChecked() ? rtfMatchCase : 0) | (WholeWordR->isChecked() ? rtfWholeWord : 0);
    RichTextBox& box = m_views.view(*kind).box();
    QProgressBar* progress = m_views.frame().ProgressBar1();
    const QString text = box.Text();
    if (progress) {
        progress->setRange(0, int(text.size()) + 1);
        progress->setValue(0);
        progress->setVisible(true);
    }
    addHistory(ComboTextReplaceWith, replacement, false);
    // The loop runs on a plain copy; the box then takes every replacement in one edit.
    const FindLogic::ReplaceAllResult result = FindLogic::replaceAll(text, searchText, replacement, options);
    // Each match is as long as the search text, so the positions and one length describe all the
    // edits.
    box.replaceEach(result.positions, int(searchText.size()), replacement);
    m_docs[*kind].setInsertPos(result.caret);
    if (progress) {
        progress->setValue(progress->maximum());
        progress->setVisible(false);
    }
    prompts.message(QString::number(result.count) + QStringLiteral(" replacements were made in ") + m_docs[*kind].fileName(),
                    Prompts::OKOnly, Prompts::Information, QStringLiteral("Replaced 'em all for you. Now buy me a drink"));
    apply(FindEvent::ReplaceAll);
    m_docs[*kind].text().setSelStart(result.caret);
    m_docs.IgnoreTextChange = 0;
    // The remembered match may no longer be where it was, so Replace has to search again first.
    m_matchStart = -1;
    m_docs[*kind].setTakeUndo(1);
    // One step for all of it, which an Undo takes back to where the first replacement began; a Redo gives
    // the caret after the last.
    m_views.view(*kind).TextChanged(result.positions.isEmpty() ? pressedAt : result.positions.first());
}

// Goes to a line of the joystick file, whichever document the search tabs are set to. FindLogic
// turns the typed text into a start and a length, or gives nothing when the number is invalid.
void FindAndReplace::Command7_Click()
{
    const DocKind kind = DocKind::Joystick;
    // With the files not side by side the joystick file must be the one shown before its line is selected.
    if (m_views.selectedDocument() != kind && !m_views.view(DocKind::Joystick).box().isVisible())
        m_views.selectDocument(kind);
    const std::optional<LineSpan> span = FindLogic::lineToGoTo(m_docs[kind].text().Text(), LineToFind->text());
    if (!span) {
        m_views.prompts().message(QStringLiteral("The line number is invalid"), Prompts::OKOnly, Prompts::Exclamation,
                                   QStringLiteral("Check the value you entered!"));
        LineToFind->setFocus();
        return;
    }
    // The document's saved point moves along with the box's selection, so a later next search goes
    // on from this line instead of from the last match.
    m_docs[kind].setSelLength(span->length);
    m_docs[kind].setInsertPos(span->start);
    // The start is set before the length because the length is counted from it.
    m_docs[kind].text().setSelStart(span->start);
    m_docs[kind].text().setSelLength(span->length);
    focusDocument(kind);
    showLineNumber(kind, span->start);
}

void FindAndReplace::focusDocument(DocKind kind)
{
    giveKeyboard(&m_views.view(kind).box());
}
