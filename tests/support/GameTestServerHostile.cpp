// The hostile round of the scripted game server: bad variants of a game's messages and bad
// frames, sent mid-match, and the checks of what the client made of them.
#include "GameTestServer.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <climits>
#include <cstdio>
#include <sstream>
#include <typeinfo>

#include "engine/2d/Label.h"
#include "engine/2d/Node.h"
#include "engine/2d/Sprite.h"
#include "engine/ui/Text.h"
#include "engine/ui/TextBMFont.h"

namespace eng::test {

namespace {

constexpr int kHeadSize = 12;
constexpr std::size_t kLargestFrame = 0xFFFF;

std::string withField(const std::string& message, std::size_t offset, int width, long long value)
{
    std::string bad = message;
    const auto bits = static_cast<unsigned long long>(value);
    for (std::size_t i = 0; i < static_cast<std::size_t>(width) && offset + i < bad.size(); ++i)
        bad[offset + i] = static_cast<char>((bits >> (8 * i)) & 0xFF);
    return bad;
}

long long widthMask(int width)
{
    return width >= 8 ? -1LL : (1LL << (8 * width)) - 1;
}

long long largestPositive(int width)
{
    return width >= 8 ? LLONG_MAX : (1LL << (8 * width - 1)) - 1;
}

// A field's bytes read as a signed number, for the labels.
long long asSigned(long long held, int width)
{
    return held > largestPositive(width) ? held - widthMask(width) - 1 : held;
}

// Values as the field holds them (a -1 in one byte is 255), without repeats, without the allowed ones.
std::vector<long long> fieldValues(const std::vector<long long>& values, int width, const std::vector<long>& allowed)
{
    std::vector<long long> kept;
    const long long mask = widthMask(width);
    for (long long value : values) {
        const long long held = value & mask;
        const bool isAllowed =
            std::any_of(allowed.begin(), allowed.end(), [&](long a) { return (static_cast<long long>(a) & mask) == held; });
        if (!isAllowed && std::find(kept.begin(), kept.end(), held) == kept.end())
            kept.push_back(held);
    }
    return kept;
}

HostileGroup fieldGroup(const HostileMessage& message, const std::string& label, std::size_t offset, int width,
                        const std::vector<long long>& values)
{
    HostileGroup group{label, {}};
    if (offset + static_cast<std::size_t>(width) > message.valid.size())
        return group;
    for (long long value : values)
        group.variants.push_back({std::to_string(asSigned(value, width)), withField(message.valid, offset, width, value)});
    return group;
}

std::string at(const char* what, std::size_t offset)
{
    return std::string(what) + " at +" + std::to_string(offset);
}

HostileGroup lengthGroup(const HostileMessage& message)
{
    HostileGroup group{"length", {}};
    if (message.layout > kHeadSize) {
        group.variants.push_back({"one byte short", message.valid.substr(0, message.layout - 1)});
        if (message.layout - 1 > kHeadSize)
            group.variants.push_back({"head only", message.valid.substr(0, kHeadSize)});
    }
    return group;
}

HostileGroup countGroup(const HostileMessage& message, const HostileMessage::Count& count)
{
    std::vector<long long> values;
    if (count.capacity > 0)
        values.push_back(count.capacity + 1);
    if (count.entrySize > 0 && message.valid.size() >= count.entries)
        values.push_back(static_cast<long long>((message.valid.size() - count.entries) / count.entrySize) + 1);
    values.push_back(largestPositive(count.width));
    values.push_back(-1);
    return fieldGroup(message, at("count", count.offset), count.offset, count.width,
                      fieldValues(values, count.width, count.allowed));
}

HostileGroup seatGroup(const HostileMessage& message, const HostileMessage::Seat& seat)
{
    std::vector<long long> values;
    for (long long value = message.seatCount; value <= 255; ++value)
        values.push_back(value);
    values.push_back(-1);
    if (seat.width > 1) {
        values.push_back(256);
        values.push_back(-largestPositive(seat.width) - 1);
    }
    return fieldGroup(message, at("seat", seat.offset), seat.offset, seat.width,
                      fieldValues(values, seat.width, seat.allowed));
}

HostileGroup indexGroup(const HostileMessage& message, const HostileMessage::Index& index)
{
    const std::vector<long long> values = {index.limit, index.limit + 1, largestPositive(index.width), -1};
    return fieldGroup(message, at("index", index.offset), index.offset, index.width,
                      fieldValues(values, index.width, index.allowed));
}

// The first line where two descriptions differ, both ways.
std::string firstDifference(const std::string& before, const std::string& after)
{
    std::istringstream a(before);
    std::istringstream b(after);
    std::string lineA;
    std::string lineB;
    for (int line = 1;; ++line) {
        const bool moreA = static_cast<bool>(std::getline(a, lineA));
        const bool moreB = static_cast<bool>(std::getline(b, lineB));
        if (!moreA && !moreB)
            return "no difference";
        if (!moreA)
            lineA = "(end)";
        if (!moreB)
            lineB = "(end)";
        if (lineA != lineB)
            return "line " + std::to_string(line) + ": \"" + lineA + "\" became \"" + lineB + "\"";
    }
}

void describeNode(const Node* node, int depth, std::ostringstream& out)
{
    char line[256];
    std::snprintf(line, sizeof(line), "%*s%s %s v%d (%.1f,%.1f) s(%.2f,%.2f) o%d z%d a%zu", depth * 2, "",
                  node->getName().empty() ? "?" : node->getName().c_str(), typeid(*node).name(),
                  node->isVisible() ? 1 : 0, node->getPosition().x, node->getPosition().y, node->getScaleX(),
                  node->getScaleY(), node->getOpacity(), node->getLocalZOrder(), node->getNumberOfRunningActions());
    out << line;
    if (auto* label = dynamic_cast<const Label*>(node))
        out << " \"" << label->getString() << '"';
    else if (auto* text = dynamic_cast<const ui::Text*>(node))
        out << " \"" << text->getString() << '"';
    else if (auto* font = dynamic_cast<const ui::TextBMFont*>(node))
        out << " \"" << font->getString() << '"';
    else if (auto* sprite = dynamic_cast<const Sprite*>(node))
        out << " t" << static_cast<const void*>(sprite->getTexture()) << " r(" << sprite->getTextureRect().origin.x
            << ',' << sprite->getTextureRect().origin.y << ')';
    out << '\n';
    for (const Node* child : node->getChildren())
        describeNode(child, depth + 1, out);
}

} // namespace

HostileMessage::HostileMessage(std::string messageName, std::string validMessage, std::size_t handlerLayout)
    : name(std::move(messageName)), valid(std::move(validMessage)), layout(handlerLayout ? handlerLayout : valid.size())
{
}

HostileMessage& HostileMessage::count(std::size_t offset, int width, long capacity, std::size_t entries,
                                      std::size_t entrySize, std::vector<long> allowed)
{
    counts.push_back({offset, width, capacity, entries, entrySize, std::move(allowed)});
    return *this;
}

HostileMessage& HostileMessage::seat(std::size_t offset, int width, std::vector<long> allowed)
{
    seats.push_back({offset, width, std::move(allowed)});
    return *this;
}

HostileMessage& HostileMessage::index(std::size_t offset, int width, long limit, std::vector<long> allowed)
{
    indexes.push_back({offset, width, limit, std::move(allowed)});
    return *this;
}

std::vector<HostileGroup> hostileGroups(const HostileMessage& message)
{
    std::vector<HostileGroup> groups = {lengthGroup(message)};
    for (const HostileMessage::Count& count : message.counts)
        groups.push_back(countGroup(message, count));
    for (const HostileMessage::Seat& seat : message.seats)
        groups.push_back(seatGroup(message, seat));
    for (const HostileMessage::Index& index : message.indexes)
        groups.push_back(indexGroup(message, index));
    groups.erase(std::remove_if(groups.begin(), groups.end(), [](const HostileGroup& g) { return g.variants.empty(); }),
                 groups.end());
    return groups;
}

std::string describeScreen(const Node* root)
{
    std::ostringstream out;
    if (root)
        describeNode(root, 0, out);
    return out.str();
}

HostileRound::HostileRound(GameTestServer& server, HostileClient client)
    : m_server(server), m_client(std::move(client)), m_fed(server.main().fedPieces())
{
}

void HostileRound::feed(const std::string& bytes)
{
    m_server.main().feed(bytes);
    ++m_fed;
}

bool HostileRound::waitHandled(const char* what)
{
    const std::size_t target = m_fed;
    TcpTestServer& main = m_server.main();
    const bool handled = m_client.pumpUntil([&] {
        return main.fedPieces() >= target && m_client.socketBytes() == 0 && m_client.keptBytes() == 0 &&
               m_client.queued() == 0;
    });
    if (!handled) {
        ADD_FAILURE() << what << ": not handled in time (lock " << m_client.lock() << ", " << m_client.queued()
                      << " queued, socket " << m_client.socketBytes() << " bytes waiting, " << m_client.keptBytes()
                      << " kept)";
    }
    return handled;
}

bool HostileRound::checkUnchanged(const std::string& what, const std::string& before, int lockBefore)
{
    const std::string after = m_client.state();
    EXPECT_TRUE(before == after) << what << " changed the state: " << firstDifference(before, after);
    EXPECT_EQ(m_client.lock(), lockBefore) << what << " moved the message lock";
    return before == after && m_client.lock() == lockBefore;
}

void HostileRound::sendBadVariants(const HostileMessage& message)
{
    for (const HostileGroup& group : hostileGroups(message)) {
        // One variant at a time, so a later one cannot hide what an earlier one did; the first
        // that changes something is reported for its group.
        for (const HostileVariant& variant : group.variants) {
            const std::string what = message.name + ", " + group.label + " = " + variant.label;
            const std::string before = m_client.state();
            const int lockBefore = m_client.lock();
            feed(tcpFrame(variant.message));
            if (!waitHandled(what.c_str()))
                return;
            if (!checkUnchanged(what, before, lockBefore))
                break;
        }
    }
}

bool HostileRound::sendWhole(const std::string& message)
{
    feed(tcpFrame(message));
    return waitHandled("a whole message");
}

bool HostileRound::sendOneByteAtATime(const std::string& message)
{
    const std::string frame = tcpFrame(message);
    TcpTestServer& main = m_server.main();
    for (std::size_t i = 0; i < frame.size(); ++i) {
        feed(frame.substr(i, 1));
        const std::size_t target = m_fed;
        // Each byte is read alone before the next is written.
        if (!m_client.pumpUntil([&] { return main.fedPieces() >= target && m_client.socketBytes() == 0; })) {
            ADD_FAILURE() << "byte " << i << " of a frame sent one byte at a time was not read (socket "
                          << m_client.socketBytes() << ")";
            return false;
        }
    }
    return waitHandled("a frame sent one byte at a time");
}

void HostileRound::expectDropped(const std::string& what)
{
    const std::string before = m_client.state();
    const int lockBefore = m_client.lock();
    if (!m_client.pumpUntil([&] { return m_client.reconnecting(); })) {
        ADD_FAILURE() << what << ": the view did not take its reconnect path (socket " << m_client.socketBytes()
                      << ")";
        return;
    }
    checkUnchanged(what, before, lockBefore);
    m_client.reconnect();
    EXPECT_TRUE(m_client.pumpUntil([&] { return m_client.ready(); })) << what << ": the table did not come back";
}

void HostileRound::sendFrameAboveLimit(const std::string& message)
{
    feed(tcpFrameHead(0x03, static_cast<uint16_t>(kLargestFrame)) + message);
    expectDropped("a frame head longer than the client holds");
}

void HostileRound::send64KiBFrame(const std::string& message)
{
    std::string payload = message;
    payload.resize(kLargestFrame - 4, '\0');
    feed(tcpFrame(payload));
    expectDropped("a frame of 64 KiB");
}

void HostileRound::disconnectMidFrame(const std::string& message)
{
    const std::string frame = tcpFrame(message);
    feed(frame.substr(0, frame.size() / 2));
    m_server.main().feedClose();
    ++m_fed;
    expectDropped("a disconnect in the middle of a frame");
}

} // namespace eng::test
