/*
 * Holds what the list pages have in common: building the list and its rows, moving entries between
 * model and widgets, and browsing or removing for the selected entry. A derived page supplies the
 * model and its own fill and clear, and showTab picks between them by the number of entries. Boxes
 * are kept in the order they are built, and that position doubles as the field number in the
 * model.
 */
#include "preferences/ListPage.h"

#include "platform/Prompts.h"
#include "platform/TextBox.h"
#include "platform/Twips.h"
#include "preferences/Preferences.h"
#include "settings/AppState.h"

#include <QGroupBox>
#include <QLabel>
#include <QListWidget>
#include <QPushButton>
#include <QSignalBlocker>

namespace {

// The columns of the rows right of the list, in twips.
constexpr int kCaptionLeft = 3000;
// The columns leave small gaps: captions end at 4230 before the boxes at 4290, and boxes end at
// 6510 before the buttons at 6600.
constexpr int kCaptionWidth = 1230;
constexpr int kBoxLeft = 4290;
constexpr int kBoxWidth = 2220;
constexpr int kButtonLeft = 6600;
constexpr int kButtonWidth = 1215;
constexpr int kRowHeight = 330;

} // namespace

// Callers need to test the path alone: it is unset both after a cancel and for a path that cannot
// be stored. In the second case the result tells why. The starting folder is left to the caller.
Browsed browseForFile(Preferences& dialog, const QString& filter, bool programs)
{
    Prompts::FileDialog& d = dialog.FileStuff;
    d.filter = filter;
    d.programs = programs;
    Browsed b;
    b.path = dialog.prompts().openFile(d);
    // Kept as chosen, case and all; a line break could not be written to the settings file.
    if (b.path) {
        b.result = storablePath(*b.path);
        if (!b.result)
            b.path.reset();
    }
    return b;
}

ListPage::ListPage(Preferences& dialog, ListModel& model, QWidget* page)
    : QObject(page), m_dialog(dialog), m_model(model), m_page(page), IgnoreListChange(dialog.lists.IgnoreListChange)
{
}

void ListPage::showTab()
{
    if (m_model.count() != 0)
        fill();
    else
        clear();
}

QListWidget* ListPage::buildList(const char* frameCaption, const char* listName)
{
    auto* frame = new QGroupBox(QString::fromLatin1(frameCaption), m_page);
    frame->setGeometry(Twips::rect(120, 60, 2760, 3300));
    m_list = new QListWidget(frame);
    m_list->setObjectName(QLatin1String(listName));
    m_list->setGeometry(Twips::rect(120, 300, 2520, 2880));
    return m_list;
}

QLabel* ListPage::rowCaption(const char* caption, int top)
{
    // Two lines where the caption is longer than its column, centred on the row's box.
    auto* l = new QLabel(QString::fromLatin1(caption), m_page);
    l->setWordWrap(true);
    l->setAlignment(Qt::AlignLeft | Qt::AlignVCenter);
    // Shares its middle with the box: for a top of 240 the caption runs from 135 to 675 and the
    // box from 240 to 570, both centred on 405.
    l->setGeometry(Twips::rect(kCaptionLeft, top - 105, kCaptionWidth, 540));
    return l;
}

TextBox* ListPage::rowBox(const char* name, int top, bool readOnly)
{
    auto* box = new TextBox(m_page);
    box->setObjectName(QLatin1String(name));
    box->setGeometry(Twips::rect(kBoxLeft, top, kBoxWidth, kRowHeight));
    box->setReadOnly(readOnly);
    // The position in this vector is the field number that showEntry and browseFile use, so a page
    // must build its boxes in the model's field order.
    m_boxes.push_back(box);
    return box;
}

QPushButton* ListPage::rowButton(const char* name, const char* caption, int top)
{
    auto* b = new QPushButton(QString::fromLatin1(caption), m_page);
    b->setObjectName(QLatin1String(name));
    b->setAutoDefault(false);
    b->setGeometry(Twips::rect(kButtonLeft, top, kButtonWidth, kRowHeight));
    return b;
}

void ListPage::fillLines()
{
    {
        // Refilling would otherwise report row changes while the list and the model do not match
        // yet.
        const QSignalBlocker blocker(m_list);
        m_list->clear();
        m_list->addItems(m_model.names());
    }
    m_list->setEnabled(true);
    m_model.select(0);
}

void ListPage::selectFirst()
{
    {
        // The list signals only a real change of row, so the signal is blocked here and sent by
        // hand below: the page's handler runs exactly once, even if row 0 was current already.
        const QSignalBlocker blocker(m_list);
        m_list->setCurrentRow(0);
    }
    emit m_list->currentRowChanged(0);
}

bool ListPage::selectLine()
{
    // The current row is -1 when no line is current.
    if (!m_model.select(m_list->currentRow()))
        return false;
    showEntry();
    return true;
}

void ListPage::showEntry()
{
    for (std::size_t f = 0; f < m_boxes.size(); ++f)
        m_boxes[f]->setText(m_model.value(int(f)));
}

void ListPage::showName(const QString& name)
{
    // The item is null for an index outside the list, and then no line is renamed.
    if (QListWidgetItem* line = m_list->item(m_dialog.lists.SelectedEntryIndex))
        line->setText(name);
}

StepResult ListPage::browseFile(const QString& filter, int field)
{
    // From the folder of the user's files.
    m_dialog.FileStuff.folder = m_dialog.state().fileLocations.ProgramFilesPath;
    // The folder has to be set before this call, which does not set one itself.
    const Browsed chosen = browseForFile(m_dialog, filter);
    if (!chosen.path)
        return chosen.result;
    m_model.setValue(field, *chosen.path);
    // The field picks the box as well as the model's value, so it must have a box on this page.
    m_boxes[std::size_t(field)]->setText(*chosen.path);
    m_model.save();
    return StepResult();
}

void ListPage::removeAsked(const char* tag)
{
    // Without a line at the selected index there is nothing to ask about. The question names the
    // entry by the text of its line.
    const QListWidgetItem* line = m_list->item(m_dialog.lists.SelectedEntryIndex);
    if (!line)
        return;
    const RemoveQuestion q = removeQuestion(m_model.list(), line->text());
    if (m_dialog.prompts().message(q.text, Prompts::YesNo, Prompts::Question, q.title) != Prompts::Yes)
        return;
    // The page is redrawn after the removal whatever its result. If that was the last entry,
    // showTab clears the page; otherwise it fills it again.
    record(tag, m_model.remove());
    showTab();
}

void ListPage::record(const char* tag, const StepResult& result) { recordHandler(m_dialog.state(), tag, result); }
