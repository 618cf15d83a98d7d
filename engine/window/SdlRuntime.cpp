/*
 * Starts the SDL subsystems asked for, then SDL_ttf, recording each success so that the destructor
 * undoes only that.
 */
#include "engine/window/SdlRuntime.h"

#include <SDL.h>
#include <SDL_ttf.h>

namespace gw {

SdlRuntime::SdlRuntime(uint32_t subsystems) {
    if (subsystems != 0) {
        if (SDL_InitSubSystem(subsystems) != 0) {
            error_ = SDL_GetError();
            return;
        }
        subsystems_ = subsystems;
    }
    if (TTF_Init() != 0) {
        error_ = TTF_GetError();
        return;
    }
    fonts_ = true;
}

SdlRuntime::~SdlRuntime() {
    if (fonts_) TTF_Quit();
    if (subsystems_ != 0) SDL_QuitSubSystem(subsystems_);
    // A mask of 0 asks for all running subsystems.
    if (SDL_WasInit(0) == 0) SDL_Quit();
}

}  // namespace gw
