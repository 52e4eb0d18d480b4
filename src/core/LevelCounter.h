#pragma once
// Counts the levels started in this run of a game (adverts and rewards
// read it); one per game, in its context.
namespace gp {

class Context;

struct LevelCounter final {
    int levelsCounted = 0;
    static LevelCounter& Of(Context& context);
};

}  // namespace gp
