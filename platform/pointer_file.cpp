/*
 * Converts between a picture held as 0xAARRGGBB pixels and the bytes of an icon or cursor file.
 * Reading goes from ReadPointerFile, which loads the bytes, to DecodePointerFile, which checks the
 * directory and picks one entry, to DecodeBitmapEntry, which turns that entry into pixels.
 * EncodePointerFile goes the other way in one pass over a LittleEndianWriter. Both directions rely
 * on the same layout: bitmap header, palette if there is one, colour rows, then mask rows, with
 * the bottom row first. Unusable input gives an empty optional or an empty vector.
 */
#include "platform/pointer_file.h"

#include <algorithm>
#include <array>
#include <fstream>

namespace umbrane {
namespace {

constexpr std::size_t kDirectoryHeaderSize = 6;
constexpr std::size_t kDirectoryEntrySize = 16;
constexpr std::size_t kBitmapInfoHeaderSize = 40;
constexpr std::array<std::uint8_t, 8> kPngSignature = {0x89, 'P', 'N', 'G', 0x0D, 0x0A, 0x1A, 0x0A};

// Rows are padded to whole 32-bit words, so the bit count is rounded up. A 1-bit row of 33 pixels
// gives (33 + 31) / 32 = 2 words, or 8 bytes.
std::size_t RowStride(int width, int bitsPerPixel) {
  return static_cast<std::size_t>((width * bitsPerPixel + 31) / 32) * 4;
}

class LittleEndianWriter {
 public:
  void U8(std::uint8_t value) { bytes_.push_back(value); }
  void U16(std::uint16_t value) {
    U8(static_cast<std::uint8_t>(value & 0xFF));
    U8(static_cast<std::uint8_t>(value >> 8));
  }
  // The low half goes first, so 0x11223344 is stored as 44 33 22 11.
  void U32(std::uint32_t value) {
    U16(static_cast<std::uint16_t>(value & 0xFFFF));
    U16(static_cast<std::uint16_t>(value >> 16));
  }
  void Zeros(std::size_t count) { bytes_.insert(bytes_.end(), count, 0); }
  // Moves the buffer out, so this must be the last call on a writer.
  std::vector<std::uint8_t> Take() { return std::move(bytes_); }

 private:
  std::vector<std::uint8_t> bytes_;
};

// Bounds-checked reads: every read of the decoder goes through here, so a field that lies
// past the end of the data makes the whole file unreadable instead of reading stray memory.
class LittleEndianReader {
 public:
  explicit LittleEndianReader(std::span<const std::uint8_t> bytes) : bytes_(bytes) {}

  // Comparing count with the remaining bytes, not offset + count with the size, keeps the test
  // right where the sum would wrap. The read methods below index directly, so a caller must
  // establish the range here first.
  bool Has(std::size_t offset, std::size_t count) const {
    return offset <= bytes_.size() && count <= bytes_.size() - offset;
  }
  std::uint8_t U8(std::size_t offset) const { return bytes_[offset]; }
  std::uint16_t U16(std::size_t offset) const {
    return static_cast<std::uint16_t>(bytes_[offset] | (bytes_[offset + 1] << 8));
  }
  std::uint32_t U32(std::size_t offset) const {
    return static_cast<std::uint32_t>(U16(offset)) |
           (static_cast<std::uint32_t>(U16(offset + 2)) << 16);
  }
  std::int32_t I32(std::size_t offset) const { return static_cast<std::int32_t>(U32(offset)); }

 private:
  std::span<const std::uint8_t> bytes_;
};

// The two 16-bit fields depend on the file kind: a cursor keeps its hot spot there, an icon its
// planes and bit count. Width and height only serve to compare entries; size and offset are raw
// file values until they are tested with Has.
struct DirectoryEntry {
  int width = 0;
  int height = 0;
  std::uint16_t planesOrHotSpotX = 0;
  std::uint16_t bitCountOrHotSpotY = 0;
  std::uint32_t size = 0;
  std::uint32_t offset = 0;
};

std::uint8_t AlphaOf(std::uint32_t argb) { return static_cast<std::uint8_t>(argb >> 24); }

std::uint32_t Argb(std::uint8_t alpha, std::uint8_t red, std::uint8_t green, std::uint8_t blue) {
  return (static_cast<std::uint32_t>(alpha) << 24) | (static_cast<std::uint32_t>(red) << 16) |
         (static_cast<std::uint32_t>(green) << 8) | blue;
}

// Validates the layout first, then fills the colours, applies the mask and sets the hot spot. The
// picture's dimensions come from the bitmap header, not from the directory entry.
std::optional<PointerPicture> DecodeBitmapEntry(const LittleEndianReader& in,
                                                const DirectoryEntry& entry,
                                                PointerFileKind kind) {
  const std::size_t base = entry.offset;
  // The first test makes the fixed header fields readable even if the entry claims fewer bytes.
  // The second puts entryEnd inside the data, which the mask reads depend on.
  if (!in.Has(base, kBitmapInfoHeaderSize) || !in.Has(base, entry.size)) return std::nullopt;
  const std::uint32_t headerSize = in.U32(base);
  const std::int32_t width = in.I32(base + 4);
  const std::int32_t doubledHeight = in.I32(base + 8);
  const std::uint16_t bitsPerPixel = in.U16(base + 14);
  const std::uint32_t compression = in.U32(base + 16);
  const std::uint32_t coloursUsed = in.U32(base + 32);
  // A header longer than 40 bytes is accepted, and the palette is then looked for after its full
  // length.
  if (headerSize < kBitmapInfoHeaderSize || headerSize > entry.size) return std::nullopt;
  // The stored height covers the colour bitmap and the mask stacked on top of each other.
  if (width < 1 || width > kMaximumPointerSize || doubledHeight < 2 ||
      doubledHeight > 2 * kMaximumPointerSize || doubledHeight % 2 != 0) {
    return std::nullopt;
  }
  if (compression != 0) return std::nullopt;
  const int height = doubledHeight / 2;

  std::size_t paletteCount = 0;
  switch (bitsPerPixel) {
    case 1:
    case 4:
    case 8:
      // A colour count of 0 means the full palette, 16 colours at 4 bits. A count above what the
      // depth can address is refused, which also keeps the offsets below small.
      paletteCount = coloursUsed != 0 ? coloursUsed : (1u << bitsPerPixel);
      if (paletteCount > (1u << bitsPerPixel)) return std::nullopt;
      break;
    case 24:
    case 32:
      break;
    default:
      return std::nullopt;
  }

  // For a 32 x 32 picture at 4 bits with a 40-byte header and 16 colours, counted from base:
  // palette at 40, colours at 104, mask at 104 + 16 * 32 = 616, end at 616 + 4 * 32 = 744.
  const std::size_t paletteOffset = base + headerSize;
  const std::size_t colourOffset = paletteOffset + paletteCount * 4;
  const std::size_t colourStride = RowStride(width, bitsPerPixel);
  const std::size_t maskOffset = colourOffset + colourStride * static_cast<std::size_t>(height);
  const std::size_t maskStride = RowStride(width, 1);
  const std::size_t entryEnd = base + entry.size;
  if (maskOffset > entryEnd || !in.Has(paletteOffset, maskOffset - paletteOffset)) {
    return std::nullopt;
  }
  // Some 32-bit entries leave the mask out and rely on their alpha alone.
  const bool hasMask = maskOffset + maskStride * static_cast<std::size_t>(height) <= entryEnd;
  if (!hasMask && bitsPerPixel != 32) return std::nullopt;

  PointerPicture picture;
  picture.width = width;
  picture.height = height;
  picture.pixels.resize(static_cast<std::size_t>(width) * static_cast<std::size_t>(height));
  // Tells a 32-bit picture with real alpha from one whose fourth bytes are all 0. Taken literally,
  // the latter would be wholly invisible.
  bool anyAlpha = false;
  for (int y = 0; y < height; ++y) {
    // Bitmaps are stored bottom row first.
    const std::size_t row = colourOffset + colourStride * static_cast<std::size_t>(height - 1 - y);
    for (int x = 0; x < width; ++x) {
      std::uint32_t argb = 0;
      if (bitsPerPixel == 32) {
        const std::size_t at = row + static_cast<std::size_t>(x) * 4;
        // The file order is blue, green, red, alpha.
        argb = Argb(in.U8(at + 3), in.U8(at + 2), in.U8(at + 1), in.U8(at));
        anyAlpha = anyAlpha || AlphaOf(argb) != 0;
      } else if (bitsPerPixel == 24) {
        const std::size_t at = row + static_cast<std::size_t>(x) * 3;
        argb = Argb(0xFF, in.U8(at + 2), in.U8(at + 1), in.U8(at));
      } else {
        // The leftmost pixel sits in the highest bits of a byte. At 4 bits, x = 2 has bit offset
        // 8, so it is byte 1 with shift 4; x = 3 is the same byte with shift 0.
        const int bitOffset = x * bitsPerPixel;
        const std::uint8_t packed = in.U8(row + static_cast<std::size_t>(bitOffset / 8));
        const int shift = 8 - bitsPerPixel - bitOffset % 8;
        const std::size_t index = (packed >> shift) & ((1u << bitsPerPixel) - 1);
        // A palette shorter than the depth allows can leave an index without a colour, and the
        // whole picture is then given up.
        if (index >= paletteCount) return std::nullopt;
        const std::size_t at = paletteOffset + index * 4;
        argb = Argb(0xFF, in.U8(at + 2), in.U8(at + 1), in.U8(at));
      }
      picture.pixels[static_cast<std::size_t>(y) * static_cast<std::size_t>(width) +
                     static_cast<std::size_t>(x)] = argb;
    }
  }

  // A 32-bit picture with any alpha carries its own transparency; otherwise the mask
  // decides (a set bit is transparent).
  if (bitsPerPixel != 32 || !anyAlpha) {
    for (int y = 0; y < height; ++y) {
      const std::size_t row = maskOffset + maskStride * static_cast<std::size_t>(height - 1 - y);
      for (int x = 0; x < width; ++x) {
        std::uint32_t& argb = picture.pixels[static_cast<std::size_t>(y) *
                                                 static_cast<std::size_t>(width) +
                                             static_cast<std::size_t>(x)];
        // Without a mask nothing is transparent here, so a 32-bit entry with neither mask nor
        // alpha comes out fully opaque.
        const bool transparent =
            hasMask && ((in.U8(row + static_cast<std::size_t>(x / 8)) >> (7 - x % 8)) & 1) != 0;
        argb = transparent ? 0u : (argb | 0xFF000000u);
      }
    }
  }

  if (kind == PointerFileKind::Cursor) {
    // A stored hot spot outside the picture moves to the nearest edge: 40 in a picture 32 wide
    // becomes 31.
    picture.hotSpotX = std::clamp<int>(entry.planesOrHotSpotX, 0, width - 1);
    picture.hotSpotY = std::clamp<int>(entry.bitCountOrHotSpotY, 0, height - 1);
  } else {
    picture.hotSpotX = width / 2;
    picture.hotSpotY = height / 2;
  }
  return picture;
}

}  // namespace

// Positions outside the picture read as transparent, so callers may probe any coordinate. The
// index test covers a picture whose pixel vector is shorter than its dimensions promise.
std::uint32_t PointerPicture::PixelAt(int x, int y) const {
  if (x < 0 || y < 0 || x >= width || y >= height) return 0;
  const std::size_t index =
      static_cast<std::size_t>(y) * static_cast<std::size_t>(width) + static_cast<std::size_t>(x);
  return index < pixels.size() ? pixels[index] : 0;
}

bool PointerPicture::IsOpaqueAt(int x, int y) const { return AlphaOf(PixelAt(x, y)) >= 0x80; }

std::vector<std::uint8_t> EncodePointerFile(const PointerPicture& picture, PointerFileKind kind) {
  const int width = picture.width;
  const int height = picture.height;
  // Once this passes, width - 1 and height - 1 are valid upper bounds for the clamps below, and
  // each pixel has a stored value.
  if (width < 1 || height < 1 || width > kMaximumPointerSize || height > kMaximumPointerSize ||
      picture.pixels.size() != static_cast<std::size_t>(width) * static_cast<std::size_t>(height)) {
    return {};
  }
  const std::size_t colourStride = RowStride(width, 32);
  const std::size_t maskStride = RowStride(width, 1);
  // A 32 x 32 picture takes 40 + 128 * 32 + 4 * 32 = 4264 bytes.
  const std::size_t imageSize = kBitmapInfoHeaderSize +
                                colourStride * static_cast<std::size_t>(height) +
                                maskStride * static_cast<std::size_t>(height);

  LittleEndianWriter out;
  out.U16(0);
  // The enumerator's number is the file's type field, so renumbering PointerFileKind would change
  // the format.
  out.U16(static_cast<std::uint16_t>(kind));
  out.U16(1);

  // The size bytes store 256 as 0.
  out.U8(static_cast<std::uint8_t>(width & 0xFF));
  out.U8(static_cast<std::uint8_t>(height & 0xFF));
  out.U8(0);
  out.U8(0);
  if (kind == PointerFileKind::Cursor) {
    out.U16(static_cast<std::uint16_t>(std::clamp(picture.hotSpotX, 0, width - 1)));
    out.U16(static_cast<std::uint16_t>(std::clamp(picture.hotSpotY, 0, height - 1)));
  } else {
    out.U16(1);
    out.U16(32);
  }
  out.U32(static_cast<std::uint32_t>(imageSize));
  // With a single entry, the image starts right after it, at 6 + 16 = 22.
  out.U32(static_cast<std::uint32_t>(kDirectoryHeaderSize + kDirectoryEntrySize));

  out.U32(kBitmapInfoHeaderSize);
  out.U32(static_cast<std::uint32_t>(width));
  // Twice the height, because the mask rows count too; the decoder halves it again.
  out.U32(static_cast<std::uint32_t>(2 * height));
  out.U16(1);
  out.U16(32);
  out.U32(0);
  out.U32(static_cast<std::uint32_t>(imageSize - kBitmapInfoHeaderSize));
  out.Zeros(16);

  for (int y = height - 1; y >= 0; --y) {
    for (int x = 0; x < width; ++x) {
      const std::uint32_t argb = picture.PixelAt(x, y);
      // Transparent pixels carry no colour, so a viewer that ignores alpha and uses the
      // mask alone shows the screen unchanged there.
      const std::uint32_t stored = AlphaOf(argb) == 0 ? 0u : argb;
      out.U8(static_cast<std::uint8_t>(stored & 0xFF));
      out.U8(static_cast<std::uint8_t>((stored >> 8) & 0xFF));
      out.U8(static_cast<std::uint8_t>((stored >> 16) & 0xFF));
      out.U8(AlphaOf(stored));
    }
  }
  for (int y = height - 1; y >= 0; --y) {
    // Starting from zeros leaves the padding bits clear.
    std::vector<std::uint8_t> row(maskStride, 0);
    for (int x = 0; x < width; ++x) {
      // Only alpha 0 sets a mask bit; partly transparent pixels count as solid in the mask.
      if (AlphaOf(picture.PixelAt(x, y)) == 0) {
        // The leftmost pixel is the top bit: x = 10 sets 0x80 >> 2 = 0x20 in byte 1.
        row[static_cast<std::size_t>(x / 8)] |= static_cast<std::uint8_t>(0x80 >> (x % 8));
      }
    }
    for (std::uint8_t byte : row) out.U8(byte);
  }
  return out.Take();
}

std::optional<PointerPicture> DecodePointerFile(std::span<const std::uint8_t> bytes) {
  const LittleEndianReader in(bytes);
  if (!in.Has(0, kDirectoryHeaderSize)) return std::nullopt;
  const std::uint16_t type = in.U16(2);
  const std::uint16_t count = in.U16(4);
  if (in.U16(0) != 0 || count == 0) return std::nullopt;
  if (type != static_cast<std::uint16_t>(PointerFileKind::Icon) &&
      type != static_cast<std::uint16_t>(PointerFileKind::Cursor)) {
    return std::nullopt;
  }
  // Covers the whole directory at once, so the reads in the loop need no tests of their own.
  if (!in.Has(kDirectoryHeaderSize, kDirectoryEntrySize * count)) return std::nullopt;

  // A file may hold the same pointer at several sizes; the largest one shows best.
  std::optional<DirectoryEntry> chosen;
  for (std::size_t i = 0; i < count; ++i) {
    const std::size_t at = kDirectoryHeaderSize + kDirectoryEntrySize * i;
    DirectoryEntry entry;
    entry.width = in.U8(at) == 0 ? 256 : in.U8(at);
    entry.height = in.U8(at + 1) == 0 ? 256 : in.U8(at + 1);
    entry.planesOrHotSpotX = in.U16(at + 4);
    entry.bitCountOrHotSpotY = in.U16(at + 6);
    entry.size = in.U32(at + 8);
    entry.offset = in.U32(at + 12);
    // The strict comparison keeps the first of several entries with equal area.
    if (!chosen || entry.width * entry.height > chosen->width * chosen->height) chosen = entry;
  }
  if (!in.Has(chosen->offset, kPngSignature.size())) return std::nullopt;
  bool isPng = true;
  for (std::size_t i = 0; i < kPngSignature.size(); ++i) {
    isPng = isPng && in.U8(chosen->offset + i) == kPngSignature[i];
  }
  // Only the chosen entry is considered: if it is a PNG, the file gives no picture even when a
  // smaller bitmap entry exists.
  if (isPng) return std::nullopt;
  return DecodeBitmapEntry(in, *chosen, static_cast<PointerFileKind>(type));
}

std::optional<PointerPicture> ReadPointerFile(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  if (!in) return std::nullopt;
  // Pointer files are a few kilobytes; anything far larger is not one.
  constexpr std::streamsize kLargestPlausibleFile = 4 * 1024 * 1024;
  std::vector<std::uint8_t> bytes;
  char buffer[4096];
  // The last, partial block makes read fail but still leaves its length in gcount. The next
  // attempt then reads nothing and ends the loop.
  while (in.read(buffer, sizeof buffer) || in.gcount() > 0) {
    bytes.insert(bytes.end(), buffer, buffer + in.gcount());
    if (static_cast<std::streamsize>(bytes.size()) > kLargestPlausibleFile) return std::nullopt;
  }
  return DecodePointerFile(bytes);
}

}  // namespace umbrane
