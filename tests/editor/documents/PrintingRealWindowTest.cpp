// Printing on a machine without an installed printer: the print dialog comes up with its PDF file output,
// the user names the file there, and the printout lands in it.
#include "support/EditorInFrame.h"
#include "support/ModalDriver.h"
#include "support/UserInput.h"

#include <QAction>
#include <QApplication>
#include <QFile>
#include <QLineEdit>
#include <QPrintDialog>
#include <QPrinterInfo>
#include <QProcess>
#include <gtest/gtest.h>

#include <functional>

namespace {

// An editor loaded in its frame, for tests that work the real print dialog. The tests skip before
// creating it when a printer is installed, because they count on the dialog offering its PDF file
// output.
struct NoPrinter : EditorInFrame {
    NoPrinter()
    {
        UserInput::parkPointer();
        mum.move(0, 0);
        load();
    }

    // Runs `drive` on the print dialog once it is up; `shown` tells whether it came.
    void whenPrintDialog(std::function<void(QPrintDialog&)> drive)
    {
        // Call this before the step that opens the dialog, since that step may not return until
        // the dialog closes. The flag is not reset here, so it tells of one dialog per fixture.
        whenModalDialog<QPrintDialog>(&editor, shown, std::move(drive));
    }
    bool shown = false;

    // The first page's text, as pdftotext reads it.
    static QString firstPage(const QString& pdf)
    {
        // Needs pdftotext on the path. The final dash sends the text to standard output, and the
        // two 1s limit it to the first page.
        QProcess p;
        p.start(QStringLiteral("pdftotext"), {QStringLiteral("-f"), QStringLiteral("1"), QStringLiteral("-l"),
                                               QStringLiteral("1"), pdf, QStringLiteral("-")});
        // A failure comes back as the text itself, so the caller's checks fail and print the
        // reason.
        if (!p.waitForFinished(30000) || p.exitCode() != 0)
            return QStringLiteral("pdftotext failed: ") + QString::fromLocal8Bit(p.readAllStandardError());
        return QString::fromUtf8(p.readAllStandardOutput());
    }
};

} // namespace

TEST(PrintingRealWindow, CtrlPWithoutAPrinterWritesThePdfFileTheUserNamesInThePrintDialog)
{
    if (!QPrinterInfo::availablePrinters().isEmpty())
        GTEST_SKIP() << "this machine has a printer";
    NoPrinter p;
    p.nameDocument(DocKind::Joystick, QStringLiteral("viper.b50"), QStringLiteral("BTN S1 /P X\r\nBTN S2 Y"), 0);
    p.editor.selectTab(1);
    const QString pdf = p.dir.file(QStringLiteral("my printout.pdf"));

    p.prompts.expectRealPrinterDialog();
    QString offered;
    // A failed ASSERT in here leaves only this callback, not the test. The body then goes on, and
    // a dialog left open makes its wait for no modal window fail.
    p.whenPrintDialog([&](QPrintDialog& d) {
        // The field is found by the object name it has inside Qt's own dialog, so this depends on
        // Qt keeping that name.
        auto* name = d.findChild<QLineEdit*>(QStringLiteral("filename"));
        ASSERT_NE(name, nullptr);
        ASSERT_TRUE(name->isEnabled()) << "the PDF file output is chosen";
        offered = name->text();
        QTest::mouseClick(name, Qt::LeftButton);
        ASSERT_TRUE(UserInput::waitFor([name] { return name->hasFocus(); }));
        // Selects the offered name from end to start and deletes it, so that the typed path does
        // not mix with it.
        ASSERT_TRUE(UserInput::keys(QStringLiteral("End shift+Home BackSpace")));
        ASSERT_TRUE(UserInput::type(pdf));
        ASSERT_TRUE(UserInput::waitFor([&] { return name->text() == pdf; })) << name->text().toStdString();
        ASSERT_TRUE(UserInput::keys(QStringLiteral("Return")));
        ASSERT_TRUE(UserInput::waitFor([&] { return !d.isVisible(); }));
    });
    p.editor.FocusEditorText();
    ASSERT_TRUE(UserInput::activate(&p.mum));
    // Asked for again now that the window is active, because the shortcut goes to whatever has the
    // focus at that moment.
    p.editor.FocusEditorText();
    ASSERT_TRUE(UserInput::keys(QStringLiteral("ctrl+p")));
    // The flag alone is not enough, as it can be set while the dialog is still up; the second
    // condition waits for it to close.
    ASSERT_TRUE(UserInput::waitFor([&] { return p.shown && !QApplication::activeModalWidget(); }));
    p.prompts.finish();
    // The offered name is the document's whole name with .pdf added, so viper.b50 gives
    // viper.b50.pdf.
    EXPECT_TRUE(offered.endsWith(QStringLiteral("/viper.b50.pdf"))) << offered.toStdString();
    // The finished message is awaited before the file is read, so that pdftotext does not meet a
    // half-written one.
    ASSERT_TRUE(UserInput::waitFor([&] { return p.mum.panelText(1) == QStringLiteral("Finished printing viper.b50"); }))
        << p.mum.panelText(1).toStdString();
    ASSERT_TRUE(QFile::exists(pdf));
    const QString page = NoPrinter::firstPage(pdf);
    EXPECT_TRUE(page.contains(QStringLiteral("viper.b50"))) << page.toStdString();
    EXPECT_TRUE(page.contains(QStringLiteral("Date printed: "))) << page.toStdString();
    EXPECT_TRUE(page.contains(QStringLiteral("BTN S1"))) << page.toStdString();
}

TEST(PrintingRealWindow, PrinterSetupShowsThePrintDialogAndCancelPrintsNothing)
{
    if (!QPrinterInfo::availablePrinters().isEmpty())
        GTEST_SKIP() << "this machine has a printer";
    NoPrinter p;
    p.nameDocument(DocKind::Joystick, QStringLiteral("viper.b50"), QStringLiteral("BTN S1"), 0);
    p.editor.selectTab(1);
    QAction* setup = p.editor.action(QStringLiteral("mnuFilePrinterSetup"));
    ASSERT_NE(setup, nullptr);
    EXPECT_TRUE(setup->isEnabled());

    p.prompts.expectRealPrinterDialog();
    // Set up before the trigger below, which returns once the dialog is closed; that is why the
    // flag is then checked without waiting.
    p.whenPrintDialog([](QPrintDialog& d) { d.reject(); });
    setup->trigger();
    EXPECT_TRUE(p.shown);

    // Print cancelled in its dialog: no file, nothing said.
    p.prompts.expectPrinter(false);
    // Taken after the printer setup, so the comparison at the end covers only the cancelled print.
    const QString before = p.mum.panelText(1);
    p.editor.action(QStringLiteral("mnuFilePrintJoystick"))->trigger();
    p.prompts.finish();
    EXPECT_EQ(p.mum.panelText(1), before);
}
