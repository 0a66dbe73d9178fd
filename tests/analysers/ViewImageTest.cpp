/*
 * Runs the image viewer inside the main window and checks its commands by their outcome: the
 * picture's size and place, the panel text, the path in the program state, the ini file and the
 * files written. A test typically builds a ViewerProgram, puts a picture on disk, opens the viewer
 * on it and triggers menu actions. Answers to prompts, and what to do when the chooser appears,
 * are set up before the action that brings them on. The thread through it all is
 * fileLocations.ImageFilePath, which Open and Save as can change and Refresh and Edit go by.
 */
#include "ViewerProgram.h"
#include "platform/HelpViewer.h"
#include "support/FullDisk.h"
#include "support/UserInput.h"

#include <QFile>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QPrinter>
#include <QPrinterInfo>
#include <QPushButton>
#include <QScrollBar>
#include <QToolBar>
#include <gtest/gtest.h>

namespace {

const QStringList kViewerMenus{"&File", "&Image", "&Window", "&Help"};

// Counts by title in the frame's own list, so a second viewer would show up even where p.viewer()
// names just one.
int viewerWindows(const Mum& mum)
{
    int n = 0;
    for (QMdiSubWindow* w : mum.mdiArea()->subWindowList())
        n += w->windowTitle() == QStringLiteral("Image viewer");
    return n;
}

// ---- Showing and activating ----

TEST(ViewImageRealWindow, OpensFromTheAppsMenuAndComesForwardAgain)
{
    ViewerProgram p;
    const QString pic = writePicture(p.dir.file("pics/a.bmp"), {300, 200});
    ASSERT_TRUE(UserInput::activate(&p.mum));
    ViewImage& v = p.openViewerOn(pic);
    EXPECT_EQ(v.subWindow()->windowTitle(), "Image viewer");
    EXPECT_EQ(p.mum.mdiArea()->activeSubWindow(), v.subWindow());
    EXPECT_EQ(v.Picture3->size(), QSize(300, 200));
    EXPECT_TRUE(p.mum.Toolbar1()->isHidden());
    EXPECT_EQ(p.shownMenuTexts(), kViewerMenus);

    // Activating the editor brings back its toolbar and menus; activating the viewer hides them again.
    p.mum.mdiArea()->setActiveSubWindow(p.editor.subWindow());
    ASSERT_TRUE(UserInput::waitFor([&] { return !p.mum.Toolbar1()->isHidden(); }));
    EXPECT_EQ(p.shownMenuTexts().size(), 14);
    EXPECT_FALSE(p.shownMenuTexts().contains("&Image"));
    p.mum.mdiArea()->setActiveSubWindow(v.subWindow());
    ASSERT_TRUE(UserInput::waitFor([&] { return p.mum.Toolbar1()->isHidden(); }));
    EXPECT_EQ(p.shownMenuTexts(), kViewerMenus);

    // A second opening brings the one viewer to the front.
    p.mum.mdiArea()->setActiveSubWindow(p.editor.subWindow());
    // The same address means the viewer was reused, not closed and rebuilt. Nothing waits after
    // this call, so the viewer has to be in front by the time openViewer() returns.
    EXPECT_EQ(&p.openViewer(), &v);
    EXPECT_EQ(viewerWindows(p.mum), 1);
    EXPECT_EQ(p.mum.mdiArea()->activeSubWindow(), v.subWindow());
    EXPECT_TRUE(p.mum.Toolbar1()->isHidden());
}

TEST(ViewImageRealWindow, CloseReleasesItAndTheEditorTakesOver)
{
    ViewerProgram p;
    ASSERT_TRUE(UserInput::activate(&p.mum));
    ViewImage& v = p.openViewerOn(writePicture(p.dir.file("a.bmp"), {40, 30}));
    v.action("mnuFileClose")->trigger();
    // The viewer may go away some time after the close, hence the wait; v refers to it and is not
    // used from here on.
    ASSERT_TRUE(UserInput::waitFor([&] { return p.viewer() == nullptr; }));
    EXPECT_EQ(viewerWindows(p.mum), 0);
    EXPECT_EQ(p.mum.mdiArea()->activeSubWindow(), p.editor.subWindow());
    EXPECT_FALSE(p.mum.Toolbar1()->isHidden());
    EXPECT_FALSE(p.shownMenuTexts().contains("&Image"));
    // The next opening starts afresh from ImageFilePath.
    p.state.fileLocations.ImageFilePath = writePicture(p.dir.file("b.bmp"), {64, 48});
    EXPECT_EQ(p.openViewer().Picture3->size(), QSize(64, 48));
}

// Keys go where the focus is: with the viewer active they must run its commands, not the editor's.
TEST(ViewImageRealWindow, CtrlSAndF8RunTheViewersSaveAsAndOpen)
{
    ViewerProgram p;
    const QString pic = writePicture(p.dir.file("a.bmp"), {50, 40});
    ASSERT_TRUE(UserInput::activate(&p.mum));
    ViewImage& v = p.openViewerOn(pic);
    ASSERT_TRUE(UserInput::waitFor([&] { return p.mum.mdiArea()->activeSubWindow() == v.subWindow(); }));

    // Set up before the key is sent, as the answer has to be ready when the dialog comes. Having
    // no file name stands for a cancelled dialog.
    p.prompts.expectSaveFile(std::nullopt);
    ASSERT_TRUE(UserInput::keys("ctrl+s"));
    ASSERT_TRUE(UserInput::waitFor([&] { return !p.prompts.shown().empty(); }));
    EXPECT_EQ(p.prompts.last().kind, ScriptedPrompts::Kind::SaveFile);
    EXPECT_EQ(p.prompts.last().file.filter, "Picture file (*.bmp)|*.bmp");

    bool chooserShown = false;
    // Registered before F8 is sent. The chooser is cancelled, and that still reloads the current
    // picture, which is why the panel ends on "successfully opened"; the flag shows that the
    // chooser really came up.
    whenChooserShows([&](SelectPictureForm& chooser) {
        chooserShown = true;
        QTest::mouseClick(chooser.Command1, Qt::LeftButton);
    });
    ASSERT_TRUE(UserInput::keys("F8"));
    ASSERT_TRUE(UserInput::waitFor([&] { return p.panel() == pic + " successfully opened"; }));
    EXPECT_TRUE(chooserShown);
    p.prompts.finish();
}

// ---- Layout and scrolling ----

TEST(ViewImage, LaysThePictureOutInTheViewportAndScrollsOnlyOnACompletedChange)
{
    ViewerProgram p;
    ViewImage& v = p.openViewerOn(writePicture(p.dir.file("wide.bmp"), {800, 200}));
    p.sizeViewport(v, {500, 300});
    ASSERT_TRUE(QTest::qWaitFor([&] { return v.Picture2->size() == QSize(500, 300); }));
    // The picture is 800 wide in a view of 500, so the left margin falls to 20; in height it fits,
    // and (300 - 200) / 2 = 50 centres it.
    EXPECT_EQ(v.MarginX, 20);
    EXPECT_EQ(v.MarginY, 50);
    EXPECT_EQ(v.Picture3->pos(), QPoint(20, 50));
    EXPECT_TRUE(v.HScroll1->isVisible());
    EXPECT_TRUE(v.VScroll1->isVisible());
    // Picture plus both margins less the view: 800 + 2 * 20 - 500 = 340 across, and 200 + 2 * 50 -
    // 300 = 0 down. A page is a fifth of the range, 340 / 5 = 68.
    EXPECT_EQ(v.HScroll1->maximum(), 340);
    EXPECT_EQ(v.HScroll1->pageStep(), 68);
    EXPECT_EQ(v.VScroll1->maximum(), 0);
    EXPECT_EQ(v.HScroll1->geometry(), QRect(0, 300, 500, v.HScroll1->height()));
    EXPECT_EQ(v.VScroll1->geometry(), QRect(500, 0, v.VScroll1->width(), 300));

    // Dragging the thumb leaves the picture where it is until the thumb is let go.
    v.HScroll1->setSliderDown(true);
    v.HScroll1->setSliderPosition(340);
    EXPECT_EQ(v.Picture3->x(), 20);
    v.HScroll1->setSliderDown(false);
    // Letting go applies the whole position at once: margin 20 less 340 is -320.
    EXPECT_EQ(v.Picture3->pos(), QPoint(-320, 50));
    // A page click moves it at once.
    v.HScroll1->triggerAction(QAbstractSlider::SliderPageStepSub);
    EXPECT_EQ(v.Picture3->x(), -320 + 68);

    // A picture that fits with the margins is centred with no bars.
    p.state.fileLocations.ImageFilePath = writePicture(p.dir.file("fits.bmp"), {460, 260});
    v.action("mnuImageRefresh")->trigger();
    // 460 + 2 * 20 = 500 and 260 + 2 * 20 = 300: the picture with its margins just fills the view,
    // and that still counts as fitting.
    EXPECT_EQ(v.Picture3->pos(), QPoint(20, 20));
    EXPECT_FALSE(v.HScroll1->isVisible());
    EXPECT_FALSE(v.VScroll1->isVisible());
    p.prompts.finish();
}

// ---- Open ----

TEST(ViewImage, OpenThenCancelReloadsThePictureAndWritesTheAppsSection)
{
    ViewerProgram p;
    const QString pic = writePicture(p.dir.file("pics/a.bmp"), {30, 20});
    ViewImage& v = p.openViewerOn(pic);
    writePicture(pic, {90, 70}); // changed on disk since it was loaded
    whenChooserShows([](SelectPictureForm& chooser) { QTest::mouseClick(chooser.Command1, Qt::LeftButton); });
    // The chooser is done with by the time this returns, so the results can be read straight away.
    // Cancel leaves the path alone, and the file behind it is read again, which the new size of 90
    // by 70 shows.
    v.action("mnuImageLoad")->trigger();
    EXPECT_EQ(v.Picture3->size(), QSize(90, 70));
    EXPECT_EQ(p.panel(), pic + " successfully opened");
    const QByteArray ini = p.dir.read("Tarvik2.ini");
    EXPECT_TRUE(ini.contains("[Apps]\r\nImageFilePath=" + pic.toUtf8() + "\r\n")) << ini.constData();
    EXPECT_TRUE(ini.contains("CustomAppUse4= 0\r\n"));
    p.prompts.finish();
}

// The chooser's OK on a file that is not a picture: the old picture stays, the failure is said and
// recorded, and the path is kept (and written) so that Edit reaches that file.
TEST(ViewImage, OpenOnAnUnreadablePictureKeepsTheOldOne)
{
    ViewerProgram p;
    const QString pic = writePicture(p.dir.file("pics/a.bmp"), {30, 20});
    const QString text = p.dir.write("pics/notes.bmp", "just some text, no picture\r\n");
    ViewImage& v = p.openViewerOn(pic);
    whenChooserShows([&](SelectPictureForm& chooser) {
        ASSERT_TRUE(chooser.setFolder(p.dir.file("pics")));
        QModelIndex notes;
        ASSERT_TRUE(QTest::qWaitFor([&] {
            notes = chooser.fileModel()->index(text);
            return notes.isValid() && chooser.File1->visualRect(notes).isValid() && !chooser.File1->visualRect(notes).isEmpty();
        }));
        QTest::mouseClick(chooser.File1->viewport(), Qt::LeftButton, {}, chooser.File1->visualRect(notes).center());
        QTest::mouseClick(chooser.Command2, Qt::LeftButton);
    });
    v.action("mnuImageLoad")->trigger();
    // The path changes although the load fails, so state and screen differ from here on:
    // ImageFilePath names the text file while Picture3 still shows the old picture.
    EXPECT_EQ(p.state.fileLocations.ImageFilePath, text);
    EXPECT_EQ(v.Picture3->size(), QSize(30, 20));
    EXPECT_EQ(p.panel(), "Image not opened");
    EXPECT_EQ(p.state.lastError.LastErrorTag, "IMAGE mnuImageLoad_Click");
    EXPECT_TRUE(p.dir.read("Tarvik2.ini").contains("ImageFilePath=" + text.toUtf8() + "\r\n"));
    v.action("mnuImageEdit")->trigger();
    EXPECT_EQ(p.opener.opened, QStringList{text});
    p.prompts.finish();
}

TEST(ViewImage, OpenAndRefreshOnAMissingFileSayWhereToLook)
{
    // Two cases: a path to a file that is not there, and no path at all, where the message begins
    // with the blank before "does".
    for (const QString missing : {QStringLiteral("gone.bmp"), QString()}) {
        ViewerProgram p;
        const QString path = missing.isEmpty() ? QString() : p.dir.file(missing);
        ViewImage& v = p.openViewerOn(path); // opens empty, without a word
        EXPECT_EQ(v.Picture3->size(), QSize(0, 0));
        p.mum.setPanelText(1, "before");
        const QString said = path + " does not exist. Select Open from the Image menu to ensure the correct path to "
                                    "the image file.";
        // One for Open and one for Refresh. The chooser is closed without a choice, so both look
        // for the same missing path.
        p.prompts.expectMessage(said).expectMessage(said);
        whenChooserShows([](SelectPictureForm& chooser) { chooser.close(); });
        v.action("mnuImageLoad")->trigger();
        v.action("mnuImageRefresh")->trigger();
        p.prompts.finish();
        ASSERT_EQ(p.prompts.shown().size(), 2u);
        for (const ScriptedPrompts::Shown& s : p.prompts.shown()) {
            EXPECT_EQ(s.text, said);
            EXPECT_EQ(s.title, "Image file not found");
            EXPECT_EQ(s.icon, Prompts::Exclamation);
            EXPECT_EQ(s.buttons, Prompts::OKOnly);
        }
        EXPECT_EQ(p.panel(), "Select image file to open");
        // Unlike a file that exists but cannot be read, a missing one does not get the section
        // written.
        EXPECT_FALSE(p.dir.read("Tarvik2.ini").contains("[Apps]"));
    }
}

// ---- Save as ----

TEST(ViewImage, SaveAsAnsweredNoLeavesTheFileByteForByte)
{
    ViewerProgram p;
    ViewImage& v = p.openViewerOn(writePicture(p.dir.file("a.bmp"), {30, 20}));
    const QString other = p.dir.write("other.bmp", "whatever was here");
    // The name is given without a suffix, and ".bmp" is added before the check whether the file
    // exists: the question names other.bmp.
    p.prompts.expectSaveFile(p.dir.file("other")).expectMessage("", Prompts::No);
    v.action("mnuFileSave")->trigger();
    p.prompts.finish();
    EXPECT_EQ(p.prompts.last().text, "other.bmp already exists. Do you want me to overwrite this file?");
    EXPECT_EQ(p.prompts.last().title, "OK to overwrite exisiting file?");
    EXPECT_EQ(p.prompts.last().buttons, Prompts::YesNo);
    EXPECT_EQ(p.prompts.last().icon, Prompts::Question);
    EXPECT_EQ(p.dir.read("other.bmp"), "whatever was here");
    EXPECT_EQ(p.state.fileLocations.ImageFilePath, p.dir.file("a.bmp"));
}

TEST(ViewImage, SaveAsOntoAReadOnlyFileNeverReplacesIt)
{
    ViewerProgram p;
    ViewImage& v = p.openViewerOn(writePicture(p.dir.file("a.bmp"), {30, 20}));
    const QString locked = p.dir.write("locked.bmp", "keep me");
    // On Unix, renaming a new file over an old one needs a writable folder, not a writable file,
    // so a save done that way has to look at the file's own permissions to pass this.
    QFile::setPermissions(locked, QFile::ReadOwner | QFile::ReadGroup);
    p.prompts.expectSaveFile(locked).expectMessage("locked.bmp already exists", Prompts::Yes);
    v.action("mnuFileSave")->trigger();
    p.prompts.finish();
    EXPECT_EQ(p.panel(), "Warning: Image not saved.");
    EXPECT_EQ(p.dir.read("locked.bmp"), "keep me");
    EXPECT_EQ(p.state.fileLocations.ImageFilePath, p.dir.file("a.bmp"));
}

// A disk that fills part-way through the bitmap (a file-size limit here), for a bitmap under Qt's 16 KB
// write buffer and one over it: the old file stays whole, the reason is recorded, and the viewer keeps
// naming the picture it had.
TEST(ViewImage, DiskFullPartWayKeepsTheOldFileAndThePicturesPath)
{
    // At 3 bytes a pixel the first is about 3,600 bytes, which can sit in the buffer and fail only
    // when it is flushed; the second, about 60,000, already fails while the pixels are being
    // written.
    for (const QSize size : {QSize(40, 30), QSize(200, 100)}) {
        SCOPED_TRACE(testing::Message() << size.width() << "x" << size.height());
        ViewerProgram p;
        ViewImage& v = p.openViewerOn(writePicture(p.dir.file("a.bmp"), size));
        const QByteArray old = QByteArray(600, 'o');
        const QString target = p.dir.write("old.bmp", old);
        // Cleared so that the description checked below can only come from this save.
        p.state.lastError = LastError();
        p.prompts.expectSaveFile(target).expectMessage("old.bmp already exists", Prompts::Yes);
        {
            // The limit is 500 bytes, below the old file's 600 and below either bitmap, so neither
            // can be written in full. It is held for this block only, and the checks after it run
            // without it.
            FileSizeLimit full(old.size() - 100);
            ASSERT_TRUE(full.active());
            v.action("mnuFileSave")->trigger();
        }
        p.prompts.finish();
        EXPECT_EQ(p.dir.read("old.bmp"), old);
        EXPECT_EQ(p.panel(), "Warning: Image not saved.");
        EXPECT_EQ(p.state.fileLocations.ImageFilePath, p.dir.file("a.bmp"));
        EXPECT_TRUE(p.state.lastError.LastErrorDescription.contains(FileSizeLimit::reason()))
            << p.state.lastError.LastErrorDescription.toStdString();
    }
}

TEST(ViewImage, SaveAsWritesABitmapThatRefreshThenShows)
{
    ViewerProgram p;
    ViewImage& v = p.openViewerOn(writePicture(p.dir.file("a.jpg"), {33, 21}, Qt::red));
    p.prompts.expectSaveFile(p.dir.file("Copy"));
    v.action("mnuFileSave")->trigger();
    const QString copy = p.dir.file("Copy.bmp");
    EXPECT_EQ(p.state.fileLocations.ImageFilePath, copy);
    // This is a bitmap's signature, so the contents match the .bmp name though the source was
    // a.jpg.
    EXPECT_TRUE(p.dir.read("Copy.bmp").startsWith("BM"));
    EXPECT_EQ(QImage(copy).size(), QSize(33, 21));
    EXPECT_FALSE(p.dir.read("Tarvik2.ini").contains("Copy.bmp")); // not written until the next save of [Apps]

    // Refresh has to read the copy now, not a.jpg; the new size tells the two apart.
    writePicture(copy, {70, 50});
    v.action("mnuImageRefresh")->trigger();
    EXPECT_EQ(v.Picture3->size(), QSize(70, 50));
    p.prompts.finish();
}

// ---- Show size, Edit, help, Window ----

TEST(ViewImage, ShowSizeSaysThePicturesPixels)
{
    ViewerProgram p;
    ViewImage& v = p.openViewerOn(writePicture(p.dir.file("a.bmp"), {640, 480}));
    p.prompts.expectMessage("");
    v.action("mnuShowSize")->trigger();
    p.prompts.finish();
    EXPECT_EQ(p.prompts.last().text, "Current image size is: 640 by 480.");
    EXPECT_EQ(p.prompts.last().title, "Image size");
    EXPECT_EQ(p.prompts.last().icon, Prompts::Information);
}

TEST(ViewImage, EditAndADoubleClickOpenTheFileOnTheDesktopAndHelpOpensItsPage)
{
    ViewerProgram p;
    const QString pic = writePicture(p.dir.file("a b.bmp"), {30, 20});
    ViewImage& v = p.openViewerOn(pic);
    v.action("mnuImageEdit")->trigger();
    // The double click has the same effect as Edit, so the same path comes twice, its blank
    // intact.
    QTest::mouseDClick(v.Picture3, Qt::LeftButton, {}, QPoint(5, 5));
    EXPECT_EQ(p.opener.opened, QStringList({pic, pic}));
    p.opener.result = false; // a failure shows nothing
    v.action("mnuImageEdit")->trigger();

    v.action("mnuHelpContents")->trigger();
    v.action("mnuHelpTopics")->trigger();
    EXPECT_EQ(p.help.requests, QStringList({"contents", "context 5500"}));
    p.prompts.finish();
}

TEST(ViewImage, TheWindowMenuArrangesTheFramesWindowsAndListsThem)
{
    ViewerProgram p;
    ViewImage& v = p.openViewerOn(writePicture(p.dir.file("a.bmp"), {30, 20}));
    // Side by side: same top and height, no overlap. mnuWindowh below stacks the windows instead,
    // with the same left edge.
    v.action("mnuWindowv")->trigger();
    const QRect editor = p.editor.subWindow()->geometry();
    const QRect viewer = v.subWindow()->geometry();
    EXPECT_EQ(editor.height(), viewer.height());
    EXPECT_FALSE(editor.intersects(viewer));
    EXPECT_EQ(editor.top(), viewer.top());
    v.action("mnuWindowh")->trigger();
    EXPECT_EQ(p.editor.subWindow()->geometry().left(), v.subWindow()->geometry().left());
    EXPECT_FALSE(p.editor.subWindow()->geometry().intersects(v.subWindow()->geometry()));

    QMenu* window = v.menu("mnuImageViewerWindow");
    // The signal stands in for opening the menu, so that entries made on demand are there to read.
    emit window->aboutToShow();
    QStringList listed;
    // Being checkable tells the window entries from the menu's other commands, and the active
    // window's entry is checked and gets the "*". Which of the two numbers the viewer has is left
    // open.
    for (QAction* a : window->actions())
        if (a->isCheckable())
            listed << a->text() + (a->isChecked() ? "*" : "");
    EXPECT_EQ(listed.size(), 2);
    EXPECT_TRUE(listed.contains("&2 Image viewer*") || listed.contains("&1 Image viewer*")) << listed.join(", ").toStdString();
}

// ---- Print ----

struct PdfPrinter {
    QString path;
    QPrinter printer{QPrinter::HighResolution};
    explicit PdfPrinter(QString file) : path(std::move(file))
    {
        // Printing to a file needs no device, and the fixed A4 size keeps the results from hanging
        // on the machine's default paper. The member is used for the name because the argument was
        // moved into it.
        printer.setOutputFormat(QPrinter::PdfFormat);
        printer.setOutputFileName(path);
        printer.setPageSize(QPageSize(QPageSize::A4));
    }
    QByteArray bytes() const
    {
        QFile f(path);
        // A file that is not there gives no bytes, so pages() is then 0.
        return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
    }
    // The newline keeps the page tree's "/Type /Pages" out of the count; without it a document of
    // one page would count as more.
    int pages() const { return int(bytes().count("/Type /Page\n")); }
};

TEST(ViewImage, PrintsOnePageTurnedToThePicture)
{
    struct Case {
        QSize picture;
        QPageLayout::Orientation orientation;
    };
    // The square is the edge case and goes to portrait. All three pictures fit the page, so no
    // question is scripted.
    for (const Case& c : {Case{{300, 200}, QPageLayout::Landscape}, Case{{250, 250}, QPageLayout::Portrait},
                          Case{{200, 300}, QPageLayout::Portrait}}) {
        ViewerProgram p;
        ViewImage& v = p.openViewerOn(writePicture(p.dir.file("a.bmp"), c.picture));
        PdfPrinter pdf(p.dir.file("out.pdf"));
        v.setPrinter(&pdf.printer);
        v.action("mnuPrint")->trigger();
        p.prompts.finish();
        EXPECT_EQ(pdf.printer.pageLayout().orientation(), c.orientation) << c.picture.width();
        EXPECT_EQ(pdf.pages(), 1) << c.picture.width();
        EXPECT_EQ(p.panel(), "Printing complete");
    }
}

TEST(ViewImage, APictureLargerThanThePageIsPrintedOnlyWhenTheUserSaysSo)
{
    ViewerProgram p;
    // At 15 twips a pixel this is 15000 by 18000, while A4 is about 11906 by 16838, so it is too
    // large both ways.
    ViewImage& v = p.openViewerOn(writePicture(p.dir.file("big.bmp"), {1000, 1200}));
    PdfPrinter no(p.dir.file("no.pdf"));
    v.setPrinter(&no.printer);
    p.prompts.expectMessage("Warning: The image size is greater than the Printer's page size settings (", Prompts::No);
    v.action("mnuPrint")->trigger();
    p.prompts.finish();
    EXPECT_EQ(p.prompts.last().title, "OK to print?");
    EXPECT_EQ(p.prompts.last().buttons, Prompts::YesNo);
    EXPECT_EQ(p.prompts.last().icon, Prompts::Exclamation);
    // The question comes before printing starts: after No not even an empty file is there.
    EXPECT_FALSE(QFile::exists(no.path));

    PdfPrinter yes(p.dir.file("yes.pdf"));
    v.setPrinter(&yes.printer);
    p.prompts.expectMessage("Do you still want me to try", Prompts::Yes);
    v.action("mnuPrint")->trigger();
    EXPECT_EQ(yes.pages(), 1);
    EXPECT_EQ(p.panel(), "Printing complete");
}

TEST(ViewImage, PrintingNothingSaysSoAndWithoutAPrinterThePrintDialogAsksForTheFile)
{
    ViewerProgram p;
    ViewImage& v = p.openViewerOn(p.dir.file("missing.bmp"));
    PdfPrinter pdf(p.dir.file("out.pdf"));
    v.setPrinter(&pdf.printer);
    v.action("mnuPrint")->trigger();
    EXPECT_EQ(p.panel(), "Warning: Image not printed.");
    EXPECT_FALSE(QFile::exists(pdf.path));

    // No printer installed: the print dialog, its PDF file named after the picture; cancelled, nothing more.
    if (!QPrinterInfo::availablePrinters().isEmpty())
        GTEST_SKIP() << "this machine has a printer";
    // A second program, whose viewer is not given a printer through setPrinter().
    ViewerProgram q;
    ViewImage& shown = q.openViewerOn(writePicture(q.dir.file("a.bmp"), {300, 200}));
    // Emptied so that the last check can show that a cancelled dialog leaves the panel alone.
    q.mum.setPanelText(1, QString());
    q.prompts.expectPrinter(false);
    shown.action("mnuPrint")->trigger();
    q.prompts.finish();
    EXPECT_TRUE(q.prompts.last().file.fileName.endsWith("/a.bmp.pdf")) << q.prompts.last().file.fileName.toStdString();
    EXPECT_EQ(q.panel(), "");
}

} // namespace

namespace {

// The viewer's Overview item opens the page about the viewer.
TEST(ViewImage, ItsHelpContextOpensTheImageViewerPage)
{
    const PageHelpViewer help(QStringLiteral(TARVIK_DATA "/help"));
    // The number that mnuHelpTopics asks for above, so the two tests together tie the menu item to
    // this page.
    EXPECT_EQ(help.pageForContext(5500), "imageviewer.html");
    QFile page(QStringLiteral(TARVIK_DATA "/help/imageviewer.html"));
    ASSERT_TRUE(page.open(QIODevice::ReadOnly));
    const QByteArray text = page.readAll();
    EXPECT_TRUE(text.contains("<title>The image viewer</title>"));
    for (const char* item : {"Open</b> (F8)", "Save as</b> (Ctrl+S)", "Print</b> (Ctrl+P)", "Refresh</b> (Ctrl+H)",
                             "Show size</b> (F4)", "Edit</b> (F12)"})
        EXPECT_TRUE(text.contains(item)) << item;
}

} // namespace
