#pragma once
// A picture as the UI uses it: a name (for logs, tests and the asset
// table), its size in pixels, and the decoded picture when there is one.
#include <memory>
#include <string>
#include <utility>

#include <glm/glm.hpp>

namespace gw {

class Picture;

class Sprite {
public:
    Sprite() = default;
    Sprite(std::string name, glm::ivec2 pixelSize, std::shared_ptr<const Picture> picture = nullptr)
        : name_(std::move(name)), pixelSize_(glm::max(pixelSize, glm::ivec2(0))), picture_(std::move(picture)) {}

    const std::string& name() const { return name_; }
    glm::ivec2 pixelSize() const { return pixelSize_; }
    const std::shared_ptr<const Picture>& picture() const { return picture_; }

private:
    std::string name_;
    glm::ivec2 pixelSize_{0};
    std::shared_ptr<const Picture> picture_;
};

}  // namespace gw
