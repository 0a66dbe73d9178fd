/*
 * Works out which file belongs beside a joystick or macro file, with the caller's locator
 * answering what exists on the disk. Both partner searches take the last three characters of the
 * name to pick the partner extension, and an extension outside the table ends the search. A
 * joystick file may name its macro file in its text, and that name is tried first; both searches
 * then fall back to the same folder and stem. The remaining functions build dialog filters, a
 * message and an absolute command-line path.
 */
#include "editor/documents/FileOpening.h"

#include "platform/ProcessRunner.h"

#include <QDir>
#include <QFileInfo>

namespace FileOpening {

namespace {

QString lastThree(const QString& name)
{
    // A name shorter than three characters comes back whole and so matches no extension of the
    // table.
    return name.right(3);
}

bool isWordChar(QChar c)
{
    return c.isLetterOrNumber() || c == u'_';
}

bool isNameEnd(QChar c)
{
    // A tab is not in this set, so it stays part of a name.
    return c == u' ' || c == u'\r' || c == u'\n';
}

} // namespace

FileKind pairKind(const QString& name)
{
    const QString ext = lastThree(name);
    for (const ExtensionPair& p : kExtensionPairs) {
        if (ext.compare(QLatin1String(p.joystick), Qt::CaseInsensitive) == 0)
            return FileKind::Joystick;
        if (ext.compare(QLatin1String(p.macro), Qt::CaseInsensitive) == 0)
            return FileKind::Macro;
    }
    return FileKind::Unrecognised;
}

QString partnerExtension(const QString& extension)
{
    for (const ExtensionPair& p : kExtensionPairs) {
        if (extension.compare(QLatin1String(p.joystick), Qt::CaseInsensitive) == 0)
            return QString::fromLatin1(p.macro);
        if (extension.compare(QLatin1String(p.macro), Qt::CaseInsensitive) == 0)
            return QString::fromLatin1(p.joystick);
    }
    return QString();
}

bool isMacroFileName(const QString& name)
{
    // Needs a real dot, unlike pairKind(): "notesmdf" is no macro name here, while "a.b.mdf" is,
    // because the last dot counts.
    const qsizetype dot = name.lastIndexOf(u'.');
    if (dot < 0)
        return false;
    const QString ext = name.mid(dot + 1);
    for (const ExtensionPair& p : kExtensionPairs)
        if (ext.compare(QLatin1String(p.macro), Qt::CaseInsensitive) == 0)
            return true;
    return false;
}

QString fileTitle(const QString& path)
{
    return path.mid(path.lastIndexOf(u'/') + 1);
}

MdefStatement lastMdefStatement(const QString& text)
{
    static const QString word = QStringLiteral("MDEF");
    MdefStatement result;
    qsizetype from = -1;
    while (true) {
        const qsizetype p = text.lastIndexOf(word, from, Qt::CaseInsensitive);
        if (p < 0)
            return result;
        const qsizetype end = p + word.size();
        // A letter, digit or '_' on either side rules a hit out, so "MDEFS" and "MY_MDEF" are
        // passed over and the search goes on towards the start.
        const bool startsWord = p == 0 || !isWordChar(text.at(p - 1));
        const bool endsWord = end >= text.size() || !isWordChar(text.at(end));
        if (startsWord && endsWord) {
            result.found = true;
            // Exactly one separator is stepped over; the name runs to the next blank or line end.
            qsizetype pos = std::min<qsizetype>(end + 1, text.size());
            // For "USE MDEF Falcon\r\n" the word is at 4, end is 8, pos 9 and stop 15, which gives
            // "Falcon". A second blank after the word stops the scan at once and leaves the name
            // empty.
            qsizetype stop = pos;
            while (stop < text.size() && !isNameEnd(text.at(stop)))
                ++stop;
            result.insertPos = int(pos);
            result.name = text.mid(pos, stop - pos);
            return result;
        }
        // Going on would pass -1 as the start, which lastIndexOf takes as the end of the text, and
        // the loop would never finish.
        if (p == 0)
            return result;
        from = p - 1;
    }
}

QString mdefCandidatePath(const QString& joystickPath, const QString& name, const QString& partnerExtension)
{
    // A name with ".." anywhere is a mistyped path, not a file of the folder.
    if (name.contains(QStringLiteral("..")) || ProcessRunner::childPath(QString(), name).isEmpty())
        return QString();
    // The folder keeps its trailing slash: "C:/tm/f16.b50" gives "C:/tm/".
    const QString folder = joystickPath.left(joystickPath.size() - fileTitle(joystickPath).size());
    return ProcessRunner::childPath(folder, name + u'.' + partnerExtension);
}

QString sameStemPath(const QString& path, const QString& partnerExtension)
{
    // Counts on a three-character extension at the end; both searches make sure of it by giving up
    // when partnerExtension() returns nothing.
    return path.left(path.size() - 3) + partnerExtension;
}

namespace {

// The last rule of both searches: the file of the same folder and stem.
Partner withSameStem(Partner partner, const QString& path, const QString& ext, const FileLocator& locate)
{
    // The locator's answer is stored, not the path asked for. The partner arrives by value, so an
    // insertPos set earlier survives.
    const QString found = locate(sameStemPath(path, ext));
    if (!found.isEmpty()) {
        partner.source = PartnerSource::SameStem;
        partner.path = found;
    }
    return partner;
}

} // namespace

Partner findMacroPartner(const QString& joystickPath, const QString& joystickText, const FileLocator& locate)
{
    Partner partner;
    const MdefStatement mdef = lastMdefStatement(joystickText);
    // Set ahead of the early returns, so the caller gets the insertion point even when no partner
    // is found.
    partner.insertPos = mdef.insertPos;
    const QString ext = partnerExtension(lastThree(fileTitle(joystickPath)));
    if (ext.isEmpty())
        return partner;
    if (mdef.found) {
        const QString candidate = mdefCandidatePath(joystickPath, mdef.name, ext);
        // A refused name is not looked up; like a named file that is missing, it leads on to the
        // same-stem rule.
        const QString found = candidate.isEmpty() ? QString() : locate(candidate);
        if (!found.isEmpty()) {
            partner.source = PartnerSource::Mdef;
            partner.path = found;
            return partner;
        }
    }
    return withSameStem(partner, joystickPath, ext, locate);
}

Partner findJoystickPartner(const QString& macroPath, const FileLocator& locate)
{
    const QString ext = partnerExtension(lastThree(fileTitle(macroPath)));
    return ext.isEmpty() ? Partner() : withSameStem(Partner(), macroPath, ext, locate);
}

QString absoluteCommandLinePath(const QString& commandLine, const QString& currentFolder)
{
    // An empty name would otherwise resolve to the current folder itself.
    if (commandLine.isEmpty())
        return commandLine;
    return QDir::cleanPath(QDir(currentFolder).absoluteFilePath(commandLine));
}

QString joystickLoadFilter(const QString& e)
{
    // Captions and patterns alternate between '|' signs. With "b50" the first pair reads "Joystick
    // file (*.b50)|*.b50", ahead of the fixed ones.
    return QStringLiteral("Joystick file (*.") + e + QStringLiteral(")|*.") + e
        + QStringLiteral("|F-22 PRO files |*.f22|F-16 FLCS files |*.b50|FCS files |*.adv"
                         "|All Joystick file types (*.f22,*.b50,*.adv) |*.f22;*.b50;*.adv");
}

QString macroLoadFilter(const QString& e)
{
    return QStringLiteral("Macro file (*.") + e + QStringLiteral(")|*.") + e
        + QStringLiteral("|F-22 PRO files |*.m22|F-16 FLCS files |*.m50|FCS files |*.mdf"
                         "|All Macro file types (*.m22,*.m50,*.mdf) |*.m22;*.m50;*.mdf");
}

QString pairOpenFilter(const QString& j, const QString& m)
{
    return QStringLiteral("Thrustmaster files for your hardware |*.") + j + QStringLiteral(";*.") + m
        + QStringLiteral("|Joystick file for your hardware (*.") + j + QStringLiteral(")|*.") + j
        + QStringLiteral("|Macro file for your hardware (*.") + m + QStringLiteral(")|*.") + m
        + QStringLiteral("|All Thrustmaster files |*.f22;*.b50;*.adv;*.m22;*.m50;*.mdf"
                         "|F-22 PRO files |*.f22;*.m22|F-16 FLCS files |*.b50;*.m50|FCS files |*.adv;*.mdf");
}

QString unrecognisedExtensionMessage(const QString& j, const QString& m)
{
    return QStringLiteral("The file you opened isn't recognised as either a .") + j + QStringLiteral(" or a .") + m
        + QStringLiteral(" file. This is probably because you need to set the preferences to display what the "
                         "default extensions you will be using for your hardware. I'll take you there now. And "
                         "don't start on me ... I'm just the computer ... not the programmer.");
}

} // namespace FileOpening
