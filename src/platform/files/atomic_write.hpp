#pragma once
// Writing a whole file so that a reader only ever sees the old file or the new one: the bytes go to a
// temporary file of this writer's own beside the target, are flushed to the disk, and the temporary file is
// renamed over the target; then the folder is flushed so the rename lasts too.
#include <string>
#include <string_view>

namespace tav {

// Empty when the file was written, else why not ("/x/y.png: No space left on device").
struct WriteResult {
    std::string error;
    explicit operator bool() const { return error.empty(); }
};

// Refuses a target that exists and is not a regular file (a folder, a FIFO, a device node, a link), so a
// write never replaces whatever else the path names. A short or failed write, flush or rename is an error,
// and the temporary file is removed.
WriteResult write_file_atomically(const std::string& path, std::string_view bytes);

// A hidden name beside `path` that no other writer uses: another process has another id, and each call in
// this process takes a new number. It starts with a dot, so it never looks like one of the game's files.
std::string temporary_name_for(const std::string& path);

}  // namespace tav
