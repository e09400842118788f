/*
 * Supplies a device id: the stored one if there is one, else an MD5 hash made here and handed to
 * storage for the next call.
 */
#include "core/utils/vendor_id.h"

#include "core/time/time_utils.h"
#include "core/utils/digests.h"
#include "core/utils/random.h"

#include <fmt/format.h>

#include <fstream>

namespace ZRCore::Utils {

std::string VendorID::Get(const Storage& storage, std::string_view deviceUniqueIdentifier)
{
    // A storage without a read function counts as having nothing stored.
    if (std::optional<std::string> stored = storage.read ? storage.read() : std::nullopt) {
        return *stored;
    }
    std::string id;
    if (deviceUniqueIdentifier == NO_IDENTIFIER) {
        const std::string seed = fmt::format("{}{}", TimeUtils::GetEpochTimeMills(), Random::Real(0, 1));
        // The prefix takes 6 of the 32 characters kept, which leaves 26 for the hash.
        id = ("random" + Encryption::CalculateMD5Hash(seed)).substr(0, 32);
    } else {
        id = Encryption::CalculateMD5Hash(deviceUniqueIdentifier);
    }
    if (storage.write) {
        storage.write(id);
    }
    return id;
}

std::string VendorID::DeviceUniqueIdentifier()
{
    std::ifstream file("/etc/machine-id");
    std::string id;
    if (!std::getline(file, id) || id.empty()) {
        return std::string(NO_IDENTIFIER);
    }
    return id;
}

} // namespace ZRCore::Utils
