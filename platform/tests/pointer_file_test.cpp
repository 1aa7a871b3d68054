/*
 * Checks the reading and writing of icon and cursor files against pictures held as 32-bit ARGB
 * pixels. Round trips send a picture through EncodePointerFile and back through DecodePointerFile,
 * while BuildFile assembles files byte by byte for the decoder alone. Both routes share one
 * layout: a 22-byte directory for one entry, a 40-byte bitmap header, an optional palette, then
 * colour rows and mask rows, bottom row first. The byte offsets written out in the tests depend on
 * that layout. Damaged input must give an empty optional, and a picture that cannot be encoded an
 * empty vector.
 */
#include "platform/pointer_file.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <filesystem>
#include <fstream>
#include <functional>
#include <string>
#include <vector>

#include "core/testing/scratch_folder.h"

namespace umbrane {
namespace {

// Alpha is the top byte, then red, green and blue; 0x80 makes the blue about half opaque, so a
// round trip that flattened alpha to on or off would be caught.
constexpr std::uint32_t kRed = 0xFFFF0000;
constexpr std::uint32_t kGreen = 0xFF00FF00;
constexpr std::uint32_t kHalfBlue = 0x800000FF;

// Every pixel starts as 0, fully transparent, so only pixels set later show. A zero width or
// height leaves the pixel list empty.
PointerPicture MakePicture(int width, int height) {
  PointerPicture picture;
  picture.width = width;
  picture.height = height;
  picture.pixels.assign(static_cast<std::size_t>(width * height), 0);
  return picture;
}

// Pixels lie row by row from the top: (5, 17) in a 24-wide picture is index 17 * 24 + 5 = 413.
// Coordinates are not checked, so they must lie inside the picture.
void SetPixel(PointerPicture& picture, int x, int y, std::uint32_t argb) {
  picture.pixels[static_cast<std::size_t>(y * picture.width + x)] = argb;
}

// Builds a one-entry file around a bitmap given row by row, top row first, so a test can
// make the variants our writer never produces (palettes, 24 bits, missing masks).
struct EntrySpec {
  // 1 makes an icon and 2 a cursor. The tests fill this struct by position, so reordering the
  // fields would silently change what their lists mean.
  std::uint16_t type = 1;
  int width = 2;
  int height = 2;
  std::uint16_t bitsPerPixel = 24;
  std::vector<std::uint32_t> palette;           // BGRx values
  std::vector<std::vector<std::uint8_t>> rows;  // colour rows, unpadded, top first
  std::vector<std::vector<std::uint8_t>> mask;  // mask rows, unpadded, top first
  std::uint16_t hotSpotX = 0;
  std::uint16_t hotSpotY = 0;
};

// Low byte first, as the format stores numbers: 300 (0x012C) becomes 2C 01. Bits above the
// sixteenth are dropped.
void Put16(std::vector<std::uint8_t>& out, std::uint32_t value) {
  out.push_back(static_cast<std::uint8_t>(value & 0xFF));
  out.push_back(static_cast<std::uint8_t>((value >> 8) & 0xFF));
}

// Low half first, so a palette value 0x00RRGGBB lands as the bytes blue, green, red, 0.
void Put32(std::vector<std::uint8_t>& out, std::uint32_t value) {
  Put16(out, value & 0xFFFF);
  Put16(out, value >> 16);
}

// Bitmap rows fill whole 4-byte units: a 6-byte colour row grows to 8 and a 1-byte mask row to 4.
// The row is taken by value so that padding leaves the caller's copy alone.
void PutPaddedRow(std::vector<std::uint8_t>& out, std::vector<std::uint8_t> row) {
  while (row.size() % 4 != 0) row.push_back(0);
  out.insert(out.end(), row.begin(), row.end());
}

// The image is built before the directory because the directory entry records its size. Nothing is
// checked against the layout, so a test can describe an inconsistent file on purpose.
std::vector<std::uint8_t> BuildFile(const EntrySpec& layout) {
  std::vector<std::uint8_t> image;
  Put32(image, 40);
  Put32(image, static_cast<std::uint32_t>(layout.width));
  // The stored height counts the colour rows and the mask rows together: 4 for a picture 2 pixels
  // high.
  Put32(image, static_cast<std::uint32_t>(2 * layout.height));
  Put16(image, 1);
  Put16(image, layout.bitsPerPixel);
  Put32(image, 0);
  Put32(image, 0);
  Put32(image, 0);
  Put32(image, 0);
  // The number of colours present, which may be fewer than the depth allows; the rejection tests
  // use this for palettes that are too short or too long.
  Put32(image, static_cast<std::uint32_t>(layout.palette.size()));
  Put32(image, 0);
  for (std::uint32_t colour : layout.palette) Put32(image, colour);
  for (auto row = layout.rows.rbegin(); row != layout.rows.rend(); ++row) PutPaddedRow(image, *row);
  for (auto row = layout.mask.rbegin(); row != layout.mask.rend(); ++row) PutPaddedRow(image, *row);

  std::vector<std::uint8_t> file;
  Put16(file, 0);
  Put16(file, layout.type);
  Put16(file, 1);
  file.push_back(static_cast<std::uint8_t>(layout.width));
  file.push_back(static_cast<std::uint8_t>(layout.height));
  file.push_back(0);
  file.push_back(0);
  Put16(file, layout.hotSpotX);
  Put16(file, layout.hotSpotY);
  Put32(file, static_cast<std::uint32_t>(image.size()));
  // The image starts right after the 6-byte file header and the single 16-byte entry.
  Put32(file, 22);
  file.insert(file.end(), image.begin(), image.end());
  return file;
}

TEST(PointerFile, IconRoundTripKeepsPixelsAndPutsTheHotSpotAtTheCentre) {
  PointerPicture picture = MakePicture(32, 32);
  SetPixel(picture, 2, 2, kRed);
  SetPixel(picture, 31, 0, kGreen);
  SetPixel(picture, 0, 31, kHalfBlue);
  picture.hotSpotX = 3;  // an icon stores no hot spot: this must not survive
  picture.hotSpotY = 7;

  const auto decoded = DecodePointerFile(EncodePointerFile(picture, PointerFileKind::Icon));
  ASSERT_TRUE(decoded.has_value());
  EXPECT_EQ(decoded->width, 32);
  EXPECT_EQ(decoded->height, 32);
  EXPECT_EQ(decoded->pixels, picture.pixels);
  EXPECT_EQ(decoded->hotSpotX, 16);
  EXPECT_EQ(decoded->hotSpotY, 16);
}

// The hot spot (5, 17) is away from the centre (12, 10) and has unequal parts, so neither the
// icon's centring rule nor swapped coordinates could pass.
TEST(PointerFile, CursorRoundTripKeepsTheStoredHotSpot) {
  PointerPicture picture = MakePicture(24, 20);
  SetPixel(picture, 5, 17, kRed);
  picture.hotSpotX = 5;
  picture.hotSpotY = 17;
  const auto decoded = DecodePointerFile(EncodePointerFile(picture, PointerFileKind::Cursor));
  ASSERT_TRUE(decoded.has_value());
  EXPECT_EQ(decoded->hotSpotX, 5);
  EXPECT_EQ(decoded->hotSpotY, 17);
  EXPECT_EQ(decoded->pixels, picture.pixels);
}

TEST(PointerFile, WrittenMaskMarksExactlyTheTransparentPixels) {
  // Viewers that ignore alpha rely on the mask: a set bit must mean "transparent".
  PointerPicture picture = MakePicture(8, 2);
  SetPixel(picture, 0, 0, kRed);      // top row, first pixel opaque
  SetPixel(picture, 7, 1, kHalfBlue); // bottom row, last pixel partly opaque
  const std::vector<std::uint8_t> bytes = EncodePointerFile(picture, PointerFileKind::Icon);
  // Directory 22 bytes, header 40, colour rows 2 x 32 bytes, then mask rows bottom first.
  ASSERT_EQ(bytes.size(), 22u + 40u + 64u + 8u);
  const std::size_t mask = 22 + 40 + 64;
  // The highest bit is the leftmost pixel, so pixel 7 is the lowest bit. Its alpha is only 0x80,
  // yet it must count as showing.
  EXPECT_EQ(bytes[mask], 0b11111110);      // bottom row: only pixel 7 shows
  EXPECT_EQ(bytes[mask + 4], 0b01111111);  // top row: only pixel 0 shows
}

TEST(PointerFile, SizeOf256IsStoredAsZeroAndReadBack) {
  PointerPicture picture = MakePicture(256, 256);
  SetPixel(picture, 255, 255, kGreen);
  const std::vector<std::uint8_t> bytes = EncodePointerFile(picture, PointerFileKind::Icon);
  // Bytes 6 and 7 are the entry's width and height. One byte reaches only 255, so 0 stands for
  // 256.
  EXPECT_EQ(bytes[6], 0);
  EXPECT_EQ(bytes[7], 0);
  const auto decoded = DecodePointerFile(bytes);
  ASSERT_TRUE(decoded.has_value());
  EXPECT_EQ(decoded->width, 256);
  EXPECT_EQ(decoded->PixelAt(255, 255), kGreen);
}

TEST(PointerFile, EncodeRefusesPicturesTheFormatCannotHold) {
  EXPECT_TRUE(EncodePointerFile(MakePicture(0, 10), PointerFileKind::Icon).empty());
  EXPECT_TRUE(EncodePointerFile(MakePicture(257, 10), PointerFileKind::Icon).empty());
  PointerPicture mismatched = MakePicture(4, 4);
  // Leaves 15 pixels for a 4 x 4 picture, so the size and the pixel list disagree.
  mismatched.pixels.pop_back();
  EXPECT_TRUE(EncodePointerFile(mismatched, PointerFileKind::Cursor).empty());
}

TEST(PointerFile, DecodesPaletteAndTrueColourBitmapsWithTheirMasks) {
  // 1 bit: palette black/white; 4 and 8 bits index the same two colours; 24 bits direct.
  // Pixel (1, 0) is masked out in every variant.
  const std::vector<std::uint8_t> mask = {0b01000000};
  // Bits are read from the left: the top row holds indices 1, 0 and the bottom row 0, 1, giving
  // white, black, then black, white. The 4-bit rows 0x10 and 0x01 say the same, high half first.
  EntrySpec oneBit{1, 2, 2, 1, {0x000000, 0xFFFFFF}, {{0b10000000}, {0b01000000}},
                   {mask, {0}}, 0, 0};
  EntrySpec fourBit{1, 2, 2, 4, {0x000000, 0xFFFFFF}, {{0x10}, {0x01}}, {mask, {0}}, 0, 0};
  EntrySpec eightBit{1, 2, 2, 8, {0x000000, 0xFFFFFF}, {{1, 0}, {0, 1}}, {mask, {0}}, 0, 0};
  EntrySpec trueColour{1, 2, 2, 24, {}, {{255, 255, 255, 0, 0, 0}, {0, 0, 0, 255, 255, 255}},
                       {mask, {0}}, 0, 0};
  for (const EntrySpec& layout : {oneBit, fourBit, eightBit, trueColour}) {
    SCOPED_TRACE(layout.bitsPerPixel);
    const auto decoded = DecodePointerFile(BuildFile(layout));
    ASSERT_TRUE(decoded.has_value());
    EXPECT_EQ(decoded->PixelAt(0, 0), 0xFFFFFFFFu);
    // The masked pixel must come back as plain 0, unlike the visible black below, which keeps full
    // alpha.
    EXPECT_EQ(decoded->PixelAt(1, 0), 0u);
    EXPECT_EQ(decoded->PixelAt(0, 1), 0xFF000000u);
    EXPECT_EQ(decoded->PixelAt(1, 1), 0xFFFFFFFFu);
  }
}

TEST(PointerFile, ThirtyTwoBitEntryWithoutAlphaFallsBackOnItsMask) {
  // Both pixels are blue 0, green 0, red 255, alpha 0. Taken literally, the whole picture would be
  // invisible; with no alpha anywhere the mask decides, so the first becomes opaque red and the
  // second vanishes.
  EntrySpec layout{2, 2, 1, 32, {}, {{0, 0, 255, 0, 0, 255, 0, 0}}, {{0b01000000}}, 1, 0};
  const auto decoded = DecodePointerFile(BuildFile(layout));
  ASSERT_TRUE(decoded.has_value());
  EXPECT_EQ(decoded->PixelAt(0, 0), kRed);
  EXPECT_EQ(decoded->PixelAt(1, 0), 0u);
  EXPECT_EQ(decoded->hotSpotX, 1);
}

TEST(PointerFile, ChoosesTheLargestOfSeveralEntries) {
  PointerPicture small = MakePicture(16, 16);
  PointerPicture large = MakePicture(32, 32);
  SetPixel(large, 20, 20, kGreen);
  const std::vector<std::uint8_t> smallFile = EncodePointerFile(small, PointerFileKind::Icon);
  const std::vector<std::uint8_t> largeFile = EncodePointerFile(large, PointerFileKind::Icon);
  // Two directory entries, then the two images.
  std::vector<std::uint8_t> file = {0, 0, 1, 0, 2, 0};
  const std::size_t smallImage = smallFile.size() - 22;
  std::vector<std::uint8_t> smallEntry(smallFile.begin() + 6, smallFile.begin() + 22);
  std::vector<std::uint8_t> largeEntry(largeFile.begin() + 6, largeFile.begin() + 22);
  // An entry's last four bytes, 12 to 15, hold its image offset, low byte first.
  const auto setOffset = [](std::vector<std::uint8_t>& entry, std::uint32_t offset) {
    for (int i = 0; i < 4; ++i) entry[12 + i] = static_cast<std::uint8_t>(offset >> (8 * i));
  };
  // Two entries make the directory 6 + 2 * 16 = 38 bytes. The small image takes 40 + 1024 + 64 =
  // 1128, so the large one starts at 1166. The small one comes first, so taking the first entry
  // would fail.
  setOffset(smallEntry, 38);
  setOffset(largeEntry, static_cast<std::uint32_t>(38 + smallImage));
  file.insert(file.end(), smallEntry.begin(), smallEntry.end());
  file.insert(file.end(), largeEntry.begin(), largeEntry.end());
  file.insert(file.end(), smallFile.begin() + 22, smallFile.end());
  file.insert(file.end(), largeFile.begin() + 22, largeFile.end());

  const auto decoded = DecodePointerFile(file);
  ASSERT_TRUE(decoded.has_value());
  EXPECT_EQ(decoded->width, 32);
  EXPECT_EQ(decoded->PixelAt(20, 20), kGreen);
}

TEST(PointerFile, RejectsDamagedOrUnsupportedFiles) {
  PointerPicture picture = MakePicture(32, 32);
  SetPixel(picture, 1, 1, kRed);
  const std::vector<std::uint8_t> good = EncodePointerFile(picture, PointerFileKind::Icon);
  const std::vector<std::uint8_t> twentyFourBit =
      BuildFile({1, 2, 2, 24, {}, {{1, 2, 3, 4, 5, 6}, {1, 2, 3, 4, 5, 6}}, {{0}, {0}}, 0, 0});

  // Overwrites bytes in a copy, so each case starts from the intact file. It never lengthens the
  // file: the new values must fit inside it.
  const auto patched = [](std::vector<std::uint8_t> bytes, std::size_t at,
                          std::vector<std::uint8_t> values) {
    std::copy(values.begin(), values.end(), bytes.begin() + static_cast<std::ptrdiff_t>(at));
    return bytes;
  };
  struct Case {
    const char* name;
    std::vector<std::uint8_t> bytes;
  };
  // Offsets below 22 hit the directory, with the image size at 14 and its offset at 18; 22 starts
  // the bitmap header. Patching one low byte is enough for small values: the stored height 64
  // becomes 63. The 24-bit file loses its last 8 bytes, which are exactly its two padded mask
  // rows.
  const std::vector<Case> cases = {
      {"empty", {}},
      {"shorter than the directory", {0, 0, 1, 0}},
      {"reserved field set", patched(good, 0, {1})},
      {"neither icon nor cursor", patched(good, 2, {3})},
      {"no entries", patched(good, 4, {0})},
      {"directory longer than the file", patched(good, 4, {0xFF, 0xFF})},
      {"image offset past the end", patched(good, 18, {0xFF, 0xFF, 0, 0})},
      {"image size past the end", patched(good, 14, {0xFF, 0xFF, 0xFF, 0x0F})},
      {"bitmap header too small", patched(good, 22, {12})},
      {"odd stored height", patched(good, 22 + 8, {63})},
      {"zero width", patched(good, 22 + 4, {0})},
      {"width above 256", patched(good, 22 + 4, {0x2C, 0x01})},
      {"negative width", patched(good, 22 + 4, {0xFF, 0xFF, 0xFF, 0xFF})},
      {"16 bits per pixel", patched(good, 22 + 14, {16})},
      {"compressed bitmap", patched(good, 22 + 16, {1})},
      {"embedded PNG", patched(good, 22, {0x89, 'P', 'N', 'G', 0x0D, 0x0A, 0x1A, 0x0A})},
      {"truncated pixels", std::vector<std::uint8_t>(good.begin(), good.begin() + 200)},
      {"24-bit entry without its mask",
       std::vector<std::uint8_t>(twentyFourBit.begin(), twentyFourBit.end() - 8)},
      {"palette index beyond the colours used",
       BuildFile({1, 2, 1, 8, {0x000000}, {{0, 1}}, {{0}}, 0, 0})},
      {"more colours than the depth holds",
       BuildFile({1, 2, 1, 1, {0, 0, 0}, {{0}}, {{0}}, 0, 0})},
  };
  for (const Case& testCase : cases) {
    EXPECT_FALSE(DecodePointerFile(testCase.bytes).has_value()) << testCase.name;
  }
}

using PointerFileOnDisk = testing::ScratchFolderTest;

TEST_F(PointerFileOnDisk, ReadsAnEncodedFileBack) {
  const std::filesystem::path folder = folder_;
  const std::string path = (folder / "Pen.ICO").string();
  PointerPicture picture = MakePicture(32, 32);
  SetPixel(picture, 2, 2, kRed);
  const std::vector<std::uint8_t> bytes = EncodePointerFile(picture, PointerFileKind::Icon);
  {
    // Binary mode matters where text mode rewrites line ends, since any byte 0x0A in the image
    // would be altered. The block closes the file before it is read.
    std::ofstream file(path, std::ios::binary);
    file.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
    ASSERT_TRUE(file.flush());
  }

  const auto read = ReadPointerFile(path);
  ASSERT_TRUE(read.has_value());
  EXPECT_EQ(read->pixels, picture.pixels);
  // A missing file gives an empty result, just as damaged content does.
  EXPECT_FALSE(ReadPointerFile((folder / "Missing.ICO").string()).has_value());
}

}  // namespace
}  // namespace umbrane
