#pragma once

namespace eng {

class Node;

// An action's target as the class the action drives, cast once per start rather than at every
// step (a cast to an interface class walks the type's whole hierarchy). `of` casts again when
// the target is not the one cast last.
template <typename T>
class TargetCast {
public:
    T* of(Node* target)
    {
        if (target != m_target) {
            m_target = target;
            m_cast = dynamic_cast<T*>(target);
        }
        return m_cast;
    }
    void forget()
    {
        m_target = nullptr;
        m_cast = nullptr;
    }

private:
    Node* m_target = nullptr;
    T* m_cast = nullptr;
};

} // namespace eng
