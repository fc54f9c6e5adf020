/*
 * Finds a picture by its name alone and decodes it from the folder on a miss, so a name already
 * held is returned whatever folder is given.
 */
#include "shell/PictureCache.h"

#include "platform/sys/TextConversion.h"

namespace qm::shell {

const Picture* PictureCache::lookup(const std::filesystem::path& folder, std::u16string_view name)
{
    if (const auto found = pictures_.find(name); found != pictures_.end())
        return found->second.get();
    auto picture = std::make_unique<Picture>();
    if (name.empty() || !picture->load(folder / sys::toUtf8(name)))
        return nullptr;
    return pictures_.emplace(std::u16string(name), std::move(picture)).first->second.get();
}

} // namespace qm::shell
