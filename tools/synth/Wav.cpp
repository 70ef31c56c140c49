/*
 * Turns float samples into a complete PCM WAV image in memory and can save it to disk. EncodeWav
 * appends the 44-byte header and then the samples to one byte vector through the Put helpers, so
 * the order of those calls is the file layout. WriteWav encodes first, then opens the file and
 * reports stream failures through its error string.
 */
#include "tools/synth/Wav.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <fstream>

namespace synth {

namespace {
// Low byte first, as RIFF requires, whatever the host's byte order: 0x1234 is appended as 34 12.
void Put16(std::vector<unsigned char>& out, std::uint16_t v) {
    out.push_back(static_cast<unsigned char>(v & 0xFF));
    out.push_back(static_cast<unsigned char>(v >> 8));
}
void Put32(std::vector<unsigned char>& out, std::uint32_t v) {
    Put16(out, static_cast<std::uint16_t>(v & 0xFFFF));
    Put16(out, static_cast<std::uint16_t>(v >> 16));
}
void PutTag(std::vector<unsigned char>& out, const char* tag) {
    for (int i = 0; i < 4; ++i) out.push_back(static_cast<unsigned char>(tag[i]));
}
}  // namespace

std::vector<unsigned char> EncodeWav(const std::vector<float>& interleaved, int channelCount, int sampleRate) {
    auto dataBytes = static_cast<std::uint32_t>(interleaved.size() * 2);
    std::vector<unsigned char> out;
    out.reserve(44 + static_cast<std::size_t>(dataBytes));
    PutTag(out, "RIFF");
    // The RIFF size leaves out its own tag and size field: 44 - 8 = 36, plus the samples.
    Put32(out, 36 + dataBytes);
    PutTag(out, "WAVE");
    PutTag(out, "fmt ");
    Put32(out, 16);
    Put16(out, 1);  // PCM
    Put16(out, static_cast<std::uint16_t>(channelCount));
    Put32(out, static_cast<std::uint32_t>(sampleRate));
    // Bytes per second: 44100 Hz stereo gives 44100 * 2 * 2 = 176400.
    Put32(out, static_cast<std::uint32_t>(sampleRate * channelCount * 2));
    Put16(out, static_cast<std::uint16_t>(channelCount * 2));
    Put16(out, 16);
    PutTag(out, "data");
    Put32(out, dataBytes);
    for (float sample : interleaved) {
        float clamped = std::clamp(sample, -1.0f, 1.0f);
        // Scaling by 32767 keeps both ends within 16 bits: 1.0 becomes 32767 and -1.0 becomes
        // -32767.
        auto value = static_cast<std::int16_t>(std::lround(clamped * 32767.0f));
        Put16(out, static_cast<std::uint16_t>(value));
    }
    return out;
}

bool WriteWav(const std::filesystem::path& file, const std::vector<float>& interleaved, int channelCount,
              int sampleRate, std::string& error) {
    std::vector<unsigned char> bytes = EncodeWav(interleaved, channelCount, sampleRate);
    // Binary mode prevents newline translation, which would corrupt samples containing the byte
    // 0x0A on Windows.
    std::ofstream out(file, std::ios::binary | std::ios::trunc);
    if (!out) {
        error = file.generic_string() + ": cannot open for writing";
        return false;
    }
    out.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
    if (!out) {
        error = file.generic_string() + ": write failed";
        return false;
    }
    return true;
}

}  // namespace synth
