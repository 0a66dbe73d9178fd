#pragma once

#include "document/DocKind.h"
#include "editor/macros/EditorLayout.h"
#include "editor/macros/MacroList.h"

#include <QGroupBox>
#include <QList>
#include <QObject>
#include <QPoint>

#include <functional>

class CommandRegistry;
class DocumentSet;
class InsertionService;
class MacroListBox;
class Mum;
class Prompts;
class QAction;
class QComboBox;
class QMimeData;
class RichTextBox;
struct AppState;

// The macro panel's frame: its right edge is the splitter. It reports its mouse to the panel.
class MacroFrame : public QGroupBox {
    Q_OBJECT
public:
    using QGroupBox::QGroupBox;
signals:
    void MouseMove(Qt::MouseButtons buttons, int x);
    void DblClick();

protected:
    void mouseMoveEvent(QMouseEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseDoubleClickEvent(QMouseEvent* event) override;
};

// What the macro panel asks of the window it stands in.
class MacroPanelHost {
public:
    virtual ~MacroPanelHost() = default;

    // 1 the joystick file, 2 the macro file.
    virtual int selectedTab() const = 0;
    // Selects the tab and runs the tab strip's click, also when it is selected already.
    virtual void selectTab(int tab) = 0;
    // The box that shows a document.
    virtual RichTextBox& documentBox(DocKind kind) const = 0;
    // The window's menu item of that name (an array's item with its index); nullptr when none. The
    // window builds its menus anew at each load, so an item is asked for when it is needed.
    virtual QAction* menuItem(const QString& name, int index = -1) const = 0;
    // "View Macro list": hides or shows the panel, ticks its item and lays the documents out again.
    virtual void toggleMacroPanel() = 0;
    // Save of the selected tab's document; the document's file state tells the outcome.
    virtual void saveSelected() = 0;
    // The window laid out anew for the panel's width; and redrawn.
    virtual void layOut() = 0;
    virtual void redraw() = 0;
    // Opens the list menu at the mouse pointer and returns when it has closed.
    virtual void popUpListMenu() = 0;
    // The insertion service: a macro name goes in through it, so a protected document refuses it as it
    // refuses every insertion.
    virtual InsertionService& insertion() = 0;
};

// The editor's macro panel: the heading chooser Combo1 and the macro lists List1 in the frame
// FrameMacros, views of the macro list `macros` built from the saved macro file; their handlers, the
// list menu's commands, the macros the joystick file uses, Update macros, the splitter on the panel's
// right edge and the view settings kept with the panel. Its frame is a child of the window; it reaches
// the document boxes and the window through its host.
class MacroPanel : public QObject {
    Q_OBJECT
public:
    MacroPanel(AppState& state, Prompts& prompts, Mum& mum, DocumentSet& documents, MacroPanelHost& host,
               QWidget* window);
    ~MacroPanel() override;

    // Registers the Macros menu's and the list menu's commands, `owner`'s while it lives.
    void registerCommands(CommandRegistry& registry, const QObject* owner);

    // Controls.
    MacroFrame* FrameMacros = nullptr;
    QComboBox* Combo1 = nullptr;
    QList<MacroListBox*> List1; // List1(k) shows list k of `macros`; List1(0) always exists

    // The macro list built from the saved macro file: the chooser and the lists show it, the Composer
    // copies it.
    MacroList macros;

    // The list the list menu was last opened on; its commands act on that list's current entry.
    int RHListIndex = 0;
    // The panel width of the last splitter drag, pixels; 0 until the first one.
    int LastSplitterWidth = 0;
    // The view settings kept with the panel: the slash alignment's indent.
    qint16 IndentSpaceCount = 5;
    qint16 IndentAsWellFlag = 0;

    // ---- The layout and the splitter ----
    // Places the frame (the settings' width as a window `windowWidth` pixels wide shows it, `height` pixels high)
    // and sizes the chooser and the lists for the window's outer height in twips; gives the geometry the
    // quick buttons follow.
    EditorLayout::PanelGeometry layOut(int windowWidth, int height, int outerHeightTwips);
    void FrameMacros_MouseMove(Qt::MouseButtons buttons, int x);
    void FrameMacros_DblClick();
    // Read when the editor loads, written when it closes: the indent and the two save options.
    void GetIndentStuff();
    void SaveIndentStuff();
    // Whether "When saving macro file" option `index` is ticked (0 update the list, 1 identify).
    bool saveOption(int index) const;

    // ---- The saved macro file analysed, the heading chooser, a macro's definition ----
    // Empties the chooser and the lists; List1(1) onwards are destroyed.
    void ClearAllForNewMacroFile();
    // Reads the saved file at the macro file's path (never the box) into the macro list's lines. False
    // when the file is there but cannot be read: the status bar then says so and that nothing was analysed.
    bool GetEachLineFromMacroFile();
    // Analyses the lines read into the macro list (the chooser and the lists follow it), fills
    // MacroHeadings, then chooses "All".
    void ExtractMacrosAndTitles();
    // Reads the saved macro file and, when it could be read, fills the model from it.
    void analyseSavedMacroFile();
    // Chooses "All" and runs the chooser's reaction, also when "All" was shown already. Result: the
    // number of macros.
    int SelectAllHeading();
    void mnuEditUpdateMacros_Click();
    // Update macros as a save of the macro file runs it: the rebuilt list makes its first macro current,
    // but the one that was current stays so where the new list holds it, with its definition shown. A key
    // in the list shows its current macro, and the release of the very Ctrl+S that saved comes after it.
    void updateMacrosForSave();
    // The same for the identify a save of the macro file runs.
    void identifyForSave();
    void Combo1_Click();
    void Combo1_GotFocus();
    void Combo1_Scroll();
    // Shows the definition of SelectedMacro on the status bar and, with the macro file in view, selects it there.
    void ShowMacroKeys();
    // The next list box, wired to the lists' handlers, with the look and settings of List1(0) and hidden;
    // the first one when none exists yet.
    MacroListBox* newMacroList();

    // ---- Using the lists: double click, drag, keys, mouse and the list menu ----
    // The lists' handlers, each given the list's index in List1. Shift holds the modifiers.
    void List1_DblClick(int Index);
    void List1_KeyDown(int Index, int KeyCode, Qt::KeyboardModifiers Shift);
    void List1_KeyUp(int Index, int KeyCode, Qt::KeyboardModifiers Shift);
    // X and Y in the list's own coordinates.
    void List1_MouseDown(int Index, Qt::MouseButton Button, Qt::KeyboardModifiers Shift, QPoint at);
    void List1_MouseMove(int Index, Qt::MouseButtons Button, Qt::KeyboardModifiers Shift, QPoint at);
    void List1_OLEStartDrag(int Index, QMimeData& Data);
    void mnuRHListInsert_Click();
    void mnuFindInJF_Click();
    void mnuRHListIdentify_Click();
    void mnuRHListTip_Click();
    void mnuRHListEdit_Click();
    // Toggles the check of a "When saving macro file" option; the editor writes both when it closes.
    void mnuMacrosSaveOptions_Click(int Index);

    // ---- The macros the joystick file uses ----
    // Ticks every entry of every list whose macro the joystick file uses, after clearing all ticks. The
    // list shows "All", the entry that was current current again where it stands there (as after a save).
    void IdentifyMacrosUsed();
    void ClearMacroTicks();
    // Brings the joystick file to the front and selects the first use of SelectedMacro in it.
    void FindMacroInJF();
    void mnuViewIdentify_Click();

private:
    void wire();
    void showHeadingHint();
    bool ticked(const QString& itemName) const;
    // Steps 1 to 9 of Update macros: the lists rebuilt from the saved file.
    void rebuildMacroList();
    // The list of the heading the chooser shows.
    MacroListBox* shownList() const;
    // Runs `run`, which makes a list's first macro current, and makes the macro that was current so again
    // where the list shown then holds it, with its definition on the status bar when `showDefinition`.
    void keepCurrentEntry(const std::function<void()>& run, bool showDefinition);
    // The identify's own steps: the ticks, and "All" shown with its first macro current.
    void identifyUses();
    // SelectedMacro becomes the list's current entry (empty when none). False when there is no such list.
    bool takeCurrentEntry(int Index);
    // The double-click insertion of SelectedMacro.
    void insertSelectedMacro();
    void listKey(int Index, Qt::KeyboardModifiers Shift);
    RichTextBox& joystickText() const { return m_host.documentBox(DocKind::Joystick); }
    RichTextBox& macroText() const { return m_host.documentBox(DocKind::Macro); }

    AppState& m_state;
    Prompts& m_prompts;
    Mum& m_mum;
    DocumentSet& m_documents;
    MacroPanelHost& m_host;
};
