// One scroll step of a 4000 x 4000 picture in the image viewer: the bar's value changes, the picture
// moves and the window repaints what it shows. Target: under 16 ms a step.
#include "analysers/ViewImage.h"

#include "BenchSupport.h"

#include <QImage>
#include <QScrollBar>

namespace {

void BM_ScrollStepOfALargePicture(benchmark::State& state)
{
    QTemporaryDir dir;
    AppState app(dir.path());
    NoPrompts prompts;
    Mum mum(app, prompts);
    mum.resize(1000, 800);
    mum.show();
    QImage picture(4000, 4000, QImage::Format_RGB32);
    for (int y = 0; y < picture.height(); ++y)
        for (int x = 0; x < picture.width(); ++x)
            picture.setPixel(x, y, qRgb(x % 256, y % 256, (x + y) % 256));
    app.fileLocations.ImageFilePath = dir.filePath(QStringLiteral("large.bmp"));
    picture.save(app.fileLocations.ImageFilePath, "BMP");
    ViewImage* viewer = ViewImage::showViewer(app, mum, prompts);
    QApplication::processEvents();
    QScrollBar* bar = viewer->VScroll1;
    for (auto _ : state) {
        // Page steps down to the end, then back to the top.
        const int next = bar->value() + bar->pageStep() > bar->maximum() ? 0 : bar->value() + bar->pageStep();
        bar->setValue(next);
        viewer->repaint();
        benchmark::DoNotOptimize(viewer->Picture3->pos());
    }
    if (bar->maximum() < 3000)
        state.SkipWithError("the picture does not scroll");
}

} // namespace

BENCHMARK(BM_ScrollStepOfALargePicture)->Unit(benchmark::kMillisecond);

int main(int argc, char** argv) { return benchMain(argc, argv); }
