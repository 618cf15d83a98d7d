#pragma once
// Push messaging on a desktop build: no push service delivers here, so
// neither event is ever raised.
#include "engine/services/PushMessaging.h"

namespace gw {

class DesktopPushMessaging : public PushMessaging {};

}  // namespace gw
