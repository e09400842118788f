#include "core/debug/meminfo.h"

#include "core/utils/text_encoding.h"

#include <algorithm>
#include <cctype>
#include <fstream>
#include <string>
#include <system_error>

namespace ZRCore::Debug {
namespace {

bool Has(const std::string& line, const char* part)
{
    return line.find(part) != std::string::npos;
}

/// The line's first run of digits, in kilobytes, as megabytes.
int Megabytes(const std::string& line)
{
    const auto first = std::find_if(line.begin(), line.end(), [](unsigned char c) { return std::isdigit(c); });
    const auto last = std::find_if(first, line.end(), [](unsigned char c) { return !std::isdigit(c); });
    if (first == last) {
        return 0;
    }
    try {
        return static_cast<int>(std::stoll(std::string(first, last)) / 1024);
    } catch (const std::exception&) {
        return 0; // out of the file's format
    }
}

} // namespace

bool meminfo::getMemInfo(const std::filesystem::path& file)
{
    meminf = {};
    std::error_code error;
    if (!std::filesystem::exists(file, error)) {
        return false;
    }
    std::ifstream input(file);
    std::string line;
    while (std::getline(input, line)) {
        line = Utils::TextEncoding::ToLower(std::move(line));
        std::erase(line, ' ');
        const int value = Megabytes(line);
        if (Has(line, "memtotal")) {
            meminf.memtotal = value;
        }
        if (Has(line, "memfree")) {
            meminf.memfree = value;
        }
        if (Has(line, "memavailable")) {
            meminf.memavailable = value;
        }
        if (Has(line, "cached") && !Has(line, "swapcached")) {
            meminf.memcache = value;
        }
        if (Has(line, "active") && !Has(line, "inactive") && !Has(line, "(")) {
            meminf.active = value;
        }
        if (Has(line, "inactive") && !Has(line, "(")) {
            meminf.inactive = value;
        }
        if (Has(line, "swapcached")) {
            meminf.swapcached = value;
        }
        if (Has(line, "swaptotal")) {
            meminf.swaptotal = value;
        }
        if (Has(line, "swapfree")) {
            meminf.swapfree = value;
        }
    }
    return true;
}

} // namespace ZRCore::Debug
