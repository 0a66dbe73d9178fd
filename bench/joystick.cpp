// One poll of joystick 1 as the key tester runs it ten times a second beside key events: the read, the
// status line, the dot, the bars and the lamps, on a fake stick that moves every tick (target: under 1 ms).
#include "BenchSupport.h"
#include "../tests/support/FakeJoystick.h"
#include "keysyntax/JoystickDisplay.h"
#include "platform/Twips.h"

#include <QImage>
#include <QLabel>
#include <QPainter>

namespace {

// Each pass moves the fake stick, reads it through the same Joystick interface a caller would use,
// lets the poll turn the reading into a tick, and then applies that tick to the labels and the
// picture. The device's capabilities are read once, before the timing starts.
void BM_JoystickTick(benchmark::State& state)
{
    FakeJoystick fake;
    std::unique_ptr<Joystick> stick = fake.opener()();
    JoyCaps caps;
    stick->getDevCaps(caps);

    // Declared before its labels, so the stack labels are destroyed first and the window deletes
    // only the lamps made with new.
    QWidget window;
    QLabel status(QStringLiteral("status"), &window);
    QLabel throttle(&window);
    QLabel rudder(&window);
    std::array<QLabel*, 4> lamps{};
    for (auto& l : lamps)
        l = new QLabel(&window);
    QImage picture(Twips::toPixels(JoystickDisplay::kPicture.width()), Twips::toPixels(JoystickDisplay::kPicture.height()),
                   QImage::Format_RGB32);
    picture.fill(Qt::white);
    window.show();

    JoystickDisplay::Poll poll;
    quint32 n = 0;
    for (auto _ : state) {
        // The step is odd, so n takes all 65,536 values before one repeats. The first pass gives
        // 1237, whose low four bits are 5: buttons bits 0 and 2 are set.
        n = (n + 1237) % 65536;
        fake.info.dwXpos = fake.info.dwYpos = fake.info.dwZpos = fake.info.dwRpos = n;
        fake.info.dwButtons = n & 0xF;

        JoyInfo info;
        const int result = stick->getPosEx(info);
        const JoystickDisplay::Poll::Tick t = poll.tick(result, caps, info);
        status.setText(t.status);
        {
            QPainter p(&picture);
            // White goes first: drawn after the black dot, it would wipe out any part where the
            // two overlap.
            p.setPen(QPen(Qt::white, JoystickDisplay::kDotWidth, Qt::SolidLine, Qt::RoundCap));
            p.drawPoint(JoystickDisplay::dotPixel(t.erase.x(), t.erase.y(), picture.size()));
            p.setPen(QPen(Qt::black, JoystickDisplay::kDotWidth, Qt::SolidLine, Qt::RoundCap));
            p.drawPoint(JoystickDisplay::dotPixel(t.dot.x(), t.dot.y(), picture.size()));
        }
        // A tick without a height leaves the bar's geometry as it was; the rudder's width works
        // the same way.
        if (t.throttleHeight)
            throttle.setGeometry(Twips::rect(60, JoystickDisplay::throttleTop(*t.throttleHeight), 375, *t.throttleHeight));
        if (t.rudderWidth)
            rudder.setGeometry(Twips::rect(60, 120, *t.rudderWidth, 270));
        for (size_t i = 0; i < lamps.size(); ++i)
            lamps[i]->setAutoFillBackground(t.lamps[i]);
        // Runs inside the timed loop, so the repaints queued by the label changes count towards
        // the tick.
        QApplication::processEvents();
    }
    benchmark::DoNotOptimize(picture.constBits());
}

} // namespace

BENCHMARK(BM_JoystickTick)->Unit(benchmark::kMicrosecond);

int main(int argc, char** argv) { return benchMain(argc, argv); }
