#ifndef VRDN_TESTS_CORO_ZIP_WRITER_H
#define VRDN_TESTS_CORO_ZIP_WRITER_H

#include <string>
#include <vector>

// One entry of a test archive. A damaged entry claims to be deflated but
// holds its content as it is, so reading it fails.
struct ZipEntry {
    std::string name;
    std::string content;
    bool damaged = false;
};

// Writes a zip archive of deflated entries; throws std::runtime_error when
// the file cannot be written.
void write_zip(const std::string& path, const std::vector<ZipEntry>& entries);

#endif
