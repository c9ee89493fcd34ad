/*
 * Reads numbered background entries from the configuration and picks one by the hour. The first
 * getInstance call creates the object and loads it; after Destory the next call reads the file
 * afresh, and pointers from before are invalid. The lookups return copies, which outlive the
 * object.
 */
#include "games/snakes/Snake_Data.h"

#include <cstdlib>

#include "engine/base/Clock.h"
#include "framework/TKConf.h"

namespace ns_snake_chess {

Snake_Data* Snake_Data::__instance = nullptr;

namespace {

// The pieces between the commas, empty ones and the last one kept.
std::vector<std::string> SplitAtCommas(const std::string& value)
{
    std::vector<std::string> pieces;
    std::size_t start = 0;
    // "8,20,a.png" gives three pieces, "8,,a.png" three with an empty middle, and an empty text
    // one empty piece.
    for (std::size_t found; (found = value.find(',', start)) != std::string::npos; start = found + 1)
        pieces.push_back(value.substr(start, found - start));
    pieces.push_back(value.substr(start));
    return pieces;
}

} // namespace

Snake_Data* Snake_Data::getInstance()
{
    if (!__instance) {
        __instance = new Snake_Data();
        __instance->LoadData();
    }
    return __instance;
}

void Snake_Data::Destory()
{
    delete __instance;
    __instance = nullptr;
}

void Snake_Data::LoadData()
{
    m_vcBgConf.clear();
    for (int n = 1;; ++n) {
        const std::string key = "bg" + std::to_string(n);
        std::string value;
        // The first missing key ends the list: with bg1, bg2 and bg4 just the first two are read.
        // An entry without exactly three pieces is skipped and the count goes on.
        GetValueStr(value, key.c_str(), kConfFile, kSection, "");
        if (value.empty())
            break;
        const std::vector<std::string> pieces = SplitAtCommas(value);
        if (pieces.size() != 3)
            continue;
        SnakeMapConf conf;
        conf.iStartHour = std::atoi(pieces[0].c_str());
        conf.iEndHour = std::atoi(pieces[1].c_str());
        conf.iBgNum = n;
        conf.strFile = pieces[2];
        m_vcBgConf.push_back(conf);
    }
    int chatType = 0;
    GetValueInt(&chatType, "chat_type", kConfFile, kSection, "0");
    m_cChatType = static_cast<int8_t>(chatType);
}

SnakeMapConf Snake_Data::FindBgConf() const { return FindBgConfAt(eng::Clock::getInstance().localNow().tm_hour); }

SnakeMapConf Snake_Data::FindBgConfAt(int hour) const
{
    for (const SnakeMapConf& conf : m_vcBgConf) {
        // The first match in key order wins and the end hour is excluded. A span over midnight
        // needs two entries, such as 22 to 24 and 0 to 6.
        if (conf.iStartHour <= hour && hour < conf.iEndHour)
            return conf;
    }
    return SnakeMapConf();
}

void Snake_Data::UpdateGameInfo(int, int) {}

} // namespace ns_snake_chess
