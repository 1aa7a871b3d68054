#pragma once
// The program's built-in pictures and data, embedded as Qt resources by the library
// umbrane_builtin_pictures. Load a picture with QImage(QString::fromLatin1(kSplash)) or a
// QPixmap the same way, after InitBuiltinPictures() has run once.
//
// Every picture is drawn by the asset generator (assets/generator/) at build time. The sizes
// are the pixel sizes at which the windows show them.

namespace umbrane::builtin_pictures {

// Start-up splash, 600 x 455 (the splash window stretches it over itself), and its title
// lettering alone on a transparent picture of the same size.
inline constexpr const char kSplash[] = ":/umbrane/splash.png";
inline constexpr const char kTitleOverlay[] = ":/umbrane/title_overlay.png";

// Point sunlight window: the sun, and the sun behind an obstacle, 17 x 18 each.
inline constexpr const char kSun[] = ":/umbrane/sun.png";
inline constexpr const char kSunBehindObstacle[] = ":/umbrane/sun_behind_obstacle.png";

// Demo panels: the rounded frame of the "デモ中" / "デモ-1" / "デモ-2" markers (133 x 37, with
// a play mark at the left; the panel draws its caption centred on it) and the rounded frame
// behind the messages (509 x 89; stretch it for other message panels).
inline constexpr const char kDemoMarkerFrame[] = ":/umbrane/demo_marker_frame.png";
inline constexpr const char kDemoMessageFrame[] = ":/umbrane/demo_message_frame.png";

// Main window side panel: the pan buttons MoveImgCmd(0..3), left to right, 24 x 24 arrows,
// and the 3D-image demo buttons' photo, 80 x 42.
inline constexpr const char kPanRight[] = ":/umbrane/pan_right.png";
inline constexpr const char kPanDown[] = ":/umbrane/pan_down.png";
inline constexpr const char kPanUp[] = ":/umbrane/pan_up.png";
inline constexpr const char kPanLeft[] = ":/umbrane/pan_left.png";
inline constexpr const char kDemoButton[] = ":/umbrane/demo_button.png";

// Demo sequencer on the plan view: the right-button menu with the point (281 x 146),
// one-time (282 x 145) or daily-mean (281 x 161) entry highlighted and an arrow pointer.
inline constexpr const char kPopupMenuPoint[] = ":/umbrane/popup_menu_point.png";
inline constexpr const char kPopupMenuOneTime[] = ":/umbrane/popup_menu_one_time.png";
inline constexpr const char kPopupMenuDailyMean[] = ":/umbrane/popup_menu_daily_mean.png";

// Demo window: the editor's file menu with its image entry highlighted (150 x 139), the big
// arrow pointing at the altitude frame (309 x 249), the plain pointer arrow (37 x 49), the
// ellipse drawn around the altitude frame (201 x 113), and the 32 x 32 icons that move over
// the photo: red and blue pens and the yellow arrow (each with its point at the top left
// corner, pixel (1, 1)) and the hourglass.
inline constexpr const char kEditorFileMenu[] = ":/umbrane/editor_file_menu.png";
inline constexpr const char kLargePointerArrow[] = ":/umbrane/large_pointer_arrow.png";
inline constexpr const char kMousePointer[] = ":/umbrane/mouse_pointer.png";
inline constexpr const char kEllipseOutline[] = ":/umbrane/ellipse_outline.png";
inline constexpr const char kRedPen[] = ":/umbrane/red_pen.png";
inline constexpr const char kBluePen[] = ":/umbrane/blue_pen.png";
inline constexpr const char kYellowArrow[] = ":/umbrane/yellow_arrow.png";
inline constexpr const char kHourglass[] = ":/umbrane/hourglass.png";

// Editor's north dial face, 180 x 160 (dial units -100..100 both ways, the marker's circle
// at radius 90), and its marker, 14 x 14, whose reference point is pixel (9, 8).
inline constexpr const char kNorthDial[] = ":/umbrane/north_dial.png";
inline constexpr const char kNorthDialMarker[] = ":/umbrane/north_dial_marker.png";

// The building-line editor's sample photographs, drawn from sample line-data sets 1
// (780 x 678) and 2 (788 x 678): box buildings whose roofs lie exactly under the sets' traced
// outlines, in flat greys the one-click extraction reads (roofs 210, walls facing the camera
// 165, side walls 135, ground 80).
inline constexpr const char kSamplePhoto1[] = ":/umbrane/sample_photo_1.png";
inline constexpr const char kSamplePhoto2[] = ":/umbrane/sample_photo_2.png";

// Map of Japan: coastline polylines, read with umbrane::ParseCoastline
// (assets/coastline_data.h).
inline constexpr const char kJapanCoastline[] = ":/umbrane/japan_coastline.txt";

// Registers the resources. A static library's resources are only linked in when something
// refers to them, so every program and test that loads a built-in picture calls this once
// (calling it again does no harm).
void InitBuiltinPictures();

}  // namespace umbrane::builtin_pictures
