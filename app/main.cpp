#include "engine/core/Log.h"

int main() {
    gw::Log::Info("gushwell");
    return 0;
}
