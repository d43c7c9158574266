#ifndef VRDN_OS_ZIP_ENTRY_H
#define VRDN_OS_ZIP_ENTRY_H

#include "os/zip_file.h"

#include <cstddef>
#include <memory>
#include <string>

namespace os {

// An entry's content, read whole.
struct zip_content {
    std::unique_ptr<char[]> bytes;
    std::size_t size = 0;
};

// How reading an entry ended.
enum class zip_read {
    whole,       // read, and its size and CRC-32 are those the archive records
    missing,     // the archive has no entry of that name
    unsupported, // encrypted, or compressed by another method than deflate
    unrecorded,  // the archive's directory cannot be walked to the entry
    failed,      // a read of the archive failed
    damaged,     // the entry's bytes are not those the archive records
    too_large,   // memory cannot hold the entry's bytes, of the size recorded
};

struct zip_outcome {
    zip_read status;
    // Why the entry was not read, where there is more to say than the
    // status: that an unsupported entry is encrypted, the inflater's reason
    // for refusing a damaged entry's data, or the size that memory could not
    // hold; empty otherwise.
    std::string reason;
};

// Reads the first entry of exactly that name whole into `content`, as the
// archive's own central directory records it (the zip format, whatever
// zziplib's release). An encrypted entry is refused before its bytes are
// read. An entry that does not end as its record says, or whose CRC-32
// differs, is damaged, and nothing of it is kept. The memory asked for is
// bounded by the entry's compressed bytes, which the archive holds: a stored
// entry's size is its compressed size, and a deflated one cannot inflate
// past 1032 times its compressed size; past that bound a record is refused
// before anything is read. Where memory cannot hold what the bound allows,
// the entry is too large, and nothing is thrown.
zip_outcome read_entry(const zip_archive& archive, const std::string& name, zip_content& content);

} // namespace os

#endif
