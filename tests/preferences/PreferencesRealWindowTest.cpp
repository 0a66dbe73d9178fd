// The preferences as a user meets them on a real display: F9 in the editor, the default button, and the
// tab keys as the X server delivers them.
#include "platform/WrapCheckBox.h"
#include "preferences/PreferencesProgram.h"

#include <QCheckBox>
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
