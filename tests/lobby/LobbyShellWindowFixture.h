#pragma once

#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "engine/ui/Button.h"
#include "engine/ui/ListView.h"
#include "engine/ui/Text.h"
#include "engine/ui/TextBMFont.h"
#include "lobby/shell/LobbyShellWindows.h"
#include "support/Host.h"
#include "tests/lobby/LobbyPopupFixture.h"

namespace lobbytest {

// A running child of a type under `parent`; null when none.
template <typename T>
T* runningChild(eng::Node* parent)
{
    if (!parent)
        return nullptr;
    for (eng::Node* node : parent->getChildren())
        if (auto* found = dynamic_cast<T*>(node))
            if (found->isRunning())
                return found;
    return nullptr;
}

// The lobby screen entered (its pop-up chain held), the shell's own windows in their slots
// and the other windows as placeholders.
class LobbyShellWindowFixture : public LobbyPopupFixture {
protected:
    LobbyShellWindowFixture()
    {
        RegisterLobbyShellWindows();
        enterLobby();
        host.step();
        lobby->KillTimer(LobbyLayer::kChainTimer);
        lobby->ShowMaskLayout(false);
    }

    // The one node of a name under root (searched through the whole tree).
    static eng::Node* named(eng::Node* root, const std::string& name)
    {
        return eng::test::findOne(root, name);
    }
    template <typename T>
    static T* namedAs(eng::Node* root, const std::string& name)
    {
        return dynamic_cast<T*>(named(root, name));
    }
    static std::string textOf(eng::Node* node)
    {
        if (auto* text = dynamic_cast<eng::ui::Text*>(node))
            return text->getString();
        if (auto* font = dynamic_cast<eng::ui::TextBMFont*>(node))
            return font->getString();
        return "<no text>";
    }
    // Taps the one widget of a name under root; false when it does not take the touch.
    bool tapNamed(eng::Node* root, const std::string& name)
    {
        auto* widget = namedAs<eng::ui::Widget>(root, name);
        return widget && host.click(widget);
    }

    // The behaviour logs of the windows, without the lobby screen's own entry log.
    std::vector<std::string> windowLogs(std::size_t atLeast)
    {
        std::vector<std::string> kept;
        for (std::size_t wanted = atLeast; wanted <= atLeast + 1; ++wanted) {
            kept.clear();
            for (const std::string& line : behaviourLogs(wanted))
                if (line.rfind("lobby_in ", 0) != 0)
                    kept.push_back(line);
            if (kept.size() >= atLeast)
                break;
        }
        return kept;
    }
    // Taps the centre of a list item (the items sit inside the list's own container).
    bool tapItem(eng::ui::ListView* list, const std::string& name)
    {
        eng::ui::Widget* item = itemOf(list, name);
        if (!item)
            return false;
        const eng::Rect rect = eng::test::worldRect(item);
        host.tap(eng::Vec2(rect.getMidX(), rect.getMidY()));
        return true;
    }
    // Closes every recharge offer still open, nothing bought.
    void closeOffers()
    {
        for (const eng::RefPtr<WindowPlaceholder>& window : built)
            if (window->getParent() && dynamic_cast<OfferPlaceholder*>(window.get()))
                closeWindow(window.get(), false);
    }
    // The item of a name in a list view; null when none.
    static eng::ui::Widget* itemOf(eng::ui::ListView* list, const std::string& name)
    {
        if (list)
            for (eng::ui::Widget* item : list->getItems())
                if (item->getName() == name)
                    return item;
        return nullptr;
    }

    eng::test::LogRecorder logs;
};

} // namespace lobbytest
