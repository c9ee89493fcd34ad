#pragma once

// Where the board is drawn, read from the shipped "congklak_chess_pos.conf" as it is written.
#include <cstdio>
#include <fstream>
#include <sstream>
#include <string>

#include <gtest/gtest.h>

#include "engine/base/Types.h"
#include "support/Host.h"

namespace congklaktest {

// A centre as written: section "self_chess_mid_pos" or "other_chess_mid_pos", key "pos<pit>",
// value "ccp(x,y)".
inline eng::Vec2 WrittenCentre(const std::string& section, int pit)
{
    std::ifstream file(eng::test::Host::resDir() + "congklak_chess_pos.conf");
    const std::string key = "pos" + std::to_string(pit);
    std::string line;
    bool inSection = false;
    while (std::getline(file, line)) {
        if (!line.empty() && line[0] == '[') {
            inSection = line == "[" + section + "]";
            continue;
        }
        std::istringstream in(line);
        std::string name, equals, value;
        in >> name >> equals >> value;
        int x = 0, y = 0;
        if (inSection && name == key && std::sscanf(value.c_str(), "ccp(%d,%d)", &x, &y) == 2)
            return eng::Vec2(static_cast<float>(x), static_cast<float>(y));
    }
    ADD_FAILURE() << "no " << key << " in " << section;
    return eng::Vec2();
}

// Where an own pit's button is drawn: on the pit's centre, 25 below the written one, as an
// offset from the table's origin.
inline eng::Vec2 OwnPitPoint(eng::Vec2 origin, int pit)
{
    return origin + WrittenCentre("self_chess_mid_pos", pit) - eng::Vec2(0, 25);
}

} // namespace congklaktest
