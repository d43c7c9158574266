/*
 * Describes one code address for a crash report from the dynamic loader's records. dladdr1 finds
 * the module and the nearest symbol, and /proc/self/exe names the executable. A module in the
 * executable's folder is shown by its file name alone, with a build hash taken from a sibling
 * file. Stack buffers and plain open, read and stat calls are used instead of allocating ones.
 */
#include "os/frame_info.h"

#include <cerrno>
#include <cstring>
#include <dlfcn.h>
#include <fcntl.h>
#include <limits.h>
#include <link.h>
#include <sys/stat.h>
#include <unistd.h>

namespace os {
namespace {

// Exactly this many bytes are read from the hash file: a shorter file adds nothing, and a longer
// one is cut at this length.
constexpr std::size_t hash_length = 40;

pointer_form as_pointer(const void* address)
{
    return {reinterpret_cast<std::uintptr_t>(address)};
}

const char* file_name_of(const char* path)
{
    const char* slash = std::strrchr(path, '/');
    return slash ? slash + 1 : path;
}

// Copies the folder part of `path` into `folder`; false when the path names
// no folder or the folder does not fit.
bool folder_of(const char* path, char* folder, std::size_t size)
{
    const char* slash = std::strrchr(path, '/');
    if (!slash)
        return false;
    // A file directly under the root gets "/" as its folder, not an empty string.
    const std::size_t length = slash == path ? 1 : static_cast<std::size_t>(slash - path);
    if (length >= size)
        return false;
    std::memcpy(folder, path, length);
    folder[length] = '\0';
    return true;
}

// True when the two files lie in the same folder (the same directory entry).
bool same_folder(const char* first, const char* second)
{
    char first_folder[PATH_MAX];
    char second_folder[PATH_MAX];
    struct stat first_info;
    struct stat second_info;
    // Folders are compared by device and inode, so two spellings of one folder still match.
    return folder_of(first, first_folder, sizeof first_folder)
        && folder_of(second, second_folder, sizeof second_folder)
        && ::stat(first_folder, &first_info) == 0 && ::stat(second_folder, &second_info) == 0
        && first_info.st_dev == second_info.st_dev && first_info.st_ino == second_info.st_ino;
}

// Appends " (HASH)" when the module's build-hash file holds at least 40 characters.
void append_build_hash(report& out, const char* module)
{
    static const char suffix[] = ".dbg.githash";
    char name[PATH_MAX + sizeof suffix];
    const std::size_t length = std::strlen(module);
    // A path too long to take the suffix gets no hash. The suffix's size counts its terminating
    // zero, which the second memcpy copies too.
    if (length + sizeof suffix > sizeof name)
        return;
    std::memcpy(name, module, length);
    std::memcpy(name + length, suffix, sizeof suffix);

    const int fd = ::open(name, O_RDONLY | O_CLOEXEC);
    if (fd < 0)
        return;
    char hash[hash_length];
    std::size_t got = 0;
    // Keeps reading until 40 bytes have arrived, retrying on EINTR, and stops at end of file or on
    // any other error.
    while (got < hash_length) {
        const ssize_t count = ::read(fd, hash + got, hash_length - got);
        if (count < 0 && errno == EINTR)
            continue;
        if (count <= 0)
            break;
        got += static_cast<std::size_t>(count);
    }
    ::close(fd);
    if (got == hash_length) {
        out << " (";
        out.append(hash, hash_length);
        out << ')';
    }
}

} // namespace

void frame_info(report& out, const void* address)
{
    out << ' ' << as_pointer(address);

    Dl_info info;
    link_map* module_map = nullptr;
    // With no match or no base address, the address lies in no loaded object.
    if (::dladdr1(address, &info, reinterpret_cast<void**>(&module_map), RTLD_DL_LINKMAP) == 0
        || !info.dli_fbase) {
        out << " [VirtualQuery failed for " << as_pointer(address) << ']';
        return;
    }

    char executable[PATH_MAX];
    // readlink does not add a terminating zero. A result that fills the whole buffer may be cut
    // short, so it is treated as unknown and the name is left empty.
    const ssize_t executable_length = ::readlink("/proc/self/exe", executable, sizeof executable);
    const bool have_executable
        = executable_length > 0 && static_cast<std::size_t>(executable_length) < sizeof executable;
    executable[have_executable ? executable_length : 0] = '\0';

    // The loader keeps the program itself under an empty name.
    const char* module = info.dli_fname ? info.dli_fname : "";
    // The link map's name is empty for the main program, which is then named by the executable's
    // path.
    if (module_map && module_map->l_name)
        module = module_map->l_name[0] ? module_map->l_name : executable;

    if (!module[0]) {
        out << " [GetModuleFileName failed for " << as_pointer(info.dli_fbase) << ']';
    } else if (have_executable && same_folder(module, executable)) {
        out << " '" << file_name_of(module) << '\'';
        append_build_hash(out, module);
    } else {
        out << " '" << module << '\'';
    }

    // Offsets are taken on the numbers: the addresses lie in different objects.
    const std::uintptr_t target = as_pointer(address).value;
    // The offset is taken from the symbol when dladdr found one, and from the module base
    // otherwise: an address 0x40 past a symbol's start prints the symbol with offset 0x40.
    if (info.dli_sname && info.dli_saddr)
        out << ' ' << info.dli_sname << '+' << pointer_form{target - as_pointer(info.dli_saddr).value};
    else
        out << " +" << pointer_form{target - as_pointer(info.dli_fbase).value};
}

} // namespace os
