// A person who clicks into a box of a small dialog the moment it comes up (the pointer on its way there as
// the dialog maps) types into that box: the dialog's refill as it becomes the active window leaves the
// focus where the click put it. The click goes through the X server before the program has handled a
// single event of the dialog's, so that it reaches the dialog before the dialog's activation does, as it
// does under twm; a window manager that activates a new window as it maps it (openbox) gets there first.
#include "TemplatesProgram.h"

#include "platform/RichTextBox.h"
#include "platform/TextBox.h"

#include <chrono>
#include <ostream>
#include <thread>

namespace {

// Clicks the control called `box` of the modal dialog that comes up, once its window is viewable on the X
// server and before the program goes back to its event loop.
class ClickAsItComesUp final : public QObject {
public:
    explicit ClickAsItComesUp(const char* box) : m_box(QLatin1String(box)) { qApp->installEventFilter(this); }
    bool clicked = false;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        // Shown and its window mapped by the program; the exposure and the activation are still to come.
        if (event->type() != QEvent::ShowToParent || clicked || !watched->isWidgetType())
            return false;
        auto* dialog = static_cast<QWidget*>(watched);
        QWidget* box = dialog->isWindow() && dialog->isModal() ? dialog->findChild<QWidget*>(m_box) : nullptr;
        if (!box)
            return false;
        clicked = true;
        const unsigned long id = dialog->winId();
        // Asked from outside the program, which handles none of its events meanwhile.
        std::optional<XWindows::Placement> placed;
        for (int i = 0; i < 2000 && !(XWindows::viewable(id) && (placed = XWindows::placement(id))); ++i)
            std::this_thread::sleep_for(std::chrono::milliseconds(5));
        if (!placed) {
            ADD_FAILURE() << "the dialog never came on the screen";
            return false;
        }
        const QPoint at = placed->window.topLeft() + box->mapTo(dialog, QPoint(8, box->height() / 2));
        EXPECT_TRUE(UserInput::detail::runXdotoolOnly({QStringLiteral("mousemove"), QString::number(at.x()),
                                                       QString::number(at.y()), QStringLiteral("click"), QStringLiteral("1")}));
        return false;
    }

private:
    QString m_box;
};

struct Row {
    const char* command;
    const char* box;
    // The text of the box, which the typing went to; none for a box that takes no text.
    QString (*text)(QWidget* box);
};

void PrintTo(const Row& row, std::ostream* os) { *os << row.command << ' ' << row.box; }

QString lineText(QWidget* box) { return static_cast<TextBox*>(box)->text(); }
QString richText(QWidget* box) { return static_cast<RichTextBox*>(box)->Text(); }

struct EarlyClickFocusRealWindow : ::testing::TestWithParam<Row>, TemplatesProgram {
    EarlyClickFocusRealWindow() { open(DocKind::Joystick, QStringLiteral("BTN S1 a"), 0); }
    ~EarlyClickFocusRealWindow() override { UserInput::parkPointer(); }
};

} // namespace

TEST_P(EarlyClickFocusRealWindow, TheClickedBoxKeepsTheKeyboard)
{
    if (!UserInput::onX11())
        GTEST_SKIP() << "a click that arrives before the activation needs an X server and its window manager";
    const Row row = GetParam();
    ClickAsItComesUp click(row.box);
    bool looked = false;
    whenModalShown(&editor, looked, [&](QDialog& d) {
        ASSERT_TRUE(UserInput::waitFor([&] { return d.isActiveWindow(); }));
        QWidget* box = d.findChild<QWidget*>(QLatin1String(row.box));
        ASSERT_NE(box, nullptr);
        const auto inBox = [box] {
            QWidget* focus = QApplication::focusWidget();
            return focus == box || box->isAncestorOf(focus);
        };
        EXPECT_TRUE(UserInput::waitFor(inBox)) << qPrintable(QApplication::focusWidget() ? QApplication::focusWidget()->objectName() : QString());
        if (row.text) {
            ASSERT_TRUE(UserInput::type(QStringLiteral("Ace Pilot")));
            EXPECT_EQ(row.text(box), QStringLiteral("Ace Pilot"));
        }
    });
    editor.action(QLatin1String(row.command))->trigger();
    EXPECT_TRUE(click.clicked);
    EXPECT_TRUE(looked);
}

INSTANTIATE_TEST_SUITE_P(SmallDialogs, EarlyClickFocusRealWindow,
                         ::testing::Values(Row{"mnuInsertTitle", "Text3", lineText},
                                           Row{"mnuInsertTitle", "RichTextBox1", richText},
                                           Row{"mnuInsertRemStatement", "CheckAddCR", nullptr}));
