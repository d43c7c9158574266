#include "zip_writer.h"

#include <zlib.h>

#include <cstdint>
#include <fstream>
#include <stdexcept>

namespace {

void put16(std::string& out, unsigned value)
{
    out += static_cast<char>(value & 0xff);
    out += static_cast<char>((value >> 8) & 0xff);
}

void put32(std::string& out, std::uint32_t value)
{
    put16(out, value & 0xffff);
    put16(out, value >> 16);
}

std::string deflate_raw(const std::string& data)
{
    z_stream stream{};
    if (deflateInit2(&stream, Z_BEST_COMPRESSION, Z_DEFLATED, -15, 8, Z_DEFAULT_STRATEGY) != Z_OK)
        throw std::runtime_error("deflateInit2 failed");
    std::string out(deflateBound(&stream, data.size()), '\0');
    stream.next_in = reinterpret_cast<Bytef*>(const_cast<char*>(data.data()));
    stream.avail_in = static_cast<uInt>(data.size());
    stream.next_out = reinterpret_cast<Bytef*>(&out[0]);
    stream.avail_out = static_cast<uInt>(out.size());
    const int status = deflate(&stream, Z_FINISH);
    out.resize(stream.total_out);
    deflateEnd(&stream);
    if (status != Z_STREAM_END)
        throw std::runtime_error("deflate failed");
    return out;
}

// The zip format's number of the entry's compression method.
unsigned method(ZipForm form)
{
    switch (form) {
    case ZipForm::stored:
        return 0;
    case ZipForm::bzip2:
        return 12;
    default:
        return 8;
    }
}

// The fields that the local header and the central directory share, from
// "version needed" to the name's length.
void put_common(std::string& out, const ZipEntry& entry, std::uint32_t crc, std::size_t compressed)
{
    put16(out, 20);                  // version needed
    put16(out, 0);                   // flags
    put16(out, method(entry.form));
    put16(out, 0);                   // time
    put16(out, 0x21);                // date: 1 January 1980
    put32(out, crc);
    put32(out, static_cast<std::uint32_t>(compressed));
    put32(out, entry.recorded_size.value_or(static_cast<std::uint32_t>(entry.content.size())));
    put16(out, static_cast<unsigned>(entry.name.size()));
}

} // namespace

void write_zip(const std::string& path, const std::vector<ZipEntry>& entries)
{
    std::string archive;
    std::string directory;
    for (const ZipEntry& entry : entries) {
        const std::string& held = entry.held ? *entry.held : entry.content;
        const std::string data = entry.form == ZipForm::deflated ? deflate_raw(held) : held;
        const auto crc = static_cast<std::uint32_t>(
            crc32(0, reinterpret_cast<const Bytef*>(entry.content.data()), static_cast<uInt>(entry.content.size())));

        put32(directory, 0x02014b50);
        put16(directory, 20); // made by
        put_common(directory, entry, crc, data.size());
        put16(directory, 0);  // extra field
        put16(directory, 0);  // comment
        put16(directory, 0);  // disk
        put16(directory, 0);  // internal attributes
        put32(directory, 0);  // external attributes
        put32(directory, static_cast<std::uint32_t>(archive.size()));
        directory += entry.name;

        put32(archive, 0x04034b50);
        put_common(archive, entry, crc, data.size());
        put16(archive, 0); // extra field
        archive += entry.name;
        archive += data;
    }
    const auto directory_offset = static_cast<std::uint32_t>(archive.size());
    archive += directory;
    put32(archive, 0x06054b50);
    put16(archive, 0);
    put16(archive, 0);
    put16(archive, static_cast<unsigned>(entries.size()));
    put16(archive, static_cast<unsigned>(entries.size()));
    put32(archive, static_cast<std::uint32_t>(directory.size()));
    put32(archive, directory_offset);
    put16(archive, 0); // comment

    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out.write(archive.data(), static_cast<std::streamsize>(archive.size()));
    out.close();
    if (!out)
        throw std::runtime_error("cannot write " + path);
}
