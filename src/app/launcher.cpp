#include "launcher/LauncherWindow.h"
#include "platform/files/FileSizeSignal.h"
#include "platform/HelpViewer.h"
#include "platform/desktop/DesktopKeyboard.h"
#include "platform/ProcessRunner.h"
#include "platform/Prompts.h"
#include "platform/desktop/SessionLoss.h"
#include "platform/desktop/TerminateSignal.h"

#include <QApplication>

int main(int argc, char* argv[])
{
    writesPastSizeLimitFail();
    keepRunningWhenSessionManagerGoes();
    QApplication app(argc, argv);
    QApplication::setApplicationName(QStringLiteral("Launcher"));
    QApplication::setApplicationVersion(QStringLiteral("2.00"));
    // The Launcher ends when it unloads, not when a menu or message closes with no window left.
    app.setQuitOnLastWindowClosed(false);
    followWindowManagerKeyboard();
    keepModalsInSight();

    const QString programFolder = QCoreApplication::applicationDirPath();
    PageHelpViewer help(ProcessRunner::JoinPath(programFolder, QStringLiteral("help")));
    // The Launcher's window stays hidden while its icon sits in a tray: its messages stand on their own.
    QtPrompts prompts;
    prompts.setOwnerless(true);
    LauncherWindow window(programFolder, prompts, help);
    QObject::connect(&window, &LauncherWindow::ended, &app, &QCoreApplication::quit, Qt::QueuedConnection);
    // A session that ends, or a terminate signal (`kill`, Ctrl+C in its terminal, that terminal closed), takes
    // the Launcher with it: the wake-up warning is still written, and a download under way is waited for.
    QObject::connect(&app, &QCoreApplication::aboutToQuit, &window, &LauncherWindow::Form_Unload);
    quitOnTerminateSignal();

    if (!window.Form_Load())
        return 0;
    // A signal that came while a message's own loop ran before this one found no loop to end.
    if (terminateRequested()) {
        window.Form_Unload();
        return 0;
    }
    return app.exec();
}
