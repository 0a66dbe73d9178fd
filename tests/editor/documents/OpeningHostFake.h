/*
 * Implements OpeningHost in memory, so that the open commands can be run without an editor window.
 * Setters store into public fields that a test can preset and read back, while many calls into
 * other areas only add a line to the call log. Documents are indexed from 0 by DocKind and tabs
 * count from 1, so tab t belongs to docs[t - 1]. Caret moves, tab changes and status texts leave
 * no line in the call log; they have to be checked through their own fields.
 */
#pragma once

#include "editor/documents/DocumentOpening.h"

#include <QStringList>
#include <array>

// An editor as the open commands see it: two documents, a tab strip, a status line and a log of the
// routines of the other areas that were called, in order.
class OpeningHostFake : public OpeningHost {
public:
    // The -1 values let a test tell a state or position that was set to 0 from one that was never
    // set.
    struct Doc {
        QString path;
        QString name;
        int state = -1;
        QString text;
        bool coloured = false; // the text came from a coloured copy
        int caret = -1;
        int insertPos = -1;
        int undoResets = 0;
    };
    std::array<Doc, 2> docs;
    // Slot 0 stays unused so that a tab number can index the array directly.
    std::array<QString, 3> captions; // by tab, 1-based
    int tab = 1;
    // Only recorded: setText stores its text whether this is on or off.
    bool ignoreTextChange = false;
    bool panelShown = true;
    bool single = true;
    // When false, save() is still logged but leaves the file state as it was, which is how a
    // command can notice that saving failed.
    bool saveSucceeds = true;
    QStringList statuses;
    QString macroListSource;
    QStringList calls;
    QString dialogName;
    OpenByPathState byPath;

    Doc& doc(DocKind k) { return docs[int(k)]; }
    const Doc& doc(DocKind k) const { return docs[int(k)]; }
    static QString kindName(DocKind k) { return k == DocKind::Joystick ? QStringLiteral("J") : QStringLiteral("M"); }

    QString filePath(DocKind k) const override { return doc(k).path; }
    QString fileName(DocKind k) const override { return doc(k).name; }
    void setFile(DocKind k, const QString& path, const QString& name) override
    {
        doc(k).path = path;
        doc(k).name = name;
    }
    int fileState(DocKind k) const override { return doc(k).state; }
    void setFileState(DocKind k, int s) override { doc(k).state = s; }
    void setIgnoreTextChange(bool on) override { ignoreTextChange = on; }
    QString text(DocKind k) const override { return doc(k).text; }
    // Clears the coloured mark, so the flag tells which of the two text setters ran last.
    void setText(DocKind k, const QString& t) override
    {
        doc(k).text = t;
        doc(k).coloured = false;
        calls << "setText " + kindName(k);
    }
    // The document passed in is ignored; a fixed marker text takes its place, so tests can check
    // that a copy was used but not what it held.
    void setColouredText(DocKind k, const Rtf::Document&) override
    {
        doc(k).coloured = true;
        doc(k).text = "<coloured copy>";
        calls << "setColouredText " + kindName(k);
    }
    void setCaret(DocKind k, int pos) override { doc(k).caret = pos; }
    void setInsertPos(DocKind k, int pos) override { doc(k).insertPos = pos; }
    int selectedTab() const override { return tab; }
    void selectTab(int t) override
    {
        // The tab must be 1 or 2, as the index below is not checked. With insertPos 12 and caret
        // 0, selecting the tab moves the caret to 12; an insertion point set afterwards does not
        // move it.
        tab = t;
        // As the tab strip's click does: the caret goes to the saved insertion point.
        Doc& d = docs[t - 1];
        d.caret = d.insertPos;
    }
    void setTabCaption(int t, const QString& c) override { captions[t] = c; }
    void repaint() override {}
    void setStatus(const QString& s) override { statuses << s; }
    void setMacroListSource(const QString& n) override { macroListSource = n; }
    void save() override
    {
        calls << "save " + QString::number(tab);
        if (saveSucceeds)
            docs[tab - 1].state = 0;
    }
    void reformat() override { calls << "reformat " + QString::number(tab); }
    void applyColours(DocKind k) override { calls << "applyColours " + kindName(k); }
    bool macroPanelShown() const override { return panelShown; }
    void showMacroPanel() override
    {
        // This toggles: a call while the panel is shown hides it, and the log line is the same
        // both ways. A caller that wants it shown has to ask macroPanelShown() first.
        panelShown = !panelShown;
        calls << "showMacroPanel";
    }
    void clearMacroList() override { calls << "clearMacroList"; }
    // Logs the macro file's name as it stands at the call, which shows whether the name was set
    // before the analysis.
    void analyseMacroFile() override { calls << "analyseMacroFile " + doc(DocKind::Macro).name; }
    void clearMacroTicks() override { calls << "clearMacroTicks"; }
    void identifyMacrosUsed() override { calls << "identifyMacrosUsed"; }
    void resetUndo(DocKind k) override { ++doc(k).undoResets; }
    void updateSavedIcon() override {}
    void showPreferences() override { calls << "showPreferences"; }
    void fontWasChanged() override { calls << "fontWasChanged"; }
    QString dialogFileName() const override { return dialogName; }
    void setDialogFileName(const QString& p) override { dialogName = p; }
    bool singleFileOnly() const override { return single; }
    OpenByPathState openByPath() const override { return byPath; }
    void setOpenByPath(const OpenByPathState& b) override { byPath = b; }
};
