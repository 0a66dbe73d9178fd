#pragma once

// The program as the viewer's tests drive it: the frame, the real editor loaded in it, the desktop and
// help recorded, and the Apps menu's "Image &Viewer" opening the viewer as main sets it.
#include "analysers/SelectPicture.h"
#include "analysers/ViewImage.h"
#include "platform/Twips.h"
#include "support/EditorInFrame.h"
#include "support/RecordingDesktopOpener.h"
#include "support/RecordingHelpViewer.h"

#include <QAction>
#include <QApplication>
#include <QColor>
#include <QElapsedTimer>
#include <QImage>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QPointer>
#include <QTest>
#include <QTimer>
#include <functional>
#include <gtest/gtest.h>
#include <QFileSystemModel>
#include <QListView>
#include <QMenu>

// A picture of one colour written as a bitmap (or in the format its name's extension gives).
inline QString writePicture(const QString& path, QSize size, QColor colour = Qt::darkCyan)
{
    QDir().mkpath(QFileInfo(path).absolutePath());
    QImage picture(size, QImage::Format_RGB32);
    picture.fill(colour);
    const QString suffix = QFileInfo(path).suffix().toLower();
    picture.save(path, suffix == QStringLiteral("bmp") || suffix.isEmpty() ? "BMP" : nullptr);
    return path;
}

// Runs `act` on the chooser as soon as the viewer has shown it modally. It looks without blocking, so
// the chooser's own loop may start while it waits; after five seconds without a chooser the test fails
// instead of hanging.
inline void whenChooserShows(std::function<void(SelectPictureForm&)> act)
{
    auto* poll = new QTimer;
    auto* waited = new QElapsedTimer;
    waited->start();
    poll->setInterval(20);
    QObject::connect(poll, &QTimer::timeout, [poll, waited, act = std::move(act)] {
        auto* form = qobject_cast<SelectPictureForm*>(QApplication::activeModalWidget());
        const bool shown = form && form->isVisible();
        if (!shown && waited->elapsed() < 5000)
            return;
        poll->stop();
        poll->deleteLater();
        delete waited;
        if (!shown) {
            ADD_FAILURE() << "the picture chooser did not show";
            return;
        }
        act(*form);
    });
    poll->start();
}

struct ViewerProgram : EditorInFrame {
    RecordingDesktopOpener opener;
    RecordingHelpViewer help;

    explicit ViewerProgram(QSize size = QSize(1000, 760)) : EditorInFrame(kUsedBefore, size)
    {
        state.services.desktopOpener = &opener;
        state.services.helpViewer = &help;
        mum.setEditor(&editor);
        load();
        ToolWindows tools = editor.toolWindows();
        tools.imageViewer = [this] { ViewImage::showViewer(state, mum, prompts); };
        editor.setToolWindows(tools);
    }
    ~ViewerProgram()
    {
        // The viewer lives in the frame; it goes before the frame's members do.
        delete state.windows.loaded(ToolWindow::ViewImage);
    }

    ViewImage* viewer() const { return state.windows.find<ViewImage>(ToolWindow::ViewImage); }
    // Opens the viewer as the user does, from the editor's Apps menu.
    ViewImage& openViewer()
    {
        editor.action(QStringLiteral("mnuAppsImageViewer"))->trigger();
        if (!viewer())
            throw std::runtime_error("the Apps menu opened no viewer");
        return *viewer();
    }
    // Opens the viewer on `picture` (ImageFilePath set first).
    ViewImage& openViewerOn(const QString& picture)
    {
        state.fileLocations.ImageFilePath = picture;
        return openViewer();
    }
    QString panel() const { return mum.panelText(1); }
    QStringList shownMenuTexts() const
    {
        QStringList texts;
        for (QAction* a : mum.shownMenus())
            texts << a->text();
        return texts;
    }
    // The viewer in a normal (not maximised) sub-window whose viewport is `viewport`: the window is the
    // viewport and the bars' strips.
    void sizeViewport(ViewImage& v, QSize viewport)
    {
        QMdiSubWindow* sub = v.subWindow();
        sub->showNormal();
        const int bar = Twips::toPixels(255);
        const QSize wanted(viewport.width() + bar, viewport.height() + bar);
        sub->resize(sub->size() + (wanted - v.size()));
    }
};
