#pragma once
// Easing curves of the tween library. Each maps the share of a tween's
// duration that has passed (0..1) to the share of the way covered; every
// curve gives 0 at 0 and exactly 1 at 1, and some leave 0..1 on the way.
namespace gp {

enum class Ease {
    Linear,
    InBack,     // backs off below 0 first (overshoot constant 1.70158), then rushes in
    OutBack,    // shoots past 1 (same constant) and comes back
    Overshoot,  // a spring: passes 1 more than once, settling on it at the end
    Default,    // what a tween uses when no curve is named: the same as OutQuad
    InQuad,
    OutQuad,
    InOutQuad,
    InOutSine,
    OutBounce,
};

// `t` is clamped to 0..1.
float Evaluate(Ease ease, float t);

}  // namespace gp
