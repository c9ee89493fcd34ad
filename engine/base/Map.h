/*
 * Wraps std::map and holds one reference for each stored pointer: taken on insert or copy, given
 * back on replacement, erase, clear or destruction. Lookups return the pointer without retaining
 * it for the caller. No move operations are declared, so moving a Map copies it and retains the
 * values again.
 */
#pragma once

#include <cstddef>
#include <map>
#include <vector>

namespace eng {

// Ordered map of Ref pointers that retains its values.
template <typename K, typename T>
class Map {
public:
    using const_iterator = typename std::map<K, T>::const_iterator;

    Map() = default;
    Map(const Map& o) : m_data(o.m_data) { for (auto& kv : m_data) kv.second->retain(); }
    Map& operator=(const Map& o)
    {
        if (this != &o) {
            // The new values are retained before the old ones are released with the temporary, so
            // an object in both maps survives.
            Map copy(o);
            m_data.swap(copy.m_data);
        }
        return *this;
    }
    ~Map() { clear(); }

    void insert(const K& key, T object)
    {
        // Retaining first keeps an object alive when it is inserted again under its own key. The
        // object must not be null.
        object->retain();
        auto it = m_data.find(key);
        if (it != m_data.end()) {
            it->second->release();
            it->second = object;
        } else {
            m_data.emplace(key, object);
        }
    }
    T at(const K& key) const
    {
        auto it = m_data.find(key);
        return it == m_data.end() ? nullptr : it->second;
    }
    bool erase(const K& key)
    {
        auto it = m_data.find(key);
        if (it == m_data.end())
            return false;
        // The entry goes before the release, so code run by the object's destructor no longer
        // finds it here.
        T object = it->second;
        m_data.erase(it);
        object->release();
        return true;
    }
    void clear()
    {
        std::map<K, T> old;
        old.swap(m_data);
        for (auto& kv : old)
            kv.second->release();
    }
    std::vector<K> keys() const
    {
        std::vector<K> out;
        out.reserve(m_data.size());
        for (auto& kv : m_data)
            out.push_back(kv.first);
        return out;
    }
    std::size_t size() const { return m_data.size(); }
    bool empty() const { return m_data.empty(); }
    bool contains(const K& key) const { return m_data.count(key) != 0; }
    const_iterator begin() const { return m_data.begin(); }
    const_iterator end() const { return m_data.end(); }

private:
    std::map<K, T> m_data;
};

} // namespace eng
