/*
 * Checks how help contexts and keywords become page names through a folder's help.map, with
 * index.html as the answer when the map gives no usable page. A small map in a temporary folder
 * tests the lookup rules; the shipped help folder is then checked against its own files, and one
 * of its pages is opened by keyword.
 */
#include "platform/HelpViewer.h"
#include "support/TempFolder.h"

#include <QDir>
#include <QFileInfo>
#include <QRegularExpression>
#include <QTextBrowser>
#include <gtest/gtest.h>

namespace {

TEST(HelpViewer, ContextsAndKeywordsFindTheirPagesAndUnknownOnesTheContents)
{
    TempFolder help;
    // Entries 9 and 8 point outside the folder, one by a relative and one by an absolute path.
    help.write("help.map", "[Contexts]\r\n1035=files.html#save\r\n9=../../etc/passwd\r\n8=/etc/passwd\r\n"
                           "[Keywords]\r\nComposer=composer.html\r\n");
    const PageHelpViewer viewer(help.path());
    struct Case {
        QString page;
        const char* expected;
    } cases[] = {
        {viewer.pageForContext(1035), "files.html#save"},
        {viewer.pageForContext(4711), "index.html"},
        {viewer.pageForContext(9), "index.html"}, // a map entry never leaves the help folder
        {viewer.pageForContext(8), "index.html"},
        {viewer.pageForKeyword("composer"), "composer.html"},
        {viewer.pageForKeyword("Nothing"), "index.html"},
        {viewer.pageForKeyword("Contexts]\r\n1035"), "index.html"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(c.page, c.expected);
}

// Every page the shipped map names exists, and every page links only to pages that exist.
TEST(HelpViewer, TheShippedPagesAreComplete)
{
    const QString folder = QStringLiteral(TARVIK_DATA "/help");
    const PageHelpViewer viewer(folder);
    ASSERT_TRUE(QFileInfo::exists(folder + "/index.html"));
    // index.html is also the fallback, so getting it here would mean the context has no usable map
    // entry.
    for (int context : {5, 1005, 1035, 1160, 1360, 1422, 1655, 1700, 2040, 3035, 4200, 5310, 5335, 7021, 9410})
        EXPECT_NE(viewer.pageForContext(context), "index.html") << context;
    // The capture stops at '#', so "files.html#save" gives files.html, and a link within the page,
    // such as "#top", does not match.
    const QRegularExpression link(QStringLiteral("href=\"([^\"#]+)"));
    for (const QString& page : QDir(folder).entryList({"*.html"})) {
        QFile f(folder + "/" + page);
        ASSERT_TRUE(f.open(QIODevice::ReadOnly));
        const QString html = QString::fromUtf8(f.readAll());
        for (auto m = link.globalMatch(html); m.hasNext();) {
            const QString target = m.next().captured(1);
            EXPECT_TRUE(QFileInfo::exists(folder + "/" + target)) << page.toStdString() << " -> " << target.toStdString();
        }
    }
    QFile map(folder + "/help.map");
    ASSERT_TRUE(map.open(QIODevice::ReadOnly));
    for (const QByteArray& line : map.readAll().split('\n')) {
        // "1035=files.html#save\r" becomes files.html; trimming drops the carriage return left by
        // the split at '\n'. Headings and blank lines have no '=', so they come out empty and are
        // skipped.
        const QString page = QString::fromLatin1(line).section('=', 1).section('#', 0, 0).trimmed();
        if (!page.isEmpty()) {
            EXPECT_TRUE(QFileInfo::exists(folder + "/" + page)) << line.constData();
        }
    }
}

TEST(HelpViewer, ShowsThePageInItsWindow)
{
    PageHelpViewer viewer(QStringLiteral(TARVIK_DATA "/help"));
    viewer.showKeyword("Download");
    ASSERT_TRUE(viewer.window());
    EXPECT_TRUE(viewer.window()->isVisible());
    auto* browser = viewer.window()->findChild<QTextBrowser*>();
    ASSERT_TRUE(browser);
    // Only the end is compared, because the source path may include the folder.
    EXPECT_TRUE(browser->source().path().endsWith("download.html"));
    EXPECT_TRUE(browser->toPlainText().contains("Downloading to the controller"));
}

} // namespace
