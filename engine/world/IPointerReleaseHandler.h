#pragma once
// Implemented by a component that reacts when a world tap that pressed its
// object is released over the same object.
namespace gw {

class IPointerReleaseHandler {
public:
    virtual ~IPointerReleaseHandler() = default;
    virtual void OnPointerRelease() = 0;
};

}  // namespace gw
