// Pasted or imported coordinate lists on arbitrary text: all or nothing. An
// append either keeps the table as it was or keeps its bolts in front and adds
// exactly the bolts it counts, none twice; every outcome has a message. The
// table exported as CSV reads back to the same bolts.

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string_view>

#include "vemo/coordinate_list.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    vemo::BoltTable table;
    for (int i = 0; i < 3; ++i) table.Add({i * 100.0, 0.0});
    const vemo::BoltTable before = table;

    const vemo::CoordinateAppend outcome =
        vemo::AppendCoordinates(table, std::string_view(reinterpret_cast<const char*>(data), size));
    if (outcome.message.empty()) std::abort();
    if (outcome.status != vemo::CoordinateAppend::Status::Appended) {
        if (!(table == before) || outcome.added != 0) std::abort();
        return 0;
    }
    if (table.size() != before.size() + outcome.added) std::abort();
    for (int i = 0; i < table.size(); ++i) {
        if (i < before.size() && !(table[i] == before[i])) std::abort();
        for (int j = 0; j < i; ++j) {
            if (table[i] == table[j]) std::abort();
        }
    }

    vemo::BoltTable reread;
    const vemo::CoordinateAppend back = vemo::AppendCoordinates(reread, vemo::WriteCoordinateCsv(table));
    if (back.status != vemo::CoordinateAppend::Status::Appended || !(reread == table)) std::abort();
    return 0;
}
