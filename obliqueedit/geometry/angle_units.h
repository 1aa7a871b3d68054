#pragma once
// Degree and radian factors of the editor's geometry. They are the pair the sun table uses,
// not the ray march's: results must match the editor's own to the last digit.

namespace umbrane {

constexpr double kDegreesToRadians = 0.0174532925199433;
constexpr double kRadiansToDegrees = 57.2957795130824;

}  // namespace umbrane
