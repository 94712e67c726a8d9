#include "engine/audio/WavReader.h"

#include <algorithm>
#include <bit>
#include <cmath>
#include <fstream>
#include <optional>
#include <string_view>
#include <vector>

#include "engine/core/Log.h"

namespace kp {
namespace {

constexpr std::uint16_t kFormatPcm = 1;
constexpr std::uint16_t kFormatExtensible = 0xFFFE;
constexpr std::uint32_t kMaxSampleRate = 384000;

// Bounds-checked little-endian reads over the file bytes.
class ByteReader {
public:
    explicit ByteReader(std::span<const std::uint8_t> bytes) : bytes_(bytes) {}
    bool Has(std::size_t at, std::size_t count) const { return at <= bytes_.size() && count <= bytes_.size() - at; }
    std::uint16_t U16(std::size_t at) const { return static_cast<std::uint16_t>(bytes_[at] | (bytes_[at + 1] << 8)); }
    std::uint32_t U32(std::size_t at) const {
        return static_cast<std::uint32_t>(bytes_[at]) | (static_cast<std::uint32_t>(bytes_[at + 1]) << 8) |
               (static_cast<std::uint32_t>(bytes_[at + 2]) << 16) | (static_cast<std::uint32_t>(bytes_[at + 3]) << 24);
    }
    bool Tag(std::size_t at, std::string_view tag) const {
        return Has(at, 4) && std::string_view(reinterpret_cast<const char*>(bytes_.data() + at), 4) == tag;
    }
    std::size_t size() const { return bytes_.size(); }

private:
    std::span<const std::uint8_t> bytes_;
};

struct Format {
    std::uint16_t channels = 0;
    std::uint32_t sampleRate = 0;
    std::uint16_t blockAlign = 0;
};

struct Chunk {
    std::size_t body = 0;  // offset of the chunk's data
    std::size_t size = 0;
};

ClipPtr Reject(const std::string& name, std::string_view why) {
    Debug::Log("wav " + name + ": " + std::string(why));
    return nullptr;
}

// Reads the fmt chunk; the reason for a refusal goes into `why`.
std::optional<Format> ReadFormat(const ByteReader& in, Chunk chunk, std::string& why) {
    if (chunk.size < 16) {
        why = "fmt chunk too short";
        return std::nullopt;
    }
    std::uint16_t tag = in.U16(chunk.body);
    if (tag == kFormatExtensible) {
        // The sub-format GUID starts with the plain format tag.
        if (chunk.size < 40 || in.U16(chunk.body + 24) != kFormatPcm) {
            why = "extensible format is not PCM";
            return std::nullopt;
        }
        tag = kFormatPcm;
    }
    Format f{in.U16(chunk.body + 2), in.U32(chunk.body + 4), in.U16(chunk.body + 12)};
    std::uint16_t bits = in.U16(chunk.body + 14);
    if (tag != kFormatPcm)
        why = "not PCM (format " + std::to_string(tag) + ")";
    else if (bits != 16)
        why = "not 16-bit (" + std::to_string(bits) + " bits)";
    else if (f.channels != 1 && f.channels != 2)
        why = "unsupported channel count " + std::to_string(f.channels);
    else if (f.sampleRate == 0 || f.sampleRate > kMaxSampleRate)
        why = "invalid sample rate " + std::to_string(f.sampleRate);
    else if (f.blockAlign != f.channels * 2)
        why = "block align does not match channels";
    if (!why.empty()) return std::nullopt;
    return f;
}

std::vector<std::int16_t> ConvertSamples(const ByteReader& in, Chunk data) {
    std::vector<std::int16_t> samples(data.size / 2);
    for (std::size_t i = 0; i < samples.size(); ++i) samples[i] = static_cast<std::int16_t>(in.U16(data.body + i * 2));
    return samples;
}

struct Layout {
    Format format;
    Chunk data;
};

// Walks the chunks of `head`, the first bytes of a file of `fileSize` bytes, up to the data
// chunk; chunk sizes are checked against the whole file. `needMore` says the head ended
// before the data chunk's header (read more of the file and try again).
std::optional<Layout> ReadLayout(const ByteReader& in, std::uint64_t fileSize, const std::string& name,
                                 bool& needMore) {
    needMore = false;
    if (!in.Tag(0, "RIFF") || !in.Tag(8, "WAVE")) {
        Reject(name, "not a RIFF/WAVE file");
        return std::nullopt;
    }
    std::optional<Format> format;
    std::optional<Chunk> data;
    // Walk the chunks; the RIFF size field is often wrong in the wild, so the file's end bounds the walk.
    std::uint64_t at = 12;
    for (; at + 8 <= fileSize && !data;) {
        if (!in.Has(static_cast<std::size_t>(at), 8)) {
            needMore = true;
            return std::nullopt;
        }
        Chunk chunk{static_cast<std::size_t>(at) + 8, in.U32(static_cast<std::size_t>(at) + 4)};
        if (chunk.size > fileSize - chunk.body) {
            Reject(name, "truncated chunk");
            return std::nullopt;
        }
        if (in.Tag(static_cast<std::size_t>(at), "fmt ")) {
            if (!in.Has(chunk.body, chunk.size)) {
                needMore = true;
                return std::nullopt;
            }
            std::string why;
            format = ReadFormat(in, chunk, why);
            if (!format) {
                Reject(name, why);
                return std::nullopt;
            }
        } else if (in.Tag(static_cast<std::size_t>(at), "data")) {
            if (!format) {
                Reject(name, "data chunk before fmt chunk");
                return std::nullopt;
            }
            data = chunk;
        }
        at = chunk.body + chunk.size + (chunk.size & 1);  // chunks are padded to even sizes
    }
    const char* why = !format                                ? "no fmt chunk"
                      : !data                                ? "no data chunk"
                      : data->size == 0                      ? "no samples"
                      : data->size % format->blockAlign != 0 ? "data is not a whole number of frames"
                                                             : nullptr;
    if (why) {
        Reject(name, why);
        return std::nullopt;
    }
    return Layout{*format, *data};
}

// Reads up to `count` bytes from the start of the file; false when it cannot be read.
bool ReadStart(const std::filesystem::path& path, std::size_t count, std::vector<std::uint8_t>& bytes) {
    std::ifstream file(path, std::ios::binary);
    bytes.resize(count);
    return file && file.read(reinterpret_cast<char*>(bytes.data()), static_cast<std::streamsize>(count));
}

}  // namespace

ClipPtr WavReader::Parse(std::span<const std::uint8_t> bytes, std::string name) {
    ByteReader in(bytes);
    bool needMore = false;
    std::optional<Layout> layout = ReadLayout(in, bytes.size(), name, needMore);
    if (needMore) return Reject(name, "truncated chunk");
    if (!layout) return nullptr;
    return AudioClip::FromPcm16(std::move(name), ConvertSamples(in, layout->data), layout->format.channels,
                                static_cast<int>(layout->format.sampleRate));
}

namespace {

// The samples of a data chunk read straight into place: the file holds 16-bit little-endian
// samples, as this machine does, so there is no copy of the bytes to convert from.
std::optional<std::vector<std::int16_t>> ReadSamples(const std::filesystem::path& path, Chunk data) {
    static_assert(std::endian::native == std::endian::little, "samples are read as they lie in the file");
    std::ifstream file(path, std::ios::binary);
    std::vector<std::int16_t> samples(data.size / 2);
    if (!file.seekg(static_cast<std::streamoff>(data.body)) ||
        !file.read(reinterpret_cast<char*>(samples.data()), static_cast<std::streamsize>(samples.size() * 2)))
        return std::nullopt;
    return samples;
}

}  // namespace

ClipPtr WavReader::Load(const std::filesystem::path& path, std::string name, double streamLongerThan) {
    std::error_code ec;
    std::uintmax_t size = std::filesystem::file_size(path, ec);
    if (ec) return Reject(name, "cannot open " + path.filename().string());
    if (size > kMaxFileBytes) return Reject(name, "file too large");
    // A baked file's header is 44 bytes; a few kilobytes cover any ordinary chunk list.
    constexpr std::size_t kHead = 4096;
    std::vector<std::uint8_t> bytes;
    if (!ReadStart(path, static_cast<std::size_t>(std::min<std::uintmax_t>(size, kHead)), bytes))
        return Reject(name, "cannot read " + path.filename().string());
    bool needMore = false;
    std::optional<Layout> layout = ReadLayout(ByteReader(bytes), size, name, needMore);
    if (!layout && !needMore) return nullptr;
    if (!layout) {  // a chunk list longer than the head: the whole file, as it is
        if (!ReadStart(path, static_cast<std::size_t>(size), bytes))
            return Reject(name, "cannot read " + path.filename().string());
        return Parse(bytes, std::move(name));
    }
    const Format& f = layout->format;
    const auto frames = static_cast<std::int64_t>(layout->data.size / f.blockAlign);
    if (static_cast<double>(frames) / f.sampleRate > streamLongerThan)
        return AudioClip::Streamed(std::move(name), path, layout->data.body, frames, f.channels,
                                   static_cast<int>(f.sampleRate));
    std::optional<std::vector<std::int16_t>> samples = ReadSamples(path, layout->data);
    if (!samples) return Reject(name, "cannot read " + path.filename().string());
    return AudioClip::FromPcm16(std::move(name), std::move(*samples), f.channels, static_cast<int>(f.sampleRate));
}

}  // namespace kp
