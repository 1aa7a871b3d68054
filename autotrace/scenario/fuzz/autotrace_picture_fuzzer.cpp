// Pictures given to autotrace-scenario. A picture is refused with the reader's own error and
// nothing else, or accepted as one grey level for each pixel of the size its header states,
// 1..10000 px a side; a binary PGM's levels are its raster's bytes as they are.

#include <cctype>
#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <utility>

#include "autotrace/scenario/picture_reading.h"
#include "fuzz_check.h"

namespace {

using namespace umbrane;
using umbrane::autotrace_scenario::ScenarioError;

constexpr long long kLargestSide = 10000;

struct StatedPicture {
  long long width = 0;
  long long height = 0;
  std::optional<std::size_t> rasterStart;  // a binary PGM's: where its levels begin
};

// A PGM header's numbers, read here on their own: blanks and '#' comments to the line's end
// between them, and after the last one a single blank before a binary raster.
class PgmNumbers {
 public:
  explicit PgmNumbers(const std::string& bytes) : bytes_(bytes) {}

  long long Next() {
    while (at_ < bytes_.size() && (std::isspace(static_cast<unsigned char>(bytes_[at_])) != 0 || bytes_[at_] == '#')) {
      if (bytes_[at_] == '#') {
        while (at_ < bytes_.size() && bytes_[at_] != '\n' && bytes_[at_] != '\r') ++at_;
      } else {
        ++at_;
      }
    }
    long long value = 0;
    while (at_ < bytes_.size() && std::isdigit(static_cast<unsigned char>(bytes_[at_])) != 0) {
      if (value <= kLargestSide) value = value * 10 + (bytes_[at_] - '0');
      ++at_;
    }
    return value;
  }
  std::size_t After() const { return at_ + 1; }

 private:
  const std::string& bytes_;
  std::size_t at_ = 2;
};

// The size an accepted picture's header states.
StatedPicture Stated(const std::string& bytes) {
  StatedPicture stated;
  if (bytes[0] == 'P') {
    PgmNumbers numbers(bytes);
    stated.width = numbers.Next();
    stated.height = numbers.Next();
    numbers.Next();  // maxval
    if (bytes[1] == '5') stated.rasterStart = numbers.After();
    return stated;
  }
  // A PNG: its header chunk's width and height, big-endian, right after the signature and
  // the chunk's length and type.
  const auto bigEndian = [&bytes](std::size_t at) {
    long long value = 0;
    for (std::size_t i = 0; i < 4; ++i) value = value << 8 | static_cast<unsigned char>(bytes[at + i]);
    return value;
  };
  UMBRANE_FUZZ_CHECK(bytes.size() >= 24 && bytes.compare(12, 4, "IHDR") == 0);
  stated.width = bigEndian(16);
  stated.height = bigEndian(20);
  return stated;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string bytes(reinterpret_cast<const char*>(data), size);
  GreyPicture picture;
  try {
    picture = autotrace_scenario::DecodePicture(bytes, "fuzz input");
  } catch (const ScenarioError&) {
    return 0;  // refused with one line; any other exception ends the run as a finding
  }
  const StatedPicture stated = Stated(bytes);
  UMBRANE_FUZZ_CHECK(stated.width >= 1 && stated.width <= kLargestSide);
  UMBRANE_FUZZ_CHECK(stated.height >= 1 && stated.height <= kLargestSide);
  UMBRANE_FUZZ_CHECK(picture.width() == stated.width && picture.height() == stated.height);
  const std::size_t count = static_cast<std::size_t>(stated.width * stated.height);
  UMBRANE_FUZZ_CHECK(picture.levels().size() == count);
  if (stated.rasterStart) {
    UMBRANE_FUZZ_CHECK(*stated.rasterStart + count <= bytes.size());
    UMBRANE_FUZZ_CHECK(bytes.compare(*stated.rasterStart, count,
                                     reinterpret_cast<const char*>(picture.levels().data()), count) == 0);
  }
  return 0;
}
