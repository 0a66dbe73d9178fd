// Another program beside the editor, as a person has one: what they type goes where they went. The program asks
// for the keyboard on its own (a hand-back after a dialog, the retake, the download's end, the mouse over the
// Composer) only where the person stayed with it, and never takes it from the program they went to; where they
// stayed it comes back to them even when a window manager moves it elsewhere on its own. Each row types a tag and
// reads back where it landed: the joystick file, the other program's record of its keys, or the Composer.
#include "CommandWindowsProgram.h"

#include "composer/ComposerTemplates.h"
#include "platform/desktop/DesktopKeyboard.h"
#include "shell/InfoWindow.h"
#include "templates/HeadingDialog.h"
#include "templates/RemPrompt.h"

#include "support/KeyLanding.h"
#include "support/ModalDriver.h"
#include "support/TypingProgram.h"

#include <QFileDialog>
#include <QHash>
#include <QLineEdit>
#include <QMessageBox>
#include <QLabel>
#include <QProcess>
#include <QPushButton>
#include <QTabWidget>
#include <QThread>
#include <QTimer>

#include <iostream>
#include <optional>

namespace {

enum class Lands { Document, OtherProgram, Composer };

const char* placeName(Lands place)
{
    switch (place) {
    case Lands::Document:
        return "the joystick file";
    case Lands::OtherProgram:
        return "the other program";
    case Lands::Composer:
        return "the Composer";
    }
    return "?";
}

QString wmName() { return qEnvironmentVariable("TARVIK_TEST_WM", QStringLiteral("twm")); }

struct Beside : CommandWindowsProgram {
    // `above`: the other program kept above the rest, come up without a click of the person's.
    explicit Beside(bool above = false) : other(above)
    {
        ToolWindows tools = editor.toolWindows();
        tools.remPrompt = [this] { return SingleTextForm::run(state, askingWindow(&mum)); };
        tools.headingPrompt = [this] { return Heading::run(state, askingWindow(&mum)); };
        editor.setToolWindows(tools);
    }

    TypingProgram other;

    // The joystick file with the keyboard, from a click on it as a person gives it.
    [[nodiscard]] bool keyboardInDocument()
    {
        QWidget* document = joystickText().editor();
        for (int tries = 0; tries < 3; ++tries)
            if (UserInput::click(document, QPoint(40, 40))
                && UserInput::waitFor([&] { return mum.isActiveWindow() && document->hasFocus(); }, 5000))
                return true;
        ADD_FAILURE() << "the joystick file never took the keyboard from a click";
        return false;
    }

    // The pointer moved, no click, from the other program onto the joystick file's window, already on the screen:
    // the keyboard follows it there (focus following the mouse, twm), as early in a person's use.
    [[nodiscard]] bool keyboardFollowsThePointerIn()
    {
        // The program's windows stand still a moment first (one coming under the pointer is no pointer coming to it),
        // and the program's own hand-off as they came is past its second.
        QTest::qWait(1100);
        // A window manager that lets a move pass without focusing the window is given it again, as a person would.
        bool came = false;
        for (int tries = 0; tries < 3 && !came; ++tries)
            came = other.pointerOnto() && other.serverGivesItTheKeyboard(5000)
                   && UserInput::movePointer(joystickText().editor(), QPoint(60 + tries, 60))
                   && UserInput::waitFor([&] { return XWindows::inputFocus() != other.window()
                                                      && (underTwm() || mum.isActiveWindow()); }, 3000);
        EXPECT_TRUE(came) << "the keyboard did not follow the pointer from the other program into the frame; it is in "
                          << XWindows::inputFocus();
        return came;
    }

    // Runs the editor's menu item `item`, whose modal dialog of type T `drive` answers; true once it has come
    // and gone.
    template <class T>
    [[nodiscard]] bool answered(const char* item, const std::function<void(T&)>& drive)
    {
        bool drove = false;
        whenModalDialog<T>(&mum, drove, drive);
        QTimer::singleShot(0, &mum, [this, item] { editor.action(QLatin1String(item))->trigger(); });
        const bool done = UserInput::waitFor([&] { return drove && !QApplication::activeModalWidget(); });
        EXPECT_TRUE(done) << item << (drove ? ": its dialog stayed" : ": no dialog came");
        return done;
    }

    // A downloader that takes `seconds`, and a note of its end in `ran`.
    void downloaderTaking(const QByteArray& seconds)
    {
        const QString downloader =
            dir.write(QStringLiteral("b50load"), "#!/bin/sh\nsleep " + seconds + "\necho >> '" + ran().toUtf8() + "'\n");
        QFile::setPermissions(downloader, QFile::permissions(downloader) | QFile::ExeOwner);
        state.fileLocations.B50LoadPath = downloader;
    }
    QString ran() const { return dir.file(QStringLiteral("ran")); }

    // F12 from the joystick file with a downloader that takes `seconds`; `ms` after the frame went down the person's
    // `act` (none if empty), while the program waits for the downloader. True once the downloader ran, `act`
    // succeeded and the frame is back.
    [[nodiscard]] bool downloadWhile(const QByteArray& seconds, int ms, const std::function<bool()>& act)
    {
        downloaderTaking(seconds);
        if (!keyboardInDocument())
            return false;
        bool acted = !act;
        QTimer whileDown;
        whileDown.setInterval(20);
        QObject::connect(&whileDown, &QTimer::timeout, [&] {
            if (!mum.isMinimized() && mum.isEnabled())
                return;
            whileDown.stop();
            if (act) {
                QThread::msleep(ms);
                acted = act();
            }
        });
        whileDown.start();
        const bool ran = UserInput::keys(QStringLiteral("F12"))
                         && UserInput::waitFor([&] { return QFile(this->ran()).size() == 1; }, 30000);
        EXPECT_TRUE(ran) << "the downloader never ran";
        EXPECT_TRUE(acted) << "the person's act during the download could not be done";
        return ran && acted && UserInput::waitFor([&] { return mum.isEnabled() && !mum.isMinimized(); }, 30000);
    }

    [[nodiscard]] bool openComposerOnTab(int tab)
    {
        if (!openAt("mnuShowInsertWindow", [this] { return composer(); }, {720, 30}))
            return false;
        composer()->SSTab1->setCurrentIndex(tab);
        return true;
    }
};

// Holds the program busy (none of its events read) for a moment: the server's clock moves past the last event
// the program read.
void holdBusy() { QThread::msleep(50); }

// A point of `w` over none of its children: its own background.
std::optional<QPoint> bareSpot(QWidget* w)
{
    for (int y = 2; y < w->height() - 2; y += 3)
        for (int x = 2; x < w->width() - 2; x += 3)
            if (!w->childAt(x, y))
                return QPoint(x, y);
    return std::nullopt;
}

// xdotool's `arguments` run while the program goes on reading its events, as a person's hand moves while it idles.
bool xdotoolWhileIdle(const QStringList& arguments)
{
    QProcess xdotool;
    xdotool.start(QStringLiteral("xdotool"), arguments);
    return UserInput::waitFor([&] { return xdotool.state() == QProcess::NotRunning; }, 10000)
           && xdotool.exitStatus() == QProcess::NormalExit && xdotool.exitCode() == 0;
}

QStringList moveTo(QPoint at) { return {QStringLiteral("mousemove"), QString::number(at.x()), QString::number(at.y())}; }

// The dialog closed by its close box, as the window manager's click there asks it to.
void closedByItsBox(QDialog& d)
{
    ASSERT_TRUE(UserInput::closeBox(&d));
    ASSERT_TRUE(UserInput::waitFor([&] { return !d.isVisible(); })) << "the close box left the dialog open";
}

// F12 from the joystick file with a downloader that works 3 s, the pointer moved onto the other program (no click)
// 1.2 s into it; then 2 s for the end to settle, as a person waits before typing.
bool downloadWithThePointerOntoTheOther(Beside& p)
{
    const bool done = p.downloadWhile("3", 1200, [&p] { return p.other.pointerOnto(); });
    QTest::qWait(1600);
    return done;
}

// What a person does at the program early in a run, none of which shows the keyboard following the pointer: a
// dialog and a tool window closed under the resting pointer, the pointer over the Composer's background (which
// takes the keyboard by hover), an F12 with the pointer moved a little over the editor's place while the frame is
// down.
bool earlierInTheRun(Beside& p)
{
    const auto nudge = [] {
        const QPoint at = QCursor::pos() + QPoint(4, 3);
        return UserInput::detail::runXdotoolOnly(moveTo(at));
    };
    if (!p.keyboardInDocument()
        || !p.answered<QDialog>("mnuHelpAbout", [](QDialog&) { ASSERT_TRUE(UserInput::keys(QStringLiteral("Return"))); }))
        return false;
    QTest::qWait(500);
    ShowInfoTopic(p.state, p.mum, 10);
    const auto info = [&p] { return p.state.windows.find<InfoWindow>(ToolWindow::InfoWindow); };
    if (!UserInput::waitFor([&] { return info() && info()->isActiveWindow(); }) || !UserInput::keys(QStringLiteral("Escape"))
        || !UserInput::waitFor([&] { return !info(); }))
        return false;
    QTest::qWait(500);
    if (!p.openComposerOnTab(0) || !p.keyboardInDocument())
        return false;
    auto* row = p.composer()->findChild<QWidget*>(QStringLiteral("BottomRow"));
    const std::optional<QPoint> spot = row ? bareSpot(row) : std::nullopt;
    if (!spot || !UserInput::movePointer(row, *spot) || !UserInput::movePointer(row, *spot + QPoint(1, 0))
        || !UserInput::waitFor([&] { return p.composer()->isActiveWindow(); }, 5000)) {
        ADD_FAILURE() << "the Composer did not take the keyboard by hover";
        return false;
    }
    // The Composer closed again: a window manager's fallback as the frame goes down takes none of the program's.
    p.composer()->close();
    if (!UserInput::waitFor([&] { return !p.composer() || !p.composer()->isVisible(); }) || !p.keyboardInDocument())
        return false;
    if (!p.downloadWhile("1", 300, nudge))
        return false;
    QTest::qWait(800);
    // The next download's end is read afresh.
    return QFile::remove(p.ran());
}

struct Row {
    const char* what;
    // The managers where the row's place differs, with the place there.
    QStringList otherWms;
    Lands otherWmPlace;
    Lands place;
    bool otherAbove = false;
    // Leaves the keyboard where the program and the window manager leave it; false when it could not be done.
    std::function<bool(Beside&)> act;
    // The managers whose fallback puts the keyboard in the other program here: where the program cannot see the
    // person's presses (a server without XInput 2.1), that cannot be told from the person's click there, and the
    // other program keeps it.
    QStringList fallbackToOther = {};
    // The managers that keep the keyboard on a window of their own here, which the program cannot tell from another
    // program's where it cannot see the person's presses: no row there.
    QStringList ownWindowUnseen = {};
};

const Row kRows[] = {
    {"the Composer's insertion handing the keyboard back, the other program clicked while the program is busy",
     {}, Lands::Document, Lands::OtherProgram, false,
     [](Beside& p) {
         if (!p.openComposerOnTab(0))
             return false;
         auto* delay = p.composer()->findChild<QPushButton*>(QStringLiteral("DlyRptButtons(0)"));
         if (!delay || !UserInput::activate(p.composer()))
             return false;
         // The person clicks the other program while the program is still busy with the insert it was given.
         EXPECT_TRUE(p.other.clickWhileBusy()) << "the other program did not get the keyboard";
         delay->click();
         const bool inserted = p.joystickText().Text().contains(QLatin1String("DLY("));
         EXPECT_TRUE(inserted) << "nothing was inserted";
         return inserted;
     }},
    {"About closed by Esc, the program held busy, the pointer onto the other program: twm gives it the keyboard, "
     "and the retake leaves it there (elsewhere the pointer moves no keyboard)",
     {QStringLiteral("twm")}, Lands::OtherProgram, Lands::Document, false,
     [](Beside& p) {
         return p.keyboardInDocument() && p.answered<QDialog>("mnuHelpAbout", [&p](QDialog& d) {
             QPointer<QDialog> about(&d);
             ASSERT_TRUE(UserInput::keys(QStringLiteral("Escape")));
             ASSERT_TRUE(UserInput::waitFor([&] { return !about || !about->isVisible(); }));
             holdBusy();
             ASSERT_TRUE(p.other.pointerOnto());
             if (underTwm())
                 ASSERT_TRUE(p.other.serverGivesItTheKeyboard());
             holdBusy();
         });
     }},
    {"the download's end, the person gone to the other program by a click after F12", {}, Lands::Document,
     Lands::OtherProgram, false,
     [](Beside& p) {
         return p.downloadWhile("1.5", 300, [&p] { return p.other.clickWhileBusy(); })
                && UserInput::waitFor([&] { return XWindows::viewable(p.mum.winId()); });
     }},
    {"the download's end, the person waiting", {}, Lands::Document, Lands::Document, false,
     [](Beside& p) { return p.downloadWhile("0.5", 0, {}); },
     {QStringLiteral("openbox"), QStringLiteral("xfwm4")}},
    {"the pointer over a caption of the Composer with the keyboard in the other program: twm gives the window "
     "entered the keyboard",
     {QStringLiteral("twm")}, Lands::Composer, Lands::OtherProgram, false,
     [](Beside& p) {
         if (!p.openComposerOnTab(0) || !UserInput::activate(p.composer()) || !p.other.clickWhileBusy())
             return false;
         EXPECT_TRUE(UserInput::waitFor([&] { return QApplication::activeWindow() == nullptr; }))
             << "the program did not read that the other program has the keyboard";
         QLabel* caption = nullptr;
         for (QLabel* l : p.composer()->findChildren<QLabel*>())
             if (l->property("composerHoverFocus").toBool() && l->isVisible())
                 caption = l;
         EXPECT_NE(caption, nullptr) << "no caption of the Composer's on the screen";
         if (!caption || !UserInput::movePointer(caption) || !UserInput::movePointer(caption, QPoint(2, 2)))
             return false;
         QTest::qWait(300);
         return true;
     }},
    {"the pointer over the template preview from the joystick file", {}, Lands::Composer, Lands::Composer, false,
     [](Beside& p) {
         if (!p.openComposerOnTab(6) || !p.keyboardInDocument())
             return false;
         QWidget* preview = p.composer()->templates->TemplatesPreview->editor()->viewport();
         return UserInput::movePointer(preview) && UserInput::movePointer(preview, QPoint(10, 10));
     }},
    {"the pointer over the Composer's own background from the joystick file", {}, Lands::Composer, Lands::Composer,
     false,
     [](Beside& p) {
         if (!p.openComposerOnTab(0) || !p.keyboardInDocument())
             return false;
         auto* row = p.composer()->findChild<QWidget*>(QStringLiteral("BottomRow"));
         const std::optional<QPoint> spot = row ? bareSpot(row) : std::nullopt;
         return spot && UserInput::movePointer(row, *spot) && UserInput::movePointer(row, *spot + QPoint(1, 0));
     }},
    {"About closed by Return with the other program kept above", {}, Lands::Document, Lands::Document, true,
     [](Beside& p) {
         return p.keyboardInDocument() && p.answered<QDialog>("mnuHelpAbout", [](QDialog&) {
             ASSERT_TRUE(UserInput::keys(QStringLiteral("Return")));
         });
     },
     {QStringLiteral("xfwm4")}},
    {"the Rem prompt closed by its close box with the other program kept above", {}, Lands::Document,
     Lands::Document, true,
     [](Beside& p) {
         return p.keyboardInDocument()
                && p.answered<SingleTextForm>("mnuInsertRemStatement", [](SingleTextForm& d) { closedByItsBox(d); });
     },
     {QStringLiteral("xfwm4")}},
    {"the heading prompt closed by its close box with the other program kept above", {}, Lands::Document,
     Lands::Document, true,
     [](Beside& p) {
         return p.keyboardInDocument()
                && p.answered<Heading>("mnuInsertHeading", [](Heading& d) { closedByItsBox(d); });
     },
     {QStringLiteral("xfwm4")}},
    {"Open joystick file, a file named and Return, with the other program kept above: the file opens", {},
     Lands::Document, Lands::Document, true,
     [](Beside& p) {
         const QString picked = p.dir.write(QStringLiteral("picked.b50"), "Rem picked\r\n");
         const bool opened = p.keyboardInDocument() && p.answered<QFileDialog>("mnuFileJoystickLoad", [&](QFileDialog&) {
             ASSERT_TRUE(UserInput::type(picked));
             ASSERT_TRUE(UserInput::keys(QStringLiteral("Return")));
         });
         EXPECT_TRUE(UserInput::waitFor([&] { return p.joystickText().Text() == QLatin1String("Rem picked\r\n"); }))
             << "the file named did not open";
         return opened;
     }},
    {"a large joystick file opened by Ctrl+O, the pointer onto the other program while it loads: twm gives it the "
     "keyboard, and the load's end leaves it there (elsewhere the pointer moves no keyboard)",
     {QStringLiteral("twm")}, Lands::OtherProgram, Lands::Document, false,
     [](Beside& p) {
         QByteArray lines;
         while (lines.size() < 4'600'000)
             lines += "BTN S1 /P a b c d e f g h i j k l m n o p q r s t u v w x y z\r\n";
         const QString large = p.dir.write(QStringLiteral("large.b50"), lines);
         // The person goes to the other program while the program is busy putting the file's text in.
         bool moved = false;
         QMetaObject::Connection whileLoading = QObject::connect(p.joystickText().editor()->document(),
                                                                 &QTextDocument::contentsChange, [&] {
             if (moved || p.joystickText().editor()->document()->characterCount() < 1000)
                 return;
             moved = true;
             EXPECT_TRUE(p.other.pointerOnto());
             if (underTwm())
                 EXPECT_TRUE(p.other.serverGivesItTheKeyboard());
         });
         const bool opened = p.keyboardInDocument() && p.answered<QFileDialog>("mnuFileJoystickLoad", [&](QFileDialog&) {
             ASSERT_TRUE(UserInput::type(large));
             ASSERT_TRUE(UserInput::keys(QStringLiteral("Return")));
         });
         QObject::disconnect(whileLoading);
         EXPECT_TRUE(moved) << "the file's text never came into the document";
         return opened && moved
                && UserInput::waitFor([&] { return p.joystickText().Text().size() == lines.size(); }, 30000);
     }},
    {"the download's end, the pointer moved onto the other program kept above during it (no click): where the "
     "keyboard is not known to follow the pointer, a move of it is no act",
     {}, Lands::Document, Lands::Document, true, downloadWithThePointerOntoTheOther, {QStringLiteral("openbox")},
     {QStringLiteral("xfwm4")}},
    {"the same after, earlier in the run, dialogs closed under a resting pointer, the Composer taking the keyboard "
     "by hover and an F12 with the pointer moved a little",
     {}, Lands::Document, Lands::Document, true,
     [](Beside& p) { return earlierInTheRun(p) && downloadWithThePointerOntoTheOther(p); },
     {QStringLiteral("openbox")}, {QStringLiteral("xfwm4")}},
    {"the quick-help window closed by Esc, the pointer on the bare desktop", {}, Lands::Document, Lands::Document,
     false,
     [](Beside& p) {
         if (!p.keyboardInDocument())
             return false;
         UserInput::parkPointer();
         ShowInfoTopic(p.state, p.mum, 10);
         auto* info = p.state.windows.find<InfoWindow>(ToolWindow::InfoWindow);
         return info && UserInput::waitFor([info] { return info->isActiveWindow(); })
                && UserInput::keys(QStringLiteral("Escape"))
                && UserInput::waitFor([&] { return !p.state.windows.find<InfoWindow>(ToolWindow::InfoWindow); });
     }},
};

// ---- Focus that follows the mouse ----

// What the person does as a dialog closes by a key: the pointer moved onto the other program 50 ms after (the
// program idle), or while the program is still busy with the key, or a click on the other program, or nothing
// (the pointer left resting over the program's window).
enum class After { MovedOnto, MovedOntoWhileBusy, ClickedOnto, Rested };

const char* afterName(After after)
{
    switch (after) {
    case After::MovedOnto:
        return "the pointer moved onto the other program 50 ms after";
    case After::MovedOntoWhileBusy:
        return "the pointer moved onto the other program while the program was busy";
    case After::ClickedOnto:
        return "a click on the other program";
    case After::Rested:
        return "the pointer left resting";
    }
    return "?";
}

// `keys` to the dialog, which close it, and once it has gone what the person does while the program is still busy
// with it.
void closeThen(QWidget& dialog, const QString& keys, Beside& p, After after)
{
    QPointer<QWidget> d(&dialog);
    ASSERT_TRUE(UserInput::keys(keys));
    ASSERT_TRUE(UserInput::waitFor([&] { return !d || !d->isVisible(); }));
    if (after == After::MovedOntoWhileBusy) {
        holdBusy();
        ASSERT_TRUE(p.other.pointerOnto());
        holdBusy();
    }
}

// A dialog from the joystick file, closed by a key, then `after`; where the tag lands with the pointer resting.
struct Closing {
    const char* what;
    std::function<bool(Beside&, After)> run;
    // With the pointer resting the tag goes to Go to's box in the find window, not the joystick file.
    bool toGoTo = false;
};

// The menu item `item` shows a dialog of type T, which `keys` close.
template <class T>
std::function<bool(Beside&, After)> fromMenu(const char* item, const char* keys)
{
    return [item, keys](Beside& p, After after) {
        return p.keyboardInDocument()
               && p.answered<T>(item, [&p, after, keys](T& d) { closeThen(d, QLatin1String(keys), p, after); });
    };
}

// Go to (Ctrl+G) from the joystick file, come with the keyboard in its box.
bool goToFromDocument(Beside& p)
{
    if (!p.keyboardInDocument() || !UserInput::keys(QStringLiteral("ctrl+g")))
        return false;
    FindAndReplace* f = nullptr;
    if (!UserInput::waitFor([&] { return (f = p.find()) && f->isActiveWindow() && f->LineToFind->hasFocus(); })) {
        ADD_FAILURE() << "Go to did not come with the keyboard";
        return false;
    }
    return true;
}

// The prompts answer no Esc: their Cancel is reached by Tab and pressed by Space.
const Closing kClosings[] = {
    {"About closed by Esc", fromMenu<QDialog>("mnuHelpAbout", "Escape")},
    {"the Rem prompt's Cancel pressed by Space", fromMenu<SingleTextForm>("mnuInsertRemStatement", "Tab Tab space")},
    {"the heading prompt's Cancel pressed by Space", fromMenu<Heading>("mnuInsertHeading", "Tab space")},
    {"Go to's message closed by Esc",
     [](Beside& p, After after) {
         if (!goToFromDocument(p))
             return false;
         bool drove = false;
         whenModalDialog<QMessageBox>(&p.mum, drove,
                                      [&p, after](QMessageBox& m) { closeThen(m, QStringLiteral("Escape"), p, after); });
         return UserInput::keys(QStringLiteral("9 9 9 Return"))
                && UserInput::waitFor([&] { return drove && !QApplication::activeModalWidget(); });
     },
     true},
};

// ---- A busy program ----

// A dialog from the joystick file closed while the program is busy, and the other program clicked meanwhile: the
// program (this process) held where it is (SIGSTOP) right after the key or the click that closes the dialog, the
// click 50 ms after, the program let go 0.5 s after it was held; or, not held, the click 30 ms after the closing.
struct Busy {
    const char* what;
    // Opens the dialog; `close` closes it once it is up.
    std::function<bool(Beside&, const std::function<void(QWidget&)>& close)> open;
    // What closes `dialog`, in xdotool's words; nothing where the window manager gives it no such thing.
    std::function<std::optional<QStringList>(QWidget& dialog)> closing;
    int clickMs = 50;
    int heldMs = 500;
};

// The menu item `item` shows a dialog of type T, from the joystick file.
template <class T>
std::function<bool(Beside&, const std::function<void(QWidget&)>&)> dialogFrom(const char* item)
{
    return [item](Beside& p, const std::function<void(QWidget&)>& close) {
        if (!p.keyboardInDocument())
            return false;
        bool up = false;
        onceModalUp<T>(&p.mum, up, [&close](T& d) { close(d); });
        QTimer::singleShot(0, &p.mum, [&p, item] { p.editor.action(QLatin1String(item))->trigger(); });
        return UserInput::waitReading([&] { return up && !QApplication::activeModalWidget(); });
    };
}

std::function<std::optional<QStringList>(QWidget&)> byKey(const char* key)
{
    return [key](QWidget&) { return std::optional(QStringList{QStringLiteral("key"), QLatin1String(key)}); };
}

// A real click on the dialog's close box: where each manager's theme draws it, at the right end of the title bar,
// this far in from the frame's right edge. twm draws none.
std::optional<QStringList> byCloseBox(QWidget& dialog)
{
    static const QHash<QString, int> fromRight = {
        {QStringLiteral("openbox"), 10}, {QStringLiteral("xfwm4"), 15}, {QStringLiteral("metacity"), 22}};
    const std::optional<XWindows::Placement> placed = XWindows::placement(dialog.winId());
    if (!fromRight.contains(wmName()) || !placed || placed->window.top() <= placed->frame.top())
        return std::nullopt;
    const int x = placed->frame.right() - fromRight.value(wmName());
    const int y = (placed->frame.top() + placed->window.top()) / 2;
    return QStringList{QStringLiteral("mousemove"), QString::number(x), QString::number(y), QStringLiteral("click"),
                       QStringLiteral("1")};
}

const Busy kBusy[] = {
    {"About closed by Esc", dialogFrom<QDialog>("mnuHelpAbout"), byKey("Escape")},
    {"the Open dialog closed by Esc", dialogFrom<QFileDialog>("mnuFileJoystickLoad"), byKey("Escape")},
    {"the heading dialog closed by a click on its close box", dialogFrom<Heading>("mnuInsertHeading"), byCloseBox},
    {"Go to's message closed by Return, the program not held",
     [](Beside& p, const std::function<void(QWidget&)>& close) {
         if (!goToFromDocument(p))
             return false;
         bool up = false;
         onceModalUp<QMessageBox>(&p.mum, up, [&close](QMessageBox& m) { close(m); });
         return UserInput::keys(QStringLiteral("9 9 9 Return"))
                && UserInput::waitReading([&] { return up && !QApplication::activeModalWidget(); });
     },
     byKey("Return"), 30, 0},
};

} // namespace

// Before the program has seen the keyboard follow the pointer it does not know that it does: F12 from the joystick
// file (given the keyboard by a click), the pointer moved onto the other program during the download, which the
// keyboard follows. A move of the pointer alone is no act then: the download's end gives the joystick file the
// keyboard, as the README says. Under twm the keyboard is known to follow the pointer from the start. The
// program learns once for its run: this table comes first of those that follow the mouse.
TEST(AnotherProgramFollowMouseRealWindow, BeforeTheKeyboardIsSeenToFollowThePointerTheDownloadsEndGoesToTheDocument)
{
    if (!UserInput::onX11())
        GTEST_SKIP() << "another program's window is X11's";
    Beside p;
    ASSERT_TRUE(p.other.isUp()) << "the other program did not come up";
    ASSERT_TRUE(p.downloadWhile("2", 800, [&p] { return p.other.pointerOnto() && p.other.serverGivesItTheKeyboard(3000); }));
    QTest::qWait(1200);

    ASSERT_TRUE(UserInput::type(QStringLiteral("qz")));
    const auto inDocument = [&] { return p.joystickText().Text().contains(QLatin1String("qz")); };
    const auto inOther = [&] { return p.other.typed().contains(QLatin1String("qz")); };
    ASSERT_TRUE(UserInput::waitFor([&] { return inDocument() || inOther(); }, 5000))
        << "the tag reached neither; the server's keyboard is in " << XWindows::inputFocus();
    if (underTwm())
        EXPECT_TRUE(inOther()) << "under twm the tag went into the joystick file";
    else
        EXPECT_TRUE(inDocument()) << "under " << wmName().toStdString() << " the tag went to the other program";
}

TEST(AnotherProgramFollowMouseRealWindow, ThePointerThatTookTheKeyboardIsThePersonsAct)
{
    if (!UserInput::onX11())
        GTEST_SKIP() << "another program's window is X11's";
    for (const Closing& closing : kClosings)
        for (After after : {After::MovedOnto, After::MovedOntoWhileBusy, After::ClickedOnto, After::Rested}) {
            SCOPED_TRACE(std::string(closing.what) + ", " + afterName(after));
            Beside p;
            ASSERT_TRUE(p.other.isUp()) << "the other program did not come up";
            ASSERT_TRUE(p.keyboardFollowsThePointerIn());
            if (!closing.run(p, after)) {
                ADD_FAILURE() << "the row could not be acted";
                continue;
            }
            if (after == After::MovedOnto) {
                QTest::qWait(50);
                ASSERT_TRUE(p.other.pointerOnto());
            } else if (after == After::ClickedOnto) {
                ASSERT_TRUE(p.other.clickWhileBusy()) << "the other program did not get the keyboard";
            }
            QTest::qWait(1200);

            const QString before = p.joystickText().Text();
            KeyLanding landing(Qt::Key_Q);
            ASSERT_TRUE(UserInput::type(QStringLiteral("qz")));
            const auto inDocument = [&] { return p.joystickText().Text().contains(QLatin1String("qz")); };
            const auto inOther = [&] { return p.other.typed().contains(QLatin1String("qz")); };
            const auto inGoTo = [&] { return p.find() && landing.widget() == p.find()->LineToFind; };
            const bool landed = UserInput::waitFor([&] { return inDocument() || inOther() || inGoTo(); }, 5000);
            const char* where = inDocument() ? "the joystick file" : inOther() ? "the other program" : inGoTo() ? "Go to's box"
                                                                                                        : "nowhere";
            const bool rested = after == After::Rested;
            const bool right = !rested ? inOther() : closing.toGoTo ? inGoTo() : inDocument();
            EXPECT_TRUE(landed && right)
                << "under " << wmName().toStdString() << " the tag went to " << where << "; the server's keyboard is in "
                << XWindows::inputFocus() << " (frame " << p.mum.winId() << ", other " << p.other.window() << ")";
            if (!rested)
                EXPECT_EQ(p.joystickText().Text(), before) << "keys went into the joystick file";
        }
}

// F12 from the joystick file, and while the downloader works the pointer moved onto the other program (no click),
// which the keyboard follows, or left resting over the program: at the download's end the tag goes where the
// keyboard went with the pointer, or into the document. With the other program kept above, openbox and metacity
// give it the keyboard as the frame goes down, before the pointer moves: the pointer then onto it is the person's
// move all the same.
TEST(AnotherProgramFollowMouseRealWindow, TheDownloadsEndLeavesTheKeyboardWithThePointer)
{
    if (!UserInput::onX11())
        GTEST_SKIP() << "another program's window is X11's";
    enum class Pointer { MovedOnto, Resting, OntoTheOneGivenTheKeyboard };
    for (const Pointer pointer : {Pointer::MovedOnto, Pointer::Resting, Pointer::OntoTheOneGivenTheKeyboard}) {
        const bool moved = pointer != Pointer::Resting;
        const bool above = pointer == Pointer::OntoTheOneGivenTheKeyboard;
        SCOPED_TRACE(pointer == Pointer::MovedOnto ? "the pointer moved onto the other program during the download"
                     : above ? "the other program kept above given the keyboard as the frame went down, then the "
                               "pointer onto it"
                             : "the pointer resting");
        if (above && wmName() != QLatin1String("openbox") && wmName() != QLatin1String("metacity")) {
            std::cout << "[ NOT RUN  ] the fallback to the other program kept above: openbox's and metacity's"
                      << std::endl;
            continue;
        }
        Beside p(above);
        ASSERT_TRUE(p.other.isUp()) << "the other program did not come up";
        ASSERT_TRUE(p.keyboardFollowsThePointerIn());
        std::function<bool()> moveOnto;
        if (above)
            moveOnto = [&p] {
                EXPECT_EQ(XWindows::inputFocus(), p.other.window())
                    << "the window manager did not give the other program the keyboard as the frame went down";
                return XWindows::inputFocus() == p.other.window() && p.other.pointerOnto();
            };
        else if (moved)
            moveOnto = [&p] { return p.other.pointerOnto() && p.other.serverGivesItTheKeyboard(3000); };
        ASSERT_TRUE(p.downloadWhile(above ? "3" : "2", above ? 1200 : 800, moveOnto));
        QTest::qWait(above ? 2000 : 1200);

        const QString before = p.joystickText().Text();
        ASSERT_TRUE(UserInput::type(QStringLiteral("qz")));
        const auto inDocument = [&] { return p.joystickText().Text().contains(QLatin1String("qz")); };
        const auto inOther = [&] { return p.other.typed().contains(QLatin1String("qz")); };
        ASSERT_TRUE(UserInput::waitFor([&] { return inDocument() || inOther(); }, 5000))
            << "the tag reached neither; the server's keyboard is in " << XWindows::inputFocus();
        if (moved) {
            EXPECT_TRUE(inOther()) << "under " << wmName().toStdString() << " the tag went into the joystick file";
            EXPECT_EQ(p.joystickText().Text(), before) << "keys went into the joystick file";
        } else {
            EXPECT_TRUE(inDocument()) << "under " << wmName().toStdString() << " the tag went to the other program";
        }
    }
}

// The program having seen the keyboard follow the pointer: the keyboard in Find (kept on top) or in the joystick
// file under the resting pointer; a click into the other and, in one motion, the pointer back onto the first, no
// click there, 0.15 s later (or 1.5 s later, past any put-back's time). The keyboard follows the pointer back, and
// the tag typed 1.2 s later lands there: a move of the pointer the keyboard followed is the person's, never a window
// manager's put-back to undo.
TEST(AnotherProgramFollowMouseRealWindow, AClickThenThePointerBackLeavesTheKeyboardWithThePointer)
{
    if (!UserInput::onX11())
        GTEST_SKIP() << "another program's window is X11's";
    for (const bool fromFind : {true, false})
        for (const int backMs : {150, 1500}) {
            SCOPED_TRACE(std::string(fromFind ? "from Find, a click into the joystick file"
                                              : "from the joystick file, a click on a bare spot of Find")
                         + ", the pointer back " + std::to_string(backMs) + " ms later");
            Beside p;
            ASSERT_TRUE(p.other.isUp()) << "the other program did not come up";
            ASSERT_TRUE(p.openFind());
            ASSERT_TRUE(p.keyboardFollowsThePointerIn());
            FindAndReplace* f = p.find();
            const std::optional<QPoint> bare = bareSpot(f);
            ASSERT_TRUE(bare) << "Find has no bare spot";
            const QPoint findAt = f->mapToGlobal(*bare);
            const QPoint documentAt = p.joystickText().editor()->mapToGlobal(QPoint(40, 40));
            ASSERT_FALSE(f->frameGeometry().contains(documentAt)) << "Find stands over the joystick file's corner";
            QWidget* const first = fromFind ? static_cast<QWidget*>(f) : &p.mum;
            const QPoint firstAt = fromFind ? findAt : documentAt;
            const QPoint secondAt = fromFind ? documentAt : findAt;
            ASSERT_TRUE(xdotoolWhileIdle(moveTo(firstAt) << QStringLiteral("click") << QStringLiteral("1")));
            ASSERT_TRUE(UserInput::waitFor([&] { return first->isActiveWindow(); }, 5000))
                << "the first window did not take the keyboard from a click";
            QTest::qWait(600);
            ASSERT_TRUE(xdotoolWhileIdle(moveTo(secondAt) << QStringLiteral("click") << QStringLiteral("1")
                                         << QStringLiteral("sleep") << QString::number(backMs / 1000.0)
                                         << moveTo(firstAt)));
            QTest::qWait(1200);

            const QString before = p.joystickText().Text();
            KeyLanding landing(Qt::Key_Q);
            ASSERT_TRUE(UserInput::type(QStringLiteral("qz")));
            ASSERT_TRUE(UserInput::waitFor([&] { return landing.landed(); }, 5000))
                << "the tag reached no window of the program; the server's keyboard is in " << XWindows::inputFocus();
            EXPECT_TRUE(landing.widget() && landing.widget()->window() == first)
                << "under " << wmName().toStdString() << " the tag went to "
                << (landing.widget() ? landing.widget()->window()->objectName().toStdString() : std::string("nowhere"));
            if (fromFind)
                EXPECT_EQ(p.joystickText().Text(), before) << "keys went into the joystick file";
        }
}

// The person switches windows without a click in them: Alt+Tab from the joystick file to the Composer (Alt held a
// moment before Tab), or, a while after a click into the joystick file, another client asking the window manager
// for the find window (source 0, as wmctrl sends it; source 2, as a task bar does). The window switched to keeps
// the keyboard: no switch of the person's is taken for the window manager putting it back after the click.
TEST(AnotherProgramEveryWmRealWindow, ASwitchThePersonMadeIsKept)
{
    if (!UserInput::onX11() || underTwm())
        GTEST_SKIP() << "switching keys and activation requests are the desktop's window managers'";
    const struct {
        const char* what;
        bool altTab;
        long source;
    } rows[] = {
        {"Alt+Tab from the joystick file to the Composer", true, 0},
        {"another client's request for the find window (source 0)", false, 0},
        {"a task bar's request for the find window (source 2)", false, 2},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.what);
        // metacity's Alt+Tab goes between programs, not between one program's windows.
        if (row.altTab && wmName() == QLatin1String("metacity")) {
            std::cout << "[ NOT RUN  ] " << row.what << ": metacity's Alt+Tab switches programs" << std::endl;
            continue;
        }
        Beside p;
        ASSERT_TRUE(p.other.isUp()) << "the other program did not come up";
        ASSERT_TRUE(row.altTab ? p.openComposerOnTab(0) : p.openFind());
        QWidget* target = row.altTab ? static_cast<QWidget*>(p.composer()) : p.find();
        ASSERT_TRUE(p.keyboardInDocument());
        if (row.altTab)
            ASSERT_TRUE(UserInput::detail::runXdotool({QStringLiteral("keydown"), QStringLiteral("alt"),
                                                       QStringLiteral("sleep"), QStringLiteral("0.15"),
                                                       QStringLiteral("key"), QStringLiteral("Tab"),
                                                       QStringLiteral("sleep"), QStringLiteral("0.1"),
                                                       QStringLiteral("keyup"), QStringLiteral("alt")}));
        else {
            // The program does not see another client's request: made within a second of the last click into one
            // of its windows, back to the window that click left, it would be taken for a put-back (README). Sent
            // past that second, it is the switch this row is about.
            QTest::qWait(1500);
            ASSERT_TRUE(XWindows::askActivation(target->winId(), row.source));
        }
        ASSERT_TRUE(UserInput::waitFor([&] { return XWindows::inputFocus() == target->winId(); }, 5000))
            << "the window manager did not switch; the keyboard is in " << XWindows::inputFocus();
        // Longer than any put-back comes after a click.
        QTest::qWait(1600);

        const QString before = p.joystickText().Text();
        KeyLanding landing(Qt::Key_Z);
        ASSERT_TRUE(UserInput::type(QStringLiteral("zq")));
        ASSERT_TRUE(UserInput::waitFor([&] { return landing.landed() || p.joystickText().Text() != before; }, 5000))
            << "the tag reached no window of the program";
        EXPECT_TRUE(landing.widget() && landing.widget()->window() == target)
            << "under " << wmName().toStdString() << " the tag went to "
            << (landing.widget() ? landing.widget()->window()->objectName().toStdString() : std::string("nowhere"))
            << "; the server's keyboard is in " << XWindows::inputFocus() << " (frame " << p.mum.winId() << ")";
        EXPECT_EQ(p.joystickText().Text(), before) << "keys went into the joystick file";
    }
}

// The keyboard in Find, then, 0.4 s after that click, a click on the frame's title bar: the window manager gives the
// frame the keyboard, and it keeps it. Where presses outside the program's windows cannot be seen (no XInput 2.1)
// the press on the title bar is unseen, and the move looks as a put-back does; the pointer moved onto the window the
// keyboard came to is the person's act there.
TEST(AnotherProgramEveryWmRealWindow, ATitleBarClickAMomentAfterAClickElsewhereIsKept)
{
    if (!UserInput::onX11() || underTwm())
        GTEST_SKIP() << "a title bar that focuses on a click is the desktop's window managers'";
    Beside p;
    ASSERT_TRUE(p.other.isUp()) << "the other program did not come up";
    ASSERT_TRUE(p.openFind());
    ASSERT_TRUE(p.keyboardInDocument());
    QTest::qWait(600);
    FindAndReplace* f = p.find();
    const std::optional<QPoint> bare = bareSpot(f);
    const std::optional<XWindows::Placement> placed = XWindows::placement(p.mum.winId());
    ASSERT_TRUE(bare && placed && placed->window.top() > placed->frame.top()) << "no bare spot or no title bar";
    const QPoint findAt = f->mapToGlobal(*bare);
    const QPoint titleAt(placed->frame.left() + 60, (placed->frame.top() + placed->window.top()) / 2);
    ASSERT_FALSE(f->frameGeometry().contains(titleAt)) << "Find stands over the title bar";
    ASSERT_TRUE(xdotoolWhileIdle(moveTo(findAt) << QStringLiteral("click") << QStringLiteral("1")
                                 << QStringLiteral("sleep") << QStringLiteral("0.4") << moveTo(titleAt)
                                 << QStringLiteral("click") << QStringLiteral("1")));
    QTest::qWait(1200);

    KeyLanding landing(Qt::Key_Q);
    ASSERT_TRUE(UserInput::type(QStringLiteral("qz")));
    ASSERT_TRUE(UserInput::waitFor([&] { return landing.landed(); }, 5000))
        << "the tag reached no window of the program; the server's keyboard is in " << XWindows::inputFocus();
    EXPECT_EQ(landing.widget() ? landing.widget()->window() : nullptr, &p.mum)
        << "under " << wmName().toStdString() << " the tag went to "
        << (landing.widget() ? landing.widget()->window()->objectName().toStdString() : std::string("nowhere"));
}

TEST(AnotherProgramEveryWmRealWindow, TheKeysGoWhereThePersonWent)
{
    if (!UserInput::onX11())
        GTEST_SKIP() << "another program's window is X11's";
    for (const Row& row : kRows) {
        SCOPED_TRACE(row.what);
        // twm keeps no window above the others: there the row would be another program beside, as the rows
        // before it are.
        if (row.otherAbove && wmName() == QLatin1String("twm")) {
            std::cout << "[ NOT RUN  ] " << row.what << ": twm keeps no window above" << std::endl;
            continue;
        }
        const bool pressesUnseen = qEnvironmentVariableIsSet("TARVIK_TEST_NO_XINPUT");
        if (pressesUnseen && row.ownWindowUnseen.contains(wmName())) {
            std::cout << "[ NOT RUN  ] " << row.what << ": without XInput 2.1 the window manager's own window is as "
                      << "another program's" << std::endl;
            continue;
        }
        const Lands expected = pressesUnseen && row.fallbackToOther.contains(wmName()) ? Lands::OtherProgram
                               : row.otherWms.contains(wmName())                      ? row.otherWmPlace
                                                                                       : row.place;
        Beside p(row.otherAbove);
        ASSERT_TRUE(p.other.isUp()) << "the other program did not come up";
        if (!row.act(p)) {
            ADD_FAILURE() << "the row could not be acted";
            continue;
        }
        // What the window managers do in the moments after (a fallback 20-100 ms after a window goes) is done.
        QTest::qWait(400);

        const QString before = p.joystickText().Text();
        KeyLanding landing(Qt::Key_Z);
        ASSERT_TRUE(UserInput::type(QStringLiteral("zq")));
        const auto inDocument = [&] { return p.joystickText().Text().contains(QLatin1String("zq")); };
        const auto inOther = [&] { return p.other.typed().contains(QLatin1String("zq")); };
        const auto inComposer = [&] { return landing.widget() && landing.widget()->window() == p.composer(); };
        const bool landed = UserInput::waitFor([&] { return inDocument() || inOther() || inComposer(); }, 5000);
        const char* where = inDocument() ? "the joystick file" : inOther() ? "the other program" : inComposer() ? "the Composer"
                                                                                                          : "nowhere";
        EXPECT_TRUE(landed && (expected == Lands::Document ? inDocument()
                               : expected == Lands::OtherProgram ? inOther()
                                                                 : inComposer()))
            << "under " << wmName().toStdString() << " the tag went to " << where << ", not " << placeName(expected)
            << "; the server's keyboard is in " << XWindows::inputFocus() << " (frame " << p.mum.winId() << ", other "
            << p.other.window() << ", Composer " << (p.composer() ? p.composer()->winId() : 0) << ")";
        if (expected != Lands::Document)
            EXPECT_EQ(p.joystickText().Text(), before) << "keys went into the joystick file";
    }
}

TEST(BusyProgramEveryWmRealWindow, AClickElsewhereWhileItIsBusyKeepsTheKeyboard)
{
    if (!UserInput::onX11())
        GTEST_SKIP() << "another program's window is X11's";
    for (const Busy& row : kBusy) {
        SCOPED_TRACE(row.what);
        Beside p;
        ASSERT_TRUE(p.other.isUp()) << "the other program did not come up";
        QProcess interruption;
        bool closable = true;
        const bool acted = row.open(p, [&](QWidget& dialog) {
            const std::optional<QStringList> closing = row.closing(dialog);
            if (!closing) {
                closable = false;
                dialog.close();
                return;
            }
            p.other.interrupt(interruption, *closing, row.clickMs, row.heldMs);
        });
        if (!closable) {
            std::cout << "[ NOT RUN  ] " << row.what << ": " << wmName().toStdString() << " draws no close box"
                      << std::endl;
            continue;
        }
        if (!acted) {
            if (QWidget* stayed = QApplication::activeModalWidget())
                stayed->close();
            ADD_FAILURE() << "the row could not be acted";
            continue;
        }
        ASSERT_TRUE(UserInput::waitReading([&] { return interruption.state() == QProcess::NotRunning; }));
        ASSERT_EQ(interruption.exitCode(), 0) << interruption.readAllStandardError().toStdString();
        ASSERT_EQ(interruption.readAllStandardOutput().trimmed().toULong(), p.other.window())
            << "the click did not give the other program the keyboard";
        // The program's hand-back has had its time (a second) after it was let go.
        QTest::qWait(1200);

        const QString before = p.joystickText().Text();
        ASSERT_TRUE(UserInput::type(QStringLiteral("qz")));
        const auto inOther = [&] { return p.other.typed().contains(QLatin1String("qz")); };
        EXPECT_TRUE(UserInput::waitFor(inOther, 5000))
            << "under " << wmName().toStdString() << " the tag did not reach the other program; the server's keyboard "
            << "is in " << XWindows::inputFocus() << " (frame " << p.mum.winId() << ", other " << p.other.window() << ")";
        EXPECT_EQ(p.joystickText().Text(), before) << "keys went into the joystick file";
    }
}
