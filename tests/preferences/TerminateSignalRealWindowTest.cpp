// The program as main builds it, with its real questions and Preferences, asked to close by signals raised
// on its own window thread: a burst of signals taken before the event loop turns is one request, and a
// kill while Preferences is open keeps what was changed there whatever the answer ends the program with.
#include "platform/files/IniFile.h"
#include "platform/RichTextBox.h"
#include "platform/desktop/TerminateSignal.h"
#include "platform/TextBox.h"
#include "preferences/EditorPreferencesHost.h"
#include "preferences/OptionsTabs.h"
#include "preferences/Preferences.h"
#include "support/UserInput.h"
#include "templates/RealPromptsProgram.h"

#include <QApplication>
#include <QFileDialog>
#include <QMessageBox>
#include <QPointer>
#include <QTabBar>
#include <QTabWidget>
#include <QTimer>
#include <gtest/gtest.h>

#include <csignal>
#include <functional>
#include <vector>

namespace {

const QString kQuestion = QStringLiteral(" Save stick.f22 now?");
const QByteArray kOnDisk = "BTN 1 /P a\r\n";
const QByteArray kTyped = "BTN 1 /P a\r\nxyz";

// The editor in its frame with the real message boxes and dialogs, Preferences as main opens it, and the
// joystick file stick.f22 changed since it was saved.
struct SignalledProgram : RealPromptsProgram {
    EditorPreferencesHost preferencesHost{editor, mum};
    QString stick = dir.write(QStringLiteral("stick.f22"), kOnDisk);
    bool unloaded = false;
    // The dialogs still up when the frame unloaded, where main leaves its event loop and the program ends:
    // they go without their own close, and what they held is lost.
    QStringList upAtTheEnd;

    SignalledProgram()
    {
        ToolWindows tools;
        tools.preferences = [this] { ShowPreferences(state, prompts, preferencesHost); };
        editor.setToolWindows(tools);
        QObject::connect(&mum, &Mum::unloaded, &mum, [this] {
            unloaded = true;
            for (int left = 8; left > 0 && QApplication::activeModalWidget(); --left) {
                QWidget* up = QApplication::activeModalWidget();
                upAtTheEnd << QString::fromLatin1(up->metaObject()->className());
                up->hide(); // its event loop ends as the program's do
            }
        });
        start(QSize(1000, 760));
        Document& d = editor.document(DocKind::Joystick);
        d.setFilePath(stick);
        d.setFileName(QStringLiteral("stick.f22"));
        editor.selectTab(1);
        editor.documents.IgnoreTextChange = 1;
        editor.box(DocKind::Joystick)->setText(QString::fromLatin1(kTyped));
        editor.documents.IgnoreTextChange = 0;
        d.setFileState(1);
    }

    QByteArray onDisk() const { return dir.read(QStringLiteral("stick.f22")); }
    int savedDelay() const
    {
        return IniFile(dir.file(QStringLiteral("Tarvik2.ini"))).readInt(QStringLiteral("Miscellaneous"), QStringLiteral("DefaultDLYvalue"), 0);
    }
};

// Steps run from whichever event loop turns, each once when its condition holds: input a step gives may
// open a dialog whose own loop then runs the steps after it.
class Steps : public QObject {
public:
    struct Step {
        const char* what;
        std::function<bool()> ready;
        std::function<void()> act;
    };
    explicit Steps(std::vector<Step> steps) : m_steps(std::move(steps))
    {
        auto* poll = new QTimer(this);
        poll->setInterval(10);
        connect(poll, &QTimer::timeout, this, [this] {
            if (m_next >= m_steps.size() || !m_steps[m_next].ready())
                return;
            // Acted on from a timer of its own: a timer never fires again inside its own slot, and a dialog the
            // step opens would otherwise hold the poll up until it closed.
            QTimer::singleShot(0, this, [this, act = m_steps[m_next++].act] {
                act();
                ++m_done;
            });
        });
        poll->start();
    }
    bool done() const { return m_done == m_steps.size(); }
    // The step not yet taken, for a failure's message.
    std::string waitingFor() const { return m_next < m_steps.size() ? m_steps[m_next].what : "nothing"; }

private:
    std::vector<Step> m_steps;
    std::size_t m_next = 0;
    std::size_t m_done = 0;
};

template <class T>
T* upModal()
{
    auto* w = qobject_cast<T*>(QApplication::activeModalWidget());
    return w && w->isVisible() ? w : nullptr;
}

QMessageBox* upQuestion()
{
    QMessageBox* box = upModal<QMessageBox>();
    return box && box->windowTitle() == kQuestion ? box : nullptr;
}

// Answers the question up by a key in its own window, and waits until it has gone.
void answer(QMessageBox* box, const char* key)
{
    QPointer<QMessageBox> question(box);
    ASSERT_TRUE(UserInput::activate(box));
    ASSERT_TRUE(UserInput::keys(QString::fromLatin1(key)));
    EXPECT_TRUE(UserInput::waitFor([&] { return !question || !question->isVisible(); })) << "the question did not close on " << key;
}

// Counts the closing questions that come on the screen.
struct QuestionCount : QObject {
    int shown = 0;
    QuestionCount() { qApp->installEventFilter(this); }
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        if (event->type() == QEvent::Show)
            if (auto* box = qobject_cast<QMessageBox*>(watched); box && box->windowTitle() == kQuestion)
                ++shown;
        return false;
    }
};

} // namespace

// Two SIGTERMs taken on the window thread before its event loop turns are one request: one question, and
// the program runs on (taken as someone insisting, the second would end it). A hang-up while that question
// is up opens no second one. Cancel keeps the program; the next signal asks again, and Yes saves.
TEST(TerminateSignalRealWindow, SignalsBeforeTheLoopTurnsAreOneRequest)
{
    SignalledProgram p;
    const CloseOnTerminateSignals closing([&p] { p.mum.close(); });
    QuestionCount questions;

    bool cancelled = false;
    Steps cancel({{"the question", [] { return upQuestion() != nullptr; },
                   [&] {
                       QMessageBox* box = upQuestion();
                       ::raise(SIGHUP);
                       // Whatever the hang-up woke is handled here, in the question's own loop.
                       QCoreApplication::processEvents();
                       QCoreApplication::processEvents();
                       EXPECT_EQ(upModal<QMessageBox>(), box) << "the hang-up during the question opened another";
                       answer(box, "Escape");
                       cancelled = true;
                   }}});
    ::raise(SIGTERM);
    ::raise(SIGTERM);
    ASSERT_TRUE(UserInput::waitFor([&] { return cancelled; })) << "waiting for " << cancel.waitingFor();
    EXPECT_EQ(questions.shown, 1);
    EXPECT_FALSE(p.unloaded);
    EXPECT_TRUE(p.mum.isVisible());
    EXPECT_EQ(p.onDisk(), kOnDisk);

    Steps yes({{"the question again", [] { return upQuestion() != nullptr; }, [] { answer(upQuestion(), "y"); }}});
    ::raise(SIGTERM);
    ASSERT_TRUE(UserInput::waitFor([&] { return p.unloaded; })) << "waiting for " << yes.waitingFor();
    EXPECT_EQ(questions.shown, 2);
    EXPECT_EQ(p.onDisk(), kTyped);
}

// SIGTERM while Preferences is open with a value changed in it (the DLY button's default): Yes and No end
// the program with the value committed and in the settings file, as Preferences' close box commits it;
// the CTFJ file dialog open over Preferences closes first as by its Cancel, leaving its path alone. Cancel
// keeps the program and Preferences open, until the person closes it.
TEST(TerminateSignalRealWindow, AKillWithPreferencesOpenKeepsWhatWasChangedThere)
{
    struct Case {
        const char* name;
        const char* key;
        bool fileDialogOver; // Esc in Preferences opens the CTFJ file dialog, up when the signal comes
        bool ends;
        QByteArray onDisk;
    };
    const Case cases[] = {
        {"Yes saves and ends", "y", false, true, kTyped},
        {"No ends without saving", "n", false, true, kOnDisk},
        {"Yes with the file dialog over Preferences", "y", true, true, kTyped},
        {"Cancel keeps Preferences open", "Escape", false, false, kOnDisk},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        SignalledProgram p;
        const CloseOnTerminateSignals closing([&p] { p.mum.close(); });
        QPointer<Preferences> dialog;
        bool keptOpen = false;
        std::vector<Steps::Step> steps{
            {"Preferences", [&] { return (dialog = upModal<Preferences>()) != nullptr; },
             [&] {
                 ASSERT_TRUE(UserInput::activate(dialog));
                 QTabBar* tabs = dialog->SSTab1->tabBar();
                 ASSERT_TRUE(UserInput::click(tabs, tabs->tabRect(6).center()));
             }},
            {"the Miscellaneous tab", [&] { return dialog && dialog->SSTab1->currentIndex() == 6; },
             [&] {
                 ASSERT_TRUE(UserInput::click(dialog->options->DLYText));
                 ASSERT_TRUE(UserInput::keys(QStringLiteral("ctrl+a")));
                 ASSERT_TRUE(UserInput::type(QStringLiteral("77")));
             }},
            {"the value typed", [&] { return p.state.options.DefaultDLYvalue == 77; },
             [&] {
                 if (c.fileDialogOver)
                     ASSERT_TRUE(UserInput::keys(QStringLiteral("Escape")));
                 else
                     ::raise(SIGTERM);
             }},
        };
        if (c.fileDialogOver)
            steps.push_back({"the file dialog", [] { return upModal<QFileDialog>() != nullptr; }, [] { ::raise(SIGTERM); }});
        steps.push_back({"the question", [] { return upQuestion() != nullptr; }, [&] { answer(upQuestion(), c.key); }});
        if (!c.ends)
            steps.push_back({"Preferences after the answer", [&] { return !upQuestion() && upModal<Preferences>() == dialog; },
                             [&] {
                                 keptOpen = true;
                                 ASSERT_TRUE(UserInput::closeBox(dialog));
                             }});
        const Steps run(std::move(steps));
        // A failed step leaves the dialog open: close it, so that the opening returns.
        QTimer rescue;
        rescue.setSingleShot(true);
        QObject::connect(&rescue, &QTimer::timeout, [&] {
            ADD_FAILURE() << "still waiting for " << run.waitingFor();
            while (QWidget* w = QApplication::activeModalWidget())
                w->close();
        });
        rescue.start(60000);
        p.editor.runMenuCommand(QStringLiteral("mnuPreferencesEdit"));
        rescue.stop();

        EXPECT_TRUE(run.done()) << "waiting for " << run.waitingFor();
        EXPECT_EQ(p.unloaded, c.ends);
        EXPECT_EQ(p.upAtTheEnd.join(u' ').toStdString(), "") << "the program ended with these up";
        EXPECT_EQ(keptOpen, !c.ends);
        EXPECT_EQ(p.mum.isVisible(), !c.ends);
        EXPECT_EQ(p.savedDelay(), 77);
        EXPECT_EQ(p.state.fileLocations.CTFJPath, QString()) << "the cancelled file dialog gave a path";
        EXPECT_EQ(QApplication::activeModalWidget(), nullptr);
        EXPECT_EQ(p.onDisk(), c.onDisk);
    }
}
