#pragma once

#include <QPointer>
#include <QString>

class QTextBrowser;
class QWidget;

// The program's help: its own pages, opened whole, at a help context number or at a keyword.
class HelpViewer {
public:
    virtual ~HelpViewer() = default;
    virtual void showContents() = 0;
    virtual void showContext(int context) = 0;
    virtual void showKeyword(const QString& keyword) = 0;
};

// The help pages of data/help/: index.html and the map help.map, an ini file whose [Contexts] section
// names the page of each context number and whose [Keywords] section the page of each keyword
// ("1035=files.html#save", "Composer=composer.html"). A context or keyword that the map does not name
// opens the contents. The pages show in one small browser window, made when first needed. Asked for while a
// modal dialog is open, the window belongs to that dialog, which would otherwise block it, until the dialog
// closes; then it is the program's own again, where it stood.
class PageHelpViewer : public HelpViewer {
public:
    explicit PageHelpViewer(QString helpFolder);
    ~PageHelpViewer() override;

    void showContents() override;
    void showContext(int context) override;
    void showKeyword(const QString& keyword) override;

    // The page (with any anchor) for a context number or keyword; the contents page when unmapped.
    QString pageForContext(int context) const;
    QString pageForKeyword(const QString& keyword) const;
    QString contentsPage() const;

    QWidget* window() const;

private:
    QString lookUp(const QString& section, const QString& key) const;
    void show(const QString& page);
    // The window made usable beside the modal dialog open now, if any.
    void lendToModalDialog();

    QString m_folder;
    QPointer<QWidget> m_window;
    QTextBrowser* m_browser = nullptr;
};
