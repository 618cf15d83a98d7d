#pragma once
// Fetches a picture over HTTP, as a task of the component that shows it: a
// connection error sounds the error clip, any other failure is logged, and
// nothing changes unless a picture arrives.
#include <functional>
#include <memory>
#include <string>

#include "engine/core/Object.h"
#include "engine/tasks/Task.h"
#include "engine/ui/Image.h"
#include "engine/ui/Sprite.h"

namespace gushwell {

class PictureDownload {
public:
    using Arrived = std::function<void(std::shared_ptr<const gw::Sprite> picture)>;

    // The picture handed to `arrived` (which the task only calls once it has one).
    static gw::Task Fetch(std::string url, Arrived arrived);
    // The picture shown in `target`, untinted; the image keeps its picture otherwise.
    static gw::Task Fetch(std::string url, gw::Ref<gw::Image> target);
};

}  // namespace gushwell
