/*
 * Builds a complete WAV image in a byte vector, then puts it on disk in one go. The Put helpers
 * append header fields and samples in file order, and ToPcm turns each float into a 16-bit value.
 * All sizes are computed from the frame count before the first byte is appended, so nothing is
 * patched afterwards.
 */
#include "tools/sfxgen/wav_writer.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <fstream>
#include <system_error>
#include <vector>

namespace Sfx {
namespace {

void PutU32(std::vector<uint8_t>& out, uint32_t v) {
    // Shifting emits the low byte first whatever the host byte order: 0x0102 goes out as 02 01 00
    // 00.
    for (int i = 0; i < 4; ++i) out.push_back(static_cast<uint8_t>(v >> (8 * i)));
}
void PutU16(std::vector<uint8_t>& out, uint32_t v) {
    for (int i = 0; i < 2; ++i) out.push_back(static_cast<uint8_t>(v >> (8 * i)));
}
void PutTag(std::vector<uint8_t>& out, const char* tag) { out.insert(out.end(), tag, tag + 4); }

int16_t ToPcm(float v) {
    const double clipped = std::clamp(static_cast<double>(v), -1.0, 1.0);
    // Scaling by 32767 keeps both ends symmetric: 1.0 gives 32767 and -1.0 gives -32767.
    return static_cast<int16_t>(std::lround(clipped * 32767.0));
}

}  // namespace

bool WriteWav(const std::filesystem::path& path, const Mix& mix, int channels, std::string& error) {
    if (channels != 1 && channels != 2) {
        error = "only mono and stereo are written";
        return false;
    }
    const uint32_t frames = static_cast<uint32_t>(mix.frames());
    const uint32_t blockAlign = static_cast<uint32_t>(channels) * 2;
    const uint32_t dataBytes = frames * blockAlign;
    std::vector<uint8_t> out;
    out.reserve(44 + dataBytes);
    PutTag(out, "RIFF");
    // Counts everything after these first 8 bytes; 100 stereo frames give 400 data bytes and 436
    // here.
    PutU32(out, 36 + dataBytes);
    PutTag(out, "WAVE");
    PutTag(out, "fmt ");
    PutU32(out, 16);
    PutU16(out, 1);   // PCM
    PutU16(out, static_cast<uint32_t>(channels));
    PutU32(out, RATE);
    PutU32(out, RATE * blockAlign);
    PutU16(out, blockAlign);
    PutU16(out, 16);
    PutTag(out, "data");
    PutU32(out, dataBytes);
    for (uint32_t i = 0; i < frames; ++i) {
        PutU16(out, static_cast<uint16_t>(ToPcm(mix.left[i])));
        if (channels == 2) PutU16(out, static_cast<uint16_t>(ToPcm(mix.right[i])));
    }

    std::error_code ec;
    std::filesystem::create_directories(path.parent_path(), ec);
    const std::filesystem::path temporary = path.string() + ".tmp";
    {
        std::ofstream file(temporary, std::ios::binary | std::ios::trunc);
        file.write(reinterpret_cast<const char*>(out.data()), static_cast<std::streamsize>(out.size()));
        // Pushes buffered bytes out so the check below also sees late write errors.
        file.flush();
        if (!file) {
            error = "cannot write " + temporary.string();
            std::filesystem::remove(temporary, ec);
            return false;
        }
    }
    std::filesystem::rename(temporary, path, ec);
    if (ec) {
        error = "cannot rename " + temporary.string() + " to " + path.string() + ": " + ec.message();
        // Reuses ec, so the message has to be built first.
        std::filesystem::remove(temporary, ec);
        return false;
    }
    return true;
}

}  // namespace Sfx
