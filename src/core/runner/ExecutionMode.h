#pragma once
// How a run hands control between lines: one line at a time, following the
// sequence, jumps and sub-procedures (Sequential), or every first-level line
// on its own timer side by side (Concurrent).
namespace kv {

enum class ExecutionMode { Sequential, Concurrent };

}  // namespace kv
