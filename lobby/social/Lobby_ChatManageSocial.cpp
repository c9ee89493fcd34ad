#include <algorithm>

#include "lobby/profile/LobbyChatText.h"
#include "lobby/social/Lobby_ChatManage.h"
#include "lobby/social/Lobby_ChatManageImpl.h"

void Lobby_ChatManage::LoadLocalSensitiveText() { m_pImpl->words = LobbyChatText::LoadSensitiveWords(); }

void Lobby_ChatManage::ReplaceSensitiveText(char* text, int size, bool ignoreSeparators)
{
    (void)text;
    (void)size;
    (void)ignoreSeparators;
}

bool Lobby_ChatManage::IsTextSensitive(const char* text, bool ignoreSeparators)
{
    return text && LobbyChatText::IsTextSensitive(text, ignoreSeparators, m_pImpl->words);
}

void Lobby_ChatManage::ReplaceMoreNewline(char* text, int size)
{
    (void)text;
    (void)size;
}

bool Lobby_ChatManage::IsBlacklisted(int userId) const
{
    (void)userId;
    return false;
}

void Lobby_ChatManage::ClearContacts(bool sameUser) { (void)sameUser; }
