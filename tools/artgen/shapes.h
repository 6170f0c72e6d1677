#pragma once
// The shape library: every distinct picture of the rig, drawn in neutral greys (tinted per item
// at run time) or in fixed colours. A catalogue item is a shape plus a main and an accent
// colour, so many items share one shape and the atlas stays within one page.
//
// A shape is a list of parts; each part draws into one part group (see rig.h) in skeleton space
// at the set-up pose, and is run once per layer (Pen::active) to give one attachment per slot.
#include <functional>
#include <map>
#include <string>
#include <vector>

#include "tools/artgen/paint.h"

namespace ArtGen {

struct PartDraw {
    std::string group;
    std::function<void(Pen&)> draw;
    std::string attachment;   // empty: the slot's own name (what the slot shows by default)
};

struct ShapeDef {
    std::string id;           // "hair/bob"; also the prefix of its atlas regions
    std::vector<PartDraw> parts;
};

// Every shape by id. Built once; drawing functions are pure.
const std::map<std::string, ShapeDef>& ShapeLibrary();
// Throws std::runtime_error for an unknown id (a content table error).
const ShapeDef& ShapeNamed(const std::string& id);

// Landmarks of the rig in skeleton space (set-up pose), shared by the shape files.
namespace Geo {
inline constexpr double HEAD_CX = 0, HEAD_CY = 600;       // centre of the face
inline constexpr double HEAD_TOP = 758, HEAD_HALF_W = 170, CHIN = 444;
inline constexpr double EYE_X = 70, EYE_Y = 574;           // eye centres at (+-EYE_X, EYE_Y)
inline constexpr double EYE_SCALE = 1.14;                  // the eye designs are drawn this much larger
inline constexpr double MOUTH_Y = 498;
inline constexpr double CHEEK_X = 110, CHEEK_Y = 526;
inline constexpr double EAR_X = 166, EAR_Y = 585;
inline constexpr double SHOULDER_Y = 424, WAIST_Y = 300, HIP_Y = 250;
inline constexpr double NECK_Y = 430;
}  // namespace Geo

// Registration functions of the shape files.
void AddBodyShapes(std::vector<ShapeDef>& out);
void AddHeadShapes(std::vector<ShapeDef>& out);
void AddFaceShapes(std::vector<ShapeDef>& out);
void AddClothesShapes(std::vector<ShapeDef>& out);
void AddExtraShapes(std::vector<ShapeDef>& out);

}  // namespace ArtGen
