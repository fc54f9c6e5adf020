#pragma once
// What the object-store tests share: a private temporary folder that is removed afterwards, a
// quick way to build records and to list a database's ids in enumeration order.

#include "platform/objectstore/ObjectStore.h"
#include "tests/support/TestEnvironment.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <initializer_list>
#include <iterator>
#include <string>
#include <sys/stat.h>
#include <vector>

namespace qm::objectstore::testing {

using TempFolder = ::qm::testing::TemporaryFolder;

inline Record makeRecord(std::initializer_list<Property> properties)
{
    Record record;
    for (const auto& p : properties)
        record.add(p.id, p.value);
    return record;
}

// The ids of the database's records, in the order seekFirst/seekNext give them.
inline std::vector<RecordId> enumerate(Database& db)
{
    std::vector<RecordId> ids;
    for (RecordId id = db.seekFirst(); id != 0; id = db.seekNext())
        ids.push_back(id);
    return ids;
}

inline std::unique_ptr<Volume> openVolume(const std::filesystem::path& folder)
{
    auto result = Volume::open(folder);
    EXPECT_TRUE(result.volume) << result.message;
    return std::move(result.volume);
}

inline std::string fileBytes(const std::filesystem::path& path)
{
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), {}};
}

// The permission bits of the file or folder at path.
inline unsigned modeOf(const std::filesystem::path& path)
{
    struct stat st {};
    EXPECT_EQ(stat(path.c_str(), &st), 0) << path;
    return st.st_mode & 07777;
}

} // namespace qm::objectstore::testing
