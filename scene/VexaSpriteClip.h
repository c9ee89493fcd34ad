#pragma once

#include <map>
#include <string>

#include "engine/2d/Sprite.h"

namespace eng {
class EventCustom;
class EventListenerCustom;
class Texture2D;
} // namespace eng

// A sprite cut by the alpha of a mask picture stretched over it, in one draw. Programs are
// shared through the engine's program cache, one per mask file and picture kind.
class VexaSpriteClip : public eng::Sprite {
public:
    static const char* const kClipFragmentShader;

    // Null when the picture cannot be loaded.
    static VexaSpriteClip* create(const char* picture, const char* mask);
    ~VexaSpriteClip() override;

    void setStencil(const char* mask, bool rebuild);
    using eng::Sprite::initWithTexture;
    bool initWithTexture(eng::Texture2D* texture, const eng::Rect& rect, bool rotated) override;
    void initProgram();
    void listenToBackground(eng::EventCustom* event);
    void listenToForeground(eng::EventCustom* event);
    // Drops every program this class put into the program cache (the map keeps its keys).
    static void ReleaseAllSaveProgram();

    std::string ProgramKey() const;
    int IsPng() const { return m_iIsPng; }
    eng::Texture2D* GetMaskTexture() const { return m_pMaskTexture; }
    const std::string& GetMaskFile() const { return m_strMaskFile; }

    static std::map<std::string, bool> m_s_mapSaveProgram;

private:
    void registerListeners();

    int m_iIsPng = 0;
    eng::Texture2D* m_pMaskTexture = nullptr;
    std::string m_strMaskFile;
    eng::EventListenerCustom* m_pBackgroundListener = nullptr;
    eng::EventListenerCustom* m_pForegroundListener = nullptr;
};
