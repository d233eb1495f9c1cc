#pragma once
// The SDL objects behind Video, for other platform code (the GUI pass, the event pump). Game code
// never includes this.
#include <functional>

struct SDL_Window;
struct SDL_Renderer;
struct SDL_Surface;

namespace vel::VideoNative {

SDL_Window* Window();      // null when headless or closed
SDL_Renderer* Renderer();  // null when closed
SDL_Surface* Offscreen();  // the headless picture; null with a window

// Told before the renderer is replaced (a resized headless picture), with `before` true while the old
// one still exists, and again with false once Renderer() is the new one.
int AddRendererListener(std::function<void(bool before)> listener);
void RemoveRendererListener(int id);

}  // namespace vel::VideoNative
