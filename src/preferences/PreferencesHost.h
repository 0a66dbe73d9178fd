#pragma once

#include "document/DocKind.h"

#include <QColor>
#include <QString>

class QWidget;

// What the preferences do outside their own window: the editor's and the frame's parts they set. The
// editor implements it (EditorPreferencesHost); tests may wrap it to watch the calls.
class PreferencesHost {
public:
    virtual ~PreferencesHost() = default;

    // The window the dialog stands over while it is open.
    virtual QWidget* frame() const = 0;
    // Panel 1 of the frame's status bar.
    virtual void setPanelText(const QString& text) = 0;
    // The caption of the editor's Games menu.
    virtual void setGamesCaption(const QString& caption) = 0;
    // The editor's autosave timer on or off; one already so is left alone, so its minute count goes on.
    virtual void setAutoSaveTimer(bool on) = 0;
    // The editor's routines of the same names.
    virtual void HardwareHasChanged() = 0;
    virtual void DeleteUndosFromMemory() = 0;
    virtual void UpdateToolBarOpenSaveTooltips() = 0;
    // The background of a document's box, its text, colours, state and history left as they are.
    virtual void setDocumentBackground(DocKind kind, const QColor& colour) = 0;
};
