#pragma once

// The bomb's blast: a push for everything, and worse for what stands near.
namespace zorvath {

class GameScreen;

constexpr double BLAST_RADIUS = 200;
constexpr double BLAST_MAX_FORCE = 10000;
constexpr double BLAST_AFTER_MS = 4000;
// The sheet's 64-unit frames drawn large enough that the fireball covers what the blast blows away.
constexpr double BLAST_SCALE = 3;

struct BlastPush {
    double angle;  // radians, from the blast to the body
    double force;  // N, for one step
};

// The push on a body at (x2, y2) from a blast at (x1, y1): 10000 at the centre down to 0 at 200 units;
// whatever lies farther still gets 50.
BlastPush GetAngle_Force(double x1, double y1, double x2, double y2);

void DetonateBomb(GameScreen& screen);
// The blast's animation at a world point, gone when it has played.
void LoadBlast(GameScreen& screen, double x, double y);

}  // namespace zorvath
