#pragma once

#include <string>

// Byte buffer with one moving position through which binary records pass between native
// code and Lua. Values are stored in the machine's (little-endian) byte order.
//
// Every read and write is checked against the storage: one that would pass either end
// does nothing, reads answer 0 or an empty text, and IsOutOfRange() turns true until the
// next operation that fits.
class TKDataForLua {
public:
    static constexpr int kDefaultCapacity = 8192;

    TKDataForLua();
    virtual ~TKDataForLua();
    TKDataForLua(const TKDataForLua&) = delete;
    TKDataForLua& operator=(const TKDataForLua&) = delete;

    // Copies n bytes when n is below the capacity; otherwise nothing changes (false).
    bool SetBuffer(const char* data, int n);
    // Lengths outside 0 .. capacity are refused (false).
    bool SetBufferLen(int n);
    int GetBufferLen() const { return m_length; }
    char* GetBuffer() { return m_buffer; }
    const char* GetBuffer() const { return m_buffer; }
    int GetBufferCapacity() const { return m_capacity; }
    int GetPosition() const { return m_position; }
    // Whether `width` bytes can be read or written at the position.
    bool Fits(int width) const;
    bool IsOutOfRange() const { return m_outOfRange; }

    void Reset(bool zero);
    // Grows to `size` zeroed bytes (content dropped) when larger than the capacity.
    void ResetBufferLen(int size);
    void DeleteSelf();

    int GetIntValue();
    unsigned short GetUShortValue();
    short GetShortValue();
    unsigned char GetUCharValue();
    signed char GetCharValue();
    float GetFloatValue();
    double GetDoubleValue();
    long long GetLongLongValue();
    std::string GetString(int n);

    bool SetIntValue(int v);
    bool SetUShortVlaue(int v);
    bool SetShortVlaue(int v);
    bool SetUCharValue(int v);
    bool SetCharValue(int v);
    bool SetFloatValue(float v);
    bool SetDoubleValue(double v);
    bool SetLongLongValue(long long v);
    bool SetString(const char* s, int n);

    // Position moves by 4n, 2n or n bytes (n may be negative); the length too when asked.
    bool MovePosForInt(int n, bool alsoLength);
    bool MovePosForShort(int n, bool alsoLength);
    bool MovePosForStr(int n, bool alsoLength);

private:
    bool read(void* out, int width);
    bool write(const void* in, int width);
    // One value of the machine's byte order; 0 when it does not fit.
    template <typename T>
    T readValue();
    template <typename T>
    bool writeValue(T value);
    bool movePos(long long delta, bool alsoLength);
    void addLength(long long delta);

    char* m_buffer = nullptr;
    int m_position = 0;
    int m_length = 0;
    int m_capacity = 0;
    bool m_outOfRange = false;
};
