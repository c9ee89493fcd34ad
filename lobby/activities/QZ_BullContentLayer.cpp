/*
 * Draws one bulletin from a picture file, fetching the file first when it is not on disk.
 * SetContentInfo stores the texts and places the click area, then DrawContent picks the single or
 * the long form. A stored picture is added at once; otherwise the download is queued and
 * CallBackCommonImgDown finishes the drawing. m_iState records the progress, and the name from
 * PictureName ties an answer to the bulletin now selected. Old pictures stay until a Remove method
 * is called, so callers clear before drawing again.
 */
#include "lobby/activities/QZ_BullContentLayer.h"

#include <climits>
#include <cstdlib>
#include <vector>

#include "engine/2d/Sprite.h"
#include "engine/files/Files.h"
#include "engine/ui/Button.h"
#include "engine/ui/ScrollView.h"
#include "engine/ui/Text.h"
#include "framework/BaseFunc.h"
#include "lobby/shell/LobbyLog.h"
#include "net/QZImgDownLoader.h"

namespace {
constexpr float kBlockSeconds = 10;

QZImgDownLoader* loader() { return QZImgDownLoader::sharedInstance(); }

// Yields at least one part, even for an empty text, so callers may use front(). Empty parts are
// kept: "a,,b" gives three.
std::vector<std::string> split(const std::string& text, char separator)
{
    std::vector<std::string> parts;
    std::size_t start = 0;
    while (true) {
        const std::size_t at = text.find(separator, start);
        parts.push_back(text.substr(start, at == std::string::npos ? std::string::npos : at - start));
        if (at == std::string::npos)
            return parts;
        start = at + 1;
    }
}

// The leading decimal number of a text, kept within the int range; 0 without one.
int decimal(const std::string& text)
{
    // strtoll stops at the first character that is not part of the number and saturates on
    // overflow, so even a very long number ends in the clamps below.
    const long long value = std::strtoll(text.c_str(), nullptr, 10);
    if (value > INT_MAX)
        return INT_MAX;
    if (value < INT_MIN)
        return INT_MIN;
    return static_cast<int>(value);
}

void show(eng::Node* node, bool visible)
{
    if (node)
        node->setVisible(visible);
}
} // namespace

QZ_BullContentLayer::QZ_BullContentLayer(eng::Node* pictureHolder, eng::Node* textHolder,
                                         eng::ui::ScrollView* textScroll, eng::Node* buttonHolder)
    : m_pImageContainer(pictureHolder), m_pTextNode(textHolder), m_pTextContainer(textScroll),
      m_pBtnContainer(buttonHolder)
{
    init();
    if (m_pTextNode)
        m_pTextTitle = dynamic_cast<eng::ui::Text*>(m_pTextNode->getChildByName("textTitle"));
}

void QZ_BullContentLayer::FormatLog(const char* text)
{
    LobbyFormatLog("views", GetLogClassName(), text ? text : "");
}

void QZ_BullContentLayer::onExit()
{
    // From here on the downloader must not call back into a layer that is leaving the scene.
    QZImgDownLoader::sharedInstance()->RemoveInterface(this);
    // The answer that would lift the block no longer reaches this layer.
    if (m_iContentType == kSinglePicture && m_iState == kWaiting)
        BaseFunc::getInstance()->unBlockUI();
    TKGameLayer::onExit();
}

void QZ_BullContentLayer::SetContentType(int kind)
{
    // A kind other than the two known ones hides both holders, and DrawContent then draws nothing.
    m_iContentType = kind;
    show(m_pImageContainer, kind == kSinglePicture);
    show(m_pTextNode, kind == kLongPicture);
}

void QZ_BullContentLayer::SetContentInfo(int kind, const std::string& noticeUrl, const std::string& contentUrl,
                                         const std::string& clickArea, const std::string& title)
{
    SetContentType(kind);
    m_strNoticeUrl = noticeUrl;
    m_strContentUrl = contentUrl;
    m_strBtnInfo = clickArea;
    m_strTitle = title;
    // Reads m_strBtnInfo, so it has to follow the assignments above. Nothing is drawn yet; that
    // waits for DrawContent.
    SetClickRect();
}

void QZ_BullContentLayer::RemoveImgContainer()
{
    // The inner node itself is kept, and AddImageContent reuses it for the next picture.
    if (m_pImageInner)
        m_pImageInner->removeAllChildren();
}

void QZ_BullContentLayer::RemoveTextContainer()
{
    if (m_pTextContainer)
        m_pTextContainer->removeAllChildren();
}

void QZ_BullContentLayer::RemoveAllContainer()
{
    RemoveImgContainer();
    RemoveTextContainer();
}

void QZ_BullContentLayer::DrawContent()
{
    if (m_iContentType == kLongPicture)
        DrawTextContent();
    else if (m_iContentType == kSinglePicture)
        DrawImageContent();
}

std::string QZ_BullContentLayer::PictureName() const
{
    // The name becomes part of a file path and is compared with download answers. A name the
    // downloader's check rejects turns into "", which the draw methods treat as a failure.
    const std::string name = loader()->GetUrlFileName(m_strContentUrl);
    return !name.empty() && QZImgDownLoader::IsSafeFileName(name) ? name : std::string();
}

std::string QZ_BullContentLayer::StoredPicture() const
{
    const std::string name = PictureName();
    if (name.empty())
        return std::string();
    const std::string path = loader()->GetDownloadPath(kFolder) + name;
    return eng::Files::getInstance()->isFileExist(path) ? path : std::string();
}

bool QZ_BullContentLayer::QueueDownload()
{
    // A fast answer (during the call) sets the state itself.
    SetState(kWaiting);
    if (loader()->AddFileDownLoad(m_strContentUrl, kFolder, this, "") != QZImgDownLoader::NoName)
        return true;
    SetState(kFailed);
    return false;
}

void QZ_BullContentLayer::DrawImageContent()
{
    // Cleared for the new picture, so that its download answer is allowed to draw once.
    m_bImageShown = false;
    if (PictureName().empty()) {
        FormatLog("DrawImageContent: no picture name in [" + m_strContentUrl + "]");
        SetState(kFailed);
        return;
    }
    if (!StoredPicture().empty()) {
        m_bImageShown = true;
        // A block set for a previously selected picture may still be up, and this picture needs no
        // waiting.
        BaseFunc::getInstance()->unBlockUI();
        AddImageContent();
        return;
    }
    // The block must come before the queueing: an answer can arrive during that call, and its
    // unblock would otherwise run first and leave the later block standing.
    BaseFunc::getInstance()->BlockUI(kBlockSeconds);
    if (!QueueDownload())
        BaseFunc::getInstance()->unBlockUI();
}

// Unlike the single picture, this form does not block the screen while it waits. The title is set
// in all three cases, even when the picture fails.
void QZ_BullContentLayer::DrawTextContent()
{
    if (PictureName().empty()) {
        FormatLog("DrawTextContent: no picture name in [" + m_strContentUrl + "]");
        SetState(kFailed);
    } else if (!StoredPicture().empty()) {
        AddTextContent();
    } else {
        QueueDownload();
    }
    DrawTextTitle();
}

void QZ_BullContentLayer::DrawTextTitle()
{
    if (m_pTextTitle)
        m_pTextTitle->setString(m_strTitle);
}

void QZ_BullContentLayer::CallBackCommonImgDown(int result, std::string fileName, char*)
{
    BaseFunc::getInstance()->unBlockUI();
    // Answers for a picture selected earlier are left alone.
    if (fileName.empty() || fileName != PictureName())
        return;
    if (result != QZImgDownLoader::Present) {
        SetState(kFailed);
        return;
    }
    if (m_iContentType == kSinglePicture) {
        // The picture is already there, and a repeated answer would stack a second copy on it.
        if (m_bImageShown)
            return;
        m_bImageShown = true;
        AddImageContent();
    } else {
        m_bImageShown = true;
        AddTextContent();
    }
}

void QZ_BullContentLayer::AddImageContent()
{
    const std::string path = StoredPicture();
    // A missing file and a file that cannot be made into a sprite end the same way, in kFailed.
    eng::Sprite* picture = path.empty() ? nullptr : eng::Sprite::create(path);
    if (!picture) {
        SetState(kFailed);
        return;
    }
    if (m_pImageContainer) {
        if (!m_pImageInner) {
            m_pImageInner = eng::Node::create();
            m_pImageContainer->addChild(m_pImageInner);
        }
        picture->setAnchorPoint(eng::Vec2(0.5f, 0.5f));
        m_pImageInner->addChild(picture);
    }
    SetState(kShown);
}

void QZ_BullContentLayer::AddTextContent()
{
    if (!m_pTextContainer)
        return;
    const std::string path = StoredPicture();
    eng::Sprite* picture = path.empty() ? nullptr : eng::Sprite::create(path);
    if (!picture) {
        SetState(kFailed);
        return;
    }
    const float width = m_pTextContainer->getContentSize().width;
    // The scroll area takes the picture's height. With a view 600 wide and a picture 1800 high,
    // the sprite's bottom centre sits at (300, 0) and it reaches up to 1800.
    m_pTextContainer->setInnerContainerSize(eng::Size(width, picture->getContentSize().height));
    picture->setAnchorPoint(eng::Vec2(0.5f, 0));
    picture->setPosition(width / 2, 0);
    m_pTextContainer->addChild(picture);
    SetState(kShown);
}

void QZ_BullContentLayer::SetClickRect()
{
    // Zeroed first, so a text with fewer than four numbers leaves width and height at 0 and the
    // button hidden instead of keeping the previous rectangle.
    for (int& value : m_iClickRect)
        value = 0;
    // The part before the first '|' is read as x, y, width, height: "40,60,200,80|x" gives a 200
    // by 80 button with its lower left corner at (40, 60).
    const std::vector<std::string> numbers = split(split(m_strBtnInfo, '|').front(), ',');
    if (numbers.size() > 3)
        for (int i = 0; i < 4; ++i)
            m_iClickRect[i] = decimal(numbers[static_cast<std::size_t>(i)]);
    if (m_iClickRect[2] <= 0 || m_iClickRect[3] <= 0) {
        show(m_pBtnGoto, false);
        return;
    }
    // Created once and then moved and resized, so the click listener is not added again for each
    // bulletin.
    if (!m_pBtnGoto && m_pBtnContainer) {
        m_pBtnGoto = eng::ui::Button::create();
        m_pBtnGoto->ignoreContentAdaptWithSize(false);
        m_pBtnGoto->setAnchorPoint(eng::Vec2(0, 0));
        // Opacity 0 hides the button but leaves it able to take clicks, unlike setVisible(false).
        m_pBtnGoto->setOpacity(0);
        m_pBtnGoto->setZoomScale(0);
        m_pBtnGoto->addClickEventListener([this](eng::Ref* sender) { OnBtnGoto(sender); });
        m_pBtnContainer->addChild(m_pBtnGoto);
    }
    if (!m_pBtnGoto)
        return;
    m_pBtnGoto->setContentSize(eng::Size(static_cast<float>(m_iClickRect[2]), static_cast<float>(m_iClickRect[3])));
    m_pBtnGoto->setPosition(static_cast<float>(m_iClickRect[0]), static_cast<float>(m_iClickRect[1]));
    m_pBtnGoto->setVisible(true);
}

void QZ_BullContentLayer::OnBtnGoto(eng::Ref*)
{
    if (m_gotoCallback)
        m_gotoCallback();
}
