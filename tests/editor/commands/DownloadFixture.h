#pragma once

#include "support/EditorInFrame.h"

#include <QAction>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTabBar>

// A loaded editor in its frame, a joystick file on disk and a fake downloader: an executable script that
// writes its working folder and then each argument, one a line, to run.log beside the test's files, and
// may leave a result file.
struct DownloadFixture : EditorInFrame {
    QString downloaderFolder;

    DownloadFixture()
    {
        for (const char* sub : {"Rtf", "My Games", "tm folder"})
            QDir().mkpath(dir.file(sub));
        downloaderFolder = dir.file("tm folder");
        keepUserFilesInFilesFolder();
        load();
    }

    // The downloader `name` in "tm folder"; `body` runs after the log is written.
    QString downloader(const QString& name, const QByteArray& body = QByteArray())
    {
        QFile::remove(dir.file("run.log"));
        const QByteArray log = dir.file("run.log").toUtf8();
        const QString p = dir.write("tm folder/" + name, "#!/bin/sh\npwd > '" + log + "'\nfor a in \"$@\"; do echo \"$a\" >> '"
                                                             + log + "'; done\n" + body);
        QFile::setPermissions(p, QFile::permissions(p) | QFile::ExeOwner);
        state.fileLocations.B50LoadPath = p;
        return p;
    }
    // What the downloader was started with: its folder, then its arguments; empty when it never ran.
    QStringList ran() const
    {
        if (!QFile::exists(dir.file("run.log")))
            return {};
        QString log = QString::fromUtf8(dir.read("run.log"));
        if (log.endsWith('\n'))
            log.chop(1);
        return log.isEmpty() ? QStringList() : log.split('\n');
    }
    // The document named, with a text, saved (state 0) or modified (1); written to disk when saved.
    QString document(DocKind kind, const QString& relative, const QString& text, int st = 0)
    {
        const QString path = nameDocument(kind, relative, text, st);
        if (st == 0)
            dir.write(relative, text.toLatin1());
        return path;
    }
    QString joystick(const QString& relative, const QString& text, int st = 0)
    {
        return document(DocKind::Joystick, relative, text, st);
    }
    // The captions of a list menu's visible entries (mnuGameArray, mnuFavArray), top to bottom.
    QStringList menuCaptions(const QString& arrayName) const
    {
        QStringList captions;
        for (int i = 1; QAction* a = editor.action(arrayName, i); ++i)
            if (a->isVisible())
                captions << a->text();
        return captions;
    }
    void wakeUpQuestion(bool on)
    {
        if (editor.action("mnuUseWakeWarning")->isChecked() != on)
            editor.runMenuCommand("mnuUseWakeWarning");
    }
};

// Downloaders that fail after writing kFailingOutput, a line on their output and one on their errors:
// what `ending` says of them in the "Download failed" box.
struct FailingDownloader {
    const char* what;
    const char* name;
    QByteArray body;
    QString ending;
};
inline const QString kFailingOutput = QStringLiteral("Compiling...\nError: no such button XYZ");
inline const FailingDownloader kFailingDownloaders[] = {
    {"exit status", "b50load", "echo 'Compiling...'\necho 'Error: no such button XYZ' >&2\nexit 3\n", "ended with exit code 3."},
    {"crash", "b50load", "echo 'Compiling...'\necho 'Error: no such button XYZ' >&2\nkill -SEGV $$\n",
     "crashed (signal 11: Segmentation fault)."},
    {"WinLoad without a result", "winld", "echo 'Compiling...'\necho 'Error: no such button XYZ' >&2\nexit 3\n",
     "ended with exit code 3."},
};
