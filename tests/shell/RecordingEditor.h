#pragma once

#include "shell/EditorAccess.h"

#include <QStringList>

// The editor as the frame sees it: keeps what it is asked to do, with a settable tab and close answer.
class RecordingEditor : public EditorAccess {
public:
    void showEditor() override { ++shown; }
    void runMenuCommand(const QString& mnuName) override { commands << mnuName; }
    bool menuEnabled(const QString& mnuName) const override { return !disabled.contains(mnuName); }
    bool queryUnload() override
    {
        ++closeQuestions;
        return agreeToClose;
    }
    void unload() override { ++unloads; }
    int selectedTab() const override { return tab; }

    int shown = 0;
    int closeQuestions = 0;
    int unloads = 0;
    bool agreeToClose = true;
    int tab = 1;
    QStringList commands;
    QStringList disabled;
};
