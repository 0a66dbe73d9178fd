#pragma once

// The frame with a loaded editor on a program folder of its own, for the macro list's tests: macro
// files are opened through the File menu's command, as the user opens them.
#include "editor/macros/MacroListBox.h"
#include "editor/macros/MacroPanel.h"
#include "support/EditorInFrame.h"

#include <QComboBox>
#include <QDir>
#include <QTest>
#include <gtest/gtest.h>

// Macro files of a test go into files/.
struct MacroWindow : EditorInFrame {
    MacroWindow() : EditorInFrame(kUsedBefore, QSize(1000, 800))
    {
        mum.setEditor(&editor);
        QDir().mkpath(state.RtfFolder);
        keepUserFilesInFilesFolder();
        load();
    }
    // Opens a macro file alone through the File menu's open command.
    void open(const QString& path)
    {
        prompts.expectOpenFile(path);
        editor.runMenuCommand(EditorCommands::MnuFileMacroLoad);
        prompts.finish();
    }
    QString openCopy(const QString& name, const QByteArray& bytes)
    {
        const QString path = dir.write("files/" + name, bytes);
        open(path);
        return path;
    }
    QStringList chooser() const
    {
        QStringList entries;
        for (int i = 0; i < editor.macroPanel().Combo1->count(); ++i)
            entries << editor.macroPanel().Combo1->itemText(i);
        return entries;
    }
    QStringList names(int list) const
    {
        QStringList out;
        const MacroListBox* l = editor.macroPanel().List1.value(list);
        for (int i = 0; l && i < l->count(); ++i)
            out << l->text(i);
        return out;
    }
    // The user picks a chooser entry with the keyboard, as X11 sends the keys.
    void choose(const QString& heading)
    {
        QComboBox* c = editor.macroPanel().Combo1;
        c->setFocus();
        const int target = c->findText(heading);
        ASSERT_GE(target, 0) << heading.toStdString();
        while (c->currentIndex() != target)
            QTest::keyClick(c, c->currentIndex() < target ? Qt::Key_Down : Qt::Key_Up);
    }
    QList<bool> visibleLists() const
    {
        QList<bool> shown;
        for (const MacroListBox* l : editor.macroPanel().List1)
            shown << l->isVisibleTo(editor.macroPanel().FrameMacros);
        return shown;
    }
    Document& mac() { return editor.documents[DocKind::Macro]; }
    // Types into the macro file at a position, as the user does.
    void type(int at, const QString& text)
    {
        editor.selectTab(2);
        editor.MacroText->editor()->setFocus();
        editor.MacroText->setSelStart(at);
        QTest::keyClicks(editor.MacroText->editor(), text);
    }
};
