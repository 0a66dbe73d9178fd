#include "keysyntax/KeyTestForm.h"

#include "platform/KeyPreview.h"
#include "platform/desktop/Keyboard.h"
#include "platform/desktop/PressOnlyKeys.h"
#include "platform/Prompts.h"
#include "platform/RichTextBox.h"
#include "platform/ToggleLabel.h"
#include "platform/Twips.h"
#include "platform/VirtualKeys.h"
#include "platform/desktop/DesktopKeyboard.h"
#include "platform/WindowHandler.h"
#include "settings/AppState.h"

#include <QAction>
#include <QApplication>
#include <QCloseEvent>
#include <QGroupBox>
#include <QKeyEvent>
#include <QLabel>
#include <QMenu>
#include <QMenuBar>
#include <QPaintEvent>
#include <QPainter>
#include <QPushButton>
#include <QScreen>
#include <QTimer>
#include <QVBoxLayout>

namespace {

constexpr const char* kCaption = "KeyTester";

// Appends one line at the end of a log, in `colour` when one is given, and leaves the caret after it so
// the newest line stays in view. It costs the same at the first line and the thirty-thousandth.
void appendLine(RichTextBox* log, const QString& line, const QColor& colour = QColor())
{
    log->append(line, colour);
}

QRect twipsRect(const QRect& t) { return Twips::rect(t.left(), t.top(), t.width(), t.height()); }

} // namespace

// ---- The stick's picture ----

JoystickDot::JoystickDot(QWidget* parent) : QWidget(parent), m_back(Qt::white), m_dot(Qt::black)
{
    setAttribute(Qt::WA_OpaquePaintEvent);
}

void JoystickDot::resizeEvent(QResizeEvent* event)
{
    m_image = QImage(size(), QImage::Format_RGB32);
    m_image.fill(m_back);
    m_last.reset();
    QWidget::resizeEvent(event);
}

void JoystickDot::dot(QPoint pixel, const QColor& colour)
{
    QPainter p(&m_image);
    p.setPen(QPen(colour, JoystickDisplay::kDotWidth, Qt::SolidLine, Qt::SquareCap));
    p.drawPoint(pixel);
    const int r = JoystickDisplay::kDotWidth;
    update(QRect(pixel - QPoint(r, r), QSize(2 * r + 1, 2 * r + 1)));
}

void JoystickDot::moveDot(QPoint pixel)
{
    if (m_last == pixel)
        return;
    if (m_last)
        dot(*m_last, m_back);
    dot(pixel, m_dot);
    m_last = pixel;
}

void JoystickDot::paintEvent(QPaintEvent* event)
{
    QPainter p(this);
    p.drawImage(event->rect(), m_image, event->rect());
}

// ---- The window ----

KeyTestForm::KeyTestForm(AppState& state, Prompts& prompts) : QWidget(nullptr), m_state(state), m_prompts(prompts)
{
    setAttribute(Qt::WA_DeleteOnClose);
    handKeyboardBackOnClose(this);
    setObjectName(QStringLiteral("KeyTestForm"));
    setWindowTitle(QString::fromLatin1(kCaption));
    // A fixed border and a title without close, minimise or maximise buttons; top-most, which the user
    // cannot turn off.
    setWindowFlags(Qt::Window | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowStaysOnTopHint);
    buildMenu();
    buildControls();
    qApp->installEventFilter(this);
    // It logs every key as it comes, a held one's repeats too.
    PressOnlyKeys::passRepeatsTo(this);
}

KeyTestForm::~KeyTestForm()
{
    closeJoystick();
    m_state.windows.setUnloaded(ToolWindow::KeyTestForm, this);
}

KeyTestForm* KeyTestForm::showKeyTester(AppState& state, Prompts& prompts)
{
    auto* w = state.windows.show<KeyTestForm>(ToolWindow::KeyTestForm, [&] {
        auto* made = new KeyTestForm(state, prompts);
        made->Form_Load();
        return made;
    });
    showNormalInFront(w);
    w->RTFKeysText->setFocus();
    return w;
}

// ---- Controls ----

void KeyTestForm::buildMenu()
{
    menuBar = new QMenuBar(this);
    mnuClose = menuBar->addAction(QStringLiteral("Exit"));
    mnuClose->setObjectName(QStringLiteral("mnuClose"));
    connect(mnuClose, &QAction::triggered, this, [this] { mnuClose_Click(); });
    mnuClear = menuBar->addMenu(QStringLiteral("Clear"));
    mnuClear->setObjectName(QStringLiteral("mnuClear"));
    mnuClearAll = mnuClear->addAction(QStringLiteral("All"));
    connect(mnuClearAll, &QAction::triggered, this, [this] { mnuClearAll_Click(); });
    mnuClear->addSeparator();
    for (int i = 0; i < KeyTest::AutoClear::kItems; ++i) {
        mnuClear500[i] = mnuClear->addAction(
            QStringLiteral("After %1ms from key up").arg(KeyTest::AutoClear::intervalMs(i)));
        mnuClear500[i]->setCheckable(true);
        connect(mnuClear500[i], &QAction::triggered, this, [this, i] { mnuClear500_Click(i); });
    }
}

void KeyTestForm::buildControls()
{
    auto* inside = new QWidget(this);
    inside->setFixedSize(Twips::toPixels(kInsideWidth), Twips::toPixels(kInsideHeight));
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    layout->setMenuBar(menuBar);
    layout->addWidget(inside);
    layout->setSizeConstraint(QLayout::SetFixedSize);

    Frame1 = new QGroupBox(QStringLiteral("Keyboard events"), inside);
    Frame1->setGeometry(Twips::rect(0, 0, 7875, 7875));

    auto label = [this](const char* caption, int left, int top) {
        auto* l = new QLabel(QString::fromLatin1(caption), Frame1);
        l->move(Twips::toPixels(left), Twips::toPixels(top));
        l->adjustSize();
        return l;
    };
    Label2 = label("Keys pressed", 1200, 300);
    Label3 = label("Key down event", 3180, 300);
    Label4 = label("Key up event", 5880, 300);

    auto log = [this](const char* name, const QRect& place) {
        auto* box = new RichTextBox(Frame1);
        box->setObjectName(QLatin1String(name));
        box->setGeometry(place);
        // Only the handlers write (the logs take no typing), and nothing is undone: no undo history that
        // keeps every line written.
        box->setLocked(true);
        box->editor()->setUndoRedoEnabled(false);
        return box;
    };
    RTFKeysText = log("RTFKeysText", Twips::rect(720, 540, 1935, 7275));
    RTFKeysDownText = log("RTFKeysDownText", Twips::rect(2640, 540, 2595, 4335));
    RTFKeysUpText = log("RTFKeysUpText", Twips::rect(5220, 540, 2535, 4335));
    connectWhileWhole(this, RTFKeysText, &RichTextBox::LostFocus, this, [this] { RTFKeysText_LostFocus(); });

    auto lamp = [this](const char* caption, int top) {
        auto* l = new ToggleLabel(QString::fromLatin1(caption), Frame1);
        l->setGeometry(Twips::rect(120, top, 435, 495));
        return l;
    };
    LabelSHIFT = lamp("Shift", 540);
    LabelCTRL = lamp("Ctrl", 1140);
    LabelALT = lamp("Alt", 1740);
    LabelNUMLOCK = lamp("Num Lock", 2700);

    Command1 = new QPushButton(QStringLiteral("Exit"), Frame1);
    Command1->setGeometry(Twips::rect(6960, 7440, 855, 375));
    connect(Command1, &QPushButton::clicked, this, [this] { Command1_Click(); });

    status = new QLabel(QStringLiteral("status"), Frame1);
    status->setObjectName(QStringLiteral("status"));
    status->setGeometry(twipsRect(JoystickDisplay::kStatus));
    PictureJoystick = new JoystickDot(Frame1);
    PictureJoystick->setObjectName(QStringLiteral("PictureJoystick"));
    PictureJoystick->setGeometry(twipsRect(JoystickDisplay::kPicture));
    auto bar = [this](const char* frameName, const char* labelName, QGroupBox*& frame, QLabel*& label) {
        frame = new QGroupBox(Frame1);
        frame->setObjectName(QLatin1String(frameName));
        label = new QLabel(frame);
        label->setObjectName(QLatin1String(labelName));
        label->setAutoFillBackground(true);
        QPalette p = label->palette();
        p.setColor(QPalette::Window, ToggleLabel::kLit);
        label->setPalette(p);
    };
    bar("FrameTHR", "LabelTHR", FrameTHR, LabelTHR);
    bar("FrameRDDR", "LabelRDDR", FrameRDDR, LabelRDDR);
    for (int i = 0; i < 4; ++i) {
        auto* l = new ToggleLabel(QString::number(i + 1), Frame1);
        l->setObjectName(QStringLiteral("LabelButton%1").arg(i + 1));
        l->setGeometry(Twips::rect(JoystickDisplay::kLampLeft, JoystickDisplay::kLampTops[size_t(i)],
                                   JoystickDisplay::kLampSize, JoystickDisplay::kLampSize));
        LabelButton[size_t(i)] = l;
    }
    JoystickTimer = new QTimer(this);
    JoystickTimer->setInterval(JoystickDisplay::kPollMs);
    connect(JoystickTimer, &QTimer::timeout, this, [this] { JoystickTimer_Timer(); });

    Timer1 = new QTimer(this);
    Timer1->setSingleShot(true);
    connect(Timer1, &QTimer::timeout, this, [this] { Timer1_Timer(); });

    leaveTheKeyboardToTheLog();
}

void KeyTestForm::leaveTheKeyboardToTheLog()
{
    // The keys-pressed log keeps the keyboard while the window is active (RTFKeysText_LostFocus). A control
    // that took it on a press would lose it again a moment later, before the release: a button that loses the
    // focus while held is no longer down, and its click never comes. So no other control takes it: a click
    // on Exit, on the other logs or anywhere else leaves the keyboard in the log, and every key is logged.
    for (QWidget* control : Frame1->findChildren<QWidget*>())
        if (control != RTFKeysText && !RTFKeysText->isAncestorOf(control))
            control->setFocusPolicy(Qt::NoFocus);
}

// ---- Life ----

void KeyTestForm::Form_Load()
{
    Timer1->stop();
    m_autoClear = KeyTest::AutoClear();
    ClearTextBoxes();
    RTFKeysDownText->setBackColor(winColour(m_state.colours.BackgroundColour));
    RTFKeysUpText->setBackColor(winColour(m_state.colours.MacroBackgroundColour));
    KeyColour = m_state.colours.MiscellaneousColour;
    m_rotation = KeyTest::ColourRotation();
    setNumLockLamp();
    // Centred on the screen, at the size its contents fix.
    adjustSize();
    if (const QScreen* screen = QGuiApplication::primaryScreen())
        move(screen->availableGeometry().center() - QPoint(width() / 2, height() / 2));
    m_state.windows.setLoaded(ToolWindow::KeyTestForm, this);
    JoystickStuff();
}

void KeyTestForm::JoystickStuff()
{
    const JoystickDisplay::Layout layout = JoystickDisplay::setUp();
    FrameTHR->setGeometry(twipsRect(layout.frameTHR));
    LabelTHR->setGeometry(twipsRect(layout.labelTHR));
    FrameRDDR->setGeometry(twipsRect(layout.frameRDDR));
    LabelRDDR->setGeometry(twipsRect(layout.labelRDDR));
    m_poll = JoystickDisplay::Poll();
    m_poll.LastRudderWidth = layout.labelRDDR.width();
    closeJoystick();
    // A device that will not open, or does not answer, is no joystick.
    if (m_state.services.openJoystick)
        m_joystick = m_state.services.openJoystick();
    m_caps = JoyCaps();
    if (!m_joystick || m_joystick->getDevCaps(m_caps) != Joystick::NoError) {
        m_joystick.reset();
        m_prompts.message(NoJoystick::text, Prompts::OKOnly, Prompts::Exclamation, NoJoystick::title);
        return;
    }
    JoystickTimer->start();
}

void KeyTestForm::JoystickTimer_Timer()
{
    if (!m_joystick)
        return;
    JoyInfo info;
    const int result = m_joystick->getPosEx(info);
    const JoystickDisplay::Poll::Tick t = m_poll.tick(result, m_caps, info);
    status->setText(t.status);
    if (!t.draws)
        return;
    PictureJoystick->moveDot(JoystickDisplay::dotPixel(t.dot.x(), t.dot.y(), PictureJoystick->size()));
    if (t.throttleHeight) {
        const int h = *t.throttleHeight;
        LabelTHR->setGeometry(Twips::rect(JoystickDisplay::kLabelTHR.left(),
                                          JoystickDisplay::throttleTop(h, JoystickDisplay::setUp().frameTHR.height()),
                                          JoystickDisplay::kLabelTHR.width(), h));
        ++m_throttleSets;
    }
    if (t.rudderWidth) {
        const QRect r = JoystickDisplay::setUp().labelRDDR;
        LabelRDDR->setGeometry(Twips::rect(r.left(), r.top(), *t.rudderWidth, r.height()));
        ++m_rudderSets;
    }
    for (size_t i = 0; i < LabelButton.size(); ++i)
        LabelButton[i]->setLit(t.lamps[i]);
}

void KeyTestForm::closeJoystick()
{
    if (JoystickTimer)
        JoystickTimer->stop();
    m_joystick.reset();
}

void KeyTestForm::Form_Activate()
{
    raiseActivatedWindow(this);
    RTFKeysText->setFocus();
}

bool KeyTestForm::event(QEvent* e)
{
    if (e->type() == QEvent::WindowActivate)
        Form_Activate();
    return QWidget::event(e);
}

void KeyTestForm::closeEvent(QCloseEvent* e)
{
    Timer1->stop();
    closeJoystick();
    m_state.windows.setUnloaded(ToolWindow::KeyTestForm, this);
    e->accept();
}

// ---- Keys ----

bool KeyTestForm::eventFilter(QObject* watched, QEvent* e)
{
    const QEvent::Type type = e->type();
    if (type != QEvent::KeyPress && type != QEvent::KeyRelease && type != QEvent::ShortcutOverride)
        return QWidget::eventFilter(watched, e);
    if (!atFirstKeyReceiver(watched, this))
        return QWidget::eventFilter(watched, e);
    auto* key = static_cast<QKeyEvent*>(e);
    if (type == QEvent::ShortcutOverride) {
        // Claimed, so no shortcut acts: the key comes as a key press, which is consumed below.
        key->accept();
        return true;
    }
    const int code = VirtualKeys::virtualKey(*key);
    const int shift = VirtualKeys::shiftBits(*key);
    if (type == QEvent::KeyPress) {
        Form_KeyDown(code, shift);
        if (!key->text().isEmpty())
            Form_KeyPress(key->text(), shift);
        // The lock keys go on to the program's keyboard state, which follows them where the LEDs cannot be
        // read (the Num Lock lamp reads it); no control acts on them.
        if (key->key() == Qt::Key_NumLock || key->key() == Qt::Key_CapsLock)
            return false;
    } else if (!key->isAutoRepeat()) {
        // X11 sends a release before each repeated press; one key up is logged per key.
        Form_KeyUp(code, shift);
    }
    return true;
}

void KeyTestForm::Form_KeyDown(int KeyCode, int Shift)
{
    m_keyDownHandled = false;
    if (m_autoClear.keyDown())
        ClearTextBoxes();
    Timer1->stop();
    KeyColour = m_rotation.next(m_state.colours);
    const QString modifiers = GetKeyDownEvent(KeyCode, Shift);
    appendLine(RTFKeysDownText, KeyTest::eventLine(KeyCode, modifiers), winColour(KeyColour));
    const KeyTest::KeyEntry entry = KeyTest::WhichKey(KeyCode, Shift);
    m_keyDownHandled = entry.handled;
    if (!entry.text.isEmpty())
        appendLine(RTFKeysText, entry.text + QStringLiteral("\r\n"), winColour(KeyColour));
}

void KeyTestForm::Form_KeyPress(const QString& text, int shift)
{
    if (m_keyDownHandled) {
        m_keyDownHandled = false;
        return;
    }
    if (text.size() == 1 && text.at(0).unicode() < 19)
        return;
    // Caps Lock is the system's, not this window's: a letter is logged in the case Shift alone gives.
    QString shown = text;
    if (text.size() == 1 && text.at(0).isLetter())
        shown = (shift & 1) ? text.toUpper() : text.toLower();
    appendLine(RTFKeysText, QLatin1Char(' ') + shown + QStringLiteral("\r\n"), winColour(KeyColour));
}

void KeyTestForm::Form_KeyUp(int KeyCode, int Shift)
{
    if (m_autoClear.keyUp())
        Timer1->start();
    else
        Timer1->stop();
    const QString modifiers = GetKeyUpEvent(KeyCode, Shift);
    appendLine(RTFKeysUpText, KeyTest::eventLine(KeyCode, modifiers), winColour(KeyColour));
}

QString KeyTestForm::GetKeyDownEvent(int KeyCode, int Shift)
{
    Q_UNUSED(KeyCode);
    if (Shift & 1)
        LabelSHIFT->setLit(true);
    if (Shift & 2)
        LabelCTRL->setLit(true);
    if (Shift & 4)
        LabelALT->setLit(true);
    return KeyTest::modifierName(Shift);
}

QString KeyTestForm::GetKeyUpEvent(int KeyCode, int Shift)
{
    if (KeyCode == 16)
        LabelSHIFT->setLit(false);
    else if (KeyCode == 17)
        LabelCTRL->setLit(false);
    else if (KeyCode == 18)
        LabelALT->setLit(false);
    setNumLockLamp();
    return KeyTest::modifierName(Shift);
}

void KeyTestForm::setNumLockLamp()
{
    Keyboard* keyboard = m_state.services.keyboard;
    // This window consumes key releases before the program's keyboard watcher sees them, and a lock goes
    // off at its key's release: read afresh, which also brings the frame's lock panels up to date.
    if (keyboard)
        keyboard->refresh();
    LabelNUMLOCK->setLit(keyboard && keyboard->numLock());
}

// ---- Commands ----

void KeyTestForm::ClearTextBoxes()
{
    for (RichTextBox* log : {RTFKeysText, RTFKeysDownText, RTFKeysUpText})
        log->setText(QString());
}

void KeyTestForm::Timer1_Timer()
{
    m_autoClear.timedOut();
    Timer1->stop();
}

void KeyTestForm::mnuClear500_Click(int Index)
{
    const bool start = m_autoClear.choose(Index);
    for (int i = 0; i < KeyTest::AutoClear::kItems; ++i)
        mnuClear500[i]->setChecked(i == m_autoClear.checked());
    if (start) {
        Timer1->setInterval(KeyTest::AutoClear::intervalMs(Index));
        Timer1->start();
    } else {
        Timer1->stop();
    }
}

void KeyTestForm::mnuClearAll_Click() { ClearTextBoxes(); }

void KeyTestForm::mnuClose_Click() { close(); }

void KeyTestForm::Command1_Click() { close(); }

void KeyTestForm::RTFKeysText_LostFocus()
{
    // Later, once the focus has settled: back to the log while this window stays the active one.
    QTimer::singleShot(0, this, [this] {
        if (isActiveWindow() && QApplication::focusWidget() != RTFKeysText->editor())
            RTFKeysText->setFocus();
    });
}
