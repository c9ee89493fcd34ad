/*
 * Turns chained setter calls into the JSON text of a layout document. Each value becomes JSON text
 * as soon as it is set, so the toJson methods only join finished pieces: nodes recurse into their
 * children, tracks list their keys, and the builder wraps the root, the sheets and an optional
 * timeline. Text passes through quoted() for escaping, while Json::raw lets composed objects
 * through unchanged. save() writes the finished document by way of a temporary file.
 */
#include "support/LayoutBuilder.h"

#include <cstdio>
#include <filesystem>
#include <fstream>

#include "engine/base/RapidJson.h"

namespace eng::test {

namespace {

template <typename Fn>
std::string write(Fn&& fn)
{
    rapidjson::StringBuffer buffer;
    rapidjson::Writer<rapidjson::StringBuffer> writer(buffer);
    fn(writer);
    return buffer.GetString();
}

std::string quoted(const std::string& text)
{
    // The size is passed so that a zero byte inside the text is escaped instead of ending it.
    return write([&](auto& w) { w.String(text.c_str(), static_cast<rapidjson::SizeType>(text.size())); });
}

// Items must already be JSON text, since nothing is quoted here; an empty list gives [].
std::string joinArray(const std::vector<std::string>& items)
{
    std::string out = "[";
    for (std::size_t i = 0; i < items.size(); ++i)
        out += (i ? "," : "") + items[i];
    return out + "]";
}

} // namespace

Json::Json(int value) : m_text(std::to_string(value)) {}

// Goes through the writer, which keeps a decimal point: 1 becomes 1.0, while the int constructor
// gives 1.
Json::Json(double value) : m_text(write([&](auto& w) { w.Double(value); })) {}

Json::Json(bool value) : m_text(value ? "true" : "false") {}

// A null pointer becomes the empty JSON string, not the JSON value null.
Json::Json(const char* value) : m_text(quoted(value ? value : "")) {}

Json::Json(const std::string& value) : m_text(quoted(value)) {}

// {1, 2.5} becomes [1.0,2.5].
Json::Json(std::initializer_list<double> numbers)
{
    std::vector<std::string> items;
    for (double n : numbers)
        items.push_back(Json(n).text());
    m_text = joinArray(items);
}

// Takes the text unchecked, so it must be one complete JSON value; a mistake here breaks the whole
// document.
Json Json::raw(const std::string& text)
{
    Json json;
    json.m_text = text;
    return json;
}

Json pictureFile(const std::string& file)
{
    return Json::raw("{\"file\":" + quoted(file) + "}");
}

Json pictureFrame(const std::string& frame, const std::string& plist)
{
    std::string text = "{\"frame\":" + quoted(frame);
    // An empty plist leaves the key out instead of writing an empty string.
    if (!plist.empty())
        text += ",\"plist\":" + quoted(plist);
    return Json::raw(text + "}");
}

LayoutNode::LayoutNode(const std::string& name)
{
    if (!name.empty())
        set("name", name);
}

LayoutNode& LayoutNode::set(const std::string& key, const Json& value)
{
    // A replaced key keeps its first place: setting name, tag and name again still writes name
    // before tag. The search is linear, which suits the few keys of a node.
    for (auto& entry : m_keys) {
        if (entry.first == key) {
            entry.second = value.text();
            return *this;
        }
    }
    m_keys.emplace_back(key, value.text());
    return *this;
}

// Stores a copy, so finish the node before adding it; later changes to the original do not reach
// the parent.
LayoutNode& LayoutNode::child(const LayoutNode& node)
{
    m_children.push_back(node);
    return *this;
}

LayoutNode& LayoutNode::flip(bool x, bool y)
{
    set("flipX", x);
    return set("flipY", y);
}

LayoutNode& LayoutNode::cascade(bool opacity, bool color)
{
    set("cascadeOpacity", opacity);
    return set("cascadeColor", color);
}

// Writes flag and insets together, so both are present after this call.
LayoutNode& LayoutNode::scale9(double x, double y, double w, double h)
{
    set("scale9", true);
    return set("capInsets", {x, y, w, h});
}

LayoutNode& LayoutNode::font(const std::string& font, double size)
{
    set("font", font);
    return set("fontSize", size);
}

LayoutNode& LayoutNode::textColor(int r, int g, int b, int a)
{
    // The casts are required: braces do not allow an int variable to narrow to double.
    return set("textColor", {double(r), double(g), double(b), double(a)});
}

LayoutNode& LayoutNode::align(const std::string& h, const std::string& v)
{
    set("hAlign", h);
    return set("vAlign", v);
}

LayoutNode& LayoutNode::shadow(std::initializer_list<double> rgba, double dx, double dy, double blur)
{
    // Raw is needed because the parts are already JSON; passed as a plain string, the object would
    // be quoted as text.
    return set("shadow", Json::raw("{\"color\":" + Json(rgba).text() + ",\"offset\":" + Json({dx, dy}).text() +
                                   ",\"blur\":" + Json(blur).text() + "}"));
}

LayoutNode& LayoutNode::outline(std::initializer_list<double> rgba, double size)
{
    return set("outline", Json::raw("{\"color\":" + Json(rgba).text() + ",\"size\":" + Json(size).text() + "}"));
}

// Font and size are written only when given, so a second call with the defaults changes the text
// and keeps the earlier font and size.
LayoutNode& LayoutNode::title(const std::string& text, const std::string& font, double size)
{
    set("title", text);
    if (!font.empty())
        set("titleFont", font);
    if (size > 0)
        set("titleSize", size);
    return *this;
}

LayoutNode& LayoutNode::titleColor(int r, int g, int b)
{
    return set("titleColor", {double(r), double(g), double(b)});
}

LayoutNode& LayoutNode::background(int r, int g, int b, int opacity)
{
    return set("background", Json::raw("{\"type\":\"solid\",\"color\":" +
                                       Json({double(r), double(g), double(b)}).text() +
                                       ",\"opacity\":" + std::to_string(opacity) + "}"));
}

// Keys come out in the order they were first set and the children last: a node "a" at (1, 2) gives
// {"name":"a","position":[1.0,2.0]}.
std::string LayoutNode::toJson() const
{
    std::string out = "{";
    bool first = true;
    for (const auto& entry : m_keys) {
        out += (first ? "" : ",") + quoted(entry.first) + ":" + entry.second;
        first = false;
    }
    if (!m_children.empty()) {
        std::vector<std::string> children;
        for (const LayoutNode& c : m_children)
            children.push_back(c.toJson());
        // The std::string starts the concatenation, as two character pointers cannot be added.
        // Without keys, first is still true and no comma is written.
        out += (first ? "" : ",") + std::string("\"children\":") + joinArray(children);
    }
    return out + "}";
}

// Default settings are left out: key(10, 0.5) gives {"frame":10,"value":0.5}, and tween appears
// only as false. Keys stay in call order and are not sorted by frame, so add them in the order the
// document needs.
LayoutTrack& LayoutTrack::key(int frame, const Json& value, bool tween, const std::string& easing, double rate)
{
    std::string text = "{\"frame\":" + std::to_string(frame) + ",\"value\":" + value.text();
    if (!tween)
        text += ",\"tween\":false";
    if (!easing.empty())
        text += ",\"easing\":" + quoted(easing);
    if (rate > 0)
        text += ",\"rate\":" + Json(rate).text();
    m_keys.push_back(text + "}");
    return *this;
}

std::string LayoutTrack::toJson() const
{
    return "{\"actionTag\":" + std::to_string(m_actionTag) + ",\"property\":" + quoted(m_property) +
           ",\"keys\":" + joinArray(m_keys) + "}";
}

LayoutBuilder& LayoutBuilder::sheet(const std::string& plist)
{
    m_sheets.push_back(quoted(plist));
    return *this;
}

LayoutBuilder& LayoutBuilder::root(const LayoutNode& node)
{
    m_root = node;
    return *this;
}

// Like speed, clip and track, this switches the timeline on; without one of them toJson writes no
// timeline at all.
LayoutBuilder& LayoutBuilder::duration(int frames)
{
    m_hasTimeline = true;
    m_duration = frames;
    return *this;
}

LayoutBuilder& LayoutBuilder::speed(double speed)
{
    m_hasTimeline = true;
    m_speed = speed;
    return *this;
}

LayoutBuilder& LayoutBuilder::clip(const std::string& name, int start, int end)
{
    m_hasTimeline = true;
    m_clips.push_back("{\"name\":" + quoted(name) + ",\"start\":" + std::to_string(start) +
                      ",\"end\":" + std::to_string(end) + "}");
    return *this;
}

// Adds a track on each call, even when the tag and property are already in use; only event() looks
// for an existing one.
LayoutTrack& LayoutBuilder::track(int actionTag, const std::string& property)
{
    m_hasTimeline = true;
    m_tracks.emplace_back(actionTag, property);
    return m_tracks.back();
}

LayoutBuilder& LayoutBuilder::event(int actionTag, int frame, const std::string& text)
{
    // Events of one tag gather on one track: event(5, 10, "a") and event(5, 20, "b") give a single
    // track with two keys. The first match is used, including one made by calling track() with
    // "event".
    for (LayoutTrack& t : m_tracks) {
        if (t.actionTag() == actionTag && t.property() == "event") {
            t.key(frame, text);
            return *this;
        }
    }
    track(actionTag, "event").key(frame, text);
    return *this;
}

std::string LayoutBuilder::toJson() const
{
    std::string out = "{\"format\":\"eng-layout\",\"version\":1";
    if (!m_sheets.empty())
        out += ",\"sheets\":" + joinArray(m_sheets);
    // The root is written even when never set, as an empty object.
    out += ",\"root\":" + m_root.toJson();
    if (m_hasTimeline) {
        std::vector<std::string> tracks;
        for (const LayoutTrack& t : m_tracks)
            tracks.push_back(t.toJson());
        // The clip and track arrays are present even when empty, and an unset duration is written
        // as 0.
        out += ",\"timeline\":{\"duration\":" + std::to_string(m_duration) + ",\"speed\":" + Json(m_speed).text() +
               ",\"clips\":" + joinArray(m_clips) + ",\"tracks\":" + joinArray(tracks) + "}";
    }
    return out + "}\n";
}

bool LayoutBuilder::save(const std::string& path) const
{
    std::error_code ec;
    std::filesystem::path target(path);
    if (target.has_parent_path())
        std::filesystem::create_directories(target.parent_path(), ec);
    // The document goes to a neighbour file first, "a/b.json.tmp" for "a/b.json", so the target
    // does not hold a half-written document.
    std::string tmp = path + ".tmp";
    {
        std::ofstream out(tmp, std::ios::binary | std::ios::trunc);
        if (!out)
            return false;
        out << toJson();
        // Flushing brings a failed write to light before the rename can replace the target.
        if (!out.flush())
            return false;
    }
    // The block above has closed the stream by now, so the complete file is what gets renamed.
    return std::rename(tmp.c_str(), path.c_str()) == 0;
}

} // namespace eng::test
