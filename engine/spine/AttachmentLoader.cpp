/*
 * Builds attachments from a name and path; the atlas variant takes the base result and then
 * records whether the atlas lists its region.
 */
#include "engine/spine/AttachmentLoader.h"

#include "engine/spine/Atlas.h"

namespace eng::spine {

std::unique_ptr<Attachment> AttachmentLoader::newAttachment(const std::string&, const std::string&,
                                                            const std::string& name, const std::string& path)
{
    return std::make_unique<Attachment>(name, path.empty() ? name : path);
}

std::unique_ptr<Attachment> AtlasAttachmentLoader::newAttachment(const std::string& skin, const std::string& slot,
                                                                 const std::string& name, const std::string& path)
{
    std::unique_ptr<Attachment> attachment = AttachmentLoader::newAttachment(skin, slot, name, path);
    // Asks with the attachment's own path, as the argument may be empty; without an atlas the
    // answer is false.
    attachment->setHasRegion(m_atlas && m_atlas->hasRegion(attachment->getPath()));
    return attachment;
}

} // namespace eng::spine
