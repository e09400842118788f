/*
 * Filters links through a short list of schemes before anything outside the program sees them.
 * Open calls IsAllowed first, then passes the URL to the installed handler or, with none
 * installed, to the system. Both a refusal and a failed opening are logged and come back as false.
 */
#include "engine/net/url_opener.h"

#include "engine/base/log.h"

#include <fmt/format.h>

#include <algorithm>
#include <array>
#include <string>

namespace Engine::UrlOpener {

/// The system's own opener, in the SDL back end.
bool OpenWithSystem(const std::string& url);

namespace {

std::function<bool(std::string_view)> s_handler;

std::string Lower(std::string_view text)
{
    std::string lower(text);
    std::transform(lower.begin(), lower.end(), lower.begin(), [](unsigned char c) { return std::tolower(c); });
    return lower;
}

} // namespace

bool IsAllowed(std::string_view url)
{
    // The cast keeps bytes from 0x80 up positive where char is signed, so UTF-8 text passes while
    // 0x20 and below fail.
    const bool clean = std::all_of(url.begin(), url.end(), [](char c) {
        const auto byte = static_cast<unsigned char>(c);
        return byte > 0x20 && byte != 0x7f;
    });
    if (!clean) {
        return false;
    }
    const std::string lower = Lower(url);
    constexpr std::array<std::string_view, 3> hosted = {"http://", "https://", "market://"};
    for (std::string_view scheme : hosted) {
        if (lower.starts_with(scheme)) {
            // Something must follow the scheme, and it must not start a second one.
            return lower.size() > scheme.size() && lower[scheme.size()] != '/';
        }
    }
    // The prefix is 7 characters long, so a bare "mailto:" fails.
    return lower.starts_with("mailto:") && lower.size() > 7;
}

bool Open(std::string_view url)
{
    if (!IsAllowed(url)) {
        Log::Warning(fmt::format("refused to open \"{}\": only web, mail and store links are opened", url));
        return false;
    }
    const bool opened = s_handler ? s_handler(url) : OpenWithSystem(std::string(url));
    if (!opened) {
        Log::Warning(fmt::format("could not open \"{}\"", url));
    }
    return opened;
}

void SetHandler(std::function<bool(std::string_view)> handler)
{
    s_handler = std::move(handler);
}

} // namespace Engine::UrlOpener
