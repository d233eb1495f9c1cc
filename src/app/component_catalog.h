#pragma once
// Every component type that scenes, templates and levels may name, registered once at start-up.
namespace vel {
void RegisterAllComponents();
}
