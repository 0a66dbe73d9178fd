#pragma once

#include <QString>
#include <functional>

// The windows the editor opens that libraries built on top of it provide. main sets each one as its
// library is built in; while one is unset, the commands that open it are disabled.
struct ToolWindows {
    // The preferences, modally, on tab PreferencesStartTab.
    std::function<void()> preferences;
    // The Composer, in front and in normal state, on the tab given (0 its first).
    std::function<void(int tab)> composer;
    // Kestro, the graphical keyboard, in front and in normal state.
    std::function<void()> kestro;
    // The key tester, in front, in normal state, with the focus.
    std::function<void()> keyTester;
    // The title-block dialog, modally.
    std::function<void()> titleBlock;
    // The heading dialog and the Rem prompt, modally: the text entered, empty when cancelled.
    std::function<QString()> headingPrompt;
    std::function<QString()> remPrompt;
    // The wizards and Speedy, each modeless, loaded on first use, restored when minimised; each makes its
    // own menu item ready.
    std::function<void()> macroWizard;
    std::function<void()> joystickWizard;
    std::function<void()> slashTutorial;
    std::function<void()> speedy;
    // Document windows of the frame.
    std::function<void()> templateEditor; // shown and brought to the front
    // The template editor's own Tm.cfg command: loads Tm.cfg from the Control Centre's folder, or says
    // where it looked and answers false; then its search, which selects the first "DLDELAY" of its text.
    std::function<bool()> templateTmCfg;
    std::function<void()> templateFindDLDELAY;
    std::function<void()> imageViewer;
    std::function<void()> motionAnalyser;     // the joystick motion analyser
    std::function<void()> controllerAnalyser; // the controller analyser (UseTCA 1)
};
