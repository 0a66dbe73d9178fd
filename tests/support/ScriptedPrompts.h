#pragma once

#include "platform/Prompts.h"

#include <QString>
#include <deque>
#include <variant>

// A Prompts fake for tests: each prompt the flow is expected to show is queued with its answer, in
// order. A prompt that was not expected, or of another kind, fails the test; so does a queued prompt
// that never came (checked by finish() and by the destructor).
class ScriptedPrompts : public Prompts {
public:
    enum class Kind { Message, Input, OpenFile, SaveFile, Folder, Colour, Font, Printer };

    struct Shown {
        Kind kind;
        QString text;  // message text, input prompt, dialog title
        QString title; // message or input title
        int buttons = 0; // as given: the button set plus DefaultButton2 when asked
        int icon = 0;
        FileDialog file; // the file dialog's; the print dialog's output file in its fileName
        QString folder; // the folder dialog's initial folder
        QColor colour;  // the colour dialog's initial colour
        QFont font;     // the font dialog's initial font
        bool fixedPitchOnly = false; // the font dialog was to offer fixed-pitch fonts alone
    };

    ~ScriptedPrompts() override;

    // Expect a message box whose text contains `textPart` (empty: any) and answer it.
    ScriptedPrompts& expectMessage(const QString& textPart, Answer answer = OK);
    ScriptedPrompts& expectInput(const QString& promptPart, std::optional<QString> answer);
    ScriptedPrompts& expectOpenFile(std::optional<QString> path);
    ScriptedPrompts& expectSaveFile(std::optional<QString> path);
    ScriptedPrompts& expectFolder(std::optional<QString> path);
    ScriptedPrompts& expectColour(std::optional<QColor> colour);
    ScriptedPrompts& expectFont(std::optional<QFont> font);
    ScriptedPrompts& expectPrinter(bool accept);
    // The real print dialog (QtPrompts'), for the test to answer on its widgets.
    ScriptedPrompts& expectRealPrinterDialog();
    // The real message box and save dialog (QtPrompts'), likewise.
    ScriptedPrompts& expectRealMessage(const QString& textPart);
    ScriptedPrompts& expectRealSaveFile();

    // Fails the test when a queued prompt is still waiting.
    void finish();
    // From now on each prompt stands as a real modal window while it is answered: shown over the active
    // window and answered once it is active itself, so the keyboard and the activation leave the
    // program's window and come back to it as they do around a real prompt.
    void showWindows(bool on) { m_showWindows = on; }

    // Every prompt shown so far, in order.
    const std::vector<Shown>& shown() const { return m_shown; }
    const Shown& last() const { return m_shown.back(); }

    Answer message(const QString& text, int buttons, int icon, const QString& title) override;
    std::optional<QString> input(const QString& prompt, const QString& title, const QString& def) override;
    std::optional<QString> openFile(const FileDialog& d) override;
    std::optional<QString> saveFile(const FileDialog& d) override;
    std::optional<QString> chooseFolder(const QString& title, const QString& folder) override;
    std::optional<QColor> chooseColour(const QColor& initial) override;
    std::optional<QFont> chooseFont(const QFont& initial, bool fixedPitchOnly = false) override;
    bool printerSetup(QPrinter& printer) override;

private:
    struct RealDialog {};
    using AnswerValue =
        std::variant<Answer, std::optional<QString>, std::optional<QColor>, std::optional<QFont>, bool, RealDialog>;
    struct Expected {
        Kind kind;
        QString textPart;
        AnswerValue answer;
    };
    const Expected* take(Kind kind, const Shown& shown);
    void standAsWindow(const Shown& shown);

    std::deque<Expected> m_queue;
    std::vector<Shown> m_shown;
    Expected m_current;
    bool m_finished = false;
    bool m_showWindows = false;
};
