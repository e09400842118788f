#pragma once

#include <functional>
#include <optional>
#include <string>
#include <string_view>

namespace ZRCore::Utils {

/// The installation's stable device id, sent to the back end, analytics and the crash reporter. It is made once and
/// kept in save data, so it lasts as long as the save data does.
class VendorID final {
public:
    /// The save value the id lives under (bucket "BUCKET_DEVICE").
    static constexpr std::string_view SAVE_KEY = "vendor_id";
    /// The device identifier of a device that has none.
    static constexpr std::string_view NO_IDENTIFIER = "n/a";

    /// Reads and writes the stored id; save data provides it.
    struct Storage {
        std::function<std::optional<std::string>()> read;
        std::function<void(const std::string&)> write;
    };

    /// The stored id (an empty one too); otherwise one made from the device identifier, or a random one when it
    /// is "n/a", stored and returned.
    static std::string Get(const Storage& storage, std::string_view deviceUniqueIdentifier);
    /// This machine's identifier, or "n/a" when it has none.
    static std::string DeviceUniqueIdentifier();
};

} // namespace ZRCore::Utils
