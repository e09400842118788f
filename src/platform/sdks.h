#pragma once

#include <functional>
#include <string>

namespace Platform {

/// The social network's SDK.
class Social {
public:
    virtual ~Social() = default;
    /// `initialised` runs on a later frame.
    virtual void Initialise(std::function<void()> initialised) = 0;
    virtual bool IsInitialised() const = 0;
    virtual void ActivateApp() = 0;
};

/// The location-data SDK.
class LocationRecorder {
public:
    virtual ~LocationRecorder() = default;
    virtual void StartRecording(const std::string& apiKey) = 0;
    virtual bool IsRecording() const = 0;
};

/// The store's in-app review flow. Each step answers on a later frame with an error name, "" on success.
class ReviewFlow {
public:
    virtual ~ReviewFlow() = default;
    virtual void RequestReviewInfo(std::function<void(const std::string& error)> done) = 0;
    virtual void LaunchReview(std::function<void(const std::string& error)> done) = 0;
};

} // namespace Platform
