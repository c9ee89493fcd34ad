#pragma once

#include <string>

#include "engine/2d/Node.h"
#include "engine/base/Value.h"

namespace eng {

class Texture2D;

// An emitter without particles: it keeps its settings, knows when it stops emitting and when
// its last particle would be gone (then it may remove itself), and estimates a particle count.
class ParticleSystem : public Node {
public:
    static constexpr float DURATION_INFINITY = -1;
    static constexpr float START_SIZE_EQUAL_TO_END_SIZE = -1;
    static constexpr float START_RADIUS_EQUAL_TO_END_RADIUS = -1;

    enum class Mode { GRAVITY, RADIUS };
    enum class PositionType { FREE, RELATIVE, GROUPED };

    // From a particle property list; null (logged) when it is missing or not a dictionary.
    static ParticleSystem* create(const std::string& plistFile);
    static ParticleSystem* createWithTotalParticles(int numberOfParticles);
    ~ParticleSystem() override;

    bool init() override;
    bool initWithFile(const std::string& plistFile);
    bool initWithDictionary(const ValueMap& dictionary, const std::string& dirname = "");
    bool initWithTotalParticles(int numberOfParticles);

    // --- emission ---
    // Active until start + duration (DURATION_INFINITY: forever) or stopSystem.
    void setDuration(float duration) { m_duration = duration; }
    float getDuration() const { return m_duration; }
    void setEmissionRate(float rate) { m_emissionRate = rate < 0 ? 0 : rate; }
    float getEmissionRate() const { return m_emissionRate; }
    void setTotalParticles(int total);
    int getTotalParticles() const { return m_totalParticles; }
    void setLife(float life) { m_life = life; }
    float getLife() const { return m_life; }
    void setLifeVar(float lifeVar) { m_lifeVar = lifeVar; }
    float getLifeVar() const { return m_lifeVar; }

    void stopSystem();
    // Starts emitting again from time zero.
    void resetSystem();
    bool isActive() const { return m_active; }
    // Leave the parent once the last particle would be gone after the system stopped.
    void setAutoRemoveOnFinish(bool autoRemove) { m_autoRemoveOnFinish = autoRemove; }
    bool isAutoRemoveOnFinish() const { return m_autoRemoveOnFinish; }
    // Seconds the system has run since start or reset.
    double getElapsed() const { return m_elapsed; }
    // Particles alive by the emission rate and life (capped by the total).
    int getParticleCount() const;
    bool isFull() const { return getParticleCount() >= m_totalParticles; }

    // --- look ---
    void setStartSize(float size) { m_startSize = size; }
    float getStartSize() const { return m_startSize; }
    void setStartSizeVar(float var) { m_startSizeVar = var; }
    float getStartSizeVar() const { return m_startSizeVar; }
    void setEndSize(float size) { m_endSize = size; }
    float getEndSize() const { return m_endSize; }
    void setEndSizeVar(float var) { m_endSizeVar = var; }
    float getEndSizeVar() const { return m_endSizeVar; }
    void setStartColor(const Color4F& color) { m_startColor = color; }
    const Color4F& getStartColor() const { return m_startColor; }
    void setStartColorVar(const Color4F& color) { m_startColorVar = color; }
    const Color4F& getStartColorVar() const { return m_startColorVar; }
    void setEndColor(const Color4F& color) { m_endColor = color; }
    const Color4F& getEndColor() const { return m_endColor; }
    void setEndColorVar(const Color4F& color) { m_endColorVar = color; }
    const Color4F& getEndColorVar() const { return m_endColorVar; }
    void setStartSpin(float spin) { m_startSpin = spin; }
    float getStartSpin() const { return m_startSpin; }
    void setEndSpin(float spin) { m_endSpin = spin; }
    float getEndSpin() const { return m_endSpin; }
    void setAngle(float angle) { m_angle = angle; }
    float getAngle() const { return m_angle; }
    void setAngleVar(float var) { m_angleVar = var; }
    float getAngleVar() const { return m_angleVar; }

    // --- motion ---
    void setEmitterMode(Mode mode) { m_mode = mode; }
    Mode getEmitterMode() const { return m_mode; }
    void setGravity(const Vec2& gravity) { m_gravity = gravity; }
    const Vec2& getGravity() const { return m_gravity; }
    void setSpeed(float speed) { m_speed = speed; }
    float getSpeed() const { return m_speed; }
    void setSpeedVar(float var) { m_speedVar = var; }
    float getSpeedVar() const { return m_speedVar; }
    void setSourcePosition(const Vec2& position) { m_sourcePosition = position; }
    const Vec2& getSourcePosition() const { return m_sourcePosition; }
    void setPosVar(const Vec2& var) { m_posVar = var; }
    const Vec2& getPosVar() const { return m_posVar; }
    void setPositionType(PositionType type) { m_positionType = type; }
    PositionType getPositionType() const { return m_positionType; }

    // --- rendering ---
    // Retained.
    void setTexture(Texture2D* texture);
    Texture2D* getTexture() const { return m_texture.get(); }
    void setBlendFunc(const BlendFunc& blend) { m_blendFunc = blend; }
    const BlendFunc& getBlendFunc() const { return m_blendFunc; }
    // Additive: SRC_ALPHA, ONE. Otherwise the alpha blend that fits the texture.
    void setBlendAdditive(bool additive);
    bool isBlendAdditive() const;
    // The property list this system came from ("" otherwise).
    const std::string& getPlistFile() const { return m_plistFile; }

    void onEnter() override;
    void onExit() override;
    void update(float dt) override;

private:
    void readTexture(const ValueMap& dictionary, const std::string& dirname);

    std::string m_plistFile;
    bool m_active = true;
    bool m_autoRemoveOnFinish = false;
    double m_elapsed = 0;
    double m_inactiveAt = -1;

    float m_duration = DURATION_INFINITY;
    float m_emissionRate = 0;
    int m_totalParticles = 0;
    float m_life = 0;
    float m_lifeVar = 0;

    float m_startSize = 0, m_startSizeVar = 0;
    float m_endSize = 0, m_endSizeVar = 0;
    Color4F m_startColor, m_startColorVar{0, 0, 0, 0};
    Color4F m_endColor, m_endColorVar{0, 0, 0, 0};
    float m_startSpin = 0, m_endSpin = 0;
    float m_angle = 0, m_angleVar = 0;

    Mode m_mode = Mode::GRAVITY;
    Vec2 m_gravity;
    float m_speed = 0, m_speedVar = 0;
    Vec2 m_sourcePosition;
    Vec2 m_posVar;
    PositionType m_positionType = PositionType::FREE;

    RefPtr<Texture2D> m_texture;
    BlendFunc m_blendFunc = BlendFunc::ALPHA_PREMULTIPLIED;
};

using ParticleSystemQuad = ParticleSystem;

} // namespace eng
