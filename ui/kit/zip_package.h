#pragma once

#include <QByteArray>
#include <QString>

#include <vector>

// A zip archive written whole, its entries stored as they are (no
// compression), as an ODF package needs its first entry, the mimetype, to be.

namespace vemo::ui {

class ZipPackage {
public:
    void Add(const QString& name, const QByteArray& data);
    // The archive's bytes: the entries in the order added, then the directory.
    QByteArray Bytes() const;

private:
    struct Entry {
        QByteArray name;  // UTF-8
        QByteArray data;
        quint32 crc;
    };
    std::vector<Entry> entries_;
};

// The CRC-32 (IEEE 802.3) of data, as zip keeps it for each entry.
quint32 Crc32(const QByteArray& data);

}  // namespace vemo::ui
