#pragma once

#include "templates/MacroToolWindow.h"

class QTabWidget;

// Speedy: the macro wizard's actions without its pages, on three tabs (the toolbox, the headings, the
// macro lines) for a user who knows the way.
class Speedy : public MacroToolWindow {
    Q_OBJECT
public:
    static constexpr int kCreateMacroTab = 2;

    Speedy(AppState& state, Editor& editor, TitleEditor& titleEditor);
    // The editor's Speedy item: loads Speedy when needed and shows it in front, without waiting.
    static Speedy* showSpeedy(AppState& state, Editor& editor, TitleEditor& titleEditor);

    QTabWidget* SSTab1 = nullptr;

private:
    void SSTab1_Click(int tab);
};
