#pragma once

// Files that hold diary data are for their owner's eyes only: on a shared computer another
// account must not read the store, its journal files, a backup or a report.
//
//   createPrivateFolder(store.parent_path());      // missing folders are made 0700
//   createPrivateFile(store);                      // a new, empty file with mode 0600
//   writePrivateFile(path, bytes, &error);         // all or nothing, 0600 when new
//
// The modes are given when a file or folder is made, so there is no moment in which it is
// readable by others. An existing file or folder keeps its mode: nothing is ever loosened.
// On Windows a file or folder takes the access list of the folder it is made in, and the data
// folder under %APPDATA% is the user's own; a file being written is opened for nobody else.

#include <filesystem>
#include <string>
#include <string_view>
#include <system_error>

namespace velmoria {

// Makes `folder` and every missing folder above it, each with mode 0700.
std::error_code createPrivateFolder(const std::filesystem::path& folder);
// Makes `file` empty with mode 0600 unless it exists already.
std::error_code createPrivateFile(const std::filesystem::path& file);
// Writes `bytes` to `file` through a temporary file beside it, flushed to disk and renamed over
// `file` when complete: the file holds either its old content or all of the new. A new file
// gets mode 0600, an existing one keeps its mode. False with the system's reason in `error`.
bool writePrivateFile(const std::filesystem::path& file, std::string_view bytes,
                      std::string* error);

}  // namespace velmoria
