// The key tester with 30,000 lines in each of its three logs: one key's down, press and up (three lines
// appended, each in its colour). Target: under 16 ms (one frame), and about what a key costs with 30 lines.
#include "keysyntax/KeyTestForm.h"
#include "platform/RichTextBox.h"

#include "BenchSupport.h"
#include "../tests/support/FakeJoystick.h"
#include "platform/Prompts.h"

#include <QTemporaryDir>

namespace {

void BM_KeyIntoFullLogs(benchmark::State& state)
{
    QTemporaryDir dir;
    AppState app(dir.path());
    app.colours.BTNColour = 0xFF0000;
    app.colours.SlashColour = 0x0000FF;
    FakeJoystick joystick;
    app.services.openJoystick = joystick.opener();
    QtPrompts prompts;
    KeyTestForm* w = KeyTestForm::showKeyTester(app, prompts);
    QString lines;
    for (int i = 0; i < state.range(0); ++i)
        lines += QStringLiteral("Keycode: %1 + SHF\r\n").arg(i % 200);
    for (RichTextBox* log : {w->RTFKeysText, w->RTFKeysDownText, w->RTFKeysUpText})
        log->setText(lines);
    QCoreApplication::processEvents();
    for (auto _ : state) {
        w->Form_KeyDown(65, 1);
        w->Form_KeyPress(QStringLiteral("A"), 1);
        w->Form_KeyUp(65, 1);
        QCoreApplication::processEvents();
    }
    delete w;
}

} // namespace

BENCHMARK(BM_KeyIntoFullLogs)->Arg(30)->Arg(30000)->Unit(benchmark::kMillisecond);

int main(int argc, char** argv)
{
    return benchMain(argc, argv);
}
