#pragma once

// The program as main builds it, with the real windows and dialogs and a joystick file saved on disk; the
// Composer, Kestro and the find window open where the X server shows them apart from one another.
#include "RealPromptsProgram.h"

#include "analysers/JoyPlot.h"
#include "analysers/TCAform.h"
#include "composer/ComposerWindow.h"
#include "composer/EditorComposerLink.h"
#include "editor/commands/FindAndReplace.h"
#include "editor/macros/EditorInsertion.h"
#include "keysyntax/EditorKestroLink.h"
#include "keysyntax/KestroWindow.h"
#include "keysyntax/KeyTestForm.h"
#include "platform/RichTextBox.h"
#include "preferences/EditorPreferencesHost.h"
#include "preferences/Preferences.h"
#include "templates/EditorTitleLink.h"
#include "templates/TitleForm.h"

#include "support/FakeJoystick.h"
#include "support/UserInput.h"
#include "support/XWindows.h"

#include <QAction>
#include <QFile>
#include <gtest/gtest.h>

#include <functional>
#include <optional>

inline const QByteArray kJoystickBytes("BTN S1 /P a\r\nBTN S2 /P b\r\n");

inline bool underTwm() { return qEnvironmentVariable("TARVIK_TEST_WM", QStringLiteral("twm")) == QLatin1String("twm"); }

// The program as main builds it, with the real windows and dialogs; the joystick file viper.b50 saved on disk
// and open in the editor, its tab selected.
struct CommandWindowsProgram : RealPromptsProgram {
    EditorPreferencesHost preferencesHost{editor, mum};
    EditorComposerLink composerLink{editor};
    EditorKestroLink kestroLink{editor};
    EditorTitleLink titleLink{editor};
    FakeJoystick joystick; // the key tester shows its state
    QString joystickPath;

    CommandWindowsProgram()
    {
        state.services.openJoystick = joystick.opener();
        ToolWindows tools;
        tools.preferences = [this] { ShowPreferences(state, prompts, preferencesHost); };
        tools.composer = [this](int tab) {
            ComposerWindow::showComposer(state, editor.insertion().service(), composerLink, prompts, tab);
        };
        tools.kestro = [this] { RAWform::showKestro(state, kestroLink); };
        tools.titleBlock = [this] { Title::showTitle(state, titleLink, true, &mum); };
        tools.keyTester = [this] { KeyTestForm::showKeyTester(state, prompts); };
        tools.motionAnalyser = [this] { JoyPlot::showAnalyser(state, mum, prompts); };
        tools.controllerAnalyser = [this] { TCAform::showAnalyser(state, mum, prompts); };
        editor.setToolWindows(tools);
        start(QSize(1200, 940));
        joystickPath = dir.write(QStringLiteral("viper.b50"), kJoystickBytes);
        Document& d = editor.document(DocKind::Joystick);
        d.setFilePath(joystickPath);
        d.setFileName(QStringLiteral("viper.b50"));
        resetJoystickFile();
    }
    ~CommandWindowsProgram()
    {
        for (ToolWindow kind : {ToolWindow::Kestro, ToolWindow::Composer, ToolWindow::FindAndReplace, ToolWindow::KeyTestForm})
            delete state.windows.loaded(kind);
    }

    // The joystick file as saved, its tab selected.
    void resetJoystickFile()
    {
        editor.selectTab(1);
        editor.documents.IgnoreTextChange = 1;
        joystickText().setText(QString::fromLatin1(kJoystickBytes));
        editor.documents.IgnoreTextChange = 0;
        editor.document(DocKind::Joystick).setFileState(0);
    }
    RichTextBox& joystickText() const { return *editor.box(DocKind::Joystick); }
    QByteArray joystickOnDisk() const
    {
        QFile f(joystickPath);
        return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
    }

    ComposerWindow* composer() const { return state.windows.find<ComposerWindow>(ToolWindow::Composer); }
    FindAndReplace* find() const { return state.windows.find<FindAndReplace>(ToolWindow::FindAndReplace); }
    RAWform* kestro() const { return state.windows.find<RAWform>(ToolWindow::Kestro); }
    KeyTestForm* keyTester() const { return state.windows.find<KeyTestForm>(ToolWindow::KeyTestForm); }
    JoyPlot* analyser() const { return state.windows.find<JoyPlot>(ToolWindow::JoyPlot); }

    // The editor's menu item run, then its window stood where the X server shows it, apart from the others.
    [[nodiscard]] bool openAt(const char* item, const std::function<QWidget*()>& window, QPoint at)
    {
        editor.action(QLatin1String(item))->trigger();
        QWidget* w = window();
        if (!w || !UserInput::waitFor([w] { return w->isVisible() && XWindows::viewable(w->winId()); }))
            return false;
        return placeAt(w, at);
    }
    // Moves the window `w` on the screen to `at`, as the window manager places it.
    [[nodiscard]] static bool placeAt(QWidget* w, QPoint at)
    {
        w->move(at);
        return UserInput::waitFor([w, at] {
            const auto placed = XWindows::placement(w->winId());
            return placed && (placed->window.topLeft() - at).manhattanLength() <= 100;
        });
    }
    [[nodiscard]] bool openComposerAndKestro()
    {
        return openAt("mnuShowInsertWindow", [this] { return composer(); }, {720, 30})
               && openAt("mnuInsertRAW", [this] { return kestro(); }, {0, 580});
    }
    [[nodiscard]] bool openFind() { return openAt("mnuEditFind", [this] { return find(); }, {180, 260}); }

    // A click as a person gives it to come to a window: on a part of it that does nothing when clicked (its
    // own background, a plain container or a label).
    [[nodiscard]] static bool clickInto(QWidget* w)
    {
        const std::optional<QPoint> at = bareSpot(w);
        return at && UserInput::click(w, *at);
    }
    // A spot of `w` where no control stands, nor a label that takes the keyboard on a hover.
    static std::optional<QPoint> bareSpot(QWidget* w)
    {
        for (int y = 6; y < w->height() - 6; y += 6)
            for (int x = 6; x < w->width() - 6; x += 6) {
                const QWidget* under = w->childAt(x, y);
                const QByteArray kind = under ? QByteArray(under->metaObject()->className()) : QByteArray();
                if (!under || kind == "QWidget" || kind == "QLabel" && !under->property("composerHoverFocus").isValid())
                    return QPoint(x, y);
            }
        ADD_FAILURE() << "nothing bare to click in " << w->windowTitle().toStdString();
        return std::nullopt;
    }
    // A click from the Composer, "Return focus to Editor" on, into `w` at `at`, the pointer resting there first as
    // a person's does: under twm, which gives the keyboard to the window the pointer enters, the click comes once
    // the Composer has handed that keyboard on to the document.
    [[nodiscard]] bool restThenClick(QWidget* w, QPoint at)
    {
        if (underTwm()) {
            if (!UserInput::movePointer(w, at))
                return false;
            QWidget* document = joystickText().editor();
            if (!UserInput::waitFor([&] { return mum.isActiveWindow() && document->hasFocus(); })) {
                ADD_FAILURE() << "the pointer's entry did not end in the document";
                return false;
            }
        }
        return UserInput::click(w, at);
    }
    // xfwm4 now and then lets a click pass without focusing the window: a person clicks again.
    [[nodiscard]] bool clickIntoComposer()
    {
        ComposerWindow* c = composer();
        for (int tries = 0; c && tries < 3; ++tries)
            if (clickInto(c) && UserInput::waitFor([c] { return c->isActiveWindow(); }, 5000))
                return true;
        return false;
    }
};
