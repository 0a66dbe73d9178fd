#include "composer/FindButton.h"

#include "composer/ComposerEditor.h"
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
    if (n == 0)
        return -1;
    const bool whole = wholeWordHead(head);
    const int length = int(text.size());
    for (qsizetype from = 0;;) {
        const qsizetype at = text.indexOf(head, from, Qt::CaseInsensitive);
        if (at < 0)
            return -1;
        if (!whole || ((at == 0 || !isWordChar(text[at - 1])) && (at + n >= length || !isWordChar(text[at + n]))))
            return int(at);
        from = at + 1;
    }
}

qint16 FindButton(ComposerEditor& editor, const QString& Head, qint16 AlwaysInsert)
{
    const QString text = editor.text(kJoystickTab);
    if (text.isEmpty() || AlwaysInsert == 1)
        return 1;
    if (editor.selectedTab() != kJoystickTab)
        editor.selectTab(kJoystickTab);
    const int remembered = editor.insertPos(kJoystickTab);
    editor.setInsertPos(kJoystickTab, 0);
    qint16 InsertNeeded = 1;
    if (const int found = findHead(text, Head); found < 0) {
        editor.setInsertPos(kJoystickTab, remembered);
        editor.setSelStart(kJoystickTab, remembered);
    } else {
        editor.setSelStart(kJoystickTab, found + int(Head.size()));
        editor.setInsertPos(kJoystickTab, editor.selStart(kJoystickTab));
        editor.setSavedSelLength(kJoystickTab, 0);
        InsertNeeded = 0;
    }
    editor.FocusEditorText();
    return InsertNeeded;
}

void playInsertion(ComposerEditor& editor, AppState& state, const InsertionPlan& plan, const QString& tag)
{
    // Each step goes on after a failed one, so the insertion is always closed.
    const auto step = [&](const std::function<void()>& f) { state.runStep(tag, f); };
    step([&] { editor.BeginColInsert(); });
    if (plan.lineStart)
        step([&] { editor.CheckAtLineBeginning(); });
    if (state.colours.InsertWithColour == 0) {
        step([&] { editor.InsertBlackText(plan.text); });
    } else {
        bool first = true;
        for (const InsertionPiece& piece : plan.pieces) {
            step([&] {
                QString text = piece.text;
                const qint32 colour = tokenColour(state.colours, piece.token);
                if (first && plan.leadingBlank)
                    editor.AddSpaceToColouredText(text);
                switch (piece.method) {
                case PieceMethod::Coloured:
                    editor.InsertColouredString(text, colour);
                    break;
                case PieceMethod::ColouredNoSpace:
                    editor.InsertColouredStringNoSpace(text, colour);
                    break;
                case PieceMethod::Black:
                    editor.InsertBlackText(text);
                    break;
                }
            });
            first = false;
        }
    }
    if (plan.lineEnd)
        step([&] { editor.InsertCarriageReturn(); });
    step([&] { editor.EndColInsert(); });
}

} // namespace Composer
