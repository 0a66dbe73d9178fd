/*
 * Puts real widgets into a ToolWindowRegistry and checks how it finds, closes, unloads and
 * minimises them by their ToolWindow kind. Windows are entered with setLoaded and leave through
 * setUnloaded, unload or their own destruction. LoggingWindow records its events in a list shared
 * by a test's windows, so the order of calls can be compared. Deletions that Qt postpones are
 * carried out by hand, as no event loop runs here.
 */
#include "settings/ToolWindowRegistry.h"

#include <QCloseEvent>
#include <QCoreApplication>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QPointer>
#include <QStringList>
#include <QWidget>

#include <gtest/gtest.h>

namespace {

// A tool window that writes what happens to it into a shared log, and may refuse to close.
class LoggingWindow : public QWidget {
public:
    // The log is held by reference and written to even in the destructor, so it must outlive the
    // window; the tests declare it first.
    LoggingWindow(QString name, QStringList& log, bool refuseClose = false)
        : m_name(std::move(name)), m_log(log), m_refuse(refuseClose)
    {
        setGeometry(40, 40, 120, 80);
    }
    ~LoggingWindow() override { m_log << m_name + " destroyed"; }

protected:
    void closeEvent(QCloseEvent* e) override
    {
        // Logged before the answer is given, so a refused close leaves a trace too. Ignoring the
        // event makes QWidget::close() fail and keeps the window visible.
        m_log << m_name + (m_refuse ? " refused" : " closed");
        if (m_refuse)
            e->ignore();
        else
            e->accept();
    }
    void changeEvent(QEvent* e) override
    {
        // The same event type also arrives on restoring or maximising, so the state is checked as
        // well.
        if (e->type() == QEvent::WindowStateChange && isMinimized())
            m_log << m_name + " minimised";
        QWidget::changeEvent(e);
    }

private:
    QString m_name;
    QStringList& m_log;
    bool m_refuse;
};

// Unrelated to QWidget, but polymorphic, so a run-time cast can get from the widget to this second
// base.
class Interface {
public:
    virtual ~Interface() = default;
    virtual int answer() const = 0;
};

class WindowWithInterface : public QWidget, public Interface {
public:
    int answer() const override { return 42; }
};

TEST(ToolWindowRegistry, ShowMakesOneWindowAndFindsItAgainByType)
{
    ToolWindowRegistry windows;
    int made = 0;
    // Registers the window as well as making it; the second show finds that entry and does not
    // call this again, so made stays 1.
    const auto load = [&] {
        ++made;
        auto* w = new WindowWithInterface;
        windows.setLoaded(ToolWindow::Composer, w);
        return w;
    };
    auto* first = windows.show<WindowWithInterface>(ToolWindow::Composer, load);
    auto* second = windows.show<WindowWithInterface>(ToolWindow::Composer, load);
    EXPECT_EQ(first, second);
    EXPECT_EQ(made, 1);
    EXPECT_EQ(windows.loaded(ToolWindow::Composer), first);
    ASSERT_NE(windows.find<Interface>(ToolWindow::Composer), nullptr) << "found through the interface it implements";
    EXPECT_EQ(windows.find<Interface>(ToolWindow::Composer)->answer(), 42);
    EXPECT_EQ(windows.find<QMdiArea>(ToolWindow::Composer), nullptr) << "another type is not that window";
    EXPECT_EQ(windows.loaded(ToolWindow::Kestro), nullptr) << "the other kinds stay unloaded";
    delete first;
}

TEST(ToolWindowRegistry, FlagsClearWhenTheWindowUnloadsOrIsDestroyed)
{
    ToolWindowRegistry windows;
    auto* info = new QWidget;
    QWidget other;
    windows.setLoaded(ToolWindow::InfoWindow, info);
    // The instance is compared as well as the kind, so a late unload from an old window cannot
    // clear its successor's entry.
    windows.setUnloaded(ToolWindow::InfoWindow, &other);
    EXPECT_EQ(windows.loaded(ToolWindow::InfoWindow), info) << "another instance's unload leaves the flag";
    // No setUnloaded call here: destruction alone must clear the entry, or loaded() would return a
    // dangling pointer.
    delete info;
    EXPECT_EQ(windows.loaded(ToolWindow::InfoWindow), nullptr);

    windows.setLoaded(ToolWindow::KeyTestForm, &other);
    windows.setUnloaded(ToolWindow::KeyTestForm, &other);
    EXPECT_EQ(windows.loaded(ToolWindow::KeyTestForm), nullptr);
    // Shown again after its unload, the window is made anew.
    bool made = false;
    auto* again = windows.show<QWidget>(ToolWindow::KeyTestForm, [&] {
        made = true;
        return &other;
    });
    EXPECT_TRUE(made);
    EXPECT_EQ(again, &other);
}

TEST(ToolWindowRegistry, CloseAsksAndUnloadInsistsInTheGivenOrder)
{
    QStringList log;
    ToolWindowRegistry windows;
    // QPointers turn null when their widget is destroyed, which lets the test ask about windows
    // that may already be gone.
    QPointer<LoggingWindow> find = new LoggingWindow("find", log);
    find->setAttribute(Qt::WA_DeleteOnClose);
    QPointer<LoggingWindow> composer = new LoggingWindow("composer", log, true);
    QPointer<LoggingWindow> kestro = new LoggingWindow("kestro", log, true);
    for (QWidget* w : {static_cast<QWidget*>(find), static_cast<QWidget*>(composer), static_cast<QWidget*>(kestro)})
        w->show();
    windows.setLoaded(ToolWindow::FindAndReplace, find);
    windows.setLoaded(ToolWindow::Composer, composer);
    windows.setLoaded(ToolWindow::Kestro, kestro);

    // close only asks: the refusing window stays visible and loaded. unload, further down, hides
    // and drops a window even if it refuses.
    windows.close(ToolWindow::Kestro);
    windows.close(ToolWindow::Speedy); // not loaded: nothing to ask
    EXPECT_EQ(log, QStringList{"kestro refused"});
    EXPECT_EQ(windows.loaded(ToolWindow::Kestro), kestro) << "a refusal keeps the window loaded";
    EXPECT_TRUE(kestro->isVisible());

    log.clear();
    windows.unload({ToolWindow::Composer, ToolWindow::Speedy, ToolWindow::FindAndReplace});
    // The order is that of the list given to unload, not of registration, and the unloaded Speedy
    // is skipped. No "destroyed" entry appears yet because the deletions are still pending.
    EXPECT_EQ(log, (QStringList{"composer refused", "find closed"}));
    EXPECT_EQ(windows.loaded(ToolWindow::Composer), nullptr) << "unloaded although it refused";
    ASSERT_TRUE(composer);
    EXPECT_FALSE(composer->isVisible());
    EXPECT_EQ(windows.loaded(ToolWindow::Kestro), kestro) << "not among those unloaded";
    // Deferred deletes wait for an event loop, so they are sent by hand; before this line composer
    // still exists, hidden.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_TRUE(composer.isNull()) << "the refusing window is deleted";
    EXPECT_TRUE(find.isNull());
    EXPECT_EQ(windows.loaded(ToolWindow::FindAndReplace), nullptr) << "a destroyed window is unloaded";
    // It refused its close and has no parent, so the test must delete it.
    delete kestro;
}

TEST(ToolWindowRegistry, AWindowInTheFrameClosesWithItsFrameWindow)
{
    QStringList log;
    ToolWindowRegistry windows;
    QMdiArea area;
    area.setGeometry(0, 0, 400, 300);
    auto* viewer = new LoggingWindow("viewer", log);
    // The area wraps the viewer in a frame window that becomes its parent. The registry is given
    // only the viewer, yet close must reach the frame, or an empty one would remain.
    QPointer<QMdiSubWindow> sub = area.addSubWindow(viewer);
    sub->setAttribute(Qt::WA_DeleteOnClose);
    area.show();
    sub->show();
    windows.setLoaded(ToolWindow::JoyPlot, viewer);
    windows.close(ToolWindow::JoyPlot);
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_TRUE(sub.isNull()) << "the frame window went, not only its contents";
    EXPECT_EQ(windows.loaded(ToolWindow::JoyPlot), nullptr);
    EXPECT_TRUE(log.contains("viewer destroyed"));
}

TEST(ToolWindowRegistry, MinimisesTheLoadedWindowsInTheOrderGiven)
{
    QStringList log;
    ToolWindowRegistry windows;
    LoggingWindow a("a", log), b("b", log), c("c", log), unlisted("unlisted", log);
    for (QWidget* w : {static_cast<QWidget*>(&a), static_cast<QWidget*>(&b), static_cast<QWidget*>(&c),
                       static_cast<QWidget*>(&unlisted)})
        w->show();
    windows.setLoaded(ToolWindow::Speedy, &a);
    windows.setLoaded(ToolWindow::Kestro, &b);
    windows.setLoaded(ToolWindow::SlashWizard, &c);
    windows.setLoaded(ToolWindow::ColourSelector, &unlisted);
    // Differs from the order of registration, so the log shows which one counts. Composer is
    // listed but not loaded and is skipped; the colour selector is loaded but not listed and stays
    // as it is.
    constexpr ToolWindow order[] = {ToolWindow::SlashWizard, ToolWindow::Composer, ToolWindow::Kestro, ToolWindow::Speedy};
    windows.minimise(order);
    EXPECT_EQ(log, (QStringList{"c minimised", "b minimised", "a minimised"}));
    EXPECT_FALSE(unlisted.isMinimized());
}

} // namespace
