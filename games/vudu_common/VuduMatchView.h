#pragma once

#include <algorithm>
#include <vector>

#include "engine/base/Log.h"
#include "engine/base/Types.h"
#include "backend/UserInfoModel.h"
#include "framework/AudioMgr.h"
#include "framework/BaseFunc.h"
#include "games/table_frame/QZA_GameTopLayer.h"
#include "games/table_frame/QZA_TableInfo.h"
#include "games/vudu_common/VuduGameViewBase.h"

namespace ns_vudu_common {

// The match of a Vudu game view, written once for both games over their own seat widget and
// layers: the pointers to them, the seats' widgets, the own play leaving the hand and flying to
// the table, the turn timers and what a result writes into the players' records. Nothing here
// is virtual: each game's overrides call these.
template <class Seat, class Hand, class Pile, class Effect, class Record, class Task>
class VuduMatchView : public VuduGameViewBase {
public:
    using VuduGameViewBase::VuduGameViewBase;

    Seat* GetPlayerInfo(int seat) const { return seat >= 0 && seat < 4 ? m_pPlayerInfo[seat] : nullptr; }
    Hand* GetHandLayer() const { return m_pSelfHandCard; }
    Pile* GetTableCardLayer() const { return m_pTableCardLayer; }
    Effect* GetEffectLayer() const { return m_pEffectLayer; }
    Record* GetCardRecordLayer() const { return m_pCardRecordLayer; }
    Task* GetTaskLayer() const { return m_pTaskLayer; }

protected:
    enum : int {
        kMatchSeatZ = 4,
        kMatchFlyingTableZ = 10,
    };
    static constexpr int kShapeChoiceSeconds = 5;

    // Forgets the widgets and layers without removing them.
    void ForgetMatchLayers()
    {
        for (Seat*& seat : m_pPlayerInfo)
            seat = nullptr;
        m_pSelfHandCard = nullptr;
        m_pTableCardLayer = nullptr;
        m_pEffectLayer = nullptr;
        m_pCardRecordLayer = nullptr;
        m_pTaskLayer = nullptr;
    }
    void AddGameLayers()
    {
        AddMatchLayers(m_pSelfHandCard, m_pTableCardLayer, m_pEffectLayer, m_pCardRecordLayer, m_pTaskLayer);
    }
    void ResetGameLayers()
    {
        ResetMatchLayers(m_pSelfHandCard, m_pTableCardLayer, m_pEffectLayer, m_pCardRecordLayer, m_pTaskLayer);
    }
    void RemoveSeatWidgets(bool all) { RemoveSeats(m_pPlayerInfo, all); }

    // The widget of a seated player, made once per seat and given the seat's record.
    void ShowSeatWidget(QZA_TableInfo* table, int seat, bool showMoney)
    {
        QZA_PlayerNode* player = seat >= 0 && seat < 4 ? table->GetClientPlayer(seat) : nullptr;
        if (!player)
            return;
        if (!m_pPlayerInfo[seat]) {
            m_pPlayerInfo[seat] = Seat::create();
            const bool own = seat == 1 && player->iUserID == m_GlobalInfo.m_iUserID;
            m_pPlayerInfo[seat]->initPlayerInfo(seat, own ? 1 : 0, this);
            addChild(m_pPlayerInfo[seat], kMatchSeatZ);
        }
        m_pPlayerInfo[seat]->SetPlayerInfo(player);
        if (player->cVipLevel > 2 && table->m_iTableState != QZA_TableInfo::TABLE_PLAYING && m_pTopLayer)
            m_pTopLayer->ShowVipEnterPop(player);
        m_pPlayerInfo[seat]->ShowMoney(showMoney);
    }
    void RemoveSeatWidget(int seat)
    {
        if (Seat* widget = GetPlayerInfo(seat)) {
            widget->removeFromParent();
            m_pPlayerInfo[seat] = nullptr;
        }
    }

    // A seat's auto play: for the own seat the mask `Mask` named `name` covers the table.
    template <class Mask>
    void ShowAutoPlay(int seat, char on, const char* name, int zOrder)
    {
        if (seat == 1 && on) {
            LogGameEvent("match_autoplay", 0, 0);
            if (!getChildByName(name)) {
                auto* mask = Mask::create();
                mask->initCallback(this);
                mask->setName(name);
                addChild(mask, zOrder);
            }
        } else if (seat == 1) {
            RemoveChildNamed(name);
        }
        if (Seat* widget = GetPlayerInfo(seat))
            widget->ShowTuoGuan(on);
    }

    // The own card leaves the hand (the table's own cards without a hand layer); the own seat's
    // count drops and its last card is marked. Where the card leaves from.
    eng::Vec2 TakeOwnCard(std::vector<signed char>& held, signed char card)
    {
        Seat* own = m_pPlayerInfo[1];
        if (own)
            own->AddCards(-1);
        eng::Vec2 from;
        if (m_pSelfHandCard) {
            from = m_pSelfHandCard->RemoveCard(static_cast<char>(card));
        } else {
            auto it = std::find(held.begin(), held.end(), card);
            if (it != held.end())
                held.erase(it);
        }
        if (held.size() == 1 && own) {
            own->ShowLastCardEffect(true);
            AudioMgr::getInstance()->playVoiceEffect("voice_vudu_lastcard.mp3");
        }
        return from;
    }

    // The own card flies to the table, raised over the hand while it flies: the last card of
    // the hand on its own path, any other through `send(pile)`. False without a table layer.
    template <class Send>
    bool FlyOwnCard(signed char card, eng::Vec2 from, bool last, Send send)
    {
        if (!m_pTableCardLayer)
            return false;
        reorderChild(m_pTableCardLayer, kMatchFlyingTableZ);
        if (last) {
            if (m_pPlayerInfo[1])
                m_pPlayerInfo[1]->ShowLastCardEffect(false);
            m_pTableCardLayer->AddLastCard(static_cast<char>(card), from);
        } else {
            send(m_pTableCardLayer);
        }
        return true;
    }

    // The own VUDU waits for its shape: the hand lines up, `open` shows the chooser and the own
    // timer gives five seconds.
    template <class Open>
    void AskOwnShape(Open open)
    {
        if (m_pSelfHandCard) {
            m_pSelfHandCard->ClearAllCardsSendState();
            m_pSelfHandCard->ResetCardsPosition();
        }
        open();
        if (m_pPlayerInfo[1])
            m_pPlayerInfo[1]->SetSendCardTime(kShapeChoiceSeconds, 0);
    }
    // A hold on hits: the table shakes and every seat but the one that played shows it; when
    // another seat played it, the own hand freezes.
    void HitHoldOn(int lastSeat)
    {
        ShakeScreen();
        for (int seat = 0; seat < 4; ++seat) {
            if (seat != lastSeat && m_pPlayerInfo[seat])
                m_pPlayerInfo[seat]->PlayEffect1();
        }
        if (lastSeat != 1 && m_pSelfHandCard)
            m_pSelfHandCard->ShowIceEffect(true);
    }
    // The result begins: the seats' auto-play marks go (unless kept), the pick-two mark goes
    // and the table shows its result.
    void StartResultShow(bool clearAutoPlay)
    {
        if (clearAutoPlay) {
            for (Seat* seat : m_pPlayerInfo) {
                if (seat)
                    seat->ShowTuoGuan(0);
            }
        }
        if (m_pEffectLayer)
            m_pEffectLayer->ClearEffect2();
        if (m_pTableCardLayer)
            m_pTableCardLayer->StartResult();
    }
    void HideCardRecord()
    {
        if (m_pCardRecordLayer)
            m_pCardRecordLayer->setHideLayer();
    }
    // The frame's open layers, the auto-play mask named `autoLayerName`, the player detail and
    // the settings close; the card record hides.
    void CloseMatchLayers(const char* autoLayerName)
    {
        QZA_GameView::CloseShowLayer();
        for (const char* name : {autoLayerName, kPlayerDetailName, kSettingName})
            RemoveChildNamed(name);
        HideCardRecord();
    }

    // Nobody is to move: every seat's timer stops.
    void StopTurnTimers()
    {
        for (Seat* seat : m_pPlayerInfo) {
            if (seat)
                seat->SetSendCardTime(0, 0);
        }
    }
    // The own turn's timer; the phone vibrates unless the seat plays by itself.
    void StartOwnTurnTimer(QZA_TableInfo* table)
    {
        QZA_PlayerNode* own = table->GetClientPlayer(1);
        const bool autoPlay = own && own->cTuoGuan != 0;
        if (!autoPlay)
            BaseFunc::getInstance()->startVibrator(300);
        if (m_pPlayerInfo[1])
            m_pPlayerInfo[1]->SetSendCardTime(table->m_iTurnTime, autoPlay ? table->m_fTuoGuanTurnTime : 0.0f);
    }
    // Another seat's turn timer; without its widget the seats are logged (up to the first with a
    // widget, or all four) and false is answered.
    bool StartOtherTurnTimer(QZA_TableInfo* table, int seat, bool logAllSeats)
    {
        if (Seat* widget = GetPlayerInfo(seat)) {
            widget->SetSendCardTime(table->m_iTurnTime, 0);
            return true;
        }
        for (int s = 0; s < 4; ++s) {
            eng::log(m_pPlayerInfo[s] ? "TurnToCurrentPlayer Error m_pPlayerInfo[%d]  exist"
                                      : "TurnToCurrentPlayer Error m_pPlayerInfo[%d] not exist",
                     s);
            if (m_pPlayerInfo[s] && !logAllSeats)
                break;
        }
        return false;
    }

    // What a result writes: each seat shows its record's money, the lobby takes the own record.
    void ShowResultMoney(QZA_TableInfo* table)
    {
        for (int seat = 0; seat < 4; ++seat) {
            QZA_PlayerNode* player = table->GetClientPlayer(seat);
            if (m_pPlayerInfo[seat] && player)
                m_pPlayerInfo[seat]->UpdateMoney(player->lCoins, 0);
        }
        UpdateLobbyUserInfo(table->GetClientPlayer(1), 1);
    }
    // The own entry of a result (the first of client seat 1) counts as a game played, won when
    // its coins grew, in the own record and the user's history of `gameId`.
    template <class Item>
    void CountOwnResult(QZA_TableInfo* table, const std::vector<Item>& items, int gameId)
    {
        bool won = false;
        long long change = 0;
        for (const Item& item : items) {
            if (item.uSeat < 4 && table->GetClientPosFormMyServerPos(static_cast<int>(item.uSeat)) == 1) {
                change = item.lWinCoins;
                won = change > 0;
                break;
            }
        }
        if (QZA_PlayerNode* own = table->GetClientPlayer(1)) {
            ++own->iPlayNum;
            if (won)
                ++own->iWinNum;
        }
        UserInfoModel::getInstance()->AddGameHistory(gameId, won, change);
    }

    Seat* m_pPlayerInfo[4] = {};
    Hand* m_pSelfHandCard = nullptr;
    Pile* m_pTableCardLayer = nullptr;
    Effect* m_pEffectLayer = nullptr;
    Record* m_pCardRecordLayer = nullptr;
    Task* m_pTaskLayer = nullptr;
};

} // namespace ns_vudu_common
