#pragma once

#include "templates/MacroToolWindow.h"
#include "templates/PagedWizard.h"

#include <array>

class QFrame;
class QStackedWidget;

// The macro-file wizard: fourteen pages that take a beginner from a new macro file through headings and
// macro lines to the editor's macro list. Its buttons run the editor's own commands; the heading blocks
// and the macro lines it writes itself (MacroLineComposer).
class MacroWizard : public MacroToolWindow {
    Q_OBJECT
public:
    static constexpr int kPages = 14;
    static constexpr int kMacroPage = 12; // the name and keys boxes
    // Finish from the macro page on; there it shows the last page, which it closes.
    static constexpr PagingRules kPaging{kPages, kMacroPage, kMacroPage};

    MacroWizard(AppState& state, Editor& editor, TitleEditor& titleEditor);
    // The editor's Wizards item: loads the wizard when needed and shows it in front, without waiting.
    static MacroWizard* showWizard(AppState& state, Editor& editor, TitleEditor& titleEditor);

    QStackedWidget* pages = nullptr;
    std::array<QFrame*, kPages> MacroWizFrame{};
    std::array<QPushButton*, 4> CommandAll{}; // 0 Finish, 1 Next, 2 Back, 3 Cancel
    PagedWizard* paging = nullptr;

    int CurrentPage() const;

private:
    void buildPages();
    void pageShown(int page);
};
