#include "launcher/LauncherWindow.h"
#include "platform/HelpViewer.h"
#include "platform/ProcessRunner.h"
#include "platform/Prompts.h"
#include "platform/TerminateSignal.h"

#include <QApplication>

int main(int argc, char* argv[])
{
    QApplication app(argc, argv);
    QApplication::setApplicationName(QStringLiteral("Launcher"));
    QApplication::setApplicationVersion(QStringLiteral("2.00"));
    // The Launcher ends when it unloads, not when a menu or message closes with no window left.
    app.setQuitOnLastWindowClosed(false);

    const QString programFolder = QCoreApplication::applicationDirPath();
    PageHelpViewer help(ProcessRunner::JoinPath(programFolder, QStringLiteral("help")));
    QtPrompts prompts;
    LauncherWindow window(programFolder, prompts, help);
    prompts.setParent(&window);
    QObject::connect(&window, &LauncherWindow::ended, &app, &QCoreApplication::quit, Qt::QueuedConnection);
    // A session that ends, or a terminate signal, takes the Launcher with it: the wake-up warning is still
    // written, and a download under way is waited for.
    QObject::connect(&app, &QCoreApplication::aboutToQuit, &window, &LauncherWindow::Form_Unload);
    quitOnTerminateSignal();

    if (!window.Form_Load())
        return 0;
    return app.exec();
}
