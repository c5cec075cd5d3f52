// bench_effects - one frame of each pixel effect at 640 by 480 and all three
// together through a bitmap, and the loading plus rendering of a 100-frame
// 320 by 240 GIF, against the platform's own GIF decoder (WIC) decoding the
// same frames. Medians of several runs.
#include <Orbal.h>

#include "BenchClock.h"

#include <wincodec.h>

#include <algorithm>
#include <cstdio>
#include <functional>
#include <string>
#include <vector>

namespace {

struct Timing
{
    double median;    // milliseconds per call, median of the runs
    double fastest;   // the fastest run: the least disturbed by other work on the machine
};

// Milliseconds per call over `runs` runs of `calls` calls each.
Timing Measure(int runs, int calls, const std::function<void()>& body)
{
    body();   // warm up
    std::vector<double> samples;
    for (int r = 0; r < runs; ++r) {
        const double start = bench::NowMs();
        for (int c = 0; c < calls; ++c)
            body();
        samples.push_back((bench::NowMs() - start) / calls);
    }
    std::sort(samples.begin(), samples.end());
    return {samples[samples.size() / 2], samples.front()};
}

void Report(const char* name, Timing t)
{
    std::printf("%-44s %8.3f ms (fastest %7.3f)  %7.1f frames/s\n", name, t.median, t.fastest, 1000.0 / t.median);
}

// The host's load average, read through the drive that maps the host's root; empty elsewhere.
std::string LoadAverage()
{
    char text[64] = {};
    FILE* file = _wfopen(L"Z:\\proc\\loadavg", L"r");
    if (file == nullptr)
        return {};
    const size_t got = std::fread(text, 1, sizeof(text) - 1, file);
    std::fclose(file);
    std::string value(text, got);
    return value.substr(0, value.find(' ', value.find(' ', value.find(' ') + 1) + 1));
}

std::vector<BYTE> ReadFile(const wchar_t* path)
{
    std::vector<BYTE> data;
    HANDLE file = ::CreateFileW(path, GENERIC_READ, FILE_SHARE_READ, nullptr, OPEN_EXISTING, 0, nullptr);
    if (file == INVALID_HANDLE_VALUE)
        return data;
    data.resize(::GetFileSize(file, nullptr));
    DWORD got = 0;
    ::ReadFile(file, data.data(), static_cast<DWORD>(data.size()), &got, nullptr);
    ::CloseHandle(file);
    data.resize(got);
    return data;
}

// Every frame of the GIF decoded by WIC into 32-bit pixels (no composition); the number of frames.
UINT DecodeWithWic(IWICImagingFactory* factory, const std::vector<BYTE>& data, std::vector<BYTE>& pixels)
{
    IWICStream* stream = nullptr;
    IWICBitmapDecoder* decoder = nullptr;
    UINT count = 0;
    if (SUCCEEDED(factory->CreateStream(&stream)) &&
        SUCCEEDED(stream->InitializeFromMemory(const_cast<BYTE*>(data.data()), static_cast<DWORD>(data.size()))) &&
        SUCCEEDED(factory->CreateDecoderFromStream(stream, nullptr, WICDecodeMetadataCacheOnDemand, &decoder)) &&
        SUCCEEDED(decoder->GetFrameCount(&count))) {
        for (UINT i = 0; i < count; ++i) {
            IWICBitmapFrameDecode* frame = nullptr;
            IWICFormatConverter* converter = nullptr;
            UINT cx = 0, cy = 0;
            if (SUCCEEDED(decoder->GetFrame(i, &frame)) && SUCCEEDED(frame->GetSize(&cx, &cy)) &&
                SUCCEEDED(factory->CreateFormatConverter(&converter)) &&
                SUCCEEDED(converter->Initialize(frame, GUID_WICPixelFormat32bppBGRA, WICBitmapDitherTypeNone, nullptr,
                                                0.0, WICBitmapPaletteTypeCustom))) {
                pixels.resize(static_cast<size_t>(cx) * cy * 4);
                converter->CopyPixels(nullptr, cx * 4, static_cast<UINT>(pixels.size()), pixels.data());
            }
            if (converter)
                converter->Release();
            if (frame)
                frame->Release();
        }
    }
    if (decoder)
        decoder->Release();
    if (stream)
        stream->Release();
    return count;
}

} // namespace

int wmain()
{
    using namespace TiGdiEffect;
    const int runs = 9;
    const int W = 640, H = 480;
    std::printf("bench_effects: medians of %d runs; host load average %s\n", runs, LoadAverage().c_str());

    std::vector<DWORD> source(static_cast<size_t>(W) * H), target(source.size());
    for (size_t i = 0; i < source.size(); ++i)
        source[i] = static_cast<DWORD>((i * 2654435761u) & 0x00FFFFFF);

    // Water with waves running: a new blob every fourth frame keeps the field busy.
    CTiWaterEffect water;
    water.Create(W, H);
    int step = 0;
    Report("water 640x480, one frame", Measure(runs, 30, [&] {
               if (++step % 4 == 0)
                   water.HeightBlob(-1, -1, 12, 400, water.GetPage());
               water.Render(source.data(), target.data());
           }));

    CTiFireEffect fire;
    fire.Create(W, H);
    Report("fire 640x480, one frame", Measure(runs, 30, [&] { fire.Render(target.data(), W, H); }));

    CTiPlasmaEffect plasma;
    plasma.Create(W, H);
    Report("plasma 640x480, one frame", Measure(runs, 30, [&] { plasma.Render(target.data(), W, H); }));

    // All three through a bitmap, as a window would drive them.
    CTiBitmapEffect effect;
    {
        CTiMemDC picture(W, H);
        ::GdiFlush();
        std::copy(source.begin(), source.end(), picture.Bits());
        effect.Attach(::CopyImage(picture.GetBitmap(), IMAGE_BITMAP, 0, 0, LR_CREATEDIBSECTION));
    }
    effect.InitEffect(TRUE, TRUE, TRUE);
    const Timing all = Measure(runs, 30, [&] {
        if (++step % 4 == 0)
            effect.OnClick(CPoint(W / 2, H / 2), 1, 20, 900);
        effect.OnRender();
    });
    Report("water, fire and plasma on a 640x480 bitmap", all);
    CTiMemDC screen(W, H);
    Report("ShowEffect 640x480 into a DIB", Measure(runs, 30, [&] {
               effect.ShowEffect(&screen, CRect(0, 0, W, H));
               ::GdiFlush();
           }));
    const double budget = 1000.0 / 60.0 / 3.0;
    std::printf("three effects together: %.3f ms (fastest run %.3f ms) of a %.3f ms budget, a third of a 60 Hz frame\n",
                all.median, all.fastest, budget);

    // A 100-frame 320 by 240 animation: loading (walk, cut-outs, platform decoding) and drawing every frame.
    const std::vector<BYTE> gif = ReadFile(ORBAL_GIF_FIXTURES L"frames100_320x240.gif");
    if (gif.empty()) {
        std::printf("frames100_320x240.gif is missing\n");
        return 1;
    }
    CTiGIFPlayer player;
    int frames = 0;
    Timing gifTime = Measure(5, 1, [&] {
        player.LoadFromMemory(gif.data(), static_cast<DWORD>(gif.size()));
        frames = player.GetFrameCount();
        for (int i = 1; i < frames; ++i)
            player.NextFrame();
    });
    gifTime.median /= std::max(frames, 1);
    gifTime.fastest /= std::max(frames, 1);
    std::printf("%-44s %8.3f ms (fastest %7.3f) per frame, %d frames\n", "GIF 320x240: load and render", gifTime.median,
                gifTime.fastest, frames);

    ::CoInitializeEx(nullptr, COINIT_APARTMENTTHREADED);
    IWICImagingFactory* factory = nullptr;
    double wicMs = 0.0;
    if (SUCCEEDED(::CoCreateInstance(CLSID_WICImagingFactory, nullptr, CLSCTX_INPROC_SERVER, IID_IWICImagingFactory,
                                     reinterpret_cast<void**>(&factory)))) {
        std::vector<BYTE> pixels;
        UINT wicFrames = 0;
        const Timing wic = Measure(5, 1, [&] { wicFrames = DecodeWithWic(factory, gif, pixels); });
        wicMs = wic.median / std::max<UINT>(wicFrames, 1);
        std::printf("%-44s %8.3f ms (fastest %7.3f) per frame, %u frames\n", "peer: WIC decoding the same frames",
                    wicMs, wic.fastest / std::max<UINT>(wicFrames, 1), wicFrames);
        factory->Release();
    }
    ::CoUninitialize();

    std::printf("ratios: three effects to a third of a 60 Hz frame %.2f (goal 1 or less), GIF to WIC %.2f\n",
                all.median / budget, wicMs > 0 ? gifTime.median / wicMs : 0.0);
    return 0;
}
