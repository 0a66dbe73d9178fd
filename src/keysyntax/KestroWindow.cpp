/*
 * Builds the on-screen keyboard window and turns its clicks into text for the editor. A key click
 * stores KeyIndex, GetKeystrings combines it with the lit toggles and the options, and
 * showKeyStrings fills the four key boxes. The append buttons pass the statement and
 * LastAppendedKind through the StatementBuilder functions, and setStatement stores both results.
 * The Insert buttons send one box to the KestroEditor and may then empty the boxes. Controls are
 * built before the menus, and Form_Load runs after the constructor.
 */
#include "keysyntax/KestroWindow.h"

#include "keysyntax/KestroEditor.h"
#include "keysyntax/KeyTable.h"
#include "keysyntax/KeysBoxReceiver.h"
#include "keysyntax/StatementBuilder.h"
#include "platform/KeyPreview.h"
#include "platform/OneLineText.h"
#include "platform/ToggleLabel.h"
#include "platform/desktop/DesktopKeyboard.h"
#include "settings/AppState.h"

#include <QAction>
#include <QApplication>
#include <QCursor>
#include <QEvent>
#include <QFrame>
#include <QIcon>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QMenuBar>
#include <QPushButton>
#include <QStyle>
#include <QStyleOptionButton>
#include <QTimer>
#include <QVBoxLayout>

#include <algorithm>
#include <functional>

namespace {

const char* const kCaption = "Kestro - the Thrustmaster key syntax and RAW code generator";

// The keyboard on a grid of quarter keys: each key's column, row, width and height (in rows).
struct KeyPlace {
    // The key's number for Kestro::findKey and also its slot in Command1. Below, x and w count
    // quarter keys, while row and h count whole rows.
    int index;
    int x;
    int row;
    int w = 4;
    int h = 1;
};
constexpr KeyPlace kLayout[] = {
    // Row 1: Esc, the function keys, Print Screen, Scroll Lock, Pause.
    {83, 0, 0}, {71, 8, 0}, {72, 12, 0}, {73, 16, 0}, {74, 20, 0}, {75, 26, 0}, {76, 30, 0}, {77, 34, 0},
    {78, 38, 0}, {79, 44, 0}, {80, 48, 0}, {81, 52, 0}, {82, 56, 0}, {100, 62, 0}, {98, 66, 0}, {99, 70, 0},
    // Row 2: the digits, Backspace; Insert, Home, Page Up; Num Lock and the keypad's operators.
    {46, 0, 1}, {1, 4, 1}, {2, 8, 1}, {3, 12, 1}, {4, 16, 1}, {5, 20, 1}, {6, 24, 1}, {7, 28, 1}, {8, 32, 1},
    {9, 36, 1}, {0, 40, 1}, {47, 44, 1}, {48, 48, 1}, {49, 52, 1}, {101, 56, 1}, {84, 62, 1}, {85, 66, 1},
    {86, 70, 1}, {93, 76, 1}, {70, 80, 1}, {69, 84, 1}, {68, 88, 1},
    // Row 3: Tab, q to p, Enter; Delete, End, Page Down; keypad 7 8 9 and +.
    {90, 0, 2, 6}, {36, 6, 2}, {42, 10, 2}, {24, 14, 2}, {37, 18, 2}, {39, 22, 2}, {44, 26, 2}, {40, 30, 2},
    {28, 34, 2}, {34, 38, 2}, {35, 42, 2}, {50, 46, 2}, {51, 50, 2}, {64, 54, 2, 6, 2}, {87, 62, 2}, {88, 66, 2},
    {89, 70, 2}, {17, 76, 2}, {18, 80, 2}, {19, 84, 2}, {67, 88, 2, 4, 2},
    // Row 4: Caps Lock, a to the quote; keypad 4 5 6.
    {91, 0, 3, 7}, {20, 7, 3}, {38, 11, 3}, {23, 15, 3}, {25, 19, 3}, {26, 23, 3}, {27, 27, 3}, {29, 31, 3},
    {30, 35, 3}, {31, 39, 3}, {52, 43, 3}, {53, 47, 3}, {14, 76, 3}, {15, 80, 3}, {16, 84, 3},
    // Row 5: the Shift keys around z to the slash; up arrow; keypad 1 2 3 and Enter.
    {58, 0, 4, 9}, {45, 9, 4}, {43, 13, 4}, {22, 17, 4}, {41, 21, 4}, {21, 25, 4}, {33, 29, 4}, {32, 33, 4},
    {55, 37, 4}, {56, 41, 4}, {57, 45, 4}, {59, 49, 4, 11}, {94, 66, 4}, {11, 76, 4}, {12, 80, 4}, {13, 84, 4},
    {65, 88, 4, 4, 2},
    // Row 6: Ctrl, Alt, the space bar, Alt, Ctrl; the arrows; keypad 0 and the point.
    {60, 0, 5, 6}, {62, 6, 5, 5}, {92, 11, 5, 38}, {63, 49, 5, 5}, {61, 54, 5, 6}, {96, 62, 5}, {95, 66, 5},
    {97, 70, 5}, {10, 76, 5, 8}, {66, 84, 5},
};
// Compares the counts only. An index listed twice would still pass and leave another key without
// its button, so each index must appear once.
static_assert(std::size(kLayout) == Kestro::kKeys.size());

constexpr int kMargin = 8;
constexpr int kQuarter = 8;   // pixels of a quarter key
constexpr int kRowPitch = 30;
constexpr int kKeyGap = 2;
constexpr int kFirstRowGap = 8; // between the function keys and the digits

// Rows after the first sit lower by the extra gap: row 0 starts at 8, row 1 at 8 + 30 + 8 = 46.
int rowTop(int row) { return kMargin + row * kRowPitch + (row > 0 ? kFirstRowGap : 0); }

// These captions are also the text that goes into the statement, because Command3_Click reads them
// back from the buttons.
const char* const kSlashCaptions[8] = {"/P", "/R", "/I", "/O", "/T", "/H", "/A", "/N"};
// Upper row /P /R /T /N, lower row /I /O /H /A: the place of each index.
constexpr int kSlashColumn[8] = {0, 1, 0, 1, 2, 2, 3, 3};
// Index 2, "/I", has column 0 here and row 1, which puts it directly below "/P" at index 0.
constexpr int kSlashRow[8] = {0, 0, 1, 1, 0, 1, 1, 0};
// The menu texts double as the values handed to appendDelay, so they must stay plain numbers.
const char* const kDelays[10] = {"20", "40", "60", "80", "100", "150", "200", "300", "400", "500"};

// A string_view need not end in a zero byte, so its length is passed along.
QString latin1(std::string_view s) { return QString::fromLatin1(s.data(), qsizetype(s.size())); }

// Gives "Command3(2)" for "Command3" and 2. UpdateTooltips looks buttons up by names made with
// Twips::indexed, so the two forms must agree.
QString indexed(const char* name, int i) { return QStringLiteral("%1(%2)").arg(QLatin1String(name)).arg(i); }

// The point size that every one of `captions` fits the key's face in: the window's font, or a smaller
// one for a narrow key with a long caption ("Home", "Pgup").
void fitCaptions(QPushButton* key, std::initializer_list<std::string_view> captions)
{
    // The style reports the room left inside the button's frame, which depends on its size. The
    // geometry must therefore be set before this is called.
    QStyleOptionButton opt;
    opt.initFrom(key);
    const QRect face = key->style()->subElementRect(QStyle::SE_PushButtonContents, &opt, key);
    QFont f = key->font();
    auto fits = [&] {
        const QFontMetrics m(f);
        // Both captions of a key are measured, so that the one ToggleButton1_Click puts in later
        // fits without another change of font.
        for (std::string_view c : captions)
            if (!c.empty() && (m.size(Qt::TextShowMnemonic, latin1(c)).width() > face.width()
                               || m.height() > face.height()))
                return false;
        return true;
    };
    constexpr qreal kSmallest = 6;
    // Shrinks in half-point steps and stops at 6 points, even if a caption is still too wide. A
    // font sized in pixels reports -1 here and is left as it is.
    while (!fits() && f.pointSizeF() - 0.5 >= kSmallest)
        f.setPointSizeF(f.pointSizeF() - 0.5);
    // A key whose captions fit keeps the font it inherits.
    if (f != key->font())
        key->setFont(f);
}

} // namespace

RAWform::RAWform(AppState& state, KestroEditor& editor, QWidget* parent)
    : QWidget(parent, Qt::Window), m_state(state), m_editor(editor)
{
    setObjectName(QStringLiteral("RAWform"));
    // Closing deletes the object, while hiding keeps it along with its boxes, toggles and
    // statement.
    setAttribute(Qt::WA_DeleteOnClose);
    setWindowTitle(QString::fromLatin1(kCaption));
    // A fixed single border with a minimise button and no maximise button; top-most is set at load.
    setWindowFlags(Qt::Window | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowSystemMenuHint
                   | Qt::WindowMinimizeButtonHint | Qt::WindowCloseButtonHint);
    auto* body = new QWidget(this);
    // Must come before buildMenus, which puts the mnuDelay menu made here on the menu bar.
    buildControls(body);
    buildMenus();
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    layout->setMenuBar(menuBar);
    layout->addWidget(body);
    // Ties the window to the fixed size of `body`, so the user cannot resize it.
    layout->setSizeConstraint(QLayout::SetFixedSize);
    // Gives the window its final size now, because Form_Load centres it by width and height before
    // it is shown.
    adjustSize();
    // Key preview: the window sees each of its keys before the control that has the focus.
    qApp->installEventFilter(this);
}

// Covers a window destroyed without a close event. After a normal close Form_Unload has already
// signed it off, so setUnloaded is then called a second time.
RAWform::~RAWform() { m_state.windows.setUnloaded(ToolWindow::Kestro, this); }

RAWform* RAWform::showKestro(AppState& state, KestroEditor& editor)
{
    // The maker finishes Form_Load before it returns, so a new window has its options and its
    // place before it is brought to the front.
    auto* w = state.windows.show<RAWform>(ToolWindow::Kestro, [&] {
        auto* made = new RAWform(state, editor);
        made->Form_Load();
        return made;
    });
    showNormalInFront(w);
    return w;
}

// ---- Controls ----

void RAWform::buildControls(QWidget* body)
{
    for (const KeyPlace& p : kLayout) {
        // The result of findKey is used without a null test, so each index in kLayout must be
        // known to it.
        auto* b = new QPushButton(latin1(Kestro::findKey(p.index)->caption), body);
        b->setObjectName(indexed("Command1", p.index));
        // A mouse click does not give the key the focus; Command1_Click moves the focus to the
        // first Insert button itself.
        b->setFocusPolicy(Qt::TabFocus);
        // The tall keypad-side Enter at {64, 54, 2, 6, 2} shows the sums: left 8 + 54 * 8 = 440,
        // top 8 + 60 + 8 = 76, width 6 * 8 - 2 = 46, height 2 * 30 - 4 = 56.
        b->setGeometry(kMargin + p.x * kQuarter, rowTop(p.row), p.w * kQuarter - kKeyGap,
                       p.h * kRowPitch - kKeyGap - 2);
        const Kestro::KeyDef* key = Kestro::findKey(p.index);
        fitCaptions(b, {key->caption, key->shiftedCaption});
        connect(b, &QPushButton::clicked, this, [this, i = p.index] { Command1_Click(i); });
        Command1[size_t(p.index)] = b;
    }
    // The last keypad column starts at quarter 88 and is 4 wide, hence 92: 8 + 92 * 8 = 744.
    const int keyboardRight = kMargin + 92 * kQuarter;
    // Row 6 is the first row below the six rows of keys, so this starts at 196 + 4 = 200. From
    // here on y moves down as the parts are placed.
    int y = rowTop(6) + 4;

    const char* const toggleCaptions[4] = {"Shift held", "Ctrl held", "Alt held", "Num Lock"};
    ToggleLabel** toggles[4] = {&ToggleButton1, &ToggleButton2, &ToggleButton3, &ToggleButton4};
    for (int i = 0; i < 4; ++i) {
        auto* t = new ToggleLabel(QString::fromLatin1(toggleCaptions[i]), body);
        t->setObjectName(QStringLiteral("ToggleButton%1").arg(i + 1));
        t->setGeometry(kMargin + i * 96, y, 88, 24);
        *toggles[i] = t;
    }
    connect(ToggleButton1, &ToggleLabel::clicked, this, &RAWform::ToggleButton1_Click);
    connect(ToggleButton2, &ToggleLabel::clicked, this, &RAWform::ToggleButton2_Click);
    connect(ToggleButton3, &ToggleLabel::clicked, this, &RAWform::ToggleButton3_Click);
    connect(ToggleButton4, &ToggleLabel::clicked, this, &RAWform::ToggleButton4_Click);
    // The settings have not been read yet, so this goes by the initial value of `options`;
    // showExtendedRaw sets the toggle again during Form_Load.
    ToggleButton4->setVisible(Kestro::isOn(options.ApplyRAWTMnotes));
    y += 32;

    auto* divider = new QFrame(body);
    divider->setObjectName(QStringLiteral("Line1"));
    divider->setGeometry(kMargin, y, keyboardRight - kMargin, 3);
    // Without this the frame would not paint the Window colour set below.
    divider->setAutoFillBackground(true);
    QPalette dp = divider->palette();
    dp.setColor(QPalette::Window, QColor(0, 0, 128));
    divider->setPalette(dp);
    y += 10;

    // The five rows: label, box (the codes between "RAW(" and ")"), append button, Insert button.
    const int labelWidth = 130;
    // The 40 pixels between label and box hold the "RAW(" label, which is 36 wide and starts at
    // boxLeft - 38.
    const int boxLeft = kMargin + labelWidth + 40;
    const int boxWidth = 300;
    const int rowHeight = 28;
    const char* const labels[5] = {"Thrustmaster syntax", "RAW Make ", "RAW Break", "RAW Combined", "Statement text"};
    QLineEdit** boxes[5] = {&SyntaxText, &RMakeText, &RBreakText, &RCombinedText, &TotalCombinedText};
    const char* const boxNames[5] = {"SyntaxText", "RMakeText", "RBreakText", "RCombinedText", "TotalCombinedText"};
    // The desktop's icons where it has a theme, the style's own otherwise.
    const QIcon appendIcon = QIcon::fromTheme(QStringLiteral("go-down"), style()->standardIcon(QStyle::SP_ArrowDown));
    const QIcon insertIcon =
        QIcon::fromTheme(QStringLiteral("insert-text"), style()->standardIcon(QStyle::SP_ArrowForward));
    for (int r = 0; r < 5; ++r) {
        const int top = y + r * (rowHeight + 4);
        auto* label = new QLabel(QString::fromLatin1(labels[r]), body);
        label->setObjectName(QStringLiteral("Label%1").arg(r + 1));
        label->setGeometry(kMargin, top, labelWidth, rowHeight);
        if (r == 4) {
            QFont f = label->font();
            f.setUnderline(true);
            label->setFont(f);
        }
        auto* box = new QLineEdit(body);
        box->setObjectName(QLatin1String(boxNames[r]));
        box->setReadOnly(true);
        const int width = r == 4 ? boxWidth + 60 : boxWidth;
        // The statement box has no "RAW(" before it, so it starts 40 pixels further left and is
        // wider: it runs from 138 to 538, the others from 178 to 478.
        box->setGeometry(r == 4 ? boxLeft - 40 : boxLeft, top, r == 4 ? width + 40 : width, rowHeight);
        *boxes[r] = box;
        // The brackets are labels beside the three RAW boxes. The boxes hold the bare codes, and
        // insertText receives them that way.
        if (r >= 1 && r <= 3) {
            auto* open = new QLabel(QStringLiteral("RAW("), body);
            open->setGeometry(boxLeft - 38, top, 36, rowHeight);
            open->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
            auto* close = new QLabel(QStringLiteral(")"), body);
            close->setGeometry(boxLeft + boxWidth + 2, top, 10, rowHeight);
        }
        const int buttonLeft = boxLeft + boxWidth + 64;
        if (r < 4) {
            auto* append = new QPushButton(appendIcon, QString(), body);
            append->setGeometry(buttonLeft, top, 32, rowHeight);
            if (r == 0) {
                append->setObjectName(QStringLiteral("Command5"));
                Command5 = append;
                connect(append, &QPushButton::clicked, this, &RAWform::Command5_Click);
            } else {
                // Rows 1 to 3 become Command10(0) to Command10(2), the indexes that
                // Command10_Click uses for its three boxes.
                append->setObjectName(indexed("Command10", r - 1));
                Command10[size_t(r - 1)] = append;
                connect(append, &QPushButton::clicked, this, [this, i = r - 1] { Command10_Click(i); });
            }
        } else {
            // The statement row has nothing to append to itself, so the clear button takes that
            // position.
            Command4 = new QPushButton(
            QIcon::fromTheme(QStringLiteral("edit-clear"), style()->standardIcon(QStyle::SP_LineEditClearButton)),
            QString(), body);
            Command4->setObjectName(QStringLiteral("Command4"));
            Command4->setGeometry(buttonLeft, top, 32, rowHeight);
            connect(Command4, &QPushButton::clicked, this, &RAWform::Command4_Click);
        }
        auto* insert = new QPushButton(insertIcon, QStringLiteral("Insert"), body);
        insert->setObjectName(indexed("CommandPasteJ", r));
        insert->setGeometry(buttonLeft + 36, top, 80, rowHeight);
        CommandPasteJ[size_t(r)] = insert;
        // The row number is the button's index, and CommandPasteJ_Click lists its source boxes in
        // the same order as `boxes` above.
        connect(insert, &QPushButton::clicked, this, [this, r] { CommandPasteJ_Click(r); });
    }
    // These boxes select their contents at each change of text; SyntaxText and TotalCombinedText
    // do so when they get the focus, through eventFilter.
    for (QLineEdit* box : {RMakeText, RBreakText, RCombinedText})
        connect(box, &QLineEdit::textChanged, box, &QLineEdit::selectAll);
    TotalCombinedText->setStyleSheet(QString());
    // The statement grows by the buttons without a bound, and goes into the document whole.
    OneLineText::takeAnyLength(TotalCombinedText);
    OneLineText::keep(TotalCombinedText);
    connect(TotalCombinedText, &QLineEdit::textChanged, this, &RAWform::TotalCombinedText_Change);

    // To the right of the rows: the slash modifiers, "DLY()" and "Rem"; "Find IP" and "Hide" below them.
    const int rightLeft = boxLeft + boxWidth + 64 + 36 + 80 + 16;
    for (int i = 0; i < 8; ++i) {
        auto* b = new QPushButton(QString::fromLatin1(kSlashCaptions[i]), body);
        b->setObjectName(indexed("Command3", i));
        b->setGeometry(rightLeft + kSlashColumn[i] * 40, y + kSlashRow[i] * 32, 38, rowHeight);
        Command3[size_t(i)] = b;
        connect(b, &QPushButton::clicked, this, [this, i] { Command3_Click(i); });
    }
    Command6 = new QPushButton(QStringLiteral("DLY()"), body);
    Command6->setObjectName(QStringLiteral("Command6"));
    Command6->setGeometry(rightLeft, y + 64, 78, rowHeight);
    connect(Command6, &QPushButton::clicked, this, &RAWform::Command6_Click);
    Command7 = new QPushButton(QStringLiteral("Rem"), body);
    Command7->setObjectName(QStringLiteral("Command7"));
    Command7->setGeometry(rightLeft + 80, y + 64, 78, rowHeight);
    // The button's state is settled here, once; Command7_Click asks for the prompt again before
    // using it.
    Command7->setEnabled(bool(m_editor.remPrompt()));
    connect(Command7, &QPushButton::clicked, this, &RAWform::Command7_Click);
    Command14 = new QPushButton(QStringLiteral("Find IP"), body);
    Command14->setObjectName(QStringLiteral("Command14"));
    Command14->setGeometry(rightLeft, y + 4 * 32, 78, rowHeight);
    connect(Command14, &QPushButton::clicked, this, &RAWform::Command14_Click);
    Command2 = new QPushButton(QStringLiteral("Hide"), body);
    Command2->setObjectName(QStringLiteral("Command2"));
    Command2->setGeometry(rightLeft + 80, y + 4 * 32, 78, rowHeight);
    connect(Command2, &QPushButton::clicked, this, &RAWform::Command2_Click);

    // Made here because it belongs to the "DLY()" button; buildMenus later puts the same menu on
    // the bar.
    mnuDelay = new QMenu(QStringLiteral("Delay"), this);
    mnuDelay->setObjectName(QStringLiteral("mnuDelay"));
    for (int i = 0; i < 10; ++i) {
        QAction* a = mnuDelay->addAction(QString::fromLatin1(kDelays[i]));
        a->setObjectName(indexed("mnuDelayValue", i));
        mnuDelayValue[size_t(i)] = a;
        connect(a, &QAction::triggered, this, [this, i] { mnuDelayValue_Click(i); });
    }

    // The right-hand column decides the width: 674 + 160 = 834 exceeds the keyboard's 744, so the
    // body is 842 wide. With y at 242 its height is 242 + 160 + 8 = 410.
    body->setFixedSize(std::max(keyboardRight, rightLeft + 160) + kMargin, y + 5 * (rowHeight + 4) + kMargin);
}

bool RAWform::eventFilter(QObject* watched, QEvent* event)
{
    const QEvent::Type type = event->type();
    if (type == QEvent::KeyPress || type == QEvent::ShortcutOverride) {
        auto* key = static_cast<QKeyEvent*>(event);
        // The filter sits on the application and so sees events of other windows too. The first
        // test picks out this window's keys, and firstLook keeps a press that Qt passes on from
        // child to parent from being handled again.
        if (atFirstKeyReceiver(watched, this) && m_keyLooks.firstLook(key))
            return Form_KeyDown(key, type == QEvent::ShortcutOverride);
    } else if (type == QEvent::FocusIn) {
        // The key and statement boxes select all they hold when they get the focus, after the click that
        // gave it them has placed the caret.
        auto* box = qobject_cast<QLineEdit*>(watched);
        if (box && (box == SyntaxText || box == TotalCombinedText))
            QTimer::singleShot(0, box, [box] { box->selectAll(); });
    }
    return QWidget::eventFilter(watched, event);
}

// ---- The keyboard ----

void RAWform::Command1_Click(int Index)
{
    // Emptied first so that textChanged fires even when the new key gives the same code as the
    // last. setText with an unchanged text would drop the selection and emit nothing.
    for (QLineEdit* box : {SyntaxText, RMakeText, RBreakText, RCombinedText})
        box->clear();
    KeyIndex = Index;
    GetKeystrings();
    showKeyStrings();
    // With the focus on the first Insert button, the space bar inserts the key syntax straight
    // away.
    CommandPasteJ[0]->setFocus();
}

void RAWform::showKeyStrings()
{
    SyntaxText->setText(KeySyntax);
    RMakeText->setText(RawMake);
    RBreakText->setText(RawBreak);
    RCombinedText->setText(RawCombined);
}

void RAWform::GetKeystrings()
{
    // Needs a KeyIndex from a real click, not -1. It fills the four string members but no box;
    // showKeyStrings does that. The toggles do not call it, so text already shown stays until the
    // next key click or change of the SHF option.
    Kestro::KeyInput in;
    in.keyIndex = KeyIndex;
    in.shiftHeld = ToggleButton1->isLit();
    in.ctrlHeld = ToggleButton2->isLit();
    in.altHeld = ToggleButton3->isLit();
    in.numLockOn = ToggleButton4->isLit();
    // isHidden tells whether the toggle itself was hidden. isVisible would also be false whenever
    // the whole window is not showing.
    in.numLockShown = !ToggleButton4->isHidden();
    in.UseShfKey = options.UseShfKey;
    in.ApplyRAWTMnotes = options.ApplyRAWTMnotes;
    // The stick type may have changed in the preferences since the last click.
    in.JoyName = m_state.hardware.JoyName;
    const Kestro::KeyStrings s = Kestro::GetKeystrings(in);
    KeySyntax = s.KeySyntax;
    RawMake = s.RawMake;
    RawBreak = s.RawBreak;
    RawCombined = s.RawCombined;
}

void RAWform::setKeyDisabled(int index, bool disabled) { Command1[size_t(index)]->setEnabled(!disabled); }

void RAWform::ToggleButton1_Click()
{
    // The handler, not the click, turns the light, so the new state is worked out from the old
    // one.
    const bool on = !ToggleButton1->isLit();
    ToggleButton1->setLit(on);
    // Only character keys change face with Shift; the rest keep the caption from buildControls.
    for (const Kestro::KeyDef& k : Kestro::kKeys)
        if (Kestro::isCharacterKey(k.index))
            Command1[size_t(k.index)]->setText(latin1(on ? k.shiftedCaption : k.caption));
    // 58 and 59 are the two Shift keys: while Shift is held by the toggle they cannot be clicked
    // as keys.
    setKeyDisabled(58, on);
    setKeyDisabled(59, on);
}

void RAWform::toggleHeld(ToggleLabel* toggle, int left, int right)
{
    const bool on = !toggle->isLit();
    toggle->setLit(on);
    // A modifier held cannot be clicked as a key as well.
    setKeyDisabled(left, on);
    setKeyDisabled(right, on);
}

// 60 and 61 are the left and right Ctrl keys; 62 and 63 in the next method are the Alt keys.
void RAWform::ToggleButton2_Click() { toggleHeld(ToggleButton2, 60, 61); }

void RAWform::ToggleButton3_Click() { toggleHeld(ToggleButton3, 62, 63); }

// Disables no key and changes no caption; GetKeystrings reads the light at the next key click.
void RAWform::ToggleButton4_Click() { ToggleButton4->setLit(!ToggleButton4->isLit()); }

// ---- The statement ----

void RAWform::setStatement(const QString& text, int kind)
{
    // The text and the kind of its last part belong together, as the next append receives both.
    // Setting the text also runs TotalCombinedText_Change, before the kind is updated.
    TotalCombinedText->setText(text);
    LastAppendedKind = kind;
}

namespace {
Kestro::Statement statementOf(const QLineEdit* box, int kind) { return {box->text(), kind}; }
} // namespace

void RAWform::Command5_Click()
{
    // The append handlers share this pattern: the current text and kind go into a StatementBuilder
    // function, which returns the new pair for setStatement. The box itself is the store of the
    // statement.
    const auto s = Kestro::appendKeySyntax(statementOf(TotalCombinedText, LastAppendedKind), SyntaxText->text());
    setStatement(s.text, s.LastAppendedKind);
}

void RAWform::Command10_Click(int Index)
{
    // In the order of the append buttons: make, break, combined. An Index outside 0 to 2 would
    // read past the array.
    const QLineEdit* const codes[3] = {RMakeText, RBreakText, RCombinedText};
    const auto s = Kestro::appendCode(statementOf(TotalCombinedText, LastAppendedKind), codes[Index]->text());
    setStatement(s.text, s.LastAppendedKind);
}

void RAWform::Command3_Click(int Index)
{
    const auto s =
        Kestro::appendModifier(statementOf(TotalCombinedText, LastAppendedKind), Command3[size_t(Index)]->text());
    setStatement(s.text, s.LastAppendedKind);
}

// popup returns at once; the choice arrives later in mnuDelayValue_Click, and dismissing the menu
// changes nothing.
void RAWform::Command6_Click() { mnuDelay->popup(QCursor::pos()); }

void RAWform::mnuDelayValue_Click(int Index)
{
    const auto s = Kestro::appendDelay(statementOf(TotalCombinedText, LastAppendedKind), mnuDelayValue[size_t(Index)]->text());
    setStatement(s.text, s.LastAppendedKind);
}

void RAWform::Command7_Click()
{
    // Fetched at each click and tested, since calling an empty std::function would throw.
    const std::function<QString()> prompt = m_editor.remPrompt();
    if (!prompt)
        return;
    // A cancelled prompt returns "", which is still handed to appendRemark.
    const QString PromptText = prompt();
    const auto s = Kestro::appendRemark(statementOf(TotalCombinedText, LastAppendedKind), PromptText);
    setStatement(s.text, s.LastAppendedKind);
}

void RAWform::Command4_Click()
{
    // Resets the kind together with the text, so the next append starts as on an empty statement.
    const auto s = Kestro::cleared();
    setStatement(s.text, s.LastAppendedKind);
    FormatCombinedText();
}

void RAWform::TotalCombinedText_Change()
{
    // Runs for each change of the statement, including when it is emptied, so the other windows
    // follow it. A window that find does not return is skipped.
    const QString text = TotalCombinedText->text();
    for (ToolWindow receiver : {ToolWindow::Speedy, ToolWindow::MacroWizard})
        if (auto* r = m_state.windows.find<KeysBoxReceiver>(receiver))
            r->setKeysText(text);
}

void RAWform::FormatCombinedText()
{
    // The palette is copied, changed and set again, which keeps its other colours as they were.
    QPalette p = TotalCombinedText->palette();
    p.setColor(QPalette::Base, winColour(m_state.colours.BackgroundColour));
    TotalCombinedText->setPalette(p);
    TotalCombinedText->update();
}

// ---- Insert, Find IP, Hide ----

void RAWform::CommandPasteJ_Click(int Index)
{
    // Same order as the rows in buildControls, so Index selects the box beside the button.
    const QLineEdit* const sources[Kestro::kInsertButtons] = {SyntaxText, RMakeText, RBreakText, RCombinedText,
                                                               TotalCombinedText};
    const QString text = Kestro::insertText(Index, sources[Index]->text(), options.AddRawBrackets);
    // A protected document took nothing: the statement stays to be inserted elsewhere.
    if (!m_editor.insertKeySyntax(text, Kestro::isOn(options.AddKestroCR)))
        return;
    // Reached only after a successful insertion; a refusal leaves the focus and the boxes
    // untouched.
    m_editor.focusEditor();
    // insertEmptiesBoxes decides by button whether the boxes are cleared. Clearing a filled
    // statement also sends the empty text on through TotalCombinedText_Change.
    if (Kestro::insertEmptiesBoxes(Index))
        for (QLineEdit* box : {SyntaxText, RMakeText, RBreakText, RCombinedText, TotalCombinedText})
            box->clear();
}

void RAWform::Command14_Click() { m_editor.highlightInsertionLine(); }

// No close event follows, so nothing is saved, and the window returns with its key, toggles and
// statement unchanged.
void RAWform::Command2_Click() { hide(); }
