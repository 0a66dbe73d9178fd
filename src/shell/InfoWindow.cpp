/*
 * Shows quick-help pages in a small window that stays on top, and keeps the window's place between
 * uses. ShowInfoTopic gets the window from the tool-window list and then loads the topic's file
 * into it. Places and layout are reckoned in twips and turned into pixels only where they meet Qt.
 * Closing and destruction both end in unload(), which saves the place and signs the window off,
 * and a flag lets that happen once. Hints for the status bar go through two callbacks, so the
 * window itself does not depend on the main window.
 */
#include "shell/InfoWindow.h"
#include "platform/desktop/DesktopKeyboard.h"

#include "platform/files/DiskFile.h"
#include "platform/files/IniFile.h"
#include "platform/ProcessRunner.h"
#include "platform/RichTextBox.h"
#include "platform/Twips.h"
#include "settings/AppState.h"
#include "settings/SettingsKeys.h"
#include "shell/Mum.h"

#include <QCloseEvent>
#include <QGuiApplication>
#include <QKeyEvent>
#include <QPointer>
#include <QPushButton>
#include <QScreen>
#include <QPlainTextEdit>

#include <algorithm>
#include <cmath>

namespace {

struct Topic {
    int number;
    const char* file;
};

constexpr Topic kTopics[] = {
    {0, "Using the layout window effectively.rtf"},
    {1, "To reposition the text boxes.rtf"},
    {2, "To resize the text boxes.rtf"},
    {3, "To change the orientation.rtf"},
    {4, "To move the graphical image.rtf"},
    {10, "Syntax.rtf"},
    {11, "Slash modifiers.rtf"},
    {12, "Error codes.rtf"},
    {20, "Inserting macros.rtf"},
    {21, "Updating macros.rtf"},
    {22, "Downloading files.rtf"},
    {23, "Compiling files.rtf"},
    {24, "Tarvik1 preferences.rtf"},
    {30, "Kestro options.rtf"},
    {31, "Kestro advanced menu.rtf"},
    {32, "Using the Hide button.rtf"},
};

// Design sizes, twips.
constexpr QSize kDesignSize(6615, 4920);
constexpr QSize kButtonSize(975, 375);
constexpr int kOffScreenPlace = 200;

const QString kSection = QString::fromLatin1(Settings::kOnlineHelp);
const QString kOkText = QStringLiteral("Press the OK button when you're done.");
const QString kTextText = QStringLiteral("Some online help for you to peruse!");

// Both ends count as on the screen: with a limit of 15360, 0 and 15360 are kept, while -1 and
// 15361 become 200.
int onScreen(int value, int limit) { return value >= 0 && value <= limit ? value : kOffScreenPlace; }

QSize screenTwips()
{
    const QScreen* screen = QGuiApplication::primaryScreen();
    // Without a screen, 1024 by 768 pixels is assumed, so the centring and the range checks still
    // have numbers to work with.
    const QSize px = screen ? screen->geometry().size() : QSize(1024, 768);
    return QSize(Twips::fromPixels(px.width()), Twips::fromPixels(px.height()));
}

QRect toPixels(const QRect& twips)
{
    return QRect(Twips::toPixels(twips.left()), Twips::toPixels(twips.top()), Twips::toPixels(twips.width()),
                 Twips::toPixels(twips.height()));
}

} // namespace

QString infoTopicFile(int topic)
{
    // Topics are matched by number, not by place in the table, because the numbers have gaps: 5 to
    // 9 find nothing and give an empty name.
    for (const Topic& t : kTopics)
        if (t.number == topic)
            return QString::fromLatin1(t.file);
    return QString();
}

InfoPlacement PositionInfoWindow(const IniFile& ini, QSize screen)
{
    // The centred defaults are those of a window of the design size, halves to the even number.
    const int defTop = int(std::nearbyint((screen.height() - kDesignSize.height()) / 2.0));
    const int defLeft = int(std::nearbyint((screen.width() - kDesignSize.width()) / 2.0));
    InfoPlacement p;
    // The default passes the range check too: on a screen 4800 twips high it is (4800 - 4920) / 2
    // = -60, which becomes 200.
    p.top = onScreen(ini.readInt(kSection, QStringLiteral("InfoWindowTop"), defTop), screen.height());
    p.left = onScreen(ini.readInt(kSection, QStringLiteral("InfoWindowLeft"), defLeft), screen.width());
    p.height = ini.readInt(kSection, QStringLiteral("InfoWindowHeight"), Twips::fromPixels(300));
    p.width = ini.readInt(kSection, QStringLiteral("InfoWindowWidth"), Twips::fromPixels(500));
    return p;
}

void SaveInfoWindowPosition(IniFile& ini, const InfoPlacement& place, QSize screen, bool minimised)
{
    // The place saved earlier stays in the file.
    if (minimised)
        return;
    IniFile::Batch batch(ini);
    ini.writeNumber(kSection, QStringLiteral("InfoWindowTop"), onScreen(place.top, screen.height()), false);
    ini.writeNumber(kSection, QStringLiteral("InfoWindowLeft"), onScreen(place.left, screen.width()), false);
    ini.writeNumber(kSection, QStringLiteral("InfoWindowHeight"), place.height, false);
    ini.writeNumber(kSection, QStringLiteral("InfoWindowWidth"), place.width, false);
}

// An inner size of 7500 by 4500 gives a box at (5, 5) of 7490 by 4105 and a button at (6520,
// 4115). Both end at 7495 on the right, and the button's 375 leave 10 below it. The box never gets
// a negative size, however small the window.
InfoLayout infoLayout(QSize inner)
{
    InfoLayout l;
    const int boxWidth = std::max(0, inner.width() - 10);
    const int boxHeight = std::max(0, inner.height() - 20 - kButtonSize.height());
    l.box = QRect(5, 5, boxWidth, boxHeight);
    l.button = QRect(boxWidth + 5 - kButtonSize.width(), l.box.top() + boxHeight + 5, kButtonSize.width(),
                     kButtonSize.height());
    return l;
}

InfoWindow::InfoWindow(AppState& state, StatusLine status, QWidget* parent)
    : QWidget(parent, Qt::Window | Qt::WindowStaysOnTopHint), m_state(state), m_status(std::move(status))
{
    // Closing deletes the window, so a pointer to it must not be used after close().
    setAttribute(Qt::WA_DeleteOnClose);
    setWindowTitle(QStringLiteral(" Tarvik Two quick help"));

    InfoText = new RichTextBox(this);
    InfoText->setObjectName(QStringLiteral("InfoText"));
    InfoText->setLocked(true); // reading matter: what the user types would never be kept
    // Without tracking, Qt reports moves only while a mouse button is held, and the hints would
    // not follow the pointer.
    InfoText->editor()->viewport()->setMouseTracking(true);
    Command1 = new QPushButton(QStringLiteral("OK"), this);
    Command1->setObjectName(QStringLiteral("Command1"));
    Command1->setMouseTracking(true);
    // QPushButton has no signal for mouse moves; eventFilter() picks them up.
    Command1->installEventFilter(this);

    connect(Command1, &QPushButton::clicked, this, &QWidget::close);
    // Esc released in the text box arrives through this signal; keyReleaseEvent() answers the
    // releases that reach the window itself.
    connect(InfoText, &RichTextBox::KeyUp, this, [this](QKeyEvent* e) {
        if (e->key() == Qt::Key_Escape)
            close();
    });
    connect(InfoText, &RichTextBox::MouseMove, this, [this](QMouseEvent*) { showStatus(kTextText, true); });

    // The two controls must exist before the window gets its size, because resizeEvent() uses both
    // without a check.
    const InfoPlacement p = PositionInfoWindow(m_state.ini(), screenTwips());
    move(Twips::toPixels(p.left), Twips::toPixels(p.top));
    resize(Twips::toPixels(p.width), Twips::toPixels(p.height));
    m_state.windows.setLoaded(ToolWindow::InfoWindow, this);
}

InfoWindow::~InfoWindow()
{
    unload(); // the program may end with the window still open
}

// An unknown number returns early and leaves the page on show as it was.
void InfoWindow::loadTopic(int topic)
{
    const QString file = infoTopicFile(topic);
    if (file.isEmpty())
        return;
    const QString folder = ProcessRunner::JoinPath(m_state.programFolder, QStringLiteral("info"));
    const QString path = ProcessRunner::childPath(folder, file);
    // A missing file passes silently; a file that is there but fails to load is recorded with the
    // reason the text box gives.
    if (!InfoText->LoadFile(path, rtfRTF, DiskFile::FileKind::HelpPage) && DiskFile::checkPath(path).kind != DiskFile::PathCheck::Missing)
        m_state.recordError(QStringLiteral("InfoWindow loadTopic"), path + QStringLiteral(" was not shown: ") + InfoText->fileError());
}

void InfoWindow::resizeEvent(QResizeEvent* e)
{
    QWidget::resizeEvent(e);
    const InfoLayout l = infoLayout(QSize(Twips::fromPixels(width()), Twips::fromPixels(height())));
    InfoText->setGeometry(toPixels(l.box));
    Command1->setGeometry(toPixels(l.button));
}

void InfoWindow::keyReleaseEvent(QKeyEvent* e)
{
    if (e->key() == Qt::Key_Escape) {
        close();
        return;
    }
    QWidget::keyReleaseEvent(e);
}

void InfoWindow::changeEvent(QEvent* e)
{
    if (e->type() == QEvent::ActivationChange && isActiveWindow())
        raiseActivatedWindow(this);
    QWidget::changeEvent(e);
}

void InfoWindow::closeEvent(QCloseEvent* e)
{
    // Where no window manager hands the keyboard on when a window goes (twm), the keys after Esc would be lost:
    // the window it belongs to takes it back.
    if (isActiveWindow() && parentWidget())
        giveKeyboard(parentWidget()->window());
    // The place is saved here, before the deferred deletion; the destructor's own call then finds
    // the flag set and returns.
    unload();
    e->accept();
}

bool InfoWindow::eventFilter(QObject* watched, QEvent* e)
{
    // The move is only watched: the event still goes on to the button.
    if (watched == Command1 && e->type() == QEvent::MouseMove)
        showStatus(kOkText, false);
    return QWidget::eventFilter(watched, e);
}

void InfoWindow::showStatus(const QString& text, bool keepCompile)
{
    if (!m_status.text || !m_status.setText)
        return;
    const QString now = m_status.text();
    // Moves come in a stream, so a text already shown is not set again. With keepCompile, as for
    // the text box, a message starting with "Compile" stays; the OK button passes false and
    // replaces it.
    if (now == text || (keepCompile && now.startsWith(QLatin1String("Compile"))))
        return;
    m_status.setText(text);
}

// Reads the window's geometry and clears the text box, so it must run while both still exist. The
// destructor qualifies, since Qt deletes child widgets only in the base class's destructor.
void InfoWindow::unload()
{
    if (m_unloaded)
        return;
    m_unloaded = true;
    InfoPlacement p;
    p.top = Twips::fromPixels(y());
    p.left = Twips::fromPixels(x());
    p.height = Twips::fromPixels(height());
    p.width = Twips::fromPixels(width());
    IniFile ini = m_state.ini();
    SaveInfoWindowPosition(ini, p, screenTwips(), isMinimized());
    m_state.windows.setUnloaded(ToolWindow::InfoWindow, this);
    InfoText->setText(QString());
}

void ShowInfoTopic(AppState& state, const StatusLine& status, int topic, QWidget* owner)
{
    // The status callbacks and the owner are used only when a new window is made; a window already
    // open keeps those it was given.
    auto* window = state.windows.show<InfoWindow>(ToolWindow::InfoWindow,
                                                  [&] { return new InfoWindow(state, status, owner); });
    showInFront(window);
    window->loadTopic(topic);
}

void ShowInfoTopic(AppState& state, Mum& mum, int topic)
{
    // The guarded pointer turns null when the main window is destroyed; the callbacks then give an
    // empty text or do nothing instead of reaching a dead object.
    QPointer<Mum> frame(&mum);
    const StatusLine status{[frame] { return frame ? frame->panelText(1) : QString(); },
                            [frame](const QString& text) {
                                if (frame)
                                    frame->setPanelText(1, text);
                            }};
    ShowInfoTopic(state, status, topic, &mum);
}
