#pragma once

// How the macro list meets the joystick file, without a window: where a double-clicked macro's name
// goes, whether the joystick file uses a macro, and where it first does. Texts have CR LF line ends and
// positions count a line end as two characters, as the document boxes count them. A word is a run of
// letters, digits and "_", as RichTextBox::Find's whole-word option has it; names match in any case.
#include <QSet>
#include <QString>
#include <QStringView>

namespace MacroUse {

// What a double click on a macro does to the joystick file: replace `removeLength` characters at `at`
// by `text`, then put the caret and the saved insertion point at `newInsertPos`.
struct DoubleClickInsertion {
    int at = 0;
    int removeLength = 0;
    QString text;
    int newInsertPos = 0;
};

// A selection is replaced by the name and a blank. Otherwise the name goes in at the saved insertion
// point P: with a blank on both sides unless P is 0 or follows a blank (a line end is not a blank).
// Either way the insertion point moves to where it stood plus the name's length plus 1, so after the
// two-blank form it stands between the name and its trailing blank.
DoubleClickInsertion doubleClickInsertion(QStringView text, int insertPos, int selStart, int selLength,
                                          const QString& name);

// The text a dragged macro carries: the name with a blank on both sides.
QString dragText(const QString& name);

// Whether the joystick file uses the macro: the name stands somewhere as a whole word and is followed
// by a blank or by a CR LF line end, in the text with three blanks added (so a name that ends the text
// counts). A name followed by a tab, a slash, a bracket or any other character does not count there.
bool isUsed(QStringView text, const QString& name);

// The first use of the macro, for selecting it: the name as a whole word followed by a blank; failing
// that, followed by a line end or ending the text. Result: its position, or -1. Only the name is
// selected, so a double click that replaces the selection keeps the line end.
int firstUse(QStringView text, const QString& name);

// Whether there is anything to look for macros in: false for a text of blanks and line ends only.
bool hasContent(QStringView text);

// isUsed for many names over one text. The text is indexed once, so each name costs one look-up: a name
// of word characters among the words followed by a blank or a line end; a name with other characters
// but no blank (such as "Gear-Up") among the ends of the text's blank-separated pieces that stand where
// a whole word may start. Names holding a blank are searched for.
class UsageIndex {
public:
    explicit UsageIndex(const QString& text);
    bool isUsed(const QString& name) const;

private:
    QString m_text;                 // with the three blanks
    QSet<QString> m_usedWords;      // case-folded
    mutable QSet<QString> m_usedEnds; // case-folded; made when a name first needs it
    mutable bool m_usedEndsMade = false;
};

} // namespace MacroUse
