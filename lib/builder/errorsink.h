// The builder's one-line error writer, passed to every layout step.
#pragma once

#include <functional>
#include <string>

namespace nemba {

// Receives one message line ("text - CODE", sometimes ending in '\n') exactly
// as the case's ".OUT" file must show it. The case object writes it to the
// file; tests record it.
using ErrorSink = std::function<void(const std::string& message)>;

}  // namespace nemba
