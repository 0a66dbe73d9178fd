/*
 * Runs the title dialog from opening to the insertion of its block in the editor. The constructor
 * builds the controls, reads the author's name and registers the window, so that showTitle can
 * find a dialog already open instead of making a second one. Form_Activate fills the boxes from
 * the editor, the hardware settings and the date. OK gathers the boxes into fields and hands the
 * lines of TitleBlock::block to the editor, while Cancel inserts nothing. Both then pass through
 * done, where Form_Unload stores a changed author's name once.
 */
#include "templates/TitleForm.h"

#include "document/InsertionPlan.h"
#include "platform/files/IniFile.h"
#include "platform/OneLineText.h"
#include "platform/RichTextBox.h"
#include "platform/TextBox.h"
#include "platform/Twips.h"
#include "platform/desktop/DesktopKeyboard.h"
#include "settings/AppState.h"
#include "settings/SettingsKeys.h"
#include "templates/TitleBlock.h"
#include "templates/TitleEditor.h"

#include <QLabel>
#include <QLocale>
#include <QPlainTextEdit>
#include <QPushButton>

namespace {

const QString kSection = QLatin1String(Settings::kMiscellaneous);
const QString kNameKey = QStringLiteral("ValidUser");
const QString kUnknownUser = QStringLiteral("User unknown");

// Each box with its label: the label's caption and the box's top, in twips.
struct Field {
    const char* caption;
    int top;
};
constexpr Field kFields[5] = {
    {"File name", 240}, {"The program it's for", 720}, {"Your name", 1200}, {"Last modified", 1680},
    {"Hardware supported", 2160},
};
constexpr int kBoxLeft = 1740;
constexpr int kBoxWidth = 2595;
constexpr int kBoxHeight = 345;
constexpr int kLabelLeft = 240;
constexpr int kLabelRise = 60; // a label reaches this far above and below its box

} // namespace

Title::Title(AppState& state, TitleEditor& editor, QWidget* parent, std::function<QDate()> today)
    : SmallDialog(parent, 4680, 5535), m_state(state), m_editor(editor), m_today(std::move(today))
{
    // Calling an empty std::function throws, so the clock stands in before Form_Activate can ask
    // for the date.
    if (!m_today)
        m_today = [] { return QDate::currentDate(); };
    setObjectName(QStringLiteral("Title"));
    // The dialog deletes itself as it closes, so it has to be created with new and no pointer to
    // it may be used afterwards.
    setAttribute(Qt::WA_DeleteOnClose);
    setWindowTitle(QStringLiteral("Title"));
    build();
    // Load: the author's name as the settings file holds it.
    GetPersonsName();
    // PersonsName keeps the text as read, and Form_Unload compares the box with it to decide
    // whether to write.
    Text3()->setText(PersonsName);
    m_state.windows.setLoaded(ToolWindow::Title, this);
}

Title::~Title()
{
    // Covers a dialog destroyed without being closed. Text3 can still be read here because Qt
    // deletes the child widgets later, in the base class's destructor.
    Form_Unload();
    m_state.windows.setUnloaded(ToolWindow::Title, this);
}

void Title::build()
{
    for (int i = 0; i < 5; ++i) {
        const Field& f = kFields[i];
        Label[size_t(i)] = new QLabel(QLatin1String(f.caption), this);
        Text[size_t(i)] = new TextBox(this);
        OneLineText::keep(Text[size_t(i)]);
        Label[size_t(i)]->setObjectName(QStringLiteral("Label%1").arg(i + 1));
        Text[size_t(i)]->setObjectName(QStringLiteral("Text%1").arg(i + 1));
        Twips::placeTwips(Text[size_t(i)], kBoxLeft, f.top, kBoxWidth, kBoxHeight);
        // Two lines beside the box where the caption is wider than its column in this desktop's font.
        Label[size_t(i)]->setWordWrap(true);
        // The label starts 60 above its box and is 345 + 120 = 465 high, which leaves room for a
        // second line. Its width is 1740 - 240 - 60 = 1440, so it stops 60 short of the box.
        Twips::placeTwips(Label[size_t(i)], kLabelLeft, f.top - kLabelRise, kBoxLeft - kLabelLeft - 60,
                          kBoxHeight + 2 * kLabelRise);
        Label[size_t(i)]->setBuddy(Text[size_t(i)]);
    }
    Label[5] = new QLabel(QStringLiteral("Comments (eg. your e-mail address, layout rationale etc.)"), this);
    Label[5]->setObjectName(QStringLiteral("Label6"));
    Label[5]->setWordWrap(true);
    Label[5]->setAlignment(Qt::AlignLeft | Qt::AlignBottom);
    // Aligned to the bottom, the caption ends at 2520 + 465 = 2985, just above the comments box at
    // 3000.
    Twips::placeTwips(Label[5], kLabelLeft, 2520, 4680 - 2 * kLabelLeft, 465);
    RichTextBox1 = new RichTextBox(this);
    RichTextBox1->setObjectName(QStringLiteral("RichTextBox1"));
    Twips::placeTwips(RichTextBox1, 60, 3000, 4515, 1935);
    // Each line typed stays one line of the box.
    RichTextBox1->editor()->setLineWrapMode(QPlainTextEdit::NoWrap);
    RichTextBox1->editor()->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    RichTextBox1->editor()->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    // Taking the focus selects the whole comment, so typing replaces it. The start is set first
    // because the length counts from it.
    connect(RichTextBox1, &RichTextBox::GotFocus, this, [this] {
        RichTextBox1->setSelStart(0);
        RichTextBox1->setSelLength(RichTextBox1->TextLength());
    });

    Command2 = new QPushButton(QStringLiteral("Cancel"), this);
    Command1 = new QPushButton(QStringLiteral("OK"), this);
    name({{Command2, "Command2"}, {Command1, "Command1"}});
    Twips::placeTwips(Command2, 240, 5040, 1095, 375);
    Twips::placeTwips(Command1, 3360, 5040, 1095, 375);
    makeDefault(Command1, {Command2});
    connect(Command1, &QPushButton::clicked, this, &Title::Command1_Click);
    connect(Command2, &QPushButton::clicked, this, &Title::Command2_Click);
}

void Title::showTitle(AppState& state, TitleEditor& editor, bool modal, QWidget* parent, std::function<QDate()> today)
{
    // A dialog already open keeps its own editor, parent and date source; the arguments of this
    // call, modal included, have no effect on it.
    if (auto* shown = state.windows.find<Title>(ToolWindow::Title)) {
        showNormalInFront(shown);
        return;
    }
    auto* dialog = new Title(state, editor, parent, std::move(today));
    if (modal) {
        dialog->exec(); // deletes it when it closes
        return;
    }
    showNormalInFront(dialog);
}

void Title::GetHardwareNames()
{
    const Hardware& h = m_state.hardware;
    HardwareNames = TitleBlock::GetHardwareNames(h.JoyName, h.ThrottleName, h.RudderName);
}

void Title::Form_Activate()
{
    // Command1_Click hides the dialog before it moves the focus, and an activation arriving then
    // must not refill the boxes or take the focus back.
    if (!isVisible())
        return;
    // A selected tab other than 1 counts as tab 2. The file name, hardware and date are set anew
    // at each run, replacing what was typed there, while the program is filled in only when its
    // box is empty.
    Text1()->setText(m_editor.tabCaption(m_editor.selectedTab() == 1 ? 1 : 2));
    GetHardwareNames();
    Text5()->setText(HardwareNames);
    Text5()->home(false);
    if (Text2()->text().isEmpty())
        Text2()->setText(QStringLiteral("eg. F22 ADF"));
    Text4()->setText(QLocale::system().toString(m_today(), QLocale::LongFormat));
    Text4()->home(false); // its start in view
    // The hardware line is empty only when the stick, throttle and rudder values all lie outside
    // their tables; then an example is shown.
    if (Text5()->text().isEmpty())
        Text5()->setText(QStringLiteral("eg. F22 Pro and TQS"));
    // The box selects its whole text as it takes the focus.
    if (Text1()->hasFocus())
        Text1()->selectAll();
    else
        Text1()->setFocus(Qt::OtherFocusReason);
}

void Title::Command1_Click()
{
    // A protected document takes nothing: the dialog stays with what the user wrote (panel 1 says why).
    if (m_editor.refuses())
        return;
    // The texts are copied out while the dialog is still open, so what follows works from fields
    // and no longer from the boxes.
    TitleBlock::Fields fields{Text1()->text(), Text2()->text(), Text3()->text(),
                              Text4()->text(), Text5()->text(), RichTextBox1->Text()};
    hide();
    m_editor.focusEditor();
    const ColourScheme& colours = m_state.colours;
    // The Rem colour applies only when coloured insertion is switched on; otherwise the block goes
    // in as plain text.
    const qint32 colour = colours.InsertWithColour != 0 ? colours.RemStatements : PlainTextColour;
    m_editor.insertAtTop(TitleBlock::block(fields), colour);
    m_editor.focusEditor();
    accept();
}

// Cancel gives up the block but not the author's name: reject leads to done, which stores a
// changed name just as OK does.
void Title::Command2_Click() { reject(); }

void Title::done(int result)
{
    Form_Unload();
    QDialog::done(result);
}

void Title::GetPersonsName()
{
    // Read whole, as every settings value is.
    PersonsName = IniFile(m_state.IniFilePath).readString(kSection, kNameKey, kUnknownUser);
}

void Title::SaveThePersonsName()
{
    // The option in memory and the settings file get the same text, so the running program sees
    // the new name without reading the file again.
    m_state.options.ValidUser = Text3()->text();
    IniFile(m_state.IniFilePath).writeString(kSection, kNameKey, m_state.options.ValidUser);
}

void Title::Form_Unload()
{
    if (m_unloaded)
        return;
    // Closing runs this from done and again from the destructor; the flag, set before any writing,
    // makes the second run do nothing.
    m_unloaded = true;
    // An exact comparison: a change of case is a change of name.
    if (Text3()->text() != PersonsName)
        SaveThePersonsName();
}
