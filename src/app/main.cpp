#include "analysers/JoyPlot.h"
#include "analysers/TCAform.h"
#include "analysers/ViewImage.h"
#include "composer/ComposerWindow.h"
#include "composer/EditorComposerLink.h"
#include "editor/documents/DocumentOpening.h"
#include "editor/documents/Refreshes.h"
#include "editor/macros/EditorInsertion.h"
#include "editor/window/Editor.h"
#include "keysyntax/EditorKestroLink.h"
#include "keysyntax/KestroWindow.h"
#include "keysyntax/KeyTestForm.h"
#include "platform/Allocator.h"
#include "platform/FontConfigLoad.h"
#include "platform/DesktopOpener.h"
#include "platform/files/FileSizeSignal.h"
#include "platform/HelpViewer.h"
#include "platform/Joystick.h"
#include "platform/desktop/Keyboard.h"
#include "platform/desktop/DesktopKeyboard.h"
#include "platform/Prompts.h"
#include "platform/desktop/SessionLoss.h"
#include "platform/desktop/TerminateSignal.h"
#include "preferences/EditorPreferencesHost.h"
#include "preferences/Preferences.h"
#include "settings/AppState.h"
#include "shell/Mum.h"
#include "templates/ComposerDriver.h"
#include "templates/EditorTitleLink.h"
#include "templates/HeadingDialog.h"
#include "templates/JoystickWiz.h"
#include "templates/MacroWizard.h"
#include "templates/RemPrompt.h"
#include "templates/SlashWizard.h"
#include "templates/Speedy.h"
#include "templates/TemplateForm.h"
#include "templates/TitleForm.h"

#include <QApplication>

int main(int argc, char* argv[])
{
    writesPastSizeLimitFail();
    keepRunningWhenSessionManagerGoes();
    Allocator::keepLargeBlocksOnTheHeap();
    FontConfigLoad fonts;
    QApplication app(argc, argv);
    app.setQuitOnLastWindowClosed(false); // the frame ends the program when it has unloaded
    returnKeyboardAfterDialogs();
    followWindowManagerKeyboard();
    keepModalsInSight();

    AppState state(QCoreApplication::applicationDirPath());
    readStartupCopyAhead(state, QCoreApplication::arguments().mid(1));
    PageHelpViewer help(state.programFile(QStringLiteral("help")));
    QtDesktopOpener opener;
    Keyboard keyboard;
    keyboard.watchApplication();
    state.services = {&help, &opener, &keyboard};
    state.services.openJoystick = [] { return std::make_unique<EvdevJoystick>(); };

    QtPrompts prompts;
    Mum mum(state, prompts);
    prompts.setParent(&mum);
    Editor editor(state, prompts, mum);
    EditorPreferencesHost preferencesHost(editor, mum);
    // The tool windows built in so far; the commands of the others stay disabled until theirs is set.
    ToolWindows tools;
    tools.preferences = [&] { ShowPreferences(state, prompts, preferencesHost); };
    EditorComposerLink composerLink(editor);
    tools.composer = [&](int tab) { ComposerWindow::showComposer(state, editor.insertion().service(), composerLink, prompts, tab); };
    tools.imageViewer = [&] { ViewImage::showViewer(state, mum, prompts); };
    tools.motionAnalyser = [&] { JoyPlot::showAnalyser(state, mum, prompts); };
    tools.controllerAnalyser = [&] { TCAform::showAnalyser(state, mum, prompts); };
    tools.keyTester = [&state, &prompts] { KeyTestForm::showKeyTester(state, prompts); };
    EditorKestroLink kestroLink(editor);
    tools.kestro = [&state, &kestroLink] { RAWform::showKestro(state, kestroLink); };
    EditorTitleLink titleLink(editor);
    // A prompt asked for from a tool window (Kestro's Rem button) belongs to that window.
    tools.remPrompt = [&state, &mum] { return SingleTextForm::run(state, askingWindow(&mum)); };
    tools.headingPrompt = [&state, &mum] { return Heading::run(state, askingWindow(&mum)); };
    tools.titleBlock = [&state, &titleLink, &mum] { Title::showTitle(state, titleLink, true, askingWindow(&mum)); };
    tools.macroWizard = [&state, &editor, &titleLink] { MacroWizard::showWizard(state, editor, titleLink); };
    tools.speedy = [&state, &editor, &titleLink] { Speedy::showSpeedy(state, editor, titleLink); };
    tools.slashTutorial = [&state] { SlashWizard::showTutorial(state); };
    EditorComposerDriver composerDriver(state, editor);
    tools.joystickWizard = [&state, &editor, &titleLink, &composerDriver] {
        JoystickWiz::showWizard(state, editor, titleLink, composerDriver);
    };
    TemplateForm::plugIn(tools, state, mum, prompts, [&editor] { editor.refreshes().UpdateTooltips(); });
    editor.setToolWindows(tools);
    mum.setEditor(&editor);
    // Once the frame has unloaded the program ends, whatever window is still open (quit() would ask each
    // window to close and give up at the first that refuses).
    QObject::connect(&mum, &Mum::unloaded, &app, [] { QCoreApplication::exit(0); }, Qt::QueuedConnection);
    mum.followDesktopSession();

    // The frame has measured its texts: the configuration is loaded, and the worker is done long before
    // the application object goes.
    fonts.wait();
    if (!mum.MDIForm_Load(QCoreApplication::arguments().mid(1)))
        return 0;
    // From here a kill, a closed terminal or Ctrl+C there asks what Exit asks.
    const CloseOnTerminateSignals closing([&mum] { mum.close(); });
    return app.exec();
}
