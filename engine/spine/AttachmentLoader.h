#pragma once

#include <memory>
#include <string>

#include "engine/spine/SkeletonData.h"

namespace eng::spine {

class Atlas;

// Makes the attachments a skeleton document lists.
class AttachmentLoader {
public:
    virtual ~AttachmentLoader() = default;
    // Null to leave the attachment out.
    virtual std::unique_ptr<Attachment> newAttachment(const std::string& skin, const std::string& slot,
                                                      const std::string& name, const std::string& path);
};

// Marks whether the atlas lists each attachment's region; a missing region is kept (nothing is drawn).
class AtlasAttachmentLoader : public AttachmentLoader {
public:
    explicit AtlasAttachmentLoader(const Atlas* atlas) : m_atlas(atlas) {}
    std::unique_ptr<Attachment> newAttachment(const std::string& skin, const std::string& slot,
                                              const std::string& name, const std::string& path) override;

private:
    const Atlas* m_atlas;
};

} // namespace eng::spine
