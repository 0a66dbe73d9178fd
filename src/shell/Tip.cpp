/*
 * Loads a list of tips from a text file and shows them one at a time in a modal dialog. The frmTip
 * constructor builds the widgets, has TipList read Tips.txt, picks a random tip and displays it;
 * the Next Tip button then steps through the list in order and wraps round. OK or Escape stores
 * the tick box's choice as the ShowTips option, in memory and in the settings, before closing.
 * Without any tips the dialog still opens, with an empty text.
 */
#include "shell/Tip.h"

#include "platform/files/DiskFile.h"
#include "platform/files/TextFile.h"
#include "platform/Twips.h"
#include "settings/AppState.h"
#include "settings/SettingsKeys.h"

#include <QCheckBox>
#include <QFrame>
#include <QKeyEvent>
#include <QLabel>
#include <QPainter>
#include <QPainterPath>
#include <QPushButton>
#include <QRandomGenerator>

bool TipList::LoadTips(const QString& path, QString* error)
{
    // Cleared before anything can fail, so a failed reload leaves no old tips behind.
    m_tips.clear();
    m_current = 0;
    // What stands there but is no file the reader takes (a FIFO, a folder, a huge file) is refused by the
    // reader with its reason.
    if (DiskFile::checkPath(path).kind == DiskFile::PathCheck::Missing)
        return false;
    const std::optional<QString> text = TextFile::read(path, DiskFile::FileKind::HelpPage, error);
    if (!text)
        return false;
    // Splitting an empty text would give one empty tip, so an empty file is kept at no tips; the
    // load still succeeds.
    if (!text->isEmpty()) {
        // The text A, CR LF, B, CR LF splits into A, B and an empty piece; the last is dropped,
        // leaving two tips. A lone LF does not split.
        m_tips = text->split(QStringLiteral("\r\n"));
        if (text->endsWith(QStringLiteral("\r\n")))
            m_tips.removeLast(); // the last line's end starts no tip
    }
    ShowNextTip();
    return true;
}

void TipList::ShowNextTip()
{
    // From 0, as LoadTips leaves it, this goes to 1. With no tips it also ends at 1, which
    // currentText catches by its range test.
    ++m_current;
    if (m_current > count())
        m_current = 1;
}

QString TipList::currentText() const
{
    if (m_current < 1 || m_current > count())
        return QString();
    return m_tips[m_current - 1];
}

namespace {

// The little light bulb beside "Did you know...".
QPixmap bulb()
{
    QPixmap pm(24, 28);
    pm.fill(Qt::white);
    QPainter p(&pm);
    p.setRenderHint(QPainter::Antialiasing);
    p.setPen(QPen(QColor(120, 100, 0), 1));
    p.setBrush(QColor(255, 230, 80));
    QPainterPath glass;
    glass.addEllipse(QRectF(3, 1, 18, 18));
    p.drawPath(glass);
    p.setBrush(QColor(150, 150, 150));
    p.setPen(QPen(QColor(80, 80, 80), 1));
    p.drawRect(QRectF(8, 18.5, 8, 7));
    p.drawLine(QPointF(8, 21), QPointF(16, 21));
    p.drawLine(QPointF(8, 23.5), QPointF(16, 23.5));
    p.setPen(QPen(Qt::white, 2));
    // Arc angles are in sixteenths of a degree, anticlockwise from three o'clock: 80 degrees from
    // 100 on is a highlight at the upper left of the glass.
    p.drawArc(QRectF(7, 5, 8, 8), 100 * 16, 80 * 16);
    return pm;
}

} // namespace

frmTip::frmTip(AppState& state, QWidget* parent, std::function<double()> random)
    : QDialog(parent, Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint
                          | Qt::WindowStaysOnTopHint),
      m_state(state)
{
    setWindowTitle(QStringLiteral("Tip of the Day"));
    setFixedSize(Twips::toPixels(5415), Twips::toPixels(3285));

    auto* picture = new QFrame(this);
    picture->setObjectName(QStringLiteral("Picture1"));
    picture->setGeometry(Twips::rect(120, 120, 3735, 2715));
    picture->setFrameStyle(QFrame::Panel | QFrame::Sunken);
    picture->setAutoFillBackground(true);
    QPalette white = picture->palette();
    white.setColor(QPalette::Window, Qt::white);
    white.setColor(QPalette::WindowText, Qt::black);
    picture->setPalette(white);

    auto* icon = new QLabel(picture);
    icon->setPixmap(bulb());
    icon->setGeometry(8, 6, 24, 28);

    auto* label1 = new QLabel(QStringLiteral("Did you know..."), picture);
    label1->setObjectName(QStringLiteral("Label1"));
    label1->setGeometry(Twips::rect(540, 180, 2655, 255));
    QFont bold = label1->font();
    bold.setBold(true);
    label1->setFont(bold);

    lblTipText = new QLabel(picture);
    lblTipText->setObjectName(QStringLiteral("lblTipText"));
    lblTipText->setGeometry(Twips::rect(180, 510, 3255, 1965));
    lblTipText->setWordWrap(true);
    lblTipText->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    // Tips are shown literally; the label would otherwise treat a tip that looks like markup as
    // rich text.
    lblTipText->setTextFormat(Qt::PlainText);

    cmdOK = new QPushButton(QStringLiteral("OK"), this);
    cmdOK->setGeometry(Twips::rect(4080, 120, 1215, 375));
    cmdOK->setDefault(true);
    cmdNextTip = new QPushButton(QStringLiteral("&Next Tip"), this);
    cmdNextTip->setGeometry(Twips::rect(4080, 600, 1215, 375));
    // Keeps Enter with OK even while this button has the focus.
    cmdNextTip->setAutoDefault(false);
    chkLoadTipsAtStartup = new QCheckBox(QStringLiteral("&Show Tips at Startup"), this);
    chkLoadTipsAtStartup->setGeometry(Twips::rect(120, 2940, 3495, 315));
    chkLoadTipsAtStartup->setChecked(true);

    connect(cmdOK, &QPushButton::clicked, this, [this] { cmdOK_Click(); });
    connect(cmdNextTip, &QPushButton::clicked, this, [this] { cmdNextTip_Click(); });

    QString error;
    // A missing file gives false with an empty error and goes unrecorded; a file that is there but
    // refused is recorded with its reason.
    if (!m_tips.LoadTips(m_state.programFile(QStringLiteral("Tips.txt")), &error) && !error.isEmpty())
        m_state.recordError(QStringLiteral("frmTip LoadTips"), error);
    const double r = random ? random() : QRandomGenerator::global()->generateDouble();
    // With 10 tips, 0.37 gives 4.7, cut to tip 4. As r stays below 1 the result is at most 10, and
    // r of 0 gives tip 1.
    m_tips.setCurrentTip(int(m_tips.count() * r + 1));
    DisplayCurrentTip();
}

void frmTip::DisplayCurrentTip()
{
    if (m_tips.count() == 0)
        return;
    lblTipText->setText(m_tips.currentText());
}

void frmTip::cmdNextTip_Click()
{
    m_tips.ShowNextTip();
    DisplayCurrentTip();
}

void frmTip::cmdOK_Click()
{
    // Set before the signal, so that a receiver reading the options finds the new value.
    m_state.options.ShowTips = chkLoadTipsAtStartup->isChecked() ? 1 : 0;
    emit m_state.changed.options();
    m_state.ini().writeNumber(QLatin1String(Settings::kFileLocations), QStringLiteral("ShowTips"),
                              m_state.options.ShowTips, false);
    accept();
}

void frmTip::keyPressEvent(QKeyEvent* e)
{
    // OK is the cancel button too: Escape keeps the choice like OK does.
    if (e->key() == Qt::Key_Escape && e->modifiers() == Qt::NoModifier) {
        cmdOK_Click();
        return;
    }
    QDialog::keyPressEvent(e);
}

// An Escape release that arrives here rejects without going through cmdOK_Click, so ShowTips stays
// as it was.
void frmTip::keyReleaseEvent(QKeyEvent* e)
{
    if (e->key() == Qt::Key_Escape) {
        reject();
        return;
    }
    QDialog::keyReleaseEvent(e);
}

void showTipOfTheDay(AppState& state, QWidget* owner)
{
    frmTip tip(state, owner);
    tip.exec();
}
