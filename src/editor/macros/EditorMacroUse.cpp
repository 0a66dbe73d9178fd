// Using the macro list: a double click or the list menu puts a macro's name into the joystick file, a
// drag carries it into either document, keys and mouse show a macro's definition and, with Shift, find
// where the joystick file uses it; and the ticks of the macros the joystick file uses.
#include "editor/documents/Editor.h"

#include "editor/documents/EditorCommandTable.h"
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
#include <QTabBar>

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

namespace C = EditorCommands;

constexpr EditorCommand kMacroCommands[] = {
    {C::mnuEditUpdateMacros, &Editor::mnuEditUpdateMacros_Click},
    {C::mnuViewIdentify, &Editor::mnuViewIdentify_Click},
    {C::mnuMacrosSaveOptions, nullptr, &Editor::mnuMacrosSaveOptions_Click},
    // The list menu. Insert writes into the joystick file, which is never protected, so it is not
    // flagged as changing the selected document's text.
    {C::mnuRHListInsert, &Editor::mnuRHListInsert_Click},
    {C::mnuFindInJF, &Editor::mnuFindInJF_Click},
    {C::mnuRHListIdentify, &Editor::mnuRHListIdentify_Click},
    {C::mnuRHListTip, &Editor::mnuRHListTip_Click},
    {C::mnuRHListEdit, &Editor::mnuRHListEdit_Click},
};

} // namespace

std::span<const EditorCommand> macroCommands() { return kMacroCommands; }

bool Editor::takeCurrentEntry(int Index)
{
    return ::takeCurrentEntry(List1.value(Index), m_state.macroList.SelectedMacro);
}

// ---- The lists' handlers ----

void Editor::List1_DblClick(int Index)
{
    static const char* const kTag = "ED_List1_DblClick";
    bool taken = false;
    loadStep(kTag, [&] { taken = takeCurrentEntry(Index); });
    if (taken)
        insertSelectedMacro(kTag);
}

void Editor::insertSelectedMacro(const char* tag)
{
    const auto step = [&](const std::function<void()>& f) { tag ? loadStep(tag, f) : skipOnError(f); };
    EditorDocument& doc = document(DocKind::Joystick);
    step([&] {
        if (JoystickText->isVisible())
            return;
        // Brought to the front for the name, the joystick file has its caret at the saved point and no
        // selection: the focus must not bring back the one it had when it was left.
        doc.SelLength = 0;
        selectTab(1);
        JoystickText->setSelStart(doc.InsertPos);
    });
    const QString name = m_state.macroList.SelectedMacro;
    RichTextBox* b = JoystickText;
    MacroUse::DoubleClickInsertion d;
    bool decided = false;
    step([&] {
        d = MacroUse::doubleClickInsertion(b->Text(), doc.InsertPos, b->SelStart(), b->SelLength(), name);
        decided = true;
    });
    if (!decided)
        return;
    step([&] { writeBlackAt(*b, d.at, d.removeLength, d.text); });
    step([&] {
        b->setSelStart(d.newInsertPos);
        doc.InsertPos = d.newInsertPos;
    });
    step([&] { b->setFocus(); });
}

void Editor::writeBlackAt(RichTextBox& b, int at, int removeLength, const QString& text)
{
    b.setSelStart(at);
    if (removeLength != 0) {
        // Blackening the selection is part of this one insertion: it must not be a change of its own.
        const qint16 ignoring = documents.IgnoreTextChange;
        documents.IgnoreTextChange = 1;
        b.setSelLength(removeLength);
        b.setSelColor(Qt::black);
        documents.IgnoreTextChange = ignoring;
    } else {
        b.setSelColor(Qt::black);
    }
    // The box's change handling marks the document modified and records the undo step.
    b.setSelText(text);
}

void Editor::listKey(int Index, Qt::KeyboardModifiers Shift)
{
    bool taken = false;
    skipOnError([&] { taken = takeCurrentEntry(Index); });
    if (!taken)
        return;
    skipOnError([&] { ShowMacroKeys(); });
    if (shiftAlone(Shift))
        skipOnError([&] { FindMacroInJF(); });
}

void Editor::List1_KeyDown(int Index, int, Qt::KeyboardModifiers Shift) { listKey(Index, Shift); }

void Editor::List1_KeyUp(int Index, int, Qt::KeyboardModifiers Shift) { listKey(Index, Shift); }

void Editor::List1_MouseDown(int Index, Qt::MouseButton Button, Qt::KeyboardModifiers Shift, QPoint)
{
    static const char* const kTag = "ED_List1_MouseDown";
    const MacroListBox* list = List1.value(Index);
    if (!list || list->count() == 0 || Button == Qt::NoButton)
        return;
    loadStep(kTag, [&] { takeCurrentEntry(Index); });
    loadStep(kTag, [&] { ShowMacroKeys(); });
    if (Button == Qt::LeftButton && shiftAlone(Shift))
        loadStep(kTag, [&] { FindMacroInJF(); });
    if (Button == Qt::RightButton) {
        RHListIndex = Index;
        loadStep(kTag, [&] { popUpMenu(menu(QStringLiteral("mnuRHList"))); });
    }
}

void Editor::List1_MouseMove(int Index, Qt::MouseButtons Button, Qt::KeyboardModifiers Shift, QPoint at)
{
    static const char* const kTag = "ED_List1_MouseMove";
    const MacroListBox* list = List1.value(Index);
    if (!list)
        return;
    // A splitter drag that strays over the list goes on; the panel measures in its own coordinates.
    if (FrameMacros->cursor().shape() == Qt::SizeHorCursor && (Button & Qt::LeftButton)) {
        loadStep(kTag, [&] { FrameMacros_MouseMove(Button, list->mapTo(FrameMacros, at).x()); });
        return;
    }
    loadStep(kTag, [&] {
        if (FrameMacros->cursor().shape() != Qt::ArrowCursor)
            FrameMacros->setCursor(Qt::ArrowCursor);
    });
    if (list->count() == 0 || Button == Qt::NoButton)
        return;
    loadStep(kTag, [&] { takeCurrentEntry(Index); });
    loadStep(kTag, [&] { ShowMacroKeys(); });
    if (Button == Qt::LeftButton && shiftAlone(Shift))
        loadStep(kTag, [&] { FindMacroInJF(); });
}

void Editor::List1_OLEStartDrag(int Index, QMimeData& Data)
{
    static const char* const kTag = "ED_List1_OLEStartDrag";
    loadStep(kTag, [&] { takeCurrentEntry(Index); });
    loadStep(kTag, [&] {
        Data.clear();
        Data.setText(MacroUse::dragText(m_state.macroList.SelectedMacro));
    });
}

// ---- The list menu ----

void Editor::mnuRHListInsert_Click()
{
    bool taken = false;
    skipOnError([&] { taken = takeCurrentEntry(RHListIndex); });
    if (taken)
        insertSelectedMacro(nullptr);
}

void Editor::mnuFindInJF_Click()
{
    bool taken = false;
    skipOnError([&] { taken = takeCurrentEntry(RHListIndex); });
    if (taken)
        skipOnError([&] { FindMacroInJF(); });
}

void Editor::mnuRHListIdentify_Click() { IdentifyMacrosUsed(); }

void Editor::mnuRHListTip_Click()
{
    skipOnError([&] { m_prompts.message(kQuickTip, Prompts::OKOnly, Prompts::Information, kQuickTipTitle); });
}

void Editor::mnuRHListEdit_Click()
{
    skipOnError([&] { selectTab(2); });
    skipOnError([&] { takeCurrentEntry(RHListIndex); });
    skipOnError([&] {
        MacroText->setFocus();
        MacroText->update();
    });
    skipOnError([&] { ShowMacroKeys(); });
}

void Editor::mnuMacrosSaveOptions_Click(int Index)
{
    skipOnError([&] {
        if (QAction* item = action(QStringLiteral("mnuMacrosSaveOptions"), Index))
            item->setChecked(!item->isChecked());
    });
}

// ---- The macros the joystick file uses ----

void Editor::mnuViewIdentify_Click() { IdentifyMacrosUsed(); }

void Editor::ClearMacroTicks()
{
    skipOnError([&] { macros.clearTicks(); });
}

void Editor::IdentifyMacrosUsed()
{
    // A plain copy of the joystick file is searched: the document's text, selection and state stay.
    QString joystick;
    bool macroFileEmpty = true;
    skipOnError([&] {
        joystick = JoystickText->Text();
        macroFileEmpty = MacroText->TextLength() == 0;
    });
    if (!MacroUse::hasContent(joystick) || macroFileEmpty) {
        skipOnError([&] { m_prompts.message(kNothingToAnalyse, Prompts::OKOnly, Prompts::Exclamation, kNothingToAnalyseTitle); });
        return;
    }
    ClearMacroTicks();
    skipOnError([&] {
        m_mum.setPanelText(1, QStringLiteral("Analysing the macros you've already assigned in the ")
                                  + document(DocKind::Joystick).FileName + QStringLiteral(". Please wait ..."));
        m_mum.panel(1)->repaint();
    });
    skipOnError([&] { m_mum.showToolbar(true); });
    skipOnError([&] {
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
    });
    skipOnError([&] { SelectAllHeading(); });
    m_state.changeFlags.MacroListChanged = 1;
    skipOnError([&] {
        m_mum.setPanelText(1, QStringLiteral("Finished analysing the macros assigned in your joystick file...phew!...fancy a beer?"));
    });
}

void Editor::FindMacroInJF()
{
    skipOnError([&] {
        if (selectedTab() != 1)
            selectTab(1);
    });
    int found = -1;
    const QString& name = m_state.macroList.SelectedMacro;
    skipOnError([&] { found = MacroUse::firstUse(JoystickText->Text(), name); });
    if (found < 0)
        return;
    skipOnError([&] {
        JoystickText->setSelStart(found);
        JoystickText->setSelLength(int(name.size()));
        EditorDocument& doc = document(DocKind::Joystick);
        doc.SelLength = JoystickText->SelLength();
        doc.InsertPos = JoystickText->SelStart();
    });
}
