#pragma once
// Test helpers that change the process environment (variables, the time zone) or make a scratch
// folder (TemporaryFolder), and put everything back when they go out of scope, so that no test
// reads or writes the user's own settings or files.

#include "platform/testing/TemporaryFolder.h"

#include <cstdlib>
#include <ctime>
#include <map>
#include <optional>
#include <string>

namespace qm::testing {

class ScopedEnvironment {
public:
    ScopedEnvironment() = default;
    ScopedEnvironment(const ScopedEnvironment&) = delete;
    ScopedEnvironment& operator=(const ScopedEnvironment&) = delete;
    ~ScopedEnvironment() { restore(); }

    void set(const std::string& name, const std::string& value)
    {
        remember(name);
        setenv(name.c_str(), value.c_str(), 1);
    }
    void unset(const std::string& name)
    {
        remember(name);
        unsetenv(name.c_str());
    }

    // Puts back every variable as it was before the first set or unset.
    void restore()
    {
        for (const auto& [name, value] : saved_) {
            if (value)
                setenv(name.c_str(), value->c_str(), 1);
            else
                unsetenv(name.c_str());
        }
        saved_.clear();
    }

private:
    void remember(const std::string& name)
    {
        if (saved_.contains(name))
            return;
        const char* value = std::getenv(name.c_str());
        saved_[name] = value ? std::optional<std::string>(value) : std::nullopt;
    }

    std::map<std::string, std::optional<std::string>> saved_;
};

// Sets TZ and makes the C library load the zone; the old zone is back afterwards.
class ScopedTimeZone {
public:
    explicit ScopedTimeZone(const std::string& zone)
    {
        environment_.set("TZ", zone);
        tzset();
    }
    ~ScopedTimeZone()
    {
        environment_.restore();
        tzset();
    }

private:
    ScopedEnvironment environment_;
};

} // namespace qm::testing
