#include "settings/AppState.h"
#include "settings/SettingsKeys.h"

#include <QApplication>
#include <QDir>
#include <QMainWindow>

int main(int argc, char* argv[])
{
    QApplication app(argc, argv);
    AppState state(QCoreApplication::applicationDirPath());

    GetOptions(state);
    if (state.fileLocations.ImageFilePath.isEmpty())
        state.fileLocations.ImageFilePath = state.programFile(QStringLiteral("AboutTarvy.bmp"));
    if (state.fileLocations.TextFilePath.isEmpty())
        state.fileLocations.TextFilePath = state.programFile(QStringLiteral("readme.txt"));
    SaveOptions(state);

    QMainWindow window;
    window.setWindowTitle(QStringLiteral("Tarvik Two"));
    window.resize(800, 600);
    window.show();
    return app.exec();
}
