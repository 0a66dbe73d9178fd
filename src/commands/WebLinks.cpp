/*
 * Turns a web-link item into something to open. lineOfItem gives the item's line, which indexes
 * the addresses from readWebsiteAddresses or builtInAddresses, and targetOf then decides what that
 * address may open. Nothing is kept between calls.
 */
#include "commands/WebLinks.h"

#include "platform/files/DiskFile.h"
#include "platform/files/TextFile.h"

#include <QStringList>
#include <QUrl>

namespace WebLinks {

int lineOfItem(int index)
{
    for (int line = 0; line < kLinkCount; ++line)
        if (kItems[static_cast<size_t>(line)] == index)
            return line;
    return -1;
}

Addresses builtInAddresses()
{
    Addresses out;
    for (int i = 0; i < kLinkCount; ++i)
        out[static_cast<size_t>(i)] = QLatin1String(kBuiltIn[static_cast<size_t>(i)]);
    return out;
}

std::optional<Addresses> readWebsiteAddresses(const QString& path, QString* why)
{
    const std::optional<QByteArray> bytes = DiskFile::readBytes(path, DiskFile::FileKind::HelpPage, why);
    if (!bytes)
        return std::nullopt;
    // The steps below look for CRLF alone, so the line ends are brought to that form first.
    QString whole = TextFile::toCrLf(TextFile::decodeUtf8Or1252(*bytes));
    // A byte-order mark written by an editor is not part of the first address.
    if (whole.startsWith(QChar(0xFEFF)))
        whole.remove(0, 1);
    // A final line end closes the last line; it does not start another.
    if (whole.endsWith(QLatin1String("\r\n")))
        whole.chop(2);
    // An empty file counts as read: its addresses are empty and targetOf gives Nothing for them,
    // unlike the empty optional of a failed read.
    Addresses out;
    if (whole.isEmpty())
        return out;
    const QStringList lines = whole.split(QStringLiteral("\r\n"));
    // A blank line keeps its place, so the addresses after it stay with their items.
    for (int i = 0; i < kLinkCount && i < lines.size(); ++i)
        out[static_cast<size_t>(i)] = lines[i];
    return out;
}

Target targetOf(const QString& address)
{
    const QString a = address.trimmed();
    if (a.isEmpty())
        return {};
    if (a.compare(QLatin1String(kHelpWord), Qt::CaseInsensitive) == 0)
        return {Target::HelpTopics, QString()};
    // An address without a scheme, such as a bare host name, is refused, and so is a web scheme
    // with no host behind it.
    const QUrl url(a, QUrl::StrictMode);
    const QString scheme = url.scheme(); // QUrl keeps schemes in lower case
    if (url.isValid() && (scheme == QLatin1String("http") || scheme == QLatin1String("https")) && !url.host().isEmpty())
        return {Target::WebPage, a};
    return {Target::Refused, a};
}

QString missingFileText(const QString& path)
{
    return QStringLiteral("I couldn't find the file ") + path
        + QStringLiteral(", which contains the location of the Tarvik Two Pro website (URL) and other sites listed in "
                         "this menu. You need to create a text file for it, containing these URLs. In the meanwhile, "
                         "I'll try connecting you to the default site.");
}

QString unreadableFileText(const QString& path, const QString& why)
{
    return QStringLiteral("I couldn't read the file ") + path + QStringLiteral(" (") + why
        + QStringLiteral("), which contains the location of the Tarvik Two Pro website (URL) and other sites listed in "
                         "this menu. In the meanwhile, I'll try connecting you to the default site.");
}

} // namespace WebLinks
