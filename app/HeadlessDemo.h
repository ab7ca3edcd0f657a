#pragma once

namespace engine {
class Engine;
}

// A small scene that exercises the engine without a window: figures stand on
// slots along a spline, the head is picked with a camera ray and jumps off,
// and the rest walk up. Runs on the real clock at 60 frames per second.
// Returns the process exit code.
int RunHeadlessDemo(engine::Engine& engine, double seconds);
