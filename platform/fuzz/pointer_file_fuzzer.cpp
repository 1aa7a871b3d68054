// Pointer files (.ico/.cur) under the application folder. A file decodes to nothing or to
// one picture of 1..256 pixels a side with a pixel per cell and its hot spot inside; such a
// picture written as a cursor reads back as the same picture (transparent pixels carry no
// colour once written).

#include <cstddef>
#include <cstdint>
#include <span>

#include "platform/pointer_file.h"
#include "fuzz_check.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  using namespace umbrane;
  const std::optional<PointerPicture> picture = DecodePointerFile(std::span(data, size));
  if (!picture) return 0;
  UMBRANE_FUZZ_CHECK(picture->width >= 1 && picture->width <= kMaximumPointerSize);
  UMBRANE_FUZZ_CHECK(picture->height >= 1 && picture->height <= kMaximumPointerSize);
  UMBRANE_FUZZ_CHECK(picture->pixels.size() ==
                     static_cast<std::size_t>(picture->width) * static_cast<std::size_t>(picture->height));
  UMBRANE_FUZZ_CHECK(picture->hotSpotX >= 0 && picture->hotSpotX < picture->width);
  UMBRANE_FUZZ_CHECK(picture->hotSpotY >= 0 && picture->hotSpotY < picture->height);

  const std::vector<std::uint8_t> written = EncodePointerFile(*picture, PointerFileKind::Cursor);
  const std::optional<PointerPicture> back = DecodePointerFile(written);
  UMBRANE_FUZZ_CHECK(back.has_value());
  UMBRANE_FUZZ_CHECK(back->width == picture->width && back->height == picture->height);
  UMBRANE_FUZZ_CHECK(back->hotSpotX == picture->hotSpotX && back->hotSpotY == picture->hotSpotY);
  for (std::size_t i = 0; i < picture->pixels.size(); ++i) {
    const std::uint32_t pixel = picture->pixels[i];
    UMBRANE_FUZZ_CHECK(back->pixels[i] == ((pixel >> 24) == 0 ? 0u : pixel));
  }
  return 0;
}
