// Editor costs against the reads they cannot avoid:
//   tab click (pack 2 eyes, 102 cells)  vs  plain PNG decoding of the same 102 thumbnails
//   tab click to the list painted        vs  the tab click's handler alone
//   start-up to the first painted frame  vs  LoadRes + one FaceRandomAll
//   face colour change                   vs  the face's picture read + its composition
//   save of the canvas (render + PNG)    vs  the render alone
#include <benchmark/benchmark.h>

#include <QElapsedTimer>
#include <QEventLoop>
#include <QPaintEvent>
#include <QTemporaryDir>
#include <QTimer>
#include <memory>

#include "Application.h"
#include "untSelectPack.h"
#include "untZentaloForm.h"

namespace {

std::unique_ptr<TfrmZentalo> NewWindow(int Pack) {
    ResetEditorState();
    ScreenSizeQuery = [] { return std::optional<QSizeF>(QSizeF(2560, 1440)); };
    PackIndex = Pack;
    return std::make_unique<TfrmZentalo>();
}

// The current pack's eye thumbnails as plain PNG bytes, read and decrypted once.
std::vector<std::unique_ptr<TMemoryStream>> EyeThumbPngs() {
    std::vector<std::unique_ptr<TMemoryStream>> pngs;
    for (int i = 0; i < FaceRes->FaceItems(fiEye)->Count(); ++i)
        pngs.push_back(FaceRes->ReadImage(fiEye, i, ifThumb).Decode());
    return pngs;
}

// The floor a list fill is measured against: every picture decoded, one after the other.
void DecodePlain(const std::vector<std::unique_ptr<TMemoryStream>>& Pngs) {
    for (const auto& png : Pngs) {
        QImage image;
        image.loadFromData(QByteArrayView(reinterpret_cast<const char*>(png->Memory()), png->Size()), "PNG");
        benchmark::DoNotOptimize(image.convertToFormat(QImage::Format_ARGB32));
    }
}

// Runs the event loop until the next paint of Widget that covers all of it has been handled.
class TPaintProbe : public QObject {
public:
    explicit TPaintProbe(QWidget* Widget) : widget_(Widget) { widget_->installEventFilter(this); }
    ~TPaintProbe() override { widget_->removeEventFilter(this); }

    void Wait() { loop_.exec(); }

    bool eventFilter(QObject*, QEvent* Event) override {
        // The zero timer fires once the paint event has been handled.
        if (Event->type() == QEvent::Paint &&
            static_cast<QPaintEvent*>(Event)->region().contains(widget_->rect()))
            QTimer::singleShot(0, &loop_, &QEventLoop::quit);
        return false;
    }

private:
    QWidget* widget_;
    QEventLoop loop_;
};

std::unique_ptr<TfrmZentalo> ShownWindow(int Pack) {
    auto w = NewWindow(Pack);
    w->show();
    TPaintProbe(w->changeBox->viewport()).Wait();
    return w;
}

void BM_TabClickEyes(benchmark::State& State) {
    auto w = ShownWindow(2);
    for (auto _ : State) w->imgTabEyesClick(w->imgTabEyes);
    State.counters["cells"] = w->changeBox->Count();
}

// The visible cells drawn: the click, then the event loop until the list's next full paint.
void BM_TabClickEyesPainted(benchmark::State& State) {
    auto w = ShownWindow(2);
    TPaintProbe probe(w->changeBox->viewport());
    for (auto _ : State) {
        w->imgTabEyesClick(w->imgTabEyes);
        probe.Wait();
    }
    State.counters["cells"] = w->changeBox->Count();
}

// The same thumbnails' bytes as the pack holds them, decoded one after the other.
void BM_DecodeEyeThumbsPlain(benchmark::State& State) {
    auto w = NewWindow(2);
    const std::vector<std::unique_ptr<TMemoryStream>> pngs = EyeThumbPngs();
    for (auto _ : State) DecodePlain(pngs);
    State.counters["cells"] = double(pngs.size());
}

void BM_StartToFirstPaint(benchmark::State& State) {
    for (auto _ : State) {
        auto w = NewWindow(1);
        w->show();
        // The first paint of the canvas ends the measurement.
        QEventLoop painted;
        struct Filter : QObject {
            QEventLoop* loop;
            bool eventFilter(QObject*, QEvent* e) override {
                if (e->type() == QEvent::Paint) QTimer::singleShot(0, loop, &QEventLoop::quit);
                return false;
            }
        } filter;
        filter.loop = &painted;
        w->slCanvas->viewport()->installEventFilter(&filter);
        painted.exec();
        w->slCanvas->viewport()->removeEventFilter(&filter);
        State.PauseTiming();
        w.reset();
        State.ResumeTiming();
    }
}

void BM_LoadResAndRandomFace(benchmark::State& State) {
    auto w = NewWindow(1);
    for (auto _ : State) {
        FaceRes = std::make_unique<TFaceRes>();
        FaceRes->LoadRes("res_pack_1");
        w->FaceRandomAll();
    }
}

// The three goals of the thumbnail list measured in pairs, iteration by iteration, so that a
// load on the machine that comes and goes weighs on both sides of each ratio alike.
double Milliseconds(const QElapsedTimer& Timer) { return double(Timer.nsecsElapsed()) / 1e6; }

void BM_PairedTabClick(benchmark::State& State) {
    auto w = ShownWindow(2);
    const std::vector<std::unique_ptr<TMemoryStream>> pngs = EyeThumbPngs();
    TPaintProbe probe(w->changeBox->viewport());
    double handler = 0, painted = 0, plain = 0;
    for (auto _ : State) {
        QElapsedTimer timer;
        timer.start();
        w->imgTabEyesClick(w->imgTabEyes);
        handler += Milliseconds(timer);
        probe.Wait();  // the paint of the click above, not counted

        timer.restart();
        w->imgTabEyesClick(w->imgTabEyes);
        probe.Wait();
        painted += Milliseconds(timer);

        timer.restart();
        DecodePlain(pngs);
        plain += Milliseconds(timer);
    }
    const auto n = double(State.iterations());
    State.counters["handler_ms"] = handler / n;
    State.counters["painted_ms"] = painted / n;
    State.counters["plain_decode_ms"] = plain / n;
    State.counters["handler_vs_plain"] = handler / plain;
    State.counters["painted_vs_handler"] = painted / handler;
}

void BM_PairedStart(benchmark::State& State) {
    double start = 0, reads = 0;
    for (auto _ : State) {
        QElapsedTimer timer;
        timer.start();
        auto w = NewWindow(1);
        w->show();
        TPaintProbe(w->slCanvas->viewport()).Wait();
        start += Milliseconds(timer);

        timer.restart();
        FaceRes = std::make_unique<TFaceRes>();
        FaceRes->LoadRes("res_pack_1");
        w->FaceRandomAll();
        reads += Milliseconds(timer);
        w.reset();
    }
    const auto n = double(State.iterations());
    State.counters["start_ms"] = start / n;
    State.counters["loadres_random_ms"] = reads / n;
    State.counters["start_vs_reads"] = start / reads;
}

void BM_FaceColourChange(benchmark::State& State) {
    auto w = NewWindow(1);
    w->imgTabFaceClick(w->imgTabFace);
    int i = 0;
    for (auto _ : State) w->FaceSetColor(++i % 2 ? 0xFFD22A2A : 0xFF1F3F74);
}

void BM_FaceColourReads(benchmark::State& State) {
    auto w = NewWindow(1);
    const int face = w->imgFace->TagObject->miIndex;
    TBitmap part, composed;
    for (auto _ : State) {
        FaceRes->GetBitmap(part, fiFace, face, ifFile);
        FaceRes->GetBitmapWithMask(composed, w->imgBack->Bitmap(), fiFace, face, ifFile, 0xFFD22A2A);
    }
}

void BM_SaveCanvas(benchmark::State& State) {
    auto w = NewWindow(1);
    QTemporaryDir dir;
    TSaveDialog::ExecuteHook = [&](TSaveDialog& d) {
        d.FileName = dir.filePath("face.png");
        return true;
    };
    for (auto _ : State) w->imgTabSaveClick(w->imgTabSave);
    TSaveDialog::ExecuteHook = nullptr;
}

void BM_RenderCanvas(benchmark::State& State) {
    auto w = NewWindow(1);
    for (auto _ : State) benchmark::DoNotOptimize(w->slCanvas->MakeScreenshot(1.0));
}

}  // namespace

BENCHMARK(BM_TabClickEyes)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(BM_TabClickEyesPainted)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(BM_DecodeEyeThumbsPlain)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(BM_StartToFirstPaint)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(10);
BENCHMARK(BM_LoadResAndRandomFace)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(BM_PairedTabClick)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(40);
BENCHMARK(BM_PairedStart)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(20);
BENCHMARK(BM_FaceColourChange)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_FaceColourReads)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_SaveCanvas)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_RenderCanvas)->Unit(benchmark::kMillisecond);

int main(int argc, char** argv) {
    qputenv("QT_QPA_PLATFORM", "offscreen");
    TApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
