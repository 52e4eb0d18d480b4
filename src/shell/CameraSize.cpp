#include "shell/CameraSize.h"

#include <algorithm>
#include <cmath>

#include "platform/Camera.h"
#include "platform/Canvas.h"
#include "platform/GameObject.h"
#include "platform/Input.h"
#include "platform/Log.h"
#include "platform/Scene.h"

namespace gp {

namespace {
struct Row {
    int ratio;  // hundredths
    float map, game;  // 0: the scene keeps its size
};
constexpr Row kTable[] = {
    {125, 7.02f, 0}, {133, 5.58f, 0},  {150, 7.04f, 0}, {160, 6.79f, 0},    {167, 7.5f, 0},
    {178, 7.48f, 7.2f}, {195, 8.24f, 7.8f}, {200, 8.24f, 7.9f}, {206, 8.7f, 8}, {207, 8.7f, 0},
    {208, 8.7f, 8.15f}, {209, 0, 8.15f}, {217, 9, 9},
};

std::string TwoDecimals(float v) {
    char text[32];
    std::snprintf(text, sizeof text, "%.2f", double(v));
    return text;
}
}  // namespace

float CameraSize::RatioOf(Vector2 screen) {
    // Written as negated comparisons so that NaN gives 0 too, as zero and negative sides do.
    if (!(screen.x > 0) || !(screen.y > 0)) return 0;
    return float(std::lround(double(screen.y) / double(screen.x) * 100)) / 100.f;
}

float CameraSize::SizeFor(float ratio, const std::string& scene) {
    // Whole hundredths make the match exact despite float error: 1080 x 2340 gives 2.1667, rounded
    // to 2.17, then 217, which is size 9 in both scenes.
    const long hundredths = std::lround(double(ratio) * 100);
    for (const Row& row : kTable)
        if (row.ratio == hundredths) return scene == "mapNew" ? row.map : scene == "game" ? row.game : 0;
    return 0;
}

void CameraSize::Awake() {
    const std::string& name = scene()->activeSceneName();
    if (name != "mapNew" && name != "game") return;
    // The game's frames are 1/60 s already; nothing to ask for.
    // The shape the game lays out in: the screen less a banner's strip.
    const Rect area = Canvas::LayoutArea(Input::screenSize());
    const Vector2 screen{area.width, area.height};
    const float r = RatioOf(screen);
    Log::Message("ratio " + TwoDecimals(r));
    if (name == "game")
        Log::Message("height " + std::to_string(int(screen.y)) + " width " + std::to_string(int(screen.x)) + " ratio " +
                     TwoDecimals(r));
    float size = SizeFor(r, name);
    Camera* camera = GetComponent<Camera>();
    if (!camera || size <= 0) return;
    // A taller view shows the field smaller under the level's top bar, which
    // is laid out in a 9:16 box: below 4 units of view per unit of the
    // shape's height to width, the goal row's top edge went under the bar
    // (the tabled 7.9 at 2:1, 8 at 2.06, 8.15 at 2.08 and 2.09).
    if (name == "game") size = std::max(size, 4.f * r);
    camera->orthographicSize = size;
    camera->aspect = screen.x / screen.y;
}

}  // namespace gp
