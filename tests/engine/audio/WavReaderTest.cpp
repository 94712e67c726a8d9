/*
 * Checks WavReader on WAV files built in memory, where one detail at a time can be made wrong.
 * WavSpec describes the file, and MakeWav joins the chunks from FmtChunk and DataChunk under a
 * RIFF header; the defaults give a valid mono 16-bit file. Good files must parse without a log
 * line, and bad ones must give null.
 */
#include "engine/audio/WavReader.h"

#include <gtest/gtest.h>

#include <cstring>
#include <functional>

#include "AudioTestSupport.h"

namespace kp {
namespace {

using Bytes = std::vector<std::uint8_t>;

// WAV numbers are little-endian, so the low byte goes first.
void Put16(Bytes& b, std::uint16_t v) {
    b.push_back(v & 0xFF);
    b.push_back(v >> 8);
}
void Put32(Bytes& b, std::uint32_t v) {
    for (int i = 0; i < 4; ++i) b.push_back((v >> (8 * i)) & 0xFF);
}
// Copies exactly four characters, so shorter names need their padding space, as in "fmt ".
void PutTag(Bytes& b, const char* tag) {
    for (int i = 0; i < 4; ++i) b.push_back(static_cast<std::uint8_t>(tag[i]));
}

// The defaults are valid, so a test sets only the fields it wants to differ. The delta fields
// spoil a header value while the bytes themselves stay as they are.
struct WavSpec {
    std::uint16_t format = 1;
    std::uint16_t channels = 1;
    std::uint32_t rate = 22050;
    std::uint16_t bits = 16;
    int blockAlignDelta = 0;
    std::uint32_t fmtSize = 16;
    std::vector<std::int16_t> samples{-32768, 0, 16384, 32767};
    bool writeFmt = true;
    bool writeData = true;
    bool dataFirst = false;
    std::uint32_t dataSizeDelta = 0;   // added to the true size in the header
    int extraDataBytes = 0;            // bytes of sample data beyond the samples
    bool listChunkBeforeData = false;  // an odd-sized chunk, so the walk must honour padding
};

Bytes FmtChunk(const WavSpec& s) {
    Bytes b;
    PutTag(b, "fmt ");
    Put32(b, s.fmtSize);
    Bytes body;
    Put16(body, s.format);
    Put16(body, s.channels);
    Put32(body, s.rate);
    Put32(body, s.rate * s.channels * (s.bits / 8));
    Put16(body, static_cast<std::uint16_t>(s.channels * (s.bits / 8) + s.blockAlignDelta));
    Put16(body, s.bits);
    // The 8 bytes of extension size, valid bits and mask plus the 16-byte GUID bring the 16-byte
    // body to 40, so this format needs fmtSize = 40. All but the first two bytes of the GUID stay
    // zero.
    if (s.format == 0xFFFE) {
        Put16(body, 22);      // extension size
        Put16(body, s.bits);  // valid bits
        Put32(body, 0);       // channel mask
        Put16(body, 1);       // sub-format: PCM, then the rest of the GUID
        body.resize(body.size() + 14, 0);
    }
    // Cuts or pads the body to the size the header states: 14 drops the bits field, so the chunk
    // is short but consistent.
    body.resize(s.fmtSize, 0);
    b.insert(b.end(), body.begin(), body.end());
    return b;
}

Bytes DataChunk(const WavSpec& s) {
    Bytes b;
    PutTag(b, "data");
    auto size = static_cast<std::uint32_t>(s.samples.size() * 2 + s.extraDataBytes);
    // Unsigned addition may wrap: 8 bytes of samples plus 0xFFFFFFF0 gives 0xFFFFFFF8, a size that
    // overflows 32 bits as soon as an offset is added to it.
    Put32(b, size + s.dataSizeDelta);
    for (std::int16_t v : s.samples) Put16(b, static_cast<std::uint16_t>(v));
    // The extra bytes are counted in the size above, so one extra byte gives an honest chunk of 9
    // bytes that ends in half a frame.
    b.resize(b.size() + s.extraDataBytes, 0);
    return b;
}

Bytes MakeWav(const WavSpec& s) {
    Bytes body;
    body.reserve(256);  // GCC 12 at -O3 misreads the first insert into an empty vector as an overflow
    PutTag(body, "WAVE");
    auto append = [&body](const Bytes& c) { body.insert(body.end(), c.begin(), c.end()); };
    if (s.dataFirst && s.writeData) append(DataChunk(s));
    if (s.writeFmt) append(FmtChunk(s));
    if (s.listChunkBeforeData) {
        Bytes list;
        PutTag(list, "LIST");
        // States 3 bytes but is followed by 4, since chunks are padded to even length. A walk that
        // ignored the padding would look for the next header one byte early.
        Put32(list, 3);
        list.insert(list.end(), {'a', 'b', 'c', 0});
        append(list);
    }
    if (!s.dataFirst && s.writeData) append(DataChunk(s));
    Bytes file;
    PutTag(file, "RIFF");
    // Covers the WAVE tag and the chunks but not these first 8 bytes: the default file has 52
    // bytes and states 44.
    Put32(file, static_cast<std::uint32_t>(body.size()));
    file.insert(file.end(), body.begin(), body.end());
    return file;
}

TEST(WavReader, ReadsMonoAndStereoPcm) {
    audiotest::LogCounter log;
    // Samples are scaled by 1 / 32768, so -32768 reads as -1 and 16384 as 0.5.
    ClipPtr mono = WavReader::Parse(MakeWav({.listChunkBeforeData = true}), "mono");
    ASSERT_TRUE(mono);
    EXPECT_EQ(mono->name(), "mono");
    EXPECT_EQ(mono->channels(), 1);
    EXPECT_EQ(mono->sampleRate(), 22050);
    EXPECT_EQ(mono->frames(), 4);
    EXPECT_DOUBLE_EQ(mono->length(), 4.0 / 22050);
    EXPECT_FLOAT_EQ(mono->At(0, 0), -1.0f);
    EXPECT_FLOAT_EQ(mono->At(1, 0), 0.0f);
    EXPECT_FLOAT_EQ(mono->At(2, 0), 0.5f);

    // The same four samples now make two frames, (-32768, 0) and (16384, 32767), so frame 1 starts
    // with 0.5.
    ClipPtr stereo = WavReader::Parse(MakeWav({.format = 0xFFFE, .channels = 2, .rate = 44100, .fmtSize = 40}), "st");
    ASSERT_TRUE(stereo);
    EXPECT_EQ(stereo->channels(), 2);
    EXPECT_EQ(stereo->frames(), 2);
    EXPECT_FLOAT_EQ(stereo->At(1, 0), 0.5f);
    EXPECT_TRUE(log.lines.empty());
}

TEST(WavReader, RejectsMalformedHeadersWithOneLogLine) {
    struct Case {
        const char* what;
        std::function<Bytes()> make;
    };
    // Each case departs from a valid file in one respect, so its rejection can be put down to that
    // respect. Where the frame size changes, the samples are chosen to fill whole frames.
    const std::vector<Case> cases = {
        {"empty file", [] { return Bytes{}; }},
        {"RIFF header only",
         [] {
             Bytes b = MakeWav({});
             b.resize(8);
             return b;
         }},
        {"not RIFF",
         [] {
             Bytes b = MakeWav({});
             std::memcpy(b.data(), "RIFX", 4);
             return b;
         }},
        {"not WAVE",
         [] {
             Bytes b = MakeWav({});
             std::memcpy(b.data() + 8, "AVI ", 4);
             return b;
         }},
        {"float format", [] { return MakeWav({.format = 3}); }},
        {"extensible non-PCM",
         [] {
             Bytes b = MakeWav({.format = 0xFFFE, .fmtSize = 40});
             // Skips 12 bytes of RIFF header and 8 of chunk header, then 24 into the fmt body, to
             // where the sub-format starts; 3 stands for float samples there.
             b[12 + 8 + 24] = 3;
             return b;
         }},
        {"8-bit",
         [] {
             return MakeWav({.bits = 8, .samples = {0, 0}});
         }},
        {"three channels",
         [] {
             // Three samples make one whole frame, so only the channel count is at fault.
             return MakeWav({.channels = 3, .samples = {0, 0, 0}});
         }},
        {"zero rate", [] { return MakeWav({.rate = 0}); }},
        {"block align mismatch", [] { return MakeWav({.blockAlignDelta = 2}); }},
        {"short fmt chunk", [] { return MakeWav({.fmtSize = 14}); }},
        {"data before fmt", [] { return MakeWav({.dataFirst = true}); }},
        {"no fmt chunk", [] { return MakeWav({.writeFmt = false}); }},
        {"no data chunk", [] { return MakeWav({.writeData = false}); }},
        {"data size past the end", [] { return MakeWav({.dataSizeDelta = 2}); }},
        {"data size near 4 GiB", [] { return MakeWav({.dataSizeDelta = 0xFFFFFFF0u}); }},
        {"half a frame of data", [] { return MakeWav({.extraDataBytes = 1}); }},
        {"no samples", [] { return MakeWav({.samples = {}}); }},
    };
    for (const Case& c : cases) {
        // A new counter per case, so that exactly one line is required from each file and not just
        // in total.
        audiotest::LogCounter log;
        EXPECT_EQ(WavReader::Parse(c.make(), "bad"), nullptr) << c.what;
        EXPECT_EQ(log.Count("wav bad:"), 1) << c.what;
    }
}

TEST(WavReader, EveryTruncationIsRejected) {
    // Stereo with the padded LIST chunk, 64 bytes long, so the cuts from 0 to 63 bytes fall inside
    // each header, the padding and the samples.
    const Bytes whole = MakeWav({.channels = 2, .listChunkBeforeData = true});
    // Only captures the log lines here; their number is not checked.
    audiotest::LogCounter log;
    for (std::size_t n = 0; n < whole.size(); ++n) {
        Bytes cut(whole.begin(), whole.begin() + static_cast<std::ptrdiff_t>(n));
        EXPECT_EQ(WavReader::Parse(cut, "cut"), nullptr) << n << " bytes";
    }
}

TEST(WavReader, MissingFileIsNullAndLogged) {
    audiotest::LogCounter log;
    EXPECT_EQ(WavReader::Load("no/such/file.wav", "gone"), nullptr);
    EXPECT_EQ(log.Count("wav gone:"), 1);
}

}  // namespace
}  // namespace kp
