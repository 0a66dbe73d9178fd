/*
 * Drives the picture chooser as a user would, with clicks and keys, and checks what it leaves
 * behind: the chosen path in the program state, the folder in the ini file and the preview. A test
 * builds a Chooser, which sets up a throwaway program folder, calls open() and then acts on the
 * form. The file and folder lists fill in the background, so the helpers poll until a row is
 * really laid out before they click it. The chosen file and the folder are remembered separately,
 * and several tests turn on that difference.
 */
#include "analysers/SelectPicture.h"
#include "settings/AppState.h"
#include "shell/Mum.h"
#include "support/ScriptedPrompts.h"
#include "support/TempFolder.h"
#include "support/UserInput.h"

#include <QComboBox>
#include <QDir>
#include <QFileSystemModel>
#include <QImage>
#include <QLabel>
#include <QListView>
#include <QPushButton>
#include <QTest>
#include <QTreeView>
#include <gtest/gtest.h>

#include <algorithm>

namespace {

// Makes the folder first, so a test can name a path in a folder that is not there yet. The format
// is given outright, so the suffix has no say in it, and RGB32 has no alpha, so the colour is
// stored opaque.
QString writeBitmap(const QString& path, QSize size, QColor colour)
{
    QDir().mkpath(QFileInfo(path).absolutePath());
    QImage picture(size, QImage::Format_RGB32);
    picture.fill(colour);
    picture.save(path, "BMP");
    return path;
}

// The chooser on a program folder of its own, shown as the viewer shows it but without waiting in
// exec(), so the test drives it. `saved` is [Miscellaneous] ImagesDirectory (none when empty).
struct Chooser {
    // The order of these members matters: state needs the folder's path, mum needs state and
    // prompts, and form needs state and mum. They are destroyed in reverse, so the form goes while
    // all it was given still exists.
    TempFolder dir;
    AppState state{dir.path()};
    ScriptedPrompts prompts;
    Mum mum{state, prompts};
    std::unique_ptr<SelectPictureForm> form;

    explicit Chooser(const QString& saved = QString(), const QString& imageFilePath = QStringLiteral("/before.bmp"))
    {
        if (!saved.isEmpty())
            dir.write("Tarvik2.ini", "[Miscellaneous]\r\nImagesDirectory=" + saved.toUtf8() + "\r\n");
        state.fileLocations.ImageFilePath = imageFilePath;
        mum.show();
    }
    SelectPictureForm& open()
    {
        form = std::make_unique<SelectPictureForm>(state, mum);
        form->show();
        return *form;
    }
    QString savedFolder() const
    {
        const QByteArray ini = dir.read("Tarvik2.ini");
        const int at = ini.indexOf("ImagesDirectory=");
        // 16 is the length of "ImagesDirectory=", and the value runs to the CR LF that ends its
        // line.
        return at < 0 ? QString("<none>") : QString::fromUtf8(ini.mid(at + 16, ini.indexOf("\r\n", at) - at - 16));
    }
    // The file list's names once it has read its folder.
    QStringList listedFiles() const
    {
        QStringList names;
        QFileSystemModel* m = form->fileModel();
        const QModelIndex root = form->File1->rootIndex();
        for (int r = 0; r < m->rowCount(root); ++r)
            names << m->fileName(m->index(r, 0, root));
        names.sort();
        return names;
    }
    bool waitForFiles(int count) const
    {
        // Waits for the exact number, so a list still filling is not taken for the whole one; a
        // list that never reaches it gives false when the wait runs out.
        return QTest::qWaitFor([&] { return listedFiles().size() == count; });
    }
    // A real click on a file of the list, once the list shows it.
    bool clickFile(const QString& name)
    {
        QModelIndex at;
        // The index is looked up afresh on each poll because rows come in while the folder is
        // read, and a valid index can still have an empty rectangle until its row is laid out. The
        // name is taken in the folder the list shows now.
        const bool shown = QTest::qWaitFor([&] {
            at = form->fileModel()->index(QDir(form->fileListFolder()).filePath(name));
            return at.isValid() && !form->File1->visualRect(at).isEmpty();
        });
        if (shown)
            QTest::mouseClick(form->File1->viewport(), Qt::LeftButton, {}, form->File1->visualRect(at).center());
        return shown;
    }
    // A real click on a folder of the folder list.
    bool clickFolder(const QString& path)
    {
        QModelIndex at;
        const bool shown = QTest::qWaitFor([&] {
            at = form->folderModel()->index(path);
            // Scrolling opens the collapsed folders above the row and brings it into the viewport,
            // where the click has to land. For a folder the model does not know yet the index is
            // invalid and this does nothing.
            form->Dir1->scrollTo(at);
            return at.isValid() && !form->Dir1->visualRect(at).isEmpty();
        });
        if (shown)
            QTest::mouseClick(form->Dir1->viewport(), Qt::LeftButton, {}, form->Dir1->visualRect(at).center());
        return shown;
    }
};

TEST(SelectPicture, TheDialogAsItOpens)
{
    Chooser c;
    SelectPictureForm& f = c.open();
    EXPECT_EQ(f.windowTitle(), "Select picture to open");
    EXPECT_EQ(f.size(), QSize(565, 340));
    EXPECT_TRUE(f.windowFlags() & Qt::WindowStaysOnTopHint);
    EXPECT_EQ(c.mum.panelText(1), "Select image file to open");
    EXPECT_EQ(f.Command1->text(), "Cancel");
    EXPECT_EQ(f.Command2->text(), "OK");
    EXPECT_TRUE(f.Command2->isDefault());
    EXPECT_EQ(f.Label2->text(), "Preview");
    EXPECT_EQ(f.ImagePreview->size(), QSize(161, 161));
    EXPECT_EQ(f.Drive1->itemText(0), "/");
    // No saved folder: the lists start in the home folder.
    EXPECT_EQ(f.fileListFolder(), QDir::homePath());
}

TEST(SelectPicture, TheFileListShowsPicturesInAnyCase)
{
    TempFolder pics;
    for (const char* name : {"a.BMP", "b.jpg", "c.Gif", "d.wmf", "e.ico", "f.txt", "g.png", "h.bmp.txt"})
        pics.write(name, "x");
    // A folder with a picture's suffix must not be listed. With f.txt, g.png and h.bmp.txt left
    // out too, five of the nine entries remain.
    QDir().mkpath(pics.file("sub.bmp"));
    Chooser c(pics.path());
    c.open();
    ASSERT_TRUE(c.waitForFiles(5)) << c.listedFiles().join(", ").toStdString();
    EXPECT_EQ(c.listedFiles(), QStringList({"a.BMP", "b.jpg", "c.Gif", "d.wmf", "e.ico"}));
}

TEST(SelectPicture, OkBeforeAnySelectionHandsBackNothing)
{
    TempFolder pics;
    Chooser c(pics.path());
    SelectPictureForm& f = c.open();
    QTest::mouseClick(f.Command2, Qt::LeftButton);
    EXPECT_EQ(f.result(), QDialog::Accepted);
    // It was "/before.bmp": OK without a selection clears the path, though the dialog counts as
    // accepted and the folder is saved.
    EXPECT_EQ(c.state.fileLocations.ImageFilePath, "");
    EXPECT_EQ(c.savedFolder(), pics.path());
}

TEST(SelectPicture, ASelectedFileKeepsItsCaseAndPreviews)
{
    TempFolder root;
    const QString pics = root.file("Pics");
    writeBitmap(QDir(pics).filePath("A.BMP"), {40, 10}, Qt::red);
    Chooser c(pics);
    SelectPictureForm& f = c.open();
    ASSERT_TRUE(c.clickFile("A.BMP"));
    EXPECT_EQ(f.Label1->text(), pics + "/A.BMP");
    EXPECT_EQ(f.SelectedImagePath(), pics + "/A.BMP");
    // Stretched over the square.
    const QImage shown = f.ImagePreview->grab().toImage();
    EXPECT_EQ(shown.pixelColor(80, 80), QColor(Qt::red));
    // The stretch ignores proportions. Kept in shape, 40 by 10 would become 161 by 40 in the
    // middle, about rows 60 to 100, and row 20 would not be red.
    EXPECT_EQ(shown.pixelColor(80, 20), QColor(Qt::red));
    QTest::mouseClick(f.Command2, Qt::LeftButton);
    EXPECT_EQ(c.state.fileLocations.ImageFilePath, pics + "/A.BMP");
}

TEST(SelectPicture, SelectThenChangeFolderThenOkReturnsTheFileAndRemembersTheNewFolder)
{
    TempFolder root;
    const QString pics = root.file("Pics");
    const QString other = root.file("Other");
    writeBitmap(QDir(pics).filePath("one.bmp"), {8, 8}, Qt::blue);
    QDir().mkpath(other);
    Chooser c(pics);
    SelectPictureForm& f = c.open();
    ASSERT_TRUE(c.clickFile("one.bmp"));
    ASSERT_TRUE(c.clickFolder(other));
    ASSERT_EQ(f.fileListFolder(), other);
    QTest::mouseClick(f.Command2, Qt::LeftButton);
    EXPECT_EQ(c.state.fileLocations.ImageFilePath, QDir(pics).filePath("one.bmp"));
    EXPECT_EQ(c.savedFolder(), other);
}

TEST(SelectPicture, CancelRemembersTheFolderTheCloseBoxWritesNothing)
{
    TempFolder pics;
    {
        Chooser c(pics.path());
        SelectPictureForm& f = c.open();
        ASSERT_TRUE(f.setFolder(QDir::homePath()));
        QTest::mouseClick(f.Command1, Qt::LeftButton);
        EXPECT_EQ(f.result(), QDialog::Rejected);
        EXPECT_FALSE(f.isVisible());
        EXPECT_EQ(c.savedFolder(), QDir::homePath());
        EXPECT_EQ(c.state.fileLocations.ImageFilePath, "/before.bmp");
    }
    {
        Chooser c(pics.path());
        SelectPictureForm& f = c.open();
        const QByteArray before = c.dir.read("Tarvik2.ini");
        ASSERT_TRUE(f.setFolder(QDir::homePath()));
        f.close();
        EXPECT_FALSE(f.isVisible());
        EXPECT_EQ(c.dir.read("Tarvik2.ini"), before);
        EXPECT_EQ(c.state.fileLocations.ImageFilePath, "/before.bmp");
    }
}

TEST(SelectPictureRealWindow, EscLeavesItOpenAndEnterPressesOk)
{
    TempFolder pics;
    Chooser c(pics.path());
    SelectPictureForm& f = c.open();
    ASSERT_TRUE(UserInput::activate(&f));
    // Keys arrive in order: when Enter has closed it, Esc had its turn before.
    ASSERT_TRUE(UserInput::keys("Escape"));
    ASSERT_TRUE(UserInput::keys("Return"));
    ASSERT_TRUE(UserInput::waitFor([&] { return !f.isVisible(); }));
    EXPECT_EQ(f.result(), QDialog::Accepted); // Enter, not Esc, closed it
    EXPECT_EQ(c.state.fileLocations.ImageFilePath, "");
    EXPECT_EQ(c.savedFolder(), pics.path());
}

// The folder list reads its folders on a worker thread, the rows above the saved folder coming in after the
// dialog opened: once every folder on the way to it has been read, the saved folder is still the one
// selected, and its row is in view.
TEST(SelectPictureRealWindow, TheSavedFolderIsSelectedAndInViewOnceTheFoldersAreRead)
{
    TempFolder pics;
    const QString deep = pics.file(QStringLiteral("one/two/three/four"));
    ASSERT_TRUE(QDir().mkpath(deep));
    QStringList onTheWay;
    // The comma operator adds each folder before the root test, so the list runs from the deepest
    // folder up to and including the root, and the body has nothing left to do.
    for (QDir up(deep); onTheWay << up.absolutePath(), !up.isRoot() && up.cdUp();) {
    }
    Chooser c(deep);
    SelectPictureForm& f = c.open();
    QStringList read;
    // Only folders finished after this connection are counted, so it comes straight after open(),
    // before the waits below let the worker's results in.
    QObject::connect(f.folderModel(), &QFileSystemModel::directoryLoaded, &f, [&](const QString& path) { read << path; });
    ASSERT_TRUE(UserInput::activate(&f));
    ASSERT_TRUE(UserInput::waitFor([&] {
        return std::all_of(onTheWay.begin(), onTheWay.end(), [&](const QString& folder) { return read.contains(folder); });
    })) << read.join(u' ').toStdString();
    const auto inView = [&] {
        const QModelIndex at = f.folderModel()->index(deep);
        const QRect row = f.Dir1->visualRect(at);
        // The rectangle is in viewport coordinates: a negative top is a row scrolled off above,
        // and bottom is the row's last pixel, so a viewport 200 high allows at most 199.
        return at.isValid() && !row.isEmpty() && row.top() >= 0 && row.bottom() < f.Dir1->viewport()->height();
    };
    EXPECT_TRUE(UserInput::waitFor(inView)) << "row " << f.Dir1->visualRect(f.folderModel()->index(deep)).top() << " in a view "
                                            << f.Dir1->viewport()->height() << " high";
    EXPECT_EQ(f.folderModel()->filePath(f.Dir1->currentIndex()), deep);
    EXPECT_EQ(f.fileListFolder(), deep);
}

TEST(SelectPicture, ASavedFolderThatIsGoneLeavesTheListsWhereTheyStart)
{
    Chooser c("/no/such/folder/anywhere");
    SelectPictureForm& f = c.open();
    EXPECT_EQ(f.fileListFolder(), QDir::homePath());
    EXPECT_EQ(f.folderModel()->filePath(f.Dir1->currentIndex()), QDir::homePath());
}

TEST(SelectPicture, AFileThatWillNotLoadKeepsTheLastPreviewAndIsRecorded)
{
    TempFolder pics;
    writeBitmap(pics.file("good.bmp"), {4, 4}, Qt::green);
    pics.write("bad.bmp", "not a picture");
    Chooser c(pics.path());
    SelectPictureForm& f = c.open();
    ASSERT_TRUE(c.clickFile("good.bmp"));
    ASSERT_TRUE(c.clickFile("bad.bmp"));
    // The label follows the click even though the picture fails to load, so label and preview show
    // different files here.
    EXPECT_EQ(f.Label1->text(), pics.file("bad.bmp"));
    EXPECT_EQ(f.ImagePreview->grab().toImage().pixelColor(80, 80), QColor(Qt::green));
    EXPECT_EQ(c.state.lastError.LastErrorTag, "SELIMG file1_Click");
    c.prompts.finish();
}

} // namespace
