/*
 * Loads a particle emitter's settings from a property list and keeps a clock for it, from which
 * the number of live particles is worked out by formula. Loading runs from the file through the
 * dictionary to the base init, which starts the clock, and then to the emitter values and the
 * texture. While the node is on stage, update moves the clock and ends emission when a finite
 * duration is over. The active flag, the elapsed time and the time emission stopped are the state
 * shared by stopping, resetting, counting and automatic removal.
 */
#include "engine/2d/ParticleSystem.h"

#include <algorithm>
#include <cfloat>
#include <climits>
#include <cmath>

#include "engine/2d/Texture2D.h"
#include "engine/2d/TextureCache.h"
#include "engine/base/Log.h"
#include "engine/files/Files.h"

namespace eng {

namespace {

// Slack against rounding, in seconds where times are compared and in particles where they are
// counted: a product of 29.9999999 still floors to 30.
constexpr double kTimeTolerance = 1e-6;

// A number of the document; NaN when missing.
double raw(const ValueMap& map, const char* key)
{
    auto it = map.find(key);
    return it == map.end() || it->second.isNull() ? std::nan("") : it->second.asDouble();
}

// A number of the document clamped to the float range; NaN gives the fallback.
float number(const ValueMap& map, const char* key, float fallback = 0)
{
    double v = raw(map, key);
    if (std::isnan(v))
        return fallback;
    // Clamped before the cast, because converting a double beyond the float range is undefined;
    // 1e300 becomes FLT_MAX.
    return static_cast<float>(std::clamp(v, -static_cast<double>(FLT_MAX), static_cast<double>(FLT_MAX)));
}

// A whole number of the document clamped to [low, high]; NaN gives the fallback.
template <typename T>
T whole(const ValueMap& map, const char* key, T low, T high, T fallback)
{
    double v = raw(map, key);
    if (std::isnan(v))
        return fallback;
    // The cast drops any fraction after the clamp: 2.9 gives 2, and -1 read with a low of 0 gives
    // 0.
    return static_cast<T>(std::clamp(v, static_cast<double>(low), static_cast<double>(high)));
}

// Sizes are not negative; an end size may say "same as the start size".
float size(const ValueMap& map, const char* key, bool allowEqualToStart = false)
{
    float v = number(map, key);
    // Tested before the clamp below, so the marker comes back unchanged whatever its sign.
    if (allowEqualToStart && v == ParticleSystem::START_SIZE_EQUAL_TO_END_SIZE)
        return v;
    return std::max(v, 0.0f);
}

// A missing component reads as 0, so a colour absent from the document is black with zero alpha.
Color4F color(const ValueMap& map, const std::string& prefix)
{
    return Color4F(number(map, (prefix + "Red").c_str()), number(map, (prefix + "Green").c_str()),
                   number(map, (prefix + "Blue").c_str()), number(map, (prefix + "Alpha").c_str()));
}

// Keeps the trailing slash so a file name can be appended directly: "fx/fire.plist" gives "fx/",
// and "fire.plist" gives an empty string.
std::string directoryOf(const std::string& path)
{
    std::size_t slash = path.find_last_of('/');
    return slash == std::string::npos ? std::string() : path.substr(0, slash + 1);
}

// Missing or broken property lists are reported once per name.
void reportOnce(const std::string& name, const char* what)
{
    if (firstReport("particles:" + name))
        log("ParticleSystem: %s \"%s\"", what, name.c_str());
}

} // namespace

ParticleSystem* ParticleSystem::create(const std::string& plistFile)
{
    auto* system = new ParticleSystem();
    if (!system->initWithFile(plistFile)) {
        // Deleted directly, since the object has not been given to the autorelease pool yet.
        delete system;
        return nullptr;
    }
    system->autorelease();
    return system;
}

ParticleSystem* ParticleSystem::createWithTotalParticles(int numberOfParticles)
{
    auto* system = new ParticleSystem();
    if (!system->initWithTotalParticles(numberOfParticles)) {
        delete system;
        return nullptr;
    }
    system->autorelease();
    return system;
}

ParticleSystem::~ParticleSystem() = default;

void ParticleSystem::setTexture(Texture2D* texture)
{
    m_texture = texture;
}

bool ParticleSystem::init()
{
    return initWithTotalParticles(150);
}

bool ParticleSystem::initWithTotalParticles(int numberOfParticles)
{
    if (!Node::init())
        return false;
    setTotalParticles(numberOfParticles);
    m_active = true;
    m_elapsed = 0;
    // A placeholder: the stop time is read only once m_active is false, and whatever clears that
    // flag sets the time too.
    m_inactiveAt = -1;
    return true;
}

bool ParticleSystem::initWithFile(const std::string& plistFile)
{
    Files* files = Files::getInstance();
    std::string fullPath = plistFile.empty() ? std::string() : files->fullPathForFilename(plistFile);
    if (fullPath.empty()) {
        reportOnce(plistFile, "cannot find");
        return false;
    }
    ValueMap dictionary = files->getValueMapFromFile(fullPath);
    if (dictionary.empty()) {
        reportOnce(fullPath, "no emitter in");
        return false;
    }
    if (!initWithDictionary(dictionary, directoryOf(fullPath)))
        return false;
    m_plistFile = fullPath;
    return true;
}

bool ParticleSystem::initWithDictionary(const ValueMap& d, const std::string& dirname)
{
    // Checked before anything is changed, so a dictionary without a positive maxParticles leaves
    // the emitter as it was.
    int total = whole(d, "maxParticles", 0, INT_MAX, 0);
    if (total <= 0) {
        log("ParticleSystem: emitter without maxParticles");
        return false;
    }
    if (!initWithTotalParticles(total))
        return false;
    // Update ends emission by itself only for a duration of zero or more.
    m_duration = number(d, "duration", DURATION_INFINITY);
    m_blendFunc.src = whole(d, "blendFuncSource", 0u, UINT_MAX, gl::ONE);
    m_blendFunc.dst = whole(d, "blendFuncDestination", 0u, UINT_MAX, gl::ONE_MINUS_SRC_ALPHA);
    m_startColor = color(d, "startColor");
    m_startColorVar = color(d, "startColorVariance");
    m_endColor = color(d, "finishColor");
    m_endColorVar = color(d, "finishColorVariance");
    m_startSize = size(d, "startParticleSize");
    m_startSizeVar = number(d, "startParticleSizeVariance");
    m_endSize = size(d, "finishParticleSize", true);
    m_endSizeVar = number(d, "finishParticleSizeVariance");
    setPosition(Vec2(number(d, "sourcePositionx"), number(d, "sourcePositiony")));
    m_posVar = Vec2(number(d, "sourcePositionVariancex"), number(d, "sourcePositionVariancey"));
    m_startSpin = number(d, "rotationStart");
    m_endSpin = number(d, "rotationEnd");
    m_angle = number(d, "angle");
    m_angleVar = number(d, "angleVariance");
    // Out-of-range types are clamped first: 5 selects RADIUS and -3 selects GRAVITY.
    m_mode = whole(d, "emitterType", 0, 1, 0) == 1 ? Mode::RADIUS : Mode::GRAVITY;
    m_gravity = Vec2(number(d, "gravityx"), number(d, "gravityy"));
    m_speed = number(d, "speed");
    m_speedVar = number(d, "speedVariance");
    m_life = std::max(number(d, "particleLifespan"), 0.0f);
    m_lifeVar = number(d, "particleLifespanVariance");
    float rate = number(d, "emissionRate");
    // Without a positive rate, one is derived that keeps the full total alive: 100 particles
    // living 4 seconds need 25 per second. A zero lifespan gives rate 0 instead of dividing by
    // zero.
    m_emissionRate = rate > 0 ? rate : (m_life > 0 ? static_cast<float>(total) / m_life : 0.0f);
    readTexture(d, dirname);
    return true;
}

void ParticleSystem::readTexture(const ValueMap& d, const std::string& dirname)
{
    auto it = d.find("textureFileName");
    std::string name = it == d.end() ? std::string() : it->second.asString();
    if (name.empty())
        return;
    Files* files = Files::getInstance();
    // Next to the property list first, then through the search paths.
    std::string beside = dirname + name;
    bool nextToList = !dirname.empty() && !files->isAbsolutePath(name) && files->isFileExist(beside);
    setTexture(TextureCache::getInstance()->addImage(nextToList ? beside : name));
}

void ParticleSystem::setTotalParticles(int total)
{
    // Changes only the cap; an emission rate derived earlier from another total stays.
    m_totalParticles = std::max(total, 0);
}

void ParticleSystem::stopSystem()
{
    if (!m_active)
        return;
    m_active = false;
    // The early return above keeps the first stop time when this is called again.
    m_inactiveAt = m_elapsed;
}

void ParticleSystem::resetSystem()
{
    m_active = true;
    m_elapsed = 0;
    m_inactiveAt = -1;
}

// Counts what was emitted within the last lifespan, ignoring its variance. With rate 50, life 2, a
// stop at 3 and 4 seconds elapsed, the window starts at 2, emission filled 1 second of it, and 50
// particles remain; at 5 seconds none do.
int ParticleSystem::getParticleCount() const
{
    if (m_life <= 0 || m_emissionRate <= 0)
        return 0;
    double emitEnd = m_active ? m_elapsed : m_inactiveAt;
    double windowStart = std::max(0.0, m_elapsed - static_cast<double>(m_life));
    double emitting = std::max(0.0, emitEnd - windowStart);
    double count = std::floor(static_cast<double>(m_emissionRate) * emitting + kTimeTolerance);
    if (!(count > 0)) // NaN from an infinite rate over no time
        return 0;
    // Capped while still a double, so a huge or infinite count never reaches the int cast.
    return static_cast<int>(std::min(count, static_cast<double>(m_totalParticles)));
}

// Turning additive off picks the blend from the texture held now, and no texture counts as
// premultiplied; a texture set later does not change the choice.
void ParticleSystem::setBlendAdditive(bool additive)
{
    if (additive)
        m_blendFunc = BlendFunc::ADDITIVE;
    else if (m_texture && !m_texture->hasPremultipliedAlpha())
        m_blendFunc = BlendFunc::ALPHA_NON_PREMULTIPLIED;
    else
        m_blendFunc = BlendFunc::ALPHA_PREMULTIPLIED;
}

bool ParticleSystem::isBlendAdditive() const
{
    return m_blendFunc.src == gl::SRC_ALPHA && m_blendFunc.dst == gl::ONE;
}

void ParticleSystem::onEnter()
{
    Node::onEnter();
    scheduleUpdate();
}

void ParticleSystem::onExit()
{
    unscheduleUpdate();
    Node::onExit();
}

void ParticleSystem::update(float dt)
{
    m_elapsed += dt;
    if (m_active && m_duration >= 0 && m_elapsed + kTimeTolerance >= m_duration) {
        m_active = false;
        // The nominal end, not the elapsed time, so a long frame adds no emission: with duration 1
        // and 1.05 elapsed, the stop time is 1.
        m_inactiveAt = m_duration;
    }
    if (m_active || !m_autoRemoveOnFinish || getParent() == nullptr)
        return;
    // Waits for the last particle's longest life: stopped at 3 with life 2 and variance 0.5, the
    // node goes at 5.5.
    if (m_elapsed + kTimeTolerance >= m_inactiveAt + m_life + m_lifeVar) {
        unscheduleUpdate();
        // Removal drops the parent's reference, which may be the last one while this method still
        // runs; the autorelease below balances this retain.
        retain(); // alive until the end of the frame
        removeFromParentAndCleanup(true);
        autorelease();
    }
}

} // namespace eng
