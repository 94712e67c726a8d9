// baker: the cache key of a bake (manifest text, baker version, what was asked for).
#pragma once
#include <string>

namespace kp::bake {

class BakeStamp {
public:
    // Raised whenever the same manifest would bake different files.
    static constexpr const char* kBakerVersion = "4";

    static std::string For(const std::string& manifestText, const std::string& mode);
    // The stamp stored in the folder, or empty.
    static std::string Read(const std::string& outDir);
    static void Write(const std::string& outDir, const std::string& stamp);
};

}  // namespace kp::bake
