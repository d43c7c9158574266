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

// One entry of a test archive. The archive records the size and CRC-32 of
// `content`. A damaged entry holds other bytes than those it records: with
// `held`, the entry holds those bytes in place of its content (as its form
// says); with `recorded_size`, the archive records that size instead.
struct ZipEntry {
    std::string name;
    std::string content;
    ZipForm form = ZipForm::deflated;
    std::optional<std::string> held = std::nullopt;
    std::optional<std::uint32_t> recorded_size = std::nullopt;
};

// Writes a zip archive of the entries; throws std::runtime_error when the
// file cannot be written.
void write_zip(const std::string& path, const std::vector<ZipEntry>& entries);

#endif
