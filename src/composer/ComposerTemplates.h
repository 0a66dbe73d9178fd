#pragma once

#include <QObject>
#include <QString>
#include <QStringList>
#include <array>

class ComposerEditor;
class Document;
class RichText;
class ComposerWindow;
class Prompts;
class QAction;
class QListWidget;
class QMenu;
class QPushButton;
class QWidget;
class RichTextBox;
struct AppState;

namespace Composer {

// The templates of a folder: its ".rtf" files, then its ".txt" files (extensions in any case), leaving out
// hidden ones (a name beginning with a dot) and anything that is not a file, sorted without regard to case.
QStringList templateFileNames(const QString& folder);

} // namespace Composer

// The Composer's templates tab: the templates folder's list, a read-only preview of the chosen template,
// and its inserts into the editor's documents through the scratch box.
class ComposerTemplates : public QObject {
    Q_OBJECT
public:
    ComposerTemplates(ComposerWindow& window, AppState& state, ComposerEditor& editor, Prompts& prompts, QWidget* page);

    // ---- Controls ----
    QListWidget* Templates = nullptr;
    RichTextBox* TemplatesPreview = nullptr;
    std::array<QPushButton*, 3> Command11{}; // 0 "Insert into Joystick file", 1 "Insert into Macro file", 2 "Refresh"
    QAction* mnuJoystick = nullptr;
    QAction* mnuMacrofile = nullptr;
    QAction* mnuQuickie = nullptr;

    int LastTemplateIndex = -1;

    // ---- Handlers ----
    void FillTemplates();
    void Templates_Click();
    // The tab was chosen: its first template is previewed.
    void showFirst();
    void TemplatesPreview_DblClick();
    void Command11_Click(int Index);
    void mnuJoystick_Click();
    void mnuMacrofile_Click();
    void mnuQuickie_Click();
    // Opens the preview's popup menu at a global position.
    void openPopup(const QPoint& globalPos);

private:
    void build(QWidget* page);
    void wire();
    void previewRow(int row);
    // The preview's rich text over the selected document's selection, by the scratch box, with a line end
    // after it when `lineEndAfter`; the length of the preview's plain text.
    int templateTransfer(const RichText& target, bool lineEndAfter);
    // The document of the tab, with its tab selected, ready for a template.
    Document& targetDocument(int tab);
    // The transfer on lines of their own, ended by a line end where the insertion service says so (also at
    // the very end when `button`); the caret after it all, and the buttons' saved point too.
    void transferOnOwnLines(Document& doc, bool button);
    // "Insert into ..." of the buttons: the document's tab, the transfer, caret and saved point after it.
    void insertInto(int tab);
    // The popup's inserts and the double click: the caret after the template, the saved point untouched.
    void insertAtSelection(int tab);
    void updateCommands();
    bool previewEmpty() const;

    // The template whose refusal the preview showed last: the load's preview and the tab's first preview
    // come one after the other, and a refusal is said once. Cleared by any other preview and by Refresh.
    QString m_refusedPath;

    ComposerWindow& m_window;
    AppState& m_state;
    ComposerEditor& m_editor;
    Prompts& m_prompts;
};
