#pragma once

#include <algorithm>
#include <cstddef>
#include <vector>

namespace eng {

// Vector of Ref pointers that retains what it holds.
template <typename T>
class Vector {
public:
    using iterator = typename std::vector<T>::iterator;
    using const_iterator = typename std::vector<T>::const_iterator;

    Vector() = default;
    Vector(const Vector& o) : m_data(o.m_data) { retainAll(); }
    Vector(Vector&& o) noexcept : m_data(std::move(o.m_data)) { o.m_data.clear(); }
    ~Vector() { clear(); }
    Vector& operator=(const Vector& o)
    {
        if (this != &o) {
            Vector copy(o);
            swap(copy);
        }
        return *this;
    }
    Vector& operator=(Vector&& o) noexcept
    {
        if (this != &o) {
            clear();
            m_data = std::move(o.m_data);
            o.m_data.clear();
        }
        return *this;
    }

    void swap(Vector& o) noexcept { m_data.swap(o.m_data); }

    void pushBack(T object)
    {
        object->retain();
        m_data.push_back(object);
    }
    void insert(std::size_t index, T object)
    {
        object->retain();
        m_data.insert(m_data.begin() + static_cast<std::ptrdiff_t>(index), object);
    }
    iterator erase(iterator it)
    {
        T object = *it;
        iterator next = m_data.erase(it);
        object->release();
        return next;
    }
    void erase(std::size_t index) { erase(m_data.begin() + static_cast<std::ptrdiff_t>(index)); }
    // Removes the first occurrence.
    void eraseObject(T object)
    {
        auto it = std::find(m_data.begin(), m_data.end(), object);
        if (it != m_data.end())
            erase(it);
    }
    void popBack()
    {
        if (!m_data.empty())
            erase(m_data.end() - 1);
    }
    void clear()
    {
        std::vector<T> old;
        old.swap(m_data);
        for (T object : old)
            object->release();
    }

    T at(std::size_t index) const { return m_data.at(index); }
    T front() const { return m_data.front(); }
    T back() const { return m_data.back(); }
    std::size_t size() const { return m_data.size(); }
    bool empty() const { return m_data.empty(); }
    bool contains(T object) const { return std::find(m_data.begin(), m_data.end(), object) != m_data.end(); }
    long getIndex(T object) const
    {
        auto it = std::find(m_data.begin(), m_data.end(), object);
        return it == m_data.end() ? -1 : static_cast<long>(it - m_data.begin());
    }
    void reserve(std::size_t n) { m_data.reserve(n); }

    iterator begin() { return m_data.begin(); }
    iterator end() { return m_data.end(); }
    const_iterator begin() const { return m_data.begin(); }
    const_iterator end() const { return m_data.end(); }

    const std::vector<T>& data() const { return m_data; }

private:
    void retainAll()
    {
        for (T object : m_data)
            object->retain();
    }

    std::vector<T> m_data;
};

} // namespace eng
