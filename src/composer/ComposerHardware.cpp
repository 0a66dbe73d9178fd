/*
 * Shows the controllers as pictures with clickable labels and turns the clicks into statement text
 * for the joystick file. A label either leads straight to buttonRule or rockerRule, or opens a
 * popup whose item's caption becomes the text. Outside port mode the text is first looked up with
 * FindButton, and an answer of 0 ends the click without an insertion. Port mode, switched by one
 * rotary label, makes the next button go in bare behind a port statement. ShowApproriateTabs fits
 * tabs, labels and popup items to the chosen hardware, and later clicks use the captions it
 * leaves.
 */
#include "composer/ComposerHardware.h"

#include "composer/ComposerEditor.h"
#include "composer/ComposerWindow.h"
#include "composer/FindButton.h"
#include "composer/HardwarePass.h"
#include "document/DocumentSet.h"
#include "platform/Twips.h"
#include "settings/AppState.h"

#include <QAction>
#include <QCursor>
#include <QMenu>
#include <QMouseEvent>
#include <QPainter>
#include <QPushButton>
#include <QTabWidget>

using namespace Composer;

namespace {

// Starting captions; ShowApproriateTabs replaces those for which the pass brings another.
constexpr const char* kTabCaptions[4] = {"F22 and F16", "PFCS and FCS", "TQS", "WCS"};

constexpr const char* kHatPositions[5] = {"U", "D", "L", "R", "M"};
// The numbered hats name their corner items in this order, whatever the design's order was.
constexpr const char* kHatCornersNamed[4] = {"UL", "DL", "UR", "DR"};
// A click on a numbered hat relabels the items, so the second changes from "UR" to "H1DL" for the
// first hat. The insertion reads the caption, so the two orders cannot get mixed up in the text.
constexpr const char* kHatCornersDesign[4] = {"UL", "UR", "DL", "DR"};
constexpr const char* kTriggers[2] = {"TG1", "TG2"};
// mnuPort_Click inserts these captions and searches for their first six characters, so the port's
// name must stay exactly six long.
constexpr const char* kPorts[4] = {"PortB1 IS", "PortB2 IS", "PortB3 IS", "PortB4 IS"};
// The hat of the PFCS and FCS stick, which has no corners.
constexpr int kCornerlessHat = 4;

// Gives labels an object name that matches the member holding them: "BTN(3)" is BTN[3].
const char* arrayName(LabelKind kind)
{
    switch (kind) {
    case LabelKind::Btn: return "BTN";
    case LabelKind::Hat: return "HAT";
    case LabelKind::Trig: return "TRIG";
    case LabelKind::Rotary: return "ROTARY";
    }
    return "";
}

QColor textColour(LabelColour c, const QPalette& palette)
{
    switch (c) {
    // Only this colour follows the palette; the others are fixed.
    case LabelColour::Default: return palette.color(QPalette::WindowText);
    case LabelColour::White: return Qt::white;
    case LabelColour::Black: return Qt::black;
    case LabelColour::Yellow: return Qt::yellow;
    case LabelColour::Green: return QColor(0, 200, 0);
    case LabelColour::Red: return QColor(230, 0, 0);
    }
    return Qt::black;
}

QRect pixelRect(const HardwareLabelDef& d)
{
    return QRect(Twips::toPixels(d.left), Twips::toPixels(d.top), Twips::toPixels(d.width), Twips::toPixels(d.height));
}

// A picture tab's page: the controller drawn in code.
class ControllerPicture : public QWidget {
public:
    ControllerPicture(int tab, QWidget* parent) : QWidget(parent), m_tab(tab)
    {
        setFixedSize(Twips::toPixels(kPictureWidth), Twips::toPixels(kPictureHeight));
    }

protected:
    void paintEvent(QPaintEvent*) override
    {
        QPainter p(this);
        paintController(p, m_tab);
    }

private:
    int m_tab;
};

} // namespace

// ---- PictureLabel ----

void PictureLabel::mousePressEvent(QMouseEvent* event)
{
    // A press of another button clears the flag, so pressing the right button while the left is
    // held cancels the click. Accepting the event keeps it from going on to the picture
    // underneath.
    m_pressed = event->button() == Qt::LeftButton;
    event->accept();
}

void PictureLabel::mouseReleaseEvent(QMouseEvent* event)
{
    // A click is a press and a release on the label, as a button counts it.
    const bool click = m_pressed && event->button() == Qt::LeftButton && rect().contains(event->position().toPoint());
    // Settled before clicked() goes out, because the slot may open a popup that runs its own event
    // loop.
    m_pressed = false;
    event->accept();
    if (click)
        emit clicked();
}

// ---- The tab and its pictures ----

ComposerHardware::ComposerHardware(ComposerWindow& window, AppState& state, ComposerEditor& editor, QWidget* page)
    : QObject(&window), m_window(window), m_state(state), m_editor(editor)
{
    setObjectName(QStringLiteral("ComposerHardware"));
    // A replaceable hook. The default returns only when the popup has closed; an empty hook opens
    // nothing.
    popUpMenu = [](QMenu* m) { m->exec(QCursor::pos()); };
    buildPictures(page);
    buildPopups();
    // Must follow buildPictures, which creates the rotary labels. With no setup given yet, it
    // disables them all except the port label.
    setRotarySetup({});
}

void ComposerHardware::buildPictures(QWidget* page)
{
    SSTabHardware = new QTabWidget(page);
    SSTabHardware->setObjectName(QStringLiteral("SSTabHardware"));
    SSTabHardware->setUsesScrollButtons(true);
    SSTabHardware->setDocumentMode(false);
    // The extra 240 by 450 twips leave room for the picture's offset on its page, the frame and
    // the tab strip.
    SSTabHardware->setGeometry(Twips::toPixels(60), Twips::toPixels(60), Twips::toPixels(kPictureWidth + 240),
                               Twips::toPixels(kPictureHeight + 450));
    for (int i = 0; i < 4; ++i) {
        // Created without a parent: addTab takes ownership, and the picture and its labels go with
        // the holder as its children.
        auto* holder = new QWidget;
        Picture1[i] = new ControllerPicture(i, holder);
        Picture1[i]->setObjectName(QStringLiteral("Picture1(%1)").arg(i));
        Picture1[i]->move(Twips::toPixels(90), Twips::toPixels(30));
        SSTabHardware->addTab(holder, QString::fromLatin1(kTabCaptions[i]));
    }
    QFont small = SSTabHardware->font();
    small.setPointSizeF(7.5);
    small.setBold(true);
    for (const HardwareLabelDef& d : kHardwareLabels) {
        // The label is a child of its tab's picture, so the table's positions count from that
        // picture's corner.
        auto* label = new PictureLabel(QString::fromLatin1(d.caption), Picture1[d.tab]);
        label->setObjectName(d.kind == LabelKind::Trig ? QStringLiteral("TRIG")
                                                      : QStringLiteral("%1(%2)").arg(QLatin1String(arrayName(d.kind))).arg(d.index));
        label->setGeometry(pixelRect(d));
        label->setAlignment(Qt::AlignCenter);
        label->setFont(small);
        // Plain widgets over the picture: no background of their own, the picture shows through.
        label->setAutoFillBackground(false);
        label->setAttribute(Qt::WA_TranslucentBackground);
        QPalette pal = label->palette();
        pal.setColor(QPalette::WindowText, textColour(d.colour, pal));
        // A label without its click yet shows so.
        pal.setColor(QPalette::Disabled, QPalette::WindowText, QColor(128, 128, 128));
        label->setPalette(pal);
        label->setCursor(Qt::PointingHandCursor);
        // Copied out of the table entry so that each connection keeps its own number.
        const int index = d.index;
        switch (d.kind) {
        case LabelKind::Btn:
            BTN[index] = label;
            connect(label, &PictureLabel::clicked, this, [this, index] { BTN_Click(index); });
            break;
        case LabelKind::Hat:
            HAT[index] = label;
            connect(label, &PictureLabel::clicked, this, [this, index] { HAT_Click(index); });
            break;
        case LabelKind::Trig:
            TRIG = label;
            connect(label, &PictureLabel::clicked, this, [this] { TRIG_Click(); });
            break;
        case LabelKind::Rotary:
            ROTARY[index] = label;
            connect(label, &PictureLabel::clicked, this, [this, index] { ROTARY_Click(index); });
            break;
        }
    }
}

void ComposerHardware::buildPopups()
{
    // The menu owns the action, while the connection has this object as its context and ends with
    // it.
    const auto item = [this](QMenu* menu, const char* caption, const QString& name, auto handler) {
        QAction* a = menu->addAction(QString::fromLatin1(caption));
        a->setObjectName(name);
        connect(a, &QAction::triggered, this, handler);
        return a;
    };
    // The three menus belong to the window and must exist before this runs; here they get their
    // titles and items.
    QMenu* hats = m_window.mnuHatPos;
    hats->setTitle(QStringLiteral("Hat position"));
    for (int i = 0; i < 5; ++i)
        MnuHatPostion[i] = item(hats, kHatPositions[i], QStringLiteral("MnuHatPostion(%1)").arg(i),
                                [this, i] { MnuHatPostion_Click(i); });
    mnuHatDivider = hats->addSeparator();
    mnuHatDivider->setObjectName(QStringLiteral("mnuHatDivider"));
    for (int i = 0; i < 4; ++i)
        MnuHatCornerPostion[i] = item(hats, kHatCornersDesign[i], QStringLiteral("MnuHatCornerPostion(%1)").arg(i),
                                      [this, i] { MnuHatCornerPostion_Click(i); });
    QMenu* trigger = m_window.mnuTrigger;
    trigger->setTitle(QStringLiteral("Trigger Select"));
    for (int i = 0; i < 2; ++i)
        mnuTrig[i] = item(trigger, kTriggers[i], QStringLiteral("mnuTrig(%1)").arg(i), [this, i] { mnuTrig_Click(i); });
    QMenu* ports = m_window.mnuPortAll;
    ports->setTitle(QStringLiteral("Port"));
    for (int i = 0; i < 4; ++i)
        mnuPort[i] = item(ports, kPorts[i], QStringLiteral("mnuPort(%1)").arg(i), [this, i] { mnuPort_Click(i); });
}

void ComposerHardware::setRotarySetup(std::function<void(int)> setup)
{
    // An empty function disables the rotary labels, which then receive no clicks. The port label
    // is passed over because its click needs no setup, and slots without a label are skipped.
    m_rotarySetup = std::move(setup);
    for (int i = 0; i < int(ROTARY.size()); ++i)
        if (ROTARY[i] && i != kPortRotary)
            ROTARY[i]->setEnabled(bool(m_rotarySetup));
}

void ComposerHardware::setPortMode(bool on)
{
    // The box around the port label is the user's sign that the mode is on, so the flag should
    // change only through here.
    m_portMode = on;
    if (QLabel* port = ROTARY[kPortRotary])
        port->setFrameStyle(on ? QFrame::Box | QFrame::Plain : QFrame::NoFrame);
}

void ComposerHardware::openPopup(QMenu* menu)
{
    if (popUpMenu)
        popUpMenu(menu);
}

// ---- Clicks ----

void ComposerHardware::buttonRule(const QString& N)
{
    QString text;
    if (m_portMode) {
        // Goes on the port statement's line, unsearched.
        text = N + QLatin1Char(' ');
    } else {
        // The trailing blank is part of the text searched for: "TG1" becomes "BTN TG1 ".
        text = QStringLiteral("BTN ") + N + QLatin1Char(' ');
        if (m_window.FindButton(text) == 0)
            return;
    }
    // One button ends the mode. The text's own prefix then tells the two cases apart: "BTN TG1 "
    // asks for the start of a line, a bare "TG1 " does not.
    setPortMode(false);
    insertStatement(text, text.startsWith(QLatin1String("BTN")), Token::Button);
}

void ComposerHardware::rockerRule(const QString& caption)
{
    // The caption already holds the statement's opening word where it has one, so no "BTN " goes
    // in front. Port mode is neither used nor ended here.
    const QString text = caption + QLatin1Char(' ');
    if (m_window.FindButton(text) == 0)
        return;
    insertStatement(text, text.startsWith(QLatin1String("RKR")), Token::Button);
}

void ComposerHardware::insertStatement(const QString& text, bool lineStart, Token token)
{
    InsertionPlan plan;
    plan.text = text;
    plan.lineStart = lineStart;
    // A single piece spans the whole text, so one token gives the colour of all of it.
    plan.pieces = {{text, token, PieceMethod::Coloured}};
    plan.leadingBlank = true;
    playInsertion(m_editor, m_state.colours, plan);
}

void ComposerHardware::BTN_Click(int Index)
{
    // The array can have slots that no label fills, so the pointer is checked as well as the
    // range.
    if (Index < 0 || Index >= int(BTN.size()) || !BTN[Index])
        return;
    const QString caption = BTN[Index]->text();
    // LabelWCS can rename labels, so the caption on show decides, not the index alone: a rocker
    // label starting with T is treated as an ordinary button.
    const bool rocker = std::find(std::begin(kRockerBtns), std::end(kRockerBtns), Index) != std::end(kRockerBtns);
    if (rocker && !caption.startsWith(QLatin1Char('T')))
        rockerRule(caption);
    else
        buttonRule(caption);
}

void ComposerHardware::HAT_Click(int Index)
{
    if (Index >= 0 && Index < 4) {
        // The hats share one popup, so its captions are rewritten before each opening and carry
        // the hat's number to the item handlers. Index 0 gives "H1U" and "H1UL".
        const QString hat = QStringLiteral("H%1").arg(Index + 1);
        for (int i = 0; i < 5; ++i)
            MnuHatPostion[i]->setText(hat + QLatin1String(kHatPositions[i]));
        for (int i = 0; i < 4; ++i)
            MnuHatCornerPostion[i]->setText(hat + QLatin1String(kHatCornersNamed[i]));
    } else if (Index == kCornerlessHat) {
        // Without a number the items read "HU" to "HM". The corner captions can stay as they are,
        // since they are hidden below.
        for (int i = 0; i < 5; ++i)
            MnuHatPostion[i]->setText(QStringLiteral("H") + QLatin1String(kHatPositions[i]));
    }
    // This hat has no corners: its popup offers none, whatever the pass shows for the others.
    const bool corners = m_cornersVisible && Index != kCornerlessHat;
    // Set at every click, so the corners hidden for one hat come back for the next.
    mnuHatDivider->setVisible(corners);
    for (QAction* a : MnuHatCornerPostion)
        a->setVisible(corners);
    openPopup(m_window.mnuHatPos);
}

void ComposerHardware::TRIG_Click()
{
    openPopup(m_window.mnuTrigger);
}

void ComposerHardware::ROTARY_Click(int Index)
{
    if (Index == kPortRotary) {
        // A second click only ends the mode; otherwise it starts and the port popup opens.
        if (m_portMode) {
            setPortMode(false);
            return;
        }
        // The mode must be on before the popup opens: the default popup returns only after the
        // chosen item's handler has run, and that handler may end the mode. Closing the popup
        // without a choice leaves it on.
        setPortMode(true);
        openPopup(m_window.mnuPortAll);
        return;
    }
    // Disabled labels send no click, but a direct call can still come here without a setup.
    if (m_rotarySetup && Index >= 0 && Index < int(ROTARY.size()))
        m_rotarySetup(Index);
}

void ComposerHardware::MnuHatPostion_Click(int Index)
{
    // The caption is the one HAT_Click gave for the hat last clicked, such as "H2U".
    if (Index >= 0 && Index < int(MnuHatPostion.size()))
        buttonRule(MnuHatPostion[Index]->text());
}

void ComposerHardware::MnuHatCornerPostion_Click(int Index)
{
    if (Index >= 0 && Index < int(MnuHatCornerPostion.size()))
        buttonRule(MnuHatCornerPostion[Index]->text());
}

void ComposerHardware::mnuTrig_Click(int Index)
{
    if (Index >= 0 && Index < int(mnuTrig.size()))
        buttonRule(mnuTrig[Index]->text());
}

void ComposerHardware::mnuPort_Click(int Index)
{
    if (Index < 0 || Index >= int(mnuPort.size()))
        return;
    const QString text = mnuPort[Index]->text() + QLatin1Char(' ');
    // Searches for "PortB1" alone, without " IS ", so spacing behind the name plays no part. An
    // answer of 1 means that the statement is to be inserted; any other answer leads to the caret
    // move below.
    if (m_window.FindButton(text.left(6)) == 1) {
        // The mode stays on: the next button goes in bare behind the port statement.
        insertStatement(text, true, Token::Keyword);
        return;
    }
    // Nothing is inserted on this path, so the next button click follows the usual rule with its
    // search.
    setPortMode(false);
    // Past "PortBn" and the " IS " that normally follows it.
    Document& joystick = m_window.documents()[DocKind::Joystick];
    const int at = joystick.text().SelStart() + 4;
    // The document's saved insertion point and the box's caret are moved together so that they do
    // not disagree about where text goes next.
    joystick.setInsertPos(at);
    joystick.text().setSelStart(at);
}

// ---- The hardware pass ----

void ComposerHardware::ShowApproriateTabs()
{
    const qint16 images = m_state.options.ComposerImages;
    const Hardware& hw = m_state.hardware;
    const Document& joystick = m_window.documents()[DocKind::Joystick];
    const QString caption = joystick.fileName();
    QString text;
    // The text is fetched for this setting alone; with the others the pass gets an empty string.
    if (images == 2)
        text = joystick.text().Text();
    const HardwarePass pass = hardwarePass(images, hw.JoyName, hw.ThrottleName, hw.RudderName, caption, text);
    const bool tooltips = m_state.options.OKtoShowToolTips == 1;

    // An unset optional means no change: the tab keeps the visibility or caption it had from
    // earlier passes.
    for (int i = 0; i < HardwarePass::kTabs; ++i) {
        if (pass.tabVisible[i])
            SSTabHardware->setTabVisible(i, *pass.tabVisible[i]);
        if (pass.tabCaption[i])
            SSTabHardware->setTabText(i, *pass.tabCaption[i]);
    }
    // A hidden tab on show gives way to a shown one.
    if (!SSTabHardware->isTabVisible(SSTabHardware->currentIndex()))
        for (int i = 0; i < HardwarePass::kTabs; ++i)
            if (SSTabHardware->isTabVisible(i)) {
                // The first shown tab from the left is taken. With none shown, the selection is
                // left alone.
                SSTabHardware->setCurrentIndex(i);
                break;
            }
    if (pass.labelWCS)
        LabelWCS();
    if (QPushButton* slash = m_window.SlashButton[10]; slash && pass.slash10Caption) {
        // The tooltip is chosen from the new caption, so the two change together; with tooltips
        // switched off, the old one stays.
        slash->setText(*pass.slash10Caption);
        if (tooltips)
            slash->setToolTip(QLatin1String(*pass.slash10Caption == QLatin1String("/F") ? kSlashFTooltip : kSlashATooltip));
    }
    if (QPushButton* quiet = m_window.SlashButton[11]; quiet && pass.slash11Visible) {
        quiet->setVisible(*pass.slash11Visible);
        if (tooltips && *pass.slash11Visible)
            quiet->setToolTip(QLatin1String(kSlashQTooltip));
    }
    if (pass.hatCornersVisible) {
        // Remembered for HAT_Click, which hides the corners for the cornerless hat and needs this
        // value to bring them back for the others.
        m_cornersVisible = *pass.hatCornersVisible;
        mnuHatDivider->setVisible(m_cornersVisible);
        for (QAction* a : MnuHatCornerPostion)
            a->setVisible(m_cornersVisible);
    }
    // Starts at 1, so the item for the first port is left as it is.
    if (pass.portItemsVisible)
        for (int i = 1; i < 4; ++i)
            mnuPort[i]->setVisible(*pass.portItemsVisible);
    if (pass.portLabelVisible)
        ROTARY[kPortRotary]->setVisible(*pass.portLabelVisible);
    // A plain flag, not an optional, so these two labels are set at every pass.
    ROTARY[2]->setVisible(pass.rudderLabelsVisible);
    ROTARY[8]->setVisible(pass.rudderLabelsVisible);
}

void ComposerHardware::LabelWCS()
{
    const QString caption = m_window.documents()[DocKind::Joystick].fileName();
    // The joystick file's name and the stick's name together choose between the two sets of names.
    const bool numbered = numberedWcsNaming(caption, m_state.hardware.JoyName);
    // Renaming also changes what a click inserts, because BTN_Click takes its text from the label.
    for (const WcsLabelName& n : kWcsLabelNames)
        BTN[n.btn]->setText(QLatin1String(numbered ? n.numbered : n.tNamed));
    // This label is on show only with the numbered names.
    BTN[kMiddleRockerBtn]->setVisible(numbered);
}

// The window's own names for the pass.
void ComposerWindow::ShowHardwareTabs()
{
    // Can be called only once the window's hardware object has been created.
    hardware->ShowApproriateTabs();
}

void ComposerWindow::LabelWCS()
{
    hardware->LabelWCS();
}
