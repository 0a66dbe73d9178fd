#include "platform/DesktopOpener.h"

#include <QDesktopServices>
#include <QRegularExpression>
#include <QUrl>

bool QtDesktopOpener::open(const QString& pathOrAddress)
{
    if (pathOrAddress.isEmpty())
        return false;
    // Only a real scheme makes an address; anything else is a file of this machine, so a file name
    // never turns into a command or a remote address.
    static const QRegularExpression scheme(QStringLiteral("^(https?|mailto|ftp):"), QRegularExpression::CaseInsensitiveOption);
    const QUrl url = scheme.match(pathOrAddress).hasMatch() ? QUrl(pathOrAddress) : QUrl::fromLocalFile(pathOrAddress);
    return url.isValid() && QDesktopServices::openUrl(url);
}
