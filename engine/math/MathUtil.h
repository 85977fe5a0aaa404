/*
 * Converts angles between degrees and radians, through typed inline functions or through macros
 * with the factor already multiplied out.
 */
#pragma once

namespace cocos2d {

constexpr float kPi = 3.14159265358979323846f;

inline float degreesToRadians(float degrees) { return degrees * kPi / 180.0f; }
inline float radiansToDegrees(float radians) { return radians * 180.0f / kPi; }

} // namespace cocos2d

#define CC_DEGREES_TO_RADIANS(angle) ((angle) * 0.01745329252f)
#define CC_RADIANS_TO_DEGREES(angle) ((angle) * 57.29577951f)
