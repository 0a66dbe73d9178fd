#include "platform/Prompts.h"

#include <QApplication>
#include <QMessageBox>
#include <QPushButton>
#include <QTest>
#include <QTimer>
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
