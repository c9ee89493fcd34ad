#include <algorithm>

#include "net/ICommonImgDownInterface.h"

bool CommonImgDownLoad::RemoveListener(ICommonImgDownInterface* listener)
{
    auto end = std::remove(m_vcInterface.begin(), m_vcInterface.end(), listener);
    bool found = end != m_vcInterface.end();
    m_vcInterface.erase(end, m_vcInterface.end());
    return found;
}

void CommonImgDownLoad::TellListeners(int result, const std::string& key, const std::string& path)
{
    while (!m_vcInterface.empty()) {
        ICommonImgDownInterface* listener = m_vcInterface.front();
        m_vcInterface.erase(m_vcInterface.begin());
        if (!listener)
            continue;
        std::string pathText = path;
        listener->CallBackCommonImgDown(result, key, &pathText[0]);
    }
}
