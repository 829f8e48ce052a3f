// File access with POSIX calls, so that writes can be flushed and renamed atomically.
#include "engine/platform/files.h"

#include <fcntl.h>
#include <signal.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <mutex>

#include "engine/core/log.h"
#include "engine/core/numbers.h"

namespace gearbrawl::engine::files {

namespace {
// Locates the per-user data folder, reads whole files under a size cap, and replaces files through
// a temporary sibling that is flushed and then renamed over the target. The text functions go
// through the byte ones, so limits and failure handling sit in one place. Temporary names end in
// the writer's process id, and the sweeping code parses that same name to tell leftovers of ended
// processes from writes still under way. The mutex guards only the folder override, which is set
// and read by separate calls.
std::mutex folderMutex;

// Beside "settings.json" a write goes through "settings.json.tmp<pid>".
std::string temporaryPrefix(const std::filesystem::path& path) { return path.filename().string() + ".tmp"; }
std::filesystem::path folderOverride;

// A variable set to nothing counts as unset. With XDG_DATA_HOME=/data the result is
// /data/gearbrawl; with only HOME=/home/u it is /home/u/.local/share/gearbrawl.
std::filesystem::path defaultFolder() {
    if (const char* xdg = std::getenv("XDG_DATA_HOME"); xdg && *xdg) return std::filesystem::path(xdg) / "gearbrawl";
    if (const char* home = std::getenv("HOME"); home && *home)
        return std::filesystem::path(home) / ".local" / "share" / "gearbrawl";
    return std::filesystem::temp_directory_path() / "gearbrawl";
}
}  // namespace

void setUserFolder(std::filesystem::path folder) {
    std::lock_guard lock(folderMutex);
    folderOverride = std::move(folder);
}

std::filesystem::path userFolder() {
    std::filesystem::path p;
    {
        std::lock_guard lock(folderMutex);
        // An empty override means none is set, so passing an empty path to setUserFolder brings
        // the default back.
        p = folderOverride.empty() ? defaultFolder() : folderOverride;
    }
    std::error_code ec;
    std::filesystem::create_directories(p, ec);
    // The path is returned even so; the caller meets the failure at its own read or write.
    if (ec) log::warning("cannot create the user folder " + p.string() + ": " + ec.message());
    return p;
}

std::optional<std::vector<std::uint8_t>> readFile(const std::filesystem::path& path, std::size_t maxBytes) {
    std::error_code ec;
    // A missing file returns without a log line, unlike the failures below.
    if (!std::filesystem::exists(path, ec)) return std::nullopt;
    auto size = std::filesystem::file_size(path, ec);
    if (ec) {
        log::warning("cannot read " + path.string() + ": " + ec.message());
        return std::nullopt;
    }
    // Checked before the buffer is allocated, so an oversized file costs no memory; exactly
    // maxBytes is still accepted.
    if (size > maxBytes) {
        log::warning("ignoring " + path.string() + ": " + std::to_string(size) + " bytes is more than allowed");
        return std::nullopt;
    }
    std::ifstream in(path, std::ios::binary);
    if (!in) {
        log::warning("cannot open " + path.string());
        return std::nullopt;
    }
    std::vector<std::uint8_t> bytes(size);
    in.read(reinterpret_cast<char*>(bytes.data()), static_cast<std::streamsize>(size));
    // The file can shrink between the size query and the read; a partial buffer is not handed out.
    if (static_cast<std::size_t>(in.gcount()) != size) {
        log::warning("short read of " + path.string());
        return std::nullopt;
    }
    return bytes;
}

std::optional<std::string> readText(const std::filesystem::path& path, std::size_t maxBytes) {
    auto bytes = readFile(path, maxBytes);
    if (!bytes) return std::nullopt;
    return std::string(bytes->begin(), bytes->end());
}

bool writeFileAtomic(const std::filesystem::path& path, std::span<const std::uint8_t> bytes) {
    std::error_code ec;
    if (path.has_parent_path()) std::filesystem::create_directories(path.parent_path(), ec);
    // Staying in the target's folder keeps both names on one file system, which rename needs. For
    // settings.json and process 4321 the name is settings.json.tmp4321.
    std::string tmp = (path.parent_path() / temporaryPrefix(path)).string() + std::to_string(::getpid());
    int fd = ::open(tmp.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
    if (fd < 0) {
        log::error("cannot write " + path.string() + ": " + std::strerror(errno));
        return false;
    }
    const std::uint8_t* p = bytes.data();
    std::size_t left = bytes.size();
    bool ok = true;
    while (left > 0) {
        // A write may take fewer bytes than asked, so the pointer and the count advance by what
        // was accepted.
        ssize_t n = ::write(fd, p, left);
        if (n < 0 && errno == EINTR) continue;
        if (n <= 0) {
            ok = false;
            break;
        }
        p += n;
        left -= static_cast<std::size_t>(n);
    }
    // Saved at once, because the close and unlink calls below can overwrite errno.
    int err = ok ? 0 : errno;
    // The flush comes before the rename; otherwise a power cut could leave the target's name on
    // data that never reached the disk.
    if (ok && ::fsync(fd) != 0) ok = false, err = errno;
    if (::close(fd) != 0 && ok) ok = false, err = errno;
    if (ok && ::rename(tmp.c_str(), path.c_str()) != 0) ok = false, err = errno;
    if (!ok) {
        ::unlink(tmp.c_str());
        log::error("cannot write " + path.string() + ": " + std::strerror(err ? err : EIO) + "; the old file is kept");
        return false;
    }
    return true;
}

bool writeTextAtomic(const std::filesystem::path& path, std::string_view text) {
    return writeFileAtomic(path, std::span(reinterpret_cast<const std::uint8_t*>(text.data()), text.size()));
}

}  // namespace gearbrawl::engine::files

namespace gearbrawl::engine::files {

namespace {

// "NAME.tmp<pid>" of a process that is no longer running, beginning with `prefix` (any NAME when empty).
bool staleTemporary(const std::string& name, const std::string& prefix) {
    if (!name.starts_with(prefix)) return false;
    auto mark = name.rfind(".tmp");
    // The digits start at mark + 4. For prefix "settings.json.tmp" (17 characters) the mark must
    // be at 13, so "settings.json.tmp.tmp77", with its mark at 17, is left alone.
    if (mark == std::string::npos || mark + 4 >= name.size() || (!prefix.empty() && mark + 4 != prefix.size()))
        return false;
    // Signal 0 below only tests whether the process exists, and EPERM means it does, under another
    // user. This process's own id counts as stale, so sweep before starting writes.
    auto owner = numbers::integerAs<pid_t>(std::string_view(name).substr(mark + 4), 1);
    if (!owner) return false;
    // Another running copy of the game may be writing its own right now.
    return *owner == ::getpid() || (::kill(*owner, 0) != 0 && errno != EPERM);
}

void sweep(const std::filesystem::path& folder, const std::string& prefix) {
    std::error_code ec;
    // Errors go to ec and end the loop without throwing, so a folder that does not exist is simply
    // skipped.
    for (auto it = std::filesystem::directory_iterator(folder, ec); !ec && it != std::filesystem::directory_iterator();
         it.increment(ec)) {
        std::error_code gone;
        if (!staleTemporary(it->path().filename().string(), prefix) || !it->is_regular_file(gone)) continue;
        if (std::filesystem::remove(it->path(), gone))
            log::message("removed " + it->path().string() + ", left by an interrupted write");
    }
}

}  // namespace

void removeStaleTemporaries(const std::filesystem::path& path) {
    // A bare file name has no parent, and an empty path cannot be listed, hence ".".
    sweep(path.has_parent_path() ? path.parent_path() : std::filesystem::path("."), temporaryPrefix(path));
}

void removeStaleTemporariesIn(const std::filesystem::path& folder) { sweep(folder, {}); }

}  // namespace gearbrawl::engine::files
