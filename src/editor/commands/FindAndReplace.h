#pragma once

#include "editor/commands/FindLogic.h"
#include "document/DocumentSet.h"

#include <QDialog>
#include <functional>
#include <optional>

class DocumentViews;
class QCheckBox;
class QComboBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QRadioButton;
class QTabWidget;

// The editor's modeless find, replace and go-to-line window. It exists once while loaded
// (WindowOpenFlags::FindAndReplaceLoaded); Cancel hides it with its state, OK, Escape, the close box and
// the editor's unload destroy it. Its controls are public: the Edit menu's commands write into them.
class FindAndReplace : public QDialog {
    Q_OBJECT
public:
    // Searches the views' documents; selecting a tab goes through the views' host (the tab switch).
    explicit FindAndReplace(DocumentViews& views);
    ~FindAndReplace() override;

    QTabWidget* SSTab1 = nullptr;
    // Tab 0 "&Find".
    QLabel* Label1 = nullptr;
    QComboBox* ComboTextFind = nullptr;
    QCheckBox* MatchCaseF = nullptr;
    QCheckBox* WholeWordF = nullptr;
    QRadioButton* OptionJoystickF = nullptr;
    QRadioButton* OptionMacroF = nullptr;
    QPushButton* Command1 = nullptr;
    QPushButton* Command2 = nullptr;
    QCheckBox* Check6 = nullptr;
    // Tab 1 "Re&place".
    QLabel* Label2 = nullptr;
    QComboBox* ComboTextReplaceFind = nullptr;
    QLabel* Label3 = nullptr;
    QComboBox* ComboTextReplaceWith = nullptr;
    QCheckBox* MatchCaseR = nullptr;
    QCheckBox* WholeWordR = nullptr;
    QRadioButton* OptionJoystickR = nullptr;
    QRadioButton* OptionMacroR = nullptr;
    QPushButton* Command3 = nullptr;
    QPushButton* Command4 = nullptr;
    QPushButton* Command5 = nullptr;
    QPushButton* Command6 = nullptr;
    QCheckBox* Check7 = nullptr;
    // Tab 2 "&Go to".
    QLabel* Label4 = nullptr;
    QLineEdit* LineToFind = nullptr;
    QPushButton* Command7 = nullptr;
    QPushButton* Command8 = nullptr;
    QCheckBox* Check8 = nullptr;
    // Below the tabs.
    QPushButton* Command10 = nullptr; // Help
    QPushButton* Command9 = nullptr;  // OK

    // 1 the joystick file, 2 the macro file.
    int TargetDocument = 1;

    // The program writes a find box through this, so that a different text counts as an edit of it
    // (resetting its find button) while the same text does not. Picking a history entry is no edit.
    void writeFindBox(QComboBox* box, const QString& text);

    // Selects a tab as the openers and the user do: the tab switch runs when the tab changes.
    void selectTab(int tab);

    // The handlers.
    void SSTab1_Click(int tab);
    void ComboTextFind_Change();
    void ComboTextReplaceFind_Change();
    void Command1_Click();
    void Command3_Click();
    void Command5_Click();
    // Whether it replaced the match.
    bool ReplaceText();
    void Command6_Click();
    void Command7_Click();
    void Command10_Click();
    void keepOnTop(bool on);

    FindLogic::FindButtons buttons() const { return m_buttons; }

protected:
    void closeEvent(QCloseEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    struct SearchTab;
    SearchTab findTab();
    SearchTab replaceTab();
    void find(const SearchTab& tab);
    std::optional<DocKind> documentOf(const SearchTab& tab) const;
    // Shows the document's "has no text" message when it is empty; true when it is.
    bool reportEmpty(DocKind kind);
    void apply(FindLogic::FindEvent event);
    void showButtons();
    void showLineNumber(DocKind kind, int pos);
    void mirror(QCheckBox* from, QCheckBox* to);
    void addHistory(QComboBox* box, const QString& text, bool allowEmpty);
    // Gives a document the keyboard, bringing the editor's window to the front first: focus in a window
    // that is not active never reaches the keys the user types next.
    void focusDocument(DocKind kind);
    // Unloading: the window is released at once (a hidden one closed by the editor's unload included), so
    // that the next opening starts afresh even before this one is deleted.
    void release();

    DocumentViews& m_views;
    DocumentSet& m_docs;
    FindLogic::FindButtons m_buttons;
    int m_currentTab = 1;
    // The match the Replace tab's last find selected: where, and its text.
    int m_matchStart = -1;
    QString m_matchText;
    DocKind m_matchDocument = DocKind::Joystick;
};
