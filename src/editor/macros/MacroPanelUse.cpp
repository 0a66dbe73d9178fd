// Using the macro list: a double click or the list menu puts a macro's name into the joystick file, a
// drag carries it into either document, keys and mouse show a macro's definition and, with Shift, find
// where the joystick file uses it; and the ticks of the macros the joystick file uses.
#include "editor/macros/MacroPanel.h"

#include "document/DocumentSet.h"
#include "document/InsertionService.h"
#include "editor/macros/MacroListBox.h"
#include "editor/macros/MacroUse.h"
#include "platform/Prompts.h"
#include "platform/RichTextBox.h"
#include "settings/AppState.h"
#include "shell/Mum.h"

#include <QAction>
#include <QHash>
#include <QLabel>
#include <QMimeData>

namespace {

// Shift with no other modifier; the keypad flag of the arrow keys is no modifier the user holds.
bool shiftAlone(Qt::KeyboardModifiers modifiers) { return (modifiers & ~Qt::KeypadModifier) == Qt::ShiftModifier; }

const QString kQuickTipTitle = QStringLiteral("This is handy to know ...");
const QString kQuickTip = QStringLiteral(
    "If you want to find a macro in the macro file, that appears in this macro list, then click on the Editor's "
    "macro tab so that the macro file is shown, and then click on any macro in this macro list, and Tarvy will find "
    "that macro for you in the macro file.\r\n\r\n"
    "If you want to find a macro in the joystick file, hold the shift button down on your keyboard and click on any "
    "macro in the macro list.");

const QString kNothingToAnalyseTitle = QStringLiteral("You're kidding me...right?!");
const QString kNothingToAnalyse = QStringLiteral(
    "Oh come off it ... what's there to analyse? You think I'm some kind of slave that you can just push around ... "
    "well no .... computers have feelings you know ... you keep turning me on, and then turning me off ... how would "
    "you like it? !!! Next time I'm going to analyse you instead of these damn files ...");

} // namespace

bool MacroPanel::takeCurrentEntry(int Index)
{
    return ::takeCurrentEntry(List1.value(Index), m_state.macroList.SelectedMacro);
}

// ---- The lists' handlers ----

void MacroPanel::List1_DblClick(int Index)
{
    if (takeCurrentEntry(Index))
        insertSelectedMacro();
}

void MacroPanel::insertSelectedMacro()
{
    Document& doc = m_documents[DocKind::Joystick];
    RichTextBox& b = joystickText();
    if (!b.isVisible()) {
        // Brought to the front for the name, the joystick file has its caret at the saved point and no
        // selection: the focus must not bring back the one it had when it was left.
        doc.setSelLength(0);
        m_host.selectTab(1);
        b.setSelStart(doc.insertPos());
    }
    const MacroUse::DoubleClickInsertion d = MacroUse::doubleClickInsertion(
        b.Text(), doc.insertPos(), b.SelStart(), b.SelLength(), m_state.macroList.SelectedMacro);
    if (!m_host.insertion().writeBlack(doc, d.at, d.removeLength, d.text))
        return;
    b.setSelStart(d.newInsertPos);
    doc.setInsertPos(d.newInsertPos);
    b.setFocus();
}

void MacroPanel::listKey(int Index, Qt::KeyboardModifiers Shift)
{
    if (!takeCurrentEntry(Index))
        return;
    ShowMacroKeys();
    if (shiftAlone(Shift))
        FindMacroInJF();
}

void MacroPanel::List1_KeyDown(int Index, int, Qt::KeyboardModifiers Shift) { listKey(Index, Shift); }

void MacroPanel::List1_KeyUp(int Index, int, Qt::KeyboardModifiers Shift) { listKey(Index, Shift); }

void MacroPanel::List1_MouseDown(int Index, Qt::MouseButton Button, Qt::KeyboardModifiers Shift, QPoint)
{
    const MacroListBox* list = List1.value(Index);
    if (!list || list->count() == 0 || Button == Qt::NoButton)
        return;
    takeCurrentEntry(Index);
    ShowMacroKeys();
    if (Button == Qt::LeftButton && shiftAlone(Shift))
        FindMacroInJF();
    if (Button == Qt::RightButton) {
        RHListIndex = Index;
        m_host.popUpListMenu();
    }
}

void MacroPanel::List1_MouseMove(int Index, Qt::MouseButtons Button, Qt::KeyboardModifiers Shift, QPoint at)
{
    const MacroListBox* list = List1.value(Index);
    if (!list)
        return;
    // A splitter drag that strays over the list goes on; the panel measures in its own coordinates.
    if (FrameMacros->cursor().shape() == Qt::SizeHorCursor && (Button & Qt::LeftButton)) {
        FrameMacros_MouseMove(Button, list->mapTo(FrameMacros, at).x());
        return;
    }
    if (FrameMacros->cursor().shape() != Qt::ArrowCursor)
        FrameMacros->setCursor(Qt::ArrowCursor);
    if (list->count() == 0 || Button == Qt::NoButton)
        return;
    takeCurrentEntry(Index);
    ShowMacroKeys();
    if (Button == Qt::LeftButton && shiftAlone(Shift))
        FindMacroInJF();
}

void MacroPanel::List1_OLEStartDrag(int Index, QMimeData& Data)
{
    takeCurrentEntry(Index);
    Data.clear();
    Data.setText(MacroUse::dragText(m_state.macroList.SelectedMacro));
}

// ---- The list menu ----

void MacroPanel::mnuRHListInsert_Click()
{
    if (takeCurrentEntry(RHListIndex))
        insertSelectedMacro();
}

void MacroPanel::mnuFindInJF_Click()
{
    if (takeCurrentEntry(RHListIndex))
        FindMacroInJF();
}

void MacroPanel::mnuRHListIdentify_Click() { IdentifyMacrosUsed(); }

void MacroPanel::mnuRHListTip_Click()
{
    m_prompts.message(kQuickTip, Prompts::OKOnly, Prompts::Information, kQuickTipTitle);
}

void MacroPanel::mnuRHListEdit_Click()
{
    m_host.selectTab(2);
    takeCurrentEntry(RHListIndex);
    macroText().setFocus();
    macroText().update();
    ShowMacroKeys();
}

void MacroPanel::mnuMacrosSaveOptions_Click(int Index)
{
    if (QAction* item = m_host.menuItem(QStringLiteral("mnuMacrosSaveOptions"), Index))
        item->setChecked(!item->isChecked());
}

// ---- The macros the joystick file uses ----

void MacroPanel::mnuViewIdentify_Click() { IdentifyMacrosUsed(); }

void MacroPanel::ClearMacroTicks() { macros.clearTicks(); }

void MacroPanel::IdentifyMacrosUsed()
{
    keepCurrentEntry([this] { identifyUses(); }, false);
}

void MacroPanel::identifyUses()
{
    // A plain copy of the joystick file is searched: the document's text, selection and state stay.
    const QString joystick = joystickText().Text();
    if (!MacroUse::hasContent(joystick) || macroText().richText().isEmpty()) {
        m_prompts.message(kNothingToAnalyse, Prompts::OKOnly, Prompts::Exclamation, kNothingToAnalyseTitle);
        return;
    }
    ClearMacroTicks();
    m_mum.setPanelText(1, QStringLiteral("Analysing the macros you've already assigned in the ")
                              + m_documents[DocKind::Joystick].fileName() + QStringLiteral(". Please wait ..."));
    if (QLabel* panel = m_mum.panel(1))
        panel->repaint();
    m_mum.showToolbar(true);
    const MacroUse::UsageIndex used(joystick);
    // A macro shows in the list of all macros and in its heading's list: each name is looked for once.
    QHash<QString, bool> known;
    const auto ticked = [&](const QString& name) {
        const QString key = name.toCaseFolded();
        auto it = known.constFind(key);
        if (it == known.cend())
            it = known.insert(key, used.isUsed(name));
        return it.value();
    };
    macros.setTicks(ticked);
    SelectAllHeading();
    m_state.changeFlags.MacroListChanged = 1;
    m_mum.setPanelText(1, QStringLiteral("Finished analysing the macros assigned in your joystick file...phew!...fancy a beer?"));
}

void MacroPanel::FindMacroInJF()
{
    if (m_host.selectedTab() != 1)
        m_host.selectTab(1);
    const QString& name = m_state.macroList.SelectedMacro;
    RichTextBox& box = joystickText();
    const int found = MacroUse::firstUse(box.Text(), name);
    if (found < 0)
        return;
    box.setSelStart(found);
    box.setSelLength(int(name.size()));
    Document& doc = m_documents[DocKind::Joystick];
    doc.setSelLength(box.SelLength());
    doc.setInsertPos(box.SelStart());
}
