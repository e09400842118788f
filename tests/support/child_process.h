#pragma once

#include <functional>
#include <string>

namespace Testing {

/// Runs `body` in a forked copy of this test process and hands back what it returned. A start of the game owns its
/// process, as the program does, so a test that starts it twice does each start in a child of its own. A failure
/// inside the child fails the test here too.
std::string RunInChild(const std::function<std::string()>& body);

} // namespace Testing
