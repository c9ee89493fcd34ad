#pragma once

#include <string>

namespace eng::spine {

class Atlas;
class AttachmentLoader;
class SkeletonData;

// Reads the skeleton project document (engine/spine/FORMAT.md). Positions and lengths are
// multiplied by the scale. Attachments come from the loader (plain ones without a loader).
class SkeletonReader {
public:
    explicit SkeletonReader(float scale = 1, AttachmentLoader* loader = nullptr);
    virtual ~SkeletonReader() = default;

    void setScale(float scale) { m_scale = scale; }
    float getScale() const { return m_scale; }
    void setAttachmentLoader(AttachmentLoader* loader) { m_loader = loader; }

    // Null on failure; getError() tells why. The caller deletes the result.
    SkeletonData* readSkeletonDataFile(const std::string& path);
    // As readSkeletonDataFile, with the file's text read already.
    SkeletonData* readSkeletonDataFile(const std::string& path, const std::string& text);
    SkeletonData* readSkeletonData(const std::string& text, const std::string& name = "");
    const std::string& getError() const { return m_error; }

private:
    float m_scale;
    AttachmentLoader* m_loader;
    std::string m_error;
};

// The ".json" reader.
class JsonReader : public SkeletonReader {
public:
    explicit JsonReader(float scale = 1, AttachmentLoader* loader = nullptr) : SkeletonReader(scale, loader) {}
    explicit JsonReader(AttachmentLoader* loader, float scale = 1) : SkeletonReader(scale, loader) {}
};

// The ".skel" reader: the project keeps the same document under that name.
class BinaryReader : public SkeletonReader {
public:
    explicit BinaryReader(float scale = 1, AttachmentLoader* loader = nullptr) : SkeletonReader(scale, loader) {}
    explicit BinaryReader(AttachmentLoader* loader, float scale = 1) : SkeletonReader(scale, loader) {}
};

} // namespace eng::spine
