#pragma once
// A picture made in code (no art files exist): each pixel's colour from a
// function of its column and row (rows from the top), alpha included.
#include <functional>
#include <memory>
#include <string>

#include <glm/glm.hpp>

#include "engine/ui/Sprite.h"

namespace gushwell {

std::shared_ptr<const gw::Sprite> PaintedSprite(std::string name, glm::ivec2 size,
                                                const std::function<glm::vec4(int x, int y)>& paint);

}  // namespace gushwell
