#pragma once

namespace Platform {

/// The vibration motor.
class HapticMotor {
public:
    virtual ~HapticMotor() = default;
    virtual bool IsSupported() const = 0;
    /// One short pulse; `strength` from 0 (a tick) to 7, the caller's own scale.
    virtual void Pulse(int strength) = 0;
};

} // namespace Platform
