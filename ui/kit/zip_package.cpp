/*
 * Writes a zip archive with no compression. Add computes each entry's CRC and keeps its UTF-8
 * name. Bytes lays out each local header followed by its name and data, recording where each
 * header starts. It then writes one central directory entry per entry, pointing back at those
 * starts. It ends with the end-of-directory record, which gives the entry count, the directory's
 * size and its offset. Every integer is written little-endian.
 */
#include "kit/zip_package.h"

#include <QtEndian>

#include <array>

namespace vemo::ui {

namespace {

constexpr quint32 kLocalHeader = 0x04034b50;
constexpr quint32 kCentralHeader = 0x02014b50;
constexpr quint32 kDirectoryEnd = 0x06054b50;
// The same value is written as both "version made by" and "version needed" in the central
// directory.
constexpr quint16 kVersion = 20;        // 2.0: what stored entries need
constexpr quint16 kUtf8Names = 0x0800;  // general purpose flag bit 11
// 1980-01-01 00:00, the earliest time zip holds: a package is the same
// bytes whenever it is written.
constexpr quint16 kDosDate = (0 << 9) | (1 << 5) | 1;

// The table is computed at compile time; entry n is byte n run through eight shift-and-xor steps,
// for the byte-at-a-time loop in Crc32.
constexpr std::array<quint32, 256> kCrcTable = [] {
    std::array<quint32, 256> table{};
    for (quint32 n = 0; n < 256; ++n) {
        quint32 c = n;
        for (int k = 0; k < 8; ++k) c = (c & 1) ? 0xedb88320u ^ (c >> 1) : c >> 1;
        table[n] = c;
    }
    return table;
}();

// For example, 0x0800 is appended as the bytes 00 08.
void Put16(QByteArray& out, quint16 value) {
    const quint16 little = qToLittleEndian(value);
    out.append(reinterpret_cast<const char*>(&little), 2);
}

void Put32(QByteArray& out, quint32 value) {
    const quint32 little = qToLittleEndian(value);
    out.append(reinterpret_cast<const char*>(&little), 4);
}

}  // namespace

quint32 Crc32(const QByteArray& data) {
    quint32 c = 0xffffffffu;
    // The register starts all ones and is inverted at the end, so empty data gives 0.
    for (const char byte : data) c = kCrcTable[(c ^ static_cast<unsigned char>(byte)) & 0xff] ^ (c >> 8);
    return c ^ 0xffffffffu;
}

void ZipPackage::Add(const QString& name, const QByteArray& data) {
    entries_.push_back({name.toUtf8(), data, Crc32(data)});
}

QByteArray ZipPackage::Bytes() const {
    QByteArray out;
    std::vector<quint32> offsets;
    for (const Entry& e : entries_) {
        // This is the local header's offset, which the matching central entry points back to.
        offsets.push_back(quint32(out.size()));
        Put32(out, kLocalHeader);
        Put16(out, kVersion);
        Put16(out, kUtf8Names);
        Put16(out, 0);  // stored
        Put16(out, 0);  // time
        Put16(out, kDosDate);
        Put32(out, e.crc);
        // Compressed and uncompressed sizes are equal because entries are stored.
        Put32(out, quint32(e.data.size()));
        Put32(out, quint32(e.data.size()));
        Put16(out, quint16(e.name.size()));
        Put16(out, 0);  // no extra field
        out += e.name;
        out += e.data;
    }
    const quint32 directory = quint32(out.size());
    // Central entries follow the same order as the local ones, so offsets[i] belongs to
    // entries_[i].
    for (std::size_t i = 0; i < entries_.size(); ++i) {
        const Entry& e = entries_[i];
        Put32(out, kCentralHeader);
        Put16(out, kVersion);
        Put16(out, kVersion);
        Put16(out, kUtf8Names);
        Put16(out, 0);
        Put16(out, 0);
        Put16(out, kDosDate);
        Put32(out, e.crc);
        Put32(out, quint32(e.data.size()));
        Put32(out, quint32(e.data.size()));
        Put16(out, quint16(e.name.size()));
        Put16(out, 0);  // extra
        Put16(out, 0);  // comment
        Put16(out, 0);  // disk
        Put16(out, 0);  // internal attributes
        Put32(out, 0);  // external attributes
        Put32(out, offsets[i]);
        out += e.name;
    }
    const quint32 directorySize = quint32(out.size()) - directory;
    Put32(out, kDirectoryEnd);
    Put16(out, 0);
    Put16(out, 0);
    // These are the entries on this disk and the total, which are the same in a single-part
    // archive.
    Put16(out, quint16(entries_.size()));
    Put16(out, quint16(entries_.size()));
    Put32(out, directorySize);
    Put32(out, directory);
    Put16(out, 0);  // no comment
    return out;
}

}  // namespace vemo::ui
