#include "composer/ComposerMacros.h"

#include "composer/ComposerEditor.h"
#include "composer/ComposerWindow.h"
#include "composer/MacroNameInsert.h"
#include "document/DocumentSet.h"
#include "document/InsertionService.h"
#include "editor/macros/MacroListBox.h"
#include "platform/Twips.h"
#include "settings/AppState.h"

#include <QCheckBox>
#include <QComboBox>
#include <QGroupBox>
#include <QMenu>
#include <QMimeData>
#include <QSignalBlocker>
#include <QStackedWidget>
#include <QVBoxLayout>

namespace {

constexpr int kJoystickTab = 1;
constexpr int kMacroTab = 2;
const QString kAll = QStringLiteral("All");
const QString kLineEnd = QStringLiteral("\r\n");

bool shiftAlone(Qt::KeyboardModifiers modifiers) { return (modifiers & ~Qt::KeypadModifier) == Qt::ShiftModifier; }

} // namespace

ComposerMacros::ComposerMacros(ComposerWindow& window, AppState& state, ComposerEditor& editor, QWidget* page)
    : QObject(&window), m_window(window), m_state(state), m_editor(editor)
{
    setObjectName(QStringLiteral("ComposerMacros"));
    FrameMacros = new QGroupBox(QStringLiteral("Macros"), page);
    FrameMacros->setObjectName(QStringLiteral("FrameMacros"));
    // As wide as its two options' captions need, beside the column of the slash, delay and notes frames.
    FrameMacros->setGeometry(Twips::toPixels(4665), Twips::toPixels(60), Twips::toPixels(3135), Twips::toPixels(4440));
    auto* v = new QVBoxLayout(FrameMacros);
    v->setContentsMargins(4, 4, 4, 4);
    v->setSpacing(3);
    Combo1 = new QComboBox;
    Combo1->setObjectName(QStringLiteral("Combo1"));
    Combo1->setEditable(false);
    v->addWidget(Combo1);
    lists = new QStackedWidget;
    lists->setObjectName(QStringLiteral("MacroLists"));
    v->addWidget(lists, 1);
    v->addWidget(m_window.CheckAddCR);
    v->addWidget(m_window.CheckCopyTicks);
    m_window.CheckAddCR->show();
    m_window.CheckCopyTicks->show();
    List1.append(newList());
    List1[0]->showList(&macros, 0);
    // The chooser and the lists follow the copy each time it is emptied or taken.
    connect(&macros, &MacroList::rebuilt, this, [this] { showMacroLists(macros, *Combo1, List1, [this] { return newList(); }); });

    // The user's own choice of a heading, also of the one shown.
    connect(Combo1, &QComboBox::activated, this, [this](int) { Combo1_Click(); });

    QMenu* menu = m_window.mnuRHList;
    menu->setTitle(QStringLiteral("RHList"));
    mnuRHListInsert = menu->addAction(QStringLiteral("Insert into Joystick file"));
    mnuRHListInsert->setObjectName(QStringLiteral("mnuRHListInsert"));
    menu->addSeparator();
    mnuFindInJoyFile = menu->addAction(QStringLiteral("Find in joystick file"));
    mnuFindInJoyFile->setObjectName(QStringLiteral("mnuFindInJoyFile"));
    mnuRHListEdit = menu->addAction(QStringLiteral("Edit"));
    mnuRHListEdit->setObjectName(QStringLiteral("mnuRHListEdit"));
    connect(mnuRHListInsert, &QAction::triggered, this, [this] { mnuRHListInsert_Click(); });
    connect(mnuFindInJoyFile, &QAction::triggered, this, [this] { mnuFindInJoyFile_Click(); });
    connect(mnuRHListEdit, &QAction::triggered, this, [this] { mnuRHListEdit_Click(); });
}

MacroListBox* ComposerMacros::newList()
{
    auto* list = new MacroListBox;
    list->setObjectName(QStringLiteral("List1(%1)").arg(List1.size()));
    if (!List1.isEmpty())
        list->setToolTip(List1.first()->toolTip());
    // The index is looked up at each event: lists after the first come and go with each copy.
    auto index = [this, list] { return int(List1.indexOf(list)); };
    connect(list, &MacroListBox::DblClick, this, [this, index] { List1_DblClick(index()); });
    connect(list, &MacroListBox::MouseDown, this,
            [this, index](Qt::MouseButton button, Qt::KeyboardModifiers modifiers, QPoint at) {
                List1_MouseDown(index(), button, modifiers, at);
            });
    connect(list, &MacroListBox::MouseMove, this,
            [this, index](Qt::MouseButtons buttons, Qt::KeyboardModifiers modifiers, QPoint) {
                List1_MouseMove(index(), buttons, modifiers);
            });
    list->fillDrag = [this, index](QMimeData& data) { List1_OLEStartDrag(index(), data); };
    lists->addWidget(list);
    return list;
}

MacroListBox* ComposerMacros::shownList() const { return qobject_cast<MacroListBox*>(lists->currentWidget()); }

// ---- The copy ----

void ComposerMacros::ClearAllForNewMacroFile()
{
    // The chooser empties and the heading lists go with the copy's lists.
    macros.clear();
    lists->setCurrentWidget(List1[0]);
}

void ComposerMacros::CopyMacroList()
{
    // The copy shows "All" with its first macro; the macro file's caret, selection and shown definition
    // stay where the person left them.
    Document& macro = m_window.documents()[DocKind::Macro];
    const Document::Place place = macro.place();
    ClearAllForNewMacroFile();
    // The editor's chooser entries, lists and ticks; the chooser and the lists follow the copy.
    macros.copyFrom(m_editor.macroList());
    for (int i = 0; i < Combo1->count(); ++i)
        if (Combo1->itemText(i) == kAll) {
            m_state.macroList.AllHeadingIndex = i;
            Combo1->setCurrentIndex(i);
            Combo1_Click();
        }
    if (List1.size() == 1)
        lists->setCurrentWidget(List1[0]);
    macro.restorePlace(place);
    m_state.changeFlags.MacroListChanged = 0;
}

void ComposerMacros::Combo1_Click()
{
    const QString chosen = Combo1->currentText();
    const QStringList& headings = m_state.macroList.MacroHeadings;
    int shown = 0;
    for (int i = 1; i < headings.size() && i - 1 < List1.size(); ++i)
        if (headings[i].compare(chosen, Qt::CaseInsensitive) == 0)
            shown = i - 1;
    MacroListBox* list = List1.value(shown);
    if (!list)
        return;
    lists->setCurrentWidget(list);
    if (list->count() == 0)
        return;
    list->setCurrentRow(0);
    m_state.macroList.SelectedMacro = list->text(0);
    m_editor.ShowMacroKeys();
}

// ---- The lists ----

bool ComposerMacros::takeCurrentEntry(int Index)
{
    return ::takeCurrentEntry(List1.value(Index), m_state.macroList.SelectedMacro);
}

void ComposerMacros::insertName(int Index)
{
    if (!m_editor.documentVisible(kJoystickTab))
        m_editor.selectTab(kJoystickTab);
    if (!takeCurrentEntry(Index))
        return;
    Document& joystick = m_window.documents()[DocKind::Joystick];
    const RichText& text = joystick.text();
    const Composer::MacroNameInsertion d = Composer::insertMacroName(
        text.Text(), text.SelStart(), text.SelLength(), joystick.insertPos(), m_state.macroList.SelectedMacro);
    // A protected joystick file takes no name, and the status bar says so.
    if (!writeName(d.at, d.removeLength, d.text, d.newInsertPos))
        return;
    m_editor.focusDocument(kJoystickTab);
    // The line end follows the name in the joystick file, whichever document's tab is selected.
    if (m_window.options.COMPaddCR == 1)
        writeName(d.newInsertPos, 0, kLineEnd, d.newInsertPos + 2);
}

bool ComposerMacros::writeName(int at, int removeLength, const QString& text, int caret)
{
    Document& joystick = m_window.documents()[DocKind::Joystick];
    if (!m_window.insertion().writeBlack(joystick, at, removeLength, text))
        return false;
    joystick.setInsertPos(caret);
    joystick.text().setSelStart(caret);
    return true;
}

void ComposerMacros::List1_DblClick(int Index) { insertName(Index); }

void ComposerMacros::List1_MouseDown(int Index, Qt::MouseButton Button, Qt::KeyboardModifiers Shift, QPoint at)
{
    if (!showAndFind(Index, Button, Shift) || Button != Qt::RightButton)
        return;
    PopupListIndex = Index;
    m_window.mnuRHList->popup(List1[Index]->mapToGlobal(at));
}

void ComposerMacros::List1_MouseMove(int Index, Qt::MouseButtons Button, Qt::KeyboardModifiers Shift)
{
    showAndFind(Index, Button, Shift);
}

// A press, or a move with a button held: the entry's definition shown, and with the left button and Shift
// alone its use in the joystick file found. False when the list is empty or no button is held.
bool ComposerMacros::showAndFind(int Index, Qt::MouseButtons Button, Qt::KeyboardModifiers Shift)
{
    const MacroListBox* list = List1.value(Index);
    if (!list || list->count() == 0 || Button == Qt::NoButton)
        return false;
    takeCurrentEntry(Index);
    m_editor.ShowMacroKeys();
    if (Button == Qt::LeftButton && shiftAlone(Shift)) {
        PopupListIndex = Index;
        m_editor.FindMacroInJF();
    }
    return true;
}

void ComposerMacros::List1_OLEStartDrag(int Index, QMimeData& Data)
{
    takeCurrentEntry(Index);
    Data.clear();
    Data.setText(MacroUse::dragText(m_state.macroList.SelectedMacro));
}

// ---- The popup ----

void ComposerMacros::mnuRHListInsert_Click() { insertName(PopupListIndex); }

void ComposerMacros::mnuFindInJoyFile_Click()
{
    if (!takeCurrentEntry(PopupListIndex))
        return;
    m_editor.focusDocument(kJoystickTab);
    m_editor.FindMacroInJF();
}

void ComposerMacros::mnuRHListEdit_Click()
{
    if (m_editor.selectedTab() != kMacroTab)
        m_editor.selectTab(kMacroTab);
    takeCurrentEntry(PopupListIndex);
    m_editor.focusDocument(kMacroTab);
    m_editor.ShowMacroKeys();
}
