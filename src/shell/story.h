#pragma once
// The intro story over the main menu on the first run: Pellina and the
// king of Sugarvale take turns in their speech boxes, one line a tap,
// starting with Pellina. After the last line the story closes for good
// ("story" = "told").
#include <string>
#include <vector>

#include "platform/Component.h"

namespace gp {

class UIText;

class story final : public Component {
public:
    Ref<GameObject> girlBox, kingBox;
    Ref<UIText> girlText, kingText;
    std::vector<std::string> convo;  // the lines, in order
    bool kingNow = false;            // the next line is the king's
    int convoID = -1;                // the line shown

    void Start() override;
    // A tap: the next line, or the end of the story.
    void startConvo();
};

}  // namespace gp
