#pragma once
// A slide show of seven stacked pictures: every 2 s the top one fades away
// to show the next, and after the last the show starts over, for as long as
// its object is shown. The first picture is the topmost.
#include <vector>

#include "platform/Component.h"

namespace gp {

class UIImage;

class tutorialSlide final : public Component {
public:
    std::vector<Ref<UIImage>> images;  // 7, the first drawn on top

    void OnEnable() override;

private:
    void Opaque();
    Routine Show();
};

}  // namespace gp
