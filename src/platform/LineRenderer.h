#pragma once
// A thick polyline: widths and colours run from the first point to the last.
// With a sprite the picture runs along the line, stretched over the whole
// length or repeated every `tileLength` world units; `textureOffset` shifts
// it along the line (in repeats), which is how a line is made to scroll.
#include <memory>
#include <string>
#include <vector>

#include "platform/Component.h"
#include "platform/Sprite.h"
#include "platform/Vec.h"

namespace gp {

class LineRenderer final : public Component {
public:
    enum class TextureMode { Stretch, Tile };

    std::vector<Vector3> positions;  // world units (object space when !useWorldSpace)
    bool useWorldSpace = true;
    float startWidth = 0.1f;  // world units
    float endWidth = 0.1f;
    Color startColor = Color::White();
    Color endColor = Color::White();
    std::shared_ptr<Sprite> sprite;  // none: a plain coloured line
    TextureMode textureMode = TextureMode::Stretch;
    float tileLength = 1;  // world units per repeat in Tile mode
    Vector2 textureOffset;  // x: along the line, in repeats
    std::string sortingLayerName = "Default";
    int sortingOrder = 0;

    int positionCount() const { return int(positions.size()); }
    void SetPositionCount(int n) { positions.resize(n > 0 ? size_t(n) : 0); }
    void SetPosition(int i, Vector3 p) {
        if (i >= 0 && size_t(i) < positions.size()) positions[size_t(i)] = p;
    }
    Vector3 GetPosition(int i) const {
        return i >= 0 && size_t(i) < positions.size() ? positions[size_t(i)] : Vector3{};
    }
    void SetPositions(std::vector<Vector3> p) { positions = std::move(p); }
    // The points in world units, whichever space they are kept in.
    std::vector<Vector3> WorldPositions() const;
};

}  // namespace gp
