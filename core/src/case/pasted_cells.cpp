/*
 * Turns the cells of a pasted table into load values and situations, and writes the messages that
 * name a refused cell. ConvertPastedLoad reads a cell exactly with ExactDecimal. It keeps the
 * typed text when no unit change or sign flip applies. Otherwise it multiplies by the factor that
 * Factor builds from the paste's units and negate flags.
 */
#include "case/pasted_cells.h"

#include <algorithm>

#include "text/exact_decimal.h"
#include "vemo/messages.h"
#include "vemo/number_format.h"
#include "vemo/number_parse.h"
#include "vemo/paste_messages.h"

namespace vemo {

namespace {

// The factor that brings a pasted value of this field to kN or kN·m, sign included.
ExactDecimal Factor(int field, const PasteConversion& conversion) {
    // Fields 0 and 1 are scaled only from newtons, and field 2 from kN·mm or N·mm; a negated N·mm
    // moment gives -0.000001.
    const char* scale = "1";
    if (field < 2) {
        if (conversion.force == PastedForceUnit::Newton) scale = "0.001";
    } else if (conversion.moment == PastedMomentUnit::KiloNewtonMillimetre) {
        scale = "0.001";
    } else if (conversion.moment == PastedMomentUnit::NewtonMillimetre) {
        scale = "0.000001";
    }
    const ExactDecimal factor = ExactDecimal::Of(scale);
    return conversion.negate[static_cast<std::size_t>(field)] ? -factor : factor;
}

}  // namespace

bool HasNumberCell(const PastedLine& line) {
    return std::any_of(line.cells.begin(), line.cells.end(),
                       [](const std::string& cell) { return ParseWholeNumber(cell).has_value(); });
}

std::string PastedCellName(int line, int column, const char* field) {
    return kMsgOrdinal + FormatInt(line) + kMsgRowUnit + kMsgOrdinal + FormatInt(column) + kMsgColumnUnit + "（" +
           field + "）";
}

std::string PastedCellRefusal(const std::string& what, const char* fault, std::string_view cell) {
    return what + fault + QuotedForMessage(cell) + kMsgPasteQuoteTail;
}

PastedLoad ConvertPastedLoad(const std::string& cell, int field, const PasteConversion& conversion, int line,
                             int column, const char* fieldName) {
    if (cell.empty()) return {};
    const DecimalReading reading = ExactDecimal::Read(cell);
    if (!reading.value) {
        // Out-of-range text and unreadable text get different refusals, and both quote the cell.
        const bool beyond = reading.error == DecimalTextError::OutOfRange;
        return {{},
                PastedCellRefusal(PastedCellName(line, column, fieldName),
                                  beyond ? kMsgPasteBeyondRange : kMsgPasteNotNumber, cell)};
    }
    // Kept as typed only in the base unit without a sign flip, so "12.50" stays "12.50" and is not
    // rewritten.
    const bool asTyped = !conversion.negate[static_cast<std::size_t>(field)] &&
                         (field < 2 ? conversion.force == PastedForceUnit::KiloNewton
                                    : conversion.moment == PastedMomentUnit::KiloNewtonMetre);
    if (asTyped) return {cell, {}};
    // 1500 in newtons becomes the exact product 1500 × 0.001, written by ToText.
    return {(*reading.value * Factor(field, conversion)).ToText(), {}};
}

std::optional<Situation> ReadPastedSituation(std::string_view cell) {
    if (cell.empty()) return Situation::Persistent;
    // A situation matches by either its display text or its key.
    for (Situation situation : kSituations) {
        if (cell == SituationText(situation) || cell == SituationKey(situation)) return situation;
    }
    return std::nullopt;
}

}  // namespace vemo
