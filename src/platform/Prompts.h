#pragma once

#include <QColor>
#include <QFont>
#include <QString>
#include <QStringList>
#include <optional>

class QPrinter;
class QWidget;

// Every message box, input box and common dialog the program shows goes through this interface, so
// that each flow can be tested with scripted answers.
class Prompts {
public:
    // Buttons and icons of a message box, combined as the program's message calls combine them.
    // DefaultButton2, added to a set, makes its second button the default (Enter) instead of the first.
    enum Buttons {
        OKOnly = 0, OKCancel = 1, AbortRetryIgnore = 2, YesNoCancel = 3, YesNo = 4, RetryCancel = 5,
        DefaultButton2 = 256
    };
    static constexpr int kButtonSetMask = 0xF;
    enum Icon { NoIcon = 0, Critical = 16, Question = 32, Exclamation = 48, Information = 64 };
    // The answer of a message box.
    enum Answer { OK = 1, Cancel = 2, Abort = 3, Retry = 4, Ignore = 5, Yes = 6, No = 7 };

    struct FileDialog {
        QString title;       // empty: the system's default title
        QString folder;      // initial folder
        QString fileName;    // initial file name
        QString filter;      // "Joystick files (*.b50)|*.b50|All files (*.*)|*.*" style, as the program writes it
        int filterIndex = 1; // 1-based
        bool overwritePrompt = false;
        // A chooser of a program to run: it opens on a filter of its own, "Programs", which lists the files
        // the user may run whatever their name (with the folders to move between), before `filter`'s entries.
        bool programs = false;
    };

    virtual ~Prompts() = default;

    virtual Answer message(const QString& text, int buttons = OKOnly, int icon = NoIcon, const QString& title = QString()) = 0;
    // The typed text, or nothing when cancelled.
    virtual std::optional<QString> input(const QString& prompt, const QString& title, const QString& def = QString()) = 0;
    // The chosen path, or nothing when cancelled.
    virtual std::optional<QString> openFile(const FileDialog& d) = 0;
    virtual std::optional<QString> saveFile(const FileDialog& d) = 0;
    virtual std::optional<QString> chooseFolder(const QString& title, const QString& folder) = 0;
    virtual std::optional<QColor> chooseColour(const QColor& initial) = 0;
    // With fixedPitchOnly the dialog offers fixed-pitch fonts alone.
    virtual std::optional<QFont> chooseFont(const QFont& initial, bool fixedPitchOnly = false) = 0;
    // Shows the printer dialog for the printer; false when cancelled.
    virtual bool printerSetup(QPrinter& printer) = 0;

    // Turns the program's "Name (*.x)|*.x|..." filter into Qt's list "Name (*.x)", ...: each name shows the
    // patterns it matches, and "*.*" becomes "*", every file, with a dot in its name or not.
    static QStringList qtFilters(const QString& filter);
    // The first filter of a program chooser.
    static QString programsFilter();
};

// The real dialogs. Each belongs to the window it answers: the active modal dialog, else the program's
// active window, else the frame (`setParent`), so that a window manager keeps it above the window that
// opened it, a top-most one included.
class QtPrompts : public Prompts {
public:
    explicit QtPrompts(QWidget* parent = nullptr) : m_parent(parent) {}
    void setParent(QWidget* parent) { m_parent = parent; }
    // Boxes of their own, centred on the screen and owned by no window: for a program whose window stays
    // hidden (a box centred on it would sit in a corner), and a window manager gives them a title bar of
    // their own (twm decorates no window that belongs to another).
    void setOwnerless(bool on) { m_ownerless = on; }
    // The parent the next box or chooser gets.
    QWidget* owner() const;

    Answer message(const QString& text, int buttons, int icon, const QString& title) override;
    std::optional<QString> input(const QString& prompt, const QString& title, const QString& def) override;
    std::optional<QString> openFile(const FileDialog& d) override;
    std::optional<QString> saveFile(const FileDialog& d) override;
    std::optional<QString> chooseFolder(const QString& title, const QString& folder) override;
    std::optional<QColor> chooseColour(const QColor& initial) override;
    std::optional<QFont> chooseFont(const QFont& initial, bool fixedPitchOnly = false) override;
    bool printerSetup(QPrinter& printer) override;

private:
    QWidget* m_parent;
    bool m_ownerless = false;
};
