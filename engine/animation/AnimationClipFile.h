#pragma once

#include <string>

namespace engine {

class AnimationClip;

// The JSON form of an animation clip (content/animations/NAME.json):
//
//   {"length": 2, "loop": true,
//    "curves": [{"path": "Arm", "property": "rotation",
//                "keys": [{"time": 0, "value": [0, 0, 0]}, {"time": 1, "value": [0, 0, 120]}]}]}
//
// `length` is required (seconds, above 0 and at most an hour); `loop` defaults to false; each
// curve names its child by path ("" or absent: the object itself), its property (position,
// rotation in degrees, scale) and its keys (times rising within 0..length, three finite numbers
// each). A file that is not such an object is refused with one error line; a bad curve is one
// error line naming the file and the curve's JSON path, and the rest of the clip loads.
class AnimationClipFile {
public:
    static constexpr float kMaxLength = 3600.0f;
    static constexpr std::size_t kMaxCurves = 256;
    static constexpr std::size_t kMaxKeys = 4096;

    static bool Parse(const std::string& text, const std::string& source, const std::string& name,
                      AnimationClip& clip);
};

}  // namespace engine
