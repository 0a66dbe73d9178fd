/*
 * Replaces a main window's title bar with one drawn here: gradient bands, icon, bold title and
 * three buttons. AttachGradient saves the window's flags and margins in the AppState, makes the
 * window frameless and puts a CaptionBar on it; DetachGradient restores them. The bar filters the
 * frame's events to follow its size, title and icon, and paints through PaintGradientCaption,
 * which takes rectangles from captionGeometry and colours from GradientRamp. Moving and sizing go
 * to the window system if it accepts them and are done by hand otherwise. FlattenToolbar stands
 * apart and switches a toolbar's button style.
 */
#include "shell/Gradient.h"

#include "settings/AppState.h"

#include <QApplication>
#include <QFontDatabase>
#include <QFontMetrics>
#include <QIcon>
#include <QMainWindow>
#include <QMouseEvent>
#include <QPainter>
#include <QPixmap>
#include <QStyle>
#include <QToolBar>
#include <QToolButton>
#include <QWindow>
#include <qdrawutil.h>

#include <algorithm>
#include <cmath>

namespace {

// A rectangle given by its edges, right and bottom outside it.
QRect edges(int left, int top, int right, int bottom) { return QRect(left, top, right - left, bottom - top); }

// Red sits in the lowest byte and blue in the highest: (13, 10, 75) gives 13 + 2560 + 4915200 =
// 4917773. Each part must be 0 to 255, or it spills into its neighbour.
constexpr qint32 winRgb(int r, int g, int b) { return r + 256 * g + 65536 * b; }

// Kept as doubles because a ramp step is often below one: red from 13 to 18 over 43 bands moves
// about 0.12 a band.
struct Components {
    double r, g, b;
};

// Green and blue come out as byte * 256 / 255 and byte * 65536 / 65280: the ramp is built on these
// slightly stretched values, and its first and last bands show it.
Components components(qint32 colour)
{
    // A green of 132 is masked as 33792 and divided by 255, giving 132.52, which toByte later
    // rounds to 133.
    return {double(colour & 255), double(colour & 65280) / 255.0, double(colour & 16711680) / 65280.0};
}

// The clamp matters because a ramp's last entry lies one step past the end colour, which for a
// ramp down to black is below zero.
int toByte(double v) { return int(std::nearbyint(std::clamp(v, 0.0, 255.0))); }

} // namespace

QRect CaptionGeometry::band(int i) const
{
    // With two or more bands the last one ends at L instead of a full step on, so it takes up what
    // the division by 8 left over. A single band keeps its full step.
    const int right = (i == n - 1 && n >= 2) ? L : F + (i + 1) * s;
    return edges(F + i * s, F, right, F + C - 1);
}

CaptionGeometry captionGeometry(int W, const CaptionMetrics& m, bool hasIcon)
{
    // Worked example with W = 400, F = 4, C = 19 and B = 18: A is 344, giving 43 bands of 8, L =
    // 344 and R = 352. The copy rectangle then runs from 4 to 344.
    CaptionGeometry g;
    g.F = m.F;
    g.C = m.C;
    g.A = W - 2 * m.F - 3 * m.B + 6;
    g.n = g.A > 0 ? g.A / 8 : 0;
    // This equals the left edge of the minimise button as CaptionBar::relayout places it (W - F -
    // 3B + 2), so the gradient ends where the buttons begin. Change the two together.
    g.L = m.F + g.A - 4;
    if (g.n > 0) {
        g.s = g.A / g.n;
        g.R = g.n == 1 ? m.F + 2 * g.s : g.L + g.s;
    } else {
        g.R = m.F; // no bands: nothing reaches the window
    }
    if (hasIcon)
        g.iconRect = QRect(m.F + 1, m.F + 1, m.B - 2, m.D - 2);
    const int textStart = hasIcon ? m.F + m.B + 2 : m.F;
    g.textRect = edges(textStart + 2, m.F, g.R - 10, m.F + m.C - 1);
    g.copyRect = QRect(m.F, m.F, g.R - m.F - 8, m.C - 1);
    g.excludeRect = edges(m.F, m.F, g.R - m.F - 6, m.C + 3);
    return g;
}

void GradientRamp(std::vector<qint32>& ramp, qint32 colour1, qint32 colour2, qint16 instanceNumber)
{
    (void)colour1;
    (void)colour2;
    // The vector's size sets the number of steps: n + 1 entries for n bands. With fewer than two
    // entries the ramp is left as it came.
    const qsizetype n = qsizetype(ramp.size()) - 1;
    if (n < 1)
        return; // no steps to divide into
    // The main window and a secondary window tell themselves apart by their colours.
    const Components start = components(instanceNumber == 0 ? winRgb(13, 10, 75) : winRgb(255, 0, 0));
    const Components end = components(instanceNumber == 0 ? winRgb(18, 132, 90) : winRgb(0, 0, 0));
    const Components step{(end.r - start.r) / n, (end.g - start.g) / n, (end.b - start.b) / n};
    Components c = start;
    for (qsizetype k = 0; k <= n; ++k) {
        // The step is added before the entry is stored, so entry 0 is already one step past the
        // start and entry n - 1 is the end colour. The caption paints entries 0 to n - 1, so its
        // last band shows the end colour in full.
        c.r += step.r;
        c.g += step.g;
        c.b += step.b;
        ramp[size_t(k)] = winRgb(toByte(c.r), toByte(c.g), toByte(c.b));
    }
}

void PaintGradientCaption(QPainter& painter, int W, const CaptionMetrics& m, const QString& caption,
                          const QIcon& icon, const QFont& font, qint16 instanceNumber, qint32 colour1,
                          qint32 colour2)
{
    // The cut to 254 characters comes before the leading spaces go, so a title with four of them
    // keeps at most 250 characters.
    QString text = caption.left(254);
    qsizetype lead = 0;
    while (lead < text.size() && text[lead] == u' ')
        ++lead;
    text.remove(0, lead);

    const CaptionGeometry g = captionGeometry(W, m, !icon.isNull());
    // A window too narrow for any band has R = F, which makes this width -8. Past this check there
    // is at least one band, so the ramp has two entries or more.
    if (g.copyRect.width() <= 0 || g.copyRect.height() <= 0)
        return;

    // Painted off screen first; only the copy rectangle reaches the window.
    QPixmap memory(std::max(W, 1), 50);
    // Pixels that no band covers stay transparent and let the caller's background show through.
    memory.fill(Qt::transparent);
    {
        // The inner block ends this painter before the pixmap is drawn to the window.
        QPainter p(&memory);
        std::vector<qint32> ramp(size_t(g.n) + 1);
        GradientRamp(ramp, colour1, colour2, instanceNumber);
        for (int i = 0; i < g.n; ++i)
            p.fillRect(g.band(i), winColour(ramp[size_t(i)]));
        if (!icon.isNull())
            icon.paint(&p, g.iconRect);
        // The text area ends 10 pixels before R, so a narrow window can show bands and still have
        // no room for a title.
        if (g.textRect.width() > 0) {
            p.setFont(font);
            p.setPen(QColor(255, 255, 255));
            const QString shown = QFontMetrics(font).elidedText(text, Qt::ElideRight, g.textRect.width());
            p.drawText(g.textRect, Qt::AlignLeft | Qt::AlignVCenter | Qt::TextSingleLine, shown);
        }
    }
    painter.drawPixmap(g.copyRect.topLeft(), memory, g.copyRect);
}

QFont GetCaptionFont()
{
    QFont f = QFontDatabase::systemFont(QFontDatabase::TitleFont);
    f.setBold(true); // captions are bold, whatever the desktop's font table says

    return f;
}

CaptionMetrics captionMetrics(const QFont& captionFont)
{
    CaptionMetrics m;
    // Three pixels of air above and below the text, but never under 19: a font 16 high gives C =
    // 22 and B = D = 21, one 12 high gives 19 and 18. F keeps the value CaptionMetrics starts
    // with.
    m.C = std::max(19, QFontMetrics(captionFont).height() + 6);
    m.B = m.C - 1;
    m.D = m.C - 1;
    return m;
}

void FlattenToolbar(QToolBar* toolbar)
{
    if (!toolbar)
        return;
    QList<QToolButton*> buttons;
    // Qt's own overflow button is left out, so its style neither sways the test below nor gets
    // changed.
    for (QToolButton* b : toolbar->findChildren<QToolButton*>(Qt::FindDirectChildrenOnly))
        if (b->objectName() != QLatin1String("qt_toolbar_ext_button"))
            buttons << b;
    if (buttons.isEmpty())
        return;
    // Works as a toggle over the whole bar: if every button is flat they all become raised,
    // otherwise all become flat, so a mixed bar ends up flat.
    const bool flat = std::all_of(buttons.begin(), buttons.end(), [](QToolButton* b) { return b->autoRaise(); });
    for (QToolButton* b : buttons)
        b->setAutoRaise(!flat);
    toolbar->update();
}

namespace {

// The self-drawn caption and sizing frame of a frameless main window.
class CaptionBar : public QWidget {
public:
    // The bar is a child of the frame and also its event filter. Mouse tracking is switched on for
    // both, since the sizing cursors depend on move events that arrive with no button down.
    CaptionBar(QMainWindow& frame, AppState& state)
        : QWidget(&frame), m_frame(frame), m_state(state), m_font(GetCaptionFont()), m_m(captionMetrics(m_font))
    {
        setObjectName(QStringLiteral("GradientCaptionBar"));
        setMouseTracking(true);
        m_min = addButton(QStringLiteral("captionMinimise"), QStyle::SP_TitleBarMinButton, QStringLiteral("Minimise"));
        m_max = addButton(QStringLiteral("captionMaximise"), QStyle::SP_TitleBarMaxButton, QStringLiteral("Maximise"));
        m_close = addButton(QStringLiteral("captionClose"), QStyle::SP_TitleBarCloseButton, QStringLiteral("Close"));
        connect(m_min, &QToolButton::clicked, this, [this] { m_frame.showMinimized(); });
        connect(m_max, &QToolButton::clicked, this, [this] { toggleMaximised(); });
        connect(m_close, &QToolButton::clicked, this, [this] { m_frame.close(); });
        m_frame.setMouseTracking(true);
        m_frame.installEventFilter(this);
        relayout();
        // A child made after its parent is already on screen stays hidden until it is shown
        // itself.
        show();
    }

    const CaptionMetrics& metrics() const { return m_m; }

protected:
    bool eventFilter(QObject* watched, QEvent* e) override
    {
        // Returning false lets the frame handle the event as well; only mouse events that
        // frameMouse takes for sizing are held back.
        if (watched != &m_frame)
            return false;
        switch (e->type()) {
        case QEvent::Resize:
        case QEvent::WindowStateChange:
            relayout();
            break;
        case QEvent::WindowTitleChange:
            update();
            break;
        case QEvent::WindowIconChange:
            // paintEvent reads the icon from the AppState, so the new one has to be stored there
            // before the repaint.
            m_state.gradientCaption.GradientIcon = m_frame.windowIcon();
            update();
            break;
        case QEvent::Paint: {
            // The filter runs before the frame's own painting, so the raised edge lies beneath it.
            // The braces end this painter before the frame paints.
            QPainter p(&m_frame);
            qDrawWinPanel(&p, m_frame.rect(), m_frame.palette(), false);
            break;
        }
        case QEvent::MouseButtonPress:
        case QEvent::MouseMove:
        case QEvent::MouseButtonRelease:
            return frameMouse(static_cast<QMouseEvent*>(e), m_frame.mapFromGlobal(static_cast<QMouseEvent*>(e)->globalPosition().toPoint()));
        default:
            break;
        }
        return false;
    }

    void paintEvent(QPaintEvent*) override
    {
        QPainter p(this);
        p.fillRect(rect(), palette().color(QPalette::Window));
        // The frame's raised edge runs on down the sides; only its top part lies in the bar.
        qDrawWinPanel(&p, QRect(0, 0, width(), height() + 8), palette(), false);
        PaintGradientCaption(p, width(), m_m, m_frame.windowTitle(), m_state.gradientCaption.GradientIcon, m_font,
                             m_state.InstanceNumber);
    }

    void mousePressEvent(QMouseEvent* e) override
    {
        // Sizing is tried first, so a press on the outer edge resizes and only a press further in
        // moves the window.
        if (!frameMouse(e, mapTo(&m_frame, e->position().toPoint())) && e->button() == Qt::LeftButton
            && !m_frame.isMaximized()) {
            QWindow* w = m_frame.windowHandle();
            if (w && w->startSystemMove())
                return;
            m_moving = true; // no window manager to ask: move it ourselves
            // Keeps the pointer's distance from the frame's corner: pressed at (500, 300) with the
            // frame at (400, 290) it is (100, 10), so a pointer at (520, 310) puts the frame at
            // (420, 300).
            m_pressOffset = e->globalPosition().toPoint() - m_frame.pos();
        }
    }
    void mouseMoveEvent(QMouseEvent* e) override
    {
        if (m_moving)
            m_frame.move(e->globalPosition().toPoint() - m_pressOffset);
        else
            frameMouse(e, mapTo(&m_frame, e->position().toPoint()));
    }
    void mouseReleaseEvent(QMouseEvent* e) override
    {
        m_moving = false;
        frameMouse(e, mapTo(&m_frame, e->position().toPoint()));
    }
    void mouseDoubleClickEvent(QMouseEvent* e) override
    {
        // Only the inner part of the caption toggles; on a sizing edge a double click does
        // nothing.
        if (e->button() == Qt::LeftButton && edgesAt(mapTo(&m_frame, e->position().toPoint())) == Qt::Edges())
            toggleMaximised();
    }

private:
    QToolButton* addButton(const QString& name, QStyle::StandardPixmap pixmap, const QString& tip)
    {
        auto* b = new QToolButton(this);
        b->setObjectName(name);
        b->setIcon(style()->standardIcon(pixmap, nullptr, b));
        b->setToolTip(tip);
        // A click on a caption button leaves the keyboard focus where it was.
        b->setFocusPolicy(Qt::NoFocus);
        return b;
    }

    void toggleMaximised()
    {
        // The button's icon and tip are not set here: the frame's WindowStateChange event brings
        // relayout, which does it.
        if (m_frame.isMaximized())
            m_frame.showNormal();
        else
            m_frame.showMaximized();
    }

    void relayout()
    {
        const int W = m_frame.width();
        setGeometry(0, 0, W, m_m.F + m_m.C);
        // Windows' own caption buttons: minimise and maximise together, close a little apart.
        const QSize size(m_m.B - 2, m_m.D - 4);
        const int top = m_m.F + 2;
        const int closeLeft = W - m_m.F - 2 - size.width();
        const int maxLeft = closeLeft - 2 - size.width();
        m_close->setGeometry(QRect(QPoint(closeLeft, top), size));
        m_max->setGeometry(QRect(QPoint(maxLeft, top), size));
        m_min->setGeometry(QRect(QPoint(maxLeft - size.width(), top), size));
        const bool maximised = m_frame.isMaximized();
        m_max->setIcon(style()->standardIcon(maximised ? QStyle::SP_TitleBarNormalButton : QStyle::SP_TitleBarMaxButton,
                                             nullptr, m_max));
        m_max->setToolTip(maximised ? QStringLiteral("Restore") : QStringLiteral("Maximise"));
        raise();
        update();
    }

    // The sizing edges under a point of the frame.
    Qt::Edges edgesAt(QPoint p) const
    {
        // Near a corner two edges are set at once, which sizes both ways. A maximised frame
        // reports none and so cannot be sized.
        Qt::Edges e;
        if (m_frame.isMaximized())
            return e;
        const int grip = m_m.F;
        if (p.x() < grip)
            e |= Qt::LeftEdge;
        if (p.x() >= m_frame.width() - grip)
            e |= Qt::RightEdge;
        if (p.y() < grip)
            e |= Qt::TopEdge;
        if (p.y() >= m_frame.height() - grip)
            e |= Qt::BottomEdge;
        return e;
    }

    static Qt::CursorShape cursorFor(Qt::Edges e)
    {
        // Expects at least one edge; an empty set would come out as the vertical cursor.
        const bool h = e & (Qt::LeftEdge | Qt::RightEdge);
        const bool v = e & (Qt::TopEdge | Qt::BottomEdge);
        if (h && v)
            return (e == (Qt::LeftEdge | Qt::TopEdge) || e == (Qt::RightEdge | Qt::BottomEdge)) ? Qt::SizeFDiagCursor
                                                                                               : Qt::SizeBDiagCursor;
        return h ? Qt::SizeHorCursor : Qt::SizeVerCursor;
    }

    // Sizing through the frame's edges. True when the event was the frame's.
    bool frameMouse(QMouseEvent* e, QPoint p)
    {
        // A drag in progress is handled before the edge test, because the pointer may by then be
        // far from the edge it started on.
        if (e->type() == QEvent::MouseButtonRelease && m_resizing) {
            m_resizing = Qt::Edges();
            return true;
        }
        if (e->type() == QEvent::MouseMove && m_resizing) {
            resizeTo(e->globalPosition().toPoint());
            return true;
        }
        const Qt::Edges at = edgesAt(p);
        if (e->type() == QEvent::MouseMove && !(e->buttons() & Qt::LeftButton)) {
            if (at)
                m_frame.setCursor(cursorFor(at));
            else
                m_frame.unsetCursor();
            setCursor(m_frame.cursor());
        }
        if (e->type() != QEvent::MouseButtonPress || e->button() != Qt::LeftButton || !at)
            return false;
        QWindow* w = m_frame.windowHandle();
        if (w && w->startSystemResize(at))
            return true;
        m_resizing = at; // no window manager to ask: size it ourselves
        // Used only by the manual sizing: resizeTo works from these press-time values on every
        // move until the release clears m_resizing.
        m_pressGlobal = e->globalPosition().toPoint();
        m_pressGeometry = m_frame.geometry();
        return true;
    }

    void resizeTo(QPoint global)
    {
        const QPoint d = global - m_pressGlobal;
        // Starting from the geometry at the press, not the current one, keeps the edge under the
        // pointer again after it has been held at the minimum.
        QRect g = m_pressGeometry;
        // The floor leaves room for three buttons and the caption even when the frame's own hint
        // is smaller: 62 by 27 with F = 4, B = 18 and C = 19.
        const QSize min = m_frame.minimumSizeHint().expandedTo(QSize(3 * m_m.B + 2 * m_m.F, m_m.C + 2 * m_m.F));
        // The opposite edge stays put; without the limit, dragging the left edge too far would
        // push past it.
        if (m_resizing & Qt::LeftEdge)
            g.setLeft(std::min(g.left() + d.x(), g.right() - min.width()));
        if (m_resizing & Qt::RightEdge)
            g.setRight(std::max(g.right() + d.x(), g.left() + min.width()));
        if (m_resizing & Qt::TopEdge)
            g.setTop(std::min(g.top() + d.y(), g.bottom() - min.height()));
        if (m_resizing & Qt::BottomEdge)
            g.setBottom(std::max(g.bottom() + d.y(), g.top() + min.height()));
        m_frame.setGeometry(g);
    }

    QMainWindow& m_frame;
    AppState& m_state;
    // Must stay declared before m_m, whose initialiser measures this font.
    QFont m_font;
    CaptionMetrics m_m;
    QToolButton* m_min = nullptr;
    QToolButton* m_max = nullptr;
    QToolButton* m_close = nullptr;
    bool m_moving = false;
    QPoint m_pressOffset;
    Qt::Edges m_resizing;
    QPoint m_pressGlobal;
    QRect m_pressGeometry;
};

// Changing window flags hides a window; show it again as it was.
void reshow(QWidget& w, Qt::WindowFlags flags)
{
    const bool visible = w.isVisible();
    const Qt::WindowStates state = w.windowState();
    const QRect geometry = w.geometry();
    w.setWindowFlags(flags);
    // A maximised or full-screen window gets its size back from its state, so only a normal one
    // has its geometry set.
    if (!(state & (Qt::WindowMaximized | Qt::WindowFullScreen)))
        w.setGeometry(geometry);
    w.setWindowState(state);
    if (visible)
        w.show();
}

} // namespace

void AttachGradient(AppState& state, QMainWindow* frame)
{
    GradientCaption& g = state.gradientCaption;
    // The saved flags double as the sign that a caption is attached, so a second call does nothing
    // until DetachGradient clears them.
    if (g.GradientOldWndProc || !frame)
        return;
    QMainWindow& form = *frame;
    g.GradientFrameHwnd = &form;
    g.GradientIcon = form.windowIcon();
    // Flags and margins are saved before anything changes them; DetachGradient has no other source
    // for them.
    g.GradientOldWndProc = form.windowFlags();
    g.oldMargins = form.contentsMargins();
    reshow(form, form.windowFlags() | Qt::FramelessWindowHint);
    auto* bar = new CaptionBar(form, state);
    g.captionBar = bar;
    const CaptionMetrics& m = bar->metrics();
    // Keeps the window's contents clear of the caption at the top and of the drawn, draggable edge
    // of width F on the other sides.
    form.setContentsMargins(m.F, m.F + m.C, m.F, m.F);
}

void DetachGradient(AppState& state)
{
    GradientCaption& g = state.gradientCaption;
    if (!g.GradientOldWndProc || !g.GradientFrameHwnd)
        return;
    QWidget& form = *g.GradientFrameHwnd;
    if (QWidget* bar = g.captionBar) {
        // The filter goes first, so the events caused by restoring the window no longer reach the
        // bar.
        form.removeEventFilter(bar);
        bar->hide();
        bar->deleteLater(); // its close button may be what brought us here
    }
    form.setContentsMargins(g.oldMargins);
    form.unsetCursor();
    reshow(form, *g.GradientOldWndProc);
    // Emptying the saved flags is what lets AttachGradient work again.
    g.GradientOldWndProc.reset();
    g.GradientFrameHwnd = nullptr;
    g.captionBar = nullptr;
}
