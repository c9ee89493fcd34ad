#include "scene/BasePT.h"

#include "framework/TKConf.h"

int BasePT::g_iWindowWidth = 0;
int BasePT::g_iWindowHeight = 0;
float BasePT::g_fContentScaleFactor = 0;
eng::Vec2 BasePT::g_ptMsgBoxLeftBtn;
eng::Vec2 BasePT::g_ptMsgBoxRightBtn;
eng::Vec2 BasePT::g_ptMsgBoxCenterBtn;
eng::Vec2 BasePT::g_ptMsgBoxLabelPos;
eng::Vec2 BasePT::g_ptMsgBoxXBtn;
eng::Size BasePT::g_sizeMsgBoxStrSize;
eng::Size BasePT::g_sizeMsgBoxBlock;
int BasePT::g_fShareBtnY = 0;
int BasePT::g_iShareBtnXGap = 0;
eng::Vec2 BasePT::g_ptShareCancelBtn;
float BasePT::g_fShareMoveTime = 0;
int BasePT::g_iDesignWidth = 1280;
int BasePT::g_iDesignHeight = 720;

void BasePT::GetPositionInfo(const char* file)
{
    g_iDesignWidth = 1280;
    g_iDesignHeight = 720;
    g_iWindowWidth = 0;
    g_iWindowHeight = 0;
    g_fContentScaleFactor = 0;
    TKConf::SetFileAndSection(file, kSection);
    TKConf::GetTKConfInfo(&g_iWindowWidth, 1, "g_iWindowWidth");
    TKConf::GetTKConfInfo(&g_iWindowHeight, 1, "g_iWindowHeight");
    TKConf::GetTKConfInfo(&g_fContentScaleFactor, 1, "g_fContentScaleFactor");
    TKConf::GetTKConfInfo(&g_ptMsgBoxLeftBtn, 1, "g_ptMsgBoxLeftBtn");
    TKConf::GetTKConfInfo(&g_ptMsgBoxRightBtn, 1, "g_ptMsgBoxRightBtn");
    TKConf::GetTKConfInfo(&g_ptMsgBoxCenterBtn, 1, "g_ptMsgBoxCenterBtn");
    TKConf::GetTKConfInfo(&g_ptMsgBoxLabelPos, 1, "g_ptMsgBoxLabelPos");
    TKConf::GetTKConfInfo(&g_ptMsgBoxXBtn, 1, "g_ptMsgBoxXBtn");
    TKConf::GetTKConfInfo(&g_sizeMsgBoxStrSize, 1, "g_sizeMsgBoxStrSize");
    TKConf::GetTKConfInfo(&g_sizeMsgBoxBlock, 1, "g_sizeMsgBoxBlock");
    TKConf::GetTKConfInfo(&g_fShareBtnY, 1, "g_fShareBtnY");
    TKConf::GetTKConfInfo(&g_iShareBtnXGap, 1, "g_iShareBtnXGap");
    TKConf::GetTKConfInfo(&g_ptShareCancelBtn, 1, "g_ptShareCancelBtn");
    TKConf::GetTKConfInfo(&g_fShareMoveTime, 1, "g_fShareMoveTime");
    TKConf::SetFileClose();
}
