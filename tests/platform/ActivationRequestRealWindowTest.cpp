// A request to the window manager to activate one of the program's windows, as Qt sends it, comes back to the
// program. It is no activation: the program's active window is the one the X server gives
// the keyboard, whatever the window manager answers.
#include "platform/WindowFront.h"
#include "platform/X11Display.h"

#include "support/UserInput.h"
#include "support/XWindows.h"

#include <QAbstractNativeEventFilter>
#include <QGuiApplication>
#include <QApplication>
#include <QLineEdit>
#include <QWindow>
#include <qguiapplication_platform.h>
#include <gtest/gtest.h>

#include <xcb/xcb.h>

#include <array>
#include <memory>

namespace {

// Counts the client messages of one type that reach the program.
class MessageCount final : public QAbstractNativeEventFilter {
public:
    explicit MessageCount(const char* type) : m_type((unsigned long)x11Atom(type))
    {
        QCoreApplication::instance()->installNativeEventFilter(this);
    }
    ~MessageCount() override { QCoreApplication::instance()->removeNativeEventFilter(this); }
    bool nativeEventFilter(const QByteArray& eventType, void* message, qintptr*) override
    {
        const auto* e = static_cast<const xcb_generic_event_t*>(message);
        if (eventType == "xcb_generic_event_t" && (e->response_type & 0x7f) == XCB_CLIENT_MESSAGE
            && static_cast<const xcb_client_message_event_t*>(message)->type == m_type)
            ++count;
        return false;
    }
    int count = 0;

private:
    unsigned long m_type;
};

// Sends a client message about `window` to the root window as Qt sends its requests to the window manager:
// to the window manager, and to every program that watches the root window's own changes, this one included.
bool sendAsQtDoes(unsigned long window, const char* type, const std::array<long, 4>& data)
{
    auto* app = qobject_cast<QGuiApplication*>(QCoreApplication::instance());
    auto* x11 = app ? app->nativeInterface<QNativeInterface::QX11Application>() : nullptr;
    xcb_connection_t* c = x11 ? x11->connection() : nullptr;
    if (!c)
        return false;
    xcb_client_message_event_t e{};
    e.response_type = XCB_CLIENT_MESSAGE;
    e.format = 32;
    e.window = xcb_window_t(window);
    e.type = xcb_atom_t(x11Atom(type));
    for (size_t i = 0; i < data.size(); ++i)
        e.data.data32[i] = uint32_t(data[i]);
    const xcb_window_t root = xcb_setup_roots_iterator(xcb_get_setup(c)).data->root;
    xcb_send_event(c, 0, root, XCB_EVENT_MASK_STRUCTURE_NOTIFY | XCB_EVENT_MASK_SUBSTRUCTURE_REDIRECT,
                   reinterpret_cast<const char*>(&e));
    xcb_flush(c);
    return true;
}

} // namespace

TEST(ActivationRequestEveryWmRealWindow, TheActiveWindowIsTheOneTheServerGivesTheKeyboard)
{
    if (!UserInput::onX11())
        GTEST_SKIP() << "the window manager's requests are X11's";
    if (qEnvironmentVariable("TARVIK_TEST_WM", QStringLiteral("twm")) == QLatin1String("twm"))
        GTEST_SKIP() << "twm keeps no desktop hints: no such request is sent, nor comes back";
    UserInput::parkPointer();
    QWidget first;
    QWidget second;
    auto* firstEdit = new QLineEdit(&first);
    auto* secondEdit = new QLineEdit(&second);
    first.setGeometry(40, 40, 300, 80);
    second.setGeometry(400, 40, 300, 80);
    first.show();
    second.show();
    ASSERT_TRUE(UserInput::activate(&second));
    ASSERT_TRUE(UserInput::click(secondEdit));
    ASSERT_TRUE(UserInput::waitFor([&] { return QApplication::focusWidget() == secondEdit; }));

    // The request as an application sends it, stamped before the person's click, which a window manager
    // that weighs requests against the person's last action refuses (xfwm4, metacity); then a mark behind
    // it on the same connection: once the mark is in, the request has been read.
    MessageCount marks("_TARVIK_TEST_MARK");
    ASSERT_TRUE(sendAsQtDoes(first.winId(), "_NET_ACTIVE_WINDOW", {1, 1, long(second.winId()), 0}));
    ASSERT_TRUE(sendAsQtDoes(first.winId(), "_TARVIK_TEST_MARK", {0, 0, 0, 0}));
    ASSERT_TRUE(UserInput::waitFor([&] { return marks.count > 0; })) << "the request did not come back";

    // Whatever the window manager made of it, the program's active window and the server's keyboard agree.
    QWidget* active = nullptr;
    EXPECT_TRUE(UserInput::waitFor([&] {
        active = QApplication::activeWindow();
        return active && active->winId() == XWindows::inputFocus();
    })) << "the program counts " << (active == &first ? "first" : active == &second ? "second" : "none")
        << " active; the server's keyboard is in " << XWindows::inputFocus() << " (first " << first.winId()
        << ", second " << second.winId() << ")";
    ASSERT_TRUE(active == &first || active == &second);
    QLineEdit* edit = active == &first ? firstEdit : secondEdit;
    QLineEdit* other = active == &first ? secondEdit : firstEdit;
    edit->selectAll();
    ASSERT_TRUE(UserInput::type(QStringLiteral("k")));
    EXPECT_TRUE(UserInput::waitFor([&] { return edit->text() == QLatin1String("k"); }))
        << "the active window's box holds '" << edit->text().toStdString() << "', the other's '"
        << other->text().toStdString() << "'";
    EXPECT_TRUE(other->text().isEmpty());
}
