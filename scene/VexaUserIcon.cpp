/*
 * Draws a head and a frame as children of the widget. initUserIcon stores the player's data and
 * picks the frame; StartDraw then picks the head, scaled to the size stored before. A web address
 * shows a placeholder and hands a lookup to the download cache, which answers through
 * CallBackCommonImgDown; a head without one goes through the same callback as a failed lookup.
 * Since that callback ignores a widget that is not running, onEnter starts the draw, and onExit
 * withdraws the lookup.
 */
#include "scene/VexaUserIcon.h"

#include <cstdio>
#include <cstdlib>
#include <cstring>

#include "engine/2d/Sprite.h"
#include "engine/2d/SpriteFrameCache.h"
#include "engine/2d/TextureCache.h"
#include "engine/base/Log.h"
#include "engine/files/Files.h"
#include "engine/spine/SkeletonAnimation.h"
#include "framework/BaseFunc.h"
#include "framework/TKCommonFunc.h"
#include "net/VexaGameImgDownLoadLogic.h"
#include "scene/QZSpineCache.h"
#include "scene/SceneServices.h"
#include "scene/VexaSpriteClip.h"

int32_t VexaUserIcon::m_iCheckLocalDir = 0;

namespace {
const char kFrameName[] = "SpriteFrame";
const char kHeadName[] = "UserIcon";

eng::Files* files() { return eng::Files::getInstance(); }

bool startsWithHttp(const char* text) { return std::strncmp(text, "http", 4) == 0; }

std::string builtInHead(int index)
{
    char name[64];
    std::snprintf(name, sizeof(name), "images/lobby_common/head_%d.jpg", index);
    return name;
}
} // namespace

VexaUserIcon::VexaUserIcon() : TKGameLayer(nullptr) { setName(kHeadName); }

VexaUserIcon::~VexaUserIcon() { WithdrawFromCache(); }

VexaUserIcon* VexaUserIcon::create()
{
    auto* icon = new VexaUserIcon();
    icon->init();
    icon->autorelease();
    return icon;
}

std::string VexaUserIcon::HeadDir() { return files()->getWritablePath() + "head_file/"; }

std::string VexaUserIcon::CacheKey(int userId) { return std::to_string(userId) + "_3d"; }

std::string VexaUserIcon::ExpiryPath(int userId)
{
    return HeadDir() + GetCharEnc(std::to_string(userId) + "_get_time") + ".dat";
}

void VexaUserIcon::initUserIcon(int userId, const char* head, int headIndex, const eng::Size& size, int vipLevel,
                                int frameId)
{
    m_strHeadDir = HeadDir();
    if (m_iCheckLocalDir == 0) {
        CheckLocalDir(m_strHeadDir);
        m_iCheckLocalDir = 1;
    }
    m_iHeadUserID = userId;
    std::snprintf(m_szHeadPath, sizeof(m_szHeadPath), "%s", head ? head : "");
    m_iHeadIndex = headIndex;
    m_sizeHead = size;
    m_iVipLevel = vipLevel;
    removeChildByName(kFrameName);
    // Frame id 0 with level 3 plays "vip3", id 12 takes avatar_frame_12.png, and id 0 with level 0
    // or 6 falls back to the default frame.
    const bool vipFrameLevel = m_iVipLevel >= 1 && m_iVipLevel <= 5;
    if (frameId < 1 && !vipFrameLevel) {
        if (!m_strDefaultFrame.empty())
            SetDefaultFrame(m_strDefaultFrame, m_iDefaultFrameType);
        return;
    }
    const float frameScale = m_sizeHead.width / kFrameDesignWidth;
    eng::Node* frame = nullptr;
    if (frameId < 1 || frameId == kVipFrameId) {
        eng::spine::SkeletonAnimation* vip = QZSpineCache::GetInstance()->getSpine(kVipAtlas, kVipSkeleton);
        if (vip) {
            vip->setAnimation(0, "vip" + std::to_string(m_iVipLevel), false);
            vip->update(0);
            frame = vip;
        }
    } else {
        const std::string name = "avatar_frame_" + std::to_string(frameId) + ".png";
        if (eng::SpriteFrameCache::getInstance()->getSpriteFrameByName(name)) {
            eng::Sprite* sprite = eng::Sprite::createWithSpriteFrameName(name);
            sprite->setPositionY(0);
            frame = sprite;
        }
    }
    if (!frame)
        return;
    frame->setName(kFrameName);
    frame->setScale(frameScale);
    addChild(frame, kFrameZOrder);
    // Hidden rather than removed, so SetDefaultFrame can show the same sprite again once the other
    // frame is gone.
    if (m_pDefaultFrame)
        m_pDefaultFrame->setVisible(false);
}

void VexaUserIcon::SetDefaultFrame(const std::string& name, int type)
{
    m_strDefaultFrame = name;
    m_iDefaultFrameType = type;
    if (getChildByName(kFrameName))
        return;
    if (m_pDefaultFrame) {
        m_pDefaultFrame->setVisible(true);
        return;
    }
    m_pDefaultFrame = type == 1 ? eng::Sprite::createWithSpriteFrameName(name) : eng::Sprite::create(name);
    if (m_pDefaultFrame)
        addChild(m_pDefaultFrame, kFrameZOrder);
}

void VexaUserIcon::ChangeIcon(int headIndex, const char* head, int userId, int vipLevel, int frameId)
{
    // If the new head is a built-in one, StartDraw numbers no lookup and -1 stays, so a picture
    // still arriving for the old head fails the comparison with m_iDrawCount, which starts at 0
    // and only grows.
    m_iPendingDrawID = -1;
    initUserIcon(userId == -1 ? m_iHeadUserID : userId, head, headIndex, m_sizeHead, vipLevel, frameId);
    StartDraw();
}

void VexaUserIcon::StartDraw()
{
    if (m_iHeadUserID >= 1 && std::strlen(m_szHeadPath) >= 5 && startsWithHttp(m_szHeadPath)) {
        DrawDefaultFBHead();
        // ReadExpiry gives 0 for a missing or unreadable file, which counts as long past, so a
        // picture with no recorded expiry is deleted like an outdated one before the lookup
        // starts.
        if (ReadExpiry() < BaseFunc::getInstance()->GetCurrentServerTime())
            RemoveLocalIcon(m_iHeadUserID);
        ++m_iDrawCount;
        m_iPendingDrawID = m_iDrawCount;
        // Earlier lookups still answer: their successes are refused by the draw number, their
        // failures draw the built-in head.
        m_bInCache = true;
        VexaGameImgDownLoadLogic::shareGameImgDownLoadLogic()->GetGameImgDownLoadInfo(
            CacheKey(m_iHeadUserID), m_szHeadPath, this, m_strHeadDir, kDownloadPriority);
        return;
    }
    // -1 is not the success code, so the callback goes straight to the built-in head, provided the
    // widget is running.
    CallBackCommonImgDown(-1, "", nullptr);
}

void VexaUserIcon::WithdrawFromCache()
{
    if (!m_bInCache)
        return;
    m_bInCache = false;
    VexaGameImgDownLoadLogic::shareGameImgDownLoadLogic()->RemoveInterface(this);
}

void VexaUserIcon::DrawDefaultFBHead()
{
    ShowHeadPicture(files()->isFileExist(kPlaceholderHead) ? kPlaceholderHead : kFallbackHead);
}

void VexaUserIcon::DrawSpecialHead(const char* picture)
{
    // Shares the buffer with the address from initUserIcon, so call this after it; the picture
    // appears at the next onEnter, which then skips StartDraw.
    std::snprintf(m_szHeadPath, sizeof(m_szHeadPath), "%s", picture ? picture : "");
    m_bSpecialHead = true;
}

void VexaUserIcon::ShowHeadPicture(const std::string& picture)
{
    removeChildByName(kHeadName);
    const std::string file = files()->isFileExist(picture) ? picture : kFallbackHead;
    m_strShownHead = file;
    VexaSpriteClip* head = VexaSpriteClip::create(file.c_str(), kHeadMask);
    // The old head is already removed, so none is shown in this case; a width of 0 would also
    // divide by zero below.
    if (!head || head->getContentSize().width <= 0)
        return;
    const eng::Size content = head->getContentSize();
    // Each axis has its own factor, so a 200 by 100 picture in a 100 by 100 head gets 0.5 and 1
    // and is distorted, not cropped.
    head->setScale(m_sizeHead.width / content.width, m_sizeHead.height / content.height);
    head->setName(kHeadName);
    addChild(head, 0);
}

void VexaUserIcon::ShowBuiltInHead()
{
    const SceneServices& services = SceneServices::Get();
    // Without the service the own id is 0, so players with a positive id count as others and get
    // the head file of their index; a file that does not exist becomes kFallbackHead in
    // ShowHeadPicture.
    const int ownId = services.getUserId ? services.getUserId() : 0;
    if (m_iHeadUserID != ownId) {
        ShowHeadPicture(builtInHead(m_iHeadIndex));
        return;
    }
    if (m_iHeadIndex == -1) {
        ShowHeadPicture(kOwnFacebookHead);
        return;
    }
    // For the own player m_iHeadIndex only matters as -1; otherwise the number comes from the
    // service, or is 100 without it.
    ShowHeadPicture(builtInHead(services.getUserImageIndex ? services.getUserImageIndex() : 100));
}

int VexaUserIcon::ReadExpiry() const
{
    FILE* file = std::fopen(ExpiryPath(m_iHeadUserID).c_str(), "rb");
    if (!file)
        return 0;
    char text[128] = {0};
    const std::size_t length = std::fread(text, 1, sizeof(text) - 1, file);
    std::fclose(file);
    text[length] = 0;
    return std::atoi(text);
}

void VexaUserIcon::WriteExpiry()
{
    // A show at server time 1000000 stores 1604800; StartDraw still keeps the picture at that
    // second and drops it from 1604801 on.
    const long long until = static_cast<long long>(BaseFunc::getInstance()->GetCurrentServerTime()) + kExpirySeconds;
    // Replaced whole: a kill mid-write keeps the old expiry.
    files()->writeStringToFile(std::to_string(static_cast<int>(until)), ExpiryPath(m_iHeadUserID));
}

void VexaUserIcon::CallBackCommonImgDown(int result, std::string key, char* path)
{
    if (!isRunning())
        return;
    if (result == 1 && path && *path && files()->isFileExist(path)) {
        // An answer of an earlier lookup, or for another player's key, is not shown.
        if (m_iPendingDrawID != m_iDrawCount || key != CacheKey(m_iHeadUserID))
            return;
        if (startsWithHttp(m_szHeadPath))
            WriteExpiry();
        ShowHeadPicture(path);
        return;
    }
    ShowBuiltInHead();
}

void VexaUserIcon::RemoveLocalIcon(int userId)
{
    const std::string folder = HeadDir();
    const std::string key = CacheKey(userId);
    const std::string picture = VexaGameImgDownLoadLogic::PicturePath(folder, key);
    if (files()->isFileExist(picture))
        files()->removeFile(picture);
    // The texture is cached under the file's path, so without this a new download to the same path
    // could still show the old picture.
    if (eng::TextureCache* cache = eng::TextureCache::peekInstance())
        cache->removeTextureForKey(picture);
    const std::string url = VexaGameImgDownLoadLogic::UrlPath(folder, key);
    if (files()->isFileExist(url))
        files()->removeFile(url);
}

void VexaUserIcon::onEnter()
{
    TKGameLayer::onEnter();
    setCascadeColorEnabled(true);
    setCascadeOpacityEnabled(true);
    if (m_bSpecialHead)
        ShowHeadPicture(m_szHeadPath);
    else
        StartDraw();
}

void VexaUserIcon::onExit()
{
    TKGameLayer::onExit();
    WithdrawFromCache();
}
