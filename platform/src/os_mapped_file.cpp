// Files mapped read-only: nothing is copied or allocated for them, however large they are.
#include "platform/src/os_mapped_file.h"

#include <fcntl.h>
#include <sys/mman.h>
#include <sys/stat.h>
#include <unistd.h>

namespace platform {

MappedFile::MappedFile(const char* name) {
    // Whatever happens below, the descriptor is closed before returning; a mapping stays valid
    // after its descriptor closes.
    const int descriptor = open(name, O_RDONLY | O_CLOEXEC);
    if (descriptor < 0) return;
    struct stat status = {};
    // On any failure `data_` stays null and `size_` 0.
    if (fstat(descriptor, &status) == 0 && S_ISREG(status.st_mode) && status.st_size > 0) {
        const auto size = static_cast<size_t>(status.st_size);
        void* mapped = mmap(nullptr, size, PROT_READ, MAP_PRIVATE, descriptor, 0);
        if (mapped != MAP_FAILED) {
            data_ = static_cast<const uint8_t*>(mapped);
            size_ = size;
        }
    }
    close(descriptor);
}

MappedFile::~MappedFile() {
    // Unmaps only what the constructor mapped, with the length it mapped.
    if (data_) munmap(const_cast<uint8_t*>(data_), size_);
}

}  // namespace platform
