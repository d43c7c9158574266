/*
 * Builds zip archives byte by byte for tests, including archives whose records disagree with the
 * bytes they hold. write_zip walks the entries once. It appends each local header and its data to
 * one string and the matching central directory record to a second, then appends the directory and
 * its end record and writes the whole archive to the file. Every number goes through put16, put32
 * or put64, which append it least significant byte first. put_common writes the fields both
 * headers share, and the entry's local form decides whether CRC and sizes sit in the local header,
 * in a zip64 extra field or in a data descriptor after the data.
 */
#include "zip_writer.h"

#include <zlib.h>

#include <cstdint>
#include <fstream>
#include <stdexcept>

namespace {

// Only the low 16 bits are kept, low byte first: 0x1234 appends 0x34 then 0x12.
void put16(std::string& out, unsigned value)
{
    out += static_cast<char>(value & 0xff);
    out += static_cast<char>((value >> 8) & 0xff);
}

// Low half first, so all four bytes go least significant first, as the zip format stores its
// numbers.
void put32(std::string& out, std::uint32_t value)
{
    put16(out, value & 0xffff);
    put16(out, value >> 16);
}

// A field of 8 bytes, of a value that a test archive keeps below 4 GiB.
void put64(std::string& out, std::uint32_t value)
{
    // The upper four bytes are always zero because value has only 32 bits.
    put32(out, value);
    put32(out, 0);
}

std::string deflate_raw(const std::string& data)
{
    // Zero-initialised, so zalloc, zfree and opaque are null and zlib uses its default allocator.
    z_stream stream{};
    // A window size of -15 makes zlib write raw deflate data with no zlib header or checksum,
    // which is the form a method 8 entry holds.
    if (deflateInit2(&stream, Z_BEST_COMPRESSION, Z_DEFLATED, -15, 8, Z_DEFAULT_STRATEGY) != Z_OK)
        throw std::runtime_error("deflateInit2 failed");
    // deflateBound gives room for the whole output, so a single deflate call with Z_FINISH can end
    // the stream; total_out then trims the spare room.
    std::string out(deflateBound(&stream, data.size()), '\0');
    stream.next_in = reinterpret_cast<Bytef*>(const_cast<char*>(data.data()));
    stream.avail_in = static_cast<uInt>(data.size());
    stream.next_out = reinterpret_cast<Bytef*>(&out[0]);
    stream.avail_out = static_cast<uInt>(out.size());
    const int status = deflate(&stream, Z_FINISH);
    out.resize(stream.total_out);
    // The stream is freed before the status check, so a failed deflate still releases it.
    deflateEnd(&stream);
    if (status != Z_STREAM_END)
        throw std::runtime_error("deflate failed");
    return out;
}

// The zip format's number of the entry's compression method.
unsigned method(ZipForm form)
{
    // Deflated and undeflatable both fall to the default, so undeflatable's plain bytes are
    // labelled method 8.
    switch (form) {
    case ZipForm::stored:
        return 0;
    case ZipForm::bzip2:
        return 12;
    default:
        return 8;
    }
}

bool with_descriptor(ZipLocal local)
{
    return local == ZipLocal::descriptor || local == ZipLocal::zip64_descriptor;
}

bool with_zip64(ZipLocal local)
{
    return local == ZipLocal::zip64 || local == ZipLocal::zip64_descriptor;
}

// What a header records of an entry's data.
struct recorded {
    std::uint32_t crc;
    std::uint32_t compressed;
    std::uint32_t size;
};

// The fields that the local header and the central directory share, from
// "version needed" to the name's length.
void put_common(std::string& out, const ZipEntry& entry, const recorded& data)
{
    // 45 means version 4.5, which zip64 fields need; 20 means 2.0.
    put16(out, with_zip64(entry.local) ? 45 : 20);    // version needed
    // Bit 3 is ORed into the caller's flags, so an entry that sets it itself is unchanged.
    put16(out, entry.flags | (with_descriptor(entry.local) ? 8 : 0)); // flags
    put16(out, method(entry.form));
    put16(out, 0);    // time
    put16(out, 0x21); // date: 1 January 1980
    put32(out, data.crc);
    put32(out, data.compressed);
    put32(out, data.size);
    put16(out, static_cast<unsigned>(entry.name.size()));
}

// Info-ZIP's extra fields: the extended timestamp ("UT": which times it
// holds, the modification time, and in the local header the access time)
// and the owner ("ux": version 1, a uid and a gid of 4 bytes each).
std::string info_zip_extra(bool local)
{
    std::string extra;
    put16(extra, 0x5455);
    // Each length counts the data after the tag and length. That is a flag byte plus 8 bytes
    // locally or 4 centrally, which with the 15 bytes of "ux" gives the 28 and 24 bytes.
    put16(extra, local ? 9 : 5);
    extra += '\x03'; // both times
    put32(extra, 1700000000); // November 2023
    if (local)
        put32(extra, 1700000000);
    put16(extra, 0x7875);
    // 11 bytes: the version, two size bytes and two 4-byte ids.
    put16(extra, 11);
    extra += '\x01'; // version
    extra += '\x04'; // the uid's size
    put32(extra, 1000);
    extra += '\x04'; // the gid's size
    put32(extra, 1000);
    return extra;
}

} // namespace

void write_zip(const std::string& path, const std::vector<ZipEntry>& entries, const std::string& comment)
{
    std::string archive;
    std::string directory;
    for (const ZipEntry& entry : entries) {
        // held changes only the stored bytes; the CRC and size recorded below still come from
        // content.
        const std::string& held = entry.held ? *entry.held : entry.content;
        const std::string data = entry.form == ZipForm::deflated ? deflate_raw(held) : held;
        // The compressed size is the length of the bytes actually written plus compressed_overrun.
        // When recorded_size is set, it replaces the size of content.
        const recorded central = {
            static_cast<std::uint32_t>(crc32(0, reinterpret_cast<const Bytef*>(entry.content.data()),
                                             static_cast<uInt>(entry.content.size()))),
            static_cast<std::uint32_t>(data.size()) + entry.compressed_overrun,
            entry.recorded_size.value_or(static_cast<std::uint32_t>(entry.content.size())),
        };
        // With a descriptor, the local header records zeros and the true values follow the data.
        recorded local = with_descriptor(entry.local) ? recorded{0, 0, 0} : central;
        std::string local_extra;
        std::string central_extra;
        if (entry.local == ZipLocal::info_zip) {
            local_extra = info_zip_extra(true);
            central_extra = info_zip_extra(false);
        }
        // The extra field carries the local sizes in 8 bytes each, uncompressed first. The
        // header's 32-bit fields then hold 0xffffffff. For zip64_descriptor these sizes are the
        // zeros set above.
        if (with_zip64(entry.local)) {
            put16(local_extra, 0x0001); // zip64's extended information
            put16(local_extra, 16);
            put64(local_extra, local.size);
            put64(local_extra, local.compressed);
            local.size = local.compressed = 0xffffffff;
        }

        // The central record is built before the local header is appended, so archive.size() is
        // still this entry's header offset. A first stored entry "a.txt" of 2 bytes takes 30 + 5 +
        // 2 = 37 bytes, so the next offset is 37.
        put32(directory, 0x02014b50);
        put16(directory, 20); // made by
        put_common(directory, entry, central);
        put16(directory, static_cast<unsigned>(central_extra.size()));
        // The record counts this many comment bytes but holds none.
        put16(directory, entry.recorded_comment_size);
        put16(directory, 0);  // disk
        put16(directory, 0);  // internal attributes
        put32(directory, 0);  // external attributes
        put32(directory, static_cast<std::uint32_t>(archive.size()));
        directory += entry.name + central_extra;

        put32(archive, 0x04034b50);
        put_common(archive, entry, local);
        put16(archive, static_cast<unsigned>(local_extra.size()));
        archive += entry.name + local_extra + data;
        // The descriptor always carries the central values, so it agrees with the directory.
        if (with_descriptor(entry.local)) {
            put32(archive, 0x08074b50);
            put32(archive, central.crc);
            // put64 and put32 share one signature, so this picks 8-byte sizes for zip64_descriptor
            // and 4-byte ones otherwise.
            const auto put_size = with_zip64(entry.local) ? put64 : put32;
            put_size(archive, central.compressed);
            put_size(archive, central.size);
        }
    }
    // The end record gives two zero disk numbers, the entry count twice, the directory's size and
    // this offset.
    const auto directory_offset = static_cast<std::uint32_t>(archive.size());
    archive += directory;
    put32(archive, 0x06054b50);
    put16(archive, 0);
    put16(archive, 0);
    put16(archive, static_cast<unsigned>(entries.size()));
    put16(archive, static_cast<unsigned>(entries.size()));
    put32(archive, static_cast<std::uint32_t>(directory.size()));
    put32(archive, directory_offset);
    put16(archive, static_cast<unsigned>(comment.size()));
    archive += comment;

    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out.write(archive.data(), static_cast<std::streamsize>(archive.size()));
    out.close();
    // Checked after close, so a failure flushing buffered bytes also throws.
    if (!out)
        throw std::runtime_error("cannot write " + path);
}
