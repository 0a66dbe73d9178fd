#pragma once

#include <QList>
#include <QString>
#include <QStringList>
#include <QtGlobal>

class MacroList;

// What the Composer asks of the editor's window: its tabs, focus, menu commands, preferences, macro panel
// and scratch box. The documents themselves the Composer reads through the document library
// (DocumentSet). The editor's link implements it (EditorComposerLink); tests put a recording fake in its
// place. Documents are named by their tab: 1 the joystick file, 2 the macro file.
class ComposerEditor {
public:
    virtual ~ComposerEditor() = default;

    // The tab selected in the editor's tab strip, and selecting one as a click on it does.
    virtual int selectedTab() const = 0;
    virtual void selectTab(int tab) = 0;

    // The insertion protocol on the selected document.
    virtual void BeginColInsert() = 0;
    virtual void EndColInsert() = 0;
    virtual void CheckAtLineBeginning() = 0;
    // A blank in front of the text when the character before the caret is no separator.
    virtual void AddSpaceToColouredText(QString& text) = 0;
    virtual void InsertColouredString(const QString& text, qint32 colour) = 0;
    virtual void InsertColouredStringNoSpace(const QString& text, qint32 colour) = 0;
    virtual void InsertBlackText(const QString& text) = 0;
    virtual void InsertCarriageReturn() = 0;
    // `count` blanks in black at the caret of the selected document: the caret (the start of any
    // selection) becomes its saved insertion point, the selected text stays behind the blanks, the saved
    // point moves past them and the colour swatch shows the plain text colour.
    virtual void insertBlanks(int count) = 0;

    // The keyboard focus to the selected document, its window brought to the front.
    virtual void FocusEditorText() = 0;

    // The editor's menu commands by item name, and whether an item is enabled now.
    virtual void runMenuCommand(const QString& mnuName) = 0;
    virtual bool menuEnabled(const QString& mnuName) const = 0;
    // Whether the program offers the command at all (built in, its tool window or dialog there), enabled
    // or not.
    virtual bool commandAvailable(const QString& mnuName) const = 0;

    // The preferences dialog, modally on the tab last shown, and the refresh every opener runs after it
    // (not the calibrate command's).
    virtual bool preferencesAvailable() const = 0;
    virtual void showPreferences() = 0;

    // ---- The macro list, which the Composer copies ----
    // The editor's macro list: the model its heading chooser and lists show, ticks included.
    virtual const MacroList& macroList() const = 0;
    // The definition of SelectedMacro shown (and selected in the macro file when it is on view); where
    // the joystick file uses SelectedMacro, selected.
    virtual void ShowMacroKeys() = 0;
    virtual void FindMacroInJF() = 0;
    // Whether a document's box is on view: its tab selected, or the documents tiled.
    virtual bool documentVisible(int tab) const = 0;
    // Replaces `length` characters at `at` of a document by `text` in black, as typing would: the
    // document's own change handling marks it and records the step.
    virtual void writeBlack(int tab, int at, int length, const QString& text) = 0;
    // The keyboard focus to a document's box, the editor's window brought to the front.
    virtual void focusDocument(int tab) = 0;

    // ---- The scratch box ----
    // The selected document's whole rich text into the scratch box; its selection there; rich text over
    // that selection; the indent on all of it; and the scratch text back over the selected document.
    virtual void TextToTempRichTextBox() = 0;
    virtual void setScratchSelection(int start, int length) = 0;
    virtual void setScratchSelRTF(const QString& rtf) = 0;
    virtual void TempTextRefreshFont() = 0;
    virtual void TextFromTempRichTextBox() = 0;
    // Plain text for MacroTransferText, which puts the scratch text into the selected document at its
    // caret (coloured when insertion with colour is on) and empties the scratch box.
    virtual void setScratchText(const QString& text) = 0;
    virtual void MacroTransferText() = 0;
};
