#pragma once

#include "composer/ComposerEditor.h"
#include "editor/macros/MacroList.h"
#include "platform/Rtf.h"
#include "settings/AppState.h"

#include <QSet>
#include <QStringList>

#include <stdexcept>

// The editor as the Composer sees it, on two plain texts, logging every call that changes something:
// "Begin", "Check", "AddSpace", "InsertColouredString(BTN S1 , 16711680)", "InsertBlackText(USE TQS)",
// "CR", "End", "Blanks(7)", "Focus", "SelectTab(1)", "Run(mnuEditCopy)", "Preferences",
// "ShowMacroKeys(Fire)" and "FindMacroInJF(Fire)" with SelectedMacro, "Write(1, 6, 0, Fire )",
// "FocusDocument(1)", "ToScratch", "ScratchSelection(3, 0)", "ScratchRTF(text)" with the plain text,
// "RefreshFont", "FromScratch", "ScratchText(text)", "Transfer(text)".
// InsertBlackText logs the text it is handed.
// The scratch box and the writes act on the plain texts as the editor does, without the blank rules.
class RecordingComposerEditor : public ComposerEditor {
public:
    explicit RecordingComposerEditor(AppState& state) : m_state(state) {}

    struct Document {
        QString text;
        int caret = 0;
        int selLength = 0;
        int insertPos = 0;
        int savedSelLength = 0;
    };
    Document documents[2];
    int tab = 1;
    QString macroName;
    QString tabCaptions[2] = {QStringLiteral("untitled.b50"), QStringLiteral("untitled.m50")};
    QSet<QString> enabledItems;
    QSet<QString> unavailableCommands; // the commands the program does not offer yet
    bool hasPreferences = true;
    QStringList log;
    // The editor's macro list, ticks included; whether the documents are tiled.
    MacroList macros;
    bool tiled = false;
    QString scratch;
    int scratchStart = 0;
    int scratchLength = 0;
    // The call that fails, by name ("macroFileName", "showPreferences", "insertBlanks",
    // "InsertColouredString", "InsertColouredStringNoSpace"): it throws.
    QString failing;
    void failIf(const char* name) const
    {
        if (failing == QLatin1String(name))
            throw std::runtime_error(name);
    }

    Document& doc(int t) { return documents[t == 1 ? 0 : 1]; }
    const Document& doc(int t) const { return documents[t == 1 ? 0 : 1]; }
    // The joystick file's text, with its caret and saved insertion point at `caret`.
    void setJoystick(const QString& text, int caret = 0)
    {
        doc(1).text = text;
        doc(1).caret = caret;
        doc(1).insertPos = caret;
    }
    // The calls logged so far; the log starts again empty.
    QStringList takeLog()
    {
        const QStringList l = log;
        log.clear();
        return l;
    }

    int selectedTab() const override { return tab; }
    void selectTab(int t) override
    {
        tab = t;
        log << QStringLiteral("SelectTab(%1)").arg(t);
    }
    QString text(int t) const override { return doc(t).text; }
    int selStart(int t) const override { return doc(t).caret; }
    void setSelStart(int t, int position) override
    {
        doc(t).caret = position;
        doc(t).selLength = 0;
    }
    int selLength(int t) const override { return doc(t).selLength; }
    int insertPos(int t) const override { return doc(t).insertPos; }
    void setInsertPos(int t, int position) override { doc(t).insertPos = position; }
    void setSavedSelLength(int t, int length) override { doc(t).savedSelLength = length; }
    QString tabCaption(int t) const override { return tabCaptions[t == 1 ? 0 : 1]; }
    QString macroFileName() const override
    {
        failIf("macroFileName");
        return macroName;
    }

    void BeginColInsert() override { log << QStringLiteral("Begin"); }
    void EndColInsert() override { log << QStringLiteral("End"); }
    void CheckAtLineBeginning() override { log << QStringLiteral("Check"); }
    void AddSpaceToColouredText(QString&) override { log << QStringLiteral("AddSpace"); }
    void InsertColouredString(const QString& text, qint32 colour) override
    {
        failIf("InsertColouredString");
        log << QStringLiteral("InsertColouredString(%1, %2)").arg(text).arg(colour);
    }
    void InsertColouredStringNoSpace(const QString& text, qint32 colour) override
    {
        failIf("InsertColouredStringNoSpace");
        log << QStringLiteral("InsertColouredStringNoSpace(%1, %2)").arg(text).arg(colour);
    }
    void InsertBlackText(const QString& text) override { log << QStringLiteral("InsertBlackText(%1)").arg(text); }
    void InsertCarriageReturn() override { log << QStringLiteral("CR"); }
    void insertBlanks(int count) override
    {
        failIf("insertBlanks");
        log << QStringLiteral("Blanks(%1)").arg(count);
    }
    void FocusEditorText() override { log << QStringLiteral("Focus"); }
    void runMenuCommand(const QString& mnuName) override { log << QStringLiteral("Run(%1)").arg(mnuName); }
    bool menuEnabled(const QString& mnuName) const override { return enabledItems.contains(mnuName); }
    bool commandAvailable(const QString& mnuName) const override { return !unavailableCommands.contains(mnuName); }
    bool preferencesAvailable() const override { return hasPreferences; }
    void showPreferences() override
    {
        failIf("showPreferences");
        log << QStringLiteral("Preferences");
    }

    const MacroList& macroList() const override { return macros; }
    void ShowMacroKeys() override { log << QStringLiteral("ShowMacroKeys(%1)").arg(m_state.macroList.SelectedMacro); }
    void FindMacroInJF() override { log << QStringLiteral("FindMacroInJF(%1)").arg(m_state.macroList.SelectedMacro); }
    bool documentVisible(int t) const override { return tiled || t == tab; }
    void writeBlack(int t, int at, int length, const QString& text) override
    {
        log << QStringLiteral("Write(%1, %2, %3, %4)").arg(t).arg(at).arg(length).arg(text);
        doc(t).text.replace(at, length, text);
        doc(t).caret = at + int(text.size());
        doc(t).selLength = 0;
    }
    void focusDocument(int t) override { log << QStringLiteral("FocusDocument(%1)").arg(t); }
    void TextToTempRichTextBox() override
    {
        log << QStringLiteral("ToScratch");
        scratch = doc(tab).text;
    }
    void setScratchSelection(int start, int length) override
    {
        log << QStringLiteral("ScratchSelection(%1, %2)").arg(start).arg(length);
        scratchStart = start;
        scratchLength = length;
    }
    void setScratchSelRTF(const QString& rtf) override
    {
        const QString plain = Rtf::read(rtf).plainText();
        log << QStringLiteral("ScratchRTF(%1)").arg(plain);
        scratch.replace(scratchStart, scratchLength, plain);
    }
    void TempTextRefreshFont() override { log << QStringLiteral("RefreshFont"); }
    void TextFromTempRichTextBox() override
    {
        log << QStringLiteral("FromScratch");
        doc(tab).text = scratch;
        doc(tab).caret = 0;
        doc(tab).selLength = 0;
        scratch.clear();
    }
    void setScratchText(const QString& text) override
    {
        log << QStringLiteral("ScratchText(%1)").arg(text);
        scratch = text;
    }
    void MacroTransferText() override
    {
        log << QStringLiteral("Transfer(%1)").arg(scratch);
        Document& d = doc(tab);
        d.text.replace(d.caret, d.selLength, scratch);
        d.caret += int(scratch.size());
        d.selLength = 0;
        scratch.clear();
    }

private:
    AppState& m_state;
};
