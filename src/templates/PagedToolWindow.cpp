/*
 * Builds a tool window from two pieces of data: a Shape with its measures, captions and paging
 * rules, and a table of pages. The constructor makes the page stack and the four navigation
 * buttons. The derived constructor then calls buildPages, which turns each table entry into a
 * framed page and hands stack and buttons to a PagedWizard. From there PagedWizard answers the
 * clicks, and its closeRequested closes the window. The registry in the application state learns
 * of the window at the end of buildPages and drops it at close or destruction.
 */
#include "templates/PagedToolWindow.h"

#include "platform/Twips.h"
#include "platform/desktop/DesktopKeyboard.h"
#include "settings/AppState.h"

#include <QCloseEvent>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QStackedWidget>
#include <QStyle>
#include <QStyleOptionGroupBox>
#include <QVBoxLayout>

namespace {

QLabel* paragraph(const char* text, QWidget* parent)
{
    auto* l = new QLabel(QLatin1String(text), parent);
    l->setWordWrap(true);
    l->setTextFormat(Qt::PlainText);
    return l;
}

// An example statement as it stands in a file: in a bordered box in the window colours.
QLabel* example(const char* text, QWidget* parent)
{
    // No word wrap here: a statement breaks only at the \n in its text.
    auto* l = new QLabel(QLatin1String(text), parent);
    l->setObjectName(QStringLiteral("Example"));
    l->setTextFormat(Qt::PlainText);
    l->setFrameShape(QFrame::Box);
    l->setMargin(3);
    l->setAutoFillBackground(true);
    QPalette p = l->palette();
    // A label fills itself from the Window role, so the Base colour has to go there; without
    // auto-fill it would not show.
    p.setColor(QPalette::Window, p.color(QPalette::Base));
    p.setColor(QPalette::WindowText, p.color(QPalette::Text));
    l->setPalette(p);
    return l;
}

// A page title too long for its frame's top edge in the window's font (a page frame is no wider than the
// window) is written in a smaller one, down to a least size; what the page holds keeps the window's font.
void fitTitle(QGroupBox* frame, int width)
{
    // The frame has not been laid out yet, so the style is asked about a frame of the width it
    // will get.
    QStyleOptionGroupBox opt;
    opt.initFrom(frame);
    opt.rect = QRect(0, 0, width, frame->height());
    opt.text = frame->title();
    opt.subControls = QStyle::SC_GroupBoxLabel | QStyle::SC_GroupBoxFrame;
    QFont f = frame->font();
    auto fits = [&] {
        opt.fontMetrics = QFontMetrics(f);
        const QRect label = frame->style()->subControlRect(QStyle::CC_GroupBox, &opt, QStyle::SC_GroupBoxLabel, frame);
        const QRect edge = frame->style()->subControlRect(QStyle::CC_GroupBox, &opt, QStyle::SC_GroupBoxFrame, frame);
        // As far in from the right edge as the title starts from the left one.
        return label.right() <= edge.right() - (label.left() - edge.left());
    };
    // Half a point less per step: 9 becomes 8.5, then 8, and stops at 6 even if the title still
    // does not fit. A font sized in pixels reports -1 points and stays as it is.
    constexpr qreal kSmallest = 6;
    while (!fits() && f.pointSizeF() - 0.5 >= kSmallest)
        f.setPointSizeF(f.pointSizeF() - 0.5);
    if (f == frame->font())
        return;
    // Set outright (its size marked as set), so the contents do not take the frame's smaller one.
    QFont contents = frame->font();
    contents.setPointSizeF(contents.pointSizeF());
    frame->setFont(f);
    for (QWidget* w : frame->findChildren<QWidget*>(Qt::FindDirectChildrenOnly))
        w->setFont(contents);
}

} // namespace

// Leaves `paging` null: a derived constructor must call buildPages before CurrentPage() is used.
// The Shape's strings are kept as pointers, so they must outlive the window.
PagedToolWindow::PagedToolWindow(AppState& state, const Shape& shape)
    : QWidget(nullptr, Qt::Window | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowSystemMenuHint
                           | Qt::WindowMinimizeButtonHint | Qt::WindowCloseButtonHint | Qt::WindowStaysOnTopHint),
      m_state(state), m_shape(shape)
{
    setObjectName(QLatin1String(shape.objectName));
    setAttribute(Qt::WA_DeleteOnClose);
    handKeyboardBackOnClose(this);
    setWindowTitle(QLatin1String(shape.caption));
    setFixedSize(Twips::toPixels(shape.widthTwips), Twips::toPixels(shape.heightTwips));
    pages = new QStackedWidget(this);
    pages->setObjectName(QLatin1String(shape.pageName));
    Twips::placeTwips(pages, kPageLeftTwips, kPageTopTwips, shape.pageWidthTwips, shape.pageHeightTwips);
    for (size_t i = 0; i < Command1.size(); ++i) {
        const NavButton& n = shape.nav[i];
        auto* b = new QPushButton(QLatin1String(n.caption), this);
        b->setObjectName(Twips::indexed("Command1", int(i)));
        b->setAutoDefault(false);
        Twips::placeTwips(b, n.leftTwips, shape.navTopTwips, n.widthTwips, 375);
        Command1[i] = b;
    }
}

// Also covers a window deleted without being closed; after an ordinary close this is the second
// call.
PagedToolWindow::~PagedToolWindow() { m_state.windows.setUnloaded(m_shape.kind, this); }

void PagedToolWindow::buildPages(std::span<const Page> table, std::span<QPushButton* const> buttons)
{
    for (size_t i = 0; i < table.size(); ++i) {
        const Page& p = table[i];
        auto* frame = new QGroupBox(QLatin1String(p.title), pages);
        frame->setObjectName(Twips::indexed(m_shape.pageName, int(i)));
        auto* column = new QVBoxLayout(frame);
        column->setSpacing(4);
        for (const PageItem& item : p.items) {
            switch (item.kind) {
            case Item::Text:
                column->addWidget(paragraph(item.text, frame));
                break;
            case Item::Example:
                column->addWidget(example(item.text, frame), 0, Qt::AlignLeft);
                break;
            case Item::CentredExample:
                column->addWidget(example(item.text, frame), 0, Qt::AlignHCenter);
                break;
            case Item::Button: {
                auto* row = new QHBoxLayout;
                // The index must be given: the default -1 would fall outside `buttons`.
                row->addWidget(buttons[size_t(item.button)]);
                row->addWidget(paragraph(item.text, frame), 1);
                // Joining the frame's layout makes the button a child of the frame.
                column->addLayout(row);
                break;
            }
            }
        }
        column->addStretch();
        // Comes after the items, because the contents' font is set on the children present at this
        // moment.
        fitTitle(frame, pages->width());
        pages->addWidget(frame);
        frames.push_back(frame);
    }
    // Needs the filled stack and the finished buttons: its constructor shows page 0 and sets which
    // buttons are enabled.
    paging = new PagedWizard(pages, Command1, m_shape.paging, this);
    connect(paging, &PagedWizard::closeRequested, this, &QWidget::close);
    m_state.windows.setLoaded(m_shape.kind, this);
}

void PagedToolWindow::showInFront(QWidget* w) { showNormalInFront(w); }

void PagedToolWindow::showEvent(QShowEvent* event)
{
    QWidget::showEvent(event);
    // Acts at the first showing only, so a window shown again stays where it was put.
    m_placement.shown(*this);
}

void PagedToolWindow::changeEvent(QEvent* event)
{
    QWidget::changeEvent(event);
    // The event comes on losing activation too, hence the second test.
    if (event->type() == QEvent::ActivationChange && isActiveWindow())
        raiseActivatedWindow(this);
}

void PagedToolWindow::closeEvent(QCloseEvent* event)
{
    QWidget::closeEvent(event);
    // Deletion on close waits for the event loop, so the entry is cleared here already; a refused
    // close keeps it.
    if (event->isAccepted())
        m_state.windows.setUnloaded(m_shape.kind, this);
}
