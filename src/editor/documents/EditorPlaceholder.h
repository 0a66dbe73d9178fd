#pragma once

#include "shell/EditorAccess.h"

#include <QStringList>

// Stands in for the editor until it is built: shows nothing, keeps the commands it is asked to run
// and agrees to every close.
class EditorPlaceholder : public EditorAccess {
public:
    void showEditor() override { ++m_shown; }
    void runMenuCommand(const QString& mnuName) override { m_commands << mnuName; }
    bool menuEnabled(const QString&) const override { return true; }
    bool queryClose() override { return true; }

    int timesShown() const { return m_shown; }
    const QStringList& commands() const { return m_commands; }

private:
    int m_shown = 0;
    QStringList m_commands;
};
