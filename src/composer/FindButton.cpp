/*
 * Decides whether a statement head is already in the joystick text and, if so, moves the caret and
 * the saved insertion point behind it; a separate routine writes an insertion plan into a
 * document. FindButton relies on findHead for the position, and findHead on wholeWordHead for how
 * strict the match must be. playInsertion does not search: it writes wherever the document's
 * insertion point stands, so a search has to come before it.
 */
#include "composer/FindButton.h"

#include "composer/ComposerEditor.h"
#include "document/DocumentSet.h"
#include "document/InsertionService.h"
#include "settings/AppState.h"

namespace Composer {

namespace {

constexpr int kJoystickTab = 1;

bool isWordChar(QChar c) { return c.isLetterOrNumber() || c == u'_'; }

} // namespace

bool wholeWordHead(const QString& head)
{
    for (const char* k : kWholeWordKeywords)
        if (head.contains(QLatin1String(k), Qt::CaseSensitive))
            return true;
    return false;
}

int findHead(const QString& text, const QString& head)
{
    const int n = int(head.size());
    // An empty head would match at position 0, so it is reported as not there.
    if (n == 0)
        return -1;
    const bool whole = wholeWordHead(head);
    const int length = int(text.size());
    for (qsizetype from = 0;;) {
        const qsizetype at = text.indexOf(head, from, Qt::CaseInsensitive);
        if (at < 0)
            return -1;
        // The characters on both sides must not be word characters, and the text's ends count as
        // borders. With the head "RNG 1", the text "RNG 12" is refused because "2" follows the
        // match.
        if (!whole || ((at == 0 || !isWordChar(text[at - 1])) && (at + n >= length || !isWordChar(text[at + n]))))
            return int(at);
        // A refused match moves the search on by one character only, so an overlapping candidate
        // is still tried.
        from = at + 1;
    }
}

qint16 FindButton(DocumentSet& documents, ComposerEditor& editor, const QString& Head, qint16 AlwaysInsert,
                  WhenMissing missing)
{
    Document& joystick = documents[DocKind::Joystick];
    RichText& box = joystick.text();
    const QString text = box.Text();
    // This exit comes before the tab, the caret or the focus is touched, so a forced insertion
    // leaves the editor as it was.
    if (text.isEmpty() || AlwaysInsert == 1)
        return 1;
    if (editor.selectedTab() != kJoystickTab)
        editor.selectTab(kJoystickTab);
    const int remembered = joystick.insertPos();
    joystick.setInsertPos(0);
    qint16 InsertNeeded = 1;
    if (const int found = findHead(text, Head); found < 0) {
        joystick.setInsertPos(remembered);
        box.setSelStart(remembered);
    } else {
        // The caret goes first, because the saved insertion point is then read back from the box;
        // this keeps the two equal.
        box.setSelStart(found + int(Head.size()));
        joystick.setInsertPos(box.SelStart());
        joystick.setSelLength(0);
        InsertNeeded = 0;
    }
    if (InsertNeeded == 0 || missing == WhenMissing::FocusDocument)
        editor.FocusEditorText();
    return InsertNeeded;
}

void playInsertion(InsertionService& insertion, Document& document, const ColourScheme& colours,
                   const InsertionPlan& plan)
{
    insertion.BeginColInsert(document);
    insertion.placeToolText(document, plan.lineStart ? ToolText::LineStart : ToolText::AtCaret);
    // Without colour the whole plan.text goes in at once, and neither the pieces nor leadingBlank
    // are looked at. The text and the joined pieces therefore have to say the same thing.
    if (colours.InsertWithColour == 0) {
        insertion.InsertBlackText(document, plan.text);
    } else {
        bool first = true;
        for (const InsertionPiece& piece : plan.pieces) {
            QString text = piece.text;
            const qint32 colour = tokenColour(colours, piece.token);
            // Only the first piece may get the blank; the later ones continue the same statement.
            // The call changes its argument, which is why the piece's text was copied.
            if (first && plan.leadingBlank)
                insertion.AddSpaceToColouredText(document, text);
            switch (piece.method) {
            case PieceMethod::Coloured:
                insertion.InsertColouredString(document, text, colour);
                break;
            case PieceMethod::ColouredNoSpace:
                insertion.InsertColouredStringNoSpace(document, text, colour);
                break;
            case PieceMethod::Black:
                insertion.InsertBlackText(document, text);
                break;
            }
            first = false;
        }
    }
    insertion.endToolText(document, plan.lineEnd);
    insertion.EndColInsert(document);
}

} // namespace Composer
