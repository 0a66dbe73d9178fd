#pragma once

#include "editor/colouring/ColourCommands.h"
#include "editor/colouring/ColourSelector.h"
#include "platform/DefaultPrinter.h"
#include "platform/desktop/WindowFront.h"
#include "shell/DocumentMenuBar.h"
#include "templates/TemplateFiles.h"

#include <QDate>
#include <QMdiSubWindow>
#include <QPointer>
#include <QWidget>
#include <functional>
#include <memory>

class Mum;
class Prompts;
class QAction;
class QKeyEvent;
class QLabel;
class QMouseEvent;
class QMenu;
class QPrinter;
class QPushButton;
class QToolButton;
class RichTextBox;
class TextBox;
class ToggleLabel;
struct AppState;
struct ToolWindows;

// "Template Editor": the child window of the frame in which the user writes templates (the pieces of
// text the Composer inserts) and edits any other text file, the default one and Tm.cfg among them. One
// document: TemplateFilePath, TemplateFileName and TemplateModified, the name Save writes under in the
// file-name box Text1. Its menus stand in the frame's menu bar while it is active.
class TemplateForm : public QWidget, public Colouring::ColourSelectorTemplate, public Colouring::TooltipsWindow {
    Q_OBJECT
public:
    ~TemplateForm() override;

    // What the window opens of the editor's: the preferences (modally, on PreferencesStartTab; while
    // unset its two preference items are disabled) and the editor's tooltip refresh.
    struct Hooks {
        std::function<void()> preferences;
        std::function<void()> editorTooltips;
    };

    TemplateForm(AppState& state, Mum& mum, Prompts& prompts, Hooks hooks);

    // Shows the one template editor, loading it when it is not loaded, in front.
    static TemplateForm* showTemplateEditor(AppState& state, Mum& mum, Prompts& prompts, const Hooks& hooks = {});
    // Builds the window into the program as main does: the editor's hooks that open it and its Tm.cfg
    // command, and its question when the frame closes. The preferences hook is taken from `tools` as it
    // is now.
    static void plugIn(ToolWindows& tools, AppState& state, Mum& mum, Prompts& prompts,
                       std::function<void()> editorTooltips = {});

    QMdiSubWindow* subWindow() const { return m_subWindow; }
    // A menu item or menu by its name ("mnuFileSave", "mnuFile").
    QAction* action(const QString& name) const;
    QMenu* menu(const QString& name) const;
    // The context menu mnuPopShow, shown on a right press in the text; its items by name.
    QMenu* popupMenu() const;
    QAction* popupAction(const QString& name) const;
    // The printer to print on instead of the system's default one (tests: a PDF printer). Not owned.
    void setPrinter(QPrinter* printer) { m_printers.setPrinter(printer); }
    // The date the print header shows (today unless a test sets it).
    void setToday(std::function<QDate()> today) { m_today = std::move(today); }
    // The lines the last print put on each page.
    const QList<QStringList>& lastPrintedPages() const { return m_printedPages; }

    // ---- Document state ----
    QString TemplateFolder;
    QString TemplateFilePath;
    QString TemplateFileName;
    qint16 TemplateModified = 0;

    // ---- Controls ----
    QWidget* Picture1 = nullptr; // the tool strip
    std::array<QToolButton*, 3> Command1{}; // 0 Open, 1 Save, 2 New
    QToolButton* CmndPrint = nullptr;
    ToggleLabel* ToggleButton1 = nullptr;
    QLabel* ColourLabel1 = nullptr;
    QLabel* Label1 = nullptr;
    TextBox* Text1 = nullptr;
    QPushButton* Command2 = nullptr;
    RichTextBox* TemplateText = nullptr;

    // ---- Life ----
    void Form_Load();
    void Form_Activate();
    // False when the user kept the window: a modified template whose save was cancelled or failed.
    bool Form_QueryUnload();
    // The frame closes: every document window answered its questions (this one's Form_QueryUnload),
    // and the window unloads without asking again.
    void unloadWithFrame();

    // ---- Commands ----
    void Command1_Click(int index);
    void Command2_Click();
    void mnuFileNew_Click() { Command1_Click(2); }
    void mnuFileOpen_Click() { Command1_Click(0); }
    void mnuFileSave_Click() { Command1_Click(1); }
    void mnuFileSaveAs_Click();
    void mnuFileSetAsDefault_Click();
    void mnuFileLoadDefault_Click();
    void mnuFilePrint_Click();
    void mnuFileClose_Click();
    // Loads Tm.cfg from the Control Centre's folder; false when it is not there (the user was told) or
    // the user kept the modified template.
    bool mnuEditTmCFG_Click();
    // Selects the first "DLDELAY" of the text.
    void FindDLDELAY();

    // ---- Editing ----
    void mnuEditUndo_Click();
    void mnuCut_Click();
    void mnuCopy_Click();
    void mnuPaste_Click();
    void mnuSelectAll_Click();
    void mnuDelete_Click();
    void mnuRefreshIndent_Click();
    void mnuTextToBlack_Click();
    void mnuColourApply_Click();
    void mnuEdTmpPrefs_Click() { showPreferences(2); }
    void mnuViewEditColours_Click() { showPreferences(1); }
    void mnuWindowArrange_Click(int index);
    void mnuHelpContents_Click();
    void mnuOverview_Click();
    void ToggleButton1_Click();
    void ColourLabel1_Click();
    // The colour and font dialogs over the selection; nothing calls them. A cancel changes nothing.
    void GetCustomColour();
    void DoTheFonts();

    // ---- Layout and tooltips ----
    void mnuViewrefreshLayout_Click();
    void UpdateTooltips() override;
    void UpdateLabelColours() {}

    // ColourSelectorTemplate
    void setColourLabel(const QColor& colour) override;
    RichTextBox& templateText() override { return *TemplateText; }

protected:
    void resizeEvent(QResizeEvent* event) override;
    void closeEvent(QCloseEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void buildControls();
    void buildMenus();
    void TemplateText_Change();
    void TemplateText_KeyDown(QKeyEvent* event);
    void TemplateText_MouseDown(QMouseEvent* event);
    void TemplateText_MouseUp();
    void refreshEditingStatus();
    void showContextMenu(const QPoint& at);
    // The preferences on a tab, then the refreshes that follow them.
    void showPreferences(int tab);
    void Text1_LostFocus();
    void status(const QString& text);
    void focusText();
    // The question before unsaved changes are lost: true to go on.
    bool saveChangesFirst(TemplateFiles::SaveCase which);
    // Save; true when the text was written (Save as included).
    bool save();
    bool saveAs();
    // Writes the box to `path` as rich text or plain text; false after the failure was reported.
    bool writeTo(const QString& path, bool rich, const QString& tag);
    // Loads a file by its content at layout indent 20, with the layout refresh when asked, and makes it
    // the document, saved; false when the file was refused.
    bool loadFile(const QString& path, bool refreshLayout);
    // The default file (TextFilePath) into the box, or the button disabled when there is none.
    bool openDefault(bool setTooltip, bool refreshLayout);

    AppState& m_state;
    Mum& m_mum;
    Prompts& m_prompts;
    QMdiSubWindow* m_subWindow = nullptr;
    DocumentMenuBar m_menuBar;
    DocumentMenuBar m_popupBar; // holds the context menu alone; never shown as a bar
    Hooks m_hooks;
    DefaultPrinter m_printers;
    std::function<QDate()> m_today;
    // The file-name field of Open and Save as: the last path chosen in either.
    QString m_dialogFileName;
    QList<QStringList> m_printedPages;
    // The frame's close asked the closing prompt already: the window closes without asking again.
    bool m_unloadingWithFrame = false;
    bool m_givingFocus = false;
    // The frame's active child window as last reported: coming back to this window from another one
    // tells apart from the frame coming back.
    ActiveChildChange m_activeChild;
};
