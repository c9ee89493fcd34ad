/*
 * Fills the shared sprite-frame cache so that code can look frames up by name, either with made-up
 * frames of a chosen size or with the frames of sheet files.
 */
#include "support/SheetFrames.h"

#include "engine/2d/SpriteFrame.h"
#include "engine/2d/SpriteFrameCache.h"
#include "engine/2d/TextureCache.h"

namespace eng::test {

void addSheetFrame(const std::string& name, Size size)
{
    // The prefix sets the texture's cache key apart from the bare frame name. The frame then
    // covers the whole texture, from 0,0 to its full size.
    Texture2D* texture = TextureCache::getInstance()->addTexture("sheet-frame:" + name, size);
    SpriteFrameCache::getInstance()->addSpriteFrame(
        SpriteFrame::createWithTexture(texture, Rect(0, 0, size.width, size.height)), name);
}

void addSheetFrames(const std::vector<std::string>& names, Size size)
{
    for (const std::string& name : names)
        addSheetFrame(name, size);
}

void addSheets(const std::vector<std::string>& plists)
{
    for (const std::string& plist : plists)
        SpriteFrameCache::getInstance()->addSpriteFramesWithFile(plist);
}

void addLobbySheets()
{
    addSheets({"images/lobby_common.plist", "images/lobby_main.plist", "images/lobby_reward.plist",
               "images/lobby_web.plist", "images/lobby_avatar_frame.plist", "images/lobby_common_vip_icon.plist",
               "images/chat_bubble.plist", "images/lobby_bull_game_icon.plist", "images/lobby_vip.plist"});
}

} // namespace eng::test
