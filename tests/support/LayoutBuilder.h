/*
 * Offers a fluent way to describe a layout document in test code and get it as JSON. Json converts
 * plain C++ values to text, LayoutNode gathers such values under keys and holds child nodes, and
 * LayoutTrack gathers the keyframes of one animated property. LayoutBuilder joins one root node
 * with sheets, clips and tracks, then returns the text or saves it. Nodes are copied into their
 * parent or builder, so build from the leaves up; tracks are instead filled through the reference
 * that track() returns.
 */
#pragma once

#include <deque>
#include <initializer_list>
#include <string>
#include <utility>
#include <vector>

namespace eng::test {

// One JSON value as text.
class Json {
public:
    Json() : m_text("null") {}
    // These constructors are not explicit, so set() and key() accept plain values. A long or
    // unsigned argument is ambiguous between int, double and bool and does not compile; cast it
    // first.
    Json(int value);
    Json(double value);
    Json(bool value);
    // Needed beside the std::string overload: without it a string literal would convert to bool
    // and be written as true.
    Json(const char* value);
    Json(const std::string& value);
    // An array of numbers: [x, y], [r, g, b], [x, y, w, h] ...
    Json(std::initializer_list<double> numbers);
    // For text that is already JSON, such as an object put together by hand; it is neither quoted
    // nor checked.
    static Json raw(const std::string& text);

    const std::string& text() const { return m_text; }

private:
    // A finished JSON value, ready to be placed after a key or in an array.
    std::string m_text;
};

// A picture value: a texture file, or a sprite-frame name with its optional sheet.
Json pictureFile(const std::string& file);
Json pictureFrame(const std::string& frame, const std::string& plist = "");

// One node of a layout document. Setters return *this; setting a key again replaces it.
class LayoutNode {
public:
    // An empty name writes no name key. Being explicit, it keeps a plain string from turning into
    // a node by accident.
    explicit LayoutNode(const std::string& name = "");

    // The general setter beneath the named ones, also usable for keys without one. Leave
    // "children" to child(), as toJson writes that key itself.
    LayoutNode& set(const std::string& key, const Json& value);
    LayoutNode& child(const LayoutNode& node);

    LayoutNode& type(const std::string& type) { return set("type", type); }
    LayoutNode& name(const std::string& name) { return set("name", name); }
    LayoutNode& tag(int tag) { return set("tag", tag); }
    // Timeline tracks find their node by this number, not by tag; give it the value passed to
    // track() or event().
    LayoutNode& actionTag(int tag) { return set("actionTag", tag); }
    LayoutNode& pos(double x, double y) { return set("position", {x, y}); }
    LayoutNode& anchor(double x, double y) { return set("anchor", {x, y}); }
    LayoutNode& size(double w, double h) { return set("size", {w, h}); }
    LayoutNode& scale(double s) { return set("scale", s); }
    // Shares its key with the single-number form, so the later call wins: scale(2) writes 2.0 and
    // scale(2, 3) writes [2.0,3.0].
    LayoutNode& scale(double sx, double sy) { return set("scale", {sx, sy}); }
    LayoutNode& rotation(double degrees) { return set("rotation", degrees); }
    LayoutNode& skew(double x, double y) { return set("skew", {x, y}); }
    LayoutNode& visible(bool visible) { return set("visible", visible); }
    LayoutNode& opacity(int opacity) { return set("opacity", opacity); }
    // Channels are cast to double for the number array, so 255 is written as 255.0, while opacity
    // stays an integer.
    LayoutNode& color(int r, int g, int b) { return set("color", {double(r), double(g), double(b)}); }
    LayoutNode& z(int z) { return set("z", z); }
    LayoutNode& flip(bool x, bool y);
    LayoutNode& cascade(bool opacity, bool color);
    LayoutNode& touch(bool enabled) { return set("touch", enabled); }
    LayoutNode& swallow(bool swallow) { return set("swallow", swallow); }

    // Pictures.
    LayoutNode& image(const std::string& file) { return set("image", pictureFile(file)); }
    // Shares the "image" key with image(), so a node has either a file or a frame, whichever was
    // set last.
    LayoutNode& imageFrame(const std::string& frame, const std::string& plist = "")
    {
        return set("image", pictureFrame(frame, plist));
    }
    LayoutNode& scale9(double x, double y, double w, double h);

    // Text.
    LayoutNode& text(const std::string& text) { return set("text", text); }
    LayoutNode& font(const std::string& font, double size);
    // Alpha is always written as the fourth number, unlike color() and titleColor(), which write
    // three.
    LayoutNode& textColor(int r, int g, int b, int a = 255);
    LayoutNode& align(const std::string& h, const std::string& v);
    LayoutNode& area(double w, double h) { return set("area", {w, h}); }
    LayoutNode& shadow(std::initializer_list<double> rgba, double dx, double dy, double blur = 0);
    LayoutNode& outline(std::initializer_list<double> rgba, double size);
    LayoutNode& fnt(const std::string& file) { return set("fnt", file); }
    LayoutNode& placeholder(const std::string& text) { return set("placeholder", text); }
    LayoutNode& maxLength(int length) { return set("maxLength", length); }

    // Button.
    LayoutNode& normal(const Json& picture) { return set("normal", picture); }
    // Takes a picture object from pictureFile or pictureFrame. A plain string would also compile,
    // but would be written as a string and not as an object.
    LayoutNode& pressed(const Json& picture) { return set("pressed", picture); }
    LayoutNode& disabled(const Json& picture) { return set("disabled", picture); }
    // An empty font or a size of 0 means "not given" and writes no key.
    LayoutNode& title(const std::string& text, const std::string& font = "", double size = 0);
    LayoutNode& titleColor(int r, int g, int b);
    LayoutNode& zoom(double zoom) { return set("zoom", zoom); }
    LayoutNode& pressedAction(bool enabled) { return set("pressedAction", enabled); }

    // Panels and scroll containers.
    LayoutNode& background(int r, int g, int b, int opacity = 255);
    LayoutNode& clipping(bool enabled) { return set("clipping", enabled); }
    LayoutNode& direction(const std::string& direction) { return set("direction", direction); }
    LayoutNode& innerSize(double w, double h) { return set("innerSize", {w, h}); }
    LayoutNode& bounce(bool enabled) { return set("bounce", enabled); }
    LayoutNode& margin(double margin) { return set("margin", margin); }
    LayoutNode& gravity(const std::string& gravity) { return set("gravity", gravity); }

    // Slider.
    LayoutNode& bar(const Json& picture) { return set("bar", picture); }
    LayoutNode& progress(const Json& picture) { return set("progress", picture); }
    LayoutNode& ball(const Json& picture) { return set("ball", picture); }
    LayoutNode& percent(int percent) { return set("percent", percent); }

    // Nested layout.
    LayoutNode& file(const std::string& layout) { return set("file", layout); }
    LayoutNode& autoPlay(bool play) { return set("autoPlay", play); }

    // Reads the node without changing it, so it can be called repeatedly and between setters.
    std::string toJson() const;

private:
    // Key and finished JSON text, in the order first set; a vector keeps that order in the output,
    // and set() keeps the keys unique.
    std::vector<std::pair<std::string, std::string>> m_keys;
    // Children are held by value, so a node owns its whole subtree and copying it copies them all.
    // A vector may name the still incomplete class here since C++17.
    std::vector<LayoutNode> m_children;
};

// Short form that starts a chain: node("a").pos(1, 2).
inline LayoutNode node(const std::string& name) { return LayoutNode(name); }

// One timeline track: a property of the node with an action tag.
class LayoutTrack {
public:
    LayoutTrack(int actionTag, const std::string& property) : m_actionTag(actionTag), m_property(property) {}

    // The value may be a number, bool, string or array, as the property needs. To pass a rate
    // without an easing, give "" for the easing.
    LayoutTrack& key(int frame, const Json& value, bool tween = true, const std::string& easing = "",
                     double rate = 0);
    int actionTag() const { return m_actionTag; }
    const std::string& property() const { return m_property; }
    std::string toJson() const;

private:
    int m_actionTag;
    std::string m_property;
    // Each entry is a complete keyframe object, so a key cannot be changed once added.
    std::vector<std::string> m_keys;
};

// A whole layout document written to a file.
class LayoutBuilder {
public:
    LayoutBuilder& sheet(const std::string& plist);
    // Copies the node and replaces an earlier root, so call it once the tree is complete.
    LayoutBuilder& root(const LayoutNode& node);
    // Timeline length in frames (60 a second).
    LayoutBuilder& duration(int frames);
    // Calling this alone is enough to write a timeline, with duration 0 and no tracks.
    LayoutBuilder& speed(double speed);
    LayoutBuilder& clip(const std::string& name, int start, int end);
    // A new track; the reference stays valid for the builder's life.
    LayoutTrack& track(int actionTag, const std::string& property);
    // A frame event on the event track of the action tag.
    LayoutBuilder& event(int actionTag, int frame, const std::string& text);

    std::string toJson() const;
    // Creates the parent folders; false when the file cannot be written.
    bool save(const std::string& path) const;

private:
    std::vector<std::string> m_sheets;
    LayoutNode m_root;
    // Set by duration, speed, clip and track, and not cleared again; event() relies on track() for
    // it.
    bool m_hasTimeline = false;
    int m_duration = 0;
    double m_speed = 1.0;
    std::vector<std::string> m_clips;
    // A deque because adding at its end leaves existing elements in place; with a vector, the
    // references handed out by track() would dangle once it grew.
    std::deque<LayoutTrack> m_tracks;
};

} // namespace eng::test
