/*
 * Binds the tab's controls to a WinLoad::Choices in a loop. A user's action calls the matching
 * handler of choices, which rebuilds the option string, and showChoices then sets the controls
 * from choices and copies the string into the shared state. Signals that would start the loop
 * again are blocked while controls are set. The apply box stands outside this loop: its value
 * lives in the shared state alone. The stored choices arrive with the first select(); before that,
 * choices holds only its defaults.
 */
#include "preferences/StickyTab.h"

#include "platform/Twips.h"
#include "platform/WrapCheckBox.h"
#include "preferences/Preferences.h"
#include "settings/AppState.h"

#include <QAbstractButton>
#include <QButtonGroup>
#include <QCheckBox>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QRadioButton>
#include <QSignalBlocker>
#include <QStackedWidget>
#include <QTabWidget>

namespace {

using Twips::indexed;

// Checks the button of `id`; an id without a button leaves every button of the group clear.
void checkButton(QButtonGroup* group, int id)
{
    // Keeps the group silent while the code changes it. The idClicked signal the tab listens to
    // comes from clicks, not from setChecked.
    const QSignalBlocker blocker(group);
    if (QAbstractButton* b = group->button(id)) {
        b->setChecked(true);
        return;
    }
    // An exclusive group refuses to uncheck its checked button, so exclusivity is lifted for the
    // loop and put back afterwards.
    group->setExclusive(false);
    for (QAbstractButton* b : group->buttons())
        b->setChecked(false);
    group->setExclusive(true);
}

// One option button per caption in a column, `pitch` twips apart, numbered in a group of `owner`.
template <std::size_t N>
QButtonGroup* optionColumn(QObject* owner, QWidget* parent, const char* name, const char* const (&captions)[N],
                           int left, int top, int width, int pitch)
{
    // The widgets belong to `parent` and the group to `owner`. The button's id is its index in
    // `captions`, which the handlers use as the index of the switch or the list, so the caption
    // order must match those tables. With top 300 and pitch 360 the third button stands at 1020.
    auto* group = new QButtonGroup(owner);
    for (int i = 0; i < int(N); ++i) {
        auto* b = new QRadioButton(QString::fromLatin1(captions[i]), parent);
        b->setObjectName(indexed(name, i));
        b->setGeometry(Twips::rect(left, top + pitch * i, width, 300));
        group->addButton(b, i);
    }
    return group;
}

} // namespace

// As a child of the page this object goes when the page does. The dialog is held by reference and
// must outlive it.
StickyTab::StickyTab(Preferences& dialog, QWidget* page) : QObject(page), m_dialog(dialog) { buildControls(page); }

void StickyTab::buildControls(QWidget* page)
{
    auto* outer = new QGroupBox(QStringLiteral("Command line options"), page);
    outer->setGeometry(Twips::rect(120, 60, 7575, 3420));

    SSTab3 = new QTabWidget(outer);
    SSTab3->setObjectName(QStringLiteral("SSTab3"));
    SSTab3->setGeometry(Twips::rect(120, 300, 4200, 3000));
    QWidget* throttlePage = new QWidget;
    QWidget* mousePage = new QWidget;
    QWidget* extraPage = new QWidget;
    SSTab3->addTab(throttlePage, QStringLiteral("&Throttle"));
    SSTab3->addTab(mousePage, QStringLiteral("&Mouse"));
    SSTab3->addTab(extraPage, QStringLiteral("&Extra"));

    // Throttle.
    auto* throttleFrame = new QGroupBox(QStringLiteral("Select your throttle"), throttlePage);
    throttleFrame->setGeometry(Twips::rect(120, 120, 3800, 1500));
    WinLoadThrottle = optionColumn(this, throttleFrame, "WinLoadThrottle", WinLoad::kThrottleCaptions, 240, 300, 3000, 360);
    WinLoadThrottle->button(2)->setChecked(true);

    // Mouse.
    OptionMouse = optionColumn(this, mousePage, "OptionMouse", WinLoad::kMouseCaptions, 120, 120, 1500, 360);
    OptionMouse->button(0)->setChecked(true);
    FrameMouse = new QGroupBox(QStringLiteral("Mice type"), mousePage);
    FrameMouse->setObjectName(QStringLiteral("FrameMouse"));
    FrameMouse->setGeometry(Twips::rect(1680, 60, 2300, 2460));
    mouseLists = new QStackedWidget(FrameMouse);
    mouseLists->setGeometry(Twips::rect(120, 300, 800, 2040));
    // The lists are added in the order of kMouseRows, so the stack page, the list index and the
    // OptionMouse id are one number for one mouse kind. addWidget makes the stack their owner.
    for (int i = 0; i < WinLoad::kMouseLists; ++i) {
        MouseList[i] = new QListWidget;
        MouseList[i]->setObjectName(indexed("MouseList", i));
        mouseLists->addWidget(MouseList[i]);
    }
    const char* const buttonCaptions[] = {"Left", "Middle", "Right"};
    for (int i = 0; i < 3; ++i) {
        auto* caption = new QLabel(QString::fromLatin1(buttonCaptions[i]), FrameMouse);
        caption->setGeometry(Twips::rect(1020, 300 + 600 * i, 1200, 270));
        Label5[i] = new QLabel(FrameMouse);
        Label5[i]->setObjectName(indexed("Label5", i));
        Label5[i]->setGeometry(Twips::rect(1020, 570 + 600 * i, 1200, 270));
    }
    FrameMouse->hide();

    // Extra.
    CheckUseBlanker = new QCheckBox(QStringLiteral("USE BLANKER"), extraPage);
    CheckUseBlanker->setObjectName(QStringLiteral("CheckUseBlanker"));
    CheckUseBlanker->setGeometry(Twips::rect(120, 120, 3000, 300));
    auto* extraFrame = new QGroupBox(QStringLiteral("Additional command line options to use"), extraPage);
    extraFrame->setGeometry(Twips::rect(120, 540, 3800, 780));
    ExtraText = new QLineEdit(extraFrame);
    ExtraText->setObjectName(QStringLiteral("ExtraText"));
    ExtraText->setGeometry(Twips::rect(120, 330, 3500, 330));

    // The string.
    auto* stringFrame = new QGroupBox(QStringLiteral("Command line string"), outer);
    stringFrame->setGeometry(Twips::rect(4440, 300, 3000, 3000));
    CheckApplyWinLoad = new WrapCheckBox(QStringLiteral("Apply when downloading files with WinLoad"), stringFrame);
    CheckApplyWinLoad->setObjectName(QStringLiteral("CheckApplyWinLoad"));
    // Two lines: the caption is wider than the frame.
    CheckApplyWinLoad->setGeometry(Twips::rect(120, 240, 2800, 450));
    WinLoadLabel = new QLabel(stringFrame);
    WinLoadLabel->setObjectName(QStringLiteral("WinLoadLabel"));
    WinLoadLabel->setGeometry(Twips::rect(120, 720, 2760, 2100));
    WinLoadLabel->setFrameShape(QFrame::Box);
    WinLoadLabel->setWordWrap(true);
    WinLoadLabel->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    // A label normally lets its parent show through; without this the palette's window colour
    // below would not be painted.
    WinLoadLabel->setAutoFillBackground(true);
    QPalette orange = WinLoadLabel->palette();
    orange.setColor(QPalette::Window, QColor(255, 224, 192));
    WinLoadLabel->setPalette(orange);

    // The connections come after the controls are built and preset, so construction runs no
    // handler.
    connect(WinLoadThrottle, &QButtonGroup::idClicked, this,
            [this](int id) { choices.WinLoadThrottle_Click(id); showChoices(); });
    connect(OptionMouse, &QButtonGroup::idClicked, this,
            [this](int id) { choices.OptionMouse_Click(id); showChoices(); });
    // `i` is captured by value, since the loop variable is gone when the signal comes. The row is
    // -1 when a list has no current row; MouseList_Click then keeps the switch and the labels.
    for (int i = 0; i < WinLoad::kMouseLists; ++i)
        connect(MouseList[i], &QListWidget::currentRowChanged, this, [this, i](int row) {
            choices.MouseList_Click(i, row);
            showChoices();
        });
    connect(CheckUseBlanker, &QCheckBox::toggled, this,
            [this](bool on) { choices.CheckUseBlanker_Click(on); showChoices(); });
    // Runs at every keystroke, so showChoices must leave a matching text alone.
    connect(ExtraText, &QLineEdit::textChanged, this,
            [this](const QString& text) { choices.ExtraText_Change(text); showChoices(); });
    connect(CheckApplyWinLoad, &QCheckBox::toggled, this, [this](bool on) {
        // The switch alone: the string stays as it is.
        m_dialog.state().winLoad.WinLoadUse = on ? 1 : 0;
    });
}


void StickyTab::FillMiceListBoxes()
{
    for (int i = 0; i < WinLoad::kMouseLists; ++i) {
        // Clearing and adding can move the current row, which would run MouseList_Click on a
        // half-filled list.
        const QSignalBlocker blocker(MouseList[i]);
        MouseList[i]->clear();
        for (const WinLoad::MouseRow& row : WinLoad::kMouseRows[i])
            MouseList[i]->addItem(QString::fromLatin1(row.row));
    }
    // Sets the mode position back to 0 and chooses the first row of the first list, so a caller
    // that wants to keep the choices must take them beforehand.
    choices.FillMiceListBoxes();
    showChoices();
}

void StickyTab::select()
{
    SSTab3->setCurrentIndex(0);
    AppState& s = m_dialog.state();
    // The stored choices at the first visit; a later visit in the same opening keeps what was chosen.
    const WinLoad::Parts parts = m_filled ? choices.parts(s.winLoad.WinLoadUse) : WinLoad::GetWinloadStuff(s);
    // Must follow the taking of `parts`: on a later visit they come from choices, whose mode
    // position this call resets.
    FillMiceListBoxes();
    choices.fill(parts);
    // fill() does not use this member of the parts, because the apply switch is kept in the shared
    // state.
    s.winLoad.WinLoadUse = parts.WinLoadUse;
    m_filled = true;
    showChoices();
}

void StickyTab::showChoices()
{
    const WinLoad::Choices& c = choices;
    // A stored id outside the group, such as 7, leaves all its buttons clear.
    checkButton(WinLoadThrottle, c.ThrottleChoice);
    checkButton(OptionMouse, c.MouseKind);
    FrameMouse->setVisible(c.mouseFrameShown);
    mouseLists->setCurrentIndex(c.listInFront);
    // The row is set only if the list in front belongs to the chosen kind. With "No mouse" the
    // kind is 3 while the front list stays within 0 to 2, so the hidden list keeps its row. The
    // blocker stops setCurrentRow from calling MouseList_Click and this method again.
    if (QListWidget* list = MouseList[c.listInFront]; c.MouseKind == c.listInFront) {
        const QSignalBlocker blocker(list);
        list->setCurrentRow(c.MouseModeIndex);
    }
    for (int i = 0; i < 3; ++i)
        Label5[i]->setText(c.labels[i]);
    {
        const QSignalBlocker blocker(CheckUseBlanker);
        CheckUseBlanker->setChecked(c.BlankerChoice == 1);
    }
    // setText moves the cursor to the end, which would disturb typing in the middle of the text,
    // so it runs only when the texts differ.
    if (ExtraText->text() != c.ExtraOptions) {
        const QSignalBlocker blocker(ExtraText);
        ExtraText->setText(c.ExtraOptions);
    }
    {
        const QSignalBlocker blocker(CheckApplyWinLoad);
        // Only 1 shows as ticked. The blocker keeps this display step from writing the switch back
        // to the state.
        CheckApplyWinLoad->setChecked(m_dialog.state().winLoad.WinLoadUse == 1);
    }
    WinLoadLabel->setText(c.WinLoadString);
    // The shared string follows on every call, so it equals what the label shows.
    m_dialog.state().winLoad.WinLoadString = c.WinLoadString;
}
