#pragma once

#include <QString>
#include <array>
#include <optional>

// The Help menu's web links. Their addresses come from Website.txt in the program folder, one a line in
// the order of the items, read anew at every click so that an edit counts at once.
namespace WebLinks {

inline constexpr int kLinkCount = 4;
using Addresses = std::array<QString, kLinkCount>;

// The menu indexes of the web-link items (mnuWebTarvik2), in the order of Website.txt's lines.
inline constexpr std::array<int, kLinkCount> kItems = {0, 2, 3, 4};

// What each item opens while Website.txt is missing. No address of these pages can be vouched for, so
// each opens the help topics, which say where the language and the controllers are documented.
inline constexpr std::array<const char*, kLinkCount> kBuiltIn = {"help", "help", "help", "help"};

// The word that opens the help topics instead of a web page.
inline constexpr const char* kHelpWord = "help";

// The line (0 for the first) of Website.txt that an item's index reads; -1 for an index with none.
int lineOfItem(int index);

// The built-in addresses.
Addresses builtInAddresses();

// One address per item from the file's first lines; an item whose line the file lacks gets an empty
// one, and further lines are ignored. Empty optional when the file cannot be read, the reader's reason in *why.
std::optional<Addresses> readWebsiteAddresses(const QString& path, QString* why = nullptr);

// What an address opens. The file is data, not a command: only a web page or the help topics, never a
// program or a local file.
struct Target {
    enum Kind { Nothing, HelpTopics, WebPage, Refused };
    Kind kind = Nothing;
    QString address; // the address as it will be opened (WebPage), or as read (Refused)
};
Target targetOf(const QString& address);

// The message of a missing Website.txt (its title is "Couldn't find file").
QString missingFileText(const QString& path);
// The message of a Website.txt that stands there but cannot be read, with the reader's reason (its title is
// "Couldn't read file").
QString unreadableFileText(const QString& path, const QString& why);

} // namespace WebLinks
