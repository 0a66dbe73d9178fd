/*
 * Builds the setup tabs of the Composer from tables and turns their fields, buttons and toggles
 * into statements for the editor. The pages are built first and wired afterwards, since wiring
 * dereferences the buttons and fields that building creates. Each insertion takes the same path: a
 * handler picks a table row, makes a plan from it and hands the plan to the window. Many controls
 * are tied together by object name, so a name used in a table here must match the one given to the
 * widget.
 */
#include "composer/ComposerSetupTabs.h"

#include "composer/ComposerEditor.h"
#include "composer/ComposerLayout.h"
#include "composer/ComposerHardware.h"
#include "composer/ComposerWindow.h"
#include "platform/Twips.h"
#include "settings/AppState.h"

#include <QEvent>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTabWidget>
#include <QVBoxLayout>

using namespace Composer;

namespace {


const QString kDragNote =
    QStringLiteral("Remember that you can drag and drop macros from the Editor's macro list into these text areas.");
const QString kDigitalThrottleNote = QStringLiteral(
    "The @digitalthrottle should be entered as a single line in your joystick file, but in your macro file, "
    "should be of the format:  @digitalthrottle  = THR definition");
const QString kDigitalThrottleLater = QStringLiteral(
    "I may incorporate this later into Tarvik 2 so that you don't have to worry about getting it right, but for "
    "now, just be aware of it. ");
const QString kMinimumThrottleNote =
    QStringLiteral("The Minimum Throttle position. See the help file for more information.");

// The inner strip of each setup tab, by the outer tab's index.
struct InnerStrip {
    int outerTab;
    const char* name;
};
// The order must match the `strips` array in buildStatementPages, which is walked in step with it.
// Note that outer tab 3 holds SSTab5 and outer tab 4 holds SSTab4.
constexpr InnerStrip kInnerStrips[] = {{1, "SSTab2"}, {2, "SSTab3"}, {3, "SSTab5"}, {4, "SSTab4"}};

// An inner tab chosen: the Insert button that becomes the default and the field that takes the focus
// (nullptr: the focus stays). `tab` kAnyOther stands for every tab not listed before it.
constexpr int kAnyOther = -1;
struct InnerTabStep {
    const char* strip;
    int tab;
    const char* button;
    const char* focus;
};
// innerTabChosen takes the first row that fits, so a strip's kAnyOther row has to come after its
// numbered ones. Buttons and fields are given by object name.
constexpr InnerTabStep kInnerTabSteps[] = {
    {"SSTab2", 0, "Command3", "Text1(0)"},
    {"SSTab2", kAnyOther, "Command4", "Text2(0)"},
    {"SSTab3", 0, "Command8(0)", "Text1(1)"},
    {"SSTab3", kAnyOther, "InsertANT", "Text2(1)"},
    {"SSTab4", 0, "Command8(1)", "Text1(2)"},
    {"SSTab4", 1, "Command8(2)", "Text2(2)"},
    {"SSTab4", kAnyOther, "Command8(3)", "RichTextBox2(15)"},
    {"SSTab5", 0, "Command12(0)", "Text2(3)"},
    {"SSTab5", 1, "Command12(1)", "Text2(11)"},
    {"SSTab5", kAnyOther, "Command1(5)", nullptr},
};

// The set-up labels over the pictures: the head looked for in the joystick file and, when it is not
// there, what the click does. PORT (7) is the hardware tab's own; indexes not listed do nothing.
enum class RotaryAction { OpenTab, InsertSwapTg };
struct RotaryRow {
    int index;
    const char* head;
    RotaryAction action;
    int tab;    // the tab of SSTab1 opened
    int toggle; // the axis toggle then turned on, -1 none
};
// The toggle numbers index kAxisToggles: row 3 opens tab 4 and lights toggle 0, so the next axis
// statement begins with JSX. The swap row opens no tab, and its `tab` value isn't read.
constexpr RotaryRow kRotaryRows[] = {
    {0, "RNG", RotaryAction::OpenTab, 1, -1},
    {1, "ANT", RotaryAction::OpenTab, 2, -1},
    {2, "RDDR", RotaryAction::OpenTab, 4, 2},
    {3, "JSX", RotaryAction::OpenTab, 4, 0},
    {4, "SWAPTG ", RotaryAction::InsertSwapTg, 0, -1},
    {5, "THR", RotaryAction::OpenTab, 3, -1},
    {6, "JSY", RotaryAction::OpenTab, 4, 1},
    {8, "RDDR", RotaryAction::OpenTab, 4, 2},
    {9, "THR", RotaryAction::OpenTab, 3, -1},
};

// The axis toggles' captions and words, by index.
struct AxisToggle {
    const char* caption;
    const char* word;
};
// Three things depend on this order: the positions of ToggleButton1, the toggle column of
// kRotaryRows, and kRudderToggle.
constexpr AxisToggle kAxisToggles[] = {{"Joystick X axis", "JSX"}, {"Joystick Y axis", "JSY"}, {"Rudder", "RDDR"}};
constexpr int kRudderToggle = 2;

// Command1's places: the Use frame's grid (row, column), and the throttle's miscellaneous tab.
struct UseButtonPlace {
    int index;
    int row;
    int column;
};
// Indexes 5 and 6 are left out because buildThrottleMisc creates those two buttons on the
// throttle's tab. A button in neither place would still be null when wire connects it.
constexpr UseButtonPlace kUseFramePlaces[] = {{0, 0, 0}, {1, 0, 1}, {7, 1, 0}, {4, 1, 1},
                                              {2, 2, 0}, {3, 2, 1}, {8, 3, 0}};



QLabel* wrappedLabel(const QString& text)
{
    auto* label = new QLabel(text);
    label->setWordWrap(true);
    return label;
}

} // namespace

// The hardware tab must exist before this runs, as it is given the handler for its set-up labels
// here. Wiring comes after the pages because adding the first page to a tab strip already emits
// currentChanged, which would move the default button during construction.
ComposerSetupTabs::ComposerSetupTabs(ComposerWindow& window, AppState& state, ComposerEditor& editor)
    : QObject(&window), m_window(window), m_state(state), m_editor(editor)
{
    setObjectName(QStringLiteral("ComposerSetupTabs"));
    buildStatementPages();
    buildUseTab(m_window.pages[5]);
    wire();
    m_window.hardware->setRotarySetup([this](int Index) { ROTARY_Click(Index); });
}

// ---- Controls ----

QPushButton* ComposerSetupTabs::makeButton(const QString& caption, const QString& name, QWidget* parent)
{
    auto* b = new QPushButton(caption, parent);
    b->setObjectName(name);
    return b;
}

// Creates the box and records it in the array its reference names, where field() finds it again.
// Text1 belongs to the window and is shared with the Use tab; the other arrays are this object's
// own. The box has no parent yet: the layout it is added to supplies one.
QLineEdit* ComposerSetupTabs::makeField(const FieldRef& ref)
{
    auto* box = new QLineEdit;
    box->setObjectName(fieldName(ref));
    // Number boxes take a few digits; character fields a macro name dropped from the editor's list.
    const bool number = ref.array == FieldArray::Text1 || ref.array == FieldArray::Text2;
    box->setFixedWidth(number ? 56 : 108);
    switch (ref.array) {
    case FieldArray::Text1: m_window.Text1[ref.index] = box; break;
    case FieldArray::Text2: Text2[ref.index] = box; break;
    case FieldArray::RichTextBox1: RichTextBox1[ref.index] = box; break;
    case FieldArray::RichTextBox2: RichTextBox2[ref.index] = box; break;
    }
    return box;
}

// The counterpart of makeField. It gives nullptr for an index that has no box.
QLineEdit* ComposerSetupTabs::field(const FieldRef& ref) const
{
    switch (ref.array) {
    case FieldArray::Text1: return m_window.Text1.value(ref.index);
    case FieldArray::Text2: return Text2.value(ref.index);
    case FieldArray::RichTextBox1: return RichTextBox1.value(ref.index);
    case FieldArray::RichTextBox2: return RichTextBox2.value(ref.index);
    }
    return nullptr;
}

// Gives nullptr for an outer tab without an inner strip. The members are null too until
// buildStatementPages has filled them.
QTabWidget* ComposerSetupTabs::strip(int outerTab) const
{
    switch (outerTab) {
    case 1: return SSTab2;
    case 2: return SSTab3;
    case 3: return SSTab5;
    case 4: return SSTab4;
    }
    return nullptr;
}

void ComposerSetupTabs::buildStatementPages()
{
    // Addresses of the members rather than their values, because the loop below is what sets them.
    QTabWidget** strips[] = {&SSTab2, &SSTab3, &SSTab5, &SSTab4};
    for (int i = 0; i < 4; ++i) {
        const InnerStrip& s = kInnerStrips[i];
        // The strips end at the same height, 4800 twips: 120 + 4680 for most, 600 + 4200 for the
        // axis tab, whose toggles end at 480.
        auto* t = new QTabWidget(m_window.pages[s.outerTab]);
        t->setObjectName(QLatin1String(s.name));
        // The axis tab has its toggles above the strip.
        t->setGeometry(s.outerTab == 4 ? Twips::rect(120, 600, 7560, 4200) : Twips::rect(120, 120, 7560, 4680));
        *strips[i] = t;
    }
    // Inner tabs get their index from the order of the statement table, and kInnerTabSteps matches
    // on that index. Reordering the table's rows within a strip would therefore pair tabs with the
    // wrong button and focus field.
    for (int row = 0; row < int(std::size(kSetupStatements)); ++row) {
        const StatementDef& def = kSetupStatements[row];
        strip(def.outerTab)->addTab(buildInnerTab(def, row), QLatin1String(def.innerCaption));
    }
    // Added after the throttle's statements so that it comes last and falls to the kAnyOther row
    // of SSTab5.
    SSTab5->addTab(buildThrottleMisc(), QStringLiteral("Miscellaneous THR"));
    buildAxisToggles(m_window.pages[4]);
    // "No Throttle" and "No Rudders", beside the line-end box.
    for (int i = 0; i < 2; ++i) {
        // These are second buttons for statements of the Use frame: the caption is taken from the
        // statement each one presses, so the two can't drift apart. They go on pages 3 and 4.
        Command15[i] = makeButton(QLatin1String(kUseButtons[kCommand15Presses[i]].caption), indexed("Command15", i),
                                  m_window.pages[3 + i]);
        Command15[i]->setGeometry(Twips::rect(5880, 4890, 1800, 390));
    }
    // Moving the mouse over the antenna strip gives the window the focus.
    m_window.takeFocusOnHover(SSTab3);
}

// One page for one statement: a caption and box for each field, and an Insert button bound to the
// statement's row. `row` must be the index of `def` in kSetupStatements, since the click looks the
// statement up again by it.
QWidget* ComposerSetupTabs::buildInnerTab(const StatementDef& def, int row)
{
    auto* page = new QWidget;
    page->setObjectName(QStringLiteral("%1Page(%2)").arg(strip(def.outerTab)->objectName()).arg(def.innerTab));
    auto* outer = new QVBoxLayout(page);
    outer->setContentsMargins(8, 8, 8, 6);
    auto* grid = new QGridLayout;
    grid->setHorizontalSpacing(8);
    grid->setVerticalSpacing(5);
    // More than four fields go in two columns, in statement order down the first and then the second.
    const int perColumn = def.fieldCount > 4 ? (def.fieldCount + 1) / 2 : def.fieldCount;
    for (int i = 0; i < def.fieldCount; ++i) {
        const FieldRef& ref = def.fields[i];
        auto* caption = new QLabel(QLatin1String(ref.caption));
        QLineEdit* box = makeField(ref);
        caption->setBuddy(box);
        m_window.addCaptionLabel(caption);
        // Each field takes a caption column and a box column, with column 2 as the gap between the
        // halves. With 7 fields perColumn is 4, so field 5 lands in row 1, its caption in column 3
        // and its box in column 4.
        const int column = 3 * (i / perColumn);
        grid->addWidget(caption, i % perColumn, column);
        grid->addWidget(box, i % perColumn, column + 1);
    }
    if (perColumn < def.fieldCount)
        grid->setColumnMinimumWidth(2, 12);
    // columnCount() is one past the last column in use, so an empty column takes up the spare
    // width and the fields stay together at the left.
    grid->setColumnStretch(grid->columnCount(), 1);
    outer->addLayout(grid);
    outer->addStretch();
    auto* foot = new QHBoxLayout;
    auto* note = wrappedLabel(kDragNote);
    foot->addWidget(note, 1);
    // The button's object name comes from the table, and innerTabChosen and eventFilter find it by
    // that name.
    QPushButton* insert = makeButton(QStringLiteral("Insert"), QLatin1String(def.button), page);
    insert->setMinimumWidth(80);
    connect(insert, &QPushButton::clicked, this, [this, row] { insertSetupStatement(row); });
    foot->addWidget(insert, 0, Qt::AlignBottom);
    outer->addLayout(foot);
    return page;
}

QWidget* ComposerSetupTabs::buildThrottleMisc()
{
    auto* page = new QWidget;
    page->setObjectName(QStringLiteral("SSTab5Page(2)"));
    auto* grid = new QGridLayout(page);
    grid->setContentsMargins(8, 8, 8, 8);
    grid->setHorizontalSpacing(10);
    grid->setVerticalSpacing(10);
    const std::pair<int, QStringList> rows[] = {{5, {kDigitalThrottleNote, kDigitalThrottleLater}},
                                                {6, {kMinimumThrottleNote}}};
    // Counts the rows placed; after the loop it names the empty row below them, which takes the
    // spare height.
    int r = 0;
    for (const auto& [index, texts] : rows) {
        Command1[index] = makeButton(QLatin1String(kUseButtons[index].caption), indexed("Command1", index), page);
        Command1[index]->setMinimumWidth(120);
        grid->addWidget(Command1[index], r, 0, Qt::AlignTop);
        auto* column = new QVBoxLayout;
        for (const QString& t : texts)
            column->addWidget(wrappedLabel(t));
        grid->addLayout(column, r, 1);
        ++r;
    }
    grid->setColumnStretch(1, 1);
    grid->setRowStretch(r, 1);
    return page;
}

// Three labels act as a group in which one is lit. They stand 2280 twips apart and are 2160 wide,
// leaving gaps of 120.
void ComposerSetupTabs::buildAxisToggles(QWidget* page)
{
    for (int i = 0; i < 3; ++i) {
        auto* t = new PictureLabel(QLatin1String(kAxisToggles[i].caption), page);
        t->setObjectName(indexed("ToggleButton1", i));
        t->setFrameStyle(QFrame::Box | QFrame::Plain);
        t->setAlignment(Qt::AlignCenter);
        // Without this the label wouldn't paint its Window colour, and that colour is how the
        // chosen axis is shown.
        t->setAutoFillBackground(true);
        t->setGeometry(Twips::rect(120 + i * 2280, 120, 2160, 360));
        ToggleButton1[i] = t;
        connect(t, &PictureLabel::clicked, this, [this, i] { ToggleButton1_Click(i); });
    }
    // Rudder is lit at the start. This must follow the loop, because the handler changes the
    // palette of all three labels.
    ToggleButton1_Click(kRudderToggle);
}

void ComposerSetupTabs::buildUseTab(QWidget* page)
{
    // The left half; the mouse types have the right.
    FrameUse = new QGroupBox(QStringLiteral("Use"), page);
    FrameUse->setObjectName(QStringLiteral("FrameUse"));
    FrameUse->setGeometry(Twips::rect(120, 120, 3720, 2280));
    auto* useGrid = new QGridLayout(FrameUse);
    useGrid->setVerticalSpacing(6);
    for (const UseButtonPlace& p : kUseFramePlaces) {
        Command1[p.index] = makeButton(QLatin1String(kUseButtons[p.index].caption), indexed("Command1", p.index), FrameUse);
        useGrid->addWidget(Command1[p.index], p.row, p.column);
    }

    FrameMisc = new QGroupBox(QStringLiteral("Miscellaneous"), page);
    FrameMisc->setObjectName(QStringLiteral("FrameMisc"));
    FrameMisc->setGeometry(Twips::rect(120, 2520, 3720, 2280));
    auto* miscGrid = new QGridLayout(FrameMisc);
    miscGrid->setVerticalSpacing(8);
    for (int i = 0; i < int(std::size(kValueStatements)); ++i) {
        const ValueStatement& v = kValueStatements[i];
        // The box may have been made before this tab was built; it is then moved here with its
        // contents, and a new one is created only where none exists.
        QLineEdit* box = m_window.Text1.value(v.box);
        if (!box) {
            box = new QLineEdit;
            m_window.Text1[v.box] = box;
        }
        box->setObjectName(indexed("Text1", v.box));
        // Changing a widget's parent hides it, hence the show() that follows.
        box->setParent(FrameMisc);
        box->show();
        auto* caption = new QLabel(QLatin1String(v.caption), FrameMisc);
        caption->setBuddy(box);
        m_window.addCaptionLabel(caption);
        Command2[i] = makeButton(QStringLiteral("Insert"), indexed("Command2", i), FrameMisc);
        miscGrid->addWidget(caption, i, 0);
        miscGrid->addWidget(box, i, 1);
        miscGrid->addWidget(Command2[i], i, 2);
    }
    miscGrid->setColumnStretch(1, 1);
    // Box 3 has to exist by now, as the pointer is used without a test.
    m_window.Text1[3]->setText(QStringLiteral("20"));
}

void ComposerSetupTabs::wire()
{
    // Each connection captures its own strip, so one handler can tell by the object name which
    // strip has changed.
    for (QTabWidget* t : {SSTab2, SSTab3, SSTab4, SSTab5})
        connect(t, &QTabWidget::currentChanged, this, [this, t] { innerTabChosen(t); });
    for (int i = 0; i < int(Command1.size()); ++i)
        connect(Command1[i], &QPushButton::clicked, this, [this, i] { Command1_Click(i); });
    for (int i = 0; i < int(Command15.size()); ++i)
        connect(Command15[i], &QPushButton::clicked, this, [this, i] { Command15_Click(i); });
    for (int i = 0; i < int(Command2.size()); ++i)
        connect(Command2[i], &QPushButton::clicked, this, [this, i] { Command2_Click(i); });
    for (int i : {0, 1})
        RichTextBox1[i]->installEventFilter(this);
}

bool ComposerSetupTabs::eventFilter(QObject* watched, QEvent* event)
{
    // The range's character fields make its Insert button the default, as its steps box does.
    if (event->type() == QEvent::FocusIn && (watched == RichTextBox1.value(0) || watched == RichTextBox1.value(1))) {
        // Looked up by name because the Insert buttons of the statement pages are not kept in
        // members.
        if (auto* b = m_window.findChild<QPushButton*>(QStringLiteral("Command3")))
            m_window.setDefaultButton(b);
    }
    // The event is only observed: it goes on to the field, which still takes the focus normally.
    return QObject::eventFilter(watched, event);
}

// ---- Handlers ----

bool ComposerSetupTabs::lineEnd() const { return m_state.options.CompTabsAddCr == 1; }

// The label's background colour is the only record of the chosen axis; no separate variable holds
// it. X and Y are tested, and rudder is the answer when neither is lit. Changing how
// ToggleButton1_Click paints the labels would change the word inserted.
QString ComposerSetupTabs::axisWord() const
{
    for (int i = 0; i < 2; ++i)
        if (ToggleButton1[i]->palette().color(QPalette::Window) == ToggleLabel::kLit)
            return QLatin1String(kAxisToggles[i].word);
    return QLatin1String(kAxisToggles[kRudderToggle].word);
}

// Puts the keyword, a blank and the type character together as the head, so JSX with type 1 would
// give "JSX 1", then adds the texts of the fields in table order.
void ComposerSetupTabs::insertSetupStatement(int row)
{
    if (row < 0 || row >= int(std::size(kSetupStatements)))
        return;
    const StatementDef& def = kSetupStatements[row];
    // A statement without a keyword of its own takes that of the lit axis toggle, read at the
    // moment of the click.
    const QString keyword = def.keyword ? QLatin1String(def.keyword) : axisWord();
    QStringList fields;
    // The boxes can be used without a null test because buildInnerTab made one for each field of
    // this same table.
    for (int i = 0; i < def.fieldCount; ++i)
        fields << field(def.fields[i])->text();
    const QString statement = buildSetupStatement(keyword + QLatin1Char(' ') + QLatin1Char(def.type), fields);
    m_window.insert(setupStatementPlan(statement, lineEnd()));
}

// Lights one label and returns the others to the ordinary button colour. An index out of range
// leaves the present choice as it is.
void ComposerSetupTabs::ToggleButton1_Click(int Index)
{
    if (Index < 0 || Index >= int(ToggleButton1.size()))
        return;
    const QColor face = m_window.palette().color(QPalette::Button);
    for (Composer::PictureLabel* t : ToggleButton1) {
        QPalette p = t->palette();
        p.setColor(QPalette::Window, t == ToggleButton1[Index] ? ToggleLabel::kLit : face);
        t->setPalette(p);
    }
}

// Looks up the label's row, lets FindButton search for the row's head, and carries out the row's
// action only if that returns something other than 0. An index without a row does nothing.
void ComposerSetupTabs::ROTARY_Click(int Index)
{
    const RotaryRow* row = nullptr;
    for (const RotaryRow& r : kRotaryRows)
        if (r.index == Index)
            row = &r;
    if (!row)
        return;
    const QString head = QLatin1String(row->head);
    const auto missing = row->action == RotaryAction::OpenTab ? Composer::WhenMissing::KeepKeyboard
                                                              : Composer::WhenMissing::FocusDocument;
    if (m_window.FindButton(head, missing) == 0)
        return;
    switch (row->action) {
    case RotaryAction::OpenTab:
        m_window.selectTab(row->tab);
        // Done after the tab is opened; rows with -1 leave the axis as it was chosen before.
        if (row->toggle >= 0)
            ToggleButton1_Click(row->toggle);
        break;
    case RotaryAction::InsertSwapTg: {
        // Always its own line, whatever the line-end option says.
        InsertionPlan plan;
        plan.text = head;
        plan.lineStart = true;
        // The piece is the whole text, including the blank that ends the head in the table.
        plan.pieces = {{head, Token::Keyword, PieceMethod::Coloured}};
        plan.lineEnd = true;
        m_window.insert(plan);
        break;
    }
    }
}

// Also reached through Command15_Click, so both buttons for a statement insert exactly the same
// thing under the same line-end option.
void ComposerSetupTabs::Command1_Click(int Index)
{
    if (Index < 0 || Index >= int(std::size(kUseButtons)))
        return;
    m_window.insert(fixedStatementPlan(kUseButtons[Index], lineEnd()));
}

void ComposerSetupTabs::Command15_Click(int Index)
{
    if (Index < 0 || Index >= int(std::size(kCommand15Presses)))
        return;
    Command1_Click(kCommand15Presses[Index]);
}

void ComposerSetupTabs::Command2_Click(int Index)
{
    if (Index < 0 || Index >= int(std::size(kValueStatements)))
        return;
    const ValueStatement& v = kValueStatements[Index];
    // The box's text is passed on as typed, without a check here. buildUseTab has made sure that
    // each value statement has its box.
    m_window.insert(valueStatementPlan(v, m_window.Text1.value(v.box)->text(), lineEnd()));
}

// Applies the first step that fits the strip and its current tab. On SSTab4, tab 2 passes over the
// rows for 0 and 1 and reaches kAnyOther, which makes Command8(3) the default and sends the focus
// to RichTextBox2(15). The parameter hides the member function of the same name.
void ComposerSetupTabs::innerTabChosen(QTabWidget* strip)
{
    const QString name = strip->objectName();
    const int tab = strip->currentIndex();
    for (const InnerTabStep& s : kInnerTabSteps) {
        if (name != QLatin1String(s.strip) || (s.tab != kAnyOther && s.tab != tab))
            continue;
        if (auto* b = m_window.findChild<QPushButton*>(QLatin1String(s.button)))
            m_window.setDefaultButton(b);
        // A strip can change while its outer tab is hidden; the field is then not visible, and the
        // focus stays where the user is working.
        if (s.focus)
            if (auto* w = m_window.findChild<QWidget*>(QLatin1String(s.focus)); w && w->isVisible())
                w->setFocus();
        // Stops at the first match; otherwise the kAnyOther row would override the numbered one.
        return;
    }
}
