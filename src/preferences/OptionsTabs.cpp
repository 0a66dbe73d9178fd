/*
 * Builds the controls of the Open/Save/Undo and Miscellaneous pages and carries their values to
 * and from the options in AppState. The constructor makes and connects the controls, fill() shows
 * the stored options, the handlers store some of them while the user edits, and the two commit
 * methods read the controls back, in two steps. Handlers also run when code changes a control, so
 * fill() passes through several of them. On and off are kept as 1 and 0.
 */
#include "preferences/OptionsTabs.h"

#include "platform/Prompts.h"
#include "platform/TextBox.h"
#include "platform/Twips.h"
#include "platform/WindowHandler.h"
#include "platform/WrapCheckBox.h"
#include "preferences/OptionRules.h"
#include "preferences/Preferences.h"
#include "preferences/PreferencesHost.h"
#include "settings/AppState.h"

#include <QButtonGroup>
#include <QCheckBox>
#include <QComboBox>
#include <QFrame>
#include <QGroupBox>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>

namespace {

// The Games menu captions offered, in the order they are added; the list shows them sorted.
constexpr const char* kGamesCaptions[] = {
    "&Games", "Flight &sims", "Flight &simulations", "Fighter &simulations", "Fighter &sims",
    "Check si&x", "Combat &sims", "Combat &simulations", "&Sims", "Fl&y",
    "&Shoot! Shoot!", "Eat thi&s!", "En&gage!", "&Scramble!", "Air&borne!",
};

// The 10 in this text repeats kAutoSaveFallback of the option rules; the two have to change
// together.
constexpr const char* kAutoSaveTooLarge =
    "The value you entered isn't valid. I'm changing it to 10 minutes to prevent an error ocurring.";

QCheckBox* checkBox(QWidget* parent, const QString& name, const char* caption, QRect place, bool wraps = false)
{
    // A plain QCheckBox keeps its caption on one line, so captions that need more rows ask for the
    // wrapping kind. Either way the parent widget owns the box.
    QCheckBox* box = wraps ? new WrapCheckBox(QString::fromLatin1(caption), parent)
                           : new QCheckBox(QString::fromLatin1(caption), parent);
    box->setObjectName(name);
    box->setGeometry(place);
    return box;
}

QLabel* label(QWidget* parent, const char* caption, QRect place)
{
    auto* l = new QLabel(QString::fromLatin1(caption), parent);
    l->setWordWrap(true);
    l->setGeometry(place);
    return l;
}

TextBox* numberBox(QWidget* parent, const char* name, const char* design, QRect place)
{
    auto* box = new TextBox(QString::fromLatin1(design), parent);
    box->setObjectName(QLatin1String(name));
    box->setGeometry(place);
    return box;
}

qint16 value(const QCheckBox* box) { return box->isChecked() ? 1 : 0; }

} // namespace

// The first page is the QObject parent, so this object is deleted with that page and its
// connections end then. The dialog is held by reference and has to outlive it.
OptionsTabs::OptionsTabs(Preferences& dialog, QWidget* openSaveUndo, QWidget* miscellaneous)
    : QObject(openSaveUndo), m_dialog(dialog)
{
    buildOpenSaveUndo(openSaveUndo);
    buildMiscellaneous(miscellaneous);
}

void OptionsTabs::buildOpenSaveUndo(QWidget* page)
{
    auto* files = new QGroupBox(QStringLiteral("Open and Save options"), page);
    files->setGeometry(Twips::rect(120, 60, 4260, 3300));
    label(files, "Autosave files every", Twips::rect(120, 270, 1500, 540));
    Text3 = numberBox(files, "Text3", "10", Twips::rect(1680, 375, 540, 330));
    label(files, "minutes", Twips::rect(2280, 405, 720, 270));
    Check3[0] = checkBox(files, Twips::indexed("Check3", 0), "Enabled", Twips::rect(3060, 390, 1110, 300));
    Check3[1] = checkBox(files, Twips::indexed("Check3", 1), "Create backup when saving files", Twips::rect(120, 930, 4020, 300));
    OpenBothChk = checkBox(files, QStringLiteral("OpenBothChk"), "Open button on toolbar opens joystick file and its macro file",
                           Twips::rect(120, 1410, 4020, 540), true);
    SaveBothChk = checkBox(files, QStringLiteral("SaveBothChk"), "Save button on toolbar saves both files",
                           Twips::rect(120, 2130, 4020, 300));

    auto* undo = new QGroupBox(QStringLiteral("Undo levels held in memory"), page);
    undo->setGeometry(Twips::rect(4500, 60, 3315, 3300));
    label(undo, "Maximum:", Twips::rect(120, 375, 1020, 270));
    TxtUndoLevels = numberBox(undo, "TxtUndoLevels", "500", Twips::rect(1140, 330, 660, 330));
    // Five characters are enough for the upper limit of 30000. A larger number such as 99999 can
    // still be typed and is held back by undoLevels().
    TxtUndoLevels->setMaxLength(5);
    Command11 = new QPushButton(QStringLiteral("Clear now"), undo);
    Command11->setObjectName(QStringLiteral("Command11"));
    // Push buttons in a QDialog are auto-default, so without this the Enter key could press the
    // button and clear the undos.
    Command11->setAutoDefault(false);
    Command11->setGeometry(Twips::rect(1890, 315, 1290, 360));
    CheckUndoSave = checkBox(undo, QStringLiteral("CheckUndoSave"), "Clear when file is saved", Twips::rect(120, 930, 3075, 300));
    CheckHighlightOnUndo =
        checkBox(undo, QStringLiteral("CheckHighlightOnUndo"), "Highlight line on Undo/Redo", Twips::rect(120, 1410, 3075, 300));

    // Connected after the boxes have received their design texts, so building the page runs no
    // handler and leaves the options alone.
    connect(Text3, &TextBox::textChanged, this, [this] { Text3_Change(); });
    connectWhileWhole(&m_dialog, Text3, &TextBox::LostFocus, this, [this] { Text3_LostFocus(); });
    connect(TxtUndoLevels, &TextBox::textChanged, this, [this] { TxtUndoLevels_Change(); });
    connectWhileWhole(&m_dialog, TxtUndoLevels, &TextBox::LostFocus, this, [this] { TxtUndoLevels_LostFocus(); });
    connect(Command11, &QPushButton::clicked, this, [this] { Command11_Click(); });
    // toggled, unlike clicked, also fires when setChecked() changes the state, so these handlers
    // run during fill() as well.
    connect(OpenBothChk, &QCheckBox::toggled, this, [this] { OpenBothChk_Click(); });
    connect(SaveBothChk, &QCheckBox::toggled, this, [this] { SaveBothChk_Click(); });
}

void OptionsTabs::buildMiscellaneous(QWidget* page)
{
    auto* images = new QGroupBox(QStringLiteral("Images to show in the Composer"), page);
    images->setGeometry(Twips::rect(120, 60, 4710, 1800));
    OptionImagesToShow = new QButtonGroup(this);
    const char* imageCaptions[] = {"Your selected controllers", "All Thrustmaster controllers",
                                   "Controllers relevant to the files that are open "};
    for (int i = 0; i < 3; ++i) {
        auto* option = new QRadioButton(QString::fromLatin1(imageCaptions[i]), images);
        option->setObjectName(Twips::indexed("OptionImagesToShow", i));
        option->setGeometry(Twips::rect(120, 330 + 420 * i, 4530, 300));
        // The id is the number kept in ComposerImages: fill() looks the button up by it and the
        // handler stores it.
        OptionImagesToShow->addButton(option, i);
        OptionImagesToShowButtons[i] = option;
    }
    // Selected before the group is connected, so nothing is stored. It remains the choice when
    // fill() finds no button for the stored number.
    OptionImagesToShowButtons[0]->setChecked(true);

    // The frame's caption is longer than the room beside the pictures' frame: it wraps inside the frame.
    auto* startup = new QGroupBox(page);
    startup->setGeometry(Twips::rect(4950, 60, 2865, 1800));
    label(startup, "Startup options - (only apply when Tarvy loads)", Twips::rect(120, 45, 2625, 480));
    // Wrappable first, then flat, then the gradient.
    CheckFlattenToolbar[2] = checkBox(startup, Twips::indexed("CheckFlattenToolbar", 2), "Toolbar is wrappable",
                                      Twips::rect(120, 510, 2625, 255));
    CheckFlattenToolbar[0] = checkBox(startup, Twips::indexed("CheckFlattenToolbar", 0), "Flatten toolbar",
                                      Twips::rect(120, 765, 2625, 255));
    CheckFlattenToolbar[1] =
        checkBox(startup, Twips::indexed("CheckFlattenToolbar", 1),
                 "Apply colour gradient (don't bother selecting with Windows '98)", Twips::rect(120, 1020, 2625, 735), true);

    auto* misc = new QGroupBox(QStringLiteral("Miscellaneous options"), page);
    misc->setGeometry(Twips::rect(120, 1920, 7695, 1620));
    const struct {
        QCheckBox** box;
        const char* name;
        const char* caption;
    } column[] = {
        {&CheckMinimiseAll, "CheckMinimiseAll", "Minimise all Tarvik Two Pro windows with Tarvy"},
        {&CheckShowTooltips, "CheckShowTooltips", "Show ToolTips"},
        {&CheckIdentify, "CheckIdentify", "Identify macros used in joystick file "},
        {&CheckExtraToolbar, "CheckExtraToolbar", "Show extra toolbar buttons"},
        {&CheckDisableCalibrate, "CheckDisableCalibrate", "Disable Calibrate Controllers menu"},
        {&CheckUseTCA, "CheckUseTCA", "Show throttle and rudder with joystick analyser"},
    };
    // Each row holds the address of the member that receives its box, so the loop's limit has to
    // match the number of rows. The sixth box starts at 240 + 225 * 5 = 1365 twips and ends at
    // 1590, just inside the frame's 1620.
    for (int i = 0; i < 6; ++i)
        *column[i].box = checkBox(misc, QLatin1String(column[i].name), column[i].caption,
                                  Twips::rect(120, 240 + 225 * i, 4800, 225));
    auto* divider = new QFrame(misc);
    divider->setFrameShape(QFrame::VLine);
    divider->setFrameShadow(QFrame::Sunken);
    divider->setGeometry(Twips::rect(5010, 180, 30, 1440));
    label(misc, "Games menu text", Twips::rect(5130, 180, 2445, 255));
    ComboGamesCaption = new QComboBox(misc);
    ComboGamesCaption->setObjectName(QStringLiteral("ComboGamesCaption"));
    ComboGamesCaption->setEditable(true);
    // Enter in an editable combo box would otherwise add the typed text to the list; here a
    // caption of the user's own stays in the edit field only.
    ComboGamesCaption->setInsertPolicy(QComboBox::NoInsert);
    ComboGamesCaption->setGeometry(Twips::rect(5130, 435, 2445, 330));
    label(misc, "Default delay value for Editor's DLY button", Twips::rect(5130, 750, 1740, 675))
        ->setObjectName(Twips::indexed("Label19", 0));
    DLYText = numberBox(misc, "DLYText", "60", Twips::rect(6930, 915, 645, 330));
    WavPlay = checkBox(misc, QStringLiteral("WavPlay"), "Wav file is enabled", Twips::rect(5130, 1395, 2445, 240));
    // The box stands right of its caption.
    WavPlay->setLayoutDirection(Qt::RightToLeft);
    // Hidden until fill() learns whether the wav file was found. The box is loaded and committed
    // even while hidden, so the stored setting survives.
    WavPlay->setVisible(false);

    connect(DLYText, &TextBox::textChanged, this, [this] { DLYText_Change(); });
    connect(CheckShowTooltips, &QCheckBox::toggled, this, [this] { CheckShowTooltips_Click(); });
    connect(CheckIdentify, &QCheckBox::toggled, this, [this] { CheckIdentify_Click(); });
    // A new choice raises this signal twice, once for the button going off and once for the one
    // coming on. Only the second carries the index to store.
    connect(OptionImagesToShow, &QButtonGroup::idToggled, this, [this](int id, bool on) {
        if (on)
            OptionImagesToShow_Click(id);
    });
}

// ---- Loading and closing ----

void OptionsTabs::fill()
{
    // This refers to the live options, not a copy: handlers run by the lines below write into the
    // same object, each storing the value just shown after its rule has been applied.
    const Options& o = m_dialog.state().options;
    WavPlay->setChecked(o.PlayWavOnStartup == 1);
    // Goes through Text3_Change(), so a stored 0 is shown as "1" and becomes 1 in the options too.
    Text3->setText(QString::number(o.AutoSaveTime));
    // The captions are added without emptying the list, so this method is meant to run once for
    // each set of controls; a second run would list every caption twice.
    for (const char* caption : kGamesCaptions)
        ComboGamesCaption->addItem(QString::fromLatin1(caption));
    ComboGamesCaption->model()->sort(0);
    // The first item added to an empty combo box becomes the current one. Dropping it before the
    // text is set leaves no item chosen, so a stored caption that is not in the list can be shown.
    ComboGamesCaption->setCurrentIndex(-1);
    ComboGamesCaption->setEditText(o.GamesCaption);
    Check3[0]->setChecked(o.AutoSaveEnabled == 1);
    Check3[1]->setChecked(o.CreateBackup == 1);
    // This box and the next two start unticked, so a stored 1 toggles them and runs their
    // handlers, tooltip updates included; a stored 0 runs nothing.
    CheckShowTooltips->setChecked(o.OKtoShowToolTips == 1);
    OpenBothChk->setChecked(o.OpenBothOnToolbar == 1);
    SaveBothChk->setChecked(o.SaveBothOnToolbar == 1);
    CheckHighlightOnUndo->setChecked(o.HighlightLineOnUndo == 1);
    CheckExtraToolbar->setChecked(o.UseExtraButtons == 1);
    DLYText->setText(QString::number(o.DefaultDLYvalue));
    // button() gives null for a number that is no id, and the first option then stays selected.
    if (QAbstractButton* option = OptionImagesToShow->button(o.ComposerImages))
        option->setChecked(true);
    CheckUndoSave->setChecked(o.UndoClearOnSave == 1);
    TxtUndoLevels->setText(QString::number(o.UndoMax));
    CheckFlattenToolbar[0]->setChecked(o.FlatToolbar == 1);
    CheckFlattenToolbar[1]->setChecked(o.GradientEffect == 1);
    CheckFlattenToolbar[2]->setChecked(o.CanWrapToolbar == 1);
    CheckDisableCalibrate->setChecked(o.DisableCalibrateMenu == 1);
    CheckIdentify->setChecked(o.CheckIdentifyOK == 1);
    CheckUseTCA->setChecked(o.UseTCA == 1);
    CheckMinimiseAll->setChecked(o.MinimiseAll == 1);
    WavPlay->setVisible(m_dialog.state().dialogs.WavFileFound == 1);
}

// Tick boxes without a handler, such as CheckUndoSave and the three toolbar ones, reach the
// options only through this method or commitAfterCaption(). The values that handlers have already
// stored are read again from the controls.
void OptionsTabs::commitBeforeCaption()
{
    Options& o = m_dialog.state().options;
    o.PlayWavOnStartup = value(WavPlay);
    // The current minutes are passed in as the value to keep when the number in the box does not
    // fit 16 bits.
    o.AutoSaveTime = OptionRules::autoSaveAtClose(Text3->text(), o.AutoSaveTime);
    o.AutoSaveEnabled = value(Check3[0]);
    o.CreateBackup = value(Check3[1]);
    o.FlatToolbar = value(CheckFlattenToolbar[0]);
    o.GradientEffect = value(CheckFlattenToolbar[1]);
    o.CanWrapToolbar = value(CheckFlattenToolbar[2]);
    o.DisableCalibrateMenu = value(CheckDisableCalibrate);
    o.OpenBothOnToolbar = value(OpenBothChk);
    o.SaveBothOnToolbar = value(SaveBothChk);
    o.UndoClearOnSave = value(CheckUndoSave);
    // Typing cuts a fraction off and this rounds it: a box still showing "250.6" takes UndoMax
    // from 250 to 251. Once the box has been left it shows "250" and both agree.
    o.UndoMax = OptionRules::undoAtClose(TxtUndoLevels->text(), o.UndoMax);
    o.GamesCaption = OptionRules::gamesCaptionAtClose(ComboGamesCaption->currentText());
}

// DefaultDLYvalue and ComposerImages are in neither commit. Their handlers alone keep them up to
// date, so a dropped connection would lose the user's choice.
void OptionsTabs::commitAfterCaption()
{
    Options& o = m_dialog.state().options;
    o.CheckIdentifyOK = value(CheckIdentify);
    o.UseTCA = value(CheckUseTCA);
    o.MinimiseAll = value(CheckMinimiseAll);
    o.OKtoShowToolTips = value(CheckShowTooltips);
    o.HighlightLineOnUndo = value(CheckHighlightOnUndo);
    o.UseExtraButtons = value(CheckExtraToolbar);
}

// ---- Handlers ----

void OptionsTabs::Text3_Change()
{
    const OptionRules::AutoSaveChange c = OptionRules::autoSaveChanged(Text3->text());
    m_dialog.state().options.AutoSaveTime = c.AutoSaveTime;
    if (c.untickEnabled)
        Check3[0]->setChecked(false);
    // The minutes are already stored when the message appears, and the box still shows the number
    // the user typed; it is replaced after the message.
    if (c.tooLarge)
        m_dialog.prompts().message(QString::fromLatin1(kAutoSaveTooLarge), Prompts::OKOnly, Prompts::NoIcon,
                                   QStringLiteral("Tarvik Two"));
    if (c.text)
        Text3->setText(*c.text);
}

void OptionsTabs::Text3_LostFocus()
{
    // The new text goes through Text3_Change(), which stores the 10. A box that was emptied and
    // then left shows "10" again, but Check3[0] stays unticked, since the handler only ever
    // switches it off.
    if (const std::optional<QString> text = OptionRules::autoSaveLeft(Text3->text()))
        Text3->setText(*text);
}

// The box is left as typed, so a number can be entered digit by digit: on the way to "500" the "5"
// stores 10, "50" stores 50 and "500" stores 500.
void OptionsTabs::TxtUndoLevels_Change() { m_dialog.state().options.UndoMax = OptionRules::undoLevels(TxtUndoLevels->text()); }

void OptionsTabs::TxtUndoLevels_LostFocus()
{
    TxtUndoLevels_Change();
    // The box takes over the stored number, so an entry of "5" or of plain letters turns into "10"
    // only now.
    TxtUndoLevels->setText(QString::number(m_dialog.state().options.UndoMax));
}

// An emptied box or a "0" stores 60, while the box goes on showing what was typed.
void OptionsTabs::DLYText_Change() { m_dialog.state().options.DefaultDLYvalue = OptionRules::dlyValue(DLYText->text()); }

// Acts at once and asks nothing here; the dialog need not be closed first.
void OptionsTabs::Command11_Click() { m_dialog.host().DeleteUndosFromMemory(); }

void OptionsTabs::OpenBothChk_Click()
{
    // Stored before the call, so the host has the new setting when it renews the toolbar's tips.
    // SaveBothChk_Click() keeps the same order.
    m_dialog.state().options.OpenBothOnToolbar = value(OpenBothChk);
    m_dialog.host().UpdateToolBarOpenSaveTooltips();
}

void OptionsTabs::SaveBothChk_Click()
{
    m_dialog.state().options.SaveBothOnToolbar = value(SaveBothChk);
    m_dialog.host().UpdateToolBarOpenSaveTooltips();
}

void OptionsTabs::CheckShowTooltips_Click()
{
    // Raised on every click, also one back to what the opening showed: each window sets its tips again.
    AppState& s = m_dialog.state();
    TooltipsChangedFlags& f = s.tooltipsChanged;
    f.MumTooltipsChanged = f.EditorTooltipsChanged = f.ComposerTooltipsChanged = f.KestroTooltipsChanged =
        f.TemplateTooltipsChanged = 1;
    s.options.OKtoShowToolTips = value(CheckShowTooltips);
    // Comes last, so the five flags and the new setting are in place when the dialog renews its
    // own tips.
    m_dialog.UpdateTooltips();
}

void OptionsTabs::CheckIdentify_Click() { m_dialog.state().options.CheckIdentifyOK = value(CheckIdentify); }

// The index is one of the ids 0 to 2 given to the buttons, so the narrowing to 16 bits loses
// nothing.
void OptionsTabs::OptionImagesToShow_Click(int index) { m_dialog.state().options.ComposerImages = qint16(index); }
