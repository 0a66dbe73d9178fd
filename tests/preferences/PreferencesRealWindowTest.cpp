// The preferences as a user meets them on a real display: F9 in the editor, the default button, and the
// tab keys as the X server delivers them.
#include "platform/HelpViewer.h"
#include "platform/TextBox.h"
#include "platform/WrapCheckBox.h"
#include "preferences/GamesTab.h"
#include "preferences/PreferencesProgram.h"

#include <QCheckBox>
#include <QScrollBar>
#include <QTextBrowser>
#include <QKeyEvent>
#include <QLabel>
#include <QRadioButton>
#include <QPushButton>
#include <QTabBar>

namespace {

struct RealProgram : PreferencesProgram {
    explicit RealProgram(const QByteArray& settings = kUsedBefore) : PreferencesProgram(settings)
    {
        UserInput::parkPointer();
    }
};

} // namespace

TEST(PreferencesRealWindow, F9OpensThemModalAndTopMostAndEnterClosesThemOnce)
{
    RealProgram p;
    p.load();
    ASSERT_TRUE(UserInput::activate(&p.mum));
    p.editor.FocusEditorText();
    ASSERT_TRUE(UserInput::waitFor([&] { return QApplication::focusWidget() != nullptr; }));
    bool modal = false, topMost = false, okIsDefault = false;
    int tab = -1;
    QString title;
    p.whenOpen([&](Preferences& d) {
        ASSERT_TRUE(UserInput::activate(&d));
        modal = d.isModal() && QApplication::activeModalWidget() == &d;
        topMost = d.windowFlags().testFlag(Qt::WindowStaysOnTopHint);
        okIsDefault = d.Command3->isDefault();
        tab = d.SSTab1->currentIndex();
        title = d.windowTitle();
        ASSERT_TRUE(UserInput::keys(QStringLiteral("Return")));
        ASSERT_TRUE(UserInput::waitFor([&] { return !d.isVisible(); }));
    });
    ASSERT_TRUE(UserInput::keys(QStringLiteral("F9")));
    ASSERT_TRUE(p.closed());
    EXPECT_EQ(title, "Preferences");
    EXPECT_TRUE(modal);
    EXPECT_TRUE(topMost);
    EXPECT_TRUE(okIsDefault);
    EXPECT_EQ(tab, 0);
    EXPECT_EQ(p.openings, 1);
    EXPECT_EQ(p.host.calls.filter(QStringLiteral("games caption")).size(), 1);
}

TEST(PreferencesRealWindow, CtrlTabIsTheDialogsAndEscKeepsItOpen)
{
    RealProgram p;
    p.load();
    QList<int> tabs;
    bool openAfterEsc = false;
    ASSERT_TRUE(p.openOn(3, [&](Preferences& d) {
        ASSERT_TRUE(UserInput::activate(&d));
        tabs << d.SSTab1->currentIndex();
        for (int i = 0; i < 5; ++i) {
            ASSERT_TRUE(UserInput::keys(QStringLiteral("ctrl+Tab")));
            ASSERT_TRUE(UserInput::waitFor([&] { return d.SSTab1->currentIndex() != tabs.last(); }));
            tabs << d.SSTab1->currentIndex();
        }
        p.prompts.expectOpenFile(std::nullopt); // Esc is the CTFJ Browse
        ASSERT_TRUE(UserInput::keys(QStringLiteral("Escape")));
        ASSERT_TRUE(UserInput::waitFor([&] { return p.prompts.shown().size() == 1; }));
        ASSERT_TRUE(UserInput::activate(&d));
        ASSERT_TRUE(UserInput::keys(QStringLiteral("ctrl+Tab")));
        ASSERT_TRUE(UserInput::waitFor([&] { return d.SSTab1->currentIndex() == 2; }));
        openAfterEsc = d.isVisible();
    }));
    // Sticky is hidden: from the Miscellaneous tab on to the first.
    EXPECT_EQ(tabs, (QList<int>{3, 4, 5, 6, 0, 1}));
    EXPECT_EQ(p.selections.tabs, (QList<int>{3, 4, 5, 6, 0, 1, 2}));
    EXPECT_TRUE(openAfterEsc);
}

// A caption wider or taller than its control is cut off on the screen: every tab's check boxes, option
// buttons and labels hold their whole caption.
TEST(PreferencesRealWindow, EveryCaptionFitsItsControl)
{
    RealProgram p(QByteArrayLiteral("[FileLocations]\r\nFirstTimeUsed=0\r\nB50LoadPath=/opt/winld/WinLd.exe\r\n"));
    p.load();
    QStringList cut;
    ASSERT_TRUE(p.openOn(0, [&](Preferences& d) {
        for (int t = 0; t < d.SSTab1->count(); ++t) {
            d.SSTab1->setCurrentIndex(t);
            QApplication::processEvents();
            for (QAbstractButton* b : d.SSTab1->widget(t)->findChildren<QAbstractButton*>()) {
                if (!qobject_cast<QCheckBox*>(b) && !qobject_cast<QRadioButton*>(b))
                    continue;
                const QSize need = b->sizeHint();
                const bool wraps = qobject_cast<WrapCheckBox*>(b) != nullptr;
                if (wraps ? need.height() > b->height() : need.width() > b->width())
                    cut << b->text();
            }
            for (QLabel* l : d.SSTab1->widget(t)->findChildren<QLabel*>()) {
                if (l->text().isEmpty() || l->frameShape() != QFrame::NoFrame)
                    continue;
                if (l->wordWrap() ? l->heightForWidth(l->width()) > l->height() : l->sizeHint().width() > l->width())
                    cut << l->text();
            }
        }
    }));
    EXPECT_TRUE(cut.isEmpty()) << cut.join(QStringLiteral(" | ")).toStdString();
}

// Help beside the modal dialog: the help window takes keys and scrolls while the dialog is open, closing it
// leaves the dialog open and modal, and opened again it stays, usable, once the dialog has closed.
TEST(PreferencesRealWindow, TheHelpWindowIsUsableBesideTheDialogAndStaysAfterIt)
{
    RealProgram p;
    PageHelpViewer help(QStringLiteral(TARVIK_DATA "/help"));
    p.state.services.helpViewer = &help;
    p.load();
    const auto scrolledBy = helpScrolledBy;
    QPointer<QWidget> window;
    bool scrolledBeside = false, modalAfterClose = false, openAtClose = false;
    ASSERT_TRUE(p.openOn(0, [&](Preferences& d) {
        ASSERT_TRUE(UserInput::activate(&d));
        QTest::mouseClick(d.Command6, Qt::LeftButton);
        ASSERT_TRUE(UserInput::waitFor([&] { return help.window() && help.window()->isVisible(); }));
        window = help.window();
        window->resize(400, 200); // a page longer than the window
        scrolledBeside = scrolledBy(window, "End");
        window->close();
        ASSERT_TRUE(UserInput::waitFor([&] { return !window->isVisible(); }));
        modalAfterClose = d.isVisible() && QApplication::activeModalWidget() == &d;
        ASSERT_TRUE(UserInput::activate(&d));
        QTest::mouseClick(d.Command6, Qt::LeftButton);
        ASSERT_TRUE(UserInput::waitFor([&] { return window && window->isVisible(); }));
        openAtClose = true;
    }));
    // The dialog's hand-back runs as soon as the code that showed it goes on, before a person can reach the help
    // window: the next turn of the event loop.
    QCoreApplication::processEvents();
    EXPECT_TRUE(scrolledBeside) << "the help window took keys while the dialog was open";
    EXPECT_TRUE(modalAfterClose) << "closing the help left the dialog open and modal";
    ASSERT_TRUE(openAtClose);
    ASSERT_TRUE(window) << "the help window went with the dialog";
    EXPECT_TRUE(UserInput::waitFor([&] { return window->isVisible(); })) << "the help window stays after the dialog";
    EXPECT_EQ(window->parentWidget(), nullptr);
    EXPECT_TRUE(scrolledBy(window, "Home")) << "and is usable";
    EXPECT_EQ(help.window(), window.data()) << "the same window serves the next request";
}

// A tab whose first box cannot take the focus (Games with no games) gives it to the tab strip, so Enter
// presses OK and not Help.
TEST(PreferencesRealWindow, WithNoBoxToTakeTheFocusEnterPressesOK)
{
    RealProgram p;
    p.load();
    bool onStrip = false, closedByEnter = false;
    ASSERT_TRUE(p.openOn(4, [&](Preferences& d) {
        ASSERT_TRUE(UserInput::activate(&d));
        ASSERT_FALSE(d.games->Text12->isEnabled());
        onStrip = UserInput::waitFor([&] { return QApplication::focusWidget() == d.SSTab1->tabBar(); });
        ASSERT_TRUE(UserInput::keys(QStringLiteral("Return")));
        closedByEnter = UserInput::waitFor([&] { return !d.isVisible(); });
    }));
    EXPECT_TRUE(onStrip) << (QApplication::focusWidget() ? QApplication::focusWidget()->objectName().toStdString() : "none");
    EXPECT_TRUE(closedByEnter);
    EXPECT_TRUE(p.help.requests.isEmpty()) << p.help.requests.join(u',').toStdString();
}
