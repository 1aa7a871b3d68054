#pragma once
// The drawing functions of the asset generator, one source file per kind of picture.
// Every function draws the same pixels on every run: no time, no randomness, no system
// state other than the IPA fonts.

#include <QImage>
#include <QString>

#include <vector>

#include "platform/pointer_file.h"

namespace umbrane::generator {

// splash_picture.cpp: the start-up splash (600 x 455) and its title lettering alone on a
// transparent picture of the same size.
QImage DrawSplashPicture();
QImage DrawTitleOverlay();

// sun_pictures.cpp: the point sunlight window's sun icon and sun-behind-obstacle icon, at
// the pixel size the window shows them (17 x 18).
QImage DrawSunPicture();
QImage DrawSunBehindObstaclePicture();

// panel_pictures.cpp: the rounded frames behind the demo panels' captions. The marker frame
// carries a small play mark at its left, beside the caption "デモ中".
QImage DrawDemoMarkerFrame();
QImage DrawDemoMessageFrame();

// button_pictures.cpp: the four pan buttons' arrows and the demo buttons' photo crop.
enum class PanDirection { Right, Down, Up, Left };
QImage DrawPanButtonPicture(PanDirection direction);
QImage DrawDemoButtonPicture();

// oblique_scene.cpp: the first sample photograph's buildings, the motif of the splash, the
// demo button and the manual's figures, fitted into the area. `tracedBuilding` (a roof of
// the first sample line-data set, 0..6, or -1 for none) gets its red roof outline and blue
// wall lines, as the editor draws them; the point returned is the middle of that roof in
// the painter's coordinates.
QPointF PaintObliqueScene(class QPainter& painter, const class QRectF& area, int tracedBuilding = -1);

// sample_photograph_pictures.cpp: the editor's sample photograph of sample line-data set 1
// (780 x 678) or 2 (788 x 678), drawn from the set; a null picture for any other set.
QImage DrawSamplePhotographPicture(int set);

// pointer_pictures.cpp: every pointer file under ico/, with the pen tip placed where the
// tool's pen offset expects it (an icon's hot spot is its centre).
struct PointerAsset {
  QString fileName;  // exact name, letter case included
  PointerFileKind kind;
  QImage picture;    // 32 x 32, ARGB32
  QPoint hotSpot{16, 16};  // stored in a cursor file; an icon's is its centre anyway
};
std::vector<PointerAsset> DrawPointerAssets();
// The pointer's own picture for the demo panels that show a pen or arrow lying on the photo.
QImage DrawPenIconPicture(bool blue);
QImage DrawYellowArrowIconPicture();
QImage DrawHourglassIconPicture();

// menu_pictures.cpp: the demo's pictures of menus and pointers.
enum class HighlightedComputation { Point, OneTime, DailyMean };
QImage DrawPopupMenuPicture(HighlightedComputation entry);
QImage DrawEditorFileMenuPicture();
QImage DrawLargePointerArrowPicture();
QImage DrawMousePointerPicture();
QImage DrawEllipseOutlinePicture();

// north_dial_picture.cpp: the editor's north dial face (180 x 160) and its marker.
QImage DrawNorthDialPicture();
QImage DrawNorthDialMarkerPicture();

}  // namespace umbrane::generator
