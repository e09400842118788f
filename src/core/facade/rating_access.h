#pragma once

namespace ZRRating::Rating {
class RatingsManager;
}

namespace ZRCore {

/// The facade's rating section: the rate-us prompt, shown when its rules allow.
class RatingAccess final {
public:
    explicit RatingAccess(ZRRating::Rating::RatingsManager* ratingsManager) : m_ratingsManager(ratingsManager) {}

    /// Nothing without a ratings manager.
    void TryShowRatingPopUp();

private:
    ZRRating::Rating::RatingsManager* m_ratingsManager;
};

} // namespace ZRCore
