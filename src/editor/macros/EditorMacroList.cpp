// The macro list: the saved macro file analysed into the heading chooser and one macro list per heading,
// the chooser's reaction to a choice, a macro's definition shown, and the Update macros command.
#include "editor/documents/Editor.h"

#include "editor/macros/MacroFile.h"
#include "editor/macros/MacroListBox.h"
#include "platform/Prompts.h"
#include "platform/RichTextBox.h"
#include "platform/TextFile.h"
#include "settings/AppState.h"
#include "shell/Mum.h"

#include <QAbstractItemView>
#include <QAction>
#include <QComboBox>
#include <QEvent>
#include <QFileInfo>
#include <QScrollBar>
#include <QMimeData>
#include <QSignalBlocker>

namespace {

const QString kHeadingHint = QStringLiteral("Select a macro heading to view the macros under it");
const QString kAll = QStringLiteral("All");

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

void Editor::wireMacroPanel()
{
    // activated: the user's own choice, by mouse or key, also of the entry already shown.
    connect(Combo1, &QComboBox::activated, this, [this](int) { Combo1_Click(); });
    new FocusHook(Combo1, [this] { Combo1_GotFocus(); });
    connect(Combo1->view()->verticalScrollBar(), &QScrollBar::valueChanged, this, [this] { Combo1_Scroll(); });
    // The chooser and the lists follow the macro list each time it is emptied or analysed.
    connect(&macros, &MacroList::rebuilt, this, [this] { showMacroLists(macros, *Combo1, List1, [this] { return newMacroList(); }); });
}

MacroListBox* Editor::newMacroList()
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

void Editor::ClearAllForNewMacroFile()
{
    static const char* const kTag = "ClearAllForNewMacroFile";
    loadStep(kTag, [&] { m_state.macroList.MacroHeadings = QStringList{QString()}; });
    loadStep(kTag, [&] {
        // The chooser empties and the heading lists go with the model's lists.
        macros.clear();
        // The list of all macros is the one left to show.
        List1[0]->show();
    });
    m_state.changeFlags.MacroListChanged = 1;
}

bool Editor::GetEachLineFromMacroFile()
{
    static const char* const kTag = "GetEachLineFromMacroFile";
    const EditorDocument& doc = document(DocKind::Macro);
    // An untitled file, or one removed since it was opened: the lines of the last reading stay.
    if (doc.FilePath.isEmpty() || !QFileInfo::exists(doc.FilePath))
        return true;
    loadStep(kTag, [&] { m_mum.setPanelText(1, QStringLiteral("Opening ") + doc.FileName + QStringLiteral(" file for analysis ")); });
    macros.setReadLines({});

    QString error;
    std::optional<QStringList> lines = MacroFile::readKeptLines(doc.FilePath, &error);
    if (!lines) {
        m_state.recordError(QString::fromLatin1(kTag), doc.FilePath + QStringLiteral(": ") + error);
        // Nothing was analysed: no list, no count and no "Done" may suggest otherwise.
        loadStep(kTag, [&] { m_mum.setPanelText(1, QStringLiteral("Couldn't read ") + doc.FileName + QStringLiteral(": ") + error); });
        loadStep(kTag, [&] {
            m_mum.setPanelText(8, QStringLiteral("No macro file analysed"));
            m_mum.setPanelToolTip(8, QString());
        });
        return false;
    }
    macros.setReadLines(std::move(*lines));

    // A copy of the kept lines for whoever wants to see what the analysis read.
    const QString copy = m_state.programFile(QStringLiteral("macro.txt"));
    QString copyText = macros.lines().join(QStringLiteral("\r\n"));
    if (!macros.lines().isEmpty())
        copyText += QStringLiteral("\r\n");
    if (!TextFile::write(copy, copyText, &error))
        m_state.recordError(QString::fromLatin1(kTag), copy + QStringLiteral(": ") + error);
    return true;
}

void Editor::analyseSavedMacroFile()
{
    m_state.macroList.SkipMacroLine = 0;
    if (GetEachLineFromMacroFile())
        ExtractMacrosAndTitles();
}

void Editor::ExtractMacrosAndTitles()
{
    MacroListState& m = m_state.macroList;
    const QString& name = document(DocKind::Macro).FileName;
    skipOnError([&] { m.MacroHeadings = QStringList{QString(), kAll}; });
    skipOnError([&] {
        m_mum.setPanelText(1, QStringLiteral("Analysing ") + name + QStringLiteral(" for macros and sub-headings. Please wait ..."));
    });
    QString lastName;
    // Analysed again from the lines as read; the chooser and the lists follow the model.
    skipOnError([&] { lastName = macros.analyse(); });
    skipOnError([&] {
        if (!lastName.isNull())
            m.ExtractedMacroName = lastName;
        m.MacroHeadings += macros.headings();
    });
    skipOnError([&] { m_mum.setPanelText(1, QStringLiteral("Done")); });
    int count = 0;
    skipOnError([&] { count = SelectAllHeading(); });
    skipOnError([&] {
        m_mum.setPanelToolTip(8, QStringLiteral("Contains %1 macros and %2 macro headings").arg(count).arg(m.MacroHeadings.size() - 2));
    });
}

int Editor::SelectAllHeading()
{
    MacroListState& m = m_state.macroList;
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
    return count;
}

void Editor::showHeadingHint()
{
    if (m_mum.panelText(1) != kHeadingHint)
        m_mum.setPanelText(1, kHeadingHint);
}

void Editor::Combo1_Click()
{
    MacroListState& m = m_state.macroList;
    skipOnError([&] {
        // The splitter may have left its sizing pointer on the panel.
        if (FrameMacros->cursor().shape() == Qt::SizeHorCursor)
            FrameMacros->setCursor(Qt::ArrowCursor);
    });
    skipOnError([&] { showHeadingHint(); });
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

void Editor::Combo1_GotFocus()
{
    skipOnError([&] {
        FrameMacros->setCursor(Qt::ArrowCursor);
        Combo1->setCursor(Qt::ArrowCursor);
    });
    skipOnError([&] { showHeadingHint(); });
}

void Editor::Combo1_Scroll()
{
    skipOnError([&] { showHeadingHint(); });
}

void Editor::ShowMacroKeys()
{
    static const char* const kTag = "ShowMacroKeys";
    const MacroListState& m = m_state.macroList;
    int found = -1;
    loadStep(kTag, [&] { found = MacroFile::definitionLine(macros.lines(), m.SelectedMacro); });
    if (found < 0)
        return;
    const QString line = macros.lines()[found];
    loadStep(kTag, [&] { m_mum.setPanelText(1, line); });
    const bool macroFileShown = selectedTab() == 2 || action(QStringLiteral("mnuViewTileVertically"))->isChecked();
    if (!macroFileShown)
        return;
    loadStep(kTag, [&] {
        // The whole line only: a definition's text inside another line ("=SPC" in "fire=SPC") is not it.
        const int at = MacroFile::definitionInText(MacroText->Text(), line);
        if (at < 0)
            return;
        MacroText->setSelStart(at);
        MacroText->setSelLength(int(line.size()));
    });
    loadStep(kTag, [&] {
        EditorDocument& doc = document(DocKind::Macro);
        doc.SelLength = MacroText->SelLength();
        doc.InsertPos = MacroText->SelStart();
    });
}

void Editor::rebuildMacroList()
{
    static const char* const kTag = "ED_mnuEditUpdateMacros_Click";
    const qint16 ignoring = documents.IgnoreTextChange;
    documents.IgnoreTextChange = 1;
    loadStep(kTag, [&] {
        if (!action(QStringLiteral("mnuViewMacros"))->isChecked())
            mnuViewMacros_Click();
    });
    loadStep(kTag, [&] { update(); });
    ClearAllForNewMacroFile();
    loadStep(kTag, [&] { m_mum.setPanelText(8, document(DocKind::Macro).FileName); });
    analyseSavedMacroFile();
    // A save that runs this command keeps its own guard.
    documents.IgnoreTextChange = ignoring;
}

void Editor::mnuEditUpdateMacros_Click()
{
    static const char* const kTag = "ED_mnuEditUpdateMacros_Click";
    const EditorDocument& doc = document(DocKind::Macro);
    bool goOn = false;
    loadStep(kTag, [&] {
        // A saved file emptied of its macros rebuilds too, or the deleted macros would stay listed.
        goOn = MacroText->Text().contains(u'=') || (doc.FileState == 0 && QFileInfo::exists(doc.FilePath));
    });
    if (!goOn)
        return;
    loadStep(kTag, [&] {
        if (selectedTab() != 2)
            selectTab(2);
    });
    if (doc.FileState == 1) {
        const Prompts::Answer answer = m_prompts.message(
            doc.FileName + QStringLiteral(" has changed and isn't saved. You must save it if you want to update your "
                                          "macros list. Shall I go ahead and save it?"),
            Prompts::YesNo, Prompts::Question, QStringLiteral(" Save ") + doc.FileName + QStringLiteral(" now?"));
        if (answer == Prompts::Yes)
            loadStep(kTag, [&] {
                selectTab(2);
                mnuFileSave_Click();
            });
        if (answer != Prompts::Yes || doc.FileState == 1) {
            m_prompts.message(doc.FileName + QStringLiteral(" wasn't saved, so I won't continue to update your macros list."),
                              Prompts::OKOnly, Prompts::Exclamation, QStringLiteral("File not saved"));
            return;
        }
    }
    m_state.changeFlags.MacroListChanged = 1;
    rebuildMacroList();
}
