#include "framework/TKDataForLua.h"

#include <cstdint>
#include <cstring>

#include "engine/base/Log.h"

TKDataForLua::TKDataForLua()
    : m_buffer(new char[kDefaultCapacity]()), m_capacity(kDefaultCapacity)
{
}

TKDataForLua::~TKDataForLua()
{
    delete[] m_buffer;
}

bool TKDataForLua::Fits(int width) const
{
    return width >= 0 && static_cast<long long>(m_position) + width <= m_capacity;
}

bool TKDataForLua::SetBuffer(const char* data, int n)
{
    if (n < 0 || n >= m_capacity || (n > 0 && !data))
        return false;
    std::memset(m_buffer, 0, static_cast<std::size_t>(m_capacity));
    if (n > 0)
        std::memcpy(m_buffer, data, static_cast<std::size_t>(n));
    m_length = n;
    m_position = 0;
    m_outOfRange = false;
    return true;
}

bool TKDataForLua::SetBufferLen(int n)
{
    m_outOfRange = n < 0 || n > m_capacity;
    if (m_outOfRange) {
        eng::log("[framework][TKDataForLua] length %d refused (capacity %d)", n, m_capacity);
        return false;
    }
    m_length = n;
    return true;
}

void TKDataForLua::Reset(bool zero)
{
    m_position = 0;
    m_outOfRange = false;
    if (zero) {
        std::memset(m_buffer, 0, static_cast<std::size_t>(m_capacity));
        m_length = 0;
    }
}

void TKDataForLua::ResetBufferLen(int size)
{
    if (size <= m_capacity)
        return;
    delete[] m_buffer;
    m_buffer = new char[static_cast<std::size_t>(size)]();
    m_capacity = size;
    m_position = 0;
    m_length = 0;
    m_outOfRange = false;
}

void TKDataForLua::DeleteSelf()
{
    delete this;
}

bool TKDataForLua::read(void* out, int width)
{
    m_outOfRange = !Fits(width);
    if (m_outOfRange) {
        std::memset(out, 0, static_cast<std::size_t>(width > 0 ? width : 0));
        return false;
    }
    std::memcpy(out, m_buffer + m_position, static_cast<std::size_t>(width));
    m_position += width;
    return true;
}

void TKDataForLua::addLength(long long delta)
{
    long long length = m_length + delta;
    if (length < 0)
        length = 0;
    if (length > m_capacity)
        length = m_capacity;
    m_length = static_cast<int>(length);
}

bool TKDataForLua::write(const void* in, int width)
{
    m_outOfRange = !Fits(width) || (width > 0 && !in);
    if (m_outOfRange)
        return false;
    std::memcpy(m_buffer + m_position, in, static_cast<std::size_t>(width));
    m_position += width;
    addLength(width);
    return true;
}

bool TKDataForLua::movePos(long long delta, bool alsoLength)
{
    const long long target = m_position + delta;
    m_outOfRange = target < 0 || target > m_capacity;
    if (m_outOfRange)
        return false;
    m_position = static_cast<int>(target);
    if (alsoLength)
        addLength(delta);
    return true;
}

template <typename T>
T TKDataForLua::readValue()
{
    T value = 0;
    read(&value, sizeof value);
    return value;
}

template <typename T>
bool TKDataForLua::writeValue(T value)
{
    return write(&value, sizeof value);
}

int TKDataForLua::GetIntValue() { return readValue<int32_t>(); }
unsigned short TKDataForLua::GetUShortValue() { return readValue<uint16_t>(); }
short TKDataForLua::GetShortValue() { return readValue<int16_t>(); }
unsigned char TKDataForLua::GetUCharValue() { return readValue<uint8_t>(); }
signed char TKDataForLua::GetCharValue() { return readValue<int8_t>(); }
float TKDataForLua::GetFloatValue() { return readValue<float>(); }
double TKDataForLua::GetDoubleValue() { return readValue<double>(); }
long long TKDataForLua::GetLongLongValue() { return readValue<int64_t>(); }

std::string TKDataForLua::GetString(int n)
{
    m_outOfRange = !Fits(n);
    if (m_outOfRange)
        return std::string();
    std::string text(m_buffer + m_position, static_cast<std::size_t>(n));
    m_position += n;
    return text;
}

// The 16- and 8-bit writes keep the low bits of the value.
bool TKDataForLua::SetIntValue(int v) { return writeValue<int32_t>(v); }
bool TKDataForLua::SetUShortVlaue(int v) { return writeValue(static_cast<uint16_t>(v)); }
bool TKDataForLua::SetShortVlaue(int v) { return writeValue(static_cast<uint16_t>(v)); }
bool TKDataForLua::SetUCharValue(int v) { return writeValue(static_cast<uint8_t>(v)); }
bool TKDataForLua::SetCharValue(int v) { return writeValue(static_cast<uint8_t>(v)); }
bool TKDataForLua::SetFloatValue(float v) { return writeValue(v); }
bool TKDataForLua::SetDoubleValue(double v) { return writeValue(v); }
bool TKDataForLua::SetLongLongValue(long long v) { return writeValue<int64_t>(v); }

bool TKDataForLua::SetString(const char* s, int n)
{
    return write(s, n);
}

bool TKDataForLua::MovePosForInt(int n, bool alsoLength)
{
    return movePos(4LL * n, alsoLength);
}

bool TKDataForLua::MovePosForShort(int n, bool alsoLength)
{
    return movePos(2LL * n, alsoLength);
}

bool TKDataForLua::MovePosForStr(int n, bool alsoLength)
{
    return movePos(n, alsoLength);
}
