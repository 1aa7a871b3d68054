// Settings files. Whatever the text, what is read lies within each field's range (a site
// the header accepts, finite values a float can hold) and what the program writes from it
// at exit reads back whole, a second writing giving the same text.

#include <algorithm>
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

#include "core/numeric_rules.h"
#include "core/site_range.h"
#include "datafiles/settings_file.h"
#include "fuzz_check.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  using namespace umbrane;
  const SettingsFileContents read = ParseSettingsText(std::string_view(reinterpret_cast<const char*>(data), size));
  if (read.latitude) UMBRANE_FUZZ_CHECK(IsSiteLatitude(*read.latitude));
  if (read.longitude) UMBRANE_FUZZ_CHECK(IsSiteLongitude(*read.longitude));
  if (read.heightOffset) UMBRANE_FUZZ_CHECK(std::isfinite(*read.heightOffset));
  if (read.elevationMask) UMBRANE_FUZZ_CHECK(std::isfinite(*read.elevationMask));
  if (read.thresholdGDOP) UMBRANE_FUZZ_CHECK(IsWithinFloatRange(*read.thresholdGDOP));

  // At exit the program writes its site and the mask list's index (0..30).
  const int maskIndex = std::clamp(RoundHalfEvenToInt(read.elevationMask.value_or(10.0f)), 0, 30);
  const std::string written = FormatSettingsText({read.latitude.value_or(0.0f), read.longitude.value_or(0.0f), maskIndex});
  const SettingsFileContents again = ParseSettingsText(written);
  UMBRANE_FUZZ_CHECK(again.latitude && again.longitude && again.heightOffset && again.elevationMask &&
                     again.thresholdGDOP);
  UMBRANE_FUZZ_CHECK(*again.elevationMask == static_cast<float>(maskIndex));
  UMBRANE_FUZZ_CHECK(FormatSettingsText({*again.latitude, *again.longitude, maskIndex}) == written);
  return 0;
}
