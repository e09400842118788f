#pragma once

#include "core/savedata/bucket_base.h"
#include "core/savedata/save_key.h"

#include <string>
#include <string_view>

namespace ZRServer::Buckets {

/// The back-end client's save values: the player's segments and the stored access token.
class ServerBucket final : public ZRCore::SaveData::BucketBase {
public:
    static constexpr std::string_view BUCKET_KEY = "BUCKET_SERVER";
    static inline const ZRCore::SaveData::SaveKey GAME_SEGMENT_ID{"game_segment_id"};
    static inline const ZRCore::SaveData::SaveKey AUTH_TOKEN{"auth_token"};

    ServerBucket() : BucketBase(std::string(BUCKET_KEY), {GAME_SEGMENT_ID, AUTH_TOKEN}) {}

    /// The stored token is a credential.
    bool HoldsCredential() const override { return true; }
};

} // namespace ZRServer::Buckets
