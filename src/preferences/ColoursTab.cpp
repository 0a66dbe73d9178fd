#include "preferences/ColoursTab.h"

#include "platform/files/IniFile.h"
#include "platform/Prompts.h"
#include "platform/RichTextBox.h"
#include "platform/StepResult.h"
#include "platform/Twips.h"
#include "preferences/Preferences.h"
#include "preferences/PreferencesHost.h"
#include "settings/AppState.h"
#include "settings/SettingsKeys.h"

#include <QCheckBox>
#include <QListWidget>
#include <QPushButton>
#include <QSignalBlocker>
#include <QTabWidget>
#include <QVBoxLayout>

#include <algorithm>
#include <cmath>
#include <limits>

using namespace PreviewColouring;

namespace {

// The item selected in a list of one selection, or nullptr.
const QListWidgetItem* selectedItem(const QListWidget* list)
{
    const QList<QListWidgetItem*> items = list->selectedItems();
    return items.isEmpty() ? nullptr : items.first();
}

// The places of the tab's controls are measured from the top of the tab control, its tab strip included;
// the page begins below the strip.
constexpr int kStrip = 360;

QRect onPage(int left, int top, int width, int height) { return Twips::rect(left, top - kStrip, width, height); }

constexpr Pane kPanes[] = {Pane::Joystick, Pane::Macro};

DocKind documentOf(Pane pane) { return pane == Pane::Joystick ? DocKind::Joystick : DocKind::Macro; }

void selectAll(RichTextBox* box)
{
    box->setSelStart(0);
    box->setSelLength(box->TextLength());
}

} // namespace

ColoursTab::ColoursTab(Preferences& dialog, QWidget* page) : QObject(page), m_dialog(dialog) { buildControls(page); }

void ColoursTab::buildControls(QWidget* page)
{
    List1 = new QListWidget(page);
    List1->setObjectName(QStringLiteral("List1"));
    List1->setGeometry(onPage(120, 480, 2295, 1860));
    List1->setSortingEnabled(true);

    CheckBox1 = new QCheckBox(QStringLiteral("&Apply when opening files"), page);
    CheckBox1->setObjectName(QStringLiteral("CheckBox1"));
    CheckBox1->setGeometry(onPage(120, 2400, 2175, 255));

    SSTab2 = new QTabWidget(page);
    SSTab2->setObjectName(QStringLiteral("SSTab2"));
    SSTab2->setGeometry(onPage(2580, 480, 5175, 3375));
    const auto samplePage = [this](const char* caption, const char* name) {
        auto* holder = new QWidget;
        auto* layout = new QVBoxLayout(holder);
        layout->setContentsMargins(4, 4, 4, 4);
        auto* box = new RichTextBox(holder);
        box->setObjectName(QLatin1String(name));
        // The samples are there to be looked at: the passes are shown on them as they stand.
        box->setLocked(true);
        layout->addWidget(box);
        SSTab2->addTab(holder, QString::fromLatin1(caption));
        return box;
    };
    ExampleJoystickText = samplePage("&Joystick file", "ExampleJoystickText");
    ExampleMacroText = samplePage("&Macro file", "ExampleMacroText");

    Command18 = new QPushButton(QStringLiteral("&Change font"), page);
    Command18->setObjectName(QStringLiteral("Command18"));
    Command18->setAutoDefault(false);
    Command18->setGeometry(onPage(510, 2760, 1335, 375));

    CheckFixedPitch = new QCheckBox(QStringLiteral("&Show fixed pitch fonts only"), page);
    CheckFixedPitch->setObjectName(QStringLiteral("CheckFixedPitch"));
    CheckFixedPitch->setGeometry(onPage(120, 3240, 2265, 225));

    Command17 = new QPushButton(QStringLiteral("&Tip: fixed pitch fonts"), page);
    Command17->setObjectName(QStringLiteral("Command17"));
    Command17->setAutoDefault(false);
    Command17->setGeometry(onPage(330, 3540, 1695, 345));

    fitCaptions();

    // A selection by the mouse or the arrow keys; the focus coming to the list selects nothing. The colour
    // dialog opens after the selection has been made, not inside the list's own signal, so the list has
    // finished with the click or key that selected the item.
    connect(List1, &QListWidget::itemSelectionChanged, this,
            [this] { List1_Click(); }, Qt::QueuedConnection);
    connect(CheckBox1, &QCheckBox::toggled, this, [this] { CheckBox1_Click(); });
    connect(Command17, &QPushButton::clicked, this, [this] { Command17_Click(); });
    connect(Command18, &QPushButton::clicked, this, [this] { DoTheFonts(); });
}

void ColoursTab::fitCaptions()
{
    // The places were measured for a narrower font than this desktop's: a control whose caption does not
    // fit is widened to it, a button about its middle, and the samples give up the room the column takes.
    const int columnLeft = List1->geometry().left();
    int columnRight = List1->geometry().right();
    for (QWidget* w : std::initializer_list<QWidget*>{CheckBox1, Command18, CheckFixedPitch, Command17}) {
        QRect place = w->geometry();
        const int need = w->sizeHint().width();
        if (need > place.width()) {
            const int left = qobject_cast<QPushButton*>(w) ? place.center().x() - need / 2 : place.left();
            place = QRect(std::max(left, columnLeft), place.top(), need, place.height());
            w->setGeometry(place);
        }
        columnRight = std::max(columnRight, place.right());
    }
    QRect samples = SSTab2->geometry();
    const int gap = samples.left() - List1->geometry().right();
    samples.setLeft(std::max(samples.left(), columnRight + gap));
    SSTab2->setGeometry(samples);
}


RichTextBox* ColoursTab::pane(Pane pane) const
{
    return pane == Pane::Joystick ? ExampleJoystickText : ExampleMacroText;
}

// ---- Filling and colouring ----

void ColoursTab::AddColourTabStuff()
{
    const ColourScheme& c = m_dialog.state().colours;
    CheckBox1->setChecked(c.ApplyColoursOnFileOpen != 0);
    {
        // Filling is no choice of the user's: no colour dialog comes of it.
        const QSignalBlocker blocker(List1);
        List1->clear();
        for (const Element& e : kElements)
            List1->addItem(QString::fromLatin1(e.text));
        List1->setCurrentRow(-1);
    }
    for (Pane p : kPanes)
        fillPane(p);
}

void ColoursTab::fillPane(Pane p)
{
    const ColourScheme& c = m_dialog.state().colours;
    RichTextBox* box = pane(p);
    box->setBackColor(winColour(c.*background(p)));
    box->setText(sample(p));
    selectAll(box);
    const StoredTextFont font = c.textFont();
    box->setSelFontName(font.name);
    box->setSelFontSize(font.pointSize);
    box->setSelBold(font.bold);
    box->setSelStart(0);
    colourPane(p);
}

void ColoursTab::ColourJoy() { colourPane(Pane::Joystick); }

void ColoursTab::ColourMac() { colourPane(Pane::Macro); }

void ColoursTab::colourPane(Pane p)
{
    const ColourScheme& c = m_dialog.state().colours;
    RichTextBox* box = pane(p);
    box->setBackColor(winColour(c.*background(p)));
    selectAll(box);
    box->setSelColor(Qt::black);
    box->setSelStart(0);
    paint(box, paintRuns(box->Text(), passes(p)));
    box->setSelStart(0);
}

void ColoursTab::paint(RichTextBox* box, const std::vector<Run>& runs)
{
    const ColourScheme& c = m_dialog.state().colours;
    for (const Run& r : runs) {
        box->setSelStart(r.start);
        box->setSelLength(r.length);
        box->setSelColor(winColour(c.*r.setting));
    }
}

void ColoursTab::paintPasses(Pane p, Setting setting)
{
    RichTextBox* box = pane(p);
    const std::vector<Pass> own = passesOf(passes(p), setting);
    paint(box, paintRuns(box->Text(), own));
}

void ColoursTab::select() { SSTab2->setCurrentIndex(0); }

// ---- The colour elements ----

void ColoursTab::List1_Click()
{
    const QListWidgetItem* item = selectedItem(List1);
    if (!item)
        return;
    SelectedElement = item->text();
    const Element* e = element(SelectedElement);
    if (!e)
        return;
    SelectedColour = m_dialog.state().colours.*(e->setting);
    if (e->tab != kNoTab)
        SSTab2->setCurrentIndex(e->tab);
    const std::optional<QColor> chosen = m_dialog.prompts().chooseColour(winColour(SelectedColour));
    // Cancel: nothing changes; the sample brought to the front stays there.
    if (!chosen)
        return;
    if (const QListWidgetItem* now = selectedItem(List1))
        SelectedElement = now->text();
    SelectedColour = winColour(*chosen);
    ApplyColour();
}

void ColoursTab::ApplyColour()
{
    AppState& s = m_dialog.state();
    if (const Element* e = element(SelectedElement)) {
        s.colours.*(e->setting) = SelectedColour;
        for (Pane p : kPanes) {
            if (!(p == Pane::Joystick ? e->joystickPane : e->macroPane))
                continue;
            if (e->setting == background(p)) {
                // The editor's document box takes the background too; its text and history stay as they are.
                pane(p)->setBackColor(winColour(SelectedColour));
                m_dialog.host().setDocumentBackground(documentOf(p), winColour(SelectedColour));
            } else {
                paintPasses(p, e->setting);
            }
        }
    }
    ExampleJoystickText->setSelStart(0);
    ExampleMacroText->setSelStart(0);
}

// ---- The switch, the tip and the font ----

void ColoursTab::CheckBox1_Click() { m_dialog.state().colours.ApplyColoursOnFileOpen = CheckBox1->isChecked() ? 1 : 0; }

void ColoursTab::Command17_Click()
{
    m_dialog.prompts().message(QStringLiteral("If you want all your slash modifiers to line up as they do in Notepad, "
                                              "choose a fixed pitch font, like Courier New."),
                               Prompts::OKOnly, Prompts::Information, QStringLiteral("Lining up slash modifiers"));
}

qint16 wholePoints(double points)
{
    // nearbyint rounds to the nearest, a half to the even neighbour, in the default rounding mode.
    const double whole = std::nearbyint(points);
    return qint16(std::clamp(whole, 1.0, double(std::numeric_limits<qint16>::max())));
}

void ColoursTab::DoTheFonts()
{
    ColourScheme& c = m_dialog.state().colours;
    // The size and style are not the settings': the dialog starts at 8 points regular in each opening,
    // then where it was left.
    QFont initial = m_lastFont.value_or(QFont(c.TextFontName, 8, QFont::Normal, false));
    initial.setFamily(c.TextFontName);
    const std::optional<QFont> chosen = m_dialog.prompts().chooseFont(initial, CheckFixedPitch->isChecked());
    if (!chosen)
        return;
    m_lastFont = *chosen;
    for (Pane p : kPanes) {
        RichTextBox* box = pane(p);
        selectAll(box);
        c.TextFontName = chosen->family();
        box->setSelFontName(c.TextFontName);
        if (chosen->pointSizeF() > 0)
            c.TextFontSize = wholePoints(chosen->pointSizeF());
        box->setSelFontSize(c.TextFontSize);
        // Bold alone: an italic style is not part of the text font.
        c.TextFontBold = chosen->bold() ? -1 : 0;
        box->setSelBold(c.TextFontBold != 0);
        box->setSelStart(0);
    }
    m_dialog.state().changeFlags.FontChanged = 1;
    m_dialog.state().changeFlags.TemplateFontChanged = 1;
}

// ---- Saving ----

void SaveColourScheme(AppState& state)
{
    const char* const tag = "PREFS SaveColourScheme";
    const QString section = QLatin1String(Settings::kColours);
    const ColourScheme& c = state.colours;
    IniFile ini = state.ini();
    IniFile::Batch batch(ini);
    // Every number plain, without the blank most keys of the file carry.
    const auto number = [&](const char* key, long long value) {
        checkStep(state.lastError, tag,
                  StepResult::check(ini.writeNumber(section, QLatin1String(key), value, false),
                                    QStringLiteral("%1 was not written").arg(QLatin1String(key))));
    };
    const auto text = [&](const char* key, const QString& value) {
        checkStep(state.lastError, tag,
                  StepResult::check(ini.writeString(section, QLatin1String(key), value),
                                    QStringLiteral("%1 was not written").arg(QLatin1String(key))));
    };
    // The seven colours in the order the first run writes them.
    for (const Settings::DefaultColour& colour : Settings::kDefaultColours)
        number(colour.key, c.*colour.member);
    text("vbblack", QStringLiteral("0"));
    text("TextFontName", c.TextFontName);
    number("TextFontSize", c.TextFontSize);
    number("TextFontBold", c.TextFontBold);
    number("ApplyColoursOnFileOpen", c.ApplyColoursOnFileOpen);
    checkStep(state.lastError, tag,
              StepResult::check(batch.commit(), QStringLiteral("Could not write ") + ini.path()));
    emit state.changed.colours();
}
