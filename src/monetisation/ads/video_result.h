#pragma once

#include <functional>

namespace ZRAds::Ads {

/// The one answer to a rewarded-ad request.
enum class VideoResult { Failed = 0, FailedNoInternet = 1, Skipped = 2, Finished = 3 };

using VideoCallback = std::function<void(VideoResult)>;

} // namespace ZRAds::Ads
