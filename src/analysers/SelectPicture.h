#pragma once

#include <QDialog>
#include <QString>
#include <QStringList>

class Mum;
class QComboBox;
class QFileSystemModel;
class QKeyEvent;
class QLabel;
class QListView;
class QModelIndex;
class QPushButton;
class QTreeView;
struct AppState;

// The picture chooser, "Select picture to open": a volume list, a folder list and a file list of
// pictures, each following the one before, with a preview. OK hands the selected path back in
// ImageFilePath; OK and Cancel remember the folder in [Miscellaneous] ImagesDirectory. Made afresh for
// each opening and shown modally.
class SelectPictureForm : public QDialog {
    Q_OBJECT
public:
    explicit SelectPictureForm(AppState& state, Mum& mum, QWidget* parent = nullptr);
    ~SelectPictureForm() override;

    // The file patterns of the file list; they match in any case.
    static QStringList pictureFilters();
    // The mounted volumes' roots, "/" first.
    static QStringList volumeRoots();

    // ---- Controls ----
    QComboBox* Drive1 = nullptr;
    QTreeView* Dir1 = nullptr;
    QListView* File1 = nullptr;
    QLabel* Label1 = nullptr; // the selected path
    QLabel* Label2 = nullptr; // "Preview"
    QLabel* ImagePreview = nullptr;
    QPushButton* Command1 = nullptr; // Cancel
    QPushButton* Command2 = nullptr; // OK

    QFileSystemModel* folderModel() const { return m_folders; }
    QFileSystemModel* fileModel() const { return m_files; }
    // The folder the file list shows.
    QString fileListFolder() const;
    const QString& SelectedImagePath() const { return m_selectedImagePath; }

    // Moves the folder list (and with it the file list) to a folder; false, with nothing moved, when
    // it is not an existing folder.
    bool setFolder(const QString& folder);

    void Drive1_Change();
    void Dir1_Change();
    void File1_Click(const QModelIndex& index);
    void Command2_Click(); // OK
    void Command1_Click(); // Cancel

protected:
    void keyPressEvent(QKeyEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void Form_Load();
    void buildControls();
    void SaveLastImagesDirectory();
    void keepFolderInView();

    AppState& m_state;
    Mum& m_mum;
    QFileSystemModel* m_folders = nullptr;
    QFileSystemModel* m_files = nullptr;
    QString m_selectedImagePath;
    QString LastImagesDirectory;
    // The folder the folder list was moved to, kept in view as rows come in above it; empty once the person
    // has moved the list or chosen another folder.
    QString m_folderToShow;
    bool m_scrollDue = false;
};
