// Writing the settings file: SaveOptions, and a 30-entry list update, each on a settings file of about
// 12 KB (target: each under 10 ms). Every write takes the lock, reads the file and replaces it once.
#include "BenchSupport.h"
#include "settings/AppState.h"
#include "settings/RememberedLists.h"
#include "settings/SettingsKeys.h"

#include <QFileInfo>
#include <QTemporaryDir>
#include <benchmark/benchmark.h>

namespace {

// A program folder whose settings file holds the options and three full lists.
struct FullSettings {
    QTemporaryDir dir;
    AppState state{dir.path()};

    FullSettings()
    {
        SaveOptions(state);
        const QString games = QStringLiteral("/home/pilot/Games/Flight Simulators/");
        for (int i = 1; i <= kMaxListEntries; ++i) {
            UpdateGamesMenu(state, {QStringLiteral("Combat flight %1").arg(i),
                                    games + QStringLiteral("sim%1/bin/sim%1 -window -joystick").arg(i),
                                    games + QStringLiteral("sim%1").arg(i),
                                    QStringLiteral("/home/pilot/tm/b50progs/sim%1.b50").arg(i)});
            UpdateRecentJFMenuList(state, QStringLiteral("/home/pilot/tm/b50progs/recent%1.b50").arg(i));
            UpdateRecentMFMenuList(state, QStringLiteral("/home/pilot/tm/b50progs/recent%1.m50").arg(i));
            if (i <= 16) { // brings the file to about 12 KB
                UpdateFavouritesMenu(state, {QStringLiteral("Favourite set %1").arg(i),
                                             QStringLiteral("/home/pilot/tm/b50progs/favourite%1.b50").arg(i),
                                             QStringLiteral("/home/pilot/tm/b50progs/favourite%1.m50").arg(i)});
            }
        }
    }
    double kilobytes() const { return QFileInfo(state.IniFilePath).size() / 1024.0; }
};

void BM_SaveOptions(benchmark::State& st)
{
    FullSettings f;
    for (auto _ : st) {
        f.state.options.UndoMax = static_cast<qint16>(f.state.options.UndoMax % 20 + 1);
        SaveOptions(f.state);
    }
    st.counters["fileKB"] = f.kilobytes();
}

// A file opened again: it moves from the bottom of a full recent list to the top.
void BM_RecentListUpdate30(benchmark::State& st)
{
    FullSettings f;
    for (auto _ : st) {
        UpdateRecentJFMenuList(f.state, f.state.recentFiles.RecentJFPaths.last());
    }
    st.counters["fileKB"] = f.kilobytes();
}

// The longest list: 30 games of four keys each.
void BM_GamesListUpdate30(benchmark::State& st)
{
    FullSettings f;
    for (auto _ : st) {
        const GameList& g = f.state.gameList;
        UpdateGamesMenu(f.state, {g.GameNames.last(), g.GamePaths.last(), g.GameDirPaths.last(), g.GameJoystickFiles.last()});
    }
    st.counters["fileKB"] = f.kilobytes();
}

BENCHMARK(BM_SaveOptions)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_RecentListUpdate30)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_GamesListUpdate30)->Unit(benchmark::kMillisecond);

} // namespace

int main(int argc, char** argv) { return benchMain(argc, argv); }
