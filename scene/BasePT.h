#pragma once

#include "engine/base/Types.h"

// Base layout constants, read from section "game position info" of a layout file.
class BasePT {
public:
    static constexpr const char* kSection = "game position info";

    // Reads every key of the file; the design size becomes 1280 x 720 at the same time.
    static void GetPositionInfo(const char* file);

    static int g_iWindowWidth;
    static int g_iWindowHeight;
    static float g_fContentScaleFactor;
    static eng::Vec2 g_ptMsgBoxLeftBtn;
    static eng::Vec2 g_ptMsgBoxRightBtn;
    static eng::Vec2 g_ptMsgBoxCenterBtn;
    static eng::Vec2 g_ptMsgBoxLabelPos;
    static eng::Vec2 g_ptMsgBoxXBtn;
    static eng::Size g_sizeMsgBoxStrSize;
    static eng::Size g_sizeMsgBoxBlock;
    static int g_fShareBtnY;
    static int g_iShareBtnXGap;
    static eng::Vec2 g_ptShareCancelBtn;
    static float g_fShareMoveTime;
    static int g_iDesignWidth;
    static int g_iDesignHeight;
};
