// One recording step of the media editor as its preview tick runs it: the
// latest video frame (YUV 4:2:0, as decoders deliver it) sampled at the
// recording size (CMediaFrameSource::Sample) and CMatrixMediaEffect::AddFrame
// into a 100 x 74 frame, for 1920 x 1080 and 640 x 480 video. The tick is 25 ms; a step
// should stay under a tenth of it so recording never holds the preview back.

#include <benchmark/benchmark.h>

#include <QApplication>
#include <QImage>
#include <QVideoFrame>
#include <QVideoFrameFormat>
#include <algorithm>

#include "effects/core/matrixmediaeffect.h"
#include "effects/mediaframesource.h"

namespace {

// A frame of grey ramps in every plane, so the conversion has real work.
QVideoFrame MakeFrame(const QSize &size)
{
    QVideoFrame frame(QVideoFrameFormat(size, QVideoFrameFormat::Format_YUV420P));
    if (!frame.map(QVideoFrame::WriteOnly))
        return frame;
    for (int p = 0; p < frame.planeCount(); ++p) {
        uchar *pBits = frame.bits(p);
        const int nBytes = frame.mappedBytes(p);
        for (int i = 0; i < nBytes; ++i)
            pBits[i] = static_cast<uchar>((i * 7 + p * 50) & 0xff);
    }
    frame.unmap();
    return frame;
}

void BM_RecordStep(benchmark::State &state)
{
    const QSize size(int(state.range(0)), int(state.range(1)));
    CMatrixMediaEffect effect(16, 16, 40, false, false, false);
    effect.StartRecording(382, 286);
    long long nConverted = 0;
    for (auto _ : state) {
        // A frame converts its picture once and keeps it: every step gets a
        // new one, as the sink delivers.
        state.PauseTiming();
        const QVideoFrame frame = MakeFrame(size);
        if (effect.recordedFrames.size() >= 750) // a recording holds at most 750
            effect.recordedFrames.clear();
        const qsizetype nBefore = effect.recordedFrames.size();
        state.ResumeTiming();
        effect.AddFrame(CMediaFrameSource::Sample(frame, QSize(effect.frameWidth, effect.frameHeight)));
        state.PauseTiming();
        nConverted += effect.recordedFrames.size() > nBefore ? 1 : 0;
        state.ResumeTiming();
    }
    state.counters["frame_w"] = double(effect.frameWidth);
    state.counters["frame_h"] = double(effect.frameHeight);
    state.counters["converted"] = double(nConverted) / double(std::max<long long>(1, state.iterations()));
}

} // namespace

BENCHMARK(BM_RecordStep)->Args({1920, 1080})->Args({640, 480})->Unit(benchmark::kMicrosecond);

int main(int argc, char **argv)
{
    qputenv("QT_QPA_PLATFORM",
            qgetenv("QT_QPA_PLATFORM").isEmpty() ? QByteArray("offscreen") : qgetenv("QT_QPA_PLATFORM"));
    QApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
