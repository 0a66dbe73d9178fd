// The document tabs, the layout of the document area and the view commands, the layout refresh, and
// the menus and tooltips that follow the chosen stick.
#include "editor/documents/Editor.h"
#include "editor/surface/DocumentViews.h"

#include "commands/InsertMenu.h"
#include "editor/documents/EditorCommandTable.h"
#include "editor/macros/QuickButtons.h"
#include "editor/macros/MacroListBox.h"
#include "editor/macros/MacroPanel.h"
#include "editor/surface/ViewLogic.h"
#include "platform/BusyPointer.h"
#include "platform/IniFile.h"
#include "platform/RichTextBox.h"
#include "settings/AppState.h"
#include "settings/SettingsKeys.h"
#include "shell/Mum.h"

#include <QAction>
#include <QComboBox>
#include <QLabel>
#include <QPainter>
#include <QPushButton>
#include <QTabBar>
#include <QTextCharFormat>

namespace {

// The button numbers are what m_mum.toolbarButton looks up; the picture numbers select a drawing
// in tabPicture, and MacroTabImage holds one of the last two.
constexpr int kDownloadButton = 44;
constexpr int kOpenButton = 2;
constexpr int kSaveButton = 3;
constexpr int kJoystickPicture = 1;
constexpr int kProtectedPicture = 6;
constexpr int kMacroPicture = 9;
constexpr int kRefreshIndent = 20; // pixels

// The tab pictures: the stick on the joystick tab, a page on the macro tab, a padlock on a protected
// macro file. Picture 0 is none.
QIcon tabPicture(int picture)
{
    // An unknown number, 0 included, returns a null icon, and setting that on a tab removes its
    // picture. Text_Click relies on this when it passes 0 for the tab left behind.
    if (picture != kJoystickPicture && picture != kMacroPicture && picture != kProtectedPicture)
        return {};
    QPixmap pixmap(16, 16);
    pixmap.fill(Qt::transparent);
    QPainter p(&pixmap);
    // The shapes below sit on half pixels so that the pen, one pixel wide, covers whole pixels
    // instead of being smeared over two by the antialiasing.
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
        p.drawRect(QRectF(3.5, 1.5, 9, 13));
        // Draws three text lines on the page, at y = 5, 8 and 11.
        for (int y = 5; y <= 11; y += 3)
            p.drawLine(QPointF(5.5, y), QPointF(10.5, y));
        break;
    case kProtectedPicture:
        p.setBrush(Qt::NoBrush);
        // Qt measures arcs in sixteenths of a degree, so 180 * 16 is the upper half of the
        // ellipse. The rectangle starts at y 1.5 and is 8 high, so the arc ends at y 5.5, where
        // the two straight lines take over down to the body at 7.5.
        p.drawArc(QRectF(4.5, 1.5, 7, 8), 0, 180 * 16);
        p.drawLine(QPointF(4.5, 5.5), QPointF(4.5, 7.5));
        p.drawLine(QPointF(11.5, 5.5), QPointF(11.5, 7.5));
        p.setBrush(QColor(210, 170, 40));
        p.drawRect(QRectF(2.5, 7.5, 11, 7));
        break;
    }
    return QIcon(pixmap);
}

// Moves a control unless the window system would refuse the size (the window is too small): then it
// keeps its place.
void place(QWidget* widget, const QRect& r)
{
    // Zero is accepted; only a negative width or height, or a null widget, leaves the control
    // alone.
    if (widget && r.width() >= 0 && r.height() >= 0)
        widget->setGeometry(r);
}

} // namespace

// ---- Document tabs ----

void Editor::offerDownload()
{
    // The offer rests on the caption of tab 0, the joystick file, whichever tab is selected. The
    // menu item, the quiet item and the toolbar button then take the same enabled state, so they
    // cannot disagree after this call.
    const ViewLogic::DownloadOffer offer = ViewLogic::downloadOffer(TabStrip1->tabText(0), m_state.hardware.JoystickExtension,
                                                                    m_state.options.AlwaysShowCompileDownload);
    QAction* download = action(QStringLiteral("mnuSendToJoystick"));
    download->setEnabled(offer.enabled);
    action(QStringLiteral("mnuAppsQuiet"))->setEnabled(offer.enabled);
    download->setText(offer.caption);
    if (QAction* button = m_mum.toolbarButton(kDownloadButton))
        button->setEnabled(offer.enabled);
}

// Brings the selected tab's document to the front and makes the panels, tab pictures, caret, focus
// and commands follow it. Each part is a loadStep of its own under one tag. The order matters
// towards the end: the caret precedes the focus, and the protection step comes last.
void Editor::TabStrip1_Click()
{
    constexpr const char* tag = "TabStrip1_Click";
    const DocKind kind = selectedDocument();
    const DocKind other = kind == DocKind::Joystick ? DocKind::Macro : DocKind::Joystick;
    const bool sideBySide = action(QStringLiteral("mnuViewTileVertically"))->isChecked();

    loadStep(tag, [&] { offerDownload(); });
    const auto editingStatus = [&] {
        // An empty result means panel 1 keeps its text.
        if (const auto text = ViewLogic::editingStatus(m_mum.panelText(1), TabStrip1->tabText(selectedTab() - 1)))
            m_mum.setPanelText(1, *text);
    };
    if (kind == DocKind::Joystick) {
        loadStep(tag, [&] { m_mum.panel(3)->setEnabled(true); });
        loadStep(tag, editingStatus);
    } else {
        loadStep(tag, [&] {
            // A protected macro file shows its protected status instead of the editing text. The
            // joystick branch has no such test.
            if (m_views->documentProtected(DocKind::Macro))
                m_mum.setPanelText(1, ViewLogic::protectedStatus(TabStrip1->tabText(1)));
            else
                editingStatus();
        });
        loadStep(tag, [&] { m_mum.panel(3)->setEnabled(false); });
    }
    loadStep(tag, [&] {
        // The DocKind value doubles as the index in the tab bar, so 1 - tab is the other tab,
        // whose picture is cleared.
        const int tab = static_cast<int>(kind);
        TabStrip1->setTabIcon(tab, tabPicture(kind == DocKind::Joystick ? kJoystickPicture : MacroTabImage));
        TabStrip1->setTabIcon(1 - tab, QIcon());
    });
    loadStep(tag, [&] { m_views->UpdateSavedIcon(); });
    // When tiled, both boxes stay visible and the chosen one is merely raised; otherwise exactly
    // one is shown.
    if (!sideBySide) {
        loadStep(tag, [&] {
            box(kind)->show();
            box(other)->hide();
        });
    }
    loadStep(tag, [&] { box(kind)->raise(); });
    // The caret must be back before the focus arrives, because Text_GotFocus restores the
    // selection length starting from the caret.
    loadStep(tag, [&] { box(kind)->setSelStart(document(kind).insertPos()); });
    loadStep(tag, [&] { box(kind)->setFocus(); });
    loadStep(tag, [&] { m_views->UpdateUndoRedoMenus(); });
    // Runs after the undo and redo update so that its disabling has the last word on the commands
    // that change text.
    loadStep(tag, [&] { updateProtectedCommands(); });
}

// `tab` counts from 1, as selectedTab() does, while the tab bar counts from 0.
void Editor::setTabPicture(int tab, int picture) { TabStrip1->setTabIcon(tab - 1, tabPicture(picture)); }

// ---- Layout and view commands ----

void Editor::layDocumentArea(bool sideBySide)
{
    // `sideBySide` is a parameter and is not read from the tile item, because
    // mnuViewTileVertically_Click lays the boxes out before it changes that item's check. The
    // macro panel's state, in contrast, is read from the check of mnuViewMacros, which must be
    // current by now.
    const ViewLogic::DocumentAreaLayout l =
        ViewLogic::documentAreaLayout(width(), height(), m_state.options.MacroFrameWidth,
                                      action(QStringLiteral("mnuViewMacros"))->isChecked(), sideBySide);
    skipOnError([&] {
        place(TabStrip1, l.strip);
        // The boxes lie over the strip; only its headers show above them.
        TabStrip1->lower();
    });
    // Each box has its own step, so a failure with one does not stop the other from being placed.
    skipOnError([&] { place(JoystickText, l.joystick); });
    skipOnError([&] { place(MacroText, l.macro); });
}

// This only sets positions. Hiding the box that is not selected is the work of TabStrip1_Click.
void Editor::PositionControls() { layDocumentArea(false); }

void Editor::ShowBothFiles()
{
    // Both boxes must be shown here, since TabStrip1_Click hides one of them while the view is not
    // tiled.
    skipOnError([&] {
        MacroText->show();
        JoystickText->show();
    });
    layDocumentArea(true);
}

void Editor::mnuViewTileVertically_Click()
{
    constexpr const char* tag = "mnuViewTileVertically_Click";
    QString selectedCaption;
    // The caption is noted before the layout changes, so that the last step can select the same
    // document again.
    loadStep(tag, [&] { selectedCaption = TabStrip1->tabText(selectedTab() - 1); });
    loadStep(tag, [&] {
        QAction* item = action(QStringLiteral("mnuViewTileVertically"));
        // The check still tells the old state here: checked means the view is tiled and goes back
        // to a single box. It is flipped only after the layout call.
        if (item->isChecked()) {
            PositionControls();
            item->setChecked(false);
        } else {
            ShowBothFiles();
            item->setChecked(true);
        }
    });
    // Selecting comes after the check has changed, because TabStrip1_Click reads that check to
    // decide whether to hide the other box. Tab 1 is chosen when its caption is the remembered
    // one, otherwise tab 2.
    loadStep(tag, [&] { selectTab(TabStrip1->tabText(0) == selectedCaption ? 1 : 2); });
}

void Editor::mnuViewMacros_Click()
{
    constexpr const char* tag = "mnuViewMacros_Click";
    // isHidden() tells whether the frame itself was hidden, even while its parent is not on
    // screen; isVisible() would be false in both cases then.
    loadStep(tag, [&] { m_macroPanel->FrameMacros->setVisible(m_macroPanel->FrameMacros->isHidden()); });
    loadStep(tag, [&] {
        QAction* item = action(QStringLiteral("mnuViewMacros"));
        // Must precede the layout step, which reads this check to decide whether to leave room for
        // the macro panel.
        item->setChecked(!item->isChecked());
    });
    loadStep(tag, [&] {
        if (action(QStringLiteral("mnuViewTileVertically"))->isChecked())
            ShowBothFiles();
        else
            PositionControls();
    });
}

void Editor::updateProtectedCommands()
{
    // Only the disabling is done here: what enables these follows the selection, the clipboard and the
    // history, and asks documentProtected first. The quick buttons follow it both ways.
    const bool targetProtected = m_views->commandTargetProtected();
    // These two calls come before the early return because they also have to enable their controls
    // again when the protection ends.
    m_quickButtons->update(targetProtected);
    updateInsertItems(*m_commandContext, targetProtected);
    if (!targetProtected)
        return;
    const CommandRegistry& registry = m_mum.commands();
    // The commands are found by their ChangesText flag, not by a list of names: Undo and Redo, for
    // instance, carry it in kUndoCommands. A new command that edits text needs the flag to be
    // disabled here. Names without an action are passed over.
    for (const QString& name : registry.names())
        if (registry.hasFlag(name, CommandFlag::ChangesText))
            if (QAction* a = action(name))
                a->setEnabled(false);
    // Toolbar buttons are actions of their own, so disabling the menu items does not reach them;
    // they are found through the command they run.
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
        // The new state is the opposite of the check and is then given to the box's lock, both
        // menu items and the tab picture, which keeps the four in step.
        const bool protect = !item->isChecked();
        MacroText->setLocked(protect);
        item->setChecked(protect);
        if (QAction* popUp = action(QStringLiteral("mnuRHMProtect")))
            popUp->setChecked(protect);
        // Stored even while the joystick tab is in front: TabStrip1_Click and Text_Click draw the
        // macro tab from this value later.
        MacroTabImage = protect ? kProtectedPicture : kMacroPicture;
    });
    loadStep(tag, [&] {
        // With the joystick tab selected, the commands do not act on the macro file, so nothing
        // needs updating; TabStrip1_Click does the same updates once the macro tab is chosen.
        if (selectedTab() != 2)
            return;
        TabStrip1->setTabIcon(0, QIcon());
        TabStrip1->setTabIcon(1, tabPicture(MacroTabImage));
        // The edit commands follow the lock both ways.
        m_views->UpdateUndoRedoMenus();
        m_views->UpdateCCPButtons();
        // Runs after the two updates above, so that on locking, the commands that change text end
        // up disabled.
        updateProtectedCommands();
    });
}

// ---- Layout refresh and indent ----

void Editor::refreshLayout(bool indentOnly)
{
    // Every step is tried; one that fails is passed over.
    const auto step = &Editor::skipOnError;
    const DocKind kind = selectedDocument();
    RichTextBox* doc = box(kind);
    // Stays 1 until the last line, so that the changes made by the refresh are not handled as
    // typing. A return added in between would leave it set.
    documents.IgnoreTextChange = 1;
    step([&] { m_mum.setPanelText(1, QStringLiteral("Reformatting layout. Please wait ...")); });
    // Taken before formatting and put back afterwards, so a refresh leaves the file's saved or
    // changed state as it found it. The saved icon is updated only after that.
    const qint16 state = document(kind).fileState();
    {
        // Lives until the end of this block, so the pointer is busy for the formatting and the
        // caret step only.
        const BusyPointer busy;
        // One pass in one edit over the document itself: the result is what formatting a copy and
        // copying it back gives, without reading and writing the whole text twice.
        step([&] {
            // The indent alone is passed here, with no character format; the full refresh also
            // hands over the font and a black text colour.
            if (indentOnly) {
                doc->formatWhole(kRefreshIndent);
                return;
            }
            const ColourScheme& c = m_state.colours;
            QTextCharFormat f;
            f.setFontFamilies(QStringList{c.TextFontName});
            f.setFontWeight(c.TextFontBold != 0 ? QFont::Bold : QFont::Normal);
            f.setFontItalic(false);
            f.setFontUnderline(false);
            // A size of zero or less is left out, so the format then carries no point size.
            if (c.TextFontSize > 0)
                f.setFontPointSize(c.TextFontSize);
            f.setForeground(QBrush(Qt::black));
            doc->formatWhole(kRefreshIndent, &f);
        });
        // Puts the caret back at the document's stored insert position after the whole text has
        // been formatted.
        step([&] { doc->setSelStart(document(kind).insertPos()); });
    }
    document(kind).setFileState(state);
    step([&] { m_views->UpdateSavedIcon(); });
    step([&] { m_mum.setPanelText(1, QStringLiteral("Layout refreshed ... (I wish I was!)")); });
    // The refreshed text and the caret replace the state the document shows in its history, as the
    // colouring runs do: after an Undo the newest state stays what it was.
    step([&] { document(kind).storeCurrentSnapshot(true); });
    documents.IgnoreTextChange = 0;
}

void Editor::mnuViewReformat_Click() { refreshLayout(false); }

void Editor::mnuViewrefreshIndent_Click() { refreshLayout(true); }

void Editor::mnuPopUpRefresh_Click()
{
    loadStep("mnuPopUpRefresh_Click", [&] { mnuViewReformat_Click(); });
}

// ---- Stick-dependent menus and tooltips ----

void Editor::F22MenusUpdate()
{
    constexpr const char* tag = "F22MenusUpdate";
    AppState& s = m_state;
    // All decisions come from the stick name and the B50 load path in one call; the steps below
    // only apply them, each on its own, so one failing control does not hold up the rest.
    const ViewLogic::StickMenus m = ViewLogic::stickMenus(s.hardware.JoyName, s.fileLocations.B50LoadPath);
    for (const char* name : {"mnuF22Setup", "mnuF22Clear", "mnuF22Reset", "mnuF22Delay", "mnuAppDivider1"})
        loadStep(tag, [&] { action(QString::fromLatin1(name))->setVisible(m.f22Items); });
    loadStep(tag, [&] { Command1[12]->setVisible(m.f22Items); });
    loadStep(tag, [&] { Command1[5]->setText(m.slash5Button); });
    loadStep(tag, [&] { action(QStringLiteral("mnuSlashModifier"), 5)->setText(m.slash5Menu); });
    loadStep(tag, [&] {
        QAction* quiet = action(QStringLiteral("mnuAppsQuiet"));
        // The option, its change signal and the check move together, so listeners and the menu see
        // the same value.
        if (m.quietReset) {
            s.options.UseQonDownload = 0;
            emit s.changed.options();
            quiet->setChecked(false);
        }
        quiet->setEnabled(m.quietEnabled);
    });
    // The settings file is written in a step of its own after the running state has changed, so a
    // failed write does not undo the reset in this session.
    if (m.quietReset)
        loadStep(tag, [&] { s.ini().writeNumber(Settings::kMiscellaneous, QStringLiteral("UseQonDownload"), 0, true); });
}

void Editor::HardwareHasChanged()
{
    constexpr const char* tag = "HardwareHasChanged";
    AppState& s = m_state;
    // The order must match the DocKind values, because the same index picks the tab and its
    // extension.
    const QString* extensions[] = {&s.hardware.JoystickExtension, &s.hardware.MacroExtension};
    for (DocKind kind : kBothDocuments) {
        loadStep(tag, [&] {
            const int tab = static_cast<int>(kind);
            // No value means the tab keeps its name. Otherwise the document's name, its path and
            // the tab caption change together, so that later uses of any of them agree.
            const auto name = ViewLogic::renamedUntitled(TabStrip1->tabText(tab), *extensions[tab]);
            if (!name)
                return;
            document(kind).setFileName(*name);
            document(kind).setFilePath(untitledPath(s.fileLocations.ProgramFilesPath, *extensions[tab]));
            TabStrip1->setTabText(tab, *name);
        });
    }
    loadStep(tag, [&] { F22MenusUpdate(); });
    // Cleared once both documents and the stick menus have been brought up to date.
    s.changeFlags.HardwareChanged = 0;
}

void Editor::UpdateTooltips()
{
    const bool show = m_state.options.OKtoShowToolTips == 1;
    // With tooltips off this gives an empty string, and Qt shows no tooltip for that, so the same
    // calls both set and remove the tips.
    const auto tip = [show](const char* text) { return show ? QString::fromLatin1(text) : QString(); };
    skipOnError([&] { TabStrip1->setTabToolTip(0, tip(ViewLogic::kJoystickTabTip)); });
    skipOnError([&] { TabStrip1->setTabToolTip(1, tip(ViewLogic::kMacroTabTip)); });
    skipOnError([&] { m_macroPanel->Combo1->setToolTip(tip(ViewLogic::kHeadingChooserTip)); });
    for (MacroListBox* list : m_macroPanel->List1)
        skipOnError([&] { list->setToolTip(tip(ViewLogic::kMacroListTip)); });
    m_state.tooltipsChanged.EditorTooltipsChanged = 0;
}

void Editor::UpdateToolBarOpenSaveTooltips()
{
    // With tooltips off the two buttons keep the tips they have; UpdateTooltips, by contrast,
    // empties those it manages.
    if (m_state.options.OKtoShowToolTips == 0)
        return;
    const ViewLogic::OpenSaveTips tips = ViewLogic::openSaveTips(m_state.options.OpenBothOnToolbar, m_state.options.SaveBothOnToolbar);
    skipOnError([&] { m_mum.toolbarButton(kOpenButton)->setToolTip(tips.open); });
    skipOnError([&] { m_mum.toolbarButton(kSaveButton)->setToolTip(tips.save); });
}

// ---- The area's commands ----

namespace {

namespace C = EditorCommands;

// mnuRHMProtect and mnuPopUpRefresh are the context items without a command in kContextItems, so
// they need rows of their own here. The first shares the handler of the preferences item, so
// either one toggles the same lock.
constexpr EditorCommand kViewCommands[] = {
    {C::mnuViewTileVertically, &Editor::mnuViewTileVertically_Click},
    {C::mnuViewMacros, &Editor::mnuViewMacros_Click},
    {C::mnuPreferencesProtectMacroFile, &Editor::mnuPreferencesProtectMacroFile_Click},
    {C::mnuRHMProtect, &Editor::mnuPreferencesProtectMacroFile_Click},
    {C::mnuViewReformat, &Editor::mnuViewReformat_Click},
    {C::mnuViewrefreshIndent, &Editor::mnuViewrefreshIndent_Click},
    {C::mnuPopUpRefresh, &Editor::mnuPopUpRefresh_Click},
};

} // namespace

// The span points into a constant array that lives as long as the program, so callers may keep it.
std::span<const EditorCommand> viewCommands() { return kViewCommands; }
