#pragma once

#include <vector>

#include <gtest/gtest.h>

#include "engine/2d/Node.h"

// The colours of the three bars of a network-status icon set, as the table and betting games
// show them.
namespace signalbars {

const eng::Color3B kGreen(38, 255, 125);
const eng::Color3B kOrange(255, 134, 0);
const eng::Color3B kRed(255, 13, 53);
const eng::Color3B kGrey(163, 163, 163);

using Colours = std::vector<eng::Color3B>;

inline Colours bars(eng::Node* icons)
{
    Colours colours;
    for (const char* name : {"signal1", "signal2", "signal3"}) {
        eng::Node* bar = icons->getChildByName(name);
        EXPECT_NE(bar, nullptr) << name;
        if (bar)
            colours.push_back(bar->getColor());
    }
    return colours;
}

// The delay levels at their boundaries: bars and the label they show.
struct DelayCase {
    int ms;
    Colours colours;
    const char* label;
};

inline std::vector<DelayCase> delayCases()
{
    return {
        {0, {kGreen, kGreen, kGreen}, "0MS"},      {199, {kGreen, kGreen, kGreen}, "199MS"},
        {200, {kOrange, kOrange, kGrey}, "200MS"}, {499, {kOrange, kOrange, kGrey}, "499MS"},
        {500, {kRed, kGrey, kGrey}, "500MS"},      {1500, {kRed, kGrey, kGrey}, "999MS"},
    };
}

} // namespace signalbars
