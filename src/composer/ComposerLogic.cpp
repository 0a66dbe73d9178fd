/*
 * Builds a page on which logic statements are composed line by line and then written into the
 * joystick document. A toolbox button's click handler turns its caption or the toolbox values into
 * a word, compose() puts that word into the current line, and the insert buttons pass finished
 * lines through insertLines() to the editor; AnalyseJoystickLogic() goes the other way and fills
 * the lines from the document. The checked radio button decides which line is current, and
 * CurrentLogicLine is refreshed from it before use. The drop-down lists stay empty until
 * FillLogicLists() is called.
 */
#include "composer/ComposerLogic.h"

#include "composer/ComposerEditor.h"
#include "composer/ComposerLayout.h"
#include "composer/ComposerWindow.h"
#include "document/DocumentSet.h"
#include "document/InsertionService.h"
#include "platform/DesktopOpener.h"
#include "platform/HelpViewer.h"
#include "platform/Prompts.h"
#include "platform/StepResult.h"
#include "settings/AppState.h"

#include <QButtonGroup>
#include <QComboBox>
#include <QEvent>
#include <QFileInfo>
#include <QFrame>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTabWidget>
#include <QTimer>
#include <QVBoxLayout>
#include <tuple>

using namespace Composer;

namespace {

// Also turns a line index into its tab: index 10 is on tab 10 / 8 = 1, in row 2. The number of
// tabs comes from an integer division by this, so the line count has to be a multiple of it for
// every line to get its widgets.
constexpr int kLinesPerPage = 8;
constexpr int kRowHeight = 22;
const QColor kCurrentLine(255, 255, 192);
const QColor kOtherLine(255, 255, 255);
const QString kLogicText = QStringLiteral("An0002a.txt");

const QString kNoneFoundText = QStringLiteral("I couldn't find any logical statements in your joystick file");
const QString kNoneFoundTitle = QStringLiteral("What logical statements?");


// Base is the palette role a line edit fills its field with. The palette is changed as a copy, so
// nothing shows until it is set back on the widget.
void setBackground(QLineEdit* line, const QColor& colour)
{
    QPalette p = line->palette();
    p.setColor(QPalette::Base, colour);
    line->setPalette(p);
}

// Made without a parent; the page takes ownership when its layout receives the line.
QFrame* divider()
{
    auto* line = new QFrame;
    line->setFrameShape(QFrame::HLine);
    line->setFrameShadow(QFrame::Sunken);
    return line;
}

QLabel* rowLabel(const QString& text)
{
    auto* label = new QLabel(text);
    label->setFixedWidth(58);
    return label;
}

} // namespace

// The window is the QObject parent and so deletes this object; the widgets belong to the pages
// they are laid out on.
ComposerLogic::ComposerLogic(ComposerWindow& window, AppState& state, ComposerEditor& editor, Prompts& prompts,
                             QWidget* page)
    : QObject(&window), m_window(window), m_state(state), m_editor(editor), m_prompts(prompts)
{
    setObjectName(QStringLiteral("ComposerLogic"));
    build(page);
    wire();
}

// ---- Controls ----

void ComposerLogic::build(QWidget* page)
{
    // The number boxes, the lists and every button first: the pages lay them out.
    TxtFlag[4] = m_window.TxtFlag.value(4);
    // Boxes 4 and 5 are the window's own, borrowed here and moved to the Misc page by buildMisc();
    // only 0 to 3 are created by this class.
    TxtFlag[5] = m_window.TxtFlag.value(5);
    for (int i = 0; i < 4; ++i) {
        TxtFlag[i] = new QLineEdit;
        TxtFlag[i]->setObjectName(indexed("TxtFlag", i));
    }
    // Starting texts for boxes 0 to 3: the two pulse times, the delay and the percentage. The
    // borrowed boxes keep the text they have.
    const char* const initial[] = {"500", "500", "1000", "50"};
    for (int i = 0; i < 6; ++i) {
        if (i < 4)
            TxtFlag[i]->setText(QLatin1String(initial[i]));
        TxtFlag[i]->setFixedWidth(i == 2 ? 48 : 40);
        // Lets eventFilter() select a box's whole text when it gains the focus, the borrowed boxes
        // included.
        TxtFlag[i]->installEventFilter(this);
        FlagList[i] = new QComboBox;
        FlagList[i]->setObjectName(indexed("FlagList", i));
        FlagList[i]->setEditable(false);
    }
    // For the CMDCompare and CMDFlagSlash buttons the caption is also the word their click
    // composes, as both come from logicCaption() with the same array and index.
    const auto makeButton = [](LogicArray array, int index, const char* name) {
        auto* b = new QPushButton(QString::fromLatin1(logicCaption(array, index)));
        b->setObjectName(indexed(name, index));
        b->setFixedHeight(kRowHeight);
        return b;
    };
    for (int i = 0; i < int(CMDCompare.size()); ++i)
        CMDCompare[i] = makeButton(LogicArray::CMDCompare, i, "CMDCompare");
    for (int i = 0; i < int(CMDFlagInsert.size()); ++i)
        CMDFlagInsert[i] = makeButton(LogicArray::CMDFlagInsert, i, "CMDFlagInsert");
    for (int i = 0; i < int(CMDFlagSlash.size()); ++i)
        CMDFlagSlash[i] = makeButton(LogicArray::CMDFlagSlash, i, "CMDFlagSlash");
    // The composing buttons leave the focus where it is, so the current line keeps its caret and selection.
    for (QPushButton* b : CMDCompare)
        b->setFocusPolicy(Qt::NoFocus);
    for (QPushButton* b : CMDFlagSlash)
        b->setFocusPolicy(Qt::NoFocus);
    // Only 0 to 7 compose a word; 8 and 9 open the logic text and the help, so they keep the
    // normal focus policy.
    for (int i = 0; i < 8; ++i)
        CMDFlagInsert[i]->setFocusPolicy(Qt::NoFocus);

    SSTab7 = new QTabWidget(page);
    SSTab7->setObjectName(QStringLiteral("SSTab7"));
    SSTab7->setGeometry(2, 2, 226, 352);
    SSTab7->addTab(buildToolbox(), QStringLiteral("Toolbox"));
    SSTab7->addTab(buildMisc(), QStringLiteral("Misc"));

    SSTabFlags = new QTabWidget(page);
    SSTabFlags->setObjectName(QStringLiteral("SSTabFlags"));
    SSTabFlags->setGeometry(232, 2, 284, 290);
    // Adds its pages to SSTabFlags, which therefore has to exist by now.
    buildLines();

    for (int i = 0; i < 3; ++i) {
        Command13[i] = new QPushButton(QString::fromLatin1(logicCaption(LogicArray::Command13, i)), page);
        Command13[i]->setObjectName(indexed("Command13", i));
    }
    // Two buttons of 140 with a gap of 4 fill the width of 284 that the line tabs and the button
    // below them have.
    Command13[1]->setGeometry(232, 298, 140, 26);
    Command13[0]->setGeometry(376, 298, 140, 26);
    Command13[2]->setGeometry(232, 328, 284, 26);
}

QWidget* ComposerLogic::buildToolbox()
{
    auto* page = new QWidget;
    auto* v = new QVBoxLayout(page);
    v->setContentsMargins(4, 4, 4, 4);
    v->setSpacing(2);
    const auto row = [&](std::initializer_list<QWidget*> widgets) {
        auto* h = new QHBoxLayout;
        h->setSpacing(3);
        for (QWidget* w : widgets)
            h->addWidget(w);
        // The widgets get the page as their parent only here, when the row joins the page's
        // layout; until then the row belongs to no widget.
        v->addLayout(h);
    };
    row({CMDCompare[6], CMDCompare[5]});
    v->addWidget(divider());
    row({rowLabel(QStringLiteral("Flag")), FlagList[0], CMDFlagInsert[0]});
    // The hat takes two lists, 1 for the hat itself and 5 for its position.
    row({rowLabel(QStringLiteral("Hat")), FlagList[1], FlagList[5], CMDFlagInsert[1]});
    row({rowLabel(QStringLiteral("Button")), FlagList[2], CMDFlagInsert[2]});
    v->addWidget(divider());
    row({CMDCompare[0], CMDCompare[1], CMDCompare[2]});
    row({CMDCompare[3], CMDCompare[4], CMDCompare[8], CMDCompare[7]});
    v->addWidget(divider());
    row({rowLabel(QStringLiteral("Delay")), TxtFlag[2], CMDFlagInsert[4]});
    row({rowLabel(QStringLiteral("Pulse")), TxtFlag[0], TxtFlag[1], CMDFlagInsert[3]});
    v->addWidget(divider());
    row({rowLabel(QStringLiteral("Compare")), FlagList[3]});
    row({rowLabel(QStringLiteral("Analogue")), FlagList[4]});
    row({rowLabel(QString()), TxtFlag[3], new QLabel(QStringLiteral("%")), CMDFlagInsert[5]});
    v->addStretch();
    return page;
}

QWidget* ComposerLogic::buildMisc()
{
    auto* page = new QWidget;
    auto* v = new QVBoxLayout(page);
    v->setContentsMargins(4, 4, 4, 4);
    v->setSpacing(3);
    // Three rows of four, in the order the buttons are shown: /U /M /D /T, /I /O /P /R, /H /N /F /Q.
    constexpr int kSlashOrder[3][4] = {{0, 1, 2, 3}, {4, 5, 10, 11}, {6, 7, 9, 8}};
    for (const auto& r : kSlashOrder) {
        auto* h = new QHBoxLayout;
        for (int i : r)
            h->addWidget(CMDFlagSlash[i]);
        v->addLayout(h);
    }
    // Each tuple gives a row's caption, the index of its number box and the index of its insert
    // button.
    for (auto [label, box, button] : {std::tuple{"DLY", 4, 6}, std::tuple{"RPT", 5, 7}}) {
        auto* h = new QHBoxLayout;
        h->addWidget(rowLabel(QLatin1String(label)));
        h->addWidget(TxtFlag[box]);
        // A widget that was hidden explicitly stays hidden after it moves to a new parent, so the
        // borrowed box is shown by name.
        TxtFlag[box]->show();
        h->addWidget(CMDFlagInsert[button]);
        v->addLayout(h);
    }
    const auto note = [&](const QString& text, QPushButton* button) {
        auto* label = new QLabel(text);
        label->setWordWrap(true);
        v->addWidget(label);
        v->addWidget(button);
    };
    note(QStringLiteral("Don't understand logical programming? Read the An0002a.txt file. Press the button below to view it. "),
         CMDFlagInsert[8]);
    note(QStringLiteral("Or view the information in the help file - press the button."), CMDFlagInsert[9]);
    v->addStretch();
    return page;
}

void ComposerLogic::buildLines()
{
    // Radio buttons exclude each other by themselves only under one parent, and these are spread
    // over several pages. The group makes one choice across all tabs, with the line index as the
    // button's id.
    m_lineGroup = new QButtonGroup(this);
    m_lineGroup->setExclusive(true);
    for (int p = 0; p < Composer::kLogicLineCount / kLinesPerPage; ++p) {
        auto* page = new QWidget;
        auto* v = new QVBoxLayout(page);
        v->setContentsMargins(4, 6, 4, 4);
        v->setSpacing(4);
        for (int r = 0; r < kLinesPerPage; ++r) {
            // Page 1, row 2 gives index 10, which sits under the tab titled "9 - 16" as its third
            // line, because the titles count from 1.
            const int i = p * kLinesPerPage + r;
            OptionFlag[i] = new QRadioButton;
            OptionFlag[i]->setObjectName(indexed("OptionFlag", i));
            m_lineGroup->addButton(OptionFlag[i], i);
            RichTexFlag[i] = new QLineEdit;
            RichTexFlag[i]->setObjectName(indexed("RichTexFlag", i));
            RichTexFlag[i]->installEventFilter(this);
            auto* h = new QHBoxLayout;
            h->addWidget(OptionFlag[i]);
            h->addWidget(RichTexFlag[i]);
            v->addLayout(h);
        }
        v->addStretch();
        SSTabFlags->addTab(page, QStringLiteral("%1 - %2").arg(p * kLinesPerPage + 1).arg((p + 1) * kLinesPerPage));
    }
    // Line 1 is current; the other lines keep the system's background until a line is first chosen.
    OptionFlag[0]->setChecked(true);
    setBackground(RichTexFlag[0], kCurrentLine);
}

void ComposerLogic::wire()
{
    // A change of line emits this twice, for the button going off and for the one coming on; only
    // the second names the new current line.
    connect(m_lineGroup, &QButtonGroup::idToggled, this, [this](int id, bool on) {
        if (on)
            OptionFlag_Click(id);
    });
    for (int i = 0; i < int(CMDCompare.size()); ++i)
        connect(CMDCompare[i], &QPushButton::clicked, this, [this, i] { CMDCompare_Click(i); });
    for (int i = 0; i < int(CMDFlagInsert.size()); ++i)
        connect(CMDFlagInsert[i], &QPushButton::clicked, this, [this, i] { CMDFlagInsert_Click(i); });
    for (int i = 0; i < int(CMDFlagSlash.size()); ++i)
        connect(CMDFlagSlash[i], &QPushButton::clicked, this, [this, i] { CMDFlagSlash_Click(i); });
    for (int i = 0; i < 3; ++i)
        connect(Command13[i], &QPushButton::clicked, this, [this, i] { Command13_Click(i); });
    // textChanged also fires for setText() and clear(), so composing and analysing keep "Insert
    // current" up to date just as typing does.
    for (QLineEdit* line : RichTexFlag)
        connect(line, &QLineEdit::textChanged, this, [this] { updateCommands(); });
}

bool ComposerLogic::eventFilter(QObject* watched, QEvent* event)
{
    const QEvent::Type type = event->type();
    // The focus event covers tabbing and setFocus(); the press covers a click in a line that
    // already has the focus and so gets no new focus event. Checking the radio button then runs
    // OptionFlag_Click() through the group's signal.
    if (type == QEvent::FocusIn || type == QEvent::MouseButtonPress) {
        for (int i = 0; i < Composer::kLogicLineCount; ++i)
            if (watched == RichTexFlag[i] && !OptionFlag[i]->isChecked())
                OptionFlag[i]->setChecked(true);
    }
    if (type == QEvent::FocusIn)
        for (QLineEdit* box : TxtFlag)
            if (watched == box)
                // Queued: a mouse press that gave the focus would put the caret back.
                QTimer::singleShot(0, box, [box] { box->selectAll(); });
    // Nothing is swallowed here: the line or box still handles the event itself.
    return QObject::eventFilter(watched, event);
}

// ---- Interfaces ----

void ComposerLogic::FillLogicLists()
{
    // Each list names its own combo box by index. Clearing first lets this be called again without
    // doubling the entries.
    for (const LogicList& list : logicLists()) {
        QComboBox* box = FlagList[list.index];
        box->clear();
        box->addItems(shownEntries(list));
        box->setCurrentIndex(0);
    }
    updateCommands();
}

void ComposerLogic::WhichLogicText()
{
    // checkedId() is -1 when no button is checked; the previous current line is then kept.
    const int checked = m_lineGroup->checkedId();
    if (checked >= 0)
        CurrentLogicLine = checked;
}

void ComposerLogic::ColourFlagTextBack()
{
    for (QLineEdit* line : RichTexFlag)
        setBackground(line, kOtherLine);
}

void ComposerLogic::OptionFlag_Click(int Index)
{
    // All lines are reset before the chosen one is coloured, so no record of the previously
    // current line is needed.
    ColourFlagTextBack();
    setBackground(RichTexFlag[Index], kCurrentLine);
    WhichLogicText();
    updateCommands();
}

void ComposerLogic::focusCurrentLine()
{
    WhichLogicText();
    updateCommands();
    // The tab comes first, since a line on a hidden page cannot take the focus at once. Index 10
    // selects tab 1.
    SSTabFlags->setCurrentIndex(CurrentLogicLine / kLinesPerPage);
    RichTexFlag[CurrentLogicLine]->setFocus();
}

// "Insert current" acts on a line that holds something; the help and the logic text need their viewers.
void ComposerLogic::updateCommands()
{
    WhichLogicText();
    Command13[1]->setEnabled(!RichTexFlag[CurrentLogicLine]->text().isEmpty());
    // Checks the disk at each update, so a text file that appears or disappears changes the button
    // at the next one.
    CMDFlagInsert[8]->setEnabled(m_state.services.desktopOpener
                                 && QFileInfo::exists(m_state.programFile(kLogicText)));
    CMDFlagInsert[9]->setEnabled(m_state.services.helpViewer != nullptr);
}

// ---- Composing ----

void ComposerLogic::compose(const QString& word)
{
    WhichLogicText();
    QLineEdit* line = RichTexFlag[CurrentLogicLine];
    // With a selection the caret may stand at either end, so the selection's own start is used. In
    // "A B" with "B" selected, start is 2 and length is 1; with no selection the length is 0 and
    // start is the caret.
    const int start = line->hasSelectedText() ? line->selectionStart() : line->cursorPosition();
    const int length = line->hasSelectedText() ? int(line->selectedText().size()) : 0;
    const ComposedLine c = composeWord(line->text(), start, length, word);
    line->setText(c.line);
    // Has to follow setText(), which drops the selection and moves the caret to the end.
    line->setCursorPosition(c.caret);
    line->setFocus();
}

ToolboxValues ComposerLogic::toolboxValues() const
{
    ToolboxValues v;
    v.flag = FlagList[0]->currentText();
    v.hat = FlagList[1]->currentText();
    v.button = FlagList[2]->currentText();
    v.compare = FlagList[3]->currentText();
    v.analogue = FlagList[4]->currentText();
    v.position = FlagList[5]->currentText();
    for (int i = 0; i < 6; ++i)
        v.txt[i] = TxtFlag[i] ? TxtFlag[i]->text() : QString();
    return v;
}

void ComposerLogic::CMDCompare_Click(int Index) { compose(QString::fromLatin1(logicCaption(LogicArray::CMDCompare, Index))); }

void ComposerLogic::CMDFlagSlash_Click(int Index)
{
    compose(QString::fromLatin1(logicCaption(LogicArray::CMDFlagSlash, Index)));
}

void ComposerLogic::CMDFlagInsert_Click(int Index)
{
    // 8 and 9 return before compose(), so they never alter the current line.
    if (Index == 8) {
        const QString path = m_state.programFile(kLogicText);
        // The button is disabled without an opener, but the handler can also be called directly,
        // so the pointer is tested again.
        if (DesktopOpener* opener = m_state.services.desktopOpener)
            checkStep(m_state.lastError, "COMPOSER CMDFlagInsert_Click",
                      StepResult::check(opener->open(path), QStringLiteral("Could not open ") + path));
        return;
    }
    if (Index == 9) {
        if (HelpViewer* help = m_state.services.helpViewer)
            help->showKeyword(QStringLiteral("logic"));
        return;
    }
    // The word is built from the lists and boxes as they stand at the click.
    compose(flagInsertWord(Index, toolboxValues()));
}

// ---- Into the editor ----

void ComposerLogic::insertLines(const QString& text)
{
    InsertionService& insertion = m_window.insertion();
    Document& document = m_window.selectedDocument();
    // The two begin and end pairs nest: the column insert is opened first and closed last, with
    // the tool text placed and ended inside it, all on the same document.
    insertion.BeginColInsert(document);
    insertion.placeToolText(document, ToolText::LineStart);
    // MacroTransferText() takes no argument; the text reaches it through the scratch text, which
    // must be set beforehand.
    m_editor.setScratchText(text);
    m_editor.MacroTransferText();
    insertion.endToolText(document, true);
    insertion.EndColInsert(document);
}

void ComposerLogic::Command13_Click(int Index)
{
    switch (Index) {
    case 0: {
        // The lines are gathered in index order with the empty ones included; logicBlock() makes
        // the text to insert from them.
        std::array<QString, Composer::kLogicLineCount> lines;
        for (int i = 0; i < Composer::kLogicLineCount; ++i)
            lines[i] = RichTexFlag[i]->text();
        insertLines(logicBlock(lines));
        break;
    }
    case 1:
        WhichLogicText();
        // Repeats the condition that enables the button, so a direct call with an empty line
        // inserts nothing.
        if (!RichTexFlag[CurrentLogicLine]->text().isEmpty())
            insertLines(RichTexFlag[CurrentLogicLine]->text());
        break;
    case 2:
        AnalyseJoystickLogic();
        break;
    default:
        break;
    }
}

void ComposerLogic::AnalyseJoystickLogic()
{
    // The editor's text, unsaved edits and all, read in memory: no file is written for it.
    const QString text = m_window.documents()[DocKind::Joystick].text().Text();
    // An empty joystick file: nothing to analyse, the lines stay as they are.
    if (text.isEmpty())
        return;
    // Clearing comes before the search, so lines beyond the number found end up empty, and a
    // document without logic statements leaves all of them empty.
    for (QLineEdit* line : RichTexFlag)
        line->clear();
    const QStringList found = collectLogicLines(text);
    if (found.isEmpty()) {
        m_prompts.message(kNoneFoundText, Prompts::OKOnly, Prompts::Information, kNoneFoundTitle);
        return;
    }
    for (int i = 0; i < found.size(); ++i)
        RichTexFlag[i]->setText(found[i]);
    SSTabFlags->setCurrentIndex(0);
    OptionFlag[0]->setChecked(true);
    updateCommands();
}
