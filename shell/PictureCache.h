#pragma once
// The decoded picture files of the run, by file name. A picture is decoded on its first request
// and kept until the cache goes; a file that fails to load is not remembered, so the next request
// tries it again (it may have appeared meanwhile).

#include "shell/Picture.h"

#include <filesystem>
#include <map>
#include <memory>
#include <string>
#include <string_view>

namespace qm::shell {

class PictureCache {
public:
    // The picture of file name in folder; null when it cannot be loaded. The picture stays valid
    // as long as the cache.
    const Picture* lookup(const std::filesystem::path& folder, std::u16string_view name);

private:
    std::map<std::u16string, std::unique_ptr<Picture>, std::less<>> pictures_;
};

} // namespace qm::shell
