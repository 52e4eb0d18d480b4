#pragma once
// A clickable UI object (its box is its UIRect). It clicks when the left
// mouse button, or the first touch, goes down over it and comes up over it
// again, both times with no other raycast target drawn over it (its own
// label does not count); it looks pressed (scaled to 0.95 with its
// children) while held. Keys and pads press it through the focus ring
// (UIFocus), which clicks it with `Press`.
#include <functional>
#include <vector>

#include "platform/Component.h"

namespace gp {

class UIButton final : public Component {
public:
    static constexpr float kPressedScale = 0.95f;

    // What a click runs, in the order the listeners were added.
    class ClickEvent final {
    public:
        void AddListener(std::function<void()> listener) { listeners_.push_back(std::move(listener)); }
        void RemoveAllListeners() { listeners_.clear(); }
        void Invoke() const;
        size_t listenerCount() const { return listeners_.size(); }

    private:
        std::vector<std::function<void()>> listeners_;
    };

    ClickEvent onClick;
    bool interactable = true;
    // Shrinks while held; a surface the pointer draws on keeps its size.
    bool pressedLook = true;

    // Held down right now (for the pressed look).
    bool pressed() const { return pressed_; }
    // Clicks it now, as a release over it would, if it can be pressed; it
    // looks pressed for a few frames.
    void Press();

    void Update() override;
    void OnDisable() override {
        pressed_ = false;
        pressedFrames_ = 0;
    }

private:
    static constexpr int kPressFrames = 6;
    bool pressed_ = false;
    int pressedFrames_ = 0;  // frames the pressed look of a Press lasts
};

}  // namespace gp
