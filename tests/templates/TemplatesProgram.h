#pragma once

// The program as the template dialogs' tests drive it: the editor loaded in its frame with the three
// dialogs built in as main builds them in, and a way to answer a modal dialog as a user does, by keys and
// clicks on its widgets, from the event loop its exec runs.
#include "editor/macros/InsertionFixture.h"
#include "support/ModalDriver.h"
#include "support/UserInput.h"
#include "templates/EditorTitleLink.h"
#include "templates/HeadingDialog.h"
#include "templates/RemPrompt.h"
#include "templates/TitleForm.h"

#include <QAction>
#include <QApplication>
#include <QPushButton>
#include <QTest>
#include <QTimer>
#include <gtest/gtest.h>

#include <functional>
#include <utility>

inline void PrintTo(const QString& s, std::ostream* os) { *os << '"' << s.toStdString() << '"'; }

struct TemplatesProgram : InsertionFixture {
    EditorTitleLink titleLink{editor};
    // The date "Last modified" shows.
    QDate today{2026, 12, 15};

    TemplatesProgram()
    {
        UserInput::parkPointer();
        mum.move(0, 0);
        ToolWindows tools = editor.toolWindows();
        tools.remPrompt = [this] { return SingleTextForm::run(state, &mum); };
        tools.headingPrompt = [this] { return Heading::run(state, &mum); };
        tools.titleBlock = [this] { Title::showTitle(state, titleLink, true, &mum, [this] { return today; }); };
        editor.setToolWindows(tools);
    }
    ~TemplatesProgram() { delete state.windows.loaded(ToolWindow::Title); }

    // Runs `drive` on the modal dialog of type T once it is up and active, from the event loop its exec
    // runs (whatever ran the event loop before it came up). A dialog the drive leaves open (a failed check)
    // is rejected so that the test goes on. `drove` tells whether it ran.
    template <class T>
    void whenModal(std::function<void(T&)> drive)
    {
        armed = true;
        whenModalDialog<T>(&editor, drove, std::move(drive));
    }
    bool drove = false;
    bool armed = false;

    // A menu item of the editor as a click on it runs it; a dialog the test waits for must have come up.
    void menu(const char* name)
    {
        editor.action(QLatin1String(name))->trigger();
        if (std::exchange(armed, false) && !drove)
            ADD_FAILURE() << name << " showed no dialog";
    }
    // A key pressed in the selected document.
    [[nodiscard]] bool keyInDocument(const char* key)
    {
        editor.FocusEditorText();
        if (!UserInput::activate(&mum))
            return false;
        editor.FocusEditorText();
        return UserInput::keys(QLatin1String(key));
    }
    QString settingsFile() const { return QString::fromUtf8(dir.read(QStringLiteral("Tarvik2.ini"))); }
    // The block Insert > Heading writes below the caret's line `line`.
    static QString headingBlockBelow(const QString& line, const QString& heading)
    {
        const QString rule = QStringLiteral("Rem ") + QString(heading.size() + 20, QLatin1Char('-'));
        return line + QStringLiteral("\r\n") + rule + QStringLiteral("\r\nRem ") + QString(10, QLatin1Char(' ')) + heading
               + QStringLiteral("\r\n") + rule + QStringLiteral("\r\n");
    }
    static void click(QWidget* w) { QTest::mouseClick(w, Qt::LeftButton); }
};
