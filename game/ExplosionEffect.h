#pragma once
// The push a collected part gives its neighbours on the board.
#include <cstdint>

#include "engine/core/Component.h"

namespace game {

class ExplosionEffect : public engine::Component {
public:
    // The layers whose colliders the push reaches (set in the template).
    std::uint32_t explosionMask = 0;

    // Every body with a collider of the mask within the settings' radius gets an explosion
    // impulse from this object's position, once per collider in range.
    void Explode();
};

}  // namespace game
