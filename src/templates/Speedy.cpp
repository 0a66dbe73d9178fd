/*
 * Lays out a compact tool window for writing macro files: three tabs with an OK button below them.
 * The constructor passes kButtons to the base class, then takes the buttons in Command1 and the
 * parts of composer and spreads them over the tab pages, so its own work is mostly placing. The
 * call to loaded() ends the constructor, when each control has its place. After that the class
 * itself reacts to one thing, the change of tab.
 */
#include "templates/Speedy.h"

#include "platform/Twips.h"
#include "templates/MacroLineComposer.h"

#include <QFrame>
#include <QGridLayout>
#include <QLabel>
#include <QListWidget>
#include <QPushButton>
#include <QTabWidget>
#include <QVBoxLayout>

namespace {

using Action = MacroToolWindow::Action;
namespace C = EditorCommands;

// The first number of a row is the index the constructor uses in Command1, so a row that changes
// its number changes its place in the window. The constructor does not place 4, 5 and 6 itself.
constexpr MacroToolWindow::Button kButtons[] = {
    {0, Action::Close, {}, nullptr, nullptr, QStyle::SP_CustomBase, "OK"},
    {1, Action::Command, C::mnuFileNewMacro, "New macro file please", "document-new", QStyle::SP_FileIcon},
    {2, Action::Title, {}, "Insert a title please", "insert-text", QStyle::SP_FileDialogDetailedView},
    {3, Action::Command, C::mnuInsertHeading, "Insert heading", "format-justify-left", QStyle::SP_FileDialogListView},
    {4, Action::Composer},
    {5, Action::Composer},
    {6, Action::Command, C::mnuInsertRAW},
    {7, Action::SaveMacroFile, C::mnuFileSave, "Save the macro file I've just created", "document-save",
     QStyle::SP_DialogSaveButton},
    {8, Action::Command, C::mnuEditUpdateMacros, "Transfer these macros I created into the Editor's macro list",
     "view-refresh", QStyle::SP_BrowserReload},
};

} // namespace

Speedy::Speedy(AppState& state, Editor& editor, TitleEditor& titleEditor)
    : MacroToolWindow(state, editor, titleEditor,
                      {ToolWindow::Speedy, "Speedy - for fast macro files", 4620, 3870, 90}, kButtons, true)
{
    setObjectName(QStringLiteral("Speedy"));
    SSTab1 = new QTabWidget(this);
    SSTab1->setObjectName(QStringLiteral("SSTab1"));
    Twips::placeTwips(SSTab1, 75, 75, 4470, 3180);

    // The toolbox: a picture button and its label a row, the update apart under a line.
    auto* toolbox = new QWidget;
    auto* grid = new QGridLayout(toolbox);
    grid->setVerticalSpacing(2);
    const std::pair<int, const char*> rows[] = {
        {1, "Create new macro file"}, {7, "Save macro file"}, {2, "Insert a title "}};
    int row = 0;
    for (const auto& [index, caption] : rows) {
        grid->addWidget(Command1[size_t(index)], row, 0);
        grid->addWidget(wrappedLabel(caption, toolbox), row++, 1);
    }
    auto* line = new QFrame(toolbox);
    line->setFrameShape(QFrame::HLine);
    line->setFrameShadow(QFrame::Sunken);
    grid->addWidget(line, row++, 0, 1, 2);
    // Two rows high, because two labels stand beside it: the button fills rows 4 and 5 of the
    // first column, the labels one row each of the second.
    grid->addWidget(Command1[8], row, 0, 2, 1, Qt::AlignTop);
    grid->addWidget(wrappedLabel("Update macros", toolbox), row++, 1);
    grid->addWidget(wrappedLabel("(Use this later - not now!)", toolbox), row++, 1);
    grid->setColumnStretch(1, 1);
    // By now row is 6: three picture rows, the line and two labels used 0 to 5. The empty row 6
    // takes the spare height, so the rows above stay together at the top.
    grid->setRowStretch(row, 1);

    auto* headings = new QWidget;
    auto* headingColumn = new QVBoxLayout(headings);
    headingColumn->addWidget(wrappedLabel("Click on the Insert Heading button or select a heading from the list and double "
                                   "click it to create it.",
                                   headings));
    headingColumn->addLayout(pictureRow(Command1[3], "Insert macro heading", headings));
    headingColumn->addWidget(composer->List1, 1);

    auto* macros = new QWidget;
    auto* macroColumn = new QVBoxLayout(macros);
    macroColumn->addWidget(composer->macroPanel);
    macroColumn->addStretch();

    // The order of these three calls numbers the tabs. kCreateMacroTab is 2, so the macro page has
    // to stay the third.
    SSTab1->addTab(toolbox, QStringLiteral("Toolbox"));
    SSTab1->addTab(headings, QStringLiteral("Macro heading"));
    SSTab1->addTab(macros, QStringLiteral("Create macro"));
    SSTab1->setCurrentIndex(0);
    // Connected after the first tab is chosen, so building the window moves no focus.
    connect(SSTab1, &QTabWidget::currentChanged, this, &Speedy::SSTab1_Click);

    Twips::placeTwips(Command1[0], 3450, 3360, 1095, 375);
    // Enter inserts the macro line whenever it can.
    composer->makeInsertDefault();
    loaded();
}

Speedy* Speedy::showSpeedy(AppState& state, Editor& editor, TitleEditor& titleEditor)
{
    return showTool<Speedy>(state, ToolWindow::Speedy, [&] { return new Speedy(state, editor, titleEditor); });
}

void Speedy::SSTab1_Click(int tab)
{
    if (tab == kCreateMacroTab)
        composer->focusName();
}
