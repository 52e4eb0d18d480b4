#pragma once
// The stock initialiser: when its object first runs it makes sure the three
// power-up stocks are stored, and gives one water power-up when that stock
// is empty.
#include "platform/Component.h"

namespace gp {

class inventory final : public Component {
public:
    void Start() override;
};

}  // namespace gp
