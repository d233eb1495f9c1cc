/*
 * Keeps a drawing component in the render system while it is enabled; registered_ makes repeated
 * calls do nothing and drops move reports at other times.
 */
#include "platform/video/renderable.h"

#include "platform/video/render_system.h"

namespace vel {

float Renderer::SortDepth() { return transform()->Position().z; }

int Renderer::RenderLayer() const { return gameObject()->Layer(); }

void Renderer::OnEnable() {
  if (registered_) return;
  RenderSystem::Add(this, world());
  registered_ = true;
}

void Renderer::OnDisable() {
  if (!registered_) return;
  RenderSystem::Remove(this);
  registered_ = false;
}

// Covers destruction while still registered, which would leave a dangling pointer.
void Renderer::OnDestroy() { OnDisable(); }

void Renderer::OnTransformChanged() {
  if (registered_) RenderSystem::Moved(this);
}

void Renderer::BoundsChanged() {
  if (registered_) RenderSystem::Moved(this);
}

}  // namespace vel
