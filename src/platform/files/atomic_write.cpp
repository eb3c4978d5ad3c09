#include "platform/files/atomic_write.hpp"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <atomic>
#include <cerrno>
#include <cstring>
#include <filesystem>

namespace tav {
namespace {

namespace fs = std::filesystem;

WriteResult failed(const std::string& path, const std::string& why) { return {path + ": " + why}; }

std::string reason(int err) { return std::strerror(err); }

// The number of bytes written, or the error of the write that failed.
int write_all(int fd, std::string_view bytes) {
    while (!bytes.empty()) {
        const ssize_t n = ::write(fd, bytes.data(), bytes.size());
        if (n < 0) {
            if (errno == EINTR) continue;
            return errno;
        }
        if (n == 0) return EIO;
        bytes.remove_prefix(static_cast<std::size_t>(n));
    }
    return 0;
}

std::string folder_of(const std::string& path) {
    const fs::path parent = fs::path(path).parent_path();
    return parent.empty() ? std::string(".") : parent.string();
}

// Best effort: some file systems cannot flush a folder, and the file itself is already in place.
void flush_folder(const std::string& folder) {
    const int fd = ::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd < 0) return;
    ::fsync(fd);
    ::close(fd);
}

}  // namespace

std::string temporary_name_for(const std::string& path) {
    static std::atomic<unsigned long> counter{0};
    const fs::path p(path);
    // Appended, not `"." + name`: GCC 12 at -O3 warns (-Wrestrict) on that form.
    std::string name(1, '.');
    name.append(p.filename().string()).append(1, '.').append(std::to_string(::getpid())).append(1, '.');
    name.append(std::to_string(counter.fetch_add(1))).append(".tmp");
    return (p.parent_path() / name).string();
}

WriteResult write_file_atomically(const std::string& path, std::string_view bytes) {
    struct stat st {};
    if (::lstat(path.c_str(), &st) == 0 && !S_ISREG(st.st_mode)) {
        return failed(path, "not a regular file; it is left as it is");
    }
    const std::string temp = temporary_name_for(path);
    const int fd = ::open(temp.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0666);
    if (fd < 0) return failed(path, reason(errno));
    int err = write_all(fd, bytes);
    if (err == 0 && ::fsync(fd) != 0) err = errno;
    if (::close(fd) != 0 && err == 0) err = errno;
    if (err == 0 && ::rename(temp.c_str(), path.c_str()) != 0) err = errno;
    if (err != 0) {
        ::unlink(temp.c_str());
        return failed(path, reason(err));
    }
    flush_folder(folder_of(path));
    return {};
}

}  // namespace tav
