// The macro panel: the saved macro file analysed into the heading chooser and one macro list per
// heading, the chooser's reaction to a choice, a macro's definition shown, the Update macros command,
// the splitter on the panel's right edge and the view settings kept with the panel.
#include "editor/macros/MacroPanel.h"

#include "document/DocumentSet.h"
#include "editor/macros/MacroFile.h"
#include "editor/macros/MacroListBox.h"
#include "platform/files/IniFile.h"
#include "platform/Prompts.h"
#include "platform/RichTextBox.h"
#include "platform/StepResult.h"
#include "platform/files/TextFile.h"
#include "platform/Twips.h"
#include "settings/AppState.h"
#include "settings/SettingsKeys.h"
#include "shell/CommandRegistry.h"
#include "shell/Mum.h"

#include <QAbstractItemView>
#include <QAction>
#include <QComboBox>
#include <QEvent>
#include <QFileInfo>
#include <QMimeData>
#include <QMouseEvent>
#include <QScrollBar>
#include <QSignalBlocker>

namespace {

const QString kHeadingHint = QStringLiteral("Select a macro heading to view the macros under it");
const QString kAll = QStringLiteral("All");
constexpr const char* kMisc = Settings::kMiscellaneous;
const QString kSaveOptions = QStringLiteral("mnuMacrosSaveOptions");

// Runs a handler each time the watched widget gets the focus.
class FocusHook : public QObject {
public:
    FocusHook(QObject* watched, std::function<void()> onFocus) : QObject(watched), m_onFocus(std::move(onFocus))
    {
        watched->installEventFilter(this);
    }

protected:
    bool eventFilter(QObject*, QEvent* event) override
    {
        if (event->type() == QEvent::FocusIn)
            m_onFocus();
        return false;
    }

private:
    std::function<void()> m_onFocus;
};

} // namespace

void MacroFrame::mouseMoveEvent(QMouseEvent* event)
{
    emit MouseMove(event->buttons(), qFloor(event->position().x()));
    QGroupBox::mouseMoveEvent(event);
}

void MacroFrame::mousePressEvent(QMouseEvent* event)
{
    // The drag is driven by the moves with the left button held; the press only keeps the mouse.
    event->accept();
}

void MacroFrame::mouseDoubleClickEvent(QMouseEvent* event)
{
    emit DblClick();
    event->accept();
}

MacroPanel::MacroPanel(AppState& state, Prompts& prompts, Mum& mum, DocumentSet& documents, MacroPanelHost& host,
                       QWidget* window)
    : m_state(state)
    , m_prompts(prompts)
    , m_mum(mum)
    , m_documents(documents)
    , m_host(host)
{
    FrameMacros = new MacroFrame(QStringLiteral("Macros"), window);
    FrameMacros->setMouseTracking(true);
    FrameMacros->setGeometry(0, 0, Twips::toPixels(2775), Twips::toPixels(8295));
    auto place = [](QWidget* w, const QRect& twips) {
        w->setGeometry(Twips::toPixels(twips.x()), Twips::toPixels(twips.y()), Twips::toPixels(twips.width()),
                       Twips::toPixels(twips.height()));
    };
    Combo1 = new QComboBox(FrameMacros);
    place(Combo1, EditorLayout::kComboDesign);
    wire();
    List1.append(newMacroList());
    place(List1[0], EditorLayout::kListDesign);
    List1[0]->showList(&macros, 0);
}

// The frame and its lists go first: their handlers reach this panel.
MacroPanel::~MacroPanel() { delete FrameMacros; }

void MacroPanel::wire()
{
    connect(FrameMacros, &MacroFrame::MouseMove, this, &MacroPanel::FrameMacros_MouseMove);
    connect(FrameMacros, &MacroFrame::DblClick, this, &MacroPanel::FrameMacros_DblClick);
    // activated: the user's own choice, by mouse or key, also of the entry already shown.
    connect(Combo1, &QComboBox::activated, this, [this](int) { Combo1_Click(); });
    new FocusHook(Combo1, [this] { Combo1_GotFocus(); });
    connect(Combo1->view()->verticalScrollBar(), &QScrollBar::valueChanged, this, [this] { Combo1_Scroll(); });
    // The chooser and the lists follow the macro list each time it is emptied or analysed.
    connect(&macros, &MacroList::rebuilt, this, [this] { showMacroLists(macros, *Combo1, List1, [this] { return newMacroList(); }); });
}

void MacroPanel::registerCommands(CommandRegistry& registry, const QObject* owner)
{
    namespace C = EditorCommands;
    // The list menu's commands, the save options and Identify pass over their failures.
    const auto plain = [&](const CommandId& id, void (MacroPanel::*f)(), const char* tag, OnFailure onFailure) {
        registry.add(id, [this, f] { (this->*f)(); }, CommandFlag::None, {}, owner,
                     tag ? QString::fromLatin1(tag) : QString(), onFailure);
    };
    plain(C::mnuEditUpdateMacros, &MacroPanel::mnuEditUpdateMacros_Click, "ED_mnuEditUpdateMacros_Click", OnFailure::Record);
    plain(C::mnuViewIdentify, &MacroPanel::mnuViewIdentify_Click, nullptr, OnFailure::Skip);
    registry.addIndexed(C::mnuMacrosSaveOptions, [this](int i) { mnuMacrosSaveOptions_Click(i); }, CommandFlag::None, {},
                        owner, QString(), OnFailure::Skip);
    // Insert writes into the joystick file, which is never protected, so it is not flagged as changing
    // the selected document's text.
    plain(C::mnuRHListInsert, &MacroPanel::mnuRHListInsert_Click, nullptr, OnFailure::Skip);
    plain(C::mnuFindInJF, &MacroPanel::mnuFindInJF_Click, nullptr, OnFailure::Skip);
    plain(C::mnuRHListIdentify, &MacroPanel::mnuRHListIdentify_Click, nullptr, OnFailure::Skip);
    plain(C::mnuRHListTip, &MacroPanel::mnuRHListTip_Click, nullptr, OnFailure::Skip);
    plain(C::mnuRHListEdit, &MacroPanel::mnuRHListEdit_Click, nullptr, OnFailure::Skip);
}

bool MacroPanel::ticked(const QString& itemName) const
{
    const QAction* item = m_host.menuItem(itemName);
    return item && item->isChecked();
}

MacroListBox* MacroPanel::newMacroList()
{
    auto* list = new MacroListBox(FrameMacros);
    // The index is looked up at each event: lists after the first come and go with the macro file.
    auto index = [this, list] { return int(List1.indexOf(list)); };
    connect(list, &MacroListBox::DblClick, this, [this, index] { List1_DblClick(index()); });
    connect(list, &MacroListBox::KeyDown, this,
            [this, index](int key, Qt::KeyboardModifiers modifiers) { List1_KeyDown(index(), key, modifiers); });
    connect(list, &MacroListBox::KeyUp, this,
            [this, index](int key, Qt::KeyboardModifiers modifiers) { List1_KeyUp(index(), key, modifiers); });
    connect(list, &MacroListBox::MouseDown, this,
            [this, index](Qt::MouseButton button, Qt::KeyboardModifiers modifiers, QPoint at) {
                List1_MouseDown(index(), button, modifiers, at);
            });
    connect(list, &MacroListBox::MouseMove, this,
            [this, index](Qt::MouseButtons buttons, Qt::KeyboardModifiers modifiers, QPoint at) {
                List1_MouseMove(index(), buttons, modifiers, at);
            });
    list->fillDrag = [this, index](QMimeData& data) { List1_OLEStartDrag(index(), data); };
    // Lists after the first look and behave as the first one does, and start hidden.
    if (!List1.isEmpty()) {
        const MacroListBox* first = List1.first();
        list->setGeometry(first->geometry());
        list->setFont(first->font());
        list->setPalette(first->palette());
        list->setToolTip(first->toolTip());
        list->hide();
    }
    return list;
}

// ---- The layout and the splitter ----

EditorLayout::PanelGeometry MacroPanel::layOut(int windowWidth, int height, int outerHeightTwips)
{
    // A width saved on a wider screen, or out of range, never takes the document's place.
    const int panelWidth = ViewLogic::shownPanelWidth(m_state.options.MacroFrameWidth, windowWidth);
    FrameMacros->setGeometry(0, 0, panelWidth, height);
    const EditorLayout::PanelGeometry g = EditorLayout::panelGeometry(
        panelWidth, outerHeightTwips, Twips::fromPixels(Combo1->height()), Twips::fromPixels(List1[0]->height()));
    const int width = std::max(0, Twips::toPixels(g.comboWidth));
    Combo1->resize(width, Combo1->height());
    for (MacroListBox* list : List1)
        list->resize(width, g.listHeight ? Twips::toPixels(*g.listHeight) : list->height());
    return g;
}

void MacroPanel::FrameMacros_MouseMove(Qt::MouseButtons buttons, int x)
{
    using EditorLayout::SplitterMove;
    const bool sizing = FrameMacros->cursor().shape() == Qt::SizeHorCursor;
    const SplitterMove move = EditorLayout::splitterMove(x, buttons, sizing, FrameMacros->width(), LastSplitterWidth);
    switch (move.kind) {
    case SplitterMove::Resize:
        m_state.options.MacroFrameWidth = static_cast<qint16>(std::min(move.width, 32767));
        emit m_state.changed.options();
        LastSplitterWidth = m_state.options.MacroFrameWidth;
        m_host.layOut();
        m_state.ini().writeNumber(kMisc, QStringLiteral("MacroFrameWidth"), m_state.options.MacroFrameWidth, true);
        break;
    case SplitterMove::PointerSizing:
        FrameMacros->setCursor(Qt::SizeHorCursor);
        break;
    case SplitterMove::PointerArrow:
        FrameMacros->setCursor(Qt::ArrowCursor);
        break;
    case SplitterMove::Nothing:
        break;
    }
}

void MacroPanel::FrameMacros_DblClick() { m_host.toggleMacroPanel(); }

void MacroPanel::GetIndentStuff()
{
    IniFile ini = m_state.ini();
    IndentSpaceCount = static_cast<qint16>(ini.readInt(kMisc, QStringLiteral("IndentSpaces"), 5));
    IndentAsWellFlag = static_cast<qint16>(ini.readInt(kMisc, QStringLiteral("IndentAsWell"), 0));
    const auto read = [&](int index, const char* key) {
        const bool on = ini.readInt(kMisc, QString::fromLatin1(key), 1) == 1;
        if (QAction* item = m_host.menuItem(kSaveOptions, index))
            item->setChecked(on);
    };
    read(0, "MacroSaveUpdateMacros");
    read(1, "MacroSaveIdentifyJF");
}

bool MacroPanel::saveOption(int index) const
{
    const QAction* item = m_host.menuItem(kSaveOptions, index);
    return item && item->isChecked();
}

void MacroPanel::SaveIndentStuff()
{
    IniFile ini = m_state.ini();
    IniFile::Batch batch(ini);
    ini.writeNumber(kMisc, QStringLiteral("IndentSpaces"), IndentSpaceCount, true);
    // No command changes it yet: the value read goes back as it was.
    ini.writeNumber(kMisc, QStringLiteral("IndentAsWell"), IndentAsWellFlag, true);
    ini.writeNumber(kMisc, QStringLiteral("MacroSaveUpdateMacros"), saveOption(0) ? 1 : 0, true);
    ini.writeNumber(kMisc, QStringLiteral("MacroSaveIdentifyJF"), saveOption(1) ? 1 : 0, true);
}

// ---- The saved macro file analysed ----

void MacroPanel::ClearAllForNewMacroFile()
{
    m_state.macroList.MacroHeadings = QStringList{QString()};
    // The chooser empties and the heading lists go with the model's lists.
    macros.clear();
    // The list of all macros is the one left to show.
    List1[0]->show();
    m_state.changeFlags.MacroListChanged = 1;
}

bool MacroPanel::GetEachLineFromMacroFile()
{
    static const char* const kTag = "GetEachLineFromMacroFile";
    const Document& doc = m_documents[DocKind::Macro];
    // An untitled file, or one removed since it was opened: the lines of the last reading stay.
    if (doc.filePath().isEmpty() || !QFileInfo::exists(doc.filePath()))
        return true;
    m_mum.setPanelText(1, QStringLiteral("Opening ") + doc.fileName() + QStringLiteral(" file for analysis "));
    macros.setReadLines({});

    QString error;
    std::optional<QStringList> lines = MacroFile::readKeptLines(doc.filePath(), &error);
    const StepResult read = StepResult::check(lines.has_value(), doc.filePath() + QStringLiteral(": ") + error);
    if (!checkStep(m_state.lastError, kTag, read)) {
        // Nothing was analysed: no list, no count and no "Done" may suggest otherwise.
        m_mum.setPanelText(1, QStringLiteral("Couldn't read ") + doc.fileName() + QStringLiteral(": ") + error);
        m_mum.setPanelText(8, QStringLiteral("No macro file analysed"));
        m_mum.setPanelToolTip(8, QString());
        return false;
    }
    macros.setReadLines(std::move(*lines));

    // A copy of the kept lines for whoever wants to see what the analysis read.
    const QString copy = m_state.programFile(QStringLiteral("macro.txt"));
    QString copyText = macros.lines().join(QStringLiteral("\r\n"));
    if (!macros.lines().isEmpty())
        copyText += QStringLiteral("\r\n");
    const bool written = TextFile::writeScratch(copy, copyText, &error);
    checkStep(m_state.lastError, kTag, StepResult::check(written, copy + QStringLiteral(": ") + error));
    return true;
}

void MacroPanel::analyseSavedMacroFile()
{
    m_state.macroList.SkipMacroLine = 0;
    if (GetEachLineFromMacroFile())
        ExtractMacrosAndTitles();
}

void MacroPanel::ExtractMacrosAndTitles()
{
    MacroListState& m = m_state.macroList;
    const QString& name = m_documents[DocKind::Macro].fileName();
    m.MacroHeadings = QStringList{QString(), kAll};
    m_mum.setPanelText(1, QStringLiteral("Analysing ") + name + QStringLiteral(" for macros and sub-headings. Please wait ..."));
    // Analysed again from the lines as read; the chooser and the lists follow the model.
    const QString lastName = macros.analyse();
    if (!lastName.isNull())
        m.ExtractedMacroName = lastName;
    m.MacroHeadings += macros.headings();
    m_mum.setPanelText(1, QStringLiteral("Done"));
    const int count = SelectAllHeading();
    m_mum.setPanelToolTip(8, QStringLiteral("Contains %1 macros and %2 macro headings").arg(count).arg(m.MacroHeadings.size() - 2));
}

int MacroPanel::SelectAllHeading()
{
    MacroListState& m = m_state.macroList;
    // The program shows "All" with its first macro here (after an analysis, an identify): the macro file's
    // caret, selection and shown definition stay where the person left them.
    Document& macro = m_documents[DocKind::Macro];
    const Document::Place place = macro.place();
    int count = 0;
    const int last = std::min(int(m.MacroHeadings.size()) - 2, Combo1->count() - 1);
    for (int i = 0; i <= last; ++i) {
        if (Combo1->itemText(i) != kAll)
            continue;
        m.AllHeadingIndex = i;
        count = macros.entryCount(0);
        {
            const QSignalBlocker blocker(Combo1);
            Combo1->setCurrentIndex(i);
        }
        // Also when "All" was shown already: the lists were just refilled.
        Combo1_Click();
    }
    macro.restorePlace(place);
    return count;
}

// ---- The heading chooser and a macro's definition ----

void MacroPanel::showHeadingHint()
{
    if (m_mum.panelText(1) != kHeadingHint)
        m_mum.setPanelText(1, kHeadingHint);
}

void MacroPanel::Combo1_Click()
{
    MacroListState& m = m_state.macroList;
    // The splitter may have left its sizing pointer on the panel.
    if (FrameMacros->cursor().shape() == Qt::SizeHorCursor)
        FrameMacros->setCursor(Qt::ArrowCursor);
    showHeadingHint();
    const QString chosen = Combo1->currentText();
    int shown = 0;
    for (int i = 1; i < m.MacroHeadings.size() && i - 1 < List1.size(); ++i) {
        MacroListBox* list = List1[i - 1];
        if (m.MacroHeadings[i].compare(chosen, Qt::CaseInsensitive) == 0) {
            list->show();
            list->raise();
            shown = i - 1;
        } else {
            list->hide();
        }
    }
    MacroListBox* list = List1.value(shown);
    if (!list || list->count() == 0)
        return;
    list->setCurrentRow(0);
    m.SelectedMacro = list->text(0);
    ShowMacroKeys();
}

void MacroPanel::Combo1_GotFocus()
{
    FrameMacros->setCursor(Qt::ArrowCursor);
    Combo1->setCursor(Qt::ArrowCursor);
    showHeadingHint();
}

void MacroPanel::Combo1_Scroll() { showHeadingHint(); }

void MacroPanel::ShowMacroKeys()
{
    const MacroListState& m = m_state.macroList;
    const int found = MacroFile::definitionLine(macros.lines(), m.SelectedMacro);
    if (found < 0)
        return;
    const QString line = macros.lines()[found];
    m_mum.setPanelText(1, line);
    const bool macroFileShown = m_host.selectedTab() == 2 || ticked(QStringLiteral("mnuViewTileVertically"));
    if (!macroFileShown)
        return;
    RichTextBox& box = macroText();
    // The whole line only: a definition's text inside another line ("=SPC" in "fire=SPC") is not it.
    const int at = MacroFile::definitionInText(box.Text(), line);
    Document& doc = m_documents[DocKind::Macro];
    if (at >= 0) {
        box.setSelStart(at);
        box.setSelLength(int(line.size()));
        // Shown, not chosen for replacing: a tool's next insertion goes on a line after it.
        doc.markShownSelection();
    }
    doc.setSelLength(box.SelLength());
    doc.setInsertPos(box.SelStart());
}

// ---- Update macros ----

void MacroPanel::rebuildMacroList()
{
    const qint16 ignoring = m_documents.IgnoreTextChange;
    m_documents.IgnoreTextChange = 1;
    if (!ticked(QStringLiteral("mnuViewMacros")))
        m_host.toggleMacroPanel();
    m_host.redraw();
    ClearAllForNewMacroFile();
    m_mum.setPanelText(8, m_documents[DocKind::Macro].fileName());
    analyseSavedMacroFile();
    // A save that runs this command keeps its own guard.
    m_documents.IgnoreTextChange = ignoring;
}

void MacroPanel::mnuEditUpdateMacros_Click()
{
    const Document& doc = m_documents[DocKind::Macro];
    // A saved file emptied of its macros rebuilds too, or the deleted macros would stay listed.
    const bool goOn = macroText().Text().contains(u'=') || (doc.fileState() == 0 && QFileInfo::exists(doc.filePath()));
    if (!goOn)
        return;
    if (m_host.selectedTab() != 2)
        m_host.selectTab(2);
    if (doc.fileState() == 1) {
        const Prompts::Answer answer = m_prompts.message(
            doc.fileName() + QStringLiteral(" has changed and isn't saved. You must save it if you want to update your "
                                          "macros list. Shall I go ahead and save it?"),
            Prompts::YesNo, Prompts::Question, QStringLiteral(" Save ") + doc.fileName() + QStringLiteral(" now?"));
        if (answer == Prompts::Yes) {
            m_host.selectTab(2);
            m_host.saveSelected();
        }
        if (answer != Prompts::Yes || doc.fileState() == 1) {
            m_prompts.message(doc.fileName() + QStringLiteral(" wasn't saved, so I won't continue to update your macros list."),
                              Prompts::OKOnly, Prompts::Exclamation, QStringLiteral("File not saved"));
            return;
        }
    }
    m_state.changeFlags.MacroListChanged = 1;
    rebuildMacroList();
}

MacroListBox* MacroPanel::shownList() const
{
    for (MacroListBox* list : List1)
        if (!list->isHidden())
            return list;
    return nullptr;
}

void MacroPanel::keepCurrentEntry(const std::function<void()>& run, bool showDefinition)
{
    const MacroListBox* before = shownList();
    const QString current = before ? before->currentText() : QString();
    run();
    MacroListBox* list = shownList();
    if (current.isEmpty() || !list || list->currentText() == current)
        return;
    for (int row = 0; row < list->count(); ++row) {
        if (list->text(row) == current) {
            list->setCurrentRow(row);
            m_state.macroList.SelectedMacro = current;
            if (!showDefinition)
                return;
            // Its definition on the status bar; the macro file stays where the person left it.
            Document& macro = m_documents[DocKind::Macro];
            const Document::Place place = macro.place();
            ShowMacroKeys();
            macro.restorePlace(place);
            return;
        }
    }
}

void MacroPanel::updateMacrosForSave()
{
    keepCurrentEntry([this] { mnuEditUpdateMacros_Click(); }, true);
}

void MacroPanel::identifyForSave()
{
    keepCurrentEntry([this] { identifyUses(); }, true);
}
