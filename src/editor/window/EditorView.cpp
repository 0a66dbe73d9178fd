// The document tabs: the tab switch, the tab pictures and the macro file's protection.
#include "editor/window/Editor.h"
#include "editor/surface/DocumentViews.h"

#include "commands/InsertMenu.h"
#include "editor/window/EditorCommandTable.h"
#include "editor/documents/Refreshes.h"
#include "editor/macros/QuickButtons.h"
#include "editor/surface/ViewLogic.h"
#include "platform/RichTextBox.h"
#include "settings/AppState.h"
#include "shell/Mum.h"

#include <QAction>
#include <QLabel>
#include <QPainter>
#include <QPushButton>
#include <QTabBar>

namespace {

// setTabPicture and MacroTabImage carry these picture numbers, so they have to match the cases in
// tabPicture.
constexpr int kJoystickPicture = 1;
constexpr int kProtectedPicture = 6;
constexpr int kMacroPicture = 9;

// The tab pictures: the stick on the joystick tab, a page on the macro tab, a padlock on a protected
// macro file. Picture 0 is none.
QIcon tabPicture(int picture)
{
    // Any other number, 0 included, gives a null icon, which removes the picture from a tab.
    if (picture != kJoystickPicture && picture != kMacroPicture && picture != kProtectedPicture)
        return {};
    QPixmap pixmap(16, 16);
    // A new QPixmap holds undefined pixels, so it is cleared before anything is drawn.
    pixmap.fill(Qt::transparent);
    QPainter p(&pixmap);
    p.setRenderHint(QPainter::Antialiasing);
    p.setPen(QPen(Qt::black, 1));
    switch (picture) {
    case kJoystickPicture:
        p.setBrush(QColor(60, 60, 60));
        p.drawRoundedRect(QRectF(2.5, 12.5, 11, 3), 1, 1);
        p.drawLine(QPointF(8, 12.5), QPointF(8, 5));
        p.setBrush(QColor(200, 30, 30));
        p.drawEllipse(QRectF(5.5, 1.5, 5, 5));
        break;
    case kMacroPicture:
        p.setBrush(Qt::white);
        // The half-pixel edges put the one-pixel pen on whole pixels, which keeps the antialiased
        // outline sharp: from 3.5, a width of 9 ends at 12.5.
        p.drawRect(QRectF(3.5, 1.5, 9, 13));
        // Gives three lines of text, at 5, 8 and 11, inside a page that reaches from 1.5 to 14.5.
        for (int y = 5; y <= 11; y += 3)
            p.drawLine(QPointF(5.5, y), QPointF(10.5, y));
        break;
    case kProtectedPicture:
        p.setBrush(Qt::NoBrush);
        // Qt counts arc angles in sixteenths of a degree, so this is the upper half of the
        // ellipse. Its ends lie at mid-height, 1.5 + 4 = 5.5, where the two straight lines carry
        // the shackle down to the body at 7.5.
        p.drawArc(QRectF(4.5, 1.5, 7, 8), 0, 180 * 16);
        p.drawLine(QPointF(4.5, 5.5), QPointF(4.5, 7.5));
        p.drawLine(QPointF(11.5, 5.5), QPointF(11.5, 7.5));
        p.setBrush(QColor(210, 170, 40));
        p.drawRect(QRectF(2.5, 7.5, 11, 7));
        break;
    }
    return QIcon(pixmap);
}

} // namespace

// ---- Document tabs ----

void Editor::TabStrip1_Click()
{
    // The switch runs as a row of separate loadStep calls under this tag: status and panels first,
    // then pictures, boxes, caret and focus, and the commands at the end.
    constexpr const char* tag = "TabStrip1_Click";
    const DocKind kind = selectedDocument();
    const DocKind other = kind == DocKind::Joystick ? DocKind::Macro : DocKind::Joystick;
    const bool sideBySide = action(QStringLiteral("mnuViewTileVertically"))->isChecked();

    loadStep(tag, [&] { m_refreshes->offerDownload(); });
    // An empty result leaves panel 1 as it is; the text now in the panel is passed in to help
    // decide that.
    const auto editingStatus = [&] {
        if (const auto text = ViewLogic::editingStatus(m_mum.panelText(1), TabStrip1->tabText(selectedTab() - 1)))
            m_mum.setPanelText(1, *text);
    };
    if (kind == DocKind::Joystick) {
        loadStep(tag, [&] { m_mum.panel(3)->setEnabled(true); });
        loadStep(tag, editingStatus);
    } else {
        loadStep(tag, [&] {
            // A protected macro file shows its protected status in place of the editing text.
            if (m_views->documentProtected(DocKind::Macro))
                m_mum.setPanelText(1, ViewLogic::protectedStatus(TabStrip1->tabText(1)));
            else
                editingStatus();
        });
        loadStep(tag, [&] { m_mum.panel(3)->setEnabled(false); });
    }
    loadStep(tag, [&] {
        // The kind's value doubles as the tab index, joystick 0 and macro 1, so 1 - tab is the
        // other tab. Only the selected tab keeps a picture.
        const int tab = static_cast<int>(kind);
        TabStrip1->setTabIcon(tab, tabPicture(kind == DocKind::Joystick ? kJoystickPicture : MacroTabImage));
        TabStrip1->setTabIcon(1 - tab, QIcon());
    });
    loadStep(tag, [&] { m_views->UpdateSavedIcon(); });
    // Side by side, both boxes stay visible, and only the raising, caret and focus below follow
    // the tab.
    if (!sideBySide) {
        loadStep(tag, [&] {
            box(kind)->show();
            box(other)->hide();
        });
    }
    loadStep(tag, [&] { box(kind)->raise(); });
    loadStep(tag, [&] { box(kind)->setSelStart(document(kind).insertPos()); });
    loadStep(tag, [&] { box(kind)->setFocus(); });
    loadStep(tag, [&] { m_views->UpdateUndoRedoMenus(); });
    // Comes last because it only switches the editing commands off, over whatever the undo and
    // redo update has just set.
    loadStep(tag, [&] { updateProtectedCommands(); });
}

// Takes the tab counted from 1, as selectTab does.
void Editor::setTabPicture(int tab, int picture) { TabStrip1->setTabIcon(tab - 1, tabPicture(picture)); }

// Tests the protection once and passes the result to the quick buttons and insert items either
// way. For a protected target it then disables the menu items and toolbar buttons whose command
// carries the ChangesText flag.
void Editor::updateProtectedCommands()
{
    // Only the disabling is done here: what enables these follows the selection, the clipboard and the
    // history, and asks documentProtected first. The quick buttons follow it both ways.
    const bool targetProtected = m_views->commandTargetProtected();
    m_quickButtons->update(targetProtected);
    updateInsertItems(*m_commandContext, targetProtected);
    if (!targetProtected)
        return;
    const CommandRegistry& registry = m_mum.commands();
    for (const QString& name : registry.names())
        if (registry.hasFlag(name, CommandFlag::ChangesText))
            if (QAction* a = action(name))
                a->setEnabled(false);
    // Buttons are found by the command they run, so no list of button numbers has to be kept in
    // step with the menus.
    for (QAction* button : m_mum.toolbarButtonsRunning([&](const QString& command) {
             return registry.hasFlag(command, CommandFlag::ChangesText);
         }))
        button->setEnabled(false);
}

void Editor::mnuPreferencesProtectMacroFile_Click()
{
    constexpr const char* tag = "mnuPreferencesProtectMacroFile_Click";
    loadStep(tag, [&] {
        QAction* item = action(QStringLiteral("mnuPreferencesProtectMacroFile"));
        // The new state is the opposite of the Preferences item's tick, whichever of the two menu
        // items was clicked; the pop-up item only copies it.
        const bool protect = !item->isChecked();
        MacroText->setLocked(protect);
        item->setChecked(protect);
        if (QAction* popUp = action(QStringLiteral("mnuRHMProtect")))
            popUp->setChecked(protect);
        // Remembered even while the joystick tab is in front; TabStrip1_Click shows it at the next
        // switch to the macro tab.
        MacroTabImage = protect ? kProtectedPicture : kMacroPicture;
    });
    loadStep(tag, [&] {
        if (selectedTab() != 2)
            return;
        TabStrip1->setTabIcon(0, QIcon());
        TabStrip1->setTabIcon(1, tabPicture(MacroTabImage));
        // The edit commands follow the lock both ways.
        m_views->UpdateUndoRedoMenus();
        m_views->UpdateCCPButtons();
        // Has to follow the two updates above, so that its disabling has the last word.
        updateProtectedCommands();
    });
}

// ---- The area's commands ----

namespace {

namespace C = EditorCommands;

// Both items share one handler, so either one toggles the same lock.
constexpr EditorCommand kViewCommands[] = {
    {C::mnuPreferencesProtectMacroFile, &Editor::mnuPreferencesProtectMacroFile_Click},
    {C::mnuRHMProtect, &Editor::mnuPreferencesProtectMacroFile_Click},
};

} // namespace

// The table has static storage, so the span stays valid after the return.
std::span<const EditorCommand> viewCommands() { return kViewCommands; }
