#pragma once

#include <functional>

#include "composer/ComposerEditor.h"
#include "document/DocumentSet.h"
#include "document/InsertionService.h"
#include "editor/macros/MacroList.h"
#include "platform/Rtf.h"
#include "settings/AppState.h"

#include <QSet>
#include <QStringList>

// The insertion service over real documents, logging each call of the protocol before it acts: "Begin",
// "Check", "AddSpace", "InsertColouredString(BTN S1 , 16711680)", "InsertBlackText(USE TQS)" (the text it
// is handed), "CR", "End", "Blanks(7)", "Write(1, 6, 0, Fire )" (tab, position, length, text). The
// window's part of each step is left out.
class RecordingInsertion : public InsertionService, private InsertionView {
public:
    RecordingInsertion(DocumentSet& documents, const AppState& state, QStringList& log)
        : InsertionService(documents, state, *this), m_log(log)
    {
    }

    void BeginColInsert(Document& d) override
    {
        m_log << QStringLiteral("Begin");
        InsertionService::BeginColInsert(d);
    }
    void EndColInsert(Document& d) override
    {
        m_log << QStringLiteral("End");
        InsertionService::EndColInsert(d);
    }
    void CheckAtLineBeginning(Document& d) override
    {
        m_log << QStringLiteral("Check");
        InsertionService::CheckAtLineBeginning(d);
    }
    void AddSpaceToColouredText(const Document& d, QString& text) override
    {
        m_log << QStringLiteral("AddSpace");
        InsertionService::AddSpaceToColouredText(d, text);
    }
    void InsertColouredString(Document& d, const QString& text, qint32 colour) override
    {
        m_log << QStringLiteral("InsertColouredString(%1, %2)").arg(text).arg(colour);
        InsertionService::InsertColouredString(d, text, colour);
    }
    void InsertColouredStringNoSpace(Document& d, const QString& text, qint32 colour) override
    {
        m_log << QStringLiteral("InsertColouredStringNoSpace(%1, %2)").arg(text).arg(colour);
        InsertionService::InsertColouredStringNoSpace(d, text, colour);
    }
    void InsertBlackText(Document& d, const QString& text) override
    {
        m_log << QStringLiteral("InsertBlackText(%1)").arg(text);
        InsertionService::InsertBlackText(d, text);
    }
    void InsertCarriageReturn(Document& d) override
    {
        m_log << QStringLiteral("CR");
        InsertionService::InsertCarriageReturn(d);
    }
    void insertBlanks(Document& d, int count) override
    {
        m_log << QStringLiteral("Blanks(%1)").arg(count);
        InsertionService::insertBlanks(d, count);
    }
    bool writeBlack(Document& d, int at, int length, const QString& text) override
    {
        m_log << QStringLiteral("Write(%1, %2, %3, %4)").arg(d.kind() == DocKind::Joystick ? 1 : 2).arg(at).arg(length).arg(text);
        return InsertionService::writeBlack(d, at, length, text);
    }

private:
    void refused(const Document&) override {}
    void focus(const Document&) override {}
    void lineStarted(const Document&) override {}
    void plainColour() override {}
    void recorded(const Document&, bool) override {}

    QStringList& m_log;
};

// The editor's window as the Composer sees it, with real documents and a recording insertion service
// over them, logging every call that changes something: those of RecordingInsertion, and "Focus",
// "SelectTab(1)", "Run(mnuEditCopy)", "Preferences", "ShowMacroKeys(Fire)" and "FindMacroInJF(Fire)" with
// SelectedMacro, "FocusDocument(1)", "ToScratch", "ScratchSelection(3, 0)", "ScratchRTF(text)" with the
// plain text, "RefreshFont", "FromScratch", "ScratchText(text)", "Transfer(text)". The scratch box acts
// on the documents' plain texts as the editor does, without the blank rules.
class RecordingComposerEditor : public ComposerEditor {
public:
    explicit RecordingComposerEditor(AppState& state) : insertion(documents, state, log), m_state(state)
    {
        documents[DocKind::Joystick].setFileName(QStringLiteral("untitled.b50"));
        documents[DocKind::Macro].setFileName(QStringLiteral("untitled.m50"));
    }

    // The documents the Composer reads, tab 1 the joystick file, tab 2 the macro file; a document's file
    // name is also its tab's caption.
    DocumentSet documents;
    QStringList log;
    // What the Composer writes through.
    RecordingInsertion insertion;
    int tab = 1;
    QSet<QString> enabledItems;
    QSet<QString> unavailableCommands; // the commands the program does not offer yet
    bool hasPreferences = true;
    // The editor's macro list, ticks included; whether the documents are tiled.
    MacroList macros;
    bool tiled = false;
    QString scratch;
    int scratchStart = 0;
    int scratchLength = 0;

    static DocKind kind(int t) { return t == 1 ? DocKind::Joystick : DocKind::Macro; }
    Document& doc(int t) { return documents[kind(t)]; }
    const Document& doc(int t) const { return documents[kind(t)]; }

    // A document's text, caret, selection length, saved insertion point and saved selection length.
    void setDocument(int t, const QString& text, int caret = 0, int selLength = 0, int insertPos = 0,
                     int savedSelLength = 0)
    {
        RichText& box = doc(t).text();
        box.setText(text);
        box.setSelStart(caret);
        box.setSelLength(selLength);
        doc(t).setInsertPos(insertPos);
        doc(t).setSelLength(savedSelLength);
    }
    // The joystick file's text, with its caret and saved insertion point at `caret`.
    void setJoystick(const QString& text, int caret = 0) { setDocument(1, text, caret, 0, caret); }
    QString text(int t) const { return doc(t).text().Text(); }
    int caret(int t) const { return doc(t).text().SelStart(); }
    int selLength(int t) const { return doc(t).text().SelLength(); }
    int insertPos(int t) const { return doc(t).insertPos(); }
    int savedSelLength(int t) const { return doc(t).selLength(); }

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

    void FocusEditorText() override { log << QStringLiteral("Focus"); }
    void runMenuCommand(const QString& mnuName) override
    {
        log << QStringLiteral("Run(%1)").arg(mnuName);
        if (onRun)
            onRun(mnuName);
    }
    // What a command does besides being logged (a window it opens); nothing unless set.
    std::function<void(const QString&)> onRun;
    bool menuEnabled(const QString& mnuName) const override { return enabledItems.contains(mnuName); }
    bool commandAvailable(const QString& mnuName) const override { return !unavailableCommands.contains(mnuName); }
    bool preferencesAvailable() const override { return hasPreferences; }
    void showPreferences() override { log << QStringLiteral("Preferences"); }

    const MacroList& macroList() const override { return macros; }
    void ShowMacroKeys() override { log << QStringLiteral("ShowMacroKeys(%1)").arg(m_state.macroList.SelectedMacro); }
    void FindMacroInJF() override { log << QStringLiteral("FindMacroInJF(%1)").arg(m_state.macroList.SelectedMacro); }
    bool documentVisible(int t) const override { return tiled || t == tab; }
    void focusDocument(int t) override { log << QStringLiteral("FocusDocument(%1)").arg(t); }
    void TextToTempRichTextBox() override
    {
        log << QStringLiteral("ToScratch");
        scratch = text(tab);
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
        doc(tab).text().setText(scratch);
        doc(tab).text().setSelStart(0);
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
        doc(tab).text().setSelText(scratch);
        scratch.clear();
    }

private:
    AppState& m_state;
};
