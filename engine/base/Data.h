#pragma once

#include <string>
#include <sys/types.h>

namespace eng {

// An owned byte buffer (malloc'd). Copies are deep; moves transfer the buffer.
class Data {
public:
    static const Data Null;

    Data() = default;
    Data(const Data& other);
    Data(Data&& other) noexcept;
    ~Data();

    Data& operator=(const Data& other);
    Data& operator=(Data&& other) noexcept;

    unsigned char* getBytes() const { return m_bytes; }
    ssize_t getSize() const { return m_size; }
    // True when there are no bytes.
    bool isNull() const { return m_bytes == nullptr || m_size <= 0; }

    // Copies the bytes into a new buffer (an empty range clears).
    void copy(const unsigned char* bytes, ssize_t size);
    // Takes ownership of a buffer allocated with malloc.
    void fastSet(unsigned char* bytes, ssize_t size);
    void clear();
    // Hands the buffer (free() it) to the caller and leaves this empty.
    unsigned char* takeBuffer(ssize_t* size = nullptr);

    // The bytes as a string (embedded zeros kept).
    std::string toString() const;

    bool operator==(const Data& other) const;
    bool operator!=(const Data& other) const { return !(*this == other); }

private:
    unsigned char* m_bytes = nullptr;
    ssize_t m_size = 0;
};

} // namespace eng
