// The editor's life: load, activation, the closing questions and the unloading.
#include "editor/window/Editor.h"
#include "editor/surface/DocumentViews.h"

#include "editor/colouring/ColourPainting.h"
#include "editor/documents/DocumentFiles.h"
#include "editor/documents/ListMenus.h"

#include "editor/documents/Refreshes.h"
#include "editor/surface/DocumentArea.h"
#include "editor/macros/MacroPanel.h"
#include "platform/files/IniFile.h"
#include "platform/Prompts.h"
#include "platform/RichTextBox.h"
#include "settings/AppState.h"
#include "settings/SettingsKeys.h"
#include "shell/Mum.h"

#include <QAction>
#include <QApplication>
#include <QComboBox>
#include <QFile>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QTabBar>
#include <QTimer>

namespace {

constexpr const char* kTag = "ED_Form_Load";
constexpr const char* kMisc = Settings::kMiscellaneous;

// The welcome shown at the first start.
QString welcomeText()
{
    return QStringLiteral(
        "Hi there buddy! Tarvik Two - all modular system checks passed OK.\r\n\r\n"
        "Welcome to Tarvik Two, the most complete programming interface available for Thrustmaster users. Now I'm "
        "going to need some information from you regarding what Thrustmaster equipment you have, and where your "
        "Thrustmaster files are on your hard disk. Remember, you must still have installed the Thrustmaster software "
        "to use parts of Tarvik Two. So let's go to the Preferences Window, and fill out all the sections on the first "
        "tab, the File Locations tab. If you get lost, press the Help button there.\r\n\r\n"
        "Please remember to ensure that your Windows Display Properties are set to use small fonts - if they're not "
        "the macro list and the Composer images are going to look pretty odd.\r\n\r\n"
        "Cheers, and enjoy Tarvik Two.");
}

// The start sound, when its file is in the program folder and the options ask for it.
void playStartSound(AppState& s)
{
    s.dialogs.WavFileFound = 0;
    QCoreApplication::processEvents();
    QString wav = s.programFile(QStringLiteral("tarvik2big.wav"));
    if (!QFile::exists(wav))
        wav = s.programFile(QStringLiteral("tarvik2small.wav"));
    if (!QFile::exists(wav))
        return;
    s.dialogs.WavFileFound = 1;
    if (s.options.PlayWavOnStartup != 1)
        return;
    QApplication::setOverrideCursor(Qt::WaitCursor);
    if (!s.services.playSound || !s.services.playSound(wav))
        s.recordError(QString::fromLatin1(kTag), QStringLiteral("The start sound could not be played: ") + wav);
    QApplication::restoreOverrideCursor();
    QCoreApplication::processEvents();
}

} // namespace

void Editor::Form_Load()
{
    m_loading = true;
    AppState& s = m_state;

    // Every load starts from the window's design, as a freshly created window would.
    {
        documents.IgnoreTextChange = 1;
        buildMenuBar();
        for (RichTextBox* b : {JoystickText, MacroText, TempRichTextBox, CompareRTF})
            b->setText(QString());
        m_macroPanel->macros.clear();
        m_macroPanel->FrameMacros->show();
        JoystickText->show();
        MacroText->hide();
        const QSignalBlocker blocker(TabStrip1);
        TabStrip1->setCurrentIndex(0);
        m_files->Timer1->stop();
        m_views->TimerBlinkLine->stop();
        if (!m_subWindow) {
            m_subWindow = m_mum.mdiArea()->addSubWindow(this);
            m_subWindow->setAttribute(Qt::WA_DeleteOnClose, false);
            m_subWindow->setWindowTitle(windowTitle());
        }
        // Closing with the close box hid the editor inside its sub-window; it shows with it again.
        setVisible(true);
    }

    s.macroList.MacroHeadings = QStringList{QString(), QString()};
    m_mum.showToolbar(true);
    m_mum.setPanelText(1, QStringLiteral("Loading up the main Tarvik Two Editor .... hang on ...."));
    documents.IgnoreTextChange = 1;
    action(QStringLiteral("mnuRHMouse"))->setVisible(false);
    action(QStringLiteral("mnuRHList"))->setVisible(false);
    s.dialogs.PreferencesStartTab = 0;
    GetColours(s);
    s.changeFlags.FontChanged = 0;
    s.changeFlags.TemplateFontChanged = 0;
    JoystickText->setBackColor(winColour(s.colours.BackgroundColour));
    MacroText->setBackColor(winColour(s.colours.MacroBackgroundColour));
    for (DocKind k : kBothDocuments)
        m_colouringHost->setTextFont(k, Colouring::textFontOf(s.colours));
    for (RichTextBox* b : {JoystickText, MacroText}) {
        b->setSelIndent(20);
        b->setSelColor(Qt::black);
        b->update();
    }
    s.changeFlags.HardwareChanged = 0;
    action(QStringLiteral("mnuInsertWithColour"))->setChecked(s.colours.InsertWithColour != 0);
    action(QStringLiteral("mnuGames"))->setText(s.options.GamesCaption);
    const QString* extensions[] = {&s.hardware.JoystickExtension, &s.hardware.MacroExtension};
    for (DocKind k : kBothDocuments) {
        const QString& ext = *extensions[int(k)];
        document(k).setFileName(untitledName(ext));
        document(k).setFilePath(untitledPath(s.fileLocations.ProgramFilesPath, ext));
        TabStrip1->setTabText(int(k), document(k).fileName());
    }
    m_mum.setPanelText(8, QStringLiteral("No macro file analysed"));
    for (DocKind k : kBothDocuments)
        document(k).setFileState(-1);
    m_views->ResetUndoHistories();
    QAction* undo = action(QStringLiteral("mnuEditUndo"));
    undo->setText(QStringLiteral("&Undo"));
    undo->setEnabled(false);
    QAction* redo = action(QStringLiteral("mnuEditRedo"));
    redo->setText(QStringLiteral("&Redo"));
    redo->setEnabled(false);
    for (DocKind k : kBothDocuments)
        document(k).setTakeUndo(1);
    // While loaded, the list menus and the insert-with-colour item follow their settings.
    s.changed.disconnect(this);
    m_listMenus->follow(true);
    connect(&s.changed, &SettingsChanges::colours, this, [this] {
        action(QStringLiteral("mnuInsertWithColour"))->setChecked(m_state.colours.InsertWithColour != 0);
    });
    GetPreviousFiles(s);
    GetFavourites(s);
    GetGames(s);
    GetCustomApps(s);

    // From here on the user sees the window while the rest of the load runs; the frame shows its menus
    // while it is active.
    m_loaded = true;
    m_mum.setDocumentMenus(m_subWindow, menuBarActions());
    m_subWindow->showMaximized();
    m_mum.mdiArea()->setActiveSubWindow(m_subWindow);
    Form_Resize();
    GetOpenSingleOnly();
    m_macroPanel->GetIndentStuff();
    m_refreshes->UpdateCalibrateCommand();
    documents[DocKind::Joystick].setInsertPos(0);
    documents[DocKind::Macro].setInsertPos(0);
    MacroText->setSelStart(0);
    JoystickText->setSelStart(0);
    JoystickText->setFocus();
    // The picker's target is set by each of its openers as it shows it.
    m_files->files.SavingOnExit = 0;
    if (!s.StartupCommandLine.isEmpty())
        m_files->TestCommandLine();
    if (!s.StartupCommandLine.isEmpty()) {
        m_files->OpenPreviouslySavedFiles(s.StartupCommandLine);
    } else if (!s.favourites.FavNameToLoad.isEmpty() && s.favourites.FavLoadOnStart == 1) {
        // The last favourite of that name, as it stands in the menu.
        int match = 0;
        for (int i = 1; i <= s.favourites.FavArrayNum; ++i)
            if (QAction* item = action(QStringLiteral("mnuFavArray"), i); item && item->text() == s.favourites.FavNameToLoad)
                match = i;
        if (match > 0)
            runMenuCommand(EditorCommands::mnuFavArray, match);
    }
    GetLayoutFont(s);
    documents.IgnoreTextChange = 0;
    m_views->UpdateSavedIcon();
    m_refreshes->UpdateTooltips();
    if (s.options.UseQonDownload != 0)
        action(QStringLiteral("mnuAppsQuiet"))->setChecked(true);
    const int line = JoystickText->GetLineFromChar(documents[DocKind::Joystick].insertPos()) + 1;
    m_mum.setPanelText(3, QStringLiteral("Line no: ") + QString::number(line));
    documents[DocKind::Joystick].setInsertPos(0);
    documents[DocKind::Macro].setInsertPos(0);
    m_views->UpdateSavedIcon();
    m_refreshes->F22MenusUpdate();
    m_area->MacroTabImage = DocumentArea::MacroPicture;
    m_mum.setPanelText(1, QStringLiteral("Ready! Welcome to Tarvik Two!"));
    unsetCursor();
    update();
    playStartSound(m_state);
    m_files->restartAutosave();
    m_loading = false;
    // The activation the window's showing would have run, now that the load is complete.
    if (m_mum.mdiArea()->activeSubWindow() == m_subWindow)
        Form_Activate();
    if (s.options.FirstTimeUsed == 1)
        firstRunWelcome();
}

void Editor::firstRunWelcome()
{
    m_prompts.message(welcomeText(), Prompts::OKOnly, Prompts::Information, QStringLiteral("Tarvik Two initialising ..."));
    SaveOptions(m_state);
    if (m_tools.preferences)
        m_tools.preferences();
    if (m_state.changeFlags.FontChanged == 1)
        m_refreshes->DamnFontWasChanged();
}

void Editor::Form_Activate(bool takeKeyboard)
{
    if (m_loading || !m_loaded)
        return;
    m_mum.showToolbar(true);
    m_mum.layColourSwatch();
    if (takeKeyboard)
        FocusEditorText();
    m_refreshes->UpdateToolBarOpenSaveTooltips();
    if (m_state.changeFlags.FontChanged == 1)
        m_refreshes->DamnFontWasChanged();
}

bool Editor::askToSave(DocKind kind)
{
    Document& doc = document(kind);
    if (doc.fileState() != 1)
        return true;
    const Prompts::Answer answer =
        m_prompts.message(doc.fileName() + QStringLiteral(" has changed and isn't saved. Do you want to save it before exiting?"),
                          Prompts::YesNoCancel, Prompts::Question, QStringLiteral(" Save ") + doc.fileName() + QStringLiteral(" now?"));
    if (answer == Prompts::Cancel)
        return false;
    if (answer == Prompts::Yes) {
        selectTab(kind == DocKind::Joystick ? 1 : 2);
        // The macro file saved on the way out skips the macro list's update, for this Save alone: the close
        // can still be cancelled (by a later question, or by another window's), and every later save of the
        // macro file updates the list again.
        m_files->files.SavingOnExit = kind == DocKind::Macro ? 1 : 0;
        m_files->save();
        m_files->files.SavingOnExit = 0;
        if (doc.fileState() == 1) {
            m_prompts.message(doc.fileName() + QStringLiteral(" wasn't saved. Exit program aborted."), Prompts::OKOnly,
                              Prompts::Exclamation, QStringLiteral("Ooops!"));
            return false;
        }
    }
    return true;
}

bool Editor::Form_QueryUnload()
{
    // The macro file first.
    return askToSave(DocKind::Macro) && askToSave(DocKind::Joystick);
}

void Editor::Form_Unload()
{
    {
        // The view settings are one step: one lock and one rewrite of the settings file for all of them.
        IniFile ini = m_state.ini();
        IniFile::Batch batch(ini);
        SaveOpenSingleOnly();
        m_macroPanel->SaveIndentStuff();
    }
    ToolWindowRegistry& w = m_state.windows;
    w.unload({ToolWindow::FindAndReplace, ToolWindow::Composer});
    w.close(ToolWindow::Heading);
    w.close(ToolWindow::Title);
    w.unload({ToolWindow::KeyTestForm, ToolWindow::InfoWindow, ToolWindow::Kestro});
    m_mum.showToolbar(false);
    w.unload({ToolWindow::MacroWizard, ToolWindow::JoystickWiz, ToolWindow::SlashWizard});
    w.close(ToolWindow::JoyPlot);
    w.close(ToolWindow::TCAform);
    w.unload({ToolWindow::Speedy});
    m_files->Timer1->stop();
    m_views->TimerBlinkLine->stop();
    m_loaded = false;
    m_state.changed.disconnect(this);
    m_listMenus->follow(false);
    m_mum.setDocumentMenus(m_subWindow, {});
    // The frame's panels say nothing of documents that are gone.
    m_mum.setPanelText(3, QString());
    m_mum.setPanelPicture(2, QIcon());
    m_mum.setPanelText(8, QString());
    // The keyboard focus leaves with the editor: a hidden box that kept it would still take the frame's
    // keys (Ctrl+N would make a new file in the closed editor instead of opening it).
    if (QWidget* focus = m_mum.focusWidget(); focus && (focus == this || isAncestorOf(focus))) {
        focus->clearFocus();
        m_mum.mdiArea()->setFocus();
    }
    if (m_subWindow)
        m_subWindow->hide();
}

void Editor::GetOpenSingleOnly()
{
    IniFile ini = m_state.ini();
    action(QStringLiteral("mnuJoyPopUpSingleFile"))->setChecked(ini.readInt(kMisc, QStringLiteral("OpenSingleFileOnly"), 1) != 0);
    action(QStringLiteral("mnuUseWakeWarning"))->setChecked(ini.readInt(kMisc, QStringLiteral("WakeUpWarning"), 0) != 0);
}

void Editor::SaveOpenSingleOnly()
{
    IniFile ini = m_state.ini();
    IniFile::Batch batch(ini);
    ini.writeNumber(kMisc, QStringLiteral("OpenSingleFileOnly"), action(QStringLiteral("mnuJoyPopUpSingleFile"))->isChecked() ? -1 : 0, false);
    ini.writeNumber(kMisc, QStringLiteral("WakeUpWarning"), action(QStringLiteral("mnuUseWakeWarning"))->isChecked() ? 1 : 0,
                    false);
}
