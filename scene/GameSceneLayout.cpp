// Layout constants and screen adaptation of GameSceneBase.
#include <algorithm>
#include <cctype>
#include <cmath>
#include <utility>

#include "engine/2d/Director.h"
#include "engine/2d/GLView.h"
#include "engine/base/Clock.h"
#include "engine/base/Log.h"
#include "framework/OsApiCommon.h"
#include "scene/BasePT.h"
#include "scene/GameSceneBase.h"

namespace {
// Turns the layout's base size and the measured screen into a design resolution, and swaps both
// when the device is turned. SetDefaultDesignSize calls ReadBasePT, which orients the layout,
// measures the screen, widens the long side and derives the edge offsets and scene middle; the
// design size then goes to the view. ChangeDeviceOrientation flips the orientation and polls
// WhileChangeFrameSize until a new frame size is applied. The results live in BasePT globals and
// scene statics, so ExAdjustPos depends on an earlier successful ReadBasePT.
constexpr int kTurnChecks = 5;
constexpr int kTurnWaitMs = 600;

OsApiCommon* bridge() { return OsApiCommon::shareOsApiCommon(nullptr); }

eng::GLView* glView() { return eng::Director::getInstance()->getOpenGLView(); }

// Orientation 1 is portrait; GetScreenResolution hands the same choice out as an int.
eng::ResolutionPolicy policyOf(int orientation)
{
    return orientation == 1 ? eng::ResolutionPolicy::SHOW_ALL : eng::ResolutionPolicy::FIXED_HEIGHT;
}

// Orders a pair so that it is landscape (first ≥ second) or portrait (second ≥ first).
void orient(int& width, int& height, bool landscape)
{
    if ((landscape && width < height) || (!landscape && width > height))
        std::swap(width, height);
}
// The long side of the design for a screen of `ratio` (long / short), at most `limit` × short.
int Widened(int longSide, int shortSide, double ratio, double limit)
{
    // A screen no longer than the layout keeps the layout's long side; the ratio of 0 from a
    // zero-sized screen ends here too.
    if (ratio <= static_cast<double>(longSide) / shortSide)
        return longSide;
    // With a short side of 720 and a limit of 2.0, ratio 1.875 gives 1350, while ratio 2.25 would
    // give 1620 and is cut to 1440.
    const int widened = static_cast<int>(std::min(std::floor(ratio * shortSide), std::floor(limit * shortSide)));
    // A limit of 1.0 yields 720 above, so a long side of 1280 stays 1280.
    return std::max(longSide, widened);
}
} // namespace

// Divides the long side by the short one, so orientation does not matter: 1136x640 gives 1.775 and
// true, 960x640 gives 1.5 and false. A zero short side is false without dividing.
bool GameSceneBase::JudgeIP5Conf()
{
    const eng::Size pixels = eng::Director::getInstance()->getWinSizeInPixels();
    const float longSide = std::max(pixels.width, pixels.height);
    const float shortSide = std::min(pixels.width, pixels.height);
    return shortSide > 0 && longSide / shortSide > 1.65f;
}

bool GameSceneBase::JudgeIfIphoneX()
{
    if (!bridge())
        return false;
    std::string name = bridge()->GetDeviceName();
    // The lambda takes unsigned char because toupper is undefined for negative char values. The
    // comparison then ignores case but needs the whole name to match.
    std::transform(name.begin(), name.end(), name.begin(), [](unsigned char c) { return std::toupper(c); });
    return name == "IPHONEX";
}

int GameSceneBase::GetScreenResolution() const { return static_cast<int>(policyOf(m_iGameOrientation)); }

// Landscape is the fallback: only a bridge that reports 1 selects portrait.
void GameSceneBase::InitGameOrientation()
{
    SetDefaultDesignSize(!(bridge() && bridge()->GetScreenOrientation() == 1));
}

// Accepts a value only until ReadBasePT first runs, since that is where the limit enters the
// design size; afterwards it changes nothing and returns false.
bool GameSceneBase::SetMaxWidthFor720(int width)
{
    if (m_bReadBasePT)
        return false;
    // The clamp keeps the ratio limit between 1.0 (720/720) and 3.0 (2160/720).
    m_iMaxWidthFor720 = std::max(720, std::min(2160, width));
    return true;
}

void GameSceneBase::SetDefaultDesignSize(bool landscape)
{
    if (!ReadBasePT(landscape, kLayoutFile))
        return;
    glView()->setDesignResolutionSize(static_cast<float>(BasePT::g_iDesignWidth),
                                      static_cast<float>(BasePT::g_iDesignHeight), policyOf(m_iGameOrientation));
}

void GameSceneBase::MeasureScreen(bool landscape)
{
    // Measures only while a stored side is not positive; otherwise the stored sides are just
    // reordered below. Where the bridge and the view's frame disagree, the frame wins.
    if (s_iScreenWidth <= 0 || s_iScreenHeight <= 0) {
        s_iScreenWidth = bridge() ? bridge()->GetScreenWidth() : 0;
        s_iScreenHeight = bridge() ? bridge()->GetScreenHeight() : 0;
        const eng::Size frame = glView()->getFrameSize();
        if (static_cast<int>(frame.width) != s_iScreenWidth || static_cast<int>(frame.height) != s_iScreenHeight) {
            s_iScreenWidth = static_cast<int>(frame.width);
            s_iScreenHeight = static_cast<int>(frame.height);
        }
    }
    orient(s_iScreenWidth, s_iScreenHeight, landscape);
}

bool GameSceneBase::ReadBasePT(bool landscape, const std::string& file)
{
    // Set before the file is read, so a failed read also closes SetMaxWidthFor720.
    m_bReadBasePT = true;
    JudgeIfIphoneX();
    BasePT::GetPositionInfo(file.c_str());
    // A zero side or scale ends the read before the frame size, content scale and offsets are set,
    // and SetDefaultDesignSize then leaves the view's design size alone.
    if (BasePT::g_iWindowWidth == 0 || BasePT::g_iWindowHeight == 0 || BasePT::g_fContentScaleFactor == 0) {
        char text[128];
        std::snprintf(text, sizeof(text), "get pt_base.conf error w[%d] h[%d] scale[%f]", BasePT::g_iWindowWidth,
                      BasePT::g_iWindowHeight, BasePT::g_fContentScaleFactor);
        eng::messageBox(text, "error");
        return false;
    }
    orient(BasePT::g_iWindowWidth, BasePT::g_iWindowHeight, landscape);
    BasePT::g_iDesignWidth = BasePT::g_iWindowWidth;
    BasePT::g_iDesignHeight = BasePT::g_iWindowHeight;
    MeasureScreen(landscape);

    const double longSide = std::max(s_iScreenWidth, s_iScreenHeight);
    // At least 1, so a screen measured as zero does not cause a division by zero.
    const double shortSide = std::max(1, std::min(s_iScreenWidth, s_iScreenHeight));
    const double ratio = longSide / shortSide;
    const double limit = m_iMaxWidthFor720 / 720.0;
    // Widening never makes the design narrower than the layout (a limit below its ratio).
    if (landscape)
        BasePT::g_iDesignWidth = Widened(BasePT::g_iDesignWidth, BasePT::g_iDesignHeight, ratio, limit);
    else
        BasePT::g_iDesignHeight = Widened(BasePT::g_iDesignHeight, BasePT::g_iDesignWidth, ratio, limit);

    glView()->setFrameSize(static_cast<float>(s_iScreenWidth), static_cast<float>(s_iScreenHeight));
    eng::Director::getInstance()->setContentScaleFactor(BasePT::g_fContentScaleFactor);

    m_ptLOffset = m_ptROffset = m_ptTOffset = m_ptBOffset = eng::Vec2();
    if (landscape) {
        // A 1280 wide layout widened to 1440 gives 80: the left offset is +80 and the right one
        // -80.
        const float half = (BasePT::g_iDesignWidth - BasePT::g_iWindowWidth) * 0.5f;
        m_ptLOffset = eng::Vec2(half, 0);
        m_ptROffset = eng::Vec2(-half, 0);
    } else {
        // The operands are the other way round than for landscape, so half is zero or negative:
        // 1280 widened to 1440 gives -80, hence top -80 and bottom +80.
        const float half = (BasePT::g_iWindowHeight - BasePT::g_iDesignHeight) * 0.5f;
        m_ptTOffset = eng::Vec2(0, half);
        m_ptBOffset = eng::Vec2(0, -half);
    }
    // Integer division drops the half of an odd size: 1441 gives 720.
    m_ptSceneMid = eng::Vec2(static_cast<float>(BasePT::g_iDesignWidth / 2),
                             static_cast<float>(BasePT::g_iDesignHeight / 2));
    eng::log("base:win[%d,%d] Dsn[%d,%d] L[%.2f,%.2f] R[%.2f,%.2f] T[%.2f,%.2f] B[%.2f,%.2f] M[%.2f,%.2f]",
             BasePT::g_iWindowWidth, BasePT::g_iWindowHeight, BasePT::g_iDesignWidth, BasePT::g_iDesignHeight,
             m_ptLOffset.x, m_ptLOffset.y, m_ptROffset.x, m_ptROffset.y, m_ptTOffset.x, m_ptTOffset.y, m_ptBOffset.x,
             m_ptBOffset.y, m_ptSceneMid.x, m_ptSceneMid.y);
    return true;
}

// Ignores its argument and flips the current orientation. With a bridge it blocks the calling
// thread until WhileChangeFrameSize succeeds.
void GameSceneBase::ChangeDeviceOrientation(bool)
{
    OsApiCommon* api = bridge();
    int width = api ? api->GetScreenWidth() : 0;
    int height = api ? api->GetScreenHeight() : 0;
    m_iGameOrientation = m_iGameOrientation == 0 ? 1 : 0;
    const bool toLandscape = m_iGameOrientation == 0;
    orient(width, height, toLandscape);
    eng::log("ChangeDeviceOrientation_0: %d, %d, %d, %d", width, height, m_iGameOrientation, toLandscape ? 1 : 0);
    if (!api)
        return;
    // Must be set before the polling below, which compares the measured sides with it.
    m_bExpectLandscape = width > height;
    eng::log("ChangeDeviceOrientation_1: %d, %d, %d, %d", width, height, m_iGameOrientation,
             m_bExpectLandscape ? 1 : 0);
    api->SetScreenOrientation(m_iGameOrientation);
    // Five measured checks at most, each failure followed by 600 ms of sleep. The sixth call
    // passes check as false and applies the computed size, so the loop ends after at most 3000 ms
    // of sleeping.
    for (int checks = 0; !WhileChangeFrameSize(width, height, checks < kTurnChecks); ++checks)
        eng::Clock::getInstance().sleep(kTurnWaitMs);
}

bool GameSceneBase::WhileChangeFrameSize(int width, int height, bool check)
{
    if (check) {
        OsApiCommon* api = bridge();
        const int measuredWidth = api ? api->GetScreenWidth() : width;
        const int measuredHeight = api ? api->GetScreenHeight() : height;
        // The old orientation is still reported, for example 1080x1920 while landscape is
        // expected. Returning before any state changes lets the caller try again.
        if ((measuredWidth > measuredHeight) != m_bExpectLandscape) {
            eng::log("ChangeDeviceOrientation_11:error out %d %d", measuredWidth, measuredHeight);
            return false;
        }
        eng::log("ChangeDeviceOrientation_11:ok out %d %d", measuredWidth, measuredHeight);
        width = measuredWidth;
        height = measuredHeight;
    }
    eng::log("ChangeDeviceOrientation_11: %d, %d, %d, %d  check: %d", width, height, BasePT::g_iDesignWidth,
             BasePT::g_iDesignHeight, check ? 1 : 0);
    glView()->setFrameSize(static_cast<float>(width), static_cast<float>(height));
    s_iScreenWidth = width;
    s_iScreenHeight = height;
    // The sizes are swapped, not recalculated, so this part may run only once per turn; a second
    // pass would bring the old orientation back.
    std::swap(BasePT::g_iWindowWidth, BasePT::g_iWindowHeight);
    std::swap(BasePT::g_iDesignWidth, BasePT::g_iDesignHeight);
    glView()->setDesignResolutionSize(static_cast<float>(BasePT::g_iDesignWidth),
                                      static_cast<float>(BasePT::g_iDesignHeight), policyOf(m_iGameOrientation));
    if (BasePT::g_fContentScaleFactor > 0)
        eng::Director::getInstance()->setContentScaleFactor(BasePT::g_fContentScaleFactor);
    eng::log("ChangeDeviceOrientation_2: %d, %d", BasePT::g_iDesignWidth, BasePT::g_iDesignHeight);
    return true;
}

// The edges are bits: 1 left, 2 right, 4 top, 8 bottom, and their offsets add up. Opposite edges
// cancel out, so 3 or 12 leaves the position unchanged.
void GameSceneBase::ExAdjustPos(eng::Vec2& position, int edges)
{
    if (edges & 1)
        position += m_ptLOffset;
    if (edges & 2)
        position += m_ptROffset;
    if (edges & 4)
        position += m_ptTOffset;
    if (edges & 8)
        position += m_ptBOffset;
}

// The caller must supply at least count elements; a null array or a count of zero or less does
// nothing.
void GameSceneBase::ExAdjustPosArray(eng::Vec2* positions, int count, int edges)
{
    if (!positions)
        return;
    for (int i = 0; i < count; ++i)
        ExAdjustPos(positions[i], edges);
}
