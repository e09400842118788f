#pragma once

namespace Platform {

/// The one implementation of a platform interface that the host installed as it started, or null before that (and in
/// tests that install none). Each interface's header names its getter and setter over it.
template <class Interface>
struct Installed {
    static inline Interface* current = nullptr;
};

} // namespace Platform
