/*
 * Manages one malloc'd buffer per object. Every path that replaces the buffer frees the old one
 * through clear(), while moves and takeBuffer() give the pointer away and forget it, so that one
 * owner remains to free it.
 */
#include "engine/base/Data.h"

#include <cstdlib>
#include <cstring>

namespace eng {

const Data Data::Null;

Data::Data(const Data& other)
{
    copy(other.m_bytes, other.m_size);
}

Data::Data(Data&& other) noexcept : m_bytes(other.m_bytes), m_size(other.m_size)
{
    other.m_bytes = nullptr;
    other.m_size = 0;
}

Data::~Data()
{
    clear();
}

Data& Data::operator=(const Data& other)
{
    if (this != &other)
        copy(other.m_bytes, other.m_size);
    return *this;
}

Data& Data::operator=(Data&& other) noexcept
{
    if (this != &other) {
        clear();
        m_bytes = other.m_bytes;
        m_size = other.m_size;
        other.m_bytes = nullptr;
        other.m_size = 0;
    }
    return *this;
}

void Data::copy(const unsigned char* bytes, ssize_t size)
{
    if (!bytes || size <= 0) {
        clear();
        return;
    }
    // The new buffer is filled before fastSet frees the old one, so bytes may point into this
    // object's own buffer. A failed allocation leaves the object empty.
    auto* buffer = static_cast<unsigned char*>(std::malloc(static_cast<std::size_t>(size)));
    if (!buffer) {
        clear();
        return;
    }
    std::memcpy(buffer, bytes, static_cast<std::size_t>(size));
    fastSet(buffer, size);
}

void Data::fastSet(unsigned char* bytes, ssize_t size)
{
    // Given the buffer already held, just the size changes; clearing first would free the very
    // memory being set.
    if (bytes == m_bytes) {
        m_size = bytes ? size : 0;
        return;
    }
    clear();
    m_bytes = bytes;
    m_size = bytes ? (size > 0 ? size : 0) : 0;
}

void Data::clear()
{
    std::free(m_bytes);
    m_bytes = nullptr;
    m_size = 0;
}

unsigned char* Data::takeBuffer(ssize_t* size)
{
    unsigned char* bytes = m_bytes;
    if (size)
        *size = m_size;
    m_bytes = nullptr;
    m_size = 0;
    return bytes;
}

std::string Data::toString() const
{
    if (isNull())
        return std::string();
    return std::string(reinterpret_cast<const char*>(m_bytes), static_cast<std::size_t>(m_size));
}

bool Data::operator==(const Data& other) const
{
    if (m_size != other.m_size)
        return false;
    // Equal sizes of zero settle it before memcmp, which must not be given null pointers.
    return m_size == 0 || std::memcmp(m_bytes, other.m_bytes, static_cast<std::size_t>(m_size)) == 0;
}

} // namespace eng
