#pragma once
// Implemented by a component that reacts when a world tap presses its object.
namespace gw {

class IPointerPressHandler {
public:
    virtual ~IPointerPressHandler() = default;
    virtual void OnPointerPress() = 0;
};

}  // namespace gw
