#pragma once
// The building-line editor's line-data file: the traced roof outlines and wall lines in
// photograph pixels, the photograph box's placement, the view geometry and the north angle.
// The user's *.dat / *.txt files, the hand-over copy and the built-in sample sets all have
// this form. Every line ends in CR LF; a line holds one number or comma fields, never blanks.
//
//   line 1            north angle                             "##0"
//   line 2            photo box height,width,top,left         pixels; top and left "###0"
//   line 3            gSourceHeight,gFlatHeight,gSlideHeight,gSlideAngle   7 digits
//   line 4            N, then N vertex lines x,y               "####0.0" each
//   then              M, then M roof lines start,points,closed,height
//   then              W, then W wall lines topX,topY,footX,footY,owner
//
// A text whose first two lines are not numbers as the writer makes them (the north angle,
// then the photo box's four fields) holds no line data and is refused. Any other text is
// read for what it holds, as the editor always has: blanks are ignored, a missing field
// reads 0, a field that does not fit its target leaves the target as it was. It never reaches
// past a table: counts beyond a table's capacity store what fits (their lines are still read,
// so the blocks that follow stay in step), a roof whose slots do not lie within the vertex
// table is not stored, and a photo box of an absurd size is not applied.
//
// GUI-free: the caller saves the bytes (atomically) and reads the file through ReadFileText.

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "core/site_model.h"

namespace umbrane {

// Where the photograph box sits in its frame, in the frame's pixels.
struct PhotoBoxPlacement {
  std::int32_t height = 0;
  std::int32_t width = 0;
  std::int32_t top = 0;
  std::int32_t left = 0;

  bool operator==(const PhotoBoxPlacement&) const = default;
};

// The file's first three lines: the view the lines were traced in.
struct LineDataHeader {
  float gNorthAngle = 0.0f;  // degrees
  PhotoBoxPlacement photoBox;
  float gSourceHeight = 0.0f;  // altitude of the flat view, metres
  float gFlatHeight = 0.0f;    // slant distance, metres
  float gSlideHeight = 0.0f;   // altitude of the oblique view, metres
  float gSlideAngle = 0.0f;    // tilt, degrees

  bool operator==(const LineDataHeader&) const = default;
};

// A file's content as read, before it touches any table. A value that is absent did not
// convert (beyond the float or int16 range) and leaves its target as it was.
struct LineDataRead {
  struct Vertex {
    std::optional<float> x, y;          // photograph pixels
    std::optional<float> flatX, flatY;  // plan metres; 0 when the line has no such fields
    bool operator==(const Vertex&) const = default;
  };
  struct Roof {
    std::optional<std::int16_t> start, points, closed;
    std::optional<float> height;
    bool operator==(const Roof&) const = default;
  };
  struct Wall {
    std::optional<float> topX, topY, footX, footY;
    std::optional<std::int16_t> owner;
    bool operator==(const Wall&) const = default;
  };

  float gNorthAngle = 0.0f;                   // within 0..360
  std::optional<PhotoBoxPlacement> photoBox;  // absent when out of bounds
  std::optional<float> gSourceHeight, gFlatHeight, gSlideHeight, gSlideAngle;

  // Entry i goes to slot, roof or wall i; the sizes are the counts the tables take. An
  // absent roof was not stored (its slot range is impossible): its entry keeps what it held.
  std::vector<std::optional<Vertex>> vertices;
  std::vector<std::optional<Roof>> roofs;
  std::vector<std::optional<Wall>> walls;

  bool operator==(const LineDataRead&) const = default;
};

// Bounds a file's photo box must keep to be applied: no picture box larger than this.
inline constexpr std::int32_t kLargestPhotoBoxSide = 10000;
inline constexpr std::int32_t kFarthestPhotoBoxOffset = 10000;

// Reads a line-data text: nothing when it holds no line data; otherwise what the reader
// cannot take, it skips.
std::optional<LineDataRead> ReadLineDataText(std::string_view text);

// Reads the file at path; nothing when it cannot be read (missing, unreadable, too large)
// or holds no line data, in which case the caller changes nothing.
std::optional<LineDataRead> ReadLineDataFile(const std::string& path);

// Puts what was read into the header and the tables. Entries beyond the new counts, the
// site vertex pair and whatever did not convert keep their values.
void ApplyLineDataHeader(const LineDataRead& read, LineDataHeader& header);
void ApplyLineDataTables(const LineDataRead& read, BuildingTable& buildings, WallTable& walls);

// A line model of its own, for those that start from nothing rather than the editor's tables
// (the command-line tool, the sample photographs, tests); the tables live on the heap.
struct LineDataModel {
  LineDataHeader header;
  std::unique_ptr<BuildingTable> buildings = std::make_unique<BuildingTable>();
  std::unique_ptr<WallTable> walls = std::make_unique<WallTable>();
};

// What was read, put into an empty model.
LineDataModel ModelOf(const LineDataRead& read);

// The file's bytes for the header and the tables as they stand (counts beyond a table's
// capacity are written as the capacity, negative ones as 0).
std::string WriteLineDataText(const LineDataHeader& header, const BuildingTable& buildings, const WallTable& walls);

// The hand-over flag a written file leaves: -1 (the next opening of the editor reloads the
// hand-over copy) when it holds vertices, more than two roofs and a wall line, else 0.
std::int16_t LineDataReadyFlagAfterWrite(const BuildingTable& buildings, const WallTable& walls);

// The hand-over copy under the application folder, written with the program's "\" as every
// fixed path is (the platform resolves it).
inline constexpr char kHandOverCopyPath[] = "\\Sample1\\TempData1.dat";

// The hand-over flag after the close button's hand-over: -1 only when the copy was saved.
inline std::int16_t LineDataReadyFlagAfterHandOver(bool copySaved) { return copySaved ? -1 : 0; }

}  // namespace umbrane
