#include "engine/services/ShareSheet.h"

#include "engine/services/PlatformServices.h"

namespace gw {

ShareSheet& ShareSheet::DefaultInstance() { return PlatformServices::Get().shareSheet(); }

}  // namespace gw
