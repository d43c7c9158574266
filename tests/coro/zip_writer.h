#ifndef VRDN_TESTS_CORO_ZIP_WRITER_H
#define VRDN_TESTS_CORO_ZIP_WRITER_H

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

// How an entry of a test archive holds its content: deflated, stored as it
// is, or as it is while claiming to be deflated (so that inflating it fails)
// or compressed by bzip2 (a method the engine does not read).
enum class ZipForm { deflated, stored, undeflatable, bzip2 };

// How the local header before an entry's data is written, as the tools that
// make archives write it:
//   plain            as the central directory records the entry
//   info_zip         with Info-ZIP's extra fields, 28 bytes of them, where
//                    the central directory has 24 (the local one keeps the
//                    access time too)
//   descriptor       with no CRC-32 nor sizes (general purpose bit 3), which
//                    a data descriptor after the data gives
//   zip64            with zip64 sizes in an extra field, as Python's zipfile
//                    writes them when asked to (force_zip64)
//   zip64_descriptor both: the zip64 extra field holds no sizes, and the data
//                    descriptor's sizes are 8 bytes each
enum class ZipLocal { plain, info_zip, descriptor, zip64, zip64_descriptor };

// One entry of a test archive. The archive records the size and CRC-32 of
// `content`, and the general purpose `flags` (as bit 0, encrypted) besides
// those that its local header's form sets. A damaged entry holds other bytes
// than those it records: with `held`, the entry holds those bytes in place
// of its content (as its form says); with `recorded_size`, the archive
// records that size instead; with `compressed_overrun`, it records that many
// compressed bytes more than the entry holds; with `recorded_comment_size`,
// its central record counts a comment of that size after it, of which it
// holds none.
struct ZipEntry {
    std::string name;
    std::string content;
    ZipForm form = ZipForm::deflated;
    std::optional<std::string> held = std::nullopt;
    std::optional<std::uint32_t> recorded_size = std::nullopt;
    ZipLocal local = ZipLocal::plain;
    unsigned flags = 0;
    std::uint32_t compressed_overrun = 0;
    unsigned recorded_comment_size = 0;
};

// Writes a zip archive of the entries, with `comment` after its end record;
// throws std::runtime_error when the file cannot be written.
void write_zip(const std::string& path, const std::vector<ZipEntry>& entries, const std::string& comment = "");

#endif
