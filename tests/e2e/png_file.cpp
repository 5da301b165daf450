/*
 * Builds a complete PNG in memory and writes it out in one go, without a compression library.
 * Pixels become rows of bytes in savePng, storedZlib wraps these in a zlib stream, and putChunk
 * frames each part with its length and checksum. The header chunk must come first and the empty
 * end chunk last.
 */
#include "png_file.h"

#include <array>
#include <cstdint>
#include <cstdio>

namespace {

using Bytes = std::vector<std::uint8_t>;

std::uint32_t crc32(const std::uint8_t* data, std::size_t length, std::uint32_t crc = 0) {
    static const std::array<std::uint32_t, 256> table = [] {
        std::array<std::uint32_t, 256> t{};
        for (std::uint32_t n = 0; n < 256; ++n) {
            std::uint32_t c = n;
            for (int k = 0; k < 8; ++k) c = (c & 1) ? 0xEDB88320u ^ (c >> 1) : c >> 1;
            t[n] = c;
        }
        return t;
    }();
    // Inverted on entry and again on return, so an earlier result passed as `crc` continues that
    // checksum over further bytes.
    crc = ~crc;
    for (std::size_t i = 0; i < length; ++i) crc = table[(crc ^ data[i]) & 0xFF] ^ (crc >> 8);
    return ~crc;
}

void putBigEndian(Bytes& out, std::uint32_t value) {
    for (int shift = 24; shift >= 0; shift -= 8) out.push_back(static_cast<std::uint8_t>(value >> shift));
}

void putChunk(Bytes& out, const char type[4], const Bytes& body) {
    putBigEndian(out, static_cast<std::uint32_t>(body.size()));
    const std::size_t typeAt = out.size();
    out.insert(out.end(), type, type + 4);
    out.insert(out.end(), body.begin(), body.end());
    // The checksum covers the four type bytes and the body but not the length, hence the start at
    // typeAt.
    putBigEndian(out, crc32(out.data() + typeAt, body.size() + 4));
}

// A zlib stream of "stored" deflate blocks: the bytes as they are, with the
// block lengths and the Adler-32 check that readers verify.
Bytes storedZlib(const Bytes& raw) {
    Bytes out = {0x78, 0x01};
    std::uint32_t a = 1;
    std::uint32_t b = 0;
    // Reducing at each step keeps both sums below 65521, so they fit the two 16-bit halves joined
    // at the end.
    for (std::uint8_t byte : raw) {
        a = (a + byte) % 65521;
        b = (b + a) % 65521;
    }
    std::size_t at = 0;
    do {
        // A block's length field has 16 bits: 70000 bytes become a block of 65535 and a last one
        // of 4465. Empty input still gets one final block, as the loop tests at its end.
        const std::size_t length = std::min<std::size_t>(raw.size() - at, 65535);
        const bool last = at + length == raw.size();
        out.push_back(last ? 1 : 0);
        out.push_back(static_cast<std::uint8_t>(length & 0xFF));
        out.push_back(static_cast<std::uint8_t>(length >> 8));
        // The length is repeated with its bits inverted, as the format demands.
        out.push_back(static_cast<std::uint8_t>(~length & 0xFF));
        out.push_back(static_cast<std::uint8_t>((~length >> 8) & 0xFF));
        out.insert(out.end(), raw.begin() + static_cast<long>(at), raw.begin() + static_cast<long>(at + length));
        at += length;
    } while (at < raw.size());
    putBigEndian(out, (b << 16) | a);
    return out;
}

}  // namespace

bool savePng(const std::string& path, const std::vector<Rgb>& pixels, int width, int height) {
    // The cast comes before the multiplication, so a large size is not computed in int.
    if (width <= 0 || height <= 0 || pixels.size() != static_cast<std::size_t>(width) * height) return false;
    Bytes raw;
    raw.reserve(static_cast<std::size_t>(height) * (1 + 3 * static_cast<std::size_t>(width)));
    for (int y = 0; y < height; ++y) {
        raw.push_back(0);  // no filter on this row
        for (int x = 0; x < width; ++x) {
            const Rgb& p = pixels[static_cast<std::size_t>(y) * width + x];
            raw.insert(raw.end(), {p.red, p.green, p.blue});
        }
    }
    Bytes header;
    putBigEndian(header, static_cast<std::uint32_t>(width));
    putBigEndian(header, static_cast<std::uint32_t>(height));
    header.insert(header.end(), {8, 2, 0, 0, 0});  // 8 bits, RGB, deflate, no filter choice, not interlaced

    Bytes file = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1A, '\n'};
    putChunk(file, "IHDR", header);
    putChunk(file, "IDAT", storedZlib(raw));
    putChunk(file, "IEND", {});

    FILE* out = std::fopen(path.c_str(), "wb");
    if (out == nullptr) return false;
    const bool written = std::fwrite(file.data(), 1, file.size(), out) == file.size();
    // Closing comes first in the test so that it happens even after a short write; it also
    // flushes, and a failure there counts as not saved.
    return std::fclose(out) == 0 && written;
}
