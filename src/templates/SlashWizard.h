#pragma once

#include "templates/PagedToolWindow.h"

// The slash-modifier tutorial: eleven pages on what /T, /N, /H, /P and /R, /U /M /D and /I /O do, and on
// when keys repeat, each with its example statements. It only turns pages.
class SlashWizard : public PagedToolWindow {
    Q_OBJECT
public:
    static constexpr int kPages = 11;
    // Finish closes from any page.
    static constexpr PagingRules kPaging{kPages, 0};

    explicit SlashWizard(AppState& state);
    // The Wizards item: loads the tutorial when needed and shows it in front; a shown one keeps its page.
    static SlashWizard* showTutorial(AppState& state);
};
