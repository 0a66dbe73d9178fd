#include "platform/desktop/Keyboard.h"
#include "platform/files/SingleInstance.h"
#include "platform/Twips.h"
#include "platform/RichTextBox.h"
#include "settings/AppState.h"
#include "shell/InfoWindow.h"
#include "shell/Mum.h"
#include "shell/MumPosition.h"
#include "support/NotRegularFiles.h"
#include "support/RecordingHelpViewer.h"
#include "support/ScriptedPrompts.h"
#include "support/TempFolder.h"
#include "support/UserInput.h"
#include "RecordingEditor.h"
#include "support/ServerLocks.h"
#include "support/XWindows.h"
#include "platform/desktop/DesktopX11.h"

#include <QAbstractNativeEventFilter>
#include <QAction>
#include <QGuiApplication>
#include <qguiapplication_platform.h>
#include <QCoreApplication>
#include <QDir>
#include <QLabel>
#include <QSignalSpy>
#include <QToolBar>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QMouseEvent>
#include <QToolButton>
#include <algorithm>
#include <memory>
#include <vector>
#include <gtest/gtest.h>

#include <xcb/xcb.h>

namespace {

// One frame on its own program folder, with a recording editor and help, and an empty legacy root.
class MumTest : public ::testing::Test {
protected:
    // The services must point at the fixture's objects before a frame is loaded, since tests read
    // the requests and key states from them.
    void SetUp() override
    {
        state.services.helpViewer = &help;
        state.services.keyboard = &keyboard;
    }

    // Builds a frame without loading it, so that a test can queue expected messages first. It
    // takes the state as a parameter because several tests run two copies side by side. The caller
    // owns the frame and must keep the state alive longer than it.
    std::unique_ptr<Mum> makeFrame(AppState& s)
    {
        auto mum = std::make_unique<Mum>(s, prompts);
        mum->setEditor(&editor);
        mum->setLegacyRoot(legacyRoot.path());
        mum->setTipShower([this] { ++tipsShown; });
        return mum;
    }

    // Starts a frame on the settings file `ini` (empty: none).
    Mum& start(const QByteArray& ini = {})
    {
        if (!ini.isEmpty())
            folder.write("Tarvik2.ini", ini);
        mum = makeFrame(state);
        // An EXPECT, because ASSERT returns without a value and cannot be used in a function that
        // returns a reference.
        EXPECT_TRUE(mum->MDIForm_Load());
        QCoreApplication::processEvents();
        return *mum;
    }

    // Reads through a fresh settings object. The marker default tells an absent key from one that
    // is present but empty.
    QString read(const char* section, const char* key) { return state.ini().readString(section, key, "<missing>"); }

    // The centre of a toolbar button in twips.
    QPointF centre(int button)
    {
        // The toolbar's mouse handler takes twips while widget geometry is in pixels, hence the
        // conversion.
        const QRect r = mum->Toolbar1()->widgetForAction(mum->toolbarButton(button))->geometry();
        return {double(Twips::fromPixels(r.center().x())), double(Twips::fromPixels(r.center().y()))};
    }

    // Order matters: the state is built from the folder's path, and destruction runs backwards, so
    // the frame goes first while the state, editor and keyboard it uses still exist.
    TempFolder folder;
    TempFolder legacyRoot;
    AppState state{folder.path()};
    ScriptedPrompts prompts;
    RecordingEditor editor;
    RecordingHelpViewer help;
    // The LED path names a file that does not exist, so the lock states come from key presses
    // rather than from the machine running the test.
    Keyboard keyboard{nullptr, folder.file("no-leds")};
    int tipsShown = 0;
    std::unique_ptr<Mum> mum;
};

TEST_F(MumTest, FirstStartInAnEmptyFolder)
{
    start();
    EXPECT_TRUE(mum->isMaximized());
    EXPECT_TRUE(QDir(folder.file("Backup")).exists());
    EXPECT_TRUE(QDir(folder.file("Rtf")).exists());
    // The folder is kept with its closing slash in the state, so the expected text needs one
    // added.
    EXPECT_EQ(state.BackupFolder, folder.file("Backup") + "/");
    EXPECT_EQ(read("Apps", "ImageFilePath"), folder.file("AboutTarvy.bmp"));
    EXPECT_EQ(read("Apps", "TextFilePath"), folder.file("readme.txt"));
    EXPECT_EQ(read("Colours", "BackgroundColour"), "14285565") << "the detection ran";
    EXPECT_EQ(editor.shown, 1);
    EXPECT_EQ(tipsShown, 1);
    EXPECT_EQ(mum->panelText(1), "Welcome!");
    EXPECT_EQ(mum->panelText(8), "No macrofile analysed");
}

// A settings file that stands there but cannot be read as one (a FIFO, whose open would wait for ever; a
// device through a link, which reads without end; a folder) is said once, naming it and why; the program
// starts on its defaults without the first run's welcome, and writes nothing to that path, at the start or
// at the end: the path is what it was.
TEST_F(MumTest, ASettingsFileThatCannotBeReadIsSaidOnceAndTheProgramRunsOnItsDefaults)
{
    for (const NotAFile& c : kNotAFile) {
        SCOPED_TRACE(c.kind);
        TempFolder own;
        AppState s(own.path());
        s.services.helpViewer = &help;
        s.services.keyboard = &keyboard;
        const QString ini = own.file("Tarvik2.ini");
        ASSERT_TRUE(makeNotAFile(c, ini));
        // The tip counter belongs to the fixture and runs on over the loop, so each round compares
        // with its own starting value.
        const int tipsBefore = tipsShown;
        auto frame = makeFrame(s);
        prompts.expectMessage("There's a problem here ... I couldn't read the settings file " + ini + " (" + c.reason
                              + "). I'm starting with the default settings, and I won't write any settings to that file "
                                "until the next start.");
        ASSERT_TRUE(frame->MDIForm_Load());
        QCoreApplication::processEvents();
        prompts.finish();
        EXPECT_EQ(prompts.last().title, "Settings file not read");
        EXPECT_EQ(prompts.last().icon, Prompts::Exclamation);
        EXPECT_EQ(s.options.FirstTimeUsed, 0) << "no welcome, no first-run preferences";
        EXPECT_EQ(s.options.MacroFrameWidth, 185) << "the defaults";
        EXPECT_EQ(tipsShown, tipsBefore + 1) << "the tip of the day, on by default";
        EXPECT_TRUE(frame->close());
        // Checked after the close, because the shut-down would normally store the frame's
        // placement and could have replaced the entry then.
        EXPECT_TRUE(stillNotAFile(c, ini)) << "something was written in its place";
        // A write through a temporary file that failed half-way would leave that file behind, so
        // the folder is searched for such names too, hidden ones included.
        EXPECT_EQ(QDir(own.path()).entryList({"*.tmp", "Tarvik2.ini.*"}, QDir::Files | QDir::Hidden), QStringList{})
            << "no temporary file of a write";
    }
}

// The lock beside the settings file made a FIFO (or a folder): the open of the lock never waits, the program
// says once that it cannot use it and writes nothing to the settings file that run; the settings themselves
// are read.
TEST_F(MumTest, ASettingsLockThatIsNoFileIsSaidOnceAndNothingIsWritten)
{
    for (int which : {0, 2}) {
        const NotAFile& c = kNotAFile[which];
        SCOPED_TRACE(c.kind);
        TempFolder own;
        AppState s(own.path());
        s.services.helpViewer = &help;
        s.services.keyboard = &keyboard;
        // The width 200 differs from the default of 185, which proves that the file was read. The
        // blank after the equals sign is part of the format and must not spoil the number.
        const QByteArray settings = "[FileLocations]\r\nFirstTimeUsed=0\r\n[Miscellaneous]\r\nShowTips= 0\r\nMacroFrameWidth= 200\r\n";
        const QString ini = own.write("Tarvik2.ini", settings);
        const QString lock = own.file("Tarvik2.ini.lock");
        ASSERT_TRUE(makeNotAFile(c, lock));
        auto frame = makeFrame(s);
        prompts.expectMessage("There's a problem here ... I couldn't use the settings file's lock " + lock + " (" + c.reason
                              + "), so I won't write any settings to " + ini + " until the next start.");
        ASSERT_TRUE(frame->MDIForm_Load());
        QCoreApplication::processEvents();
        prompts.finish();
        EXPECT_EQ(prompts.last().title, "Settings file not read");
        EXPECT_EQ(s.options.MacroFrameWidth, 200) << "the settings were read";
        EXPECT_TRUE(frame->close());
        // The bytes must be the same even after closing, when a normal run would add the frame's
        // placement.
        EXPECT_EQ(own.read("Tarvik2.ini"), settings);
        EXPECT_TRUE(stillNotAFile(c, lock));
    }
}

// The lock that keeps one copy per program folder made something that is no regular file (a FIFO, a device
// through a link, a folder): the program starts all the same and says once that it cannot keep to one copy,
// naming the lock and what stands there; so does a second copy from the same folder, which nothing stops.
TEST_F(MumTest, AnInstanceLockThatIsNoFileIsSaidOnceAndTheProgramStarts)
{
    for (int which : {0, 1, 2}) {
        const NotAFile& c = kNotAFile[which];
        SCOPED_TRACE(c.kind);
        TempFolder own;
        const QString lock = SingleInstance::lockPath(own.path());
        ASSERT_TRUE(makeNotAFile(c, lock));
        // Used as a scope guard, not as an owner: the pointer is to a local string and the custom
        // deleter removes the planted entry. It runs even when an ASSERT leaves the loop early. As
        // it is declared before the states and frames, it runs after both have gone.
        const std::unique_ptr<const QString, void (*)(const QString*)> removed(&lock, [](const QString* p) { removeNotAFile(*p); });
        own.write("Tarvik2.ini", "[FileLocations]\r\nFirstTimeUsed=0\r\n[Miscellaneous]\r\nShowTips= 0\r\n");
        const QString text = "There's a problem here ... I couldn't use the lock " + lock + " (" + c.reason
                             + "), so I can't keep to one copy of Tarvik Two per program folder. I'm starting anyway, "
                               "but please don't start Tarvik Two a second time from this folder while this copy runs.";
        // Both copies stay alive until the round ends, so the second really starts beside the
        // first. The frames are declared after the states and therefore destroyed before them.
        std::vector<std::unique_ptr<AppState>> states;
        std::vector<std::unique_ptr<Mum>> frames;
        for (int copy = 1; copy <= 2; ++copy) {
            SCOPED_TRACE("copy " + std::to_string(copy));
            states.push_back(std::make_unique<AppState>(own.path()));
            states.back()->services.helpViewer = &help;
            states.back()->services.keyboard = &keyboard;
            frames.push_back(makeFrame(*states.back()));
            // Counting from here shows that each copy gives exactly one message of its own.
            const size_t before = prompts.shown().size();
            prompts.expectMessage(text);
            ASSERT_TRUE(frames.back()->MDIForm_Load());
            QCoreApplication::processEvents();
            prompts.finish();
            EXPECT_EQ(prompts.shown().size(), before + 1);
            EXPECT_EQ(prompts.last().text, text);
            EXPECT_EQ(prompts.last().title, "One copy not checked");
            EXPECT_EQ(prompts.last().icon, Prompts::Exclamation);
        }
        EXPECT_TRUE(stillNotAFile(c, lock)) << "something was put in the lock's place";
    }
}

TEST_F(MumTest, ASecondCopyIsRefusedAndTouchesNothing)
{
    start("[Miscellaneous]\r\nShowTips= 0\r\n");
    const QByteArray before = folder.read("Tarvik2.ini");
    // Removed as a probe: a normal start creates this folder, so if it is still absent after the
    // refusal, the second copy stopped before doing any work in the folder.
    QDir(folder.file("Rtf")).removeRecursively();

    AppState second(folder.path());
    auto other = makeFrame(second);
    prompts.expectMessage("Sorry, You can only have one instance of Tarvik Two running");
    EXPECT_FALSE(other->MDIForm_Load());
    EXPECT_EQ(prompts.last().title, "Exiting now ...");
    EXPECT_EQ(prompts.last().icon, Prompts::Information);
    EXPECT_EQ(folder.read("Tarvik2.ini"), before);
    EXPECT_FALSE(QDir(folder.file("Rtf")).exists());
    EXPECT_EQ(editor.shown, 1);

    // Once the first copy has gone, a new one starts.
    mum.reset();
    AppState third(folder.path());
    auto next = makeFrame(third);
    EXPECT_TRUE(next->MDIForm_Load());
}

TEST_F(MumTest, CopiesOnOtherFoldersRunSideBySide)
{
    // The one-copy rule applies to each program folder, so a second folder must load with no
    // prompt queued.
    start();
    TempFolder otherFolder;
    AppState other(otherFolder.path());
    auto frame = makeFrame(other);
    EXPECT_TRUE(frame->MDIForm_Load());
}

TEST_F(MumTest, ANormalPlacementIsRestored)
{
    // One value is deliberately no number: the width stays at 0 while the keys around it are still
    // applied. The others carry a blank after the equals sign, as the program itself writes them.
    start("[Miscellaneous]\r\nMumTopAtStartup= 1500\r\nMumLeftAtStartup= 300\r\nMumWidthAtStartup=x\r\n"
          "MumHeightAtStartup= 4500\r\nMumWindowstate= 0\r\n");
    EXPECT_FALSE(mum->isMaximized());
    EXPECT_EQ(mum->position().top, 1500);
    EXPECT_EQ(mum->position().width, 0) << "not a number: left as it was";
    EXPECT_EQ(mum->position().height, 4500);
}

TEST_F(MumTest, ClosingMaximisedStoresTheMaximisedState)
{
    start();
    ASSERT_TRUE(mum->isMaximized());
    QSignalSpy unloaded(mum.get(), &Mum::unloaded);
    EXPECT_TRUE(mum->close());
    EXPECT_EQ(unloaded.count(), 1);
    EXPECT_EQ(editor.closeQuestions, 1);
    // A maximised frame is stored as state 2 with top and left at 0. The search includes the blank
    // after the equals sign, which is part of the stored form.
    const QByteArray ini = folder.read("Tarvik2.ini");
    EXPECT_TRUE(ini.contains("MumTopAtStartup= 0\r\n")) << ini.constData();
    EXPECT_TRUE(ini.contains("MumLeftAtStartup= 0\r\n"));
    EXPECT_TRUE(ini.contains("MumWindowstate= 2\r\n"));
}

TEST_F(MumTest, ClosingMinimisedWritesNothing)
{
    start();
    mum->showMinimized();
    ASSERT_TRUE(mum->isMinimized());
    mum->close();
    // The key was not in the file at the start, so the marker shows that closing added nothing.
    EXPECT_EQ(read("Miscellaneous", "MumWindowstate"), "<missing>");
}

TEST_F(MumTest, ACancelledSaveQuestionKeepsTheProgramWithEveryWindowLoaded)
{
    start();
    int templateQuestions = 0;
    int templateUnloads = 0;
    bool templateAgrees = false;
    // A document window is given as two callbacks, one that asks whether it may close and one that
    // unloads it. They capture by reference, so changing templateAgrees later changes the answer
    // at the next close. The editor is asked first, then this window.
    mum->addDocumentWindow({[&] {
                                ++templateQuestions;
                                return templateAgrees;
                            },
                            [&] { ++templateUnloads; }});
    mum->mnuMumFileExit_Click();
    EXPECT_EQ(editor.closeQuestions, 1);
    EXPECT_EQ(templateQuestions, 1);
    EXPECT_TRUE(mum->isVisible()) << "the template editor cancelled";
    EXPECT_EQ(editor.unloads, 0) << "the editor agreed, but nothing unloads before every window has";
    EXPECT_EQ(templateUnloads, 0);

    editor.agreeToClose = false;
    QSignalSpy unloaded(mum.get(), &Mum::unloaded);
    mum->mnuMumFileExit_Click();
    EXPECT_TRUE(mum->isVisible());
    EXPECT_EQ(unloaded.count(), 0);
    EXPECT_EQ(read("Miscellaneous", "MumWindowstate"), "<missing>");
    EXPECT_EQ(editor.closeQuestions, 2) << "asked again at the next close";
    EXPECT_EQ(templateQuestions, 1) << "not asked once the editor cancelled";
    EXPECT_EQ(editor.unloads, 0);

    // Everyone agrees: each unloads once.
    editor.agreeToClose = true;
    templateAgrees = true;
    // With both agreeing, the question round passes and the unload round follows. The counts of 1
    // also show that the two cancelled attempts left no unload behind.
    mum->mnuMumFileExit_Click();
    EXPECT_EQ(unloaded.count(), 1);
    EXPECT_EQ(editor.unloads, 1);
    EXPECT_EQ(templateUnloads, 1);
}

TEST_F(MumTest, GradientCaptionUntilAnExitIsCancelled)
{
    start("[Miscellaneous]\r\nGradientEffect=1\r\n");
    // The saved window flags double as the sign that the caption is attached: they are set after
    // the start and empty again after the detach.
    EXPECT_TRUE(state.gradientCaption.GradientOldWndProc);
    EXPECT_TRUE(mum->windowFlags() & Qt::FramelessWindowHint);
    EXPECT_NE(mum->findChild<QWidget*>(QStringLiteral("GradientCaptionBar")), nullptr);

    editor.agreeToClose = false;
    mum->mnuMumFileExit_Click();
    EXPECT_TRUE(mum->isVisible());
    EXPECT_FALSE(state.gradientCaption.GradientOldWndProc); // a plain caption until the next start
    EXPECT_FALSE(mum->windowFlags() & Qt::FramelessWindowHint);
}

// What the X server tells the program about its own top-level windows as they are mapped, unmapped and
// destroyed, in order, read on the program's own connection as the events arrive; with each map, whether
// the window asked to go without the window manager's decorations (the Motif hints) at that moment.
class TopLevelEvents final : public QAbstractNativeEventFilter {
public:
    enum Kind { Map, Unmap, Destroy };
    struct Event {
        Kind kind;
        unsigned long window;
        bool undecorated; // at a map
    };

    // Has to exist before the frame it watches, as events that came earlier are lost. The
    // destructor removes the filter because the application keeps a plain pointer to it.
    TopLevelEvents() { QCoreApplication::instance()->installNativeEventFilter(this); }
    ~TopLevelEvents() override { QCoreApplication::instance()->removeNativeEventFilter(this); }

    bool nativeEventFilter(const QByteArray& type, void* message, qintptr*) override
    {
        if (type != "xcb_generic_event_t")
            return false;
        const auto* e = static_cast<const xcb_generic_event_t*>(message);
        // The top bit of the type marks events sent by another client, so it is masked off before
        // comparing.
        switch (e->response_type & 0x7f) {
        case XCB_MAP_NOTIFY:
            // The server can report one change both on the window itself and on its parent.
            // Keeping only those where the two ids agree counts each change once and leaves out
            // child windows reported through their parent.
            if (const auto* m = static_cast<const xcb_map_notify_event_t*>(message); m->event == m->window)
                events.push_back({Map, m->window, undecorated(m->window)});
            break;
        case XCB_UNMAP_NOTIFY:
            if (const auto* m = static_cast<const xcb_unmap_notify_event_t*>(message); m->event == m->window)
                events.push_back({Unmap, m->window, false});
            break;
        case XCB_DESTROY_NOTIFY:
            if (const auto* m = static_cast<const xcb_destroy_notify_event_t*>(message); m->event == m->window)
                events.push_back({Destroy, m->window, false});
            break;
        default:
            break;
        }
        // Returning false passes the event on, so Qt still handles it and the frame behaves as it
        // would without the filter.
        return false;
    }

    bool told(Kind kind, unsigned long window) const
    {
        return std::any_of(events.begin(), events.end(), [&](const Event& e) { return e.kind == kind && e.window == window; });
    }

    std::vector<Event> events;

private:
    // The window's _MOTIF_WM_HINTS: decorations given (flag 2) and none of them.
    static bool undecorated(xcb_window_t window)
    {
        auto* app = qobject_cast<QGuiApplication*>(QCoreApplication::instance());
        auto* x11 = app ? app->nativeInterface<QNativeInterface::QX11Application>() : nullptr;
        xcb_connection_t* c = x11 ? x11->connection() : nullptr;
        // Without an X11 connection there is nothing to ask, and the window counts as decorated.
        if (!c)
            return false;
        const auto atom = xcb_atom_t(x11Atom("_MOTIF_WM_HINTS"));
        // Waits for the server's answer, so the property is read while the map event is being
        // handled and not some time later. The length of 5 counts 32-bit units.
        xcb_get_property_reply_t* reply =
            xcb_get_property_reply(c, xcb_get_property(c, 0, window, atom, atom, 0, 5), nullptr);
        if (!reply)
            return false;
        bool none = false;
        // Three 32-bit values, 12 bytes, must be there before index 2 is read: index 0 holds the
        // flags and index 2 the decorations.
        if (reply->format == 32 && xcb_get_property_value_length(reply) >= 12) {
            const auto* hints = static_cast<const uint32_t*>(xcb_get_property_value(reply));
            none = (hints[0] & 2) && hints[2] == 0;
        }
        // xcb hands out the reply as malloc'ed memory that the caller has to free.
        free(reply);
        return none;
    }
};

// With the gradient caption the frame goes frameless before it is first shown: its one X window is mapped
// once, already asking for no decorations, and never unmapped or replaced while the program starts, maximised
// or placed as saved.
class MumStartRealWindow : public MumTest {};

TEST_F(MumStartRealWindow, WithTheGradientTheFrameIsMappedOnceFramelessAndNeverUnmapped)
{
    if (!UserInput::onX11())
        GTEST_SKIP() << "the X server's events";
    // Moves the pointer out of the way, so that it does not influence the windows under test.
    UserInput::parkPointer();
    const struct Case {
        const char* name;
        const char* placement;
    } cases[] = {
        {"maximised", "MumWindowstate= 2\r\n"},
        {"placed as saved",
         "MumWindowstate= 0\r\nMumTopAtStartup= 600\r\nMumLeftAtStartup= 600\r\nMumWidthAtStartup= 9000\r\n"
         "MumHeightAtStartup= 6000\r\n"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        TempFolder own;
        AppState s{own.path()};
        s.services.helpViewer = &help;
        s.services.keyboard = &keyboard;
        own.write("Tarvik2.ini", QByteArray("[FileLocations]\r\nShowTips= 0\r\n[Miscellaneous]\r\nGradientEffect= 1\r\n") + c.placement);
        // Listening starts before the frame is built, so an X window created early and then
        // replaced would be heard too.
        TopLevelEvents x;
        std::unique_ptr<Mum> frame = makeFrame(s);
        ASSERT_TRUE(frame->MDIForm_Load());
        const unsigned long window = frame->winId();
        // Waits for both the event and the server's own view of the window, because the map is
        // only a request until the server has carried it out.
        ASSERT_TRUE(UserInput::waitFor([&] { return x.told(TopLevelEvents::Map, window) && XWindows::viewable(window); }));
        // Whatever happened to an earlier X window of the frame was told before this map.
        std::string told;
        for (const TopLevelEvents::Event& e : x.events)
            told += std::string(e.kind == TopLevelEvents::Map ? " map " : e.kind == TopLevelEvents::Unmap ? " unmap " : " destroy ")
                    + std::to_string(e.window);
        // Exactly one event allows no unmap, no second map and no destroyed predecessor. The list
        // built above goes into the failure message to show what happened instead.
        ASSERT_EQ(x.events.size(), 1u) << "the frame is " << window << "; the server told of" << told;
        EXPECT_EQ(x.events[0].kind, TopLevelEvents::Map);
        EXPECT_EQ(x.events[0].window, window);
        EXPECT_TRUE(x.events[0].undecorated) << "the frame was mapped with the window manager's decorations";
        EXPECT_TRUE(frame->windowFlags() & Qt::FramelessWindowHint);
        // Gone, and heard of as gone, before the next case listens.
        frame.reset();
        // The listener is local to this round. Without the wait, the destroy event could arrive in
        // the next round and be counted there.
        ASSERT_TRUE(UserInput::waitFor([&] { return x.told(TopLevelEvents::Destroy, window); }));
    }
}

TEST_F(MumTest, TheGradientCaptionsCloseButtonEndsTheProgram)
{
    start("[Miscellaneous]\r\nGradientEffect=1\r\n");
    QSignalSpy unloaded(mum.get(), &Mum::unloaded);
    auto* close = mum->findChild<QToolButton*>(QStringLiteral("captionClose"));
    ASSERT_NE(close, nullptr);
    // The click must take the same way out as a normal close: one unloaded signal, a hidden frame
    // and a detached caption.
    close->click();
    EXPECT_EQ(unloaded.count(), 1);
    EXPECT_FALSE(mum->isVisible());
    EXPECT_FALSE(state.gradientCaption.GradientOldWndProc);
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_EQ(mum->findChild<QWidget*>(QStringLiteral("GradientCaptionBar")), nullptr);
}

TEST_F(MumTest, QuickHelpTalksThroughPanelOne)
{
    start();
    // The frame itself serves as the status line. Topic 13 has no text, which is enough here
    // because only the hover messages matter.
    ShowInfoTopic(state, *mum, 13);
    auto* help = state.windows.find<InfoWindow>(ToolWindow::InfoWindow);
    ASSERT_NE(help, nullptr);
    const auto hover = [](QWidget* w) {
        QMouseEvent move(QEvent::MouseMove, QPointF(3, 3), QPointF(w->mapToGlobal(QPoint(3, 3))), Qt::NoButton,
                         Qt::NoButton, Qt::NoModifier);
        QCoreApplication::sendEvent(w, &move);
    };
    // A compiler message counts as a result worth keeping: hovering over the text leaves it, while
    // hovering over the button replaces it.
    mum->setPanelText(1, QStringLiteral("Compiler reported an error at line 3: x"));
    hover(help->InfoText->editor()->viewport());
    EXPECT_EQ(mum->panelText(1), QStringLiteral("Compiler reported an error at line 3: x"));
    hover(help->Command1);
    EXPECT_EQ(mum->panelText(1), QStringLiteral("Press the OK button when you're done."));
    help->close();
    EXPECT_EQ(state.windows.loaded(ToolWindow::InfoWindow), nullptr);
}

TEST(MumPlacement, OffScreenPlacesAndOversizeAreClipped)
{
    // Frames are in pixels and results in twips, on a screen of 800 by 600. A negative left or top
    // becomes 0, and 20 * 15 = 300 stays. Width 5000 is cut to the screen's 800 * 15 = 12000
    // without regard to the left edge, so in the last row 150 + 12000 reaches past the screen.
    // Maximised is state 2 and normal is 0.
    struct Case {
        QRect frame;
        bool maximised;
        float top, left, width, height;
        qint16 state;
    } cases[] = {
        {{-4, -4, 808, 608}, true, 0, 0, 12000, 9000, 2},
        {{-30, 20, 400, 300}, false, 300, 0, 6000, 4500, 0},
        {{10, -2, 5000, 450}, false, 0, 150, 12000, 6750, 0},
    };
    for (const Case& c : cases) {
        const MumPosition p = MumPlacement::clip(c.frame, QSize(800, 600), c.maximised);
        EXPECT_EQ(p.top, c.top);
        EXPECT_EQ(p.left, c.left);
        EXPECT_EQ(p.width, c.width);
        EXPECT_EQ(p.height, c.height);
        EXPECT_EQ(p.windowState, c.state);
    }
}

TEST_F(MumTest, ToolbarDescriptionsInPanelOne)
{
    start();
    mum->Toolbar1_MouseMove(0, 0, centre(14).x(), centre(14).y());
    EXPECT_EQ(mum->panelText(1), "Find word or phrase in file");
    mum->Toolbar1_MouseMove(0, 0, centre(13).x(), centre(13).y());
    EXPECT_EQ(mum->panelText(1), "Welcome to Tarvik Two Freeware") << "a separator";

    // Exactly on a button's left edge is outside it.
    mum->setPanelText(1, "x");
    const QRect r = mum->Toolbar1()->widgetForAction(mum->toolbarButton(7))->geometry();
    // The height is taken from the middle of the button, so only the x position can put the
    // pointer outside.
    mum->Toolbar1_MouseMove(0, 0, Twips::fromPixels(r.left()), centre(7).y());
    EXPECT_EQ(mum->panelText(1), "Welcome to Tarvik Two Freeware");

    // A download's result stays while the pointer crosses the toolbar, not the swatch.
    mum->setPanelText(1, "Compiled OK - 1234 bytes");
    mum->Toolbar1_MouseMove(0, 0, centre(14).x(), centre(14).y());
    EXPECT_EQ(mum->panelText(1), "Compiled OK - 1234 bytes");
    mum->Picture1_MouseMove(0, 0, 10, 10);
    EXPECT_EQ(mum->panelText(1), "Colour of text at cursor - click to select a different colour");
}

TEST_F(MumTest, DescriptionsCanBeSwitchedOff)
{
    start("[Miscellaneous]\r\nButtonsOnStatusBar= 0\r\n");
    mum->setPanelText(1, "kept");
    // Button 14 gives a description when the option is on, so the unchanged text comes from the
    // option and not from the place.
    mum->Toolbar1_MouseMove(0, 0, centre(14).x(), centre(14).y());
    EXPECT_EQ(mum->panelText(1), "kept");
}

TEST_F(MumTest, TheStatusBarTalksBack)
{
    start();
    const QString hello = "Hi there buddy, I'm the status bar";
    const QString beer = "What say you and I give up on this programming lark and go and get a beer?";
    // Position 4010 lies in a narrow hot spot and brings the second text. At exactly 4000 and 4020
    // the panel stays as it was, and beyond them it gets the greeting. The rows with a compile
    // text show that this handler replaces such results, unlike the toolbar's.
    struct Move {
        double x;
        const char* before;
        QString after;
    } moves[] = {
        {4010, "Compile error", beer}, {4000, "x", "x"},     {4020, "x", "x"},
        {3999, "x", hello},            {4021, "x", hello},   {100, "Compile", hello},
    };
    for (const Move& m : moves) {
        mum->setPanelText(1, m.before);
        mum->StatusBar_MouseMove(0, 0, m.x, 50);
        EXPECT_EQ(mum->panelText(1), m.after) << "X " << m.x;
    }
}

TEST_F(MumTest, PanelOneShowsTheLongMessagesWholeAtTheDefaultSizeAndNeverWidensTheFrame)
{
    start("[Miscellaneous]\r\nMumWindowstate=0\r\n");
    mum->showNormal();
    // At 15 twips to the pixel this is 916 by 547 pixels.
    const QSize normal(Twips::toPixels(13740), Twips::toPixels(8205));
    mum->resize(normal);
    QCoreApplication::processEvents();
    QLabel* panel = mum->panel(1);
    const QStringList messages{"Couldn't read my macros.m50: Permission denied",
                               "my macros.m50 is protected and can't be edited."};
    for (const QString& m : messages) {
        mum->setPanelText(1, m);
        QCoreApplication::processEvents();
        // A label normally asks for room for its whole text, which would push the frame wider. The
        // unchanged width shows that it does not here, and the next check shows that the text
        // still fits.
        EXPECT_EQ(mum->width(), normal.width()) << m.toStdString();
        EXPECT_GE(panel->contentsRect().width(), panel->fontMetrics().horizontalAdvance(m)) << m.toStdString();
    }
    // Narrower, the panel gives way and the frame keeps the size it was given; the text stays whole.
    mum->resize(500, normal.height());
    QCoreApplication::processEvents();
    EXPECT_EQ(mum->width(), 500);
    EXPECT_LT(panel->contentsRect().width(), panel->fontMetrics().horizontalAdvance(messages.last()));
    EXPECT_EQ(mum->panelText(1), messages.last());
}

TEST_F(MumTest, ExtraButtonsAndSeparatorsFollowTheOptions)
{
    start("[Miscellaneous]\r\nUseExtraButtons= 0\r\nHideSeparators= 1\r\n");
    // Buttons 35 to 42 are the extra ones, and 17, 19 and 22 are separators. Button 43 lies just
    // past the range and guards against hiding one too many.
    for (int i = 35; i <= 42; ++i)
        EXPECT_FALSE(mum->toolbarButton(i)->isVisible()) << i;
    for (int i : {17, 19, 22})
        EXPECT_FALSE(mum->toolbarButton(i)->isVisible()) << i;
    EXPECT_TRUE(mum->toolbarButton(43)->isVisible());

    // Turned on in the preferences: shown at once, but the calibrate button follows its command.
    state.options.UseExtraButtons = 1;
    state.options.DisableCalibrateMenu = 1;
    // Changing the options alone does nothing to the toolbar until this call. Button 37 stays
    // hidden because its command is disabled.
    mum->ShowExtraButtons();
    for (int i = 35; i <= 42; ++i)
        EXPECT_EQ(mum->toolbarButton(i)->isVisible(), i != 37) << i;
}

TEST_F(MumTest, TooltipsCanBeSwitchedOffButTheSwatchKeepsItsOwn)
{
    start("[Miscellaneous]\r\nOpenBothOnToolbar= 0\r\n");
    EXPECT_EQ(mum->toolbarButton(2)->toolTip(), "Open file");
    EXPECT_EQ(mum->toolbarButton(47)->toolTip(), "Help topics (F1)");

    state.options.OKtoShowToolTips = 0;
    // The flag marks a change still to be applied. UpdateTooltips has to clear it once the buttons
    // are done.
    state.tooltipsChanged.MumTooltipsChanged = 1;
    mum->UpdateTooltips();
    for (int i = 1; i <= 47; ++i)
        EXPECT_TRUE(mum->toolbarButton(i)->toolTip().isEmpty()) << i;
    EXPECT_EQ(mum->Picture1()->toolTip(), "Select text colour");
    EXPECT_EQ(state.tooltipsChanged.MumTooltipsChanged, 0);
}

TEST_F(MumTest, ButtonsAndMenusCallTheEditor)
{
    start();
    // Button 1 works once both its commands exist.
    mum->toolbarButton(1)->trigger();
    EXPECT_FALSE(mum->toolbarButton(1)->isEnabled());
    for (const CommandId& id : {EditorCommands::mnuFileNewJoystick, EditorCommands::mnuFileNewMacro})
        mum->commands().add(id, [] {});
    EXPECT_TRUE(mum->toolbarButton(1)->isEnabled());
    // Button 1 stands for two commands and the editor's tab decides between them: tab 2 gives the
    // new macro, so no joystick command is recorded.
    editor.tab = 2;
    mum->toolbarButton(1)->trigger();
    mum->toolbarButton(13)->trigger();
    mum->Toolbar1_ButtonClick(29);
    mum->mnuMumAppsEditor_Click(1);
    mum->mnuHelpContents_Click();
    EXPECT_EQ(editor.commands, QStringList({"mnuFileNewMacro", "mnuFileOpen"}));
    // One showing comes from the start and the second from the Apps menu.
    EXPECT_EQ(editor.shown, 2);
    EXPECT_EQ(help.requests, QStringList({"contents"}));
}

TEST_F(MumTest, TheToolbarIsFlatOnlyWhenSet)
{
    for (const char* flat : {"0", "1"}) {
        // The state is shared by both rounds, so the options go back to their defaults before the
        // next file is read.
        state.options = Options();
        folder.write("Tarvik2.ini", QByteArray("[Miscellaneous]\r\nFlatToolbar=") + flat + "\r\n");
        // The old frame must be gone before the new one loads, or the new one would be refused as
        // a second copy on the same folder.
        mum.reset();
        mum = makeFrame(state);
        ASSERT_TRUE(mum->MDIForm_Load());
        auto* button = qobject_cast<QToolButton*>(mum->Toolbar1()->widgetForAction(mum->toolbarButton(1)));
        ASSERT_TRUE(button);
        EXPECT_EQ(button->autoRaise(), *flat == '1');
    }
}

TEST_F(MumTest, TheSwatchLiesOnButton29)
{
    start();
    const QRect button = mum->Toolbar1()->widgetForAction(mum->toolbarButton(29))->geometry();
    EXPECT_EQ(mum->Picture1()->geometry(), button);
    EXPECT_EQ(mum->swatchColour(), QColor(Qt::black));

    QWidget* picker = nullptr;
    // The factory makes the picker a child of the frame, which therefore owns it. The click has to
    // create it, show it and register it as the loaded colour selector.
    mum->setColourSelectorFactory([&] { return picker = new QWidget(mum.get(), Qt::Tool); });
    mum->Picture1_Click();
    ASSERT_TRUE(picker);
    EXPECT_TRUE(picker->isVisible());
    EXPECT_EQ(state.windows.loaded(ToolWindow::ColourSelector), picker);
    mum->close();
    EXPECT_FALSE(picker->isVisible()) << "the shut-down unloads the colour picker";
}

TEST_F(MumTest, MinimisingTakesTheLoadedToolWindowsAlong)
{
    start("[Miscellaneous]\r\nMinimiseAll= 1\r\n");
    // Both windows are shown, but only the first is registered as loaded, so the test separates
    // "visible" from "known to the frame".
    QWidget kestro, composer;
    kestro.show();
    composer.show();
    state.windows.setLoaded(ToolWindow::Kestro, &kestro);
    mum->showMinimized();
    EXPECT_TRUE(kestro.isMinimized());
    EXPECT_FALSE(composer.isMinimized()) << "not marked loaded";
    mum->showMaximized();
    EXPECT_TRUE(kestro.isMinimized()) << "restoring the frame leaves them";
}

// Every kind of tool window loaded: the frame minimises its eight, in its order, and no other.
TEST_F(MumTest, MinimisingTakesTheToolWindowsInTheirOrder)
{
    start("[Miscellaneous]\r\nMinimiseAll= 1\r\n");
    // Notes the name of a window at the moment it becomes minimised. Returning false lets the
    // window handle the event as usual. It is declared before the windows it watches and so
    // outlives them.
    struct Recorder : QObject {
        QStringList order;
        bool eventFilter(QObject* watched, QEvent* e) override
        {
            if (e->type() == QEvent::WindowStateChange && static_cast<QWidget*>(watched)->isMinimized())
                order << watched->objectName();
            return false;
        }
    } recorder;
    const std::pair<ToolWindow, const char*> kinds[] = {
        {ToolWindow::SlashWizard, "SlashWizard"}, {ToolWindow::ColourSelector, "ColourSelector"},
        {ToolWindow::JoystickWiz, "JoystickWiz"}, {ToolWindow::MacroWizard, "MacroWizard"},
        {ToolWindow::KeyTestForm, "KeyTestForm"}, {ToolWindow::FindAndReplace, "FindAndReplace"},
        {ToolWindow::InfoWindow, "InfoWindow"},   {ToolWindow::Speedy, "Speedy"},
        {ToolWindow::TemplateForm, "TemplateForm"}, {ToolWindow::Composer, "InsertOptions"},
        {ToolWindow::Kestro, "RAWform"},          {ToolWindow::JoyPlot, "JoyPlot"},
    };
    std::vector<std::unique_ptr<QWidget>> windows;
    // Twelve kinds are loaded and eight are expected. ColourSelector, KeyTestForm, TemplateForm
    // and JoyPlot must stay out of the list, and the eight come in the reverse of the loading
    // order used here, so that order cannot be what decides.
    for (const auto& [kind, name] : kinds) {
        windows.push_back(std::make_unique<QWidget>());
        QWidget* w = windows.back().get();
        w->setObjectName(name);
        w->setGeometry(20, 20, 100, 60);
        w->show();
        w->installEventFilter(&recorder);
        state.windows.setLoaded(kind, w);
    }
    mum->showMinimized();
    EXPECT_EQ(recorder.order, (QStringList{"RAWform", "InsertOptions", "Speedy", "InfoWindow", "FindAndReplace",
                                           "MacroWizard", "JoystickWiz", "SlashWizard"}));
}

TEST_F(MumTest, LockPanelsFollowTheKeyboard)
{
    start();
    EXPECT_EQ(mum->panelText(4), "CAPS");
    EXPECT_FALSE(mum->panel(4)->isEnabled());
    keyboard.keyPressed(Qt::Key_CapsLock, Qt::NoModifier);
    keyboard.keyPressed(Qt::Key_Insert, Qt::NoModifier);
    // Without the modifier check, this second Insert would switch the panel off again.
    keyboard.keyPressed(Qt::Key_Insert, Qt::ShiftModifier); // paste: no change
    EXPECT_TRUE(mum->panel(4)->isEnabled());
    EXPECT_TRUE(mum->panel(5)->isEnabled());
    EXPECT_FALSE(mum->panel(6)->isEnabled());
    EXPECT_FALSE(mum->panelText(7).isEmpty()) << "the time";
}

// Starts with Caps Lock and Num Lock on, where the X server can hold them, and no LED files, as on a virtual
// or remote display; elsewhere the panels follow the presses from off.
class MumLocksRealWindow : public MumTest {
protected:
    void TearDown() override
    {
        mum.reset(); // before the test's keyboard goes
        if (UserInput::onX11()) {
            // The locks belong to the X server and outlive the test, so they are switched off
            // again for whatever runs next on that display.
            EXPECT_TRUE(ServerLocks::set(false, false));
        }
    }
};

TEST_F(MumLocksRealWindow, CapsAndNumShowTheServersLocksFromTheStart)
{
    const bool x11 = UserInput::onX11();
    if (x11) {
        ASSERT_TRUE(ServerLocks::set(true, true));
    }
    Keyboard locks(nullptr, folder.file("no-leds"));
    // Lets the keyboard object follow the application's events. It is set up and put into the
    // services before the start, since the panels are expected to be right as soon as the frame is
    // loaded.
    locks.watchApplication();
    state.services.keyboard = &locks;
    start("[Miscellaneous]\r\nShowTips= 0\r\n");
    EXPECT_EQ(mum->panel(4)->isEnabled(), x11);
    EXPECT_EQ(mum->panel(6)->isEnabled(), x11);

    UserInput::parkPointer();
    ASSERT_TRUE(UserInput::activate(mum.get()));
    ASSERT_TRUE(UserInput::keys("Caps_Lock"));
    // The press turns Caps Lock off where the server had it on, and on where the count began from
    // off. Comparing with x11 covers both, and Num Lock must not move.
    ASSERT_TRUE(UserInput::waitFor([&] { return mum->panel(4)->isEnabled() != x11; })) << "the press switches it";
    EXPECT_EQ(mum->panel(6)->isEnabled(), x11);
    if (!x11)
        return;

    // Set while another window has the keyboard, the lock shows when the frame gets it back.
    QWidget other;
    other.setGeometry(100, 100, 200, 100); // placed by the program: twm does not ask where
    ASSERT_TRUE(UserInput::activate(&other));
    // Changes the locks without a key press reaching the program, so the panels can only be right
    // if the state is read again when the frame is activated.
    ASSERT_TRUE(ServerLocks::set(true, false));
    ASSERT_TRUE(UserInput::activate(mum.get()));
    ASSERT_TRUE(UserInput::waitFor([&] { return mum->panel(4)->isEnabled() && !mum->panel(6)->isEnabled(); }));
}

TEST_F(MumTest, ASecondaryWindowWorksOnANumberedCopy)
{
    start("[Miscellaneous]\r\nShowTips= 0\r\n");
    // A file already holding number 2 makes the search go on to 3. Its content does not matter,
    // only that it exists.
    folder.write("Tarvik2.2", "taken by another window");
    mum->MoreThan1open();
    EXPECT_EQ(state.InstanceNumber, 3);
    EXPECT_EQ(state.IniFilePath, folder.file("Tarvik2.3"));
    EXPECT_EQ(mum->windowTitle(), "Tarvik Two - secondary window");
    mum->close();
    EXPECT_FALSE(QFile::exists(folder.file("Tarvik2.3"))) << "its copy goes at shut-down";
    // Shut-down may remove only the copy this window made. The file that was there before belongs
    // to someone else and stays.
    EXPECT_TRUE(QFile::exists(folder.file("Tarvik2.2")));
}

TEST(MumCommandLine, ArgumentsJoinAndLoseOnePairOfQuotes)
{
    // Arguments are joined with one blank, which puts a path with a blank back together after the
    // shell has split it. Quotes go only as a pair: a lone quote character is both first and last,
    // yet it stays.
    EXPECT_EQ(Mum::joinCommandLine({"/home/u/my", "file.b50"}), "/home/u/my file.b50");
    EXPECT_EQ(Mum::joinCommandLine({"\"/home/u/a b.b50\""}), "/home/u/a b.b50");
    EXPECT_EQ(Mum::joinCommandLine({}), "");
    EXPECT_EQ(Mum::joinCommandLine({"\""}), "\"");
}

} // namespace
