#include "engine/files/resources.h"

#include "engine/files/files.h"
#include "engine/storage/paths.h"

#include <sys/stat.h>

#include <algorithm>
#include <array>
#include <ctime>
#include <mutex>
#include <system_error>
#include <unordered_map>

namespace Engine::Resources {
namespace {

std::array<std::filesystem::path, 2> Roots()
{
    return {Paths::AssetsDirectory(), Paths::BakedDirectory()};
}

/// True when `inner`, with every link resolved, lies inside `root`.
bool ResolvesInside(const std::filesystem::path& root, const std::filesystem::path& inner)
{
    std::error_code code;
    const std::filesystem::path base = std::filesystem::canonical(root, code);
    if (code) {
        return false;
    }
    const std::filesystem::path target = std::filesystem::canonical(inner, code);
    if (code) {
        return false;
    }
    const auto [end, unused] = std::mismatch(base.begin(), base.end(), target.begin(), target.end());
    return end == base.end();
}

/// True when `root / relative` exists and, with every link resolved, lies inside `root`. `relative` holds only plain
/// names (no "..", ".", or empty parts), so a path with no link below the root cannot leave it: that common case costs
/// one look at each part rather than resolving the whole path from the top, twice, as each lookup did.
bool Inside(const std::filesystem::path& root, const std::filesystem::path& relative)
{
    std::error_code code;
    std::filesystem::path walked = root;
    if (!std::filesystem::is_directory(root, code)) {
        return false;
    }
    for (const std::filesystem::path& part : relative) {
        if (part.empty()) {
            continue; // the trailing separator of a folder
        }
        walked /= part;
        const std::filesystem::file_status status = std::filesystem::symlink_status(walked, code);
        if (code || !std::filesystem::exists(status)) {
            return false;
        }
        if (std::filesystem::is_symlink(status)) {
            return ResolvesInside(root, root / relative);
        }
    }
    return true;
}

bool Hidden(const std::filesystem::path& path)
{
    const std::string name = path.filename().string();
    return name.empty() || name.front() == '.';
}

/// The resource in one folder whose name without extension is `stem`: with `extensions`, the first of them that
/// exists; without, the first such file in name order. `folder` is `root / parent`.
std::optional<std::filesystem::path> Match(const std::filesystem::path& root, const std::filesystem::path& parent,
                                           const std::string& stem, std::initializer_list<std::string_view> extensions)
{
    const std::filesystem::path folder = root / parent;
    std::error_code code;
    if (extensions.size() != 0) {
        // Named outright: no need to read the whole folder.
        if (stem.empty() || stem.front() == '.') {
            return std::nullopt;
        }
        for (std::string_view extension : extensions) {
            const std::string name = stem + std::string(extension);
            const std::filesystem::path candidate = folder / name;
            if (std::filesystem::is_regular_file(candidate, code) && Inside(root, parent / name)) {
                return candidate;
            }
        }
        return std::nullopt;
    }
    std::vector<std::filesystem::path> found;
    for (std::filesystem::directory_iterator it(folder, code), end; !code && it != end; it.increment(code)) {
        const std::filesystem::path& candidate = it->path();
        if (Hidden(candidate) || candidate.stem().string() != stem || !it->is_regular_file(code) ||
            !Inside(root, parent / candidate.filename())) {
            continue;
        }
        found.push_back(candidate);
    }
    std::sort(found.begin(), found.end());
    return found.empty() ? std::nullopt : std::optional(found.front());
}

/// What a folder looked like: a file added, removed or renamed in it, or a link on the way to it pointed elsewhere,
/// changes it.
struct FolderMark {
    bool exists = false;
    dev_t device = 0;
    ino_t inode = 0;
    timespec modified{};
    timespec changed{};

    bool operator==(const FolderMark& other) const
    {
        const auto same = [](const timespec& a, const timespec& b) {
            return a.tv_sec == b.tv_sec && a.tv_nsec == b.tv_nsec;
        };
        return exists == other.exists && device == other.device && inode == other.inode &&
               same(modified, other.modified) && same(changed, other.changed);
    }
};

FolderMark ReadMark(const std::filesystem::path& folder)
{
    struct stat status {};
    if (::stat(folder.c_str(), &status) != 0) {
        return {};
    }
    return {true, status.st_dev, status.st_ino, status.st_mtim, status.st_ctim};
}

/// The marks taken on this thread while a `SteadyFolders` lives on it, by folder.
struct SteadyMarks {
    int holders = 0;
    std::unordered_map<std::string, FolderMark> marks;
};

thread_local SteadyMarks t_steady;

FolderMark MarkOf(const std::filesystem::path& folder)
{
    if (t_steady.holders == 0) {
        return ReadMark(folder);
    }
    const auto [at, added] = t_steady.marks.try_emplace(folder.native());
    if (added) {
        at->second = ReadMark(folder);
    }
    return at->second;
}

/// A folder last changed this long ago is taken as settled: file times are coarse, so a change made just after a
/// lookup could leave a recent folder looking the same.
constexpr long SETTLED_SECONDS = 2;

bool Settled(const FolderMark& mark)
{
    if (!mark.exists) {
        return true;
    }
    timespec now{};
    ::clock_gettime(CLOCK_REALTIME, &now);
    return std::max(mark.modified.tv_sec, mark.changed.tv_sec) + SETTLED_SECONDS < now.tv_sec;
}

/// A lookup's answer with the folders it read, each as it was then. Building a scene looks the same files up many
/// times; an answer stands for as long as those folders stay as they were, which one look at each tells.
struct Remembered {
    std::vector<std::pair<std::filesystem::path, FolderMark>> folders;
    std::optional<std::filesystem::path> found;
};

struct Memory {
    std::mutex mutex;
    std::unordered_map<std::string, Remembered> answers;
};

Memory& Remembers()
{
    static Memory memory;
    return memory;
}

std::optional<std::filesystem::path> Look(const std::filesystem::path& relative,
                                          std::initializer_list<std::string_view> extensions, Remembered& seen)
{
    const std::filesystem::path parent = relative.parent_path();
    for (const std::filesystem::path& root : Roots()) {
        const std::filesystem::path folder = root / parent;
        seen.folders.emplace_back(folder, MarkOf(folder)); // before reading, so that a change meanwhile shows later
        if (!Inside(root, parent)) {
            continue;
        }
        if (auto found = Match(root, parent, relative.filename().string(), extensions)) {
            return found;
        }
    }
    return std::nullopt;
}

} // namespace

bool IsValidPath(std::string_view path)
{
    if (path.empty() || path.front() == '/' || path.find_first_of(std::string_view("\\\0", 2)) != path.npos) {
        return false;
    }
    std::size_t start = 0;
    while (start <= path.size()) {
        const std::size_t end = std::min(path.find('/', start), path.size());
        const std::string_view part = path.substr(start, end - start);
        if (part.empty() || part == "." || part == "..") {
            return false;
        }
        start = end + 1;
    }
    return true;
}

SteadyFolders::SteadyFolders()
{
    ++t_steady.holders;
}

SteadyFolders::~SteadyFolders()
{
    if (--t_steady.holders == 0) {
        t_steady.marks.clear();
    }
}

std::optional<std::filesystem::path> Find(std::string_view path, std::initializer_list<std::string_view> extensions)
{
    if (!IsValidPath(path)) {
        return std::nullopt;
    }
    const auto roots = Roots();
    std::string key = roots[0].string() + '\n' + roots[1].string() + '\n' + std::string(path);
    for (std::string_view extension : extensions) {
        key += '\n';
        key += extension;
    }
    Memory& memory = Remembers();
    {
        const std::scoped_lock lock(memory.mutex);
        const auto at = memory.answers.find(key);
        if (at != memory.answers.end()) {
            const bool unchanged =
                std::all_of(at->second.folders.begin(), at->second.folders.end(),
                            [](const auto& folder) { return MarkOf(folder.first) == folder.second; });
            if (unchanged) {
                return at->second.found;
            }
            memory.answers.erase(at);
        }
    }
    Remembered seen;
    seen.found = Look(std::filesystem::path(path), extensions, seen);
    if (std::all_of(seen.folders.begin(), seen.folders.end(),
                    [](const auto& folder) { return Settled(folder.second); })) {
        const std::scoped_lock lock(memory.mutex);
        memory.answers[key] = seen;
    }
    return seen.found;
}

std::optional<std::string> ReadText(std::string_view path, std::initializer_list<std::string_view> extensions)
{
    const std::optional<std::filesystem::path> file = Find(path, extensions);
    return file ? Files::ReadText(*file) : std::nullopt;
}

std::optional<std::vector<std::uint8_t>> ReadBytes(std::string_view path,
                                                   std::initializer_list<std::string_view> extensions)
{
    const std::optional<std::filesystem::path> file = Find(path, extensions);
    return file ? Files::ReadAll(*file) : std::nullopt;
}

std::vector<Entry> List(std::string_view folder)
{
    if (!folder.empty() && !IsValidPath(folder)) {
        return {};
    }
    std::vector<Entry> entries;
    for (const std::filesystem::path& root : Roots()) {
        const std::filesystem::path relative(folder);
        const std::filesystem::path place = root / relative;
        if (!Inside(root, relative)) {
            continue;
        }
        std::error_code code;
        for (std::filesystem::directory_iterator it(place, code), end; !code && it != end; it.increment(code)) {
            std::error_code kind;
            if (Hidden(it->path()) || !Inside(root, relative / it->path().filename())) {
                continue;
            }
            const bool isFolder = it->is_directory(kind);
            if (!isFolder && !it->is_regular_file(kind)) {
                continue;
            }
            entries.push_back({(isFolder ? it->path().filename() : it->path().stem()).string(), isFolder});
        }
    }
    std::sort(entries.begin(), entries.end(), [](const Entry& a, const Entry& b) {
        return a.name != b.name ? a.name < b.name : a.isFolder > b.isFolder;
    });
    entries.erase(
        std::unique(entries.begin(), entries.end(),
                    [](const Entry& a, const Entry& b) { return a.name == b.name && a.isFolder == b.isFolder; }),
        entries.end());
    return entries;
}

} // namespace Engine::Resources
