#pragma once
// The banner that cheers a big pop: each time it is shown it picks one of
// its pictures, shows the burst behind it, and goes again after 2 s.
#include <string>
#include <vector>

#include "platform/Component.h"

namespace gp {

class Perfect final : public Component {
public:
    std::vector<std::string> images;  // picture names; a word per picture when it has none

    void OnEnable() override;

private:
    Routine HideLater();
};

}  // namespace gp
