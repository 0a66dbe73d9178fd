#include "platform/Prompts.h"

#include <QApplication>
#include <QDialog>
#include <QDir>
#include <QFont>
#include <QFontDatabase>
#include <QFontDialog>
#include <QListView>
#include <QMessageBox>
#include <QPushButton>
#include <QTest>
#include <QTimer>
#include <functional>
#include <gtest/gtest.h>

// The real message box: Enter answers with the default button, the first unless DefaultButton2 is added.
TEST(QtPrompts, EnterTakesTheDefaultButton)
{
    struct Case {
        int buttons;
        Prompts::Answer enter;
    } cases[] = {
        {Prompts::YesNo, Prompts::Yes},
        {Prompts::YesNo | Prompts::DefaultButton2, Prompts::No},
        {Prompts::OKCancel | Prompts::DefaultButton2, Prompts::Cancel},
        {Prompts::YesNoCancel | Prompts::DefaultButton2, Prompts::No},
        {Prompts::OKOnly | Prompts::DefaultButton2, Prompts::OK},
    };
    QtPrompts prompts;
    for (const Case& c : cases) {
        int shownButtons = 0;
        QTimer::singleShot(0, [&] {
            auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
            ASSERT_NE(box, nullptr);
            shownButtons = int(box->buttons().size());
            QTest::keyClick(box, Qt::Key_Return);
        });
        EXPECT_EQ(prompts.message("Go on?", c.buttons, Prompts::Exclamation, "Title"), c.enter) << c.buttons;
        EXPECT_GT(shownButtons, 0) << c.buttons;
    }
}

// Each box and chooser belongs to the window that asks: the active modal dialog, else the active window,
// else the frame. A box parented to the frame would sit behind a top-most window that opened it.
TEST(QtPrompts, EachBoxBelongsToTheWindowThatAsks)
{
    QWidget frame;
    frame.setWindowTitle("frame");
    frame.show();
    QWidget tool(nullptr, Qt::Tool);
    tool.setWindowTitle("tool window");
    tool.show();
    QtPrompts prompts(&frame);

    const std::pair<const char*, std::function<void()>> kinds[] = {
        {"message", [&] { prompts.message("Go on?", Prompts::OKOnly, Prompts::NoIcon, "Title"); }},
        {"input", [&] { prompts.input("Name:", "Title", "x"); }},
        {"open", [&] { prompts.openFile({"Open", QDir::tempPath(), QString(), "All files (*.*)|*.*", 1, false}); }},
        {"save", [&] { prompts.saveFile({"Save", QDir::tempPath(), "a.b50", "All files (*.*)|*.*", 1, true}); }},
        {"folder", [&] { prompts.chooseFolder("Folder", QDir::tempPath()); }},
        {"colour", [&] { prompts.chooseColour(Qt::red); }},
        {"font", [&] { prompts.chooseFont(QFont()); }},
    };
    // Asks, and gives the parent of the box that came up (which is then cancelled).
    const auto parentOfBox = [](const std::function<void()>& ask) {
        QWidget* parent = nullptr;
        QWidget* const before = QApplication::activeModalWidget();
        QTimer::singleShot(0, [&] {
            QWidget* box = nullptr;
            if (QTest::qWaitFor([&] { box = QApplication::activeModalWidget(); return box && box != before; }, 5000)) {
                parent = box->parentWidget();
                QTest::keyClick(box, Qt::Key_Escape);
            }
        });
        ask();
        return parent;
    };

    for (const auto& [kind, ask] : kinds) {
        SCOPED_TRACE(kind);
        // No window of the program active: the frame.
        QApplication::setActiveWindow(nullptr);
        ASSERT_EQ(QApplication::activeWindow(), nullptr);
        EXPECT_EQ(parentOfBox(ask), &frame);

        // A tool window active: the tool window.
        QApplication::setActiveWindow(&tool);
        ASSERT_TRUE(QTest::qWaitFor([&] { return tool.isActiveWindow(); }, 1000));
        EXPECT_EQ(parentOfBox(ask), &tool);

        // A modal dialog opened from it: the dialog.
        QDialog dialog(&tool);
        QWidget* parent = nullptr;
        QTimer::singleShot(0, [&] {
            parent = parentOfBox(ask);
            dialog.reject();
        });
        dialog.exec();
        EXPECT_EQ(parent, &dialog);
    }
}

// Asked for fixed-pitch fonts alone, the font dialog lists no other; asked for all, it lists the rest too.
TEST(QtPrompts, TheFontDialogListsFixedPitchFontsAloneWhenAsked)
{
    QtPrompts prompts;
    const auto familiesShown = [&](bool fixedPitchOnly) {
        QStringList families;
        QTimer::singleShot(0, [&] {
            QWidget* box = nullptr;
            if (!QTest::qWaitFor([&] { return (box = qobject_cast<QFontDialog*>(QApplication::activeModalWidget())); }, 5000))
                return;
            // The first list of the dialog is its families.
            if (const QListView* list = box->findChild<QListView*>())
                for (int i = 0; i < list->model()->rowCount(); ++i)
                    families << list->model()->index(i, 0).data().toString();
            QTest::keyClick(box, Qt::Key_Escape);
        });
        EXPECT_FALSE(prompts.chooseFont(QFont(QStringLiteral("Monospace"), 10), fixedPitchOnly).has_value());
        return families;
    };
    const QStringList fixed = familiesShown(true);
    const QStringList all = familiesShown(false);
    ASSERT_FALSE(fixed.isEmpty());
    for (const QString& family : fixed)
        EXPECT_TRUE(QFontDatabase::isFixedPitch(family)) << family.toStdString();
    const bool anyProportional =
        std::any_of(all.begin(), all.end(), [](const QString& f) { return !QFontDatabase::isFixedPitch(f); });
    EXPECT_TRUE(anyProportional) << "the machine has proportional fonts to leave out";
    EXPECT_LT(fixed.size(), all.size());
}

// The program's filters as Qt's file dialog takes them: Qt matches by what stands between the brackets, so
// the brackets show the patterns, and "*.*" (a dot in the name) becomes "*", every file.
TEST(QtPrompts, FiltersBecomeQtsWithAllFilesMatchingEveryFile)
{
    struct Case {
        const char* filter;
        QStringList qt;
    } cases[] = {
        {"Executables (*.exe)|*.exe|All files (*.*)|*.*", {"Executables (*.exe)", "All files (*)"}},
        {"Picture files|*.bmp;*.jpg|All files (*.*)|*.*", {"Picture files (*.bmp *.jpg)", "All files (*)"}},
        {"All Joystick file types (*.f22,*.b50) |*.f22;*.b50", {"All Joystick file types (*.f22 *.b50)"}},
        {"F16 macro file(*.m50) |*.m50", {"F16 macro file (*.m50)"}},
        {"Everything|*.*;*", {"Everything (*)"}},
        {"", {}},
    };
    for (const Case& c : cases)
        EXPECT_EQ(Prompts::qtFilters(QString::fromLatin1(c.filter)), c.qt) << c.filter;
}
