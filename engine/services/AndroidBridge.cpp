#include "engine/services/AndroidBridge.h"

#include "engine/services/PlatformServices.h"

namespace gw {

AndroidBridge& AndroidBridge::DefaultInstance() { return PlatformServices::Get().androidBridge(); }

}  // namespace gw
