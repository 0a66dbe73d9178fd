// The download program's Browse on Qt's own file dialog, as a user meets it on a real display: it opens on
// the programs of the folder, whatever their name, with its folders, and "All files" lists every file.
#include "platform/Prompts.h"
#include "preferences/FileLocationsTab.h"
#include "preferences/PreferencesProgram.h"

#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QFileDialog>
#include <QListView>

namespace {

// The names the file dialog lists in its folder, sorted.
QStringList listed(const QFileDialog& dialog)
{
    QStringList names;
    const auto* view = dialog.findChild<QListView*>(QStringLiteral("listView"));
    if (!view || !view->model())
        return names;
    const QAbstractItemModel& model = *view->model();
    for (int row = 0; row < model.rowCount(view->rootIndex()); ++row)
        names << model.index(row, 0, view->rootIndex()).data().toString();
    names.sort();
    return names;
}

void makeFile(const QString& path, QFileDevice::Permissions permissions)
{
    QFile f(path);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly)) << path.toStdString();
    f.write("#!/bin/sh\n");
    f.close();
    ASSERT_TRUE(f.setPermissions(permissions));
}

} // namespace

TEST(ProgramBrowseRealWindow, TheDownloadProgramsBrowseListsTheProgramsWhateverTheirNameAndAllFilesEveryFile)
{
    PreferencesProgram p;
    UserInput::parkPointer();
    const QString folder = p.dir.file(QStringLiteral("loaders"));
    ASSERT_TRUE(QDir().mkpath(folder + QStringLiteral("/older")));
    const auto runnable = QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner | QFileDevice::ReadGroup
                          | QFileDevice::ExeGroup | QFileDevice::ReadOther | QFileDevice::ExeOther;
    const auto plain = QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ReadGroup | QFileDevice::ReadOther;
    makeFile(folder + QStringLiteral("/b50load"), runnable);
    makeFile(folder + QStringLiteral("/run.sh"), runnable);
    makeFile(folder + QStringLiteral("/notes"), plain);
    p.load();
    // The Browse starts in the folder of the program set now.
    p.state.fileLocations.B50LoadPath = folder + QStringLiteral("/b50load");
    QtPrompts real(&p.mum);

    QStringList filters, onOpening, allFiles;
    QString selectedOnOpening;
    bool shown = false;
    p.whenOpen([&](Preferences& d) {
        ASSERT_TRUE(UserInput::activate(&d));
        QTimer::singleShot(0, &d, [&] {
            QFileDialog* files = nullptr;
            ASSERT_TRUE(UserInput::waitFor([&] { return (files = qobject_cast<QFileDialog*>(QApplication::activeModalWidget())); }));
            shown = true;
            ASSERT_TRUE(UserInput::activate(files));
            filters = files->nameFilters();
            selectedOnOpening = files->selectedNameFilter();
            // The folder is read in the background: wait until it stands listed as it should.
            const QStringList programs = {QStringLiteral("b50load"), QStringLiteral("older"), QStringLiteral("run.sh")};
            EXPECT_TRUE(UserInput::waitFor([&] { return listed(*files) == programs; }));
            onOpening = listed(*files);

            // "All files" chosen as a user does: the list of file types, a step down at a time.
            auto* types = files->findChild<QComboBox*>(QStringLiteral("fileTypeCombo"));
            ASSERT_NE(types, nullptr);
            types->setFocus();
            ASSERT_TRUE(UserInput::waitFor([&] { return types->hasFocus(); }));
            const int all = int(filters.indexOf(QStringLiteral("All files (*)")));
            ASSERT_GT(all, 0);
            while (types->currentIndex() < all) {
                const int before = types->currentIndex();
                ASSERT_TRUE(UserInput::keys(QStringLiteral("Down")));
                ASSERT_TRUE(UserInput::waitFor([&] { return types->currentIndex() != before; }));
            }
            const QStringList everything = {QStringLiteral("b50load"), QStringLiteral("notes"), QStringLiteral("older"),
                                            QStringLiteral("run.sh")};
            EXPECT_TRUE(UserInput::waitFor([&] { return listed(*files) == everything; }));
            allFiles = listed(*files);
            files->reject();
        });
        d.fileLocations->Command1->click();
    });
    ShowPreferences(p.state, real, p.host);
    ASSERT_TRUE(p.closed());
    ASSERT_TRUE(shown);
    EXPECT_EQ(filters, (QStringList{"Programs (*)", "Executables (*.exe)", "All files (*)"}));
    EXPECT_EQ(selectedOnOpening, "Programs (*)");
    EXPECT_EQ(onOpening, (QStringList{"b50load", "older", "run.sh"})) << onOpening.join(u' ').toStdString();
    EXPECT_EQ(allFiles, (QStringList{"b50load", "notes", "older", "run.sh"})) << allFiles.join(u' ').toStdString();
    // Cancelled: the program stays.
    EXPECT_EQ(p.state.fileLocations.B50LoadPath, folder + QStringLiteral("/b50load"));
}
