#pragma once
// The editor's sample photographs as the extraction reads them: the generator's drawing
// (the same pixels as the embedded pictures) turned into grey levels.

#include <cstdint>
#include <vector>

#include "assets/generator/sample_photographs.h"
#include "autotrace/grey_picture.h"

namespace umbrane::testing {

inline GreyPicture SamplePhotographPicture(const generator::SamplePhotograph& photo) {
  std::vector<std::uint32_t> colors;
  colors.reserve(photo.surfaces.size());
  // The grey level weighs the three channels alike, so the channel order does not matter.
  for (const generator::PhotoSurface surface : photo.surfaces) colors.push_back(generator::SurfaceColour(surface));
  return GreyPicture::FromColors(photo.width, photo.height, colors.data());
}

inline GreyPicture SamplePhotographPicture(int set) {
  return SamplePhotographPicture(*generator::DrawSamplePhotograph(set));
}

}  // namespace umbrane::testing
