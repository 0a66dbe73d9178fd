#pragma once

#include "composer/ComposerEditor.h"
#include "settings/AppState.h"

#include <QSet>
#include <QStringList>

#include <stdexcept>

// The editor as the Composer sees it, on two plain texts, logging every call that changes something:
// "Begin", "Check", "AddSpace", "InsertColouredString(BTN S1 , 16711680)", "InsertBlackText(USE TQS)",
// "CR", "End", "Blanks(7)", "Focus", "SelectTab(1)", "Run(mnuEditCopy)", "Preferences".
// InsertBlackText and AddSpace log the request's StringToInsert as it stands when they run.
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
    bool hasPreferences = true;
    QStringList log;
    // The call that fails, by name ("macroFileName", "showPreferences", "insertBlanks"): it throws.
    QString failing;
    void failIf(const char* name) const
    {
        if (failing == QLatin1String(name))
            throw std::runtime_error(name);
    }

    Document& doc(int t) { return documents[t == 1 ? 0 : 1]; }
    const Document& doc(int t) const { return documents[t == 1 ? 0 : 1]; }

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
    void AddSpaceToColouredText() override { log << QStringLiteral("AddSpace"); }
    void InsertColouredString(const QString& text, qint32 colour) override
    {
        log << QStringLiteral("InsertColouredString(%1, %2)").arg(text).arg(colour);
    }
    void InsertColouredStringNoSpace(const QString& text, qint32 colour) override
    {
        log << QStringLiteral("InsertColouredStringNoSpace(%1, %2)").arg(text).arg(colour);
    }
    void InsertBlackText() override
    {
        log << QStringLiteral("InsertBlackText(%1)").arg(m_state.insertRequest.StringToInsert);
    }
    void InsertCarriageReturn() override { log << QStringLiteral("CR"); }
    void insertBlanks(int count) override
    {
        failIf("insertBlanks");
        log << QStringLiteral("Blanks(%1)").arg(count);
    }
    void FocusEditorText() override { log << QStringLiteral("Focus"); }
    void runMenuCommand(const QString& mnuName) override { log << QStringLiteral("Run(%1)").arg(mnuName); }
    bool menuEnabled(const QString& mnuName) const override { return enabledItems.contains(mnuName); }
    bool preferencesAvailable() const override { return hasPreferences; }
    void showPreferences() override
    {
        failIf("showPreferences");
        log << QStringLiteral("Preferences");
    }

private:
    AppState& m_state;
};
