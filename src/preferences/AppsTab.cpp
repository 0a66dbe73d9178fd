/*
 * Builds the page with the two default files and the custom app rows, and keeps its controls and
 * the dialog's settings in step. An edit goes from a control's signal to its _Change or _Click
 * handler, which stores the value in the state at once; for a row's name and path, applyUseRule
 * then decides whether its tick may stand. select() works the other way, from settings to boxes,
 * but fires the same signals, so the order in which it fills a row matters. A browse sets the text
 * of the boxes and lets their handlers store it.
 */
#include "preferences/AppsTab.h"

#include "platform/Prompts.h"
#include "platform/TextBox.h"
#include "platform/Twips.h"
#include "preferences/ListPage.h"
#include "preferences/Preferences.h"
#include "preferences/PreferencesHost.h"
#include "settings/AppState.h"

#include <QCheckBox>
#include <QFrame>
#include <QGroupBox>
#include <QLabel>
#include <QPushButton>

namespace {

// The Browse buttons' filters and status-bar prompts. A custom app may be any program or document.
constexpr const char* kAppFilter = "Executables (*.exe)|*.exe|Batch files (*.bat)|*.bat|Help files (*.hlp)|*.hlp|"
                                   "Control panel applets (*.cpl)|*.cpl|All files (*.*)|*.*";
// Label and patterns alternate, parted by bars; the patterns of one label are parted by
// semicolons.
constexpr const char* kImageFilter = "Picture files|*.bmp;*.jpg;*.gif;*.wmf|All files (*.*)|*.*";
constexpr const char* kTextFilter = "Text files|*.txt;*.rtf;*.ini;*.bat|All files (*.*)|*.*";
constexpr const char* kImagePrompt = "Locate image file";
constexpr const char* kTextPrompt = "Locate text file";

} // namespace

// The page is the parent of this object and of the controls built on it, so Qt deletes them with
// it and the raw pointers need no delete.
AppsTab::AppsTab(Preferences& dialog, QWidget* page) : QObject(page), m_dialog(dialog)
{
    buildControls(page);
}

void AppsTab::buildControls(QWidget* page)
{
    const auto caption = [](QWidget* parent, const char* text, QRect place) {
        auto* l = new QLabel(QString::fromLatin1(text), parent);
        l->setWordWrap(true);
        l->setGeometry(place);
        return l;
    };
    const auto box = [](QWidget* parent, const QString& name, QRect place) {
        auto* b = new TextBox(parent);
        b->setObjectName(name);
        b->setGeometry(place);
        return b;
    };
    const auto button = [](QWidget* parent, const QString& name, QRect place) {
        auto* b = new QPushButton(QStringLiteral("Browse ..."), parent);
        b->setObjectName(name);
        // In a QDialog a push button is auto-default unless told otherwise, and Enter could then
        // press a Browse button.
        b->setAutoDefault(false);
        b->setGeometry(place);
        return b;
    };
    // The places of the layout, the tab strip's height taken off.
    caption(page, "Default image for Image Viewer", Twips::rect(120, 45, 1650, 675))->setObjectName(QStringLiteral("Label4(1)"));
    Text5 = box(page, QStringLiteral("Text5"), Twips::rect(1800, 180, 4560, 375));
    Command5 = button(page, QStringLiteral("Command5"), Twips::rect(6480, 180, 1215, 375));
    caption(page, "Default file for Template Editor", Twips::rect(120, 645, 1650, 675))->setObjectName(QStringLiteral("Label7"));
    Text6 = box(page, QStringLiteral("Text6"), Twips::rect(1800, 780, 4560, 375));
    Command7 = button(page, QStringLiteral("Command7"), Twips::rect(6480, 780, 1215, 375));

    auto* frame = new QGroupBox(QStringLiteral("Custom apps"), page);
    frame->setObjectName(QStringLiteral("Frame3"));
    frame->setGeometry(Twips::rect(240, 1320, 7455, 2055));
    caption(frame, "Name", Twips::rect(540, 270, 900, 240))->setObjectName(QStringLiteral("Label12"));
    caption(frame, "Path", Twips::rect(3660, 270, 900, 240))->setObjectName(QStringLiteral("Label13"));
    caption(frame, "Use", Twips::rect(7050, 270, 390, 240))->setObjectName(QStringLiteral("Label14"));
    for (int x : {7020, 1620}) {
        auto* line = new QFrame(frame);
        line->setObjectName(Twips::indexed("Line1", x == 1620 ? 1 : 0));
        line->setFrameShape(QFrame::VLine);
        line->setFrameShadow(QFrame::Sunken);
        line->setGeometry(Twips::rect(x - 15, 180, 30, 1800));
    }
    for (int i = 0; i < kRows; ++i) {
        // Rows are 360 apart and the boxes 315 high: row 0 starts at 540, row 3 at 1620 and ends
        // at 1935, inside the frame's 2055.
        const int top = 540 + 360 * i;
        CustomAppNameText[i] = box(frame, Twips::indexed("CustomAppNameText", i), Twips::rect(120, top, 1455, 315));
        CustomAppPathText[i] = box(frame, Twips::indexed("CustomAppPathText", i), Twips::rect(1680, top, 4050, 315));
        CustomAppPathBrowse[i] = button(frame, Twips::indexed("CustomAppPathBrowse", i), Twips::rect(5805, top, 1110, 315));
        CustomAppPathUse[i] = new QCheckBox(frame);
        CustomAppPathUse[i]->setObjectName(Twips::indexed("CustomAppPathUse", i));
        CustomAppPathUse[i]->setGeometry(Twips::rect(7140, top + 15, 285, 285));
        // A new row is empty, so its tick starts out of reach; applyUseRule enables it once name
        // and path allow.
        CustomAppPathUse[i]->setEnabled(false);

        // Connected only when the row's controls exist, as applyUseRule reads both text boxes and
        // sets the tick whichever box changed. The lambdas copy i, so each keeps its own row.
        connect(CustomAppNameText[i], &TextBox::textChanged, this, [this, i] { CustomAppNameText_Change(i); });
        connect(CustomAppPathText[i], &TextBox::textChanged, this, [this, i] { CustomAppPathText_Change(i); });
        connect(CustomAppPathUse[i], &QCheckBox::toggled, this, [this, i] { CustomAppPathUse_Click(i); });
        connect(CustomAppPathBrowse[i], &QPushButton::clicked, this,
                [this, i] { record("CustomAppPathBrowse_Click", CustomAppPathBrowse_Click(i)); });
    }
    connect(Text5, &TextBox::textChanged, this, [this] { Text5_Change(); });
    connect(Text6, &TextBox::textChanged, this, [this] { Text6_Change(); });
    connect(Command5, &QPushButton::clicked, this, [this] { record("Command5_Click", Command5_Click()); });
    connect(Command7, &QPushButton::clicked, this, [this] { record("Command7_Click", Command7_Click()); });
}

void AppsTab::record(const char* tag, const StepResult& result) { recordHandler(m_dialog.state(), tag, result); }

void AppsTab::select()
{
    // A reference to the live settings, not a copy: the handlers write to them while the boxes are
    // being filled.
    const AppState& s = m_dialog.state();
    // Paths keep their case.
    Text5->setText(s.fileLocations.ImageFilePath);
    Text6->setText(s.fileLocations.TextFilePath);
    const CustomApps& apps = s.customApps;
    for (int i = 0; i < kRows; ++i) {
        // On a first filling the path box is still empty here, so applyUseRule refuses the row.
        // The tick is already clear then, so no toggled signal comes and the stored flag is not
        // overwritten before it is read below.
        CustomAppNameText[i]->setText(apps.CustomAppNames[i]);
        CustomAppPathText[i]->setText(apps.CustomAppPaths[i]);
        // The tick last, once the rule has looked at the name and the path.
        CustomAppPathUse[i]->setChecked(apps.CustomAppUseFlags[i] != 0);
    }
    m_filled = true;
}

// ---- Handlers ----

void AppsTab::CustomAppNameText_Change(int i)
{
    m_dialog.state().customApps.CustomAppNames[i] = CustomAppNameText[i]->text();
    applyUseRule(i);
}

void AppsTab::CustomAppPathText_Change(int i)
{
    m_dialog.state().customApps.CustomAppPaths[i] = CustomAppPathText[i]->text();
    applyUseRule(i);
}

// Takes a tick away but does not give one back. Emptying the path of a ticked row unticks it, and
// the toggled signal stores 0; typing a path again only enables the box, and the user has to tick
// it anew.
void AppsTab::applyUseRule(int i)
{
    const bool allowed = AppsRules::useAllowed(CustomAppNameText[i]->text(), CustomAppPathText[i]->text());
    if (!allowed)
        CustomAppPathUse[i]->setChecked(false); // its click stores 0
    CustomAppPathUse[i]->setEnabled(allowed);
}

// No control panel applets or help viewer here to put in front of a path: a tick is just a tick.
void AppsTab::CustomAppPathUse_Click(int i)
{
    m_dialog.state().customApps.CustomAppUseFlags[i] = CustomAppPathUse[i]->isChecked() ? 1 : 0;
}

// Without a chosen path the row stays as it was and the dialog's result is handed back. Otherwise
// each setText runs its change handler, which stores the text and applies the use rule, so neither
// is done here.
StepResult AppsTab::CustomAppPathBrowse_Click(int i)
{
    const Browsed chosen = browseForFile(m_dialog, QString::fromLatin1(kAppFilter), true);
    if (!chosen.path)
        return chosen.result;
    CustomAppPathText[i]->setText(*chosen.path);
    CustomAppNameText[i]->setText(AppsRules::nameAfterBrowse(CustomAppNameText[i]->text(), *chosen.path));
    return StepResult();
}

void AppsTab::Text5_Change() { m_dialog.state().fileLocations.ImageFilePath = Text5->text(); }

void AppsTab::Text6_Change() { m_dialog.state().fileLocations.TextFilePath = Text6->text(); }

StepResult AppsTab::Command5_Click()
{
    return browseDefault(m_dialog.state().fileLocations.ImageFilePath, Text5, kImageFilter, kImagePrompt);
}

StepResult AppsTab::Command7_Click()
{
    return browseDefault(m_dialog.state().fileLocations.TextFilePath, Text6, kTextFilter, kTextPrompt);
}

// `value` refers to the setting itself. It is assigned directly because setText emits no signal
// when the box already shows the same text; when the text does differ, the box's handler stores
// the same path once more.
StepResult AppsTab::browseDefault(QString& value, TextBox* box, const char* filter, const char* prompt)
{
    // The prompt stays until the next status message, also after a cancel.
    m_dialog.host().setPanelText(QString::fromLatin1(prompt));
    const Browsed chosen = browseForFile(m_dialog, QString::fromLatin1(filter));
    if (!chosen.path)
        return chosen.result;
    value = *chosen.path;
    box->setText(*chosen.path);
    return StepResult();
}
