/*
 * Builds and shows the About box and starts a system-information program from it. The constructor
 * loads the picture and lays out the controls in twips, paintEvent draws the picture behind them,
 * and the System Info button leads to StartSysInfo, which falls back to a message. The dialog
 * keeps references to the state and the prompts, so both must outlive it.
 */
#include "shell/About.h"

#include "platform/files/PictureFile.h"
#include "platform/ProcessRunner.h"
#include "platform/Prompts.h"
#include "platform/Twips.h"
#include "settings/AppState.h"

#include <QLabel>
#include <QPainter>
#include <QPushButton>
#include <QStandardPaths>

#include <algorithm>

QString findSystemInfoProgram(const QStringList& searchPaths)
{
    // The order of the list decides: with both kinfocenter and gnome-system-monitor installed,
    // kinfocenter is returned.
    for (const char* name : kSystemInfoPrograms) {
        const QString found = QStandardPaths::findExecutable(QLatin1String(name), searchPaths);
        if (!found.isEmpty())
            return found;
    }
    return QString();
}

frmAbout::frmAbout(AppState& state, Prompts& prompts, QWidget* parent)
    : QDialog(parent, Qt::Tool | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint
                          | Qt::WindowStaysOnTopHint),
      m_state(state), m_prompts(prompts)
{
    setWindowTitle(QStringLiteral("About Tarvik Two"));
    // At 96 dpi a pixel is 15 twips, so 6045 by 4230 twips is 403 by 282 pixels.
    setFixedSize(Twips::toPixels(6045), Twips::toPixels(4230));
    // None, or one that cannot be read: a plain box.
    m_picture = QPixmap::fromImage(
        readOwnPicture(m_state.programFile(QStringLiteral("AboutTarvy.bmp")), QStringLiteral("frmAbout Form_Load"), &m_state.lastError));

    const auto place = [](QWidget* w, int left, int top, int width, int height) {
        w->setGeometry(Twips::rect(left, top, width, height));
    };
    cmdOK = new QPushButton(QStringLiteral("OK"), this);
    place(cmdOK, 4800, 3780, 1215, 405);
    cmdOK->setDefault(true);
    cmdSysInfo = new QPushButton(QStringLiteral("&System Info..."), this);
    place(cmdSysInfo, 45, 3780, 1215, 405);
    // Without this the button would become the default when it takes the focus, and Enter would
    // run it instead of OK.
    cmdSysInfo->setAutoDefault(false);

    Label2 = new QLabel(QStringLiteral("Version 2.3"), this);
    Label2->setObjectName(QStringLiteral("Label2"));
    QFont arial(QStringLiteral("Arial"));
    arial.setPointSizeF(8.25);
    Label2->setFont(arial);
    Label2->setAttribute(Qt::WA_TranslucentBackground);
    QPalette light = Label2->palette();
    light.setColor(QPalette::WindowText, Qt::white); // over the picture's dark sky
    Label2->setPalette(light);
    // The label must take its size from the font and text first, as the move below reads its
    // width. With a box 403 wide and a label 70 wide, the left edge is the smaller of 344 and 403
    // - 70 - 2 = 331, so 331.
    Label2->adjustSize();
    // Where Arial is missing a wider font stands in: keep the whole text inside the box.
    Label2->move(std::min(Twips::toPixels(5160), width() - Label2->width() - 2), 0);

    connect(cmdOK, &QPushButton::clicked, this, &QDialog::accept);
    connect(cmdSysInfo, &QPushButton::clicked, this, [this] { StartSysInfo(); });
}

void frmAbout::paintEvent(QPaintEvent* e)
{
    QDialog::paintEvent(e);
    // The picture is drawn unscaled from the top left corner; the child widgets paint after it and
    // so lie on top.
    if (!m_picture.isNull()) {
        QPainter p(this);
        p.drawPixmap(0, 0, m_picture);
    }
}

void frmAbout::StartSysInfo()
{
    // In place of the registry's entry: the desktop's own system-information programs.
    const QString program = findSystemInfoProgram();
    // A program that is found but fails to start ends in the same message as none found.
    if (!program.isEmpty() && ProcessRunner::StartDetached(program, {}))
        return;
    m_prompts.message(QStringLiteral("System Information Is Unavailable At This Time"), Prompts::OKOnly,
                      Prompts::NoIcon, QStringLiteral("Tarvik Two"));
}

void showAboutBox(AppState& state, Prompts& prompts, QWidget* owner)
{
    frmAbout about(state, prompts, owner);
    about.exec();
}
