/*
 * Shows lists of mouse type codes by kind, displays what the left, middle and right buttons become
 * under the selected code, and composes that code into a USE MTYPE statement. The constructor
 * builds the controls and connects them, but leaves the lists empty until FillMiceListBoxes runs.
 * Choosing a kind brings its list forward at the first row, which in turn refreshes the button
 * labels. Insert keeps no state of its own: it reads the checked kind and that list's selection at
 * the moment of the click.
 */
#include "composer/ComposerMice.h"

#include "composer/ComposerWindow.h"
#include "composer/MouseTypes.h"
#include "composer/SetupStatements.h"
#include "composer/ComposerLayout.h"
#include "settings/AppState.h"

#include <QGroupBox>
#include <QLabel>
#include <QListWidget>
#include <QPushButton>
#include <QRadioButton>
#include <QSignalBlocker>

namespace Composer {

InsertionPlan mouseTypePlan(const QString& code, bool lineEnd)
{
    // Inserted as the Use tab's keyword-and-value statements are; the value comes from the list.
    static constexpr ValueStatement kMouseType{"Insert", -1, "USE MTYPE "};
    return valueStatementPlan(kMouseType, code, lineEnd);
}

} // namespace Composer

using namespace Composer;

namespace {


// The position here is the list index, the same number a type carries in its `list` member, so the
// order must agree with the type table.
constexpr const char* kKinds[kMouseLists] = {"2 button", "3 button", "Logitech"};
constexpr const char* kMouseButtons[3] = {"Left", "Middle", "Right"};

// Twips inside the frame: the kinds, the lists in one place beside them (tall enough for ten codes),
// then the mouse's buttons with their throttle buttons, and Insert under those.
constexpr int kTop = 330;
constexpr int kRowPitch = 330;
constexpr int kRowHeight = 300;
constexpr int kKindLeft = 120;
constexpr int kKindWidth = 1200;
constexpr int kListLeft = 1380;
constexpr int kListWidth = 780;
constexpr int kListHeight = 2400;
constexpr int kCaptionLeft = 2280;
constexpr int kCaptionWidth = 720;
constexpr int kButtonLeft = 3000;
constexpr int kButtonWidth = 480;
constexpr int kInsertWidth = 1080;
constexpr int kInsertHeight = 375;
// The frame on the right half of its tab.
constexpr int kFrameLeft = 4080;
constexpr int kFrameTop = 120;
constexpr int kFrameWidth = 3600;

// The entry that is selected, which can differ from the current one while a click is being
// handled; null when nothing is selected.
const QListWidgetItem* selectedEntry(const QListWidget* list)
{
    const QList<QListWidgetItem*> selected = list->selectedItems();
    return selected.isEmpty() ? nullptr : selected.first();
}

// Letter and number run together: letter A with number 3 gives "A3". This text is both what the
// list shows and what Insert writes.
QString code(const MouseType& t) { return QLatin1Char(t.letter) + QString::number(t.number); }

} // namespace

ComposerMice::ComposerMice(ComposerWindow& window, AppState& state, ComposerEditor& editor, QGroupBox* frame)
    : QObject(&window), m_window(window), m_state(state), m_editor(editor)
{
    setObjectName(QStringLiteral("ComposerMice"));
    build(frame);
    for (int i = 0; i < kMouseLists; ++i) {
        // Choosing another kind toggles two buttons, one off and one on; only the one going on may
        // switch the lists.
        connect(Option1[i], &QRadioButton::toggled, this, [this, i](bool on) {
            if (on)
                Option1_Click(i);
        });
        // The selection, not the current row: a click makes the row current before it selects it.
        connect(MouseList[i], &QListWidget::itemSelectionChanged, this, [this, i] { MouseList_Click(i); });
    }
    connect(Command9, &QPushButton::clicked, this, [this] { Command9_Click(); });
}

void ComposerMice::build(QGroupBox* frame)
{
    placeTwips(frame, kFrameLeft, kFrameTop, kFrameWidth, kTop + kListHeight + 150);
    for (int i = 0; i < kMouseLists; ++i) {
        Option1[i] = new QRadioButton(QLatin1String(kKinds[i]), frame);
        Option1[i]->setObjectName(indexed("Option1", i));
        placeTwips(Option1[i], kKindLeft, kTop + i * kRowPitch, kKindWidth, kRowHeight);
        MouseList[i] = new QListWidget(frame);
        MouseList[i]->setObjectName(indexed("MouseList", i));
        placeTwips(MouseList[i], kListLeft, kTop, kListWidth, kListHeight);
    }
    for (int i = 0; i < 3; ++i) {
        Label4[i] = new QLabel(QLatin1String(kMouseButtons[i]), frame);
        Label4[i]->setObjectName(indexed("Label4", i));
        placeTwips(Label4[i], kCaptionLeft, kTop + i * kRowPitch, kCaptionWidth, kRowHeight);
        Label5[i] = new QLabel(frame);
        Label5[i]->setObjectName(indexed("Label5", i));
        placeTwips(Label5[i], kButtonLeft, kTop + i * kRowPitch, kButtonWidth, kRowHeight);
    }
    Command9 = new QPushButton(QStringLiteral("Insert"), frame);
    Command9->setObjectName(QStringLiteral("Command9"));
    Command9->setAutoDefault(false);
    // Insert's lower edge lines up with that of the lists: its top is 330 + 2400 - 375 = 2355
    // twips, its bottom 2730.
    placeTwips(Command9, kCaptionLeft, kTop + kListHeight - kInsertHeight, kInsertWidth, kInsertHeight);
    frame->show();
}

void ComposerMice::FillMiceListBoxes()
{
    for (QListWidget* list : MouseList) {
        // Clearing drops the selection, which would otherwise call MouseList_Click in the middle
        // of the refill.
        const QSignalBlocker quiet(list);
        list->clear();
    }
    // Codes are appended in table order, because MouseList_Click later finds a type by its list
    // and row number. Sorting a list would break that match.
    for (const MouseType& t : kMouseTypes) {
        const QSignalBlocker quiet(MouseList[t.list]);
        MouseList[t.list]->addItem(code(t));
    }
    {
        // Checked silently and followed by a direct call, so the handler runs exactly once, even
        // if the first kind was checked already and no signal would come.
        const QSignalBlocker quiet(Option1[0]);
        Option1[0]->setChecked(true);
    }
    Option1_Click(0);
}

void ComposerMice::Option1_Click(int Index)
{
    if (Index < 0 || Index >= kMouseLists)
        return;
    for (int i = 0; i < kMouseLists; ++i)
        MouseList[i]->setVisible(i == Index);
    MouseList[Index]->raise();
    // Back at its first type, also when that was the one chosen before.
    {
        // The signal is held back for the same reason: the labels are refreshed once by the call
        // below, also when row 0 was selected before and nothing changes.
        const QSignalBlocker quiet(MouseList[Index]);
        MouseList[Index]->setCurrentRow(0);
    }
    MouseList_Click(Index);
}

void ComposerMice::MouseList_Click(int Index)
{
    // Stays null for an empty selection, and the labels then keep the buttons they last showed.
    const MouseType* t = nullptr;
    if (Index < 0 || Index >= kMouseLists)
        return;
    if (const QListWidgetItem* item = selectedEntry(MouseList[Index]))
        t = mouseType(Index, MouseList[Index]->row(item));
    if (!t)
        return;
    const char* buttons[3] = {t->left, t->middle, t->right};
    for (int i = 0; i < 3; ++i)
        Label5[i]->setText(QLatin1String(buttons[i]));
}

int ComposerMice::chosenList() const
{
    for (int i = 0; i < kMouseLists; ++i)
        if (Option1[i]->isChecked())
            return i;
    return 0;
}

void ComposerMice::Command9_Click()
{
    // Remains empty when the list has no selection; the plan is then made from an empty code.
    QString selected;
    if (const QListWidgetItem* item = selectedEntry(MouseList[chosenList()]))
        selected = item->text();
    playInsertion(m_editor, m_state.colours, mouseTypePlan(selected, m_state.options.CompTabsAddCr == 1));
}
