#pragma once

#include <functional>

#include "engine/ui/Widget.h"

namespace eng {
class Sprite;
}

// The turning indicator that stands as the first row of the chat list while older messages load.
class ChatLoadingRound : public eng::ui::Widget {
public:
    static ChatLoadingRound* create();
    void onEnter() override;
    // Keeps the callback (never called) and turns the sprite once every `seconds`, forever.
    void StartRound(float seconds, const std::function<void()>& callback);
    eng::Sprite* GetRound() const { return m_pRound; }

private:
    eng::Sprite* m_pRound = nullptr;
    std::function<void()> m_callback;
};
