#include "platform/Prompts.h"

#include "platform/desktop/DesktopKeyboard.h"

#include <QApplication>
#include <QColorDialog>
#include <QComboBox>
#include <QFileDialog>
#include <QFileSystemModel>
#include <QFontDialog>
#include <QInputDialog>
#include <QMessageBox>
#include <QPrintDialog>
#include <QPrinter>
#include <QSortFilterProxyModel>

QStringList Prompts::qtFilters(const QString& filter)
{
    // "Name|pattern;pattern|Name|pattern": Qt wants "Name (pattern pattern)" and matches by what is between
    // the brackets, so the brackets show the patterns themselves, whatever the name held there.
    QStringList out;
    const QStringList parts = filter.split(u'|');
    for (qsizetype i = 0; i + 1 < parts.size(); i += 2) {
        QStringList patterns;
        for (const QString& part : parts[i + 1].split(u';', Qt::SkipEmptyParts)) {
            QString pattern = part.trimmed();
            // Every file: names without a dot too, as most programs on Linux are.
            if (pattern == u"*.*")
                pattern = QStringLiteral("*");
            if (!pattern.isEmpty() && !patterns.contains(pattern))
                patterns << pattern;
        }
        QString name = parts[i].trimmed();
        if (const qsizetype open = name.indexOf(u'('); open >= 0)
            name = name.left(open).trimmed();
        out << QStringLiteral("%1 (%2)").arg(name, patterns.join(u' '));
    }
    return out;
}

QString Prompts::programsFilter() { return QStringLiteral("Programs (*)"); }

QWidget* QtPrompts::owner() const { return m_ownerless ? nullptr : askingWindow(m_parent); }

Prompts::Answer QtPrompts::message(const QString& text, int buttons, int icon, const QString& title)
{
    QMessageBox box(owner());
    // A dialog of no window still belongs to the program's group leader under X; a plain window belongs
    // to none.
    if (m_ownerless)
        box.setWindowFlags((box.windowFlags() & ~Qt::WindowType_Mask) | Qt::Window);
    box.setText(text);
    box.setWindowTitle(title.isEmpty() ? QStringLiteral("Tarvik Two") : title);
    switch (icon) {
    case Critical: box.setIcon(QMessageBox::Critical); break;
    case Question: box.setIcon(QMessageBox::Question); break;
    case Exclamation: box.setIcon(QMessageBox::Warning); break;
    case Information: box.setIcon(QMessageBox::Information); break;
    default: break;
    }
    using B = QMessageBox::StandardButton;
    // The buttons in their order on the box; the first is the default unless DefaultButton2 is added.
    QList<B> order;
    switch (buttons & kButtonSetMask) {
    case OKCancel: order = {B::Ok, B::Cancel}; break;
    case AbortRetryIgnore: order = {B::Abort, B::Retry, B::Ignore}; break;
    case YesNoCancel: order = {B::Yes, B::No, B::Cancel}; break;
    case YesNo: order = {B::Yes, B::No}; break;
    case RetryCancel: order = {B::Retry, B::Cancel}; break;
    default: order = {B::Ok}; break;
    }
    QMessageBox::StandardButtons set;
    for (B b : order)
        set |= b;
    box.setStandardButtons(set);
    const qsizetype defaultIndex = (buttons & DefaultButton2) && order.size() > 1 ? 1 : 0;
    box.setDefaultButton(order[defaultIndex]);
    switch (box.exec()) {
    case B::Ok: return OK;
    case B::Abort: return Abort;
    case B::Retry: return Retry;
    case B::Ignore: return Ignore;
    case B::Yes: return Yes;
    case B::No: return No;
    default: return (buttons & kButtonSetMask) == OKOnly ? OK : Cancel;
    }
}

std::optional<QString> QtPrompts::input(const QString& prompt, const QString& title, const QString& def)
{
    bool ok = false;
    const QString s = QInputDialog::getText(owner(), title, prompt, QLineEdit::Normal, def, &ok);
    if (!ok)
        return std::nullopt;
    return s;
}

namespace {

// Under the "Programs" filter, the files the user may run, whatever their name, and every folder.
class ProgramsOnly : public QSortFilterProxyModel {
public:
    using QSortFilterProxyModel::QSortFilterProxyModel;

    void setOn(bool on)
    {
        if (on == m_on)
            return;
        m_on = on;
        invalidateFilter();
    }

protected:
    bool filterAcceptsRow(int row, const QModelIndex& parent) const override
    {
        if (!m_on)
            return true;
        const auto* files = qobject_cast<const QFileSystemModel*>(sourceModel());
        if (!files)
            return true;
        const QModelIndex index = files->index(row, 0, parent);
        return files->isDir(index) || files->fileInfo(index).isExecutable();
    }

private:
    bool m_on = true;
};

std::optional<QString> runFileDialog(QWidget* parent, const Prompts::FileDialog& d, bool save)
{
    QFileDialog dlg(parent, d.title);
    dlg.setAcceptMode(save ? QFileDialog::AcceptSave : QFileDialog::AcceptOpen);
    dlg.setFileMode(save ? QFileDialog::AnyFile : QFileDialog::ExistingFile);
    if (!save || !d.overwritePrompt)
        dlg.setOption(QFileDialog::DontConfirmOverwrite, true);
    if (!d.folder.isEmpty())
        dlg.setDirectory(d.folder);
    QStringList filters = Prompts::qtFilters(d.filter);
    QString first;
    if (d.filterIndex >= 1 && d.filterIndex <= filters.size())
        first = filters[d.filterIndex - 1];
    if (d.programs) {
        // A name pattern cannot tell a program: the executable bit does, read by a model between the
        // dialog's files and its views, which only Qt's own dialog takes.
        dlg.setOption(QFileDialog::DontUseNativeDialog, true);
        auto* programs = new ProgramsOnly(&dlg);
        dlg.setProxyModel(programs);
        filters.removeAll(Prompts::programsFilter());
        filters.prepend(Prompts::programsFilter());
        first = filters.first();
        QObject::connect(&dlg, &QFileDialog::filterSelected, programs,
                         [programs](const QString& chosen) { programs->setOn(chosen == Prompts::programsFilter()); });
    }
    if (!filters.isEmpty()) {
        dlg.setNameFilters(filters);
        if (!first.isEmpty())
            dlg.selectNameFilter(first);
    }
    if (!d.fileName.isEmpty())
        dlg.selectFile(d.fileName);
    if (dlg.exec() != QDialog::Accepted || dlg.selectedFiles().isEmpty())
        return std::nullopt;
    return dlg.selectedFiles().first();
}

} // namespace

std::optional<QString> QtPrompts::openFile(const FileDialog& d) { return runFileDialog(owner(), d, false); }
std::optional<QString> QtPrompts::saveFile(const FileDialog& d) { return runFileDialog(owner(), d, true); }

std::optional<QString> QtPrompts::chooseFolder(const QString& title, const QString& folder)
{
    const QString s = QFileDialog::getExistingDirectory(owner(), title, folder);
    if (s.isEmpty())
        return std::nullopt;
    return s;
}

std::optional<QColor> QtPrompts::chooseColour(const QColor& initial)
{
    const QColor c = QColorDialog::getColor(initial, owner());
    if (!c.isValid())
        return std::nullopt;
    return c;
}

std::optional<QFont> QtPrompts::chooseFont(const QFont& initial, bool fixedPitchOnly)
{
    QFontDialog dlg(owner());
    if (fixedPitchOnly) {
        dlg.setOption(QFontDialog::MonospacedFonts);
        // The dialog lists its fonts when it is made and reads its options only when it lists them again,
        // as a change of writing system makes it do: without that it would still offer every font.
        if (auto* writingSystems = dlg.findChild<QComboBox*>())
            emit writingSystems->activated(writingSystems->currentIndex());
    }
    dlg.setCurrentFont(initial);
    if (dlg.exec() != QDialog::Accepted)
        return std::nullopt;
    return dlg.selectedFont();
}

bool QtPrompts::printerSetup(QPrinter& printer)
{
    QPrintDialog dlg(&printer, owner());
    return dlg.exec() == QDialog::Accepted;
}
