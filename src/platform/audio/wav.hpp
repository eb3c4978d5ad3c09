#pragma once
// WAV files of the mixer's output, for listening to a run of the game or a single sound.
#include <cstdint>
#include <string>
#include <vector>

namespace tav {

// Writes interleaved stereo 16-bit 44.1 kHz PCM WAV, whole or not at all. False when the file cannot be written.
bool write_wav(const std::string& path, const std::vector<std::int16_t>& stereo);

struct WavInfo {
    int channels = 0;
    int sample_rate = 0;
    int bits = 0;
    std::vector<std::int16_t> samples;   // interleaved
};
// Reads a 16-bit PCM WAV file; false when it is not one.
bool read_wav(const std::string& path, WavInfo& info);

// The same, in memory.
std::vector<unsigned char> encode_wav(const std::vector<std::int16_t>& stereo);
bool decode_wav(const std::vector<unsigned char>& bytes, WavInfo& info);

}  // namespace tav
