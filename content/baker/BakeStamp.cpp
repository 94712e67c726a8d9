/*
 * Fingerprints a bake's inputs as one line and stores it in the output folder. A bake is skipped
 * when the stored line equals a newly computed one, so it is written last, after the outputs.
 */
#include "content/baker/BakeStamp.h"

#include <cstdint>
#include <cstdio>
#include <fstream>
#include <sstream>
#include <stdexcept>

namespace kp::bake {
namespace {

std::uint64_t Fnv1a(const std::string& text) {
    std::uint64_t h = 1469598103934665603ull;
    // Unsigned bytes keep the hash the same whether or not plain char is signed.
    for (unsigned char c : text) h = (h ^ c) * 1099511628211ull;
    return h;
}

}  // namespace

std::string BakeStamp::For(const std::string& manifestText, const std::string& mode) {
    char hex[17];
    std::snprintf(hex, sizeof hex, "%016llx", static_cast<unsigned long long>(Fnv1a(manifestText)));
    return std::string("kidplay-bake ") + kBakerVersion + " " + mode + " " + hex;
}

std::string BakeStamp::Read(const std::string& outDir) {
    std::ifstream in(outDir + "/stamp");
    std::string line;
    // A missing file leaves the line empty, which matches no computed stamp.
    std::getline(in, line);
    return line;
}

void BakeStamp::Write(const std::string& outDir, const std::string& stamp) {
    std::ofstream out(outDir + "/stamp", std::ios::trunc);
    out << stamp << "\n";
    if (!out) throw std::runtime_error("cannot write " + outDir + "/stamp");
}

}  // namespace kp::bake
