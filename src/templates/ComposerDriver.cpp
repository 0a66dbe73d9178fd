/*
 * Turns the wizard's requests into the clicks and edits a user would make in the Composer. The
 * calls look the window up afresh through composer() instead of keeping a pointer, because it may
 * be closed between two of them. show() runs the editor command that brings the window up, so it
 * has to come before the calls that work on its boxes, buttons and menus.
 */
#include "templates/ComposerDriver.h"

#include "composer/ComposerHardware.h"
#include "composer/ComposerSetupTabs.h"
#include "composer/ComposerWindow.h"
#include "editor/window/Editor.h"
#include "platform/desktop/DesktopKeyboard.h"
#include "platform/desktop/WindowShown.h"
#include "settings/AppState.h"

#include <QLineEdit>
#include <QPushButton>

namespace {
constexpr int kRateBox = 3;
constexpr int kMdefBox = 4;
} // namespace

ComposerWindow* EditorComposerDriver::composer() const
{
    return m_state.windows.find<ComposerWindow>(ToolWindow::Composer);
}

bool EditorComposerDriver::available() const { return bool(m_editor.toolWindows().composer); }

void EditorComposerDriver::show(int tab)
{
    m_editor.runMenuCommand(EditorCommands::mnuShowInsertWindow);
    // Looked up after the command, which may have just made the window.
    if (ComposerWindow* c = composer())
        c->selectTab(tab);
}

void EditorComposerDriver::setRateText(const QString& text)
{
    // value() gives null where no box has this index, so a missing box is skipped.
    if (ComposerWindow* c = composer(); c && c->Text1.value(kRateBox))
        c->Text1[kRateBox]->setText(text);
}

void EditorComposerDriver::focusBox(int index)
{
    ComposerWindow* c = composer();
    if (!c || !c->Text1.value(index))
        return;
    giveKeyboard(c->Text1[index]);
}

void EditorComposerDriver::focusRate() { focusBox(kRateBox); }

void EditorComposerDriver::focusMdef() { focusBox(kMdefBox); }

void EditorComposerDriver::setDefaultInsert(Insert which)
{
    // Command2(0) is the rate box's Insert button, Command2(1) the MDEF box's.
    if (ComposerWindow* c = composer(); c && c->setupTabs)
        c->setDefaultButton(c->setupTabs->Command2[which == Insert::Rate ? 0 : 1]);
}

void EditorComposerDriver::armPort()
{
    if (ComposerWindow* c = composer(); c && c->hardware)
        c->hardware->setPortMode(true);
}

void EditorComposerDriver::portItem(int index)
{
    if (ComposerWindow* c = composer(); c && c->hardware)
        c->hardware->mnuPort_Click(index);
}

void EditorComposerDriver::triggerItem(int index)
{
    if (ComposerWindow* c = composer(); c && c->hardware)
        c->hardware->mnuTrig_Click(index);
}

void EditorComposerDriver::insertCarriageReturn()
{
    if (ComposerWindow* c = composer())
        c->Command7_Click(0);
}

void EditorComposerDriver::hide()
{
    // Shown by this same step (the port statement's), perhaps made just now: hidden only once the window
    // system shows it, or the window manager can leave it on the screen, unpainted and in the way.
    waitUntilShown(composer());
    // Looked up again, as the window may have gone during the wait.
    if (ComposerWindow* c = composer())
        c->Command6_Click();
}
