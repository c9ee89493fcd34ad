#include "games/ludo/Ludo_ViewParts.h"

#include "games/ludo/Ludo_Test.h"

namespace ns_ludo {

namespace {

// A new widget, initialised and handed over autoreleased.
template <typename T>
T* Made(T* widget)
{
    widget->init();
    widget->autorelease();
    return widget;
}

} // namespace

LudoViewParts& LudoViewParts::Get()
{
    static LudoViewParts s_parts;
    return s_parts;
}

void LudoViewParts::FillDefaults()
{
    LudoViewParts& parts = Get();
    parts.testPanel = [](QZA_GameView* view) -> eng::Node* {
        Ludo_Test* panel = Made(new Ludo_Test());
        panel->Init(view);
        return panel;
    };
}

} // namespace ns_ludo
