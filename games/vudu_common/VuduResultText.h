#pragma once

#include <cstdio>
#include <cstring>
#include <string>

#include "engine/2d/Node.h"
#include "engine/ui/Text.h"
#include "games/table_frame/QZA_TableInfo.h"

// Text helpers of the Vudu result windows.
namespace ns_vudu_common::ui {

// A direct child by name and type; null for a null parent or another type.
template <typename T>
T* childAs(eng::Node* parent, const std::string& name)
{
    return parent ? dynamic_cast<T*>(parent->getChildByName(name)) : nullptr;
}

// A format with one number ("nodeHead%d", "x%d").
inline std::string numbered(const char* format, int n)
{
    char text[64];
    std::snprintf(text, sizeof(text), format, n);
    return text;
}

// Colours a text, with a shadow of the same colour offset (0.5, 0.5) when asked.
inline void paint(eng::Node* node, const eng::Color3B& colour, bool shadow)
{
    auto* text = dynamic_cast<eng::ui::Text*>(node);
    if (!text)
        return;
    const eng::Color4B opaque(colour.r, colour.g, colour.b, 255);
    text->setTextColor(opaque);
    if (shadow)
        text->enableShadow(opaque, eng::Size(0.5f, 0.5f), 0);
}

inline void showNode(eng::Node* node, bool visible)
{
    if (node)
        node->setVisible(visible);
}

// A player's nickname; empty without a player.
inline std::string nickName(const QZA_PlayerNode* player)
{
    if (!player)
        return std::string();
    return std::string(player->szNickName, strnlen(player->szNickName, sizeof(player->szNickName)));
}

} // namespace ns_vudu_common::ui
