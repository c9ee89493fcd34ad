#pragma once

#include <cstdint>
#include <string>

#include "engine/base/Types.h"
#include "framework/TKGameLayer.h"
#include "net/ICommonImgDownInterface.h"

namespace eng {
class Sprite;
}

// A player's round head picture with a frame above it: the VIP skeletal frame, a decoration
// frame or a default frame. The head is a built-in picture or one downloaded from the player's
// head address and cached for seven days since it was last shown. The widget's position is the
// centre of the head.
class VexaUserIcon : public TKGameLayer, public ICommonImgDownInterface {
public:
    static constexpr const char* kHeadMask = "images/lobby_common/vexa_head_mask.png";
    static constexpr const char* kFallbackHead = "images/lobby_common/head_100.jpg";
    static constexpr const char* kPlaceholderHead = "images/lobby_common/head_FB.jpg";
    static constexpr const char* kOwnFacebookHead = "head_FB.jpg";
    static constexpr const char* kVipSkeleton = "lobby/eff_spine_a_vip_k.skel";
    static constexpr const char* kVipAtlas = "lobby/eff_spine_a_vip_k.atlas";
    static constexpr int kVipFrameId = 301;
    static constexpr int kFrameZOrder = 5;
    static constexpr float kFrameDesignWidth = 149;
    static constexpr int kExpirySeconds = 604800;
    static constexpr int kDownloadPriority = 100;

    VexaUserIcon();
    ~VexaUserIcon() override;
    static VexaUserIcon* create();

    void initUserIcon(int userId, const char* head, int headIndex, const eng::Size& size, int vipLevel, int frameId);
    void SetDefaultFrame(const std::string& name, int type);
    void ChangeIcon(int headIndex, const char* head, int userId, int vipLevel, int frameId);
    void StartDraw();
    void DrawDefaultFBHead();
    void DrawSpecialHead(const char* picture);
    static void RemoveLocalIcon(int userId);

    void CallBackCommonImgDown(int result, std::string key, char* path) override;
    void onEnter() override;
    void onExit() override;
    void OnTimer(int) override {}
    void CallBackAsyncHttpRes(char*, int, char*, int, int) override {}
    const char* GetLogClassName() const override { return "VexaUserIcon"; }

    // The texts of the widget's files.
    static std::string HeadDir();
    static std::string CacheKey(int userId);
    static std::string ExpiryPath(int userId);

    int GetDrawCount() const { return m_iDrawCount; }
    int GetPendingDrawID() const { return m_iPendingDrawID; }
    eng::Sprite* GetDefaultFrame() const { return m_pDefaultFrame; }
    // The file the head picture was last made from ("" before the first).
    const std::string& GetShownHead() const { return m_strShownHead; }

    static int32_t m_iCheckLocalDir;

private:
    void SetupFrame();
    void ShowHeadPicture(const std::string& picture);
    void ShowBuiltInHead();
    void WriteExpiry();
    int ReadExpiry() const;
    void WithdrawFromCache();

    int32_t m_iHeadUserID = 0;
    int32_t m_iHeadIndex = 100;
    int32_t m_iVipLevel = 0;
    char m_szHeadPath[512] = {0};
    eng::Size m_sizeHead;
    std::string m_strHeadDir;
    bool m_bSpecialHead = false;
    eng::Sprite* m_pDefaultFrame = nullptr;
    std::string m_strDefaultFrame;
    int32_t m_iDefaultFrameType = 0;
    int32_t m_iDrawCount = 0;
    int32_t m_iPendingDrawID = 0;
    bool m_bInCache = false; // a lookup was handed to the picture cache and not withdrawn
    std::string m_strShownHead;
};
