#pragma once
// The frame the tests advance the engine by.

namespace gw::test {

// One frame, and one physics step at the default rate.
inline constexpr float kStep = 0.02f;

}  // namespace gw::test
