#pragma once

// The preferences over the real editor in its frame, wired as main wires them, with the help viewer
// recorded and the host's calls watched on their way to the editor.
#include "composer/ComposerWindow.h"
#include "composer/EditorComposerLink.h"
#include "editor/macros/EditorInsertion.h"
#include "preferences/EditorPreferencesHost.h"
#include "preferences/Preferences.h"
#include "support/EditorInFrame.h"
#include "support/RecordingHelpViewer.h"
#include "support/UserInput.h"

#include <QAction>
#include <QApplication>
#include <QPushButton>
#include <QTest>
#include <QPointer>
#include <QScrollBar>
#include <QTabWidget>
#include <QTextBrowser>
#include <QTimer>
#include <functional>
#include <gtest/gtest.h>

// Passes every call on to the editor's host and keeps its name, in order.
class WatchedHost : public PreferencesHost {
public:
    explicit WatchedHost(PreferencesHost& real) : m_real(real) {}
    QStringList calls;

    QWidget* frame() const override { return m_real.frame(); }
    void setPanelText(const QString& text) override { pass(QStringLiteral("panel ") + text, [&] { m_real.setPanelText(text); }); }
    void setGamesCaption(const QString& caption) override
    {
        pass(QStringLiteral("games caption ") + caption, [&] { m_real.setGamesCaption(caption); });
    }
    void setAutoSaveTimer(bool on) override
    {
        pass(on ? QStringLiteral("timer on") : QStringLiteral("timer off"), [&] { m_real.setAutoSaveTimer(on); });
    }
    void HardwareHasChanged() override { pass(QStringLiteral("HardwareHasChanged"), [&] { m_real.HardwareHasChanged(); }); }
    void DeleteUndosFromMemory() override
    {
        pass(QStringLiteral("DeleteUndosFromMemory"), [&] { m_real.DeleteUndosFromMemory(); });
    }
    void UpdateToolBarOpenSaveTooltips() override
    {
        pass(QStringLiteral("UpdateToolBarOpenSaveTooltips"), [&] { m_real.UpdateToolBarOpenSaveTooltips(); });
    }
    void setDocumentBackground(DocKind kind, const QColor& colour) override
    {
        pass(QStringLiteral("background %1 %2").arg(int(kind)).arg(colour.name()),
             [&] { m_real.setDocumentBackground(kind, colour); });
    }

private:
    void pass(const QString& call, const std::function<void()>& f)
    {
        calls << call;
        f();
    }
    PreferencesHost& m_real;
};

// Keeps the tabs whose selection ran, in every opening, from the dialog's first showing on.
struct SelectionWatch : QObject {
    QList<int> tabs;
    SelectionWatch() { qApp->installEventFilter(this); }
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        if (event->type() == QEvent::Show)
            if (auto* dialog = qobject_cast<Preferences*>(watched); dialog && !m_seen.contains(dialog)) {
                m_seen << dialog;
                connect(dialog, &Preferences::tabSelected, this, [this](int tab) { tabs << tab; });
            }
        return false;
    }

private:
    QList<QPointer<Preferences>> m_seen;
};

// The help window takes keys: activated, its page scrolls by "End" or "Home" as the window system delivers
// them (a modal dialog would block them); on X they go through the X server.
inline bool helpScrolledBy(QWidget* window, const char* keys)
{
    auto* browser = window->findChild<QTextBrowser*>();
    if (!browser || !UserInput::activate(window))
        return false;
    browser->setFocus();
    if (!UserInput::waitFor([&] { return browser->hasFocus(); }))
        return false;
    const int before = browser->verticalScrollBar()->value();
    if (UserInput::onX11()) {
        if (!UserInput::keys(QString::fromLatin1(keys)))
            return false;
    } else {
        QTest::keyClick(window->windowHandle(), QByteArray(keys) == "End" ? Qt::Key_End : Qt::Key_Home);
    }
    return UserInput::waitFor([&] { return browser->verticalScrollBar()->value() != before; });
}

struct PreferencesProgram : EditorInFrame {
    RecordingHelpViewer help;
    EditorPreferencesHost editorHost{editor, mum};
    WatchedHost host{editorHost};
    SelectionWatch selections;
    int openings = 0;
    EditorComposerLink composerLink{editor};

    explicit PreferencesProgram(const QByteArray& settings = kUsedBefore) : EditorInFrame(settings)
    {
        // A window manager places a window that names its place.
        mum.move(0, 0);
        state.services.helpViewer = &help;
        mum.setEditor(&editor);
        ToolWindows tools;
        tools.composer = [this](int tab) { ComposerWindow::showComposer(state, editor.insertion().service(), composerLink, prompts, tab); };
        tools.preferences = [this] {
            ++openings;
            ShowPreferences(state, prompts, host);
        };
        editor.setToolWindows(tools);
    }
    ~PreferencesProgram() { delete state.windows.loaded(ToolWindow::Composer); }

    // A click into a box, then its whole text typed over (Ctrl+A first: a click into a box that has the
    // focus places the caret).
    static void typeOver(QWidget* box, const QString& text)
    {
        QTest::mouseClick(box, Qt::LeftButton, Qt::NoModifier, QPoint(4, box->height() / 2));
        QTest::keyClick(box, Qt::Key_A, Qt::ControlModifier);
        QTest::keyClicks(box, text);
    }
    // The settings file as it is now.
    QByteArray settingsFile() const { return dir.read(QStringLiteral("Tarvik2.ini")); }

    static Preferences* openDialog() { return qobject_cast<Preferences*>(QApplication::activeModalWidget()); }

    // Once the next opening's dialog is the modal window, runs `body` on it; a dialog the body leaves open
    // is closed by its close box. Call it before the opening: the opening does not return while it is open.
    void whenOpen(std::function<void(Preferences&)> body)
    {
        m_bodyDone = false;
        auto* poll = new QTimer(&mum);
        poll->setInterval(10);
        QObject::connect(poll, &QTimer::timeout, poll, [this, poll, body = std::move(body)] {
            QPointer<Preferences> dialog = openDialog();
            if (!dialog || !dialog->isVisible())
                return;
            poll->stop();
            poll->deleteLater();
            body(*dialog);
            if (dialog && dialog->isVisible())
                dialog->close();
            m_bodyDone = true;
        });
        poll->start();
    }
    // The body has run and its dialog has closed.
    [[nodiscard]] bool closed() const
    {
        return UserInput::waitFor([this] { return m_bodyDone && !openDialog(); });
    }

    // An opening through the editor's own command, with `body` run on the dialog; false when the dialog
    // never opened or never closed.
    [[nodiscard]] bool open(const char* mnuName, std::function<void(Preferences&)> body = [](Preferences&) {})
    {
        whenOpen(std::move(body));
        editor.runMenuCommand(QString::fromLatin1(mnuName));
        return closed();
    }

    // An opening by the Composer's Prefs button (F2 opens the Composer), which leaves the start tab alone.
    [[nodiscard]] bool openFromComposer(std::function<void(Preferences&)> body)
    {
        editor.action(QStringLiteral("mnuShowInsertWindow"))->trigger();
        auto* composer = state.windows.find<ComposerWindow>(ToolWindow::Composer);
        if (!composer)
            return false;
        whenOpen(std::move(body));
        QTest::mouseClick(composer->Command5[1], Qt::LeftButton);
        return closed();
    }
    // An opening on `tab` through the hook every opener calls, as the openers that leave the start tab do.
    [[nodiscard]] bool openOn(int tab, std::function<void(Preferences&)> body)
    {
        state.dialogs.PreferencesStartTab = qint16(tab);
        whenOpen(std::move(body));
        editor.toolWindows().preferences();
        return closed();
    }

private:
    bool m_bodyDone = false;
};
