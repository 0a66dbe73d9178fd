// A request to the window manager to activate one of the program's windows, as Qt sends it, comes back to the
// program. It is no activation: the program's active window is the one the X server gives
// the keyboard, whatever the window manager answers. And the program's own requests for the keyboard take it
// from no other program the person has gone to.
#include "platform/desktop/DesktopKeyboard.h"
#include "platform/desktop/DesktopX11.h"

#include "support/KeyLanding.h"
#include "support/OtherProgram.h"
#include "support/UserInput.h"
#include "support/XWindows.h"

#include <QAbstractNativeEventFilter>
#include <QGuiApplication>
#include <QApplication>
#include <QLineEdit>
#include <QThread>
#include <QWindow>
#include <qguiapplication_platform.h>
#include <gtest/gtest.h>

#include <xcb/xcb.h>

#include <array>
#include <cstdlib>
#include <optional>
#include <memory>
#include <vector>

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

xcb_connection_t* qtConnection()
{
    auto* app = qobject_cast<QGuiApplication*>(QCoreApplication::instance());
    auto* x11 = app ? app->nativeInterface<QNativeInterface::QX11Application>() : nullptr;
    return x11 ? x11->connection() : nullptr;
}

// Sends a client message of `type` about `window` on Qt's own connection: to `destination` for the clients
// that select `mask` on it, or with no mask to the client that made it.
bool sendMessage(xcb_window_t destination, uint32_t mask, unsigned long window, const char* type,
                 const std::array<long, 4>& data)
{
    xcb_connection_t* c = qtConnection();
    if (!c)
        return false;
    xcb_client_message_event_t e{};
    e.response_type = XCB_CLIENT_MESSAGE;
    e.format = 32;
    e.window = xcb_window_t(window);
    e.type = xcb_atom_t(x11Atom(type));
    for (size_t i = 0; i < data.size(); ++i)
        e.data.data32[i] = uint32_t(data[i]);
    xcb_send_event(c, 0, destination, mask, reinterpret_cast<const char*>(&e));
    xcb_flush(c);
    return true;
}

// Sends a client message about `window` to the root window as Qt sends its requests to the window manager:
// to the window manager, and to every program that watches the root window's own changes, this one included.
bool sendAsQtDoes(unsigned long window, const char* type, const std::array<long, 4>& data)
{
    xcb_connection_t* c = qtConnection();
    return c
           && sendMessage(xcb_setup_roots_iterator(xcb_get_setup(c)).data->root,
                          XCB_EVENT_MASK_STRUCTURE_NOTIFY | XCB_EVENT_MASK_SUBSTRUCTURE_REDIRECT, window, type, data);
}

// Waits until the X server has taken every request the program made so far.
void syncWithServer()
{
    if (xcb_connection_t* c = qtConnection())
        free(xcb_get_input_focus_reply(c, xcb_get_input_focus(c), nullptr));
}

bool underTwm() { return qEnvironmentVariable("TARVIK_TEST_WM", QStringLiteral("twm")) == QLatin1String("twm"); }

// Two windows of the program with a box each, side by side: the document's and a tool's.
struct TwoWindows {
    QWidget first;
    QWidget second;
    QLineEdit* firstEdit = new QLineEdit(&first);
    QLineEdit* secondEdit = new QLineEdit(&second);
    TwoWindows()
    {
        first.setGeometry(40, 40, 300, 80);
        second.setGeometry(400, 40, 300, 80);
        first.show();
        second.show();
    }
};

// The X server's keyboard reaches `box`'s window, and a letter typed lands in `box`, none in the other window's.
void expectTypingLandsIn(const TwoWindows& w, QLineEdit* box)
{
    const QLineEdit* otherBox = box == w.firstEdit ? w.secondEdit : w.firstEdit;
    EXPECT_TRUE(UserInput::waitFor([&] { return XWindows::inputFocus() == box->window()->winId(); }, 5000))
        << "the keyboard is in " << XWindows::inputFocus() << " (document " << w.first.winId() << ", tool "
        << w.second.winId() << ")";
    ASSERT_TRUE(UserInput::type(QStringLiteral("k")));
    EXPECT_TRUE(UserInput::waitFor([&] { return box->text() == QLatin1String("k"); }, 5000))
        << "the box expected holds '" << box->text().toStdString() << "'";
    EXPECT_TRUE(otherBox->text().isEmpty());
}

// The person's command in `box` (a key pressed there, the pointer left where it is), read by the program: the
// program's hand-back that follows is made as of it, not of an older press elsewhere.
void commandIn(QLineEdit* box)
{
    KeyLanding landing(Qt::Key_Shift);
    ASSERT_TRUE(UserInput::keys(QStringLiteral("Shift_L")));
    ASSERT_TRUE(UserInput::waitFor([&] { return landing.landed(); })) << "the key was not read";
    ASSERT_EQ(landing.widget(), box) << "the key went elsewhere";
}

} // namespace

TEST(ActivationRequestEveryWmRealWindow, TheActiveWindowIsTheOneTheServerGivesTheKeyboard)
{
    if (!UserInput::onX11())
        GTEST_SKIP() << "the window manager's requests are X11's";
    if (underTwm())
        GTEST_SKIP() << "twm keeps no desktop hints: no such request is sent, nor comes back";
    UserInput::parkPointer();
    TwoWindows w;
    QWidget& first = w.first;
    QWidget& second = w.second;
    QLineEdit* firstEdit = w.firstEdit;
    QLineEdit* secondEdit = w.secondEdit;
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
    // The program has read it; the window manager may not have acted on it yet (a busy openbox gives the
    // keyboard to the first window after the program and the server agreed on the second, and the letter then
    // went to the first). Once the window manager has answered a question asked after it, it has.
    ASSERT_TRUE(XWindows::windowManagerRoundTrip()) << "the window manager did not answer";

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

// A command given in a tool window (an insertion) ends by handing the keyboard to the document's window. The
// program may have been busy meanwhile, and the person gone to another program: the hand-back leaves that
// program the keyboard, though the program has not yet read that it lost it.
TEST(ActivationRequestEveryWmRealWindow, AHandBackTakesNoKeyboardFromAnotherProgramClickedWhileBusy)
{
    if (!UserInput::onX11())
        GTEST_SKIP() << "another program's window is X11's";
    OtherProgram other;
    ASSERT_TRUE(other.isUp()) << "xmessage did not come up";
    UserInput::parkPointer();
    TwoWindows w;
    ASSERT_TRUE(UserInput::activate(&w.second));
    ASSERT_TRUE(UserInput::click(w.secondEdit));
    ASSERT_TRUE(UserInput::waitFor([&] { return QApplication::focusWidget() == w.secondEdit; }));

    // Busy: the click is not read before the hand-back (under twm the pointer stays on the other program).
    ASSERT_TRUE(other.clickItWhileBusy()) << "the other program did not get the keyboard";
    ASSERT_EQ(QApplication::activeWindow(), &w.second) << "the program read the click before the hand-back";
    giveKeyboard(w.firstEdit);
    syncWithServer();
    if (!underTwm())
        ASSERT_TRUE(XWindows::windowManagerRoundTrip()) << "the window manager did not answer";

    EXPECT_EQ(XWindows::inputFocus(), other.window())
        << "the keyboard is in " << XWindows::inputFocus() << " (document " << w.first.winId() << ", tool "
        << w.second.winId() << ")";
    if (const std::optional<unsigned long> active = XWindows::activeWindow())
        EXPECT_EQ(*active, other.window()) << "the window manager counts " << *active << " active";
}

// A window manager that takes activation requests may move the keyboard once more just after a hand-back has
// landed (xfwm4 falls back to the top window 20-100 ms after a window goes), to another of the program's windows
// as well (a tool kept above): with no press since, the window handed to gets it back. A click into the tool
// is the person's, and stands.
TEST(ActivationRequestEveryWmRealWindow, AHandBackMovedByTheWindowManagerToAnotherOfTheProgramsWindowsComesBack)
{
    if (!UserInput::onX11() || underTwm())
        GTEST_SKIP() << "under twm the keyboard follows the pointer; there only a window uncovered under it is undone";
    const struct {
        const char* name;
        bool clickIntoTool;
    } rows[] = {{"the window manager's move, no press since", false}, {"a click into the tool", true}};
    for (const auto& row : rows) {
        SCOPED_TRACE(row.name);
        TwoWindows w;
        ASSERT_TRUE(UserInput::activate(&w.second));
        w.secondEdit->setFocus();
        commandIn(w.secondEdit);
        giveKeyboard(w.firstEdit);
        ASSERT_TRUE(UserInput::waitFor([&] { return w.first.isActiveWindow(); })) << "the hand-back did not land";
        if (row.clickIntoTool)
            ASSERT_TRUE(UserInput::click(w.secondEdit));
        else
            ASSERT_TRUE(XWindows::keyboardTo(w.second.winId()));
        expectTypingLandsIn(w, row.clickIntoTool ? w.secondEdit : w.firstEdit);
    }
}

// Where no window manager takes requests to activate a window (twm), Qt's request for the keyboard is the
// server's focus, stamped with the time of the last event the program read, and the server drops it when the
// focus has changed since. While the program was busy the keyboard went elsewhere, unread: to the bare desktop
// before the hand-back (the pointer moved onto it), or to another of its windows, overtaking the hand-back's
// request, and then to the desktop (twm sending it there after a dialog). The window handed to gets the
// keyboard all the same, unless the program has since shown another window in front: the later request holds.
// So it does when twm sends the keyboard to the desktop after the hand-back has landed (as the frame of the
// dialog that had it goes), unless the person has moved the pointer since. And the program's own requests keep
// their order: one it sets at the server's time is not left standing by the next it makes.
enum class Before { Desktop, ToolOvertaking, ToolShownAfter, LandedThenDesktop, LandedPointerMovedThenDesktop, DocumentThenTool };
enum class Gets { Document, Tool, NoneOfOurs };
struct FromNowhereRow {
    const char* name;
    Before before;
    Gets gets;
};

TEST(ActivationRequestRealWindow, AHandBackReachesTheDocumentWhenTheKeyboardWentToTheDesktopUnread)
{
    if (!UserInput::onX11() || !underTwm())
        GTEST_SKIP() << "twm's way: the keyboard sent to the desktop, no window manager to ask";
    const FromNowhereRow rows[] = {
        {"to the desktop before the hand-back", Before::Desktop, Gets::Document},
        {"to the tool window, overtaking the hand-back, then to the desktop", Before::ToolOvertaking, Gets::Document},
        {"the hand-back, the tool shown in front, then to the desktop", Before::ToolShownAfter, Gets::NoneOfOurs},
        {"the hand-back landed, then to the desktop with the pointer resting", Before::LandedThenDesktop, Gets::Document},
        {"the hand-back landed, the pointer moved over the desktop, then to the desktop",
         Before::LandedPointerMovedThenDesktop, Gets::NoneOfOurs},
        {"from the desktop to the document, then at once to the tool", Before::DocumentThenTool, Gets::Tool},
    };
    for (const FromNowhereRow& row : rows) {
        SCOPED_TRACE(row.name);
        UserInput::parkPointer();
        TwoWindows w;
        ASSERT_TRUE(UserInput::activate(&w.second));
        w.secondEdit->setFocus();
        ASSERT_TRUE(UserInput::waitFor([&] { return QApplication::focusWidget() == w.secondEdit; }));
        commandIn(w.secondEdit);

        // Busy: the server's clock moves on past the last event the program read, and nothing the server does
        // meanwhile is read before the hand-back.
        QThread::msleep(50);
        switch (row.before) {
        case Before::Desktop:
            ASSERT_TRUE(XWindows::keyboardToDesktop());
            giveKeyboard(w.firstEdit);
            break;
        case Before::ToolOvertaking:
            ASSERT_TRUE(UserInput::detail::runXdotoolOnly(
                {QStringLiteral("windowfocus"), QStringLiteral("--sync"), QString::number(w.second.winId())}));
            giveKeyboard(w.firstEdit);
            syncWithServer();
            ASSERT_EQ(XWindows::inputFocus(), w.second.winId()) << "the hand-back was not overtaken";
            ASSERT_TRUE(XWindows::keyboardToDesktop());
            break;
        case Before::ToolShownAfter:
            giveKeyboard(w.firstEdit);
            showInFront(&w.second);
            syncWithServer();
            ASSERT_TRUE(XWindows::keyboardToDesktop());
            break;
        case Before::LandedThenDesktop:
        case Before::LandedPointerMovedThenDesktop:
            ASSERT_TRUE(XWindows::keyboardToDesktop());
            giveKeyboard(w.firstEdit);
            ASSERT_TRUE(UserInput::waitFor([&] { return w.first.isActiveWindow(); })) << "the hand-back did not land";
            if (row.before == Before::LandedPointerMovedThenDesktop)
                ASSERT_TRUE(UserInput::detail::runXdotoolOnly(
                    {QStringLiteral("mousemove"), QStringLiteral("--sync"), QStringLiteral("900"), QStringLiteral("700")}));
            ASSERT_TRUE(XWindows::keyboardToDesktop());
            break;
        case Before::DocumentThenTool:
            ASSERT_TRUE(XWindows::keyboardToDesktop());
            giveKeyboard(w.firstEdit);
            syncWithServer();
            giveKeyboard(w.secondEdit);
            break;
        }

        if (row.gets == Gets::NoneOfOurs) {
            // A mark sent behind the move to the desktop: once it is read, so is the move, and the program's
            // answer to it is in the server after a round trip.
            MessageCount marks("_TARVIK_TEST_MARK");
            ASSERT_TRUE(sendMessage(xcb_window_t(w.first.winId()), 0, w.first.winId(), "_TARVIK_TEST_MARK", {0, 0, 0, 0}));
            ASSERT_TRUE(UserInput::waitFor([&] { return marks.count > 0; })) << "the mark did not arrive";
            syncWithServer();
            EXPECT_NE(XWindows::inputFocus(), w.first.winId()) << "the document took the keyboard back";
            EXPECT_NE(XWindows::inputFocus(), w.second.winId()) << "the tool took the keyboard back";
            continue;
        }
        expectTypingLandsIn(w, row.gets == Gets::Document ? w.firstEdit : w.secondEdit);
    }
}

// A window manager's offer of the keyboard (WM_TAKE_FOCUS) stamped with no time is never dropped by the X
// server, however late the program reads it: it is taken only while no other program has the keyboard. Sent in
// a window manager's place, with none running.
struct NoTimeOfferRow {
    const char* name;
    bool otherProgramHasKeyboard;
    bool taken;
};

TEST(ActivationRequestNoWmRealWindow, AnOfferStampedWithNoTimeIsTakenOnlyWhileNoOtherProgramHasTheKeyboard)
{
    if (!UserInput::onX11() || qEnvironmentVariable("TARVIK_TEST_WM") != QLatin1String("none"))
        GTEST_SKIP() << "sent in a window manager's place: with no window manager running";
    OtherProgram other;
    ASSERT_TRUE(other.isUp()) << "xmessage did not come up";
    TwoWindows w;
    ASSERT_TRUE(UserInput::activate(&w.second));
    const NoTimeOfferRow rows[] = {
        {"another program has the keyboard", true, false},
        {"the tool window has the keyboard", false, true},
    };
    for (const NoTimeOfferRow& row : rows) {
        SCOPED_TRACE(row.name);
        const unsigned long holder = row.otherProgramHasKeyboard ? other.window() : w.second.winId();
        ASSERT_TRUE(UserInput::detail::runXdotool(
            {QStringLiteral("windowfocus"), QStringLiteral("--sync"), QString::number(holder)}));
        ASSERT_TRUE(UserInput::waitFor([&] { return XWindows::inputFocus() == holder; }));

        // The offer to the document's window, then a mark behind it: once the mark is in, the offer was read.
        MessageCount marks("_TARVIK_TEST_MARK");
        ASSERT_TRUE(sendMessage(xcb_window_t(w.first.winId()), 0, w.first.winId(), "WM_PROTOCOLS",
                                {x11Atom("WM_TAKE_FOCUS"), 0, 0, 0}));
        ASSERT_TRUE(sendMessage(xcb_window_t(w.first.winId()), 0, w.first.winId(), "_TARVIK_TEST_MARK", {0, 0, 0, 0}));
        ASSERT_TRUE(UserInput::waitFor([&] { return marks.count > 0; })) << "the offer did not arrive";
        syncWithServer();

        const unsigned long expected = row.taken ? w.first.winId() : holder;
        EXPECT_EQ(XWindows::inputFocus(), expected) << "document " << w.first.winId() << ", tool "
                                                    << w.second.winId() << ", other program " << other.window();
    }
}

// A window manager takes a closed window out of its frame, then destroys the frame: for that moment the keyboard
// may stay in the emptied frame, which is no other program's window (a hand-back from there is the program's to
// make). A window of another program's stays another program's. Played in a window manager's place, with none
// running: a frame made, the program's window put in it and taken out again.
TEST(ActivationRequestNoWmRealWindow, TheKeyboardInAFrameTheProgramsWindowHasLeftIsInNoProgramsWindow)
{
    if (!UserInput::onX11() || qEnvironmentVariable("TARVIK_TEST_WM") != QLatin1String("none"))
        GTEST_SKIP() << "played in a window manager's place: with no window manager running";
    std::unique_ptr<xcb_connection_t, decltype(&xcb_disconnect)> c(xcb_connect(nullptr, nullptr), xcb_disconnect);
    ASSERT_EQ(xcb_connection_has_error(c.get()), 0);
    const xcb_window_t root = xcb_setup_roots_iterator(xcb_get_setup(c.get())).data->root;
    const auto sync = [&] { free(xcb_get_input_focus_reply(c.get(), xcb_get_input_focus(c.get()), nullptr)); };
    const auto newWindow = [&](int16_t x) {
        const xcb_window_t id = xcb_generate_id(c.get());
        xcb_create_window(c.get(), XCB_COPY_FROM_PARENT, id, root, x, 30, 300, 120, 0, XCB_WINDOW_CLASS_INPUT_OUTPUT,
                          XCB_COPY_FROM_PARENT, 0, nullptr);
        xcb_map_window(c.get(), id);
        return id;
    };
    const xcb_window_t frame = newWindow(30);
    const xcb_window_t othersWindow = newWindow(500);

    QWidget window;
    window.setGeometry(40, 40, 200, 80);
    window.show();
    ASSERT_TRUE(UserInput::waitFor([&] { return window.windowHandle() && window.windowHandle()->isExposed(); }));
    const auto ours = xcb_window_t(window.winId());
    xcb_reparent_window(c.get(), ours, frame, 0, 0);
    sync();
    // A mark sent behind the move into the frame: once it is read, so is the move.
    MessageCount marks("_TARVIK_TEST_MARK");
    ASSERT_TRUE(sendMessage(ours, 0, ours, "_TARVIK_TEST_MARK", {0, 0, 0, 0}));
    ASSERT_TRUE(UserInput::waitFor([&] { return marks.count > 0; })) << "the mark did not arrive";
    xcb_reparent_window(c.get(), ours, root, 40, 40);

    const struct {
        const char* name;
        xcb_window_t focus;
        KeyboardHolder::Place place;
    } rows[] = {
        {"the frame the program's window has left", frame, KeyboardHolder::NoWindow},
        {"another program's window", othersWindow, KeyboardHolder::OtherProgram},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.name);
        xcb_set_input_focus(c.get(), XCB_INPUT_FOCUS_PARENT, row.focus, XCB_CURRENT_TIME);
        sync();
        EXPECT_EQ(keyboardHolder().place, row.place);
    }
}

// A tool's hand-back after it was deactivated, decided once the program has a turn: while it was busy the person
// may have come back to the tool, which the X server knows before the program has read it. Then the hand-back is
// no longer the person's wish. Where they went on to another window of the program, it is.
TEST(ActivationRequestNoWmRealWindow, AToolsHandBackDecidedLateIsDroppedWhenThePersonCameBackToTheTool)
{
    if (!UserInput::onX11() || qEnvironmentVariable("TARVIK_TEST_WM") != QLatin1String("none"))
        GTEST_SKIP() << "the focus set in a window manager's place: with no window manager running";
    const struct {
        const char* name;
        bool backToTool;
        bool handedBack;
    } rows[] = {
        {"the keyboard back in the tool, unread", true, false},
        {"the keyboard in the other window", false, true},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.name);
        TwoWindows w;
        QWidget* tool = &w.second;
        ASSERT_TRUE(UserInput::activate(&w.first));
        if (row.backToTool)
            ASSERT_TRUE(XWindows::keyboardTo(tool->winId()));
        bool handedBack = false;
        const QList<QPointer<QWidget>> broughtForward;
        handBackAfterDeactivation(tool, broughtForward, [&] { handedBack = true; });
        // The queued decision runs before the program reads the focus event waiting for it.
        QCoreApplication::sendPostedEvents();
        EXPECT_EQ(handedBack, row.handedBack);
    }
}

namespace {

// A window manager that takes activation requests, played on a connection of the test's own with none running:
// the root window names _NET_ACTIVE_WINDOW among the hints it supports while this lives, and each request the
// program sends is answered by setting the keyboard focus on the window asked for.
class PlayedWindowManager {
public:
    PlayedWindowManager() : m_c(xcb_connect(nullptr, nullptr), xcb_disconnect)
    {
        m_root = xcb_setup_roots_iterator(xcb_get_setup(m_c.get())).data->root;
        const uint32_t mask = XCB_EVENT_MASK_SUBSTRUCTURE_NOTIFY;
        xcb_change_window_attributes(m_c.get(), m_root, XCB_CW_EVENT_MASK, &mask);
        const auto active = xcb_atom_t(x11Atom("_NET_ACTIVE_WINDOW"));
        xcb_change_property(m_c.get(), XCB_PROP_MODE_REPLACE, m_root, xcb_atom_t(x11Atom("_NET_SUPPORTED")),
                            XCB_ATOM_ATOM, 32, 1, &active);
        sync();
    }
    ~PlayedWindowManager()
    {
        xcb_delete_property(m_c.get(), m_root, xcb_atom_t(x11Atom("_NET_SUPPORTED")));
        sync();
    }
    bool up() const { return xcb_connection_has_error(m_c.get()) == 0; }

    // Reads the requests sent so far and answers each; the windows asked for, in order, are kept.
    void answer()
    {
        sync();
        while (xcb_generic_event_t* e = xcb_poll_for_event(m_c.get())) {
            const auto* message = reinterpret_cast<const xcb_client_message_event_t*>(e);
            if ((e->response_type & 0x7f) == XCB_CLIENT_MESSAGE && message->format == 32
                && message->type == xcb_atom_t(x11Atom("_NET_ACTIVE_WINDOW"))) {
                asked.push_back(message->window);
                focus(message->window);
            }
            free(e);
        }
    }
    void focus(xcb_window_t window)
    {
        xcb_set_input_focus(m_c.get(), XCB_INPUT_FOCUS_PARENT, window, XCB_CURRENT_TIME);
        sync();
    }
    std::vector<unsigned long> asked;

private:
    void sync() { free(xcb_get_input_focus_reply(m_c.get(), xcb_get_input_focus(m_c.get()), nullptr)); }
    std::unique_ptr<xcb_connection_t, decltype(&xcb_disconnect)> m_c;
    xcb_window_t m_root = 0;
};

} // namespace

// The person clicks from one of the program's windows into another, and a moment later the window manager puts
// the keyboard back in the window it came from, with an offer stamped later than the click (xfwm4 does so now and
// then): the window clicked is asked for again, and the window put back counts as activated by a hand-back, not
// by the person. Anything the person or the program did since the click makes the move no such put-back. The
// pointer moved back over the window it came from first is no such act where nothing showed the keyboard following
// the pointer (the put-back itself teaches nothing: a second one in the same run is answered too); where presses
// outside the program cannot be seen, the move onto the window the keyboard came to may have ended in a press there.
TEST(ActivationRequestNoWmRealWindow, TheKeyboardPutBackAfterAClickIntoAnotherWindowGoesToTheWindowClicked)
{
    if (!UserInput::onX11() || qEnvironmentVariable("TARVIK_TEST_WM") != QLatin1String("none"))
        GTEST_SKIP() << "a window manager played in the test: with none running";
    enum class Since { Nothing, DesktopClicked, QtAskedForIt, ProgramHandedItBack, WindowShown, MovedLate, PointerBack };
    // Where the person's presses outside the program cannot be seen (no XInput 2.1), a click on the bare desktop
    // cannot be told from no press.
    const bool pressesUnseen = qEnvironmentVariableIsSet("TARVIK_TEST_NO_XINPUT");
    const struct {
        const char* name;
        Since since;
        bool clickedGetsIt;
        bool activatedByHandBack; // the window put back, once it is active
    } rows[] = {
        {"nothing since the click", Since::Nothing, true, true},
        {"the bare desktop clicked since", Since::DesktopClicked, pressesUnseen, pressesUnseen},
        {"Qt asked for the window put back", Since::QtAskedForIt, false, false},
        {"the program handed the window put back the keyboard", Since::ProgramHandedItBack, false, true},
        {"the program showed a window since the click", Since::WindowShown, false, false},
        {"the keyboard moved back more than a second after the click", Since::MovedLate, false, false},
        {"the pointer moved back over the window first", Since::PointerBack, !pressesUnseen, !pressesUnseen},
        {"the same again, in the same run", Since::PointerBack, !pressesUnseen, !pressesUnseen},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.name);
        PlayedWindowManager wm;
        ASSERT_TRUE(wm.up());
        TwoWindows w;
        QWidget* from = &w.second;
        QWidget* clicked = &w.first;
        ASSERT_TRUE(UserInput::waitFor([&] { return from->windowHandle()->isExposed() && clicked->windowHandle()->isExposed(); }));
        wm.focus(xcb_window_t(from->winId()));
        ASSERT_TRUE(UserInput::waitFor([&] { return from->isActiveWindow(); }));

        // The click, and the window manager giving the window clicked the keyboard.
        ASSERT_TRUE(UserInput::click(w.firstEdit));
        wm.focus(xcb_window_t(clicked->winId()));
        ASSERT_TRUE(UserInput::waitFor([&] { wm.answer(); return clicked->isActiveWindow(); }));
        QWidget shown;
        if (row.since == Since::DesktopClicked)
            ASSERT_TRUE(UserInput::detail::runXdotool({QStringLiteral("mousemove"), QStringLiteral("900"),
                                                       QStringLiteral("600"), QStringLiteral("click"), QStringLiteral("1")}));
        if (row.since == Since::QtAskedForIt)
            from->activateWindow();
        if (row.since == Since::ProgramHandedItBack)
            giveKeyboard(w.secondEdit);
        if (row.since == Since::MovedLate)
            QTest::qWait(1300);
        if (row.since == Since::PointerBack)
            ASSERT_TRUE(UserInput::movePointer(w.secondEdit));
        if (row.since == Since::WindowShown) {
            shown.setGeometry(40, 300, 200, 60);
            shown.show();
        }
        // The program's request goes out at once; it is answered here.
        syncWithServer();
        wm.answer();
        QCoreApplication::processEvents();
        wm.asked.clear();

        // The put-back: the keyboard to the window it came from, and the offer, stamped with the server's time.
        wm.focus(xcb_window_t(from->winId()));
        MessageCount marks("_TARVIK_TEST_MARK");
        ASSERT_TRUE(sendMessage(xcb_window_t(from->winId()), 0, from->winId(), "WM_PROTOCOLS",
                                {x11Atom("WM_TAKE_FOCUS"), long(x11ServerTime()), 0, 0}));
        ASSERT_TRUE(sendMessage(xcb_window_t(from->winId()), 0, from->winId(), "_TARVIK_TEST_MARK", {0, 0, 0, 0}));
        ASSERT_TRUE(UserInput::waitFor([&] { return marks.count > 0; })) << "the offer did not arrive";
        syncWithServer();
        wm.answer();

        if (row.clickedGetsIt)
            EXPECT_EQ(wm.asked, std::vector<unsigned long>{clicked->winId()});
        else
            EXPECT_TRUE(wm.asked.empty()) << "the program asked for " << wm.asked.front();
        EXPECT_EQ(activatedByHandBack(from), row.activatedByHandBack);
        expectTypingLandsIn(w, row.clickedGetsIt ? w.firstEdit : w.secondEdit);
        EXPECT_TRUE(UserInput::waitFor([&] { return from->isActiveWindow() != row.clickedGetsIt; }));
    }
}
