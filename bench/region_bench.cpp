// Region building against the number of runs (10^3 to 10^6 one-pixel runs, no two rows alike): the scan
// on a pixel array with its batches joined into one region, the same with the batches made and dropped,
// and BITMAPTOREGION from a file. The time per run shows whether the build stays linear.
#include <benchmark/benchmark.h>
#include <unistd.h>

#include <cstdio>
#include <string>
#include <vector>

#include "corvel/bitmap_region.h"
#include "corvel/src/region_batches.h"
#include "corvel/src/region_runs.h"
#include "platform/gdi.h"
#include "platform/global_memory.h"
#include "platform/region.h"

namespace {

using namespace platform;

constexpr int32_t kRunsPerRow = 1000;
constexpr uint32_t kMagenta = 0xFF00FF;

// Rows of kRunsPerRow one-pixel runs, shifted by one on every other row: B, G, R, X, top row first.
std::vector<uint8_t> chequer(int32_t rows) {
    const int32_t width = 2 * kRunsPerRow;
    std::vector<uint8_t> pixels(static_cast<size_t>(width) * rows * 4);
    for (int32_t y = 0; y < rows; ++y) {
        for (int32_t x = 0; x < width; ++x) {
            uint8_t* pixel = &pixels[(static_cast<size_t>(y) * width + x) * 4];
            const bool opaque = (x + y) % 2 == 0;
            pixel[0] = 255;
            pixel[1] = opaque ? 128 : 0;
            pixel[2] = 255;
        }
    }
    return pixels;
}

// Batches made regions and dropped: what the build costs without joining them.
class Unjoined final : public corvel::RunBatches {
public:
    explicit Unjoined(HGLOBAL memory) : buffer_(memory) {}
    RGNDATA* grow(uint32_t capacity) override { return buffer_.grow(capacity); }
    HGLOBAL memory() const { return buffer_.memory(); }
    HRGN result() { return 0; }

    bool flush(const RGNDATA* data, uint32_t size) override {
        return delete_object(ext_create_region(nullptr, size, data));
    }

private:
    corvel::RegionBatches buffer_;  // for its buffer growth alone
};

template <typename Batches>
void scan(benchmark::State& state) {
    const auto rows = static_cast<int32_t>(state.range(0) / kRunsPerRow);
    const std::vector<uint8_t> pixels = chequer(rows);
    const corvel::TransparencyWindow window = corvel::transparency_window(kMagenta, 1);
    for (auto _ : state) {
        const HGLOBAL memory = global_alloc(GMEM_MOVEABLE, corvel::batch_bytes(corvel::ALLOC_UNIT));
        {
            Batches batches(memory);
            auto* data = static_cast<RGNDATA*>(global_lock(memory));
            corvel::empty_batch(data);
            const bool made = corvel::collect_runs(pixels.data(), 2 * kRunsPerRow * 4, 2 * kRunsPerRow, rows, window,
                                                   data, corvel::ALLOC_UNIT, batches);
            if (!made) state.SkipWithError("scan failed");
            delete_object(batches.result());
            global_free(batches.memory());
        }
    }
    state.counters["runs"] = static_cast<double>(state.range(0));
    state.counters["per_run"] =
        benchmark::Counter(static_cast<double>(state.range(0)),
                           benchmark::Counter::kIsIterationInvariantRate | benchmark::Counter::kInvert);
}

void ScanJoined(benchmark::State& state) {
    scan<corvel::RegionBatches>(state);
}

void ScanUnjoined(benchmark::State& state) {
    scan<Unjoined>(state);
}

// The picture as a 24-bit BMP file, bottom row first.
std::string write_file(int32_t rows) {
    const std::vector<uint8_t> pixels = chequer(rows);
    const int32_t width = 2 * kRunsPerRow;
    const uint32_t row_bytes = static_cast<uint32_t>(width) * 3;  // a multiple of 4
    const uint32_t size = 54 + row_bytes * static_cast<uint32_t>(rows);
    std::vector<uint8_t> file = {'B', 'M'};
    const auto put = [&](uint32_t value, int bytes) {
        for (int i = 0; i < bytes; ++i) file.push_back(static_cast<uint8_t>(value >> (8 * i)));
    };
    put(size, 4);
    put(0, 4);
    put(54, 4);
    put(40, 4);
    put(static_cast<uint32_t>(width), 4);
    put(static_cast<uint32_t>(rows), 4);
    put(1, 2);
    put(24, 2);
    for (int i = 0; i < 6; ++i) put(0, 4);
    for (int32_t y = rows - 1; y >= 0; --y) {
        for (int32_t x = 0; x < width; ++x) {
            const uint8_t* pixel = &pixels[(static_cast<size_t>(y) * width + x) * 4];
            file.insert(file.end(), pixel, pixel + 3);
        }
    }
    const std::string path = "/tmp/corvel-region-bench-" + std::to_string(getpid()) + ".bmp";
    std::FILE* out = std::fopen(path.c_str(), "wb");
    std::fwrite(file.data(), 1, file.size(), out);
    std::fclose(out);
    return path;
}

void FromFile(benchmark::State& state) {
    const std::string path = write_file(static_cast<int32_t>(state.range(0) / kRunsPerRow));
    for (auto _ : state) {
        const HRGN region = corvel::BITMAPTOREGION(path.c_str(), kMagenta, 1);
        if (!region) state.SkipWithError("no region");
        delete_object(region);
    }
    std::remove(path.c_str());
    state.counters["runs"] = static_cast<double>(state.range(0));
    state.counters["per_run"] =
        benchmark::Counter(static_cast<double>(state.range(0)),
                           benchmark::Counter::kIsIterationInvariantRate | benchmark::Counter::kInvert);
}

}  // namespace

BENCHMARK(ScanJoined)->RangeMultiplier(10)->Range(1000, 1000000)->Unit(benchmark::kMillisecond);
BENCHMARK(ScanUnjoined)->RangeMultiplier(10)->Range(1000, 1000000)->Unit(benchmark::kMillisecond);
BENCHMARK(FromFile)->RangeMultiplier(10)->Range(1000, 1000000)->Unit(benchmark::kMillisecond);
