#pragma once
// The version of the platform the program runs on, which the installer extension checks before
// it lets an installation go on. Tests set QUORVEL_MONEY_PLATFORM_VERSION to play older platforms.

namespace qm::sys {

struct PlatformVersion {
    int majorVersion = 0;
    int minorVersion = 0;
    int buildNumber = 0;
    friend bool operator==(const PlatformVersion&, const PlatformVersion&) = default;
};

// The version this platform layer stands in for.
inline constexpr PlatformVersion ownPlatformVersion{4, 20, 0};

// QUORVEL_MONEY_PLATFORM_VERSION as "major.minor" or "major.minor.build" (for example "4.20" or
// "3.0.11000"), else ownPlatformVersion. A value not of that form is ignored.
PlatformVersion platformVersion();

} // namespace qm::sys
