#pragma once

// Settings files with a games or favourites list whose entries tell each other apart by their files,
// also where two share a name.
#include "settings/RememberedLists.h"

#include <QByteArray>
#include <QString>
#include <QStringList>
#include <array>

namespace ListTabsSettings {

inline const QByteArray kUsed = QByteArrayLiteral("[FileLocations]\r\nFirstTimeUsed=0\r\n");

struct Entry {
    std::array<QString, 4> fields;
};

// Entry `i` (from 0) of a list of `names`.
inline Entry entry(RememberedList list, const QStringList& names, int i)
{
    const QString n = QString::number(i + 1);
    if (list == RememberedList::Games)
        return {{names[i], "/games/" + n + "/run.sh -w", "/games/" + n, "/files/game" + n + ".b50"}};
    return {{names[i], "/files/fav" + n + ".b50", "/files/fav" + n + ".m50", QString()}};
}

// A section as the program writes it, so that writing the same values again leaves the file as it is.
inline QByteArray section(RememberedList list, const QStringList& names, const QByteArray& extras)
{
    const bool games = list == RememberedList::Games;
    QByteArray s = games ? "[Games]\r\nGameArrayNum= " : "[Favourites]\r\nFavArrayNum= ";
    s += QByteArray::number(names.size()) + "\r\n" + extras;
    const std::array<const char*, 4> keys = games ? std::array<const char*, 4>{"GameName", "GamePath", "GameDIRPath", "GameJF"}
                                                  : std::array<const char*, 4>{"FavName", "FavJFPath", "FavMFPath", nullptr};
    for (int i = 0; i < names.size(); ++i) {
        const Entry e = entry(list, names, i);
        for (int f = 0; f < 4 && keys[f]; ++f)
            s += QByteArray(keys[f]) + QByteArray::number(i + 1) + "=" + e.fields[f].toUtf8() + "\r\n";
    }
    return s;
}

inline QByteArray games(const QStringList& names)
{
    return kUsed + section(RememberedList::Games, names, "GameDownloadOption= 0\r\n");
}
// With the favourite to open at start and whether it is opened.
inline QByteArray favourites(const QStringList& names, const QByteArray& nameToLoad = {}, int loadOnStart = 0)
{
    return kUsed + section(RememberedList::Favourites, names,
                           "FavLoadOnStart= " + QByteArray::number(loadOnStart) + "\r\nFavNameToLoad=" + nameToLoad + "\r\n");
}

} // namespace ListTabsSettings
