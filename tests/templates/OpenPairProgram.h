#pragma once

// The program as the insertion tables drive it: a joystick file and its macro file opened together from the
// File menu, the Composer built in as main builds it, Kestro, Speedy and the wizards too; the person's clicks
// and keys in the documents and the file saved.
#include "WizardsProgram.h"

#include "composer/ComposerWindow.h"
#include "composer/EditorComposerLink.h"
#include "editor/macros/MacroListBox.h"
#include "editor/macros/MacroPanel.h"

#include <QApplication>
#include <QDropEvent>
#include <QFile>
#include <QGuiApplication>
#include <QMimeData>
#include <QProcess>
#include <QStyleHints>
#include <QTabBar>
#include <QTabWidget>
#include <QTextBlock>
#include <QTextCursor>

#include <functional>
#include <initializer_list>
#include <utility>

struct OpenPairProgram : WizardsProgram {
    EditorComposerLink composerLink{editor};
    QString paths[2];

    // `joystickName` and `macroName` written with their texts into the program's folder, with `templates`
    // (a name under Templates/ and its bytes), then the joystick file opened.
    OpenPairProgram(const QString& joystickName, const QString& joystickText, const QString& macroName,
                    const QString& macroText, std::initializer_list<std::pair<const char*, QByteArray>> templates)
    {
        mum.setEditor(&editor);
        ToolWindows tools = editor.toolWindows();
        tools.composer = [this](int tab) {
            ComposerWindow::showComposer(state, editor.insertion().service(), composerLink, prompts, tab);
        };
        editor.setToolWindows(tools);
        for (const auto& [name, bytes] : templates)
            dir.write(QStringLiteral("Templates/") + QLatin1String(name), bytes);
        paths[0] = dir.write(joystickName, joystickText.toLatin1());
        paths[1] = dir.write(macroName, macroText.toLatin1());
        prompts.expectOpenFile(paths[0]);
        editor.runMenuCommand(EditorCommands::mnuFileOpen);
        prompts.finish();
    }
    ~OpenPairProgram() { delete state.windows.loaded(ToolWindow::Composer); }

    Document& document(DocKind kind) { return editor.document(kind); }
    const QString& path(DocKind kind) const { return paths[kind == DocKind::Joystick ? 0 : 1]; }

    // F2's Composer, on its tab `tab`, out of the way.
    ComposerWindow* composer(int tab)
    {
        editor.action(QStringLiteral("mnuShowInsertWindow"))->trigger();
        auto* c = state.windows.find<ComposerWindow>(ToolWindow::Composer);
        if (!c || !aside(c))
            return nullptr;
        QTabBar* bar = c->SSTab1->tabBar();
        if (c->SSTab1->currentIndex() != tab && !UserInput::click(bar, bar->tabRect(tab).center()))
            return nullptr;
        return UserInput::waitFor([&] { return c->SSTab1->currentIndex() == tab; }) ? c : nullptr;
    }

    // A press at `from` in `source`, moves to `to` in `target` and a release there, queued at once, so that
    // the drag runs as a person's does: the program runs meanwhile and answers the moves as they come. True
    // once `dropped` holds and the moves are over.
    [[nodiscard]] static bool dragWithMouse(QWidget* source, QPoint from, QWidget* target, QPoint to,
                                            const std::function<bool()>& dropped)
    {
        if (!UserInput::movePointer(source, from))
            return false;
        const QPoint start = source->mapToGlobal(from);
        const QPoint end = target->mapToGlobal(to);
        QStringList steps{QStringLiteral("mousedown"), QStringLiteral("1"), QStringLiteral("sleep"), QStringLiteral("0.3")};
        const auto moveTo = [&](QPoint g) {
            steps << QStringLiteral("mousemove") << QString::number(g.x()) << QString::number(g.y())
                  << QStringLiteral("sleep") << QStringLiteral("0.2");
        };
        for (int i = 1; i <= 4; ++i)
            moveTo(start + QPoint(0, 6 * i));
        for (int i = 1; i <= 4; ++i)
            moveTo(start + (end - start) * i / 4);
        moveTo(end + QPoint(1, 0));
        steps << QStringLiteral("mouseup") << QStringLiteral("1");
        QProcess xdotool;
        xdotool.start(QStringLiteral("xdotool"), steps);
        const bool done = UserInput::waitFor(dropped);
        // The wait turns the event loop, which may already have seen xdotool end: waitForFinished is false then.
        return (xdotool.state() == QProcess::NotRunning || xdotool.waitForFinished(10000)) && done;
    }

    // Where a person drops on `pos` of the document (CR LF counting two): to the right of the text of `pos`'s
    // line, or below the text when `pos` is the end of the file.
    QPoint dropSpot(DocKind kind, int pos)
    {
        RichTextEdit* edit = box(kind).editor();
        const QString text = box(kind).Text();
        const int line = int(text.left(pos).count(QLatin1Char('\n')));
        QTextCursor at(edit->document()->findBlockByNumber(line));
        at.movePosition(QTextCursor::EndOfBlock);
        const QRect caret = edit->cursorRect(at);
        return pos == text.size() ? QPoint(caret.left(), caret.bottom() + caret.height())
                                  : QPoint(caret.right() + 40, caret.center().y());
    }
    // `name` pressed in the macro list `list` (the editor's or the Composer's), dragged with the mouse and dropped
    // at `spot` of the text area of the document of `kind`, as a person drags it. Offscreen, where no window
    // system carries a drag, a click on the entry (whose press shows the definition as the press of a drag does)
    // and the drop of what the list's drag offers. True once the document's text changed.
    [[nodiscard]] bool dragName(MacroListBox* list, const QString& name, DocKind kind, QPoint spot)
    {
        int row = 0;
        while (row < list->count() && list->text(row) != name)
            ++row;
        if (row == list->count())
            return false;
        const QModelIndex entry = list->entryIndex(row);
        list->scrollTo(entry);
        const QPoint from = list->visualRect(entry).center();
        QWidget* target = box(kind).editor()->viewport();
        const QString text = box(kind).Text();
        const auto dropped = [&] { return box(kind).Text() != text; };
        if (UserInput::onX11())
            return dragWithMouse(list->viewport(), from, target, spot, dropped);
        QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, from);
        QMimeData data;
        list->fillDrag(data);
        QDragEnterEvent enter(spot, Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
        QApplication::sendEvent(target, &enter);
        QDragMoveEvent move(spot, Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
        QApplication::sendEvent(target, &move);
        QDropEvent drop(QPointF(spot), Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
        QApplication::sendEvent(target, &drop);
        return dropped();
    }

    // The document's tab clicked when another is in front.
    [[nodiscard]] bool toTab(DocKind kind)
    {
        const int tab = kind == DocKind::Joystick ? 1 : 2;
        QTabBar* strip = editor.TabStrip1;
        if (editor.selectedTab() == tab)
            return true;
        return UserInput::activate(&mum) && UserInput::click(strip, strip->tabRect(tab - 1).center())
               && UserInput::waitFor([&] { return editor.selectedTab() == tab; });
    }
    // A click that puts the caret at `pos` of the document (CR LF counting two), its tab clicked first: on
    // the character boundary, or to the right of the line's text for a line end.
    [[nodiscard]] bool clickAt(DocKind kind, int pos)
    {
        if (!toTab(kind) || !UserInput::activate(&mum))
            return false;
        const QString text = box(kind).Text();
        const int line = int(text.left(pos).count(QLatin1Char('\n')));
        const int column = pos - (line == 0 ? 0 : int(text.lastIndexOf(QLatin1Char('\n'), pos - 1)) + 1);
        RichTextEdit* edit = box(kind).editor();
        const QTextBlock block = edit->document()->findBlockByNumber(line);
        QTextCursor at(block);
        at.setPosition(block.position() + column);
        const QRect caret = edit->cursorRect(at);
        const bool lineEnd = column == block.length() - 1;
        const QPoint spot = lineEnd ? QPoint(caret.right() + 40, caret.center().y()) : QPoint(caret.left(), caret.center().y());
        const QPoint global = edit->viewport()->mapToGlobal(spot);
        for (QWidget* w : QApplication::topLevelWidgets())
            if (w != &mum && w->isVisible() && w->frameGeometry().contains(global))
                ADD_FAILURE() << w->windowTitle().toStdString() << " covers the spot";
        // Away from the click before, within the double-click time, it would be a double click.
        QTest::qWait(QGuiApplication::styleHints()->mouseDoubleClickInterval() + 100);
        return UserInput::click(edit->viewport(), spot)
               && UserInput::waitFor([&] { return box(kind).SelStart() == pos && document(kind).insertPos() == pos; });
    }
    // A click on the macro's entry in the list of all macros: its definition is selected to show it.
    [[nodiscard]] bool pick(const QString& name)
    {
        MacroListBox* list = editor.macroPanel().List1.value(0);
        const qsizetype row = editor.macroPanel().macros.names(0).indexOf(name);
        if (!list || row < 0 || !toTab(DocKind::Macro) || !UserInput::activate(&mum))
            return false;
        const QModelIndex entry = list->entryIndex(int(row));
        list->scrollTo(entry);
        QTest::qWait(QGuiApplication::styleHints()->mouseDoubleClickInterval() + 100);
        return UserInput::click(list->viewport(), list->visualRect(entry).center())
               && UserInput::waitFor([&] { return state.macroList.SelectedMacro == name; })
               && UserInput::waitFor([&] { return document(DocKind::Macro).shownDefinitionStands(); });
    }
    // Ctrl+Z in the document, until the text is `text` again.
    [[nodiscard]] bool undoTo(DocKind kind, const QString& text)
    {
        return toTab(kind) && keyInDocument("ctrl+z") && UserInput::waitFor([&] { return box(kind).Text() == text; })
               && UserInput::waitFor([&] { return !editor.views().TimerBlinkLine->isActive(); });
    }
    // Ctrl+S in the document; its file is taken away first, so that its coming back shows the save wrote it.
    [[nodiscard]] QByteArray saved(DocKind kind)
    {
        const QString file = path(kind);
        if (!toTab(kind) || !QFile::remove(file) || !keyInDocument("ctrl+s")
            || !UserInput::waitFor([&] { return QFile::exists(file); }))
            return QByteArray("(not saved)");
        QFile f(file);
        return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray("(not read)");
    }
};
