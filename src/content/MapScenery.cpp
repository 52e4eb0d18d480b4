// The valley of Sugarvale under the levels, laid out from the map's layout
// alone: the ground of each region in seamless tiles with a hem where the
// next region begins, the road with its shadow, the river of each river
// region with its bridge, and the scenery strewn beside the way (trees and
// flowers in the meadows, candy on the sugar hills, willows and reeds by
// the river, pines, glowing mushrooms, lanterns and fireflies in the night
// forest), Pellina's cottage where the road begins and the sign where the
// levels to come will be. Everything is grouped by height for the map's
// culling, and the same level count always gives the same valley.
#include <algorithm>
#include <cmath>
#include <map>
#include <string>

#include "content/ContentParts.h"
#include "content/MapLayout.h"
#include "content/MapScenery.h"
#include "content/MapView.h"
#include "platform/GameObject.h"
#include "platform/LineRenderer.h"
#include "platform/Scene.h"
#include "platform/SpriteLibrary.h"
#include "platform/SpriteRenderer.h"
#include "platform/TextRenderer.h"
#include "platform/Tween.h"

namespace gp::content {

namespace {

// Ground() lays one column of these centred on x = 0, so it reaches 4.2 to each side, a little
// past MapLayout::kHalfWidth (4.05).
constexpr float kTileSize = 8.4f;        // a ground tile, world units (square)
constexpr float kRoadWidth = 0.8f;
constexpr float kChunkHeight = 6.f;      // scenery is grouped by this much of height
constexpr float kSceneryHalfWidth = 4.5f;

// Draw orders on the Background layer.
constexpr int kOrderGround = 0, kOrderHem = 1000, kOrderRiver = 1100, kOrderRoadShadow = 1200, kOrderRoad = 1201,
              kOrderBridge = 1300;

// Depends on its arguments alone, so the valley comes out the same each time. The arithmetic is
// unsigned and wraps, which makes negative a or b fine. Changing a constant here, or a seed at a
// call, moves the scenery.
uint32_t Hash(int a, int b, uint32_t seed) {
    uint32_t h = uint32_t(a) * 0x8da6b343u ^ uint32_t(b) * 0xd8163841u ^ seed * 0xcb1ab31fu;
    h ^= h >> 13;
    h *= 0x5bd1e995u;
    h ^= h >> 15;
    return h;
}
// From 0 to 1 with both ends possible: the low 24 bits fit a float exactly, and all of them set
// gives exactly 1. Callers that scale the result to an index must allow for that top value.
float Hash01(int a, int b, uint32_t seed) { return float(Hash(a, b, seed) & 0xFFFFFF) / float(0xFFFFFF); }

const char* PictureSuffix(MapRegion r) {
    switch (r) {
        case MapRegion::Meadow: return "meadow";
        case MapRegion::SugarHills: return "sugar";
        case MapRegion::River: return "river";
        case MapRegion::NightForest: return "night";
    }
    return "meadow";
}

// One kind of thing strewn over a region.
struct Deco {
    const char* sprite;
    float scaleMin, scaleMax;
    float radius;  // world units kept clear around it, at scale 1
    // Share of the picks within its region: the meadow's weights add up to 21, so map_tree with 4
    // gets about 4 in 21.
    int weight;
    bool tinted = false;  // takes a colour of its own (gumdrops)
};

// The tables are built on the first call and handed out by reference. Strew() walks them in order
// and falls back on the last entry, so a list must not be empty, and reordering one changes the
// valley.
const std::vector<Deco>& DecosOf(MapRegion r) {
    static const std::vector<Deco> meadow = {
        {"map_tree", 0.95f, 1.2f, 0.62f, 4},      {"map_tree_apple", 0.95f, 1.15f, 0.62f, 2},
        {"map_bush", 0.9f, 1.2f, 0.45f, 4},       {"map_flowers_pink", 0.9f, 1.3f, 0.3f, 5},
        {"map_flowers_white", 0.9f, 1.3f, 0.3f, 4}, {"map_rock", 0.8f, 1.2f, 0.3f, 2},
    };
    static const std::vector<Deco> sugar = {
        {"map_sugar_hill", 0.8f, 1.05f, 1.15f, 3}, {"map_candycane", 0.9f, 1.2f, 0.28f, 4},
        {"map_lollipop", 0.9f, 1.2f, 0.4f, 4},     {"map_gumdrop", 0.9f, 1.3f, 0.26f, 6, true},
        {"map_cupcake", 0.85f, 1.1f, 0.45f, 3},
    };
    static const std::vector<Deco> river = {
        {"map_willow", 0.95f, 1.15f, 0.72f, 3}, {"map_tree", 0.9f, 1.1f, 0.62f, 1},
        {"map_reeds", 0.9f, 1.3f, 0.3f, 4},     {"map_rock", 0.8f, 1.2f, 0.3f, 3},
        {"map_flowers_white", 0.9f, 1.2f, 0.3f, 2}, {"map_bush", 0.9f, 1.1f, 0.45f, 2},
    };
    static const std::vector<Deco> night = {
        {"map_pine", 0.95f, 1.25f, 0.5f, 6},       {"map_pine_small", 0.9f, 1.2f, 0.36f, 4},
        {"map_glowshrooms", 0.9f, 1.3f, 0.32f, 3}, {"map_rock", 0.8f, 1.1f, 0.3f, 1, true},
    };
    switch (r) {
        case MapRegion::Meadow: return meadow;
        case MapRegion::SugarHills: return sugar;
        case MapRegion::River: return river;
        case MapRegion::NightForest: return night;
    }
    return meadow;
}

// Used once: made, Build() called, thrown away. It keeps references to the scene, the layout and
// the culling, so these must outlive it; the objects it creates stay in the scene.
class Builder {
public:
    Builder(Scene& s, const MapLayout& m, MapCulling& culling) : s_(s), m_(m), culling_(culling) {
        root_ = s.CreateObject("Scenery");
    }

    // The order matters in two places. Strew() sets house_ and sign_, which Ends() reads, and the
    // chunks are handed to the culling after the last step that can add one. Ground, road and
    // rivers register groups of their own as they go.
    void Build() {
        Ground();
        Road();
        Rivers();
        Strew();
        Lanterns();
        Fireflies();
        Ends();
        // The range is widened by 2 each way for things that stick out of their chunk: chunk 2
        // holds positions from 12 to 18 and is registered as 10 to 20.
        for (auto& [index, chunk] : chunks_)
            culling_.groups.push_back({chunk->ref(), float(index) * kChunkHeight - 2.f, float(index + 1) * kChunkHeight + 2.f});
    }

private:
    // The group of scenery at height y (things reach 2 units beyond it).
    GameObject* ChunkAt(float y) {
        // Floor, not a plain cast, which rounds towards zero: y = -0.5 belongs to chunk -1 (from
        // -6 to 0), while a cast would put it in chunk 0 and make that one twice as tall.
        const int index = int(std::floor(y / kChunkHeight));
        auto it = chunks_.find(index);
        if (it != chunks_.end()) return it->second;
        GameObject* o = s_.CreateObject("Scenery" + std::to_string(index), root_);
        chunks_[index] = o;
        return o;
    }

    // The position is in world units whatever the parent, so callers pass map coordinates
    // directly.
    SpriteRenderer* Sprite(GameObject* parent, const std::string& name, const std::string& sprite, Vector2 at,
                           float scale, const std::string& layer, int order) {
        GameObject* o = s_.CreateObject(name, parent);
        o->SetPosition({at.x, at.y, 0});
        o->SetLocalScale({scale, scale, 1});
        auto* sr = o->AddComponent<SpriteRenderer>(SpriteLibrary::Get(sprite));
        sr->sortingLayerName = layer;
        sr->sortingOrder = order;
        return sr;
    }

    // Things standing on the ground are drawn nearer the lower they stand.
    static int StandingOrder(float y) { return 20000 - int(std::lround(y * 20)); }

    // The map scene's ViewFloor() can lower the view below m_.bottom on tall screens; the extra 8
    // units give it ground to show there.
    float GroundBottom() const { return m_.bottom - 8; }
    float GroundTop() const { return m_.top + 8; }

    // Goes up region by region, past the last level too, until a region would start above
    // GroundTop(); the loop relies on RegionStart() growing with the level. Tiles are not cut at a
    // region's end. A region from 0 to 20 gets tiles at 0, 8.4 and 16.8, the last reaching 25.2,
    // and the next region, one order higher through run, covers the excess.
    void Ground() {
        int run = 0;
        for (int first = 1;; first += MapLayout::kLevelsPerRegion, ++run) {
            const float start = std::max(GroundBottom(), m_.RegionStart(first));
            if (start > GroundTop()) break;
            const float end = std::min(GroundTop(), m_.RegionStart(first + MapLayout::kLevelsPerRegion));
            const MapRegion region = MapLayout::RegionOf(first);
            const std::string tile = std::string("map_ground_") + PictureSuffix(region);
            for (float y = start; y < end; y += kTileSize) {
                GameObject* row = s_.CreateObject("Ground", root_);
                // A hair taller than the step between tiles: drawn at a
                // fraction of a pixel, abutting tiles left a dark seam.
                SpriteRenderer* ground = Sprite(row, "Tile", tile, {0, y + kTileSize / 2}, 1, "Background", kOrderGround + run);
                ground->gameObject()->SetLocalScale({1, 1.01f, 1});
                culling_.groups.push_back({row->ref(), y, y + kTileSize});
            }
            // The hem hides the straight edge between two grounds; the first region has none below
            // it to join.
            if (first > 1) {
                GameObject* hem = s_.CreateObject("Hem", root_);
                Sprite(hem, "Edge", std::string("map_hem_") + PictureSuffix(region), {0, start}, 1, "Background",
                       kOrderHem);
                culling_.groups.push_back({hem->ref(), start - 1.2f, start + 1.2f});
            }
        }
    }

    // The road is cut into pieces of up to 40 steps so that the culling can switch them
    // separately. A piece starts on the point where the one before ended, which leaves no gap, and
    // a road of fewer than two points draws nothing.
    void Road() {
        const auto& pts = m_.road;
        constexpr size_t kPer = 40;
        auto road = SpriteLibrary::Get("map_road");
        float along = 0;
        for (size_t first = 0; first + 1 < pts.size(); first += kPer) {
            const size_t last = std::min(pts.size() - 1, first + kPer);
            std::vector<Vector3> line, shadow;
            float lo = 1e9f, hi = -1e9f;
            for (size_t i = first; i <= last; ++i) {
                line.push_back({pts[i].x, pts[i].y, 0});
                // With the extra width of 0.16, the shadow of a stretch going straight up shows
                // 0.05 on the left of the road and 0.11 on the right.
                shadow.push_back({pts[i].x + 0.03f, pts[i].y - 0.08f, 0});
                lo = std::min(lo, pts[i].y);
                hi = std::max(hi, pts[i].y);
            }
            GameObject* seg = s_.CreateObject("Road", root_);
            auto* sh = s_.CreateObject("Shadow", seg)->AddComponent<LineRenderer>();
            sh->positions = shadow;
            sh->startWidth = sh->endWidth = kRoadWidth + 0.16f;
            sh->startColor = sh->endColor = Color(0.05f, 0.12f, 0.05f, 0.28f);
            sh->sortingLayerName = "Background";
            sh->sortingOrder = kOrderRoadShadow;
            auto* lr = s_.CreateObject("Way", seg)->AddComponent<LineRenderer>();
            lr->positions = line;
            lr->startWidth = lr->endWidth = kRoadWidth;
            lr->sprite = road;
            lr->textureMode = LineRenderer::TextureMode::Tile;
            lr->tileLength = 1.6f;
            // Length of road before this piece, counted in tiles, so that the pattern runs on
            // across the joint: 4 units of road give an offset of 2.5.
            lr->textureOffset = {along / lr->tileLength, 0};
            // One tint for the whole piece, taken at its middle height, so the colour changes at a
            // joint between pieces and not exactly at the forest's edge.
            const Color tint = RoadTint((lo + hi) / 2);
            lr->startColor = lr->endColor = tint;
            lr->sortingLayerName = "Background";
            lr->sortingOrder = kOrderRoad;
            // Added after the offset was set, since the offset needs the length up to the start of
            // this piece.
            for (size_t i = first; i < last; ++i) along += Vector2::Distance(pts[i], pts[i + 1]);
            culling_.groups.push_back({seg->ref(), lo - 1, hi + 1});
        }
    }

    // The road is lit by moonlight in the night forest.
    Color RoadTint(float y) const {
        return m_.RegionAt(y) == MapRegion::NightForest ? Color(0.62f, 0.68f, 0.86f, 1) : Color::White();
    }

    void Rivers() {
        auto water = SpriteLibrary::Get("map_water");
        int n = 0;
        for (Vector2 c : m_.RiverCrossings()) {
            GameObject* river = s_.CreateObject("River" + std::to_string(n++), root_);
            auto* lr = river->AddComponent<LineRenderer>();
            float lo = 1e9f, hi = -1e9f;
            // Runs from -5.5 to 5.5, a unit past the scenery on both sides; the 0.01 makes sure
            // the last point is included.
            for (float x = -kSceneryHalfWidth - 1; x <= kSceneryHalfWidth + 1.01f; x += 0.25f) {
                const float y = MapLayout::RiverY(c, x);
                lr->positions.push_back({x, y, 0});
                lo = std::min(lo, y);
                hi = std::max(hi, y);
            }
            lr->startWidth = lr->endWidth = 1.0f;
            lr->sprite = water;
            lr->textureMode = LineRenderer::TextureMode::Tile;
            lr->tileLength = 1.9f;
            lr->sortingLayerName = "Background";
            lr->sortingOrder = kOrderRiver;
            // The bridge lies along the road where it crosses.
            const float dy = 0.05f;
            // The road's direction at the crossing, from its x a little above and a little below.
            const Vector2 dir = Vector2{MapLayout::RoadX(c.y + dy) - MapLayout::RoadX(c.y - dy), 2 * dy}.Normalized();
            auto* bridge = Sprite(river, "Bridge", "map_bridge", c, 1.1f, "Background", kOrderBridge);
            // Turned from radians to degrees, less 90 because the unturned picture lies along y: a
            // road going straight up gives 0, one leaning 45 degrees to the right gives -45.
            bridge->gameObject()->SetRotation(std::atan2(dir.y, dir.x) * 57.29578f - 90);
            // Lily pads float on it.
            for (int k = 0; k < 5; ++k) {
                // Slots 1.8 apart with up to 0.6 of shift keep neighbours at least 1.2 apart. n
                // was already raised for the river's name, so the first river hashes with 1.
                const float x = -3.6f + float(k) * 1.8f + Hash01(k, n, 301) * 0.6f;
                // Leaves the water at the bridge free.
                if (std::abs(x - c.x) < 1.1f) continue;
                Sprite(river, "LilyPad", "map_lilypad", {x, MapLayout::RiverY(c, x) + (Hash01(k, n, 302) - 0.5f) * 0.4f},
                       0.8f + Hash01(k, n, 303) * 0.3f, "Background", kOrderRiver + 1);
            }
            culling_.groups.push_back({river->ref(), lo - 1, hi + 1});
        }
    }

    // 0.6 is half the river's width and 0.1 of bank. The distance is measured straight up and
    // down, so beside a sloping stretch the true gap can be smaller.
    bool NearRiver(Vector2 p, float clear) const {
        for (Vector2 c : m_.RiverCrossings())
            if (std::abs(p.y - MapLayout::RiverY(c, p.x)) < 0.6f + clear) return true;
        return false;
    }

    // Stops at the first level more than 3 above p, which relies on the levels rising with their
    // numbers. The band of 3 is wide enough for the largest thing strewn: a sugar hill at scale
    // 1.05 needs 1.05 + 1.21 = 2.26. A radius that takes the sum past 3 needs a wider band.
    bool NearLevel(Vector2 p, float clear) const {
        for (int n = 1; n <= m_.levels; ++n) {
            const Vector2 l = m_.Level(n);
            if (l.y > p.y + 3) break;
            if (std::abs(l.y - p.y) < 3 && Vector2::Distance(l, p) < 1.05f + clear) return true;
        }
        return false;
    }

    // Needs house_ and sign_ set. The height limit keeps the top free for the clouds of Ends().
    bool NearEnds(Vector2 p) const {
        return Vector2::Distance(p, house_) < 1.7f || Vector2::Distance(p, sign_) < 1.1f || p.y > m_.roadTop + 1.2f;
    }

    // A grid with one try per cell: about 62 in 100 cells get a candidate, and one that stands too
    // close to something is dropped without a second try. Each property rolls with its own seed,
    // so changing one leaves the other rolls alone. Things strewn are not checked against each
    // other.
    void Strew() {
        constexpr float kCell = 1.05f;
        // Both places are fixed before the loop because NearEnds() compares with them.
        house_ = HousePlace();
        sign_ = {MapLayout::RoadX(m_.roadTop) + 1.1f, m_.roadTop};
        const int rows = int(std::ceil((m_.top + 2 - m_.bottom + 2) / kCell));
        const int cols = int(std::ceil(2 * kSceneryHalfWidth / kCell));
        static const Color gums[] = {{1, 0.45f, 0.6f, 1}, {0.5f, 0.85f, 1, 1}, {1, 0.85f, 0.3f, 1},
                                     {0.65f, 0.55f, 1, 1}, {0.55f, 0.95f, 0.6f, 1}};
        for (int r = 0; r < rows; ++r)
            for (int c = 0; c < cols; ++c) {
                if (Hash01(r, c, 401) > 0.62f) continue;
                // The shift stays between 0.15 and 0.85 of the cell, so things in neighbouring
                // columns or rows are at least 0.3 of a cell apart along that axis.
                const Vector2 p{-kSceneryHalfWidth + (float(c) + 0.15f + 0.7f * Hash01(r, c, 402)) * kCell,
                                m_.bottom - 2 + (float(r) + 0.15f + 0.7f * Hash01(r, c, 403)) * kCell};
                const MapRegion region = m_.RegionAt(p.y);
                const auto& decos = DecosOf(region);
                int total = 0;
                for (auto& d : decos) total += d.weight;
                // A weighted pick: in the meadow a roll of 0.5 gives 10 of 21; taking off 4, 2 and
                // 4 leaves 0, and the next 5 makes it negative, so pink flowers are chosen.
                int pick = int(Hash01(r, c, 404) * float(total));
                // Stands when the roll is exactly 1: pick then equals the total and no entry
                // brings it below zero.
                const Deco* d = &decos.back();
                for (auto& e : decos)
                    if ((pick -= e.weight) < 0) {
                        d = &e;
                        break;
                    }
                const float scale = d->scaleMin + (d->scaleMax - d->scaleMin) * Hash01(r, c, 405);
                const float clear = d->radius * scale;
                // Half the road, a verge of 0.15 and the thing's own room: a bush at scale 1 must
                // stand 1.0 or more from the centre line.
                if (m_.DistanceToRoad(p) < kRoadWidth / 2 + 0.15f + clear) continue;
                if (NearLevel(p, clear) || NearEnds(p)) continue;
                if (region == MapRegion::River && NearRiver(p, clear)) continue;
                // Orders step by 20 per world unit: a thing at y = 9 gets 19820 and is drawn over
                // one at y = 10 with 19800.
                auto* sr = Sprite(ChunkAt(p.y), "Deco", d->sprite, p, scale, "Default", StandingOrder(p.y));
                sr->flipX = Hash01(r, c, 406) < 0.5f;
                if (d->tinted) {
                    // The night forest dims its tinted rocks with one colour; elsewhere the hash
                    // picks from gums, and the 5 must match that array's size.
                    Color tint = region == MapRegion::NightForest ? Color(0.45f, 0.55f, 0.75f, 1)
                                                                   : gums[Hash(r, c, 407) % 5];
                    sr->SetColor(tint);
                }
            }
    }

    void Lanterns() {
        // Every few steps of road through the night forest, on alternate sides.
        float since = 0;
        int side = 1, n = 0;
        for (size_t i = 1; i < m_.road.size(); ++i) {
            since += Vector2::Distance(m_.road[i], m_.road[i - 1]);
            const Vector2 p = m_.road[i];
            // The distance keeps adding up outside the forest, so the first lantern need not wait
            // a full 2.6 from the forest's edge.
            if (since < 2.6f || m_.RegionAt(p.y) != MapRegion::NightForest || p.y > m_.roadTop) continue;
            since = 0;
            const Vector2 at{p.x + float(side) * 0.78f, p.y + 0.1f};
            side = -side;
            // Checked after the distance and the side have moved on, so a lantern dropped beside a
            // level leaves a gap and the rhythm goes on.
            if (NearLevel(at, 0.1f)) continue;
            // Ordered as if standing 0.4 lower, which is 8 orders nearer the front.
            Sprite(ChunkAt(at.y), "Lantern" + std::to_string(n++), "map_lantern", at, 0.9f, "Default",
                   StandingOrder(at.y - 0.4f));
        }
    }

    // Six columns of 1.4 from -4.2 to 4.2, in rows of 0.9, with about a third of the cells filled.
    // Road, levels and river are not avoided, as the fireflies float above them.
    void Fireflies() {
        int n = 0;
        for (int r = 0; r < int((m_.top - m_.bottom) / 0.9f); ++r)
            for (int c = 0; c < 6; ++c) {
                if (Hash01(r, c, 501) > 0.35f) continue;
                const Vector2 p{-4.2f + (float(c) + Hash01(r, c, 502)) * 1.4f, m_.bottom + (float(r) + Hash01(r, c, 503)) * 0.9f};
                if (m_.RegionAt(p.y) != MapRegion::NightForest || p.y > m_.roadTop) continue;
                auto* sr = Sprite(ChunkAt(p.y), "Firefly" + std::to_string(n++), "map_firefly", p,
                                  0.5f + 0.5f * Hash01(r, c, 504), "Front", 20);
                // A slow glow. Drawn over everything else of the map, the
                // fireflies leave the still valley under them drawn once.
                sr->SetColor(Color(1, 1, 1, 0.35f));
                // Fades up to full and back without end; the differing lengths (1.2 to 2.2) and
                // delays (up to 2) keep the fireflies from glowing in step.
                Tweens::Fade(sr->gameObject(), 1, 1.2f + Hash01(r, c, 505))
                    .SetDelay(Hash01(r, c, 506) * 2)
                    .SetLoops(-1, LoopType::Yoyo);
            }
    }

    // Beside the first level, on the roomier side of the road.
    Vector2 HousePlace() const {
        // Without levels a point on the road, 3 above the bottom, stands in for level 1.
        const Vector2 first = m_.levels > 0 ? m_.Level(1) : Vector2{MapLayout::RoadX(m_.bottom + 3), m_.bottom + 3};
        // With level 1 at x = 1 the house goes to -1.3; at x = 0 or left of it, the house goes to
        // the right.
        return {first.x > 0 ? first.x - 2.3f : first.x + 2.3f, first.y - 0.3f};
    }

    // Uses the places Strew() set and kept clear.
    void Ends() {
        // Pellina's cottage where the road begins.
        GameObject* start = ChunkAt(house_.y);
        Sprite(start, "House", "map_house", house_, 1, "Default", StandingOrder(house_.y - 0.9f));
        // The sign where the next levels will be, and the clouds beyond.
        GameObject* top = ChunkAt(sign_.y);
        Sprite(top, "Sign", "map_sign", sign_, 1, "Default", StandingOrder(sign_.y - 0.6f));
        GameObject* words = s_.CreateObject("Words", top);
        words->SetPosition({sign_.x, sign_.y + 0.22f, 0});
        auto* t = words->AddComponent<TextRenderer>();
        t->text = "More levels\nsoon!";
        t->characterSize = 0.2f;
        t->bold = true;
        t->SetColor(Color(1, 0.95f, 0.85f, 1));
        t->outline = true;
        t->outlineColor = Color(0.35f, 0.18f, 0.05f, 1);
        t->outlineWidth = 0.025f;
        // One order above the sign, so the words show on it.
        t->sortingOrder = StandingOrder(sign_.y - 0.6f) + 1;
        // A lower row of nine in three alternating orders, so that neighbours overlap unevenly.
        for (int i = 0; i < 9; ++i) {
            const Vector2 p{-4.4f + float(i) * 1.1f + Hash01(i, 0, 601) * 0.4f, m_.roadTop + 2.1f + Hash01(i, 1, 601) * 1.2f};
            Sprite(ChunkAt(p.y), "Cloud", "map_cloud", p, 1.1f + 0.4f * Hash01(i, 2, 601), "Front", 1 + i % 3);
        }
        // A second row, higher up and drawn in front of the first, thickens the bank of clouds.
        for (int i = 0; i < 8; ++i) {
            const Vector2 p{-4.2f + float(i) * 1.2f, m_.roadTop + 4.0f + Hash01(i, 3, 601) * 1.6f};
            Sprite(ChunkAt(p.y), "Cloud", "map_cloud", p, 1.4f, "Front", 4);
        }
    }

    Scene& s_;
    const MapLayout& m_;
    MapCulling& culling_;
    GameObject* root_ = nullptr;
    std::map<int, GameObject*> chunks_;
    // Set at the start of Strew(), read by NearEnds() and Ends().
    Vector2 house_, sign_;
};

}  // namespace

// Adds its groups to the culling without refreshing it; the map scene does that once the levels'
// groups are in too.
void BuildMapScenery(Scene& s, const MapLayout& layout, MapCulling& culling) { Builder(s, layout, culling).Build(); }

}  // namespace gp::content
