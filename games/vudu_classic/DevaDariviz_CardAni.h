#pragma once

#include <functional>
#include <string>

namespace eng {
class Node;
}

namespace ns_vudu_classic {

// The card skeleton shared by the hand and the table: skins, creation and the end of its
// animations. Without the skeleton files a plain node stands in, so that every animation
// still ends and reports.
class DevaDariviz_CardAni {
public:
    static constexpr const char* kSkeleton = "spine/eff_spine_a_pai.skel";
    static constexpr const char* kAtlas = "spine/eff_spine_a_pai.atlas";
    static constexpr const char* kName = "skeletonAni";

    // The card byte in decimal, "70" for every VUDU.
    static std::string SkinName(signed char card);
    // "color_%d" with the shape.
    static std::string ColorSkinName(int shape);

    // A card named "skeletonAni", anchored at its middle, with the skin (empty: the default).
    static eng::Node* Create(const std::string& skin, bool autoRemove);
    static bool IsSkeleton(eng::Node* card);
    // Starts the animation on track 0 once (or looping) and poses it at once.
    static void Play(eng::Node* card, const std::string& animation, bool loop = false);
    static void Queue(eng::Node* card, const std::string& animation, float delay);
    // Runs `done` once when the card's animation completes; false for a stand-in, which never
    // completes (its caller ends the animation itself).
    static bool OnComplete(eng::Node* card, const std::function<void()>& done);

    // `fn` wrapped so that it runs at most once (a report is never sent twice).
    static std::function<void()> Once(const std::function<void()>& fn);
    // Runs `fn` on the next frame on `owner`: an animation with nothing to play still ends,
    // after the caller has raised its lock.
    static void NextFrame(eng::Node* owner, const std::function<void()>& fn);

    // A card leaves the pile: the table's count of cards left never goes below 0.
    static void LowerLeftCardNum();
};

} // namespace ns_vudu_classic
