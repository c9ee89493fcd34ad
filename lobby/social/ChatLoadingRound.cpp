/*
 * Builds a row widget whose icon is created when the widget enters the scene, so StartRound can
 * turn it only after that.
 */
#include "lobby/social/ChatLoadingRound.h"

#include "engine/2d/Sprite.h"
#include "engine/2d/actions/Actions.h"

ChatLoadingRound* ChatLoadingRound::create()
{
    auto* round = new ChatLoadingRound();
    if (!round->init()) {
        delete round;
        return nullptr;
    }
    round->autorelease();
    return round;
}

void ChatLoadingRound::onEnter()
{
    eng::ui::Widget::onEnter();
    m_callback = nullptr;
    if (m_pRound)
        return;
    m_pRound = eng::Sprite::createWithSpriteFrameName("lobby_chat_icon.png");
    if (!m_pRound)
        return;
    m_pRound->setScale(0.7f);
    // Half the scaled height plus 5 leaves a gap of 5 below the icon, given a centred anchor.
    m_pRound->setPosition(getContentSize().width / 2, 5 + m_pRound->getContentSize().height * 0.7f / 2);
    addChild(m_pRound);
}

void ChatLoadingRound::StartRound(float seconds, const std::function<void()>& callback)
{
    m_callback = callback;
    if (m_pRound)
        m_pRound->runAction(eng::RepeatForever::create(eng::RotateBy::create(seconds, 360)));
}
