/*
 * Writes a 44-byte header and then the samples in one block. Put32 and Put16 emit numbers lowest
 * byte first, whatever the machine's own order.
 */
#include "content/baker/WavFile.h"

#include <bit>
#include <fstream>
#include <stdexcept>

namespace kp::bake {
namespace {

void Put32(std::ofstream& out, std::uint32_t v) {
    char b[4] = {char(v & 0xFF), char((v >> 8) & 0xFF), char((v >> 16) & 0xFF), char((v >> 24) & 0xFF)};
    out.write(b, 4);
}
void Put16(std::ofstream& out, std::uint16_t v) {
    char b[2] = {char(v & 0xFF), char((v >> 8) & 0xFF)};
    out.write(b, 2);
}

}  // namespace

void WavFile::Write(const std::string& path, const std::vector<std::int16_t>& samples, int sampleRate, int channels) {
    std::ofstream out(path, std::ios::binary);
    if (!out) throw std::runtime_error("cannot write " + path);
    std::uint32_t dataBytes = std::uint32_t(samples.size() * 2);
    out.write("RIFF", 4);
    // The RIFF size leaves out the file's first 8 bytes: 100 mono samples give 200 data bytes, 236
    // here and a file of 244.
    Put32(out, 36 + dataBytes);
    out.write("WAVEfmt ", 8);
    Put32(out, 16);
    Put16(out, 1);  // PCM
    Put16(out, std::uint16_t(channels));
    Put32(out, std::uint32_t(sampleRate));
    // Bytes per second, 88200 for mono at 44100 Hz.
    Put32(out, std::uint32_t(sampleRate * channels * 2));
    Put16(out, std::uint16_t(channels * 2));
    Put16(out, 16);
    out.write("data", 4);
    Put32(out, dataBytes);
    // The samples are written as they lie in memory, so a big-endian build has to stop here.
    static_assert(std::endian::native == std::endian::little, "WAV samples are little-endian");
    out.write(reinterpret_cast<const char*>(samples.data()), std::streamsize(dataBytes));
    if (!out) throw std::runtime_error("failed writing " + path);
}

}  // namespace kp::bake
