#pragma once
// Inside the level model: where one step's events go. A model stepped
// with no event list (the solver's copies) still runs every rule; its
// events are simply dropped.
#include <vector>

#include "model/LevelModel.h"

namespace gp {

struct LevelModel::Out final {
    explicit Out(std::vector<ModelEvent>* list) : events(list) {}
    std::vector<ModelEvent>* events;
    ModelEvent scratch;

    ModelEvent& Add(ModelEvent::Kind kind) {
        if (!events) {
            scratch = {};
            scratch.kind = kind;
            return scratch;
        }
        events->emplace_back();
        events->back().kind = kind;
        return events->back();
    }
    void Refuse(const char* why) { Add(ModelEvent::Kind::Refused).text = why; }
};

}  // namespace gp
