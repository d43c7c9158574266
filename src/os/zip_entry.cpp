#include "os/zip_entry.h"

#include <libdeflate.h>

#include <algorithm>
#include <cerrno>
#include <cstdint>
#include <cstring>
#include <new>
#include <string>
#include <sys/stat.h>
#include <unistd.h>
#include <vector>

namespace os {
namespace {

// The zip format's records (PKWARE's APPNOTE, section 4.3), numbers
// little-endian: the end record, the central directory's entries, and the
// local header before each entry's data.
constexpr std::uint32_t end_signature = 0x06054b50;
constexpr std::uint32_t entry_signature = 0x02014b50;
constexpr std::uint32_t local_signature = 0x04034b50;
constexpr std::size_t end_size = 22;
constexpr std::size_t entry_size = 46;
constexpr std::size_t local_size = 30;
constexpr std::size_t max_comment = 0xffff; // an end record's comment
constexpr unsigned stored = 0;
constexpr unsigned deflated = 8;
// The general purpose flags that say an entry is encrypted: bit 0, and bit 6
// for strong encryption.
constexpr unsigned encrypted = 1 << 0 | 1 << 6;

// Deflate's greatest ratio: each symbol takes a bit at least and gives one
// byte, each match takes two at least (its length and distance codes) and
// gives 258 bytes at most.
constexpr std::uint64_t max_inflation = 258 / 2 * 8;

unsigned get16(const unsigned char* at)
{
    return at[0] | unsigned{at[1]} << 8;
}

std::uint32_t get32(const unsigned char* at)
{
    return get16(at) | std::uint32_t{get16(at + 2)} << 16;
}

// Reads `size` bytes at `offset` whole; false when a read fails or the file
// ends first.
bool read_at(int fd, std::uint64_t offset, void* into, std::size_t size)
{
    auto* at = static_cast<char*>(into);
    while (size > 0) {
        const ssize_t got = ::pread(fd, at, size, static_cast<off_t>(offset));
        if (got < 0 && errno == EINTR)
            continue;
        if (got <= 0)
            return false;
        at += got;
        offset += static_cast<std::size_t>(got);
        size -= static_cast<std::size_t>(got);
    }
    return true;
}

// What the central directory records of an entry.
struct record {
    unsigned flags;
    unsigned method;
    std::uint32_t crc32;
    std::uint32_t compressed_size;
    std::uint32_t size;
    std::uint32_t local_header;
};

// The central directory, whose place the end record gives: the last of the
// file's tail, where a comment may follow it.
struct directory {
    std::uint64_t start = 0;
    std::vector<unsigned char> entries;
};

// Reads the central directory ("whole" when read).
zip_read read_directory(int fd, directory& found)
{
    struct stat status;
    if (::fstat(fd, &status) != 0)
        return zip_read::failed;
    const auto file_size = static_cast<std::uint64_t>(status.st_size);
    std::vector<unsigned char> tail(std::min<std::uint64_t>(file_size, end_size + max_comment));
    const std::uint64_t tail_start = file_size - tail.size();
    if (!read_at(fd, tail_start, tail.data(), tail.size()))
        return zip_read::failed;
    for (std::size_t at = tail.size() < end_size ? 0 : tail.size() - end_size + 1; at-- > 0;) {
        const unsigned char* end = &tail[at];
        if (get32(end) != end_signature)
            continue;
        const std::uint32_t size = get32(end + 12);
        found.start = get32(end + 16);
        if (found.start + size > tail_start + at)
            return zip_read::unrecorded;
        found.entries.resize(size);
        return read_at(fd, found.start, found.entries.data(), size) ? zip_read::whole : zip_read::failed;
    }
    return zip_read::unrecorded;
}

// The directory's first entry of that name ("whole" when found).
zip_read find_record(const directory& directory, const std::string& name, record& found)
{
    const std::vector<unsigned char>& entries = directory.entries;
    for (std::size_t at = 0; at < entries.size();) {
        const unsigned char* entry = &entries[at];
        if (entries.size() - at < entry_size || get32(entry) != entry_signature)
            return zip_read::unrecorded;
        const std::size_t name_size = get16(entry + 28);
        const std::size_t length = entry_size + name_size + get16(entry + 30) + get16(entry + 32);
        if (length > entries.size() - at)
            return zip_read::unrecorded;
        if (name_size == name.size() && std::memcmp(entry + entry_size, name.data(), name_size) == 0) {
            found = {get16(entry + 8),  get16(entry + 10), get32(entry + 16),
                     get32(entry + 20), get32(entry + 24), get32(entry + 42)};
            return zip_read::whole;
        }
        at += length;
    }
    return zip_read::missing;
}

struct decompressor_deleter {
    void operator()(libdeflate_decompressor* decompressor) const { libdeflate_free_decompressor(decompressor); }
};

// Memory for `size` bytes of the entry, null where there is not enough: a
// size that the archive records is the archive's to answer for, not a fault
// of the program's.
std::unique_ptr<char[]> entry_memory(std::size_t size)
{
    return std::unique_ptr<char[]>(new (std::nothrow) char[size]);
}

// How reading ends where memory cannot hold `size` bytes of the entry.
zip_outcome too_large(std::uint32_t size)
{
    return {zip_read::too_large, "not enough memory for the " + std::to_string(size) + " bytes it records"};
}

// Reads the entry's data, which starts at `data`, into `content`: stored
// bytes as they are, deflated ones inflated.
zip_outcome read_data(int fd, std::uint64_t data, const record& entry, zip_content& content)
{
    if (entry.method == stored) {
        if (entry.size != entry.compressed_size)
            return {zip_read::damaged, {}};
        content.bytes = entry_memory(entry.size);
        if (!content.bytes)
            return too_large(entry.size);
        content.size = entry.size;
        return {read_at(fd, data, content.bytes.get(), entry.size) ? zip_read::whole : zip_read::failed, {}};
    }
    if (entry.method != deflated)
        return {zip_read::unsupported, {}};
    if (entry.size > max_inflation * entry.compressed_size)
        return {zip_read::damaged, {}};
    const std::unique_ptr<char[]> compressed = entry_memory(entry.compressed_size);
    if (!compressed)
        return too_large(entry.compressed_size);
    if (!read_at(fd, data, compressed.get(), entry.compressed_size))
        return {zip_read::failed, {}};
    const std::unique_ptr<libdeflate_decompressor, decompressor_deleter> inflater(libdeflate_alloc_decompressor());
    if (!inflater)
        return {zip_read::too_large, "not enough memory to inflate it"};
    // Not filled in advance: only what the inflater writes is touched.
    content.bytes = entry_memory(entry.size);
    if (!content.bytes)
        return too_large(entry.size);
    switch (libdeflate_deflate_decompress_ex(inflater.get(), compressed.get(), entry.compressed_size,
                                             content.bytes.get(), entry.size, nullptr, &content.size)) {
    case LIBDEFLATE_SUCCESS:
        return {zip_read::whole, {}};
    case LIBDEFLATE_BAD_DATA:
        return {zip_read::damaged, "invalid deflate data"};
    default: // more than the record's size
        return {zip_read::damaged, {}};
    }
}

zip_outcome read_checked(int fd, const std::string& name, zip_content& content)
{
    directory directory;
    record entry;
    zip_read found = read_directory(fd, directory);
    if (found == zip_read::whole)
        found = find_record(directory, name, entry);
    if (found != zip_read::whole)
        return {found, {}};
    if (entry.flags & encrypted)
        return {zip_read::unsupported, "encrypted entries are not supported"};

    // The local header, then the data, lie before the central directory.
    unsigned char local[local_size];
    if (entry.local_header > directory.start || directory.start - entry.local_header < local_size)
        return {zip_read::damaged, {}};
    if (!read_at(fd, entry.local_header, local, local_size))
        return {zip_read::failed, {}};
    const std::uint64_t data = std::uint64_t{entry.local_header} + local_size + get16(local + 26) + get16(local + 28);
    if (get32(local) != local_signature || data > directory.start || entry.compressed_size > directory.start - data)
        return {zip_read::damaged, {}};

    zip_outcome read = read_data(fd, data, entry, content);
    if (read.status == zip_read::whole &&
        (content.size != entry.size || libdeflate_crc32(0, content.bytes.get(), content.size) != entry.crc32))
        read.status = zip_read::damaged;
    return read;
}

} // namespace

zip_outcome read_entry(const zip_archive& archive, const std::string& name, zip_content& content)
{
    zip_outcome outcome = read_checked(zzip_dirfd(archive.get()), name, content);
    if (outcome.status != zip_read::whole)
        content = {};
    return outcome;
}

} // namespace os
