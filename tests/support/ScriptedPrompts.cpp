/*
 * Answers a program's prompts from a script, so a flow with dialogs can run without a user. The
 * expect functions append to a queue; each override of Prompts describes what it was asked to show
 * and passes that to take(), which records it, checks it against the front of the queue and hands
 * back the entry holding the answer. Failures are reported without stopping the flow, so each
 * override also has a fallback answer for a prompt that did not match. Entries holding RealDialog
 * send the call on to QtPrompts instead.
 */
#include "support/ScriptedPrompts.h"

#include <QApplication>
#include <QDialog>
#include <QElapsedTimer>
#include <QTimer>
#include <QPrinter>
#include <gtest/gtest.h>

namespace {

// What a dialog showed: its kind and texts; the caller adds what else the dialog takes.
ScriptedPrompts::Shown dialogShown(ScriptedPrompts::Kind kind, const QString& text = {}, const QString& title = {})
{
    ScriptedPrompts::Shown s;
    s.kind = kind;
    s.text = text;
    s.title = title;
    return s;
}
const char* kindName(ScriptedPrompts::Kind k)
{
    switch (k) {
    case ScriptedPrompts::Kind::Message: return "message";
    case ScriptedPrompts::Kind::Input: return "input box";
    case ScriptedPrompts::Kind::OpenFile: return "open dialog";
    case ScriptedPrompts::Kind::SaveFile: return "save dialog";
    case ScriptedPrompts::Kind::Folder: return "folder dialog";
    case ScriptedPrompts::Kind::Colour: return "colour dialog";
    case ScriptedPrompts::Kind::Font: return "font dialog";
    case ScriptedPrompts::Kind::Printer: return "printer dialog";
    }
    return "?";
}
} // namespace

ScriptedPrompts::~ScriptedPrompts()
{
    if (!m_finished)
        finish();
}

// Entries still queued become one failure apiece, none of them fatal. The queue is then emptied
// and m_finished set, so the destructor does not report the same prompts again.
void ScriptedPrompts::finish()
{
    m_finished = true;
    for (const Expected& e : m_queue)
        ADD_FAILURE() << "expected " << kindName(e.kind) << " \"" << e.textPart.toStdString() << "\" was never shown";
    m_queue.clear();
}

ScriptedPrompts& ScriptedPrompts::expectMessage(const QString& textPart, Answer answer)
{
    m_queue.push_back({Kind::Message, textPart, answer});
    return *this;
}
ScriptedPrompts& ScriptedPrompts::expectInput(const QString& promptPart, std::optional<QString> answer)
{
    m_queue.push_back({Kind::Input, promptPart, answer});
    return *this;
}
ScriptedPrompts& ScriptedPrompts::expectOpenFile(std::optional<QString> path)
{
    // The empty textPart means no text is checked, so any open dialog matches. A path of
    // std::nullopt is handed to the program as it is, the same answer it gets from an unmatched
    // prompt.
    m_queue.push_back({Kind::OpenFile, QString(), path});
    return *this;
}
ScriptedPrompts& ScriptedPrompts::expectSaveFile(std::optional<QString> path)
{
    m_queue.push_back({Kind::SaveFile, QString(), path});
    return *this;
}
ScriptedPrompts& ScriptedPrompts::expectFolder(std::optional<QString> path)
{
    m_queue.push_back({Kind::Folder, QString(), path});
    return *this;
}
ScriptedPrompts& ScriptedPrompts::expectColour(std::optional<QColor> colour)
{
    m_queue.push_back({Kind::Colour, QString(), colour});
    return *this;
}
ScriptedPrompts& ScriptedPrompts::expectFont(std::optional<QFont> font)
{
    m_queue.push_back({Kind::Font, QString(), font});
    return *this;
}
ScriptedPrompts& ScriptedPrompts::expectPrinter(bool accept)
{
    m_queue.push_back({Kind::Printer, QString(), accept});
    return *this;
}

ScriptedPrompts& ScriptedPrompts::expectRealPrinterDialog()
{
    // RealDialog in the variant is a marker rather than an answer. Only message(), saveFile() and
    // printerSetup() look for it, and std::get throws on a variant holding another type, so a new
    // real-dialog expectation needs the same check in its override.
    m_queue.push_back({Kind::Printer, QString(), RealDialog{}});
    return *this;
}
ScriptedPrompts& ScriptedPrompts::expectRealMessage(const QString& textPart)
{
    m_queue.push_back({Kind::Message, textPart, RealDialog{}});
    return *this;
}
ScriptedPrompts& ScriptedPrompts::expectRealSaveFile()
{
    m_queue.push_back({Kind::SaveFile, QString(), RealDialog{}});
    return *this;
}

void ScriptedPrompts::standAsWindow(const Shown& shown)
{
    QDialog window(QApplication::activeWindow());
    window.setWindowTitle(shown.title.isEmpty() ? QStringLiteral("Prompt") : shown.title);
    window.resize(240, 90);
    // Answered once it has the keyboard, as a user answers it; a window system that never gives it the
    // keyboard gets it answered all the same, and the test's own checks then tell.
    QTimer poll;
    QElapsedTimer waited;
    waited.start();
    QObject::connect(&poll, &QTimer::timeout, &window, [&] {
        if (window.isActiveWindow() || waited.elapsed() > 15000)
            window.accept();
    });
    poll.start(20);
    // Read before exec(), while the dialog is not yet shown, so it names the window the prompt
    // came from. It is null when no window of the program was active, and then there is nothing to
    // give back.
    QWidget* before = QApplication::activeWindow();
    window.exec();
    // The window it came from gets the activation back (with it the keyboard, where its focus was): asked
    // of the window manager on X (twm, giving the keyboard to the window under the pointer, would wait for
    // the pointer to move), given offscreen, where there is none.
    if (!before)
        return;
    if (QGuiApplication::platformName() == QLatin1String("xcb"))
        before->activateWindow();
    else
        QApplication::setActiveWindow(before);
}

const ScriptedPrompts::Expected* ScriptedPrompts::take(Kind kind, const Shown& shown)
{
    // Recorded ahead of the checks, so shown() also lists prompts that fail them.
    m_shown.push_back(shown);
    if (m_showWindows)
        standAsWindow(shown);
    if (m_queue.empty()) {
        ADD_FAILURE() << "unexpected " << kindName(kind) << ": \"" << shown.text.toStdString() << "\" (title \""
                      << shown.title.toStdString() << "\")";
        return nullptr;
    }
    // Copied out before the pop, because the returned pointer must outlive the queue entry. It
    // points at m_current, so it holds good only until the next take().
    m_current = m_queue.front();
    m_queue.pop_front();
    // A prompt of the wrong kind still uses up its entry. With Input then Message queued, a
    // message box fails against Input, and a second message box is checked against the Message
    // entry.
    if (m_current.kind != kind) {
        ADD_FAILURE() << "expected " << kindName(m_current.kind) << " \"" << m_current.textPart.toStdString() << "\" but got "
                      << kindName(kind) << " \"" << shown.text.toStdString() << "\"";
        return nullptr;
    }
    // A wrong text fails the test, but the scripted answer is still given. The match is a
    // case-sensitive substring: "Save" accepts "Save changes?" and not "save changes?".
    if (!m_current.textPart.isEmpty() && !shown.text.contains(m_current.textPart)) {
        ADD_FAILURE() << "expected a " << kindName(kind) << " containing \"" << m_current.textPart.toStdString() << "\" but got \""
                      << shown.text.toStdString() << "\"";
    }
    return &m_current;
}

Prompts::Answer ScriptedPrompts::message(const QString& text, int buttons, int icon, const QString& title)
{
    const Expected* e = take(Kind::Message, [&] {
        Shown s = dialogShown(Kind::Message, text, title);
        s.buttons = buttons;
        s.icon = icon;
        return s;
    }());
    // The mask drops extras such as DefaultButton2, so an OK-only box still counts as one with
    // them added. Any other button set falls back to Cancel.
    if (!e)
        return (buttons & kButtonSetMask) == OKOnly ? OK : Cancel;
    if (std::holds_alternative<RealDialog>(e->answer))
        return QtPrompts().message(text, buttons, icon, title);
    return std::get<Answer>(e->answer);
}

std::optional<QString> ScriptedPrompts::input(const QString& prompt, const QString& title, const QString&)
{
    const Expected* e = take(Kind::Input, dialogShown(Kind::Input, prompt, title));
    return e ? std::get<std::optional<QString>>(e->answer) : std::nullopt;
}

std::optional<QString> ScriptedPrompts::openFile(const FileDialog& d)
{
    const Expected* e = take(Kind::OpenFile, [&] {
        // A file dialog has no message, so its title serves as the text too and appears in failure
        // messages.
        Shown s = dialogShown(Kind::OpenFile, d.title, d.title);
        s.file = d;
        return s;
    }());
    return e ? std::get<std::optional<QString>>(e->answer) : std::nullopt;
}

std::optional<QString> ScriptedPrompts::saveFile(const FileDialog& d)
{
    const Expected* e = take(Kind::SaveFile, [&] {
        Shown s = dialogShown(Kind::SaveFile, d.title, d.title);
        s.file = d;
        return s;
    }());
    if (e && std::holds_alternative<RealDialog>(e->answer))
        return QtPrompts().saveFile(d);
    return e ? std::get<std::optional<QString>>(e->answer) : std::nullopt;
}

std::optional<QString> ScriptedPrompts::chooseFolder(const QString& title, const QString& folder)
{
    const Expected* e = take(Kind::Folder, [&] {
        Shown s = dialogShown(Kind::Folder, title, title);
        s.folder = folder;
        return s;
    }());
    return e ? std::get<std::optional<QString>>(e->answer) : std::nullopt;
}

std::optional<QColor> ScriptedPrompts::chooseColour(const QColor& initial)
{
    const Expected* e = take(Kind::Colour, [&] {
        Shown s = dialogShown(Kind::Colour);
        s.colour = initial;
        return s;
    }());
    return e ? std::get<std::optional<QColor>>(e->answer) : std::nullopt;
}

std::optional<QFont> ScriptedPrompts::chooseFont(const QFont& initial, bool fixedPitchOnly)
{
    const Expected* e = take(Kind::Font, [&] {
        Shown s = dialogShown(Kind::Font);
        s.font = initial;
        s.fixedPitchOnly = fixedPitchOnly;
        return s;
    }());
    return e ? std::get<std::optional<QFont>>(e->answer) : std::nullopt;
}

bool ScriptedPrompts::printerSetup(QPrinter& printer)
{
    Shown shown = dialogShown(Kind::Printer);
    shown.file.fileName = printer.outputFileName();
    const Expected* e = take(Kind::Printer, shown);
    if (e && std::holds_alternative<RealDialog>(e->answer))
        return QtPrompts().printerSetup(printer);
    // A scripted answer leaves the printer as it was; only the real dialog is given it to change.
    return e ? std::get<bool>(e->answer) : false;
}
