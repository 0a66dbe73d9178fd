/*
 * Works out where Kestro's window opens and which place is saved, in twips, passing both through
 * onScreen so that an edge off the screen is never used or stored.
 */
#include "keysyntax/KestroPlace.h"

#include "platform/files/IniFile.h"
#include "settings/SettingsKeys.h"

#include <cmath>

namespace Kestro {

namespace {

QString section() { return QLatin1String(Settings::kMiscellaneous); }
const QString kTop = QStringLiteral("KestroTop");
const QString kLeft = QStringLiteral("KestroLeft");

// Half the free room, to the nearest whole twip, a half going to the even number.
int centred(int screen, int window) { return int(std::nearbyint((double(screen) - double(window)) / 2.0)); }

// Both limits count as on the screen: with a size of 1000, the edges 0 and 1000 stay, while -1 and
// 1001 become 200.
int onScreen(int edge, int screenSize) { return edge < 0 || edge > screenSize ? kOffScreenEdge : edge; }

} // namespace

QPoint onScreen(QPoint topLeft, QSize screen)
{
    return QPoint(onScreen(topLeft.x(), screen.width()), onScreen(topLeft.y(), screen.height()));
}

QPoint PositionKestro(const IniFile& ini, QSize screen, QSize window)
{
    // A window larger than the screen centres to a negative edge: (1000 - 1200) / 2 gives -100,
    // which onScreen then turns into 200.
    const int top = ini.readInt(section(), kTop, centred(screen.height(), window.height()));
    const int left = ini.readInt(section(), kLeft, centred(screen.width(), window.width()));
    return onScreen(QPoint(left, top), screen);
}

std::optional<QPoint> SavePosition(QPoint topLeft, QSize screen, bool minimised)
{
    if (minimised)
        return std::nullopt;
    return onScreen(topLeft, screen);
}

StepResult writePosition(IniFile& ini, QPoint topLeft)
{
    IniFile::Batch batch(ini);
    bool written = ini.writeNumber(section(), kTop, topLeft.y(), false);
    written = ini.writeNumber(section(), kLeft, topLeft.x(), false) && written;
    written = batch.commit() && written;
    return StepResult::check(written, QStringLiteral("Could not write Kestro's place to ") + ini.path());
}

} // namespace Kestro
