/*
 * Declares the host through which the preferences reach the editor and its frame, one override for
 * each request.
 */
#pragma once

#include "preferences/PreferencesHost.h"

class Editor;
class Mum;

// The preferences' host over the real editor and its frame.
class EditorPreferencesHost : public PreferencesHost {
public:
    EditorPreferencesHost(Editor& editor, Mum& frame) : m_editor(editor), m_frame(frame) {}

    QWidget* frame() const override;
    void setPanelText(const QString& text) override;
    void setGamesCaption(const QString& caption) override;
    void setAutoSaveTimer(bool on) override;
    void HardwareHasChanged() override;
    void DeleteUndosFromMemory() override;
    void UpdateToolBarOpenSaveTooltips() override;
    void setDocumentBackground(DocKind kind, const QColor& colour) override;

private:
    // Both are borrowed, not owned: the editor and the frame have to outlive this host.
    Editor& m_editor;
    Mum& m_frame;
};
