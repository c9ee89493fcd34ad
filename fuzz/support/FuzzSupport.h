#pragma once

#include <cstddef>
#include <cstdint>
#include <initializer_list>
#include <string>
#include <vector>

class GameScene;
class TKGameLayer;

// Shared pieces of the fuzz targets.
namespace fuzz {

// Sets up the headless engine of the tests once per run (resource roots, stored settings, a
// writable temporary folder that is also the first resource search path).
void setUp();
// The writable folder; ends in "/".
const std::string& folder();

std::string text(const uint8_t* data, size_t size);
// Writes the bytes to `name` in the folder (the resource cache purged); the full path.
std::string writeInput(const std::string& name, const uint8_t* data, size_t size);
// Releases what one input left autoreleased and the records its calls left (audio, Java side).
void endInput();

// The app's one scene, made and run once per process after `registerServices` ran.
GameScene* runningScene(void (*registerServices)());
// A frame of `dt` seconds with `scene` hidden: its actions and timers run, nothing is drawn.
// The frames an animation takes need no drawing; a frame of 0 s after them draws what they left.
void stepUndrawn(GameScene* scene, float dt);
// Takes off the scene what an input put there (toasts, pop-ups), so that the next input starts
// on the scene as it was: its first `keep` children stay.
void clearScene(GameScene* scene, std::size_t keep);

// Hands a window a web reply of `msgType` as the web client would, transport successful; the
// bytes may be changed by the window, an empty reply comes as null.
void deliverReply(TKGameLayer* window, std::vector<char>& reply, int msgType);
// Keeps the sprite sheets loaded for the whole run: a view built, a seat panel or a screen put up
// again finds them loaded instead of reading them again once its last user let them go.
void holdSheets(std::initializer_list<const char*> sheets);
// Keeps the skeletons "spine/<name>.skel" (with their ".atlas") read for the whole run: the nodes
// that a view built or a screen put up again makes of them share the data read once instead of
// reading it again once its last user let it go.
void holdSkeletons(std::initializer_list<const char*> names);

// Requests of the web API client (and its behaviour logs) go to a loopback port that refuses
// them: each fails at once and its own reply comes late.
void refuseWebRequests();

// A stream in pieces as separate reads bring it: the first byte gives the piece length
// (1 + byte % maxPiece), the rest of the input is the stream.
std::vector<std::string> pieces(const uint8_t* data, size_t size, size_t maxPiece);

} // namespace fuzz
