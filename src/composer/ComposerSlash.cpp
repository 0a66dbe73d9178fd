/*
 * Builds three frames of small tools on a page and turns their clicks into insertions through the
 * editor. The free functions at the top make an insertion plan from a caption or box text without
 * touching a widget; each insert handler reads its widget at the click, has a plan made and hands
 * it to playInsertion with the colours of the shared state. The constructor must build the
 * controls before it connects them. The slash buttons are created here but kept in the window's
 * array, while the delay and repeat boxes already belong to the window and are only moved into
 * their frame.
 */
#include "composer/ComposerSlash.h"

#include "composer/ComposerOptions.h"
#include "composer/ComposerWindow.h"
#include "composer/ComposerLayout.h"
#include "settings/AppState.h"

#include <QEvent>
#include <QFont>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

namespace Composer {

InsertionPlan slashModifierPlan(const QString& caption)
{
    InsertionPlan plan;
    plan.text = caption + QLatin1Char(' ');
    plan.pieces = {{plan.text, Token::Slash, PieceMethod::Coloured}};
    plan.leadingBlank = true;
    return plan;
}

// The three pieces joined in order must equal plan.text: "DLY" with "60" gives "DLY(", "60" and ")
// ", together "DLY(60) ". The box text is not checked, so an empty box gives "DLY() ".
InsertionPlan delayRepeatPlan(const QString& keyword, const QString& boxText)
{
    const QString open = keyword + QLatin1Char('(');
    const QString close = QStringLiteral(") ");
    InsertionPlan plan;
    plan.text = open + boxText + close;
    // The brackets in the delay colour around the number as typed; the closing one goes in black in the
    // macro file, as a coloured string does there.
    plan.pieces = {{open, Token::DelayRepeat, PieceMethod::ColouredNoSpace},
                   {boxText, Token::Operand, PieceMethod::ColouredNoSpace},
                   {close, Token::DelayRepeat, PieceMethod::Coloured}};
    plan.leadingBlank = true;
    return plan;
}

// Empty words still give a plan, with the text "Rem " and one more blank.
InsertionPlan remarkPlan(const QString& words)
{
    InsertionPlan plan;
    plan.text = QStringLiteral("Rem ") + words + QLatin1Char(' ');
    plan.pieces = {{plan.text, Token::Remark, PieceMethod::Coloured}};
    plan.leadingBlank = true;
    return plan;
}

} // namespace Composer

using namespace Composer;

namespace {

// The remembered values when a box holds no positive whole number that fits.
constexpr qint16 kDelayDefault = 60;
constexpr qint16 kRepeatDefault = 2;

// Designed captions; the hardware pass captions 10 ("/A" or "/F") and shows or hides 11.
constexpr const char* kSlashCaptions[12] = {"/U", "/M", "/D", "/I", "/O", "/T", "/P", "/R", "/H", "/N", "/A", "/Q"};

// The three frames stand in one column between the pictures and the macro frame (twips on the page).
constexpr int kColumnLeft = 3210;
constexpr int kColumnWidth = 1410;
constexpr int kFrameGap = 150;
// Inside a frame: below its caption, the margins, one row of controls and the pitch of the rows.
constexpr int kInsideTop = 270;
constexpr int kMargin = 60;
constexpr int kRowHeight = 330;
// Measured from row top to row top, so with rows 330 high 45 twips stay free between them.
constexpr int kRowPitch = 375;
constexpr int kSlashColumns = 3;
// Rows times columns must cover the slash buttons: the frame's height comes from this number, and
// a thirteenth button would land in a fifth row below it.
constexpr int kSlashRows = 4;
constexpr int kGap = 30;
constexpr int kOkWidth = 390;
constexpr int kClearWidth = 585;
constexpr int kDlyLabelWidth = 330;

// The last row adds its own height instead of a full pitch: two rows give 270 + 375 + 330 + 60 =
// 1035 twips, four give 1785.
int frameHeight(int rows) { return kInsideTop + (rows - 1) * kRowPitch + kRowHeight + kMargin; }

} // namespace

// The window's DLYtext and TextRPT must exist before this runs, since build() moves them and the
// connections below use them. The window becomes the QObject parent and so deletes this object.
ComposerSlash::ComposerSlash(ComposerWindow& window, AppState& state, ComposerEditor& editor, QWidget* page)
    : QObject(&window), m_window(window), m_state(state), m_editor(editor)
{
    setObjectName(QStringLiteral("ComposerSlash"));
    build(page);
    for (int i = 0; i < int(m_window.SlashButton.size()); ++i)
        connect(m_window.SlashButton[i], &QPushButton::clicked, this, [this, i] { SlashButton_Click(i); });
    for (int i = 0; i < 2; ++i)
        connect(DlyRptButtons[i], &QPushButton::clicked, this, [this, i] { DlyRptButtons_Click(i); });
    connect(CommandREM, &QPushButton::clicked, this, [this] { CommandREM_Click(); });
    connect(Command10, &QPushButton::clicked, this, [this] { Command10_Click(); });
    // Text set from code keeps the remembered values as typing does.
    connect(m_window.DLYtext, &QLineEdit::textChanged, this, [this] { DLYText_Change(); });
    connect(m_window.TextRPT, &QLineEdit::textChanged, this, [this] { TextRPT_Change(); });
    // QLineEdit has no signal for gaining the focus, so the box is watched through eventFilter().
    RemTextBox->installEventFilter(this);
}

void ComposerSlash::build(QWidget* page)
{
    const int inner = kColumnWidth - 2 * kMargin;
    int top = 60;
    // A narrow column: its captions take a point less than the desktop's font, as the window's rows of
    // tabs and buttons do.
    const QFont compact = compactFont(page->font());

    FrameSlash = new QGroupBox(QStringLiteral("Slash modifiers"), page);
    FrameSlash->setObjectName(QStringLiteral("FrameSlash"));
    FrameSlash->setFont(compact);
    const int slashHeight = frameHeight(kSlashRows);
    placeTwips(FrameSlash, kColumnLeft, top, kColumnWidth, slashHeight);
    // Three columns share 1290 twips less two gaps of 30, which makes each button 410 wide.
    const int buttonWidth = (inner - (kSlashColumns - 1) * kGap) / kSlashColumns;
    for (int i = 0; i < int(m_window.SlashButton.size()); ++i) {
        auto* b = new QPushButton(QString::fromLatin1(kSlashCaptions[i]), FrameSlash);
        b->setObjectName(indexed("SlashButton", i));
        b->setAutoDefault(false);
        // The remainder picks the column and the quotient the row: button 10 stands in column 1,
        // row 3, at x = 60 + 440 = 500 and y = 270 + 1125 = 1395.
        placeTwips(b, kMargin + (i % kSlashColumns) * (buttonWidth + kGap), kInsideTop + (i / kSlashColumns) * kRowPitch,
              buttonWidth, kRowHeight);
        m_window.SlashButton[i] = b;
    }
    // The running top places the next frame: 60 + 1785 + 150 = 1995 here, and 3180 for the remark
    // frame after the next step.
    top += slashHeight + kFrameGap;

    FrameDlyRpt = new QGroupBox(QStringLiteral("Delay, Repeat"), page);
    FrameDlyRpt->setObjectName(QStringLiteral("FrameDlyRpt"));
    FrameDlyRpt->setFont(compact);
    const int dlyHeight = frameHeight(2);
    placeTwips(FrameDlyRpt, kColumnLeft, top, kColumnWidth, dlyHeight);
    const char* labels[2] = {"DLY", "RPT"};
    QLineEdit* boxes[2] = {m_window.DLYtext, m_window.TextRPT};
    for (int i = 0; i < 2; ++i) {
        const int y = kInsideTop + i * kRowPitch;
        LabelDlyRpt[i] = new QLabel(QLatin1String(labels[i]), FrameDlyRpt);
        m_window.addCaptionLabel(LabelDlyRpt[i]);
        placeTwips(LabelDlyRpt[i], kMargin, y, kDlyLabelWidth, kRowHeight);
        // Qt hides a widget when its parent changes, so the show() below is needed for the box to
        // appear. Its place is set after the move because it counts from the new parent.
        boxes[i]->setParent(FrameDlyRpt);
        boxes[i]->setFont(compact);
        // The box takes what the label and OK button leave: it starts at 420, is 510 wide and ends
        // at 930, one gap before the button at 960.
        placeTwips(boxes[i], kMargin + kDlyLabelWidth + kGap, y, inner - kDlyLabelWidth - kOkWidth - 2 * kGap, kRowHeight);
        boxes[i]->show();
        DlyRptButtons[i] = new QPushButton(QStringLiteral("OK"), FrameDlyRpt);
        DlyRptButtons[i]->setObjectName(indexed("DlyRptButtons", i));
        DlyRptButtons[i]->setAutoDefault(false);
        placeTwips(DlyRptButtons[i], kMargin + inner - kOkWidth, y, kOkWidth, kRowHeight);
    }
    top += dlyHeight + kFrameGap;

    FrameRem = new QGroupBox(QStringLiteral("Notes  (Rem)"), page);
    FrameRem->setObjectName(QStringLiteral("FrameRem"));
    FrameRem->setFont(compact);
    placeTwips(FrameRem, kColumnLeft, top, kColumnWidth, frameHeight(2));
    // One line: a remark ends at its line end.
    RemTextBox = new QLineEdit(FrameRem);
    RemTextBox->setObjectName(QStringLiteral("RemTextBox"));
    placeTwips(RemTextBox, kMargin, kInsideTop, inner, kRowHeight);
    CommandREM = new QPushButton(QStringLiteral("OK"), FrameRem);
    CommandREM->setObjectName(QStringLiteral("CommandREM"));
    CommandREM->setAutoDefault(false);
    placeTwips(CommandREM, kMargin, kInsideTop + kRowPitch, kOkWidth, kRowHeight);
    Command10 = new QPushButton(QStringLiteral("Clear"), FrameRem);
    Command10->setObjectName(QStringLiteral("Command10"));
    Command10->setAutoDefault(false);
    placeTwips(Command10, kMargin + inner - kClearWidth, kInsideTop + kRowPitch, kClearWidth, kRowHeight);
}

// ---- Handlers ----

void ComposerSlash::SlashButton_Click(int Index)
{
    if (Index < 0 || Index >= int(m_window.SlashButton.size()) || !m_window.SlashButton[Index])
        return;
    // The caption is read at the click, so a button that was captioned anew inserts its present
    // text.
    playInsertion(m_editor, m_state.colours, slashModifierPlan(m_window.SlashButton[Index]->text()));
}

void ComposerSlash::DlyRptButtons_Click(int Index)
{
    // The box's text goes in as typed, not the remembered number: "abc" is inserted as such
    // although the remembered delay is then the default. Any index but 0 and 1 does nothing.
    if (Index == 0)
        playInsertion(m_editor, m_state.colours, delayRepeatPlan(QStringLiteral("DLY"), m_window.DLYtext->text()));
    else if (Index == 1)
        playInsertion(m_editor, m_state.colours, delayRepeatPlan(QStringLiteral("RPT"), m_window.TextRPT->text()));
}

void ComposerSlash::CommandREM_Click()
{
    playInsertion(m_editor, m_state.colours, remarkPlan(RemTextBox->text()));
}

void ComposerSlash::Command10_Click()
{
    // Empties the box only; a remark already inserted stays in the document. QLineEdit's setText
    // also drops the box's undo history.
    RemTextBox->setText(QString());
}

void ComposerSlash::RemTextBox_GotFocus()
{
    m_window.setDefaultButton(CommandREM);
}

void ComposerSlash::DLYText_Change()
{
    // Runs at every change of the text, so a box emptied midway through typing stores 60 for the
    // moment. The box itself is left as it is.
    m_state.options.DefaultDLYvalue = leadingNumber(m_window.DLYtext->text(), kDelayDefault);
    emit m_state.changed.options();
}

void ComposerSlash::TextRPT_Change()
{
    m_window.options.DefaultRPTvalue = leadingNumber(m_window.TextRPT->text(), kRepeatDefault);
}

bool ComposerSlash::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == RemTextBox && event->type() == QEvent::FocusIn)
        RemTextBox_GotFocus();
    // The base class returns false, so the focus event still reaches the box and it gets its
    // cursor as usual.
    return QObject::eventFilter(watched, event);
}
