// The mail folder as the lobby load reads it and the mailbox shows it: the first byte gives the
// number of files (1 + byte % 4) and whether the last one is left as an unfinished write, the
// rest is cut into that many files of the user's mail folder. The model reads the folder, the
// mailbox opens on it, every row is selected, collected and the done ones deleted. Beside the
// sanitizers: every mail the model holds has an id and texts that end inside their fields, and
// the list shows the model's mails in the model's order.
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

#include "backend/DataModel.h"
#include "backend/GameConfModel.h"
#include "backend/HttpMgr.h"
#include "backend/UserInfoModel.h"
#include "engine/2d/Director.h"
#include "engine/files/Files.h"
#include "engine/network/HttpClient.h"
#include "engine/ui/ListView.h"
#include "framework/BaseFunc.h"
#include "fuzz/support/FuzzSupport.h"
#include "fuzz/support/LobbyInput.h"
#include "lobby/activities/LobbyMailItem.h"
#include "lobby/activities/LobbyMailLayer.h"
#include "lobby/shell/LobbyRegistration.h"
#include "lobby/shell/LobbyToast.h"
#include "lobby/shell/QZMessageBox.h"
#include "net/TKWebClient.h"
#include "scene/GameScene.h"

namespace {

constexpr int kUserId = 4711;
constexpr int kServerNow = 1800000000;
[[noreturn]] void fail(const char* what)
{
    std::fprintf(stderr, "fuzz_mail_files: %s\n", what);
    std::abort();
}

bool ends(const char* text, std::size_t width) { return std::memchr(text, 0, width) != nullptr; }

void checkModel()
{
    for (const LobbyMailInfo& mail : UserInfoModel::getInstance()->m_vcMails) {
        if (LobbyMail::IdOf(mail) <= 0)
            fail("a mail without an id was taken in");
        if (!ends(mail.szMailID, sizeof mail.szMailID) || !ends(mail.szTitle, sizeof mail.szTitle) ||
            !ends(mail.szContent, sizeof mail.szContent))
            fail("a text of a mail does not end inside its field");
        for (const auto& attachment : mail.szAttach)
            if (!ends(attachment, sizeof attachment))
                fail("an attachment does not end inside its field");
    }
}

void checkList(LobbyMailLayer* window)
{
    const std::vector<LobbyMailInfo>& mails = UserInfoModel::getInstance()->m_vcMails;
    const auto& items = window->GetList()->getItems();
    if (items.size() != mails.size())
        fail("the list does not show every mail");
    for (std::size_t i = 0; i < items.size(); ++i) {
        auto* row = dynamic_cast<LobbyMailItem*>(items.at(i));
        if (!row || LobbyMail::IdOf(row->m_stMailInfo) != LobbyMail::IdOf(mails[i]))
            fail("a row is not the model's mail of its place");
    }
}

std::string mailFolder() { return fuzz::folder() + "game_mail/" + std::to_string(kUserId) + "/"; }

void writeFiles(const uint8_t* data, size_t size)
{
    eng::Files* files = eng::Files::getInstance();
    files->removeDirectory(fuzz::folder() + "game_mail/");
    files->createDirectory(mailFolder());
    const std::size_t count = 1 + data[0] % 4;
    const bool unfinished = (data[0] & 0x80) != 0;
    const std::size_t each = (size - 1) / count;
    for (std::size_t i = 0; i < count; ++i) {
        const std::size_t from = 1 + i * each;
        const std::size_t length = i + 1 == count ? size - from : each;
        std::string name = mailFolder() + std::to_string(i + 1) + ".dat";
        if (unfinished && i + 1 == count)
            name += ".tmp";
        files->writeStringToFile(std::string(reinterpret_cast<const char*>(data + from), length), name);
    }
}

// Every row selected in turn, its attachment asked for, then the done ones deleted.
void play(LobbyMailLayer* window)
{
    const std::size_t rows = window->GetList()->getItems().size();
    for (std::size_t i = 0; i < rows && i < window->GetList()->getItems().size(); ++i) {
        window->CallbackClickItem(dynamic_cast<LobbyMailItem*>(window->GetList()->getItem(static_cast<long>(i))));
        window->OnClickCollect(nullptr);
        eng::Director::getInstance()->mainLoop(0.05f);
    }
    window->OnClickDelete(nullptr);
    eng::Director::getInstance()->mainLoop(0.05f);
    window->RefreshUI();
    checkList(window);
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    if (size < 1)
        return 0;
    GameScene* scene = fuzz::startLobbyInput();
    static const std::size_t sceneChildren = scene->getChildrenCount();
    BaseFunc::getInstance()->m_iServerTime = kServerNow;
    UserInfoModel::getInstance()->m_iUserID = kUserId;

    writeFiles(data, size);
    UserInfoModel::getInstance()->ReadAllMailInfo();
    checkModel();

    auto* window = new LobbyMailLayer();
    scene->addChild(window);
    eng::Director::getInstance()->mainLoop(0.05f);
    checkList(window);
    play(window);
    checkModel();
    window->removeFromParent();
    window->release();

    fuzz::endLobbyInput(scene, sceneChildren);
    return 0;
}
