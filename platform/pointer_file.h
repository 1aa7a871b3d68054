#pragma once
// Windows icon (.ico) and cursor (.cur) files: the pointer pictures under the application
// folder's ico/ that the plan and editor tools load. GUI-free, so the asset generator writes
// them and the platform layer reads them with one implementation.
//
// The hot spot rule: a cursor file stores its hot spot; an icon has none, and its hot spot is
// the centre of the picture ((16, 16) for 32 x 32). The tools' pen offsets are measured from
// that point, so the generator draws each pen tip where its tool expects it.

#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <vector>

namespace umbrane {

enum class PointerFileKind : std::uint16_t {
  Icon = 1,
  Cursor = 2,
};

// One pointer picture, top row first, each pixel 0xAARRGGBB (straight, not premultiplied
// alpha). Alpha 0 is transparent.
struct PointerPicture {
  int width = 0;
  int height = 0;
  int hotSpotX = 0;
  int hotSpotY = 0;
  std::vector<std::uint32_t> pixels;

  std::uint32_t PixelAt(int x, int y) const;
  bool IsOpaqueAt(int x, int y) const;  // inside the picture and alpha above half
};

// The largest picture a pointer file may hold; the format stores sizes up to 256.
inline constexpr int kMaximumPointerSize = 256;

// Encodes one picture as a single-entry file: a 32-bit BGRA bitmap with its 1-bit AND mask
// (set where the pixel is transparent), so viewers without alpha support show it too.
// An icon's stored hot spot fields are the format's planes and bit count; a cursor stores
// `picture.hotSpotX/Y`. Returns an empty vector for a picture that cannot be stored (size
// outside 1..256 or a pixel count that does not match).
std::vector<std::uint8_t> EncodePointerFile(const PointerPicture& picture, PointerFileKind kind);

// Decodes the largest entry of an icon or cursor file: 1, 4 and 8-bit palette bitmaps and
// 24 and 32-bit bitmaps, each with its AND mask. Entries stored as PNG are not read.
// Every offset and size is checked against the data; a file that is truncated, has a bad
// header or an unsupported entry gives no picture.
std::optional<PointerPicture> DecodePointerFile(std::span<const std::uint8_t> bytes);

// The decoder on a file. (Pointer files are written as every file of the project is: the
// encoded bytes go through the shared atomic save.)
std::optional<PointerPicture> ReadPointerFile(const std::string& path);

}  // namespace umbrane
