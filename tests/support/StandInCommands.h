#pragma once

#include "shell/CommandRegistry.h"

#include <QHash>
#include <QString>

// Stand-ins for commands whose areas are not built in yet, with the flags those areas will declare, so
// that the routing and the states of their menu items, buttons, context items and keys can be tested
// now. Each counts its runs.
struct StandInCommandRow {
    const char* name;
    unsigned flags;
    bool indexed = false;
};

struct StandInCommands {
    using Row = StandInCommandRow;
    static constexpr Row kRows[] = {
        {"mnuEditCut", CommandFlag::ChangesText | CommandFlag::NeedsSelection},
        {"mnuEditCopy", CommandFlag::NeedsSelection},
        {"mnuEditPaste", CommandFlag::ChangesText | CommandFlag::NeedsClipboard},
        {"mnuEditDelete", CommandFlag::ChangesText | CommandFlag::NeedsSelection},
        {"mnuEditSelectAll", CommandFlag::None},
        {"mnuEditFind", CommandFlag::None},
        {"mnuEditReplace", CommandFlag::ChangesText},
        {"mnuEditGoto", CommandFlag::None},
        {"mnuEditUpdateMacros", CommandFlag::None},
        {"mnuViewIdentify", CommandFlag::None},
        {"mnuSendToJoystick", CommandFlag::None},
        {"mnuAppsQuiet", CommandFlag::None},
        {"mnuSlashModifier", CommandFlag::ChangesText, true},
        {"mnuInsertHeading", CommandFlag::ChangesText},
    };

    // Registers every row the registry does not have yet.
    void registerIn(CommandRegistry& registry)
    {
        for (const Row& r : kRows) {
            const QString name = QLatin1String(r.name);
            if (registry.find(r.indexed ? name + QStringLiteral("(0)") : name))
                continue;
            const CommandId id = *commandId(CommandWindow::Editor, name);
            if (r.indexed)
                registry.addIndexed(id, [this, name](int) { ++runs[name]; }, r.flags);
            else
                registry.add(id, [this, name] { ++runs[name]; }, r.flags);
        }
    }

    QHash<QString, int> runs;
};
