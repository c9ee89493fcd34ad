/*
 * Lets a test describe bulletins as plain shapes and see them in the real bulletin window. The
 * shapes become wire records, the records become the reply to web message 37, and fetchList() has
 * the lobby controller request and handle that reply. Pictures come from a loopback HTTP server,
 * so a test registers them with servePicture() and puts pictureUrl() into the shape. The remaining
 * helpers open or find the window and read back its selection, its picture and the red-point
 * events posted meanwhile.
 */
#pragma once

#include <cstring>
#include <string>
#include <vector>

#include "engine/events/EventCustom.h"
#include "engine/events/EventDispatcher.h"
#include "lobby/activities/QZ_BullContentLayer.h"
#include "lobby/activities/QZ_BullListLayer.h"
#include "lobby/activities/QZ_SingleBullItem.h"
#include "net/QZImgDownLoader.h"
#include "scene/QZ_CommonRedPoint.h"
#include "support/HttpTestServer.h"
#include "support/ImageFixtures.h"
#include "tests/lobby/LobbyPopupFixture.h"

namespace lobbytest {

// One bulletin record as the list reply carries it.
struct BulletinShape {
    int id = 0;
    int popType = 0;
    int kind = QZ_BullContentLayer::kSinglePicture;
    std::string picture;  // address of the content picture
    int action = 0;
    std::string gameId;
    std::string clickArea;
    // Left empty, it becomes "News " and the id, so id 7 gives "News 7".
    std::string title;
    std::string param;
};

inline LobbyBulletinItem MakeBulletin(const BulletinShape& shape)
{
    LobbyBulletinItem item;
    item.iBulletinID = shape.id;
    item.iPopType = shape.popType;
    item.iContentKind = shape.kind;
    item.iAction = shape.action;
    const std::string title = shape.title.empty() ? "News " + std::to_string(shape.id) : shape.title;
    // Each copy stops one byte short of its field, so longer text is cut and the last byte is not
    // written. The terminator there relies on LobbyBulletinItem starting out zeroed.
    std::strncpy(item.szTitle, title.c_str(), sizeof item.szTitle - 1);
    std::strncpy(item.szPictureUrl, shape.picture.c_str(), sizeof item.szPictureUrl - 1);
    std::strncpy(item.szGameID, shape.gameId.c_str(), sizeof item.szGameID - 1);
    std::strncpy(item.szClickArea, shape.clickArea.c_str(), sizeof item.szClickArea - 1);
    std::strncpy(item.szActionParam, shape.param.c_str(), sizeof item.szActionParam - 1);
    return item;
}

// The reply of web message 37: result, count, stride and the records (the record layout is
// the wire layout).
inline std::string BulletinListReply(const std::vector<BulletinShape>& shapes)
{
    // For two shapes the head carries 0, 2 and kSize, and two records follow.
    std::string reply = eng::test::WebApiBackEnd::ResultReply(0, "");
    reply += eng::test::WebApiBackEnd::ResultReply(static_cast<int32_t>(shapes.size()), "");
    reply += eng::test::WebApiBackEnd::ResultReply(LobbyBulletinItem::kSize, "");
    for (const BulletinShape& shape : shapes) {
        const LobbyBulletinItem item = MakeBulletin(shape);
        // The stride sent above is kSize while sizeof item bytes are appended, so the two must be
        // equal or the reader loses its place after the first record.
        reply.append(reinterpret_cast<const char*>(&item), sizeof item);
    }
    return reply;
}

// The lobby with the real bulletin window, its pictures served by a loopback HTTP server and
// the red-point events it posts recorded.
class BulletinFixture : public LobbyPopupFixture {
protected:
    BulletinFixture()
    {
        // The downloader is a singleton; dropping it here and in the destructor keeps pending
        // downloads from passing between tests.
        QZImgDownLoader::destroyInstance();
        QZ_BullListLayer::RegisterServices();
        auto* events = eng::Director::getInstance()->getEventDispatcher();
        for (const char* name : {QZ_CommonRedPoint::kShowEvent, QZ_CommonRedPoint::kHideEvent}) {
            // The name is compared as text, since comparing two character pointers would test
            // addresses. An event carrying 3 is recorded as "show 3" or "hide 3".
            const std::string shown = name == std::string(QZ_CommonRedPoint::kShowEvent) ? "show " : "hide ";
            listeners.push_back(events->addCustomEventListener(name, [this, shown](eng::EventCustom* event) {
                redPoints.push_back(shown + std::to_string(*static_cast<int32_t*>(event->getUserData())));
            }));
        }
    }
    ~BulletinFixture() override
    {
        // The listeners capture this fixture, so they must go before its members do; a later event
        // would otherwise write into a destroyed redPoints.
        for (eng::EventListenerCustom* listener : listeners)
            eng::Director::getInstance()->getEventDispatcher()->removeEventListener(listener);
        // The destructor body runs before members are destroyed, so the downloader is gone before
        // the picture server it loads from.
        QZImgDownLoader::destroyInstance();
    }

    // The list fetched as the lobby does at load (asynchronous web message 37).
    void fetchList(const std::vector<BulletinShape>& shapes)
    {
        backEnd.answer(37, BulletinListReply(shapes));
        // Counted before sending, so that earlier requests do not satisfy the wait: with 4 already
        // received, it waits for the fifth.
        const std::size_t before = backEnd.requests().size();
        logic()->SendGetAsyncLobbyBulletinReq();
        ASSERT_TRUE(backEnd.waitForRequests(before + 1));
        settleWeb();
        ASSERT_TRUE(LobbyServices::Get().bLoadBullListInfo);
    }
    // The lobby screen without its pop-up chain.
    void quietLobby()
    {
        enterLobby();
        // Comes after enterLobby(), which provides the lobby whose timer is stopped; left running,
        // the chain could open windows of its own.
        lobby->KillTimer(LobbyLayer::kChainTimer);
        host.step();
    }
    // Opened by the lobby's bulletin button.
    QZ_BullListLayer* openByHand()
    {
        // A lobby the test has already opened is kept as it is, including its pop-up chain.
        if (!lobby)
            quietLobby();
        logic()->showLobbyBullLayer();
        host.stepSeconds(0.1); // the list is fetched on a next-frame task
        return window();
    }
    QZ_BullListLayer* window() const
    {
        // The window may hang under the lobby or directly under the scene. The lobby is searched
        // first and skipped while there is none.
        for (eng::Node* parent : {static_cast<eng::Node*>(lobby), scene()})
            if (parent)
                for (eng::Node* node : parent->getChildren())
                    if (auto* found = dynamic_cast<QZ_BullListLayer*>(node))
                        if (found->isRunning())
                            return found;
        return nullptr;
    }
    static int selectedId(QZ_BullListLayer* list)
    {
        // A negative index turns into a huge unsigned value, so -1 fails the range check below and
        // gives 0, like an empty list. Bulletins in a test therefore need ids other than 0.
        const auto index = static_cast<std::size_t>(list->GetCurrentIndex());
        return index < list->GetBulletins().size() ? list->GetBulletins()[index].iBulletinID : 0;
    }
    std::string stored(const char* key) { return logic()->GetUserLocalDefaultInfoString(key); }
    std::string pictureUrl(const std::string& name) const { return pictures.url("/b/" + name); }
    void servePicture(const std::string& name, uint32_t width, uint32_t height, const std::string& gate = "")
    {
        // The picture is generated at the given size, so different sizes let shownPicture() tell
        // which one is on show.
        eng::test::HttpReply reply = eng::test::HttpReply::text(200, eng::test::pngBytes(width, height));
        reply.gate = gate;
        pictures.on("/b/" + name, reply);
    }
    std::string picturePath(const std::string& name) const
    {
        // No separator is added between the parts, so kFolder has to end with its own.
        return host.writablePath() + QZ_BullContentLayer::kFolder + name;
    }
    // Also true before any download has been queued, so alone it does not prove that a picture
    // arrived.
    bool downloadsIdle() const { return QZImgDownLoader::sharedInstance()->GetPending().empty(); }
    // The size of the one picture the content area shows, or (0, 0).
    static eng::Size shownPicture(QZ_BullListLayer* list)
    {
        eng::Node* inner = list->GetContent()->GetImageInner();
        // Two or more children also give (0, 0), so a former picture left beside the new one is
        // noticed.
        if (!inner || inner->getChildren().size() != 1)
            return eng::Size();
        return inner->getChildren().front()->getContentSize();
    }

    eng::test::HttpTestServer pictures;
    std::vector<std::string> redPoints;
    eng::test::LogRecorder logs;

private:
    // Kept so that the destructor can unregister exactly the listeners added here.
    std::vector<eng::EventListenerCustom*> listeners;
};

} // namespace lobbytest
