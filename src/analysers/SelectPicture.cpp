/*
 * Lets the user pick a picture through three linked lists and hands its path to the application
 * state. A change of volume or folder ends in Dir1_Change, which points the file list at the
 * folder; picking a file there sets the path, the label and the preview. The constructor builds
 * and connects the controls before Form_Load moves the lists to the saved folder. Since the folder
 * model fills in the background, m_folderToShow and m_scrollDue work together to scroll back to
 * that folder as rows arrive. Both buttons save the folder, but only OK passes on a path.
 */
#include "analysers/SelectPicture.h"

#include "platform/files/PictureFile.h"
#include "platform/ProcessRunner.h"
#include "platform/Twips.h"
#include "settings/AppState.h"
#include "shell/Mum.h"

#include <QComboBox>
#include <QDir>
#include <QFileInfo>
#include <QFileSystemModel>
#include <QGuiApplication>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QListView>
#include <QPushButton>
#include <QScrollBar>
#include <QScreen>
#include <QSignalBlocker>
#include <QStorageInfo>
#include <QTreeView>

namespace {
const QString kMiscellaneous = QStringLiteral("Miscellaneous");
const QString kImagesDirectory = QStringLiteral("ImagesDirectory");
const QString kLoadTag = QStringLiteral("SELIMG file1_Click");

// Takes the family from the application's font and fixes only the size and the weight.
QFont dialogFont(bool bold)
{
    QFont f = QGuiApplication::font();
    f.setPointSizeF(8.25);
    f.setBold(bold);
    return f;
}
} // namespace

SelectPictureForm::SelectPictureForm(AppState& state, Mum& mum, QWidget* parent)
    : QDialog(parent, Qt::Dialog | Qt::WindowTitleHint | Qt::WindowSystemMenuHint | Qt::WindowCloseButtonHint
                          | Qt::WindowStaysOnTopHint),
      m_state(state), m_mum(mum)
{
    setObjectName(QStringLiteral("SelectPictureForm"));
    setWindowTitle(QStringLiteral("Select picture to open"));
    setModal(true);
    buildControls();
    Form_Load();
}

SelectPictureForm::~SelectPictureForm() = default;

QStringList SelectPictureForm::pictureFilters()
{
    return {QStringLiteral("*.bmp"), QStringLiteral("*.jpg"), QStringLiteral("*.gif"), QStringLiteral("*.wmf"),
            QStringLiteral("*.ico")};
}

QStringList SelectPictureForm::volumeRoots()
{
    // The root is put in by hand so that the list is never empty and entry 0 is always "/", which
    // setFolder falls back on. The contains test keeps it, or a volume mounted twice at one path,
    // from appearing again.
    QStringList roots{QStringLiteral("/")};
    for (const QStorageInfo& v : QStorageInfo::mountedVolumes())
        if (v.isValid() && v.isReady() && !roots.contains(v.rootPath()))
            roots << v.rootPath();
    return roots;
}

void SelectPictureForm::buildControls()
{
    // Child widgets inherit the bold font; those that want the plain weight set their own below.
    setFont(dialogFont(true));
    // At 15 twips a pixel this is 565 by 340 pixels.
    setFixedSize(Twips::rect(0, 0, 8475, 5100).size());

    Drive1 = new QComboBox(this);
    Drive1->setObjectName(QStringLiteral("Drive1"));
    Drive1->setGeometry(Twips::rect(120, 120, 2895, 315));
    Drive1->addItems(volumeRoots());

    m_folders = new QFileSystemModel(this);
    m_folders->setFilter(QDir::AllDirs | QDir::NoDotAndDotDot);
    m_folders->setReadOnly(true);
    // Rooted at the top of the file system, so that an index can be asked for any volume or
    // folder.
    m_folders->setRootPath(QStringLiteral("/"));
    Dir1 = new QTreeView(this);
    Dir1->setObjectName(QStringLiteral("Dir1"));
    Dir1->setGeometry(Twips::rect(120, 480, 2895, 4590));
    Dir1->setModel(m_folders);
    Dir1->setHeaderHidden(true);
    // Column 0 holds the name; the columns after it are hidden.
    for (int c = 1; c < m_folders->columnCount(); ++c)
        Dir1->hideColumn(c);

    // A second model, because a filter applies to a whole model: the folder list wants directories
    // alone and this one files alone.
    m_files = new QFileSystemModel(this);
    m_files->setFilter(QDir::Files);
    m_files->setNameFilters(pictureFilters());
    m_files->setNameFilterDisables(false); // files that do not match are left out, not greyed
    m_files->setReadOnly(true);
    File1 = new QListView(this);
    File1->setObjectName(QStringLiteral("File1"));
    File1->setGeometry(Twips::rect(3060, 480, 2895, 4575));
    File1->setModel(m_files);

    Label1 = new QLabel(this);
    Label1->setObjectName(QStringLiteral("Label1"));
    Label1->setGeometry(Twips::rect(3060, 120, 5325, 330));
    Label1->setFrameShape(QFrame::Box);
    Label1->setAlignment(Qt::AlignCenter);
    Label1->setFont(dialogFont(false));

    Label2 = new QLabel(QStringLiteral("Preview"), this);
    Label2->setObjectName(QStringLiteral("Label2"));
    // Only the corner of the rectangle is used; adjustSize then fits the label to its text.
    Label2->move(Twips::rect(6900, 1020, 0, 0).topLeft());
    Label2->adjustSize();

    ImagePreview = new QLabel(this);
    ImagePreview->setObjectName(QStringLiteral("ImagePreview"));
    ImagePreview->setGeometry(Twips::rect(6000, 1320, 2415, 2415));
    ImagePreview->setFrameShape(QFrame::Box);
    ImagePreview->setScaledContents(true); // stretched to the square, proportions not kept

    Command1 = new QPushButton(QStringLiteral("Cancel"), this);
    Command1->setObjectName(QStringLiteral("Command1"));
    Command1->setGeometry(Twips::rect(6120, 4680, 1095, 375));
    Command1->setFont(dialogFont(false));
    // Keeps Cancel from taking over as the default button when it gets the focus.
    Command1->setAutoDefault(false);
    Command2 = new QPushButton(QStringLiteral("OK"), this);
    Command2->setObjectName(QStringLiteral("Command2"));
    Command2->setGeometry(Twips::rect(7335, 4680, 1095, 375));
    Command2->setFont(dialogFont(false));
    Command2->setDefault(true);

    // The model reads the folders on a worker thread and adds and sorts their rows as they come.
    connect(m_folders, &QFileSystemModel::rowsInserted, this, [this] { keepFolderInView(); });
    connect(m_folders, &QFileSystemModel::layoutChanged, this, [this] { keepFolderInView(); });
    connect(m_folders, &QFileSystemModel::directoryLoaded, this, [this] { keepFolderInView(); });
    // Three objects are watched because the input is spread over them: the viewport gets clicks
    // and the wheel, the tree gets the keys, and the scroll bar gets presses of its own.
    for (QObject* part : {static_cast<QObject*>(Dir1), static_cast<QObject*>(Dir1->viewport()),
                          static_cast<QObject*>(Dir1->verticalScrollBar())})
        part->installEventFilter(this);
    // Connected after the box was filled, so that adding the first volume does not already run
    // Drive1_Change.
    connect(Drive1, &QComboBox::currentIndexChanged, this, [this] { Drive1_Change(); });
    // setModel is what gives a view its selection model, so both connections need the models in
    // place. Setting another model later would leave them attached to the old selection.
    connect(Dir1->selectionModel(), &QItemSelectionModel::currentChanged, this, [this] { Dir1_Change(); });
    connect(File1->selectionModel(), &QItemSelectionModel::currentChanged, this,
            [this](const QModelIndex& current) { File1_Click(current); });
    connect(Command1, &QPushButton::clicked, this, [this] { Command1_Click(); });
    connect(Command2, &QPushButton::clicked, this, [this] { Command2_Click(); });
}

void SelectPictureForm::Form_Load()
{
    // Puts the middle of the dialog on the middle of the usable screen area; with no screen it
    // stays where the system places it.
    if (const QScreen* screen = QGuiApplication::primaryScreen())
        move(screen->availableGeometry().center() - rect().center());
    m_mum.setPanelText(1, QStringLiteral("Select image file to open"));
    LastImagesDirectory = m_state.ini().readString(kMiscellaneous, kImagesDirectory, QString());
    // Linux has no current drive: the lists start in the home folder, and stay there when the saved
    // folder has gone.
    if (LastImagesDirectory.isEmpty() || !setFolder(LastImagesDirectory))
        setFolder(QDir::homePath());
}

bool SelectPictureForm::setFolder(const QString& folder)
{
    const QFileInfo info(folder);
    if (folder.isEmpty() || !info.isDir())
        return false;
    const QString path = info.absoluteFilePath();
    {
        // The volume list names the volume that holds the folder; its change would move to the root.
        const QSignalBlocker blocker(Drive1);
        // findText gives -1 for a volume mounted after the list was filled. Entry 0, "/", then
        // stands in, and the folder can still be reached beneath it.
        const int at = Drive1->findText(QStorageInfo(path).rootPath());
        Drive1->setCurrentIndex(at >= 0 ? at : 0);
    }
    // With the box's signals blocked, Drive1_Change has not run, so the tree's root is set here.
    Dir1->setRootIndex(m_folders->index(Drive1->currentText()));
    const QModelIndex index = m_folders->index(path);
    Dir1->setCurrentIndex(index);
    Dir1->scrollTo(index);
    Dir1->expand(index);
    // The rows above this one come in after it, each moving it down and out of sight: it is brought back
    // into view as they do.
    m_folderToShow = path;
    // Selecting a folder already current runs no change; the file list follows it anyway.
    Dir1_Change();
    return true;
}

void SelectPictureForm::keepFolderInView()
{
    // Rows can arrive in bursts. The first signal queues the scroll, and those that follow before
    // it has run leave here, so a burst costs one scroll.
    if (m_folderToShow.isEmpty() || m_scrollDue)
        return;
    // After the model has done with its rows: it sorts them after it announces them.
    m_scrollDue = true;
    // Tied to this object, so the queued call is dropped if the dialog is destroyed first.
    QMetaObject::invokeMethod(this, [this] {
        // Reset before anything else, so that rows arriving from now on can queue another scroll.
        m_scrollDue = false;
        if (m_folderToShow.isEmpty())
            return;
        // Looked up again from the path, because rows inserted or sorted in the meantime make an
        // index kept from earlier unreliable.
        const QModelIndex index = m_folders->index(m_folderToShow);
        if (!index.isValid() || index != Dir1->currentIndex()) {
            m_folderToShow.clear(); // another folder was chosen meanwhile
            return;
        }
        Dir1->scrollTo(index);
    }, Qt::QueuedConnection);
}

bool SelectPictureForm::eventFilter(QObject* watched, QEvent* event)
{
    // The person moves the folder list: it is left where they put it.
    switch (event->type()) {
    case QEvent::MouseButtonPress:
    case QEvent::Wheel:
    case QEvent::KeyPress:
        m_folderToShow.clear();
        break;
    default:
        break;
    }
    // The event is only observed: it goes on to its widget, so the click, key or wheel still has
    // its usual effect.
    return QDialog::eventFilter(watched, event);
}

void SelectPictureForm::Drive1_Change()
{
    const QString root = Drive1->currentText();
    // m_folderToShow is not touched here. If it no longer matches the current folder,
    // keepFolderInView notices and drops it.
    Dir1->setRootIndex(m_folders->index(root));
    Dir1->setCurrentIndex(m_folders->index(root));
    Dir1_Change();
}

void SelectPictureForm::Dir1_Change()
{
    const QModelIndex current = Dir1->currentIndex();
    // With no current folder the file list stays on the one it had.
    if (!current.isValid())
        return;
    const QString folder = m_folders->filePath(current);
    // setRootPath returns the folder's index in the file model, and the view needs that index as
    // its root to show this folder's files.
    File1->setRootIndex(m_files->setRootPath(folder));
}

QString SelectPictureForm::fileListFolder() const { return m_files->rootPath(); }

void SelectPictureForm::File1_Click(const QModelIndex& index)
{
    // The current item can also change because the list lost it or moved to another folder; only
    // an item directly inside the folder shown counts as a pick.
    if (!index.isValid() || index.parent() != File1->rootIndex())
        return;
    // The path and the label are set before the file is read, so a file without a usable preview
    // is still the one selected.
    m_selectedImagePath = ProcessRunner::JoinPath(fileListFolder(), m_files->fileName(index));
    Label1->setText(m_selectedImagePath);
    QString why;
    const QImage picture = readPictureFile(m_selectedImagePath, &why);
    // A file that is not a picture keeps the last preview.
    if (picture.isNull()) {
        m_state.recordError(kLoadTag, m_selectedImagePath + QStringLiteral(": ") + why);
        return;
    }
    ImagePreview->setPixmap(QPixmap::fromImage(picture));
}

void SelectPictureForm::SaveLastImagesDirectory()
{
    m_state.ini().writeString(kMiscellaneous, kImagesDirectory, LastImagesDirectory);
}

void SelectPictureForm::Command2_Click()
{
    // With no file picked the label is empty, and an empty path is stored. The path is in place
    // before the signal goes out, so listeners read the new value.
    m_state.fileLocations.ImageFilePath = Label1->text();
    emit m_state.changed.fileLocations();
    LastImagesDirectory = fileListFolder();
    SaveLastImagesDirectory();
    accept();
}

void SelectPictureForm::Command1_Click()
{
    // Cancel still remembers the folder for the next opening, but leaves ImageFilePath as it was.
    LastImagesDirectory = fileListFolder();
    SaveLastImagesDirectory();
    reject();
}

void SelectPictureForm::keyPressEvent(QKeyEvent* event)
{
    // No button answers Esc; the close box is the way out that writes nothing.
    if (event->key() == Qt::Key_Escape && event->modifiers() == Qt::NoModifier) {
        // QDialog would close on Esc by itself, so the key is stopped here. Other keys, and Esc
        // with a modifier held, go on to the base class.
        event->accept();
        return;
    }
    QDialog::keyPressEvent(event);
}
