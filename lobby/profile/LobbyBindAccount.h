#pragma once

#include <string>
#include <vector>

class ICallBackFaceBookAuth;

namespace eng {
class Node;
}

// Web message 36, binding the account to Facebook or to a phone number, as the windows that
// bind send it and read its reply.
namespace LobbyBindAccount {

constexpr int kMsg = 36;
constexpr int kRecordSize = 1240;
constexpr int kKindFacebook = 0;
constexpr int kKindPhone = 3;
constexpr int kTimeOutSeconds = 5;
constexpr float kBlockSeconds = 10;
constexpr int kRewardZOrder = 300;
constexpr int kCoinPicture = 3;

// The record: kind, the account (Facebook id or phone number, at most 63 characters) and the
// secret (token or one-time code, at most 1023 characters), the rest zero.
std::vector<char> Record(int kind, const std::string& account, const std::string& secret);

// The reply within its length: a result code, and for code 0 the reward too (else `complete`
// is false, a transport failure); the
// nickname (at most 31 characters) and the head-picture address (at most 199) are read only
// when the reply reaches them.
struct Reply {
    bool complete = false;
    int code = 0;
    int reward = 0;
    bool hasNickName = false;
    std::string nickName;
    bool hasHeadUrl = false;
    std::string headUrl;
};
Reply ReadReply(const char* bytes, int length);

// Credits a reward of 1 or more and shows the reward pop-up, whose close plays the lobby's
// coin burst of that amount.
void GiveReward(long long reward);
// The same pop-up on `parent`, its close playing the burst of `burstKind`.
void GiveReward(long long reward, eng::Node* parent, int burstKind = 0);

// A complete reply of code 0 for Facebook: bind bit 1, the nickname and the head-picture
// address it carries, and that address as the Facebook picture too when it is a web address;
// the icon-changed flag, and the bingo task of binding while bingo runs.
void TakeFacebookAccount(const Reply& reply);

// Makes `receiver` the bridge's Facebook-result receiver and starts the login.
void StartFacebookLogin(ICallBackFaceBookAuth* receiver);
// Clears `receiver` wherever a bridge holds it (no bridge is made for this).
void ForgetFacebookReceiver(ICallBackFaceBookAuth* receiver);

} // namespace LobbyBindAccount
