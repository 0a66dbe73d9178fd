#include "platform/HelpViewer.h"

#include "platform/desktop/DesktopKeyboard.h"

#include "platform/files/IniFile.h"
#include "platform/LastError.h"
#include "platform/ProcessRunner.h"
#include "platform/files/DiskFile.h"

#include <QApplication>
#include <QDesktopServices>
#include <QEvent>
#include <QFileInfo>
#include <QTextBrowser>
#include <QUrl>
#include <QVBoxLayout>
#include <QWidget>

namespace {

// Watches the dialog that the help window was lent to: when the dialog goes, before its own windows go
// with it, the help window is handed back to whom it belonged before (the program, or a dialog still
// open under this one), where it stood and as visible as it was. A window manager iconifying the dialog
// hides it too (spontaneously); the help window stays lent to it.
class HandBack : public QObject {
public:
    // Made before the help window is lent, so that it knows whose the window was.
    HandBack(QWidget* help, QWidget* dialog)
        : QObject(help), m_help(help), m_dialog(dialog), m_before(help->parentWidget())
    {
        dialog->installEventFilter(this);
    }

    bool eventFilter(QObject* watched, QEvent* event) override
    {
        if (watched == m_dialog && event->type() == QEvent::Hide && !event->spontaneous()) {
            m_dialog->removeEventFilter(this);
            const QRect place = m_help->geometry();
            const bool shown = m_help->isVisible();
            m_help->setParent(m_before, m_help->windowFlags());
            m_help->setGeometry(place);
            // Shown again as the program's own window, it leaves the keyboard to the window the dialog hands
            // it back to (a window manager would give a newly mapped window the keyboard).
            if (shown) {
                m_help->setAttribute(Qt::WA_ShowWithoutActivating, true);
                m_help->show();
                m_help->setAttribute(Qt::WA_ShowWithoutActivating, false);
            }
            deleteLater();
        }
        return false;
    }

private:
    QWidget* m_help;
    QWidget* m_dialog;
    QPointer<QWidget> m_before;
};

// The help window's browser, reading its pages and their pictures through the one reader: a page that is a
// FIFO or a device, or past the bound of a help page, is refused at once and the window says why instead of
// the page. Anything not on the disk (the program's own resources) is read as the browser reads it.
class HelpBrowser : public QTextBrowser {
public:
    using QTextBrowser::QTextBrowser;

    QVariant loadResource(int type, const QUrl& name) override
    {
        const QString path = localPath(name);
        if (path.isEmpty())
            return QTextBrowser::loadResource(type, name);
        const bool picture = type == QTextDocument::ImageResource;
        QString why;
        const std::optional<QByteArray> bytes
            = DiskFile::readBytes(path, picture ? DiskFile::FileKind::Picture : DiskFile::FileKind::HelpPage, &why);
        if (bytes)
            return *bytes;
        if (DiskFile::checkPath(path).kind == DiskFile::PathCheck::Missing)
            return QVariant();
        const QString said = QStringLiteral("I couldn't read the help page ") + path + QStringLiteral(" (") + why + u')';
        logError(QStringLiteral("HelpViewer"), 0, said);
        if (picture)
            return QVariant();
        return QString(QStringLiteral("<html><body><p>") + said.toHtmlEscaped() + QStringLiteral(".</p></body></html>"));
    }

private:
    // The file a page or picture names: resolved against the page shown, else found in the help folder.
    // Empty for what is no file on the disk.
    QString localPath(const QUrl& name) const
    {
        QUrl url = name;
        if (url.isRelative() && source().isValid())
            url = source().resolved(url);
        if (url.scheme() == QLatin1String("qrc") || (!url.isLocalFile() && !url.scheme().isEmpty()))
            return QString();
        QString path = url.isLocalFile() ? url.toLocalFile() : url.path();
        if (path.startsWith(u':'))
            return QString();
        if (QFileInfo(path).isRelative()) {
            for (const QString& folder : searchPaths()) {
                const QString inFolder = ProcessRunner::JoinPath(folder, path);
                if (DiskFile::checkPath(inFolder).kind != DiskFile::PathCheck::Missing)
                    return inFolder;
            }
        }
        return path;
    }
};

} // namespace

PageHelpViewer::PageHelpViewer(QString helpFolder) : m_folder(std::move(helpFolder)) {}

PageHelpViewer::~PageHelpViewer() { delete m_window.data(); }

QString PageHelpViewer::contentsPage() const { return QStringLiteral("index.html"); }

QString PageHelpViewer::lookUp(const QString& section, const QString& key) const
{
    const IniFile map(ProcessRunner::JoinPath(m_folder, QStringLiteral("help.map")));
    const QString page = map.readString(section, key, QString());
    // A page is a file of the help folder; a map entry cannot reach outside it.
    const QString file = page.section(u'#', 0, 0);
    if (page.isEmpty() || file.startsWith(u'.') || ProcessRunner::childPath(m_folder, file).isEmpty())
        return contentsPage();
    return page;
}

QString PageHelpViewer::pageForContext(int context) const
{
    return lookUp(QStringLiteral("Contexts"), QString::number(context));
}

QString PageHelpViewer::pageForKeyword(const QString& keyword) const
{
    const QString key = keyword.trimmed();
    if (key.isEmpty() || key.contains(u'=') || key.contains(u'['))
        return contentsPage();
    return lookUp(QStringLiteral("Keywords"), key);
}

void PageHelpViewer::showContents() { show(contentsPage()); }
void PageHelpViewer::showContext(int context) { show(pageForContext(context)); }
void PageHelpViewer::showKeyword(const QString& keyword) { show(pageForKeyword(keyword)); }

QWidget* PageHelpViewer::window() const { return m_window.data(); }

void PageHelpViewer::show(const QString& page)
{
    if (!m_window) {
        m_window = new QWidget(nullptr, Qt::Window);
        m_window->setAttribute(Qt::WA_DeleteOnClose, false);
        m_window->setWindowTitle(QStringLiteral("Tarvik Two Help"));
        m_window->resize(640, 520);
        auto* layout = new QVBoxLayout(m_window);
        layout->setContentsMargins(0, 0, 0, 0);
        m_browser = new HelpBrowser(m_window);
        m_browser->setSearchPaths({m_folder});
        // Links to the web go to the browser; links between pages stay here.
        m_browser->setOpenLinks(true);
        m_browser->setOpenExternalLinks(true);
        layout->addWidget(m_browser);
    }
    const QString file = page.section(u'#', 0, 0);
    const QString anchor = page.section(u'#', 1);
    const QString path = ProcessRunner::childPath(m_folder, file);
    QUrl url = QUrl::fromLocalFile(path.isEmpty() ? ProcessRunner::JoinPath(m_folder, contentsPage()) : path);
    if (!anchor.isEmpty())
        url.setFragment(anchor);
    m_browser->setSource(url);
    lendToModalDialog();
    showInFront(m_window);
}

void PageHelpViewer::lendToModalDialog()
{
    // A modal dialog blocks every window but its own.
    QWidget* dialog = QApplication::activeModalWidget();
    if (!dialog || dialog == m_window || m_window->parentWidget() == dialog)
        return;
    new HandBack(m_window, dialog);
    const QRect place = m_window->geometry();
    const bool placed = m_window->testAttribute(Qt::WA_WState_Created);
    m_window->setParent(dialog, m_window->windowFlags());
    if (placed)
        m_window->setGeometry(place);
}
