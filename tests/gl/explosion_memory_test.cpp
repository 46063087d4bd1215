// The explosion record's resident cost: a whole explosion played and restarted writes only the emitter
// fields in use, so almost none of its ~830 MB ever becomes resident.
#include <GL/gl.h>
#include <gtest/gtest.h>
#include <malloc.h>
#include <sys/mman.h>
#include <unistd.h>

#include <cstdint>
#include <cstdio>
#include <fstream>
#include <string>
#include <vector>

#if defined(__SANITIZE_ADDRESS__)
// The sanitizer runtime's own; not every toolchain ships the header that declares it.
extern "C" void __sanitizer_purge_allocator();
#endif

#include "app/scene.h"
#include "explosion/cvl_explosion.h"
#include "tests/support/explosion_records.h"
#include "tests/support/gl/gl_context.h"

using namespace CVL_Explosion;

namespace {

// Resident set size of this process in kB, from /proc/self/status.
long resident_kb() {
    std::ifstream status("/proc/self/status");
    std::string line;
    while (std::getline(status, line)) {
        if (line.rfind("VmRSS:", 0) == 0) return std::stol(line.substr(6));
    }
    return -1;
}

// Pages of [begin, begin + bytes) that are resident.
size_t resident_pages(const void* begin, size_t bytes) {
    const size_t page = static_cast<size_t>(sysconf(_SC_PAGESIZE));
    const auto from = reinterpret_cast<uintptr_t>(begin) / page * page;
    const size_t pages = (reinterpret_cast<uintptr_t>(begin) + bytes - from + page - 1) / page;
    std::vector<unsigned char> map(pages);
    if (mincore(reinterpret_cast<void*>(from), pages * page, map.data()) != 0) return SIZE_MAX;
    size_t count = 0;
    for (const unsigned char m : map) count += m & 1;
    return count;
}

// Hands memory that the driver's threads freed back to the system, so that what stays resident is what
// is still in use rather than what the allocator (or the sanitizer's quarantine) happens to hold.
void release_freed_memory() {
    glFinish();
#if defined(__SANITIZE_ADDRESS__)
    __sanitizer_purge_allocator();
#endif
    malloc_trim(0);
}

class ExplosionMemory : public gltest::GLTest {
protected:
    void SetUp() override {
        GLTest::SetUp();
        flat_view(40, 200);
    }

    // Starts, plays and restarts one explosion.
    static void play(TGLEXPLOSION& exp) {
        INITGLOBEEXPLOSION(exp);
        for (int frame = 0; frame < 200; ++frame) {
            glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
            GENGLOBEEXPLOSION(exp, 1, 1, 8, 4, 8, 1, 4, 4, 0, 0, 0, 0);
        }
        glFinish();
        RESETGLOBEEXPLOSION(exp);
    }
};

TEST_F(ExplosionMemory, PlayingAndRestartingLeavesTheRecordMostlyUntouched) {
    // Explosions in records of their own, freed again: the driver's buffers and compiled state for
    // these sprites then belong to the baseline, and what grows after it is the record's.
    for (int warm_up = 0; warm_up < 2; ++warm_up) play(*explosion_test::zeroed<TGLEXPLOSION>());
    release_freed_memory();
    const long baseline = resident_kb();
    ASSERT_GT(baseline, 0);

    auto exp = explosion_test::zeroed<TGLEXPLOSION>();
    play(*exp);
    release_freed_memory();
    const long after = resident_kb();
    const size_t record_kb = resident_pages(exp.get(), sizeof(TGLEXPLOSION)) * sysconf(_SC_PAGESIZE) / 1024;

    const long grown_kb = after - baseline;
    RecordProperty("baseline_rss_kb", std::to_string(baseline));
    RecordProperty("grown_rss_kb", std::to_string(grown_kb));
    RecordProperty("record_resident_kb", std::to_string(record_kb));
    std::printf("VmRSS %ld kB before, %ld kB after (+%ld kB); %zu kB of the %zu MB record resident\n", baseline, after,
                grown_kb, record_kb, sizeof(TGLEXPLOSION) >> 20);
#if !defined(__SANITIZE_ADDRESS__)
    // The whole process, driver included, grows by little more than the record's touched pages. Under
    // AddressSanitizer the process also holds the runtime's shadow and quarantine, whose size follows the
    // runtime's own policy (one CI machine showed +120 MB there with the same 6 MB of record resident), so
    // only the record itself is judged.
    EXPECT_LT(grown_kb, 64 * 1024);
#endif
    // 1551 emitters in use, each writing a few fields on one or two pages.
    EXPECT_LT(record_kb, 16u * 1024);
    EXPECT_EQ(exp->NNMFASE, 0);
}

// The mapping of /proc/self/smaps that holds an address: its VmFlags line.
std::string vm_flags_at(const void* address) {
    std::ifstream smaps("/proc/self/smaps");
    const auto where = reinterpret_cast<uintptr_t>(address);
    std::string line;
    bool inside = false;
    while (std::getline(smaps, line)) {
        unsigned long from = 0;
        unsigned long to = 0;
        if (std::sscanf(line.c_str(), "%lx-%lx ", &from, &to) == 2 && line.find(':') > line.find(' ')) {
            inside = where >= from && where < to;
        } else if (inside && line.rfind("VmFlags:", 0) == 0) {
            return line;
        }
    }
    return "";
}

TEST_F(ExplosionMemory, TheScenesRecordNeverTakesHugePages) {
    explosion_demo::start_scene();
    const auto* record = reinterpret_cast<const unsigned char*>(&explosion_demo::EXPLO);
    for (const size_t offset : {sizeof explosion_demo::EXPLO / 4, sizeof explosion_demo::EXPLO / 2}) {
        EXPECT_NE(vm_flags_at(record + offset).find(" nh"), std::string::npos) << vm_flags_at(record + offset);
    }
}

}  // namespace
