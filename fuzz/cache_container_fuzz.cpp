// The back-end cache file: a length field and a gzip stream, whatever is on the disk.

#include "server/cache_file.h"

#include <cstdint>
#include <span>
#include <string>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    std::string problem;
    ZRServer::Server::CacheFile::DecodeContainer(std::span<const std::uint8_t>(data, size), &problem);
    return 0;
}
