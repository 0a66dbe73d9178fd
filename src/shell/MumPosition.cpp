/*
 * Carries the frame's placement between the settings and a MumPosition. One table of key, default
 * and member drives both read and write, so the four measures load and save alike, while the
 * window state is handled apart as an integer. clip turns a pixel rectangle into the twips that
 * write stores.
 */
#include "shell/MumPosition.h"

#include "platform/Twips.h"
#include "settings/AppState.h"
#include "settings/SettingsKeys.h"

#include <cmath>

namespace MumPlacement {
namespace {

struct PlaceKey {
    const char* name;
    const char* def;
    float MumPosition::*member;
};

constexpr PlaceKey kPlaceKeys[] = {
    {"MumTopAtStartup", "0", &MumPosition::top},
    {"MumLeftAtStartup", "0", &MumPosition::left},
    {"MumWidthAtStartup", "13320", &MumPosition::width},
    {"MumHeightAtStartup", "8895", &MumPosition::height},
};

const QString kSection = QLatin1String(Settings::kMiscellaneous);

} // namespace

void read(AppState& state, MumPosition& position)
{
    const IniFile ini = state.ini();
    for (const PlaceKey& k : kPlaceKeys) {
        bool ok = false;
        const float v = ini.readString(kSection, QLatin1String(k.name), QLatin1String(k.def)).trimmed().toFloat(&ok);
        // toFloat also accepts "nan" and "inf", which write could not round to a whole number.
        if (ok && std::isfinite(v))
            position.*k.member = v;
    }
    position.windowState = static_cast<qint16>(ini.readInt(kSection, QStringLiteral("MumWindowstate"), 2));
}

MumPosition clip(const QRect& frame, const QSize& screen, bool maximised)
{
    MumPosition p;
    p.top = static_cast<float>(Twips::fromPixels(std::max(0, frame.top())));
    p.left = static_cast<float>(Twips::fromPixels(std::max(0, frame.left())));
    // A frame 1000 pixels wide on an 800-pixel screen is stored as the twips of 800.
    p.width = static_cast<float>(Twips::fromPixels(std::min(frame.width(), screen.width())));
    p.height = static_cast<float>(Twips::fromPixels(std::min(frame.height(), screen.height())));
    p.windowState = maximised ? 2 : 0;
    return p;
}

void write(AppState& state, const MumPosition& position)
{
    IniFile ini = state.ini();
    // Declared after ini, so it is destroyed first.
    IniFile::Batch batch(ini);
    for (const PlaceKey& k : kPlaceKeys)
        ini.writeNumber(kSection, QLatin1String(k.name), std::llround(position.*k.member));
    ini.writeNumber(kSection, QStringLiteral("MumWindowstate"), position.windowState);
}

} // namespace MumPlacement
