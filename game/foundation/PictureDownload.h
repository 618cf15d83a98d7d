#pragma once
// Fetches a picture over HTTP into an image, as a task of the component
// that shows it: a connection error sounds the error clip, any other
// failure is logged, and the image keeps its picture unless one arrives.
#include <string>

#include "engine/core/Object.h"
#include "engine/tasks/Task.h"
#include "engine/ui/Image.h"

namespace gushwell {

class PictureDownload {
public:
    static gw::Task Fetch(std::string url, gw::Ref<gw::Image> target);
};

}  // namespace gushwell
