#pragma once
// The tip panel: on the levels that have a tip (1 to 8, 11, 15, 17, 26 and
// 41) it shows that tip's picture and words; on every other level it lets
// play go on at once and hides itself.
#include <string>
#include <vector>

#include "platform/Component.h"

namespace gp {

class UIImage;
class UIText;

class Tutorial final : public Component {
public:
    Ref<UIText> label;
    Ref<UIImage> picture;
    std::vector<std::string> pictures;  // picture names, entries 0 to 12
    std::vector<std::string> labels;

    // The tip of a level: 0..12, or -1 for none.
    static int TipFor(int level);

    void Start() override;
};

}  // namespace gp
