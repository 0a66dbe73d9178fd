/*
 * Passes what the preferences ask for on to the running editor and its frame window: captions,
 * status text, the autosave timer, refreshes, undo memory and document backgrounds. It keeps no
 * state of its own beyond the two references.
 */
#include "preferences/EditorPreferencesHost.h"

#include "editor/documents/DocumentFiles.h"
#include "editor/window/Editor.h"
#include "editor/surface/DocumentViews.h"
#include "editor/documents/Refreshes.h"
#include "platform/RichTextBox.h"
#include "shell/Mum.h"

#include <QAction>
#include <QTimer>

QWidget* EditorPreferencesHost::frame() const { return &m_frame; }

void EditorPreferencesHost::setPanelText(const QString& text) { m_frame.setPanelText(1, text); }

void EditorPreferencesHost::setGamesCaption(const QString& caption)
{
    if (QAction* games = m_editor.action(QStringLiteral("mnuGames")))
        games->setText(caption);
}

void EditorPreferencesHost::setAutoSaveTimer(bool on)
{
    QTimer* timer = m_editor.files().Timer1;
    // Starting a QTimer that is already running begins its interval again, so a repeated "on"
    // leaves it alone and does not put off the next timeout.
    if (on && !timer->isActive())
        timer->start();
    else if (!on && timer->isActive())
        timer->stop();
}

void EditorPreferencesHost::HardwareHasChanged() { m_editor.refreshes().HardwareHasChanged(); }

void EditorPreferencesHost::DeleteUndosFromMemory() { m_editor.views().DeleteUndosFromMemory(); }

void EditorPreferencesHost::UpdateToolBarOpenSaveTooltips() { m_editor.refreshes().UpdateToolBarOpenSaveTooltips(); }

void EditorPreferencesHost::setDocumentBackground(DocKind kind, const QColor& colour)
{
    // A kind without a box is passed over silently.
    if (RichTextBox* box = m_editor.box(kind))
        box->setBackColor(colour);
}
