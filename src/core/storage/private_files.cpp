/*
 * Creates folders and files with owner-only modes on POSIX systems and replaces a file's content
 * in one step. writePrivateFile fills a temporary file in the same folder, flushes it and renames
 * it over the target. The order is essential: the flush comes before the rename, and the folder
 * holding the name is flushed last. When a write fails, the error code is taken before the cleanup
 * calls, because these can overwrite it.
 */
#include "core/storage/private_files.h"

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <random>
#include <vector>

#ifdef _WIN32
#include <windows.h>
#else
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>
#endif

namespace velmoria {

namespace {

#ifdef _WIN32
std::error_code lastError() {
    return {static_cast<int>(::GetLastError()), std::system_category()};
}
#else
std::error_code lastError() {
    return {errno, std::generic_category()};
}
#endif

// For "diary.json" this gives a name such as "diary.json.00a3f1.tmp". It stays in the target's
// folder because a rename can replace a file in one step only within one file system. A name that
// is already taken makes the exclusive open fail, so no other file is overwritten.
std::filesystem::path temporaryBeside(const std::filesystem::path& file) {
    std::random_device random;
    std::uniform_int_distribution<unsigned> digits(0, 0xFFFFFF);
    char suffix[16];
    std::snprintf(suffix, sizeof suffix, ".%06x.tmp", digits(random));
    return file.parent_path() / (file.filename().string() + suffix);
}

#ifndef _WIN32
// One write may accept fewer bytes than offered: if 4 of 10 are taken, the next turn offers the
// other 6. An interrupted call is repeated. On false, errno still holds the reason for lastError.
bool writeAll(int fd, std::string_view bytes) {
    while (!bytes.empty()) {
        ssize_t written = ::write(fd, bytes.data(), bytes.size());
        if (written < 0) {
            if (errno == EINTR) {
                continue;
            }
            return false;
        }
        bytes.remove_prefix(static_cast<size_t>(written));
    }
    return true;
}

// The rename itself is made durable by flushing the folder that holds the name.
void syncFolder(const std::filesystem::path& folder) {
    int fd = ::open(folder.empty() ? "." : folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd >= 0) {
        ::fsync(fd);
        ::close(fd);
    }
}
#endif

}  // namespace

std::error_code createPrivateFolder(const std::filesystem::path& folder) {
    std::error_code ec;
    // An empty path is what parent_path gives for a bare file name; it means the current folder,
    // so there is nothing to make.
    if (folder.empty() || std::filesystem::is_directory(folder, ec)) {
        return {};
    }
#ifdef _WIN32
    std::filesystem::create_directories(folder, ec);
    return ec;
#else
    // From the outermost missing folder inwards, each made with its mode.
    std::vector<std::filesystem::path> missing;
    // With only /a present, /a/b/c collects /a/b/c and then /a/b, so the list is walked backwards
    // below. The root is its own parent, and without the break it would repeat forever.
    for (std::filesystem::path at = folder; !at.empty() && !std::filesystem::exists(at, ec);
         at = at.parent_path()) {
        missing.push_back(at);
        if (at == at.parent_path()) {
            break;
        }
    }
    for (auto it = missing.rbegin(); it != missing.rend(); ++it) {
        // EEXIST is accepted because another process may have made the folder since the check
        // above.
        if (::mkdir(it->c_str(), 0700) != 0 && errno != EEXIST) {
            return lastError();
        }
    }
    return {};
#endif
}

std::error_code createPrivateFile(const std::filesystem::path& file) {
#ifdef _WIN32
    (void)file;
    return {};
#else
    // O_EXCL joins the existence check and the creation in one step, so an existing file is
    // neither emptied nor changed; EEXIST counts as success.
    int fd = ::open(file.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0600);
    if (fd < 0) {
        return errno == EEXIST ? std::error_code() : lastError();
    }
    ::close(fd);
    return {};
#endif
}

bool writePrivateFile(const std::filesystem::path& file, std::string_view bytes,
                      std::string* error) {
    auto fail = [error](const std::error_code& why) {
        if (error != nullptr) {
            *error = why.message();
        }
        return false;
    };
    std::filesystem::path temporary = temporaryBeside(file);
#ifdef _WIN32
    // Opened for nobody else while it is written; flushed to disk before it replaces the file,
    // and the rename is written through, so a crash leaves the old content or all of the new.
    HANDLE handle = ::CreateFileW(temporary.c_str(), GENERIC_WRITE, 0, nullptr, CREATE_NEW,
                                  FILE_ATTRIBUTE_NORMAL, nullptr);
    if (handle == INVALID_HANDLE_VALUE) {
        return fail(lastError());
    }
    bool written = true;
    while (written && !bytes.empty()) {
        // WriteFile takes a 32-bit length, so larger content goes out in pieces of at most 1 GiB.
        DWORD chunk = static_cast<DWORD>(std::min<size_t>(bytes.size(), 1U << 30));
        DWORD done = 0;
        written = ::WriteFile(handle, bytes.data(), chunk, &done, nullptr) != 0;
        bytes.remove_prefix(done);
    }
    if (!written || ::FlushFileBuffers(handle) == 0) {
        std::error_code why = lastError();
        ::CloseHandle(handle);
        ::DeleteFileW(temporary.c_str());
        return fail(why);
    }
    ::CloseHandle(handle);
    // The handle must be closed by now: it was opened without sharing, and the move would fail
    // while it is open.
    if (::MoveFileExW(temporary.c_str(), file.c_str(),
                      MOVEFILE_REPLACE_EXISTING | MOVEFILE_WRITE_THROUGH) == 0) {
        std::error_code why = lastError();
        ::DeleteFileW(temporary.c_str());
        return fail(why);
    }
    return true;
#else
    mode_t mode = 0600;
    struct stat existing {};
    // The rename puts a new file in the old one's place, so the old permission bits are copied to
    // it: 0640 stays 0640.
    if (::stat(file.c_str(), &existing) == 0 && S_ISREG(existing.st_mode)) {
        mode = existing.st_mode & 0777;
    }
    int fd = ::open(temporary.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, mode);
    if (fd < 0) {
        return fail(lastError());
    }
    // The umask may have taken bits from an existing file's mode; it gets them back.
    if (::fchmod(fd, mode) != 0 || !writeAll(fd, bytes) || ::fsync(fd) != 0) {
        std::error_code why = lastError();
        ::close(fd);
        ::unlink(temporary.c_str());
        return fail(why);
    }
    // A failed close can report a late write error, so the rename is then not attempted and the
    // old file stays.
    if (::close(fd) != 0 || ::rename(temporary.c_str(), file.c_str()) != 0) {
        std::error_code why = lastError();
        ::unlink(temporary.c_str());
        return fail(why);
    }
    // The new content is already in place here, so a failed folder flush does not turn the result
    // into false.
    syncFolder(file.parent_path());
    return true;
#endif
}

}  // namespace velmoria
