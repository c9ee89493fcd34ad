#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace ns_snake_chess {

// One board background: the hours [start, end) it is shown and the key number it came from.
struct SnakeMapConf {
    int32_t iStartHour = 0;
    int32_t iEndHour = 24;
    int32_t iBgNum = 0;
    std::string strFile = "sal_opt_game_bg_qp1.png";
};

// The game's local configuration from "snake_game_bg.conf": backgrounds by hour and the chat
// kind. One instance at a time, read when it is made.
class Snake_Data {
public:
    static constexpr const char* kConfFile = "snake_game_bg.conf";
    static constexpr const char* kSection = "Game_Conf";

    static Snake_Data* getInstance();
    static void Destory();

    void LoadData();
    // The entry of the current local hour, or the fallback.
    SnakeMapConf FindBgConf() const;
    SnakeMapConf FindBgConfAt(int hour) const;
    bool IsACommonChat() const { return true; }
    static void UpdateGameInfo(int games, int wins);

    const std::vector<SnakeMapConf>& GetBgList() const { return m_vcBgConf; }
    int GetChatType() const { return m_cChatType; }

private:
    Snake_Data() = default;
    int8_t m_cChatType = 0;
    std::vector<SnakeMapConf> m_vcBgConf;
    static Snake_Data* __instance;
};

} // namespace ns_snake_chess
