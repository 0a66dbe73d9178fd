/*
 * Lets Composer code work on the real editor through the ComposerEditor interface, so a caller
 * such as FindButton can select a tab and give the document the keyboard without knowing the
 * Editor class. The link's only state of its own is a reference to that editor. The insertion
 * overrides belong together: BeginColInsert opens an insertion, the text calls follow, and
 * EndColInsert closes it.
 */
#pragma once

#include "composer/ComposerEditor.h"

class Editor;

// The Composer's side of the real editor's window: the insertion through the editor's insertion part, and
// the tabs, focus, commands, preferences, macro panel and scratch box of its window.
class EditorComposerLink : public ComposerEditor {
public:
    explicit EditorComposerLink(Editor& editor) : e(editor) {}

    int selectedTab() const override;
    void selectTab(int tab) override;

    void BeginColInsert() override;
    void EndColInsert() override;
    void CheckAtLineBeginning() override;
    void AddSpaceToColouredText(QString& text) override;
    void InsertColouredString(const QString& text, qint32 colour) override;
    void InsertColouredStringNoSpace(const QString& text, qint32 colour) override;
    void InsertBlackText(const QString& text) override;
    void InsertCarriageReturn() override;
    void insertBlanks(int count) override;

    void FocusEditorText() override;

    void runMenuCommand(const QString& mnuName) override;
    bool menuEnabled(const QString& mnuName) const override;
    bool commandAvailable(const QString& mnuName) const override;

    bool preferencesAvailable() const override;
    void showPreferences() override;

    const MacroList& macroList() const override;
    void ShowMacroKeys() override;
    void FindMacroInJF() override;
    bool documentVisible(int tab) const override;
    void writeBlack(int tab, int at, int length, const QString& text) override;
    void focusDocument(int tab) override;

    void TextToTempRichTextBox() override;
    void setScratchSelection(int start, int length) override;
    void setScratchSelRTF(const QString& rtf) override;
    void TempTextRefreshFont() override;
    void TextFromTempRichTextBox() override;
    void setScratchText(const QString& text) override;
    void MacroTransferText() override;

private:
    // Not owned: the editor must outlive this link. Being a reference, it can't be null or be
    // pointed at another editor later, so a link serves one editor for its whole life.
    Editor& e;
};
