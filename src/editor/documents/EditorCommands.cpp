// The editor's menu commands by item name: the frame's toolbar, the forwarding tool windows and the
// menus themselves run a command through runMenuCommand.
#include "editor/documents/Editor.h"

#include "settings/AppState.h"

namespace {

struct MenuCommand {
    const char* name;
    void (Editor::*plain)() = nullptr;
    void (Editor::*indexed)(int) = nullptr; // the handler of a control array
};

constexpr MenuCommand kMenuCommands[] = {
    {"mnuFileSave", &Editor::mnuFileSave_Click},
    {"mnuFileSaveAs", &Editor::mnuFileSaveAs_Click},
    {"mnuFileSaveBoth", &Editor::mnuFileSaveBoth_Click},
    {"mnuFile", &Editor::mnuFile_Click},
    {"mnuFileNewJoystick", &Editor::mnuFileNewJoystick_Click},
    {"mnuFileNewMacro", &Editor::mnuFileNewMacro_Click},
    {"mnuFileNewBoth", &Editor::mnuFileNewBoth_Click},
    {"mnuFileClose", &Editor::mnuFileClose_Click},
    {"mnuFileCloseBoth", &Editor::mnuFileCloseBoth_Click},
    {"mnuFileExit", &Editor::mnuFileExit_Click},
    {"mnuFilePrinterSetup", &Editor::mnuFilePrinterSetup_Click},
    {"mnuFilePrintJoystick", &Editor::mnuFilePrintJoystick_Click},
    {"mnuFilePrintMacro", &Editor::mnuFilePrintMacro_Click},
    {"mnuEditUndo", &Editor::mnuEditUndo_Click},
    {"mnuEditUpdateMacros", &Editor::mnuEditUpdateMacros_Click},
    {"mnuEditRedo", &Editor::mnuEditRedo_Click},
    {"mnuViewHighlightLine", &Editor::mnuViewHighlightLine_Click},
    {"mnuViewMacros", &Editor::mnuViewMacros_Click},
    {"mnuViewColourJoystick", &Editor::mnuViewColourJoystick_Click},
    {"mnuViewColourMacro", &Editor::mnuViewColourMacro_Click},
    {"mnuViewApplyColourBothFiles", &Editor::mnuViewApplyColourBothFiles_Click},
    {"mnuViewEditColours", &Editor::mnuViewEditColours_Click},
    {"mnuInsertWithColour", &Editor::mnuInsertWithColour_Click},
    {"mnuRemoveColourJoystick", &Editor::mnuRemoveColourJoystick_Click},
    {"mnuRemoveColourMacro", &Editor::mnuRemoveColourMacro_Click},
    {"mnuRemoveColourSelectedText", &Editor::mnuRemoveColourSelectedText_Click},
    {"mnuFavArray", nullptr, &Editor::mnuFavArray_Click},
    {"mnuFileJoystickLoad", &Editor::mnuFileJoystickLoad_Click},
    {"MnuFileMacroLoad", &Editor::MnuFileMacroLoad_Click},
    {"mnuFileOpen", &Editor::mnuFileOpen_Click},
    {"mnuJFArray", nullptr, &Editor::mnuJFArray_Click},
    {"mnuMFArray", nullptr, &Editor::mnuMFArray_Click},
    {"mnuJoyPopUpSingleFile", &Editor::mnuJoyPopUpSingleFile_Click},
    {"mnuPreviousClearAllJ", &Editor::mnuPreviousClearAllJ_Click},
    {"mnuPreviousClearAllM", &Editor::mnuPreviousClearAllM_Click},
    {"mnuViewTileVertically", &Editor::mnuViewTileVertically_Click},
    {"mnuWindowCascade", nullptr, &Editor::mnuWindowCascade_Click},
    {"mnuPreferencesProtectMacroFile", &Editor::mnuPreferencesProtectMacroFile_Click},
    {"mnuRHMProtect", &Editor::mnuPreferencesProtectMacroFile_Click},
    {"mnuViewReformat", &Editor::mnuViewReformat_Click},
    {"mnuViewrefreshIndent", &Editor::mnuViewrefreshIndent_Click},
    {"mnuPopUpRefresh", &Editor::mnuPopUpRefresh_Click},
    {"mnuSendToJoystick", &Editor::mnuSendToJoystick_Click},
    {"mnuUseWakeWarning", &Editor::mnuUseWakeWarning_Click},
};

} // namespace

void Editor::runMenuCommand(const QString& mnuName)
{
    if (runContextItem(mnuName))
        return;
    const auto [name, index] = splitArrayName(mnuName);
    if (refusedWhileProtected(mnuName))
        return;
    for (const MenuCommand& c : kMenuCommands) {
        if (name != QLatin1String(c.name))
            continue;
        try {
            if (index >= 0 && c.indexed)
                (this->*c.indexed)(index);
            else if (index < 0 && c.plain)
                (this->*c.plain)();
        } catch (const std::exception& e) {
            m_state.recordError(name + QStringLiteral("_Click"), QString::fromLocal8Bit(e.what()));
        } catch (...) {
            m_state.recordError(name + QStringLiteral("_Click"), QStringLiteral("unknown error"));
        }
        return;
    }
}
