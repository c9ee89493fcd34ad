#pragma once

#include <cstdint>
#include <string>

// One world-chat message as the chat client keeps it and the chat windows show it.
struct CM_ChatMsgInfo {
    // Kinds: 0 world chat, -1 a local system line; others as the server sends them.
    static constexpr int kWorldKind = 0;
    static constexpr int kSystemKind = -1;

    int32_t iUserID = 0;
    int32_t iLevel = 0;    // the 32 bits of the sender's level float
    int32_t iHeadType = 0; // built-in avatar picture index
    int32_t iVipLevel = 0;
    int32_t iSex = 0;      // 0 male, else female
    int64_t llMoney = 0;
    std::string strNickName;
    std::string strHeadUrl;
    std::string strContent; // empty for an emote
    int32_t iType = 0;      // the message kind byte, sign-extended
    int32_t iTime = 0;      // seconds since 1970
    uint8_t bMyself = 0;    // the sender is the logged-in user
    uint8_t bLocalEcho = 0; // the local copy of an own message just sent
    int32_t iFrameID = 0;   // shown avatar frame
    int32_t iFaceID = -1;   // emote id, -1 for a text
    int32_t iBubbleID = 0;  // shown chat bubble
    int32_t iMsgID = -1;

    // Zeroed, texts empty, time now, face and message id -1.
    CM_ChatMsgInfo();
    CM_ChatMsgInfo(const CM_ChatMsgInfo&) = default;
    CM_ChatMsgInfo(CM_ChatMsgInfo&&) = default;
    CM_ChatMsgInfo& operator=(const CM_ChatMsgInfo&) = default;
    CM_ChatMsgInfo& operator=(CM_ChatMsgInfo&&) = default;

    // Fills the record for the logged-in user: id, the chat's cut display name, avatar, level,
    // head, VIP, time now, frame 0, own flag 1.
    void setMyselfInfo();
    // Own flag := the sender is the logged-in user.
    void CehckSelf();
};
