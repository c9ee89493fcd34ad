#pragma once

#include <cstring>
#include <string>
#include <vector>

#include "engine/ui/ImageView.h"
#include "lobby/activities/LobbyBingoLayer.h"
#include "lobby/activities/LobbyBingoRegistration.h"
#include "lobby/activities/LobbyBingoRewardItem.h"
#include "lobby/activities/LobbyBingoTaskItem.h"
#include "lobby/activities/LobbyGetRewardLayer.h"
#include "scene/SkeletonAnimationExtends.h"
#include "support/Host.h"
#include "support/ReplyBytes.h"
#include "tests/lobby/LobbyPopupFixture.h"

namespace bingotest {

using eng::test::i32;
using eng::test::field;

// One record of the card as the bingo reply carries it.
struct Record {
    int id = 0;
    int index = 0;
    std::string target = "3";
    std::string progress = "0";
    int state = 0;
    std::string reward;
    int kind = 0;
    std::string game;
    std::string name = "Play a round";

    std::string bytes() const
    {
        return i32(id) + i32(index) + field(name, 256) + field(target, 20) + field(reward, 128) + i32(0) +
               field(progress, 20) + i32(state) + i32(kind) + field(game, 32);
    }
};

// A card: cells 101..109 at board indexes 0..8 (target 3, not started), lines 201..208 at
// 9..16 (1,000 coins on the left edge, 50 vouchers along the bottom), big reward 300 (target 9).
struct Card {
    Card()
    {
        for (int i = 0; i < 9; ++i) {
            Record cell;
            cell.id = 101 + i;
            cell.index = i;
            cells.push_back(cell);
        }
        for (int k = 0; k < 8; ++k) {
            Record line;
            line.id = 201 + k;
            line.index = 9 + k;
            line.reward = k < 5 ? "1#1000" : "2#50";
            line.target = "1";
            lines.push_back(line);
        }
        big.id = 300;
        big.target = "9";
        big.reward = "1#50000";
    }
    // Claimed cells, and ready (done, not claimed) cells.
    Card& claimed(std::initializer_list<int> indexes)
    {
        for (int i : indexes) {
            cells[i].progress = cells[i].target;
            cells[i].state = 1;
        }
        return *this;
    }
    Card& ready(std::initializer_list<int> indexes)
    {
        for (int i : indexes)
            cells[i].progress = cells[i].target;
        return *this;
    }
    // The switch off: the lobby's pop-up chain leaves the card alone.
    std::string reply(int endTime) const
    {
        std::string out = i32(0) + i32(0) + i32(endTime) + i32(18);
        for (const Record& cell : cells)
            out += cell.bytes();
        for (const Record& line : lines)
            out += line.bytes();
        return out + big.bytes();
    }

    std::vector<Record> cells;
    std::vector<Record> lines;
    Record big;
};

// Reply of a claim: result, claimed id, whether it took effect, completed ids and reward entries.
struct Entry {
    int kind;
    std::string amount;
};
inline std::string claimReply(int result, int id, int applied, const std::string& ids,
                              const std::vector<Entry>& entries, int count = -1)
{
    std::string out = i32(result) + i32(id) + i32(applied) +
                      i32(count >= 0 ? count : static_cast<int>(entries.size())) + field(ids, 32);
    for (const Entry& entry : entries)
        out += i32(entry.kind) + field(entry.amount, 20);
    return out;
}

// The bingo window opened by the lobby controller over the lobby screen, the real reward pop-up,
// the card in the user model as the bingo reply leaves it, the claims against the loopback back end.
class LobbyBingoFixture : public lobbytest::LobbyPopupFixture {
protected:
    static constexpr int kEnd = kServerStart + 2 * 86400 + 3600;

    LobbyBingoFixture()
    {
        LobbyServices::Get().showReward = &LobbyGetRewardLayer::Show;
        RegisterBingoWindows();
        UserInfoModel::getInstance()->m_lCoins = 10000;
        UserInfoModel::getInstance()->m_iVoucher = 20;
    }

    static UserInfoModel* user() { return UserInfoModel::getInstance(); }

    static void load(const Card& card)
    {
        const std::string bytes = card.reply(kEnd);
        user()->ResetBingoInfo();
        ASSERT_EQ(1, user()->HandleBingoTaskInfoMsg(bytes.data(), static_cast<int>(bytes.size())));
    }

    // The lobby screen, then the window through the lobby controller.
    LobbyBingoLayer* open(const Card& card)
    {
        load(card);
        return openLoaded();
    }
    // The window over the card that the model holds now.
    LobbyBingoLayer* openLoaded()
    {
        if (!lobby) {
            enterLobby();
            host.step();
        }
        logic()->showBingoLayer(false);
        host.step();
        window = eng::RefPtr<LobbyBingoLayer>(shown());
        return window.get();
    }
    LobbyBingoLayer* shown() const
    {
        for (eng::Node* node : lobby->getChildren())
            if (auto* found = dynamic_cast<LobbyBingoLayer*>(node))
                if (found->isRunning())
                    return found;
        return nullptr;
    }
    LobbyBingoTaskItem* cell(int index) const { return window->GetTaskItem(index); }

    // Taps a cell's claim mark and waits until its reply has been handled.
    void claim(int index)
    {
        const int before = window->GetPendingClaims();
        ASSERT_TRUE(host.click(cell(index)->GetClaimMark()));
        ASSERT_EQ(before + 1, window->GetPendingClaims());
    }
    void awaitReplies()
    {
        ASSERT_TRUE(host.pumpUntil([this] { return window->GetPendingClaims() == 0 || !window->isRunning(); }));
    }
    // The bodies (after the head) of the claims sent so far.
    std::vector<std::string> claims() const
    {
        std::vector<std::string> bodies;
        for (const eng::test::WebApiBackEnd::Request& request : backEnd.requests())
            if (request.msgType == LobbyBingoLayer::kClaimMsg)
                bodies.push_back(request.record.size() >= 148 ? request.record.substr(148) : "");
        return bodies;
    }
    bool waitClaims(std::size_t count)
    {
        return host.pumpUntil([this, count] { return claims().size() >= count; });
    }
    // The reward pop-up among the children of `parent`; null when none.
    static LobbyGetRewardLayer* popUp(eng::Node* parent)
    {
        for (eng::Node* node : parent->getChildren())
            if (auto* found = dynamic_cast<LobbyGetRewardLayer*>(node))
                if (found->isRunning())
                    return found;
        return nullptr;
    }
    // The select animation of a cell (its track entry); null when none plays.
    eng::spine::TrackEntry* selectOf(int index) const
    {
        auto* ani = dynamic_cast<SkeletonAnimationExtends*>(eng::test::findOne(cell(index), "selectAni"));
        return ani ? ani->getCurrent(0) : nullptr;
    }
    std::vector<int> selectedCells() const
    {
        std::vector<int> cells;
        for (int i = 0; i < 9; ++i)
            if (cell(i) && eng::test::findOne(cell(i), "selectAni"))
                cells.push_back(i);
        return cells;
    }

    eng::RefPtr<LobbyBingoLayer> window;
};

} // namespace bingotest
