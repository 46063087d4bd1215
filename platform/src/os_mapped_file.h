// A file's bytes mapped read-only into memory for as long as the object lives, so that a reader decodes
// straight from them; internal to the layer.
#pragma once

#include <cstddef>
#include <cstdint>

namespace platform {

class MappedFile {
public:
    // Holds no bytes when the file cannot be opened, is no regular file or is empty.
    explicit MappedFile(const char* name);
    ~MappedFile();
    MappedFile(const MappedFile&) = delete;
    MappedFile& operator=(const MappedFile&) = delete;

    const uint8_t* data() const { return data_; }
    size_t size() const { return size_; }

private:
    const uint8_t* data_ = nullptr;
    size_t size_ = 0;
};

}  // namespace platform
