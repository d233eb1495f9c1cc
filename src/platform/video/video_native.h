#pragma once
// The SDL objects behind Video, for other platform code (the GUI pass, the event pump). Game code
// never includes this.
struct SDL_Window;
struct SDL_Renderer;
struct SDL_Surface;

namespace vel::VideoNative {

SDL_Window* Window();      // null when headless or closed
SDL_Renderer* Renderer();  // null when closed
SDL_Surface* Offscreen();  // the headless picture; null with a window

}  // namespace vel::VideoNative
