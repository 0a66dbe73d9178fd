#pragma once

#include "preferences/ListTabs.h"

#include <QObject>

#include <optional>
#include <vector>

class Preferences;
class QLabel;
class QListWidget;
class QPushButton;
class QWidget;
class TextBox;

// A Browse of the dialog: the Open dialog the tabs share, with a filter, a program chooser when `programs`.
// Nothing chosen on a cancel; a failure when the path chosen could not be kept in the settings file.
struct Browsed {
    std::optional<QString> path;
    StepResult result;
};
Browsed browseForFile(Preferences& dialog, const QString& filter, bool programs = false);

// What the Games and Favourites tabs have in common: a list of names in a frame on the left, rows of a
// caption, a box and a button on the right, the selection that shows an entry in the boxes, the file
// Browses into the selected entry and the removal.
class ListPage : public QObject {
    Q_OBJECT
public:
    ListPage(Preferences& dialog, ListModel& model, QWidget* page);

    ListModel& model() const { return m_model; }

    // The tab shown: filled when the list has entries, else cleared.
    void showTab();
    // The name box, which the tab's selection gives the focus when it can take it.
    TextBox* nameBox() const { return m_boxes.front(); }

protected:
    // The tab's filling and clearing (UpdateGamesControls, DisableFavouritesControls ...).
    virtual void fill() = 0;
    virtual void clear() = 0;

    // The frame with the list, on the left of the page.
    QListWidget* buildList(const char* frameCaption, const char* listName);
    // A row's caption, box and button; the row's top in twips. The boxes are made in the order of the
    // entry's fields, the name's first.
    QLabel* rowCaption(const char* caption, int top);
    TextBox* rowBox(const char* name, int top, bool readOnly);
    QPushButton* rowButton(const char* name, const char* caption, int top);

    // The list lines from the names, none selected, while the tab is being filled.
    void fillLines();
    // Line 0 selected, and the selection's handler run even when it already was.
    void selectFirst();
    // The selection's first steps: false when the list has no lines, else the boxes show the entry.
    bool selectLine();
    // The boxes show the selected entry's fields; each box's change handler runs as for a typed text.
    void showEntry();
    // The line of the selected entry shows its name.
    void showName(const QString& name);
    // The Open dialog for a file of the selected entry, from the folder of the user's files; the choice
    // goes into `field` and its box, then the section is written. Cancel changes and writes nothing.
    StepResult browseFile(const QString& filter, int field);
    // Asks, then removes the selected entry and shows the tab again.
    void removeAsked(const char* tag);
    void record(const char* tag, const StepResult& result);

    Preferences& m_dialog;
    ListModel& m_model;
    QWidget* m_page;
    QListWidget* m_list = nullptr;
    std::vector<TextBox*> m_boxes; // by field
    // 1 while the tab is filled or cleared by the dialog (shared with the other list tab).
    qint16& IgnoreListChange;
};
