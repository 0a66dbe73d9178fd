#pragma once

#include <QDate>
#include <QString>

class PrintJob;
class RichTextBox;
struct LastError;

// Printing a document under its header, and the edit commands that follow the selection and the
// clipboard. Both run without the editor window.

// "Date printed: " and the date in the system's short form.
QString datePrintedLine(const QDate& date);
// Prints the header (an empty line, the caption and the date line in bold, an empty line) and then the
// box's text with one-inch margins, and ends the job. False when the printer failed; the failure is
// recorded in `error` (under `tag` when the header failed) and the job is ended.
bool printWithHeader(RichTextBox& box, PrintJob& job, const QString& caption, const QDate& date, LastError& error,
                     const QString& tag);

// The controls that the edit-command state enables: a toolbar button (1-based; 0 none) and a menu
// item, following either the selected text or the clipboard's plain text.
enum class EditSource { Selection, Clipboard };
struct EditCommandControl {
    int toolbarButton;
    const char* menuName;
    EditSource source;
};
inline constexpr EditCommandControl kEditCommandControls[] = {
    {7, "mnuEditCut", EditSource::Selection},
    {8, "mnuEditCopy", EditSource::Selection},
    {0, "mnuEditDelete", EditSource::Selection},
    {9, "mnuEditPaste", EditSource::Clipboard},
};
// Whether a control of that source is enabled: there is selected text, or text on the clipboard.
inline bool editCommandEnabled(EditSource source, const QString& selectedText, const QString& clipboardText)
{
    return !(source == EditSource::Selection ? selectedText : clipboardText).isEmpty();
}
