// The heading dialog from the editor's Insert menu and F5, answered by keys and clicks on its widgets.
#include "TemplatesProgram.h"

#include <QComboBox>
#include <QLabel>
#include <QAbstractItemView>
#include <QLineEdit>

namespace {

// GoogleTest builds this anew for each test, so each one starts from a macro document holding only
// "fire = SPC"; the 10 passed to open equals that text's length.
struct HeadingRealWindow : ::testing::Test, TemplatesProgram {
    HeadingRealWindow() { open(DocKind::Macro, QStringLiteral("fire = SPC"), 10); }
    QString macroText() { return box(DocKind::Macro).Text(); }
    // The block the editor writes around a heading, below the caret's line.
    static QString blockFor(const QString& heading) { return headingBlockBelow(QStringLiteral("fire = SPC"), heading); }
    // Return in the dialog, which it closes: the key reaches the program when the X server hands it on, under
    // load after xdotool has ended, so the row waits for the dialog to go before it goes on.
    static void returnCloses(Heading& d)
    {
        // A failed ASSERT here leaves only this helper, not the handler that called it, which then
        // carries on with its next line.
        ASSERT_TRUE(UserInput::keys(QStringLiteral("Return")));
        EXPECT_TRUE(UserInput::waitFor([&] { return !d.isVisible(); })) << "Return left the dialog open";
    }
};

} // namespace

TEST_F(HeadingRealWindow, OkUntouchedInsertsTheFirstHeadingOfTheSortedList)
{
    // The handler is set up before the command that opens the dialog, and drove tells afterwards
    // that it ran.
    whenModal<Heading>([](Heading& d) {
        EXPECT_EQ(d.objectName(), QStringLiteral("Heading"));
        EXPECT_EQ(d.windowTitle(), QStringLiteral(" Insert heading"));
        EXPECT_TRUE(d.windowFlags() & Qt::WindowStaysOnTopHint);
        EXPECT_EQ(d.size(), QSize(288, 136));
        EXPECT_EQ(d.Label1->text(), QStringLiteral("Select a heading or type a new one"));
        EXPECT_EQ(d.Combo1->count(), 56);
        EXPECT_EQ(d.Combo1->itemText(1), QStringLiteral("Aircraft Control"));
        EXPECT_EQ(d.Combo1->currentText(), QStringLiteral("Additional views"));
        // Return presses a dialog's default button, so returnCloses in the later tests depends on
        // this being the OK button.
        EXPECT_TRUE(d.Command1[0]->isDefault());
        click(d.Command1[0]);
    });
    menu("mnuInsertHeading");
    EXPECT_TRUE(drove);
    EXPECT_EQ(macroText(), blockFor(QStringLiteral("Additional views")));
    // The whole block counts as one step, however many lines it adds.
    EXPECT_EQ(steps(DocKind::Macro), 1);
}

TEST_F(HeadingRealWindow, ATypedHeadingComesBackExactlyAndIsNotAddedToTheList)
{
    whenModal<Heading>([](Heading& d) {
        // Keys from xdotool go to whatever has the focus, so typing waits for it. Qt reports the
        // combo box itself here, since its line edit hands the focus on to it.
        EXPECT_TRUE(UserInput::waitFor([&] { return QApplication::focusWidget() == d.Combo1; }));
        ASSERT_TRUE(UserInput::keys(QStringLiteral("ctrl+a")));
        // The two leading spaces and the trailing one are part of the check: trimming the heading
        // would break the comparison below.
        ASSERT_TRUE(UserInput::type(QStringLiteral("  My heading ")));
        returnCloses(d);
        // An editable QComboBox by default adds the typed text to its list on Return, which would
        // make this 57.
        EXPECT_EQ(d.Combo1->count(), 56);
    });
    menu("mnuInsertHeading");
    EXPECT_EQ(macroText(), blockFor(QStringLiteral("  My heading ")));
}

TEST_F(HeadingRealWindow, AnEmptiedFieldCancelAndTheCloseBoxInsertNothingAndEscIsIgnored)
{
    // Three ways out that must leave the document alone: OK with an empty field, Cancel after an
    // Escape that does nothing, and the window's close.
    const std::function<void(Heading&)> ways[] = {
        [](Heading& d) {
            d.Combo1->lineEdit()->selectAll();
            ASSERT_TRUE(UserInput::keys(QStringLiteral("BackSpace")));
            click(d.Command1[0]);
        },
        [](Heading& d) {
            ASSERT_TRUE(UserInput::keys(QStringLiteral("Escape")));
            // An ignored key gives nothing to wait for, so a fixed pause lets it arrive before the
            // dialog is checked to be still open.
            QTest::qWait(100);
            EXPECT_TRUE(d.isVisible());
            click(d.Command1[1]);
        },
        [](Heading& d) { d.close(); },
    };
    for (const auto& way : ways) {
        whenModal<Heading>(way);
        menu("mnuInsertHeading");
        EXPECT_TRUE(drove);
        EXPECT_EQ(macroText(), QStringLiteral("fire = SPC"));
        EXPECT_EQ(state.windows.loaded(ToolWindow::Heading), nullptr);
    }
    // All three rounds share one document, so a step left by any of them would show here.
    EXPECT_EQ(steps(DocKind::Macro), 0);
}

TEST_F(HeadingRealWindow, F5PicksAnEditedEntryAndEachOpeningStartsFresh)
{
    whenModal<Heading>([](Heading& d) {
        d.Combo1->setCurrentIndex(d.Combo1->findText(QStringLiteral("Wingmen")));
        // End drops any selection and puts the cursor after the entry, so " 2" is added to
        // "Wingmen" instead of replacing it.
        ASSERT_TRUE(UserInput::keys(QStringLiteral("End")));
        ASSERT_TRUE(UserInput::type(QStringLiteral(" 2")));
        returnCloses(d);
    });
    ASSERT_TRUE(keyInDocument("F5"));
    // F5 is handled some time after it is sent, so the text is read only once the handler has run
    // and no modal dialog remains.
    ASSERT_TRUE(UserInput::waitFor([&] { return drove && !QApplication::activeModalWidget(); }));
    EXPECT_EQ(macroText(), blockFor(QStringLiteral("Wingmen 2")));

    whenModal<Heading>([](Heading& d) {
        // Neither the edited "Wingmen 2" nor the earlier choice carries over: the list has its 56
        // entries and the first is current again.
        EXPECT_EQ(d.Combo1->count(), 56);
        EXPECT_EQ(d.Combo1->currentText(), QStringLiteral("Additional views"));
        click(d.Command1[1]);
    });
    ASSERT_TRUE(keyInDocument("F5"));
    EXPECT_TRUE(UserInput::waitFor([&] { return drove && !QApplication::activeModalWidget(); }));
}

TEST_F(HeadingRealWindow, TypedTextIsNotCompletedFromTheListWhichStillPicksByKeyAndClick)
{
    // "Rad" begins "Radar": the field keeps what was typed, in the case it was typed.
    for (const char* typed : {"Rad", "radar", "Views 2"}) {
        whenModal<Heading>([typed](Heading& d) {
            ASSERT_TRUE(UserInput::keys(QStringLiteral("ctrl+a")));
            ASSERT_TRUE(UserInput::type(QLatin1String(typed)));
            ASSERT_TRUE(UserInput::waitFor([&] { return d.Combo1->currentText() == QLatin1String(typed); }));
            returnCloses(d);
        });
        // Opening the document again drops the block from the round before, so blockFor can start
        // from the bare line each time.
        open(DocKind::Macro, QStringLiteral("fire = SPC"), 10);
        ASSERT_TRUE(keyInDocument("F5"));
        ASSERT_TRUE(UserInput::waitFor([&] { return drove && !QApplication::activeModalWidget(); }));
        EXPECT_EQ(macroText(), blockFor(QLatin1String(typed)));
    }
    // The document still holds the last round's heading, so this checks one line of the block
    // literally, without relying on headingBlockBelow.
    EXPECT_TRUE(macroText().contains(QStringLiteral("\r\nRem           Views 2\r\n")));

    // Down picks the next entry of the sorted list.
    whenModal<Heading>([](Heading& d) {
        ASSERT_TRUE(UserInput::keys(QStringLiteral("Down")));
        ASSERT_TRUE(UserInput::waitFor([&] { return d.Combo1->currentText() == QStringLiteral("Aircraft Control"); }));
        returnCloses(d);
    });
    open(DocKind::Macro, QStringLiteral("fire = SPC"), 10);
    ASSERT_TRUE(keyInDocument("F5"));
    ASSERT_TRUE(UserInput::waitFor([&] { return drove && !QApplication::activeModalWidget(); }));
    EXPECT_EQ(macroText(), blockFor(QStringLiteral("Aircraft Control")));

    // A click on an entry of the dropped-down list picks it.
    whenModal<Heading>([](Heading& d) {
        d.Combo1->showPopup();
        QAbstractItemView* list = d.Combo1->view();
        ASSERT_TRUE(UserInput::waitFor([&] { return list->isVisible(); }));
        const QModelIndex radar = d.Combo1->model()->index(d.Combo1->findText(QStringLiteral("Radar")), 0);
        // An entry scrolled out of view has its rectangle outside the viewport, where a click
        // would miss it; the wait below confirms that the point to be clicked belongs to "Radar".
        list->scrollTo(radar);
        ASSERT_TRUE(UserInput::waitFor([&] { return list->indexAt(list->visualRect(radar).center()) == radar; }));
        QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, list->visualRect(radar).center());
        ASSERT_TRUE(UserInput::waitFor([&] { return d.Combo1->currentText() == QStringLiteral("Radar"); }));
        click(d.Command1[0]);
    });
    open(DocKind::Macro, QStringLiteral("fire = SPC"), 10);
    menu("mnuInsertHeading");
    EXPECT_EQ(macroText(), blockFor(QStringLiteral("Radar")));
}
