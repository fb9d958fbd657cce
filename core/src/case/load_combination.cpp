/*
 * Gives keys, display texts and values for combination situations and γ0 grades, and default names
 * for rows. Each enum-to-text switch lets its default case break out to a shared final return, so
 * a value outside the enum still reads as persistent or 1.0. The FromKey functions search the
 * choice lists for an exact key.
 */
#include "vemo/load_combination.h"

#include <cassert>

#include "vemo/messages.h"
#include "vemo/number_format.h"

namespace vemo {

// An unnamed row is named by kCombinationDefaultName followed by its row number, as in row 3.
std::string CombinationName(const LoadCombination& row, int rowNumber) {
    if (!row.name.empty()) return row.name;
    return kCombinationDefaultName + FormatInt(rowNumber);
}

std::string CombinationRowPrefix(int rowNumber) { return kMsgOrdinal + FormatInt(rowNumber) + kMsgCombinationUnit; }

const char* SituationKey(Situation situation) {
    switch (situation) {
        case Situation::Seismic:
            return "seismic";
        case Situation::VerticalSeismic:
            return "vertical-seismic";
        case Situation::Persistent:
            break;
    }
    return "persistent";
}

// Only situations in kSituations can be found, by their exact key.
std::optional<Situation> SituationFromKey(std::string_view key) {
    for (Situation situation : kSituations) {
        if (key == SituationKey(situation)) return situation;
    }
    return std::nullopt;
}

const char* Gamma0Key(Gamma0 gamma0) {
    switch (gamma0) {
        case Gamma0::G0_9:
            return "0.9";
        case Gamma0::G1_1:
            return "1.1";
        case Gamma0::G1_0:
            break;
    }
    return "1.0";
}

std::optional<Gamma0> Gamma0FromKey(std::string_view key) {
    for (Gamma0 gamma0 : kGamma0Choices) {
        if (key == Gamma0Key(gamma0)) return gamma0;
    }
    return std::nullopt;
}

const char* SituationText(Situation situation) {
    switch (situation) {
        case Situation::Seismic:
            return kSituationSeismicText;
        case Situation::VerticalSeismic:
            return kSituationVerticalSeismicText;
        case Situation::Persistent:
            break;
    }
    return kSituationPersistentText;
}

const char* Gamma0Text(Gamma0 gamma0) {
    switch (gamma0) {
        case Gamma0::G0_9:
            return kGamma0GradeThreeText;
        case Gamma0::G1_1:
            return kGamma0GradeOneText;
        case Gamma0::G1_0:
            break;
    }
    return kGamma0GradeTwoText;
}

// G0_9 gives 0.9 and G1_1 gives 1.1; G1_0 and any other value give 1.0, matching the texts
// Gamma0Key writes.
double Gamma0Value(Gamma0 gamma0) {
    switch (gamma0) {
        case Gamma0::G0_9:
            return 0.9;
        case Gamma0::G1_1:
            return 1.1;
        case Gamma0::G1_0:
            break;
    }
    return 1.0;
}

// Only seismic situations apply: Seismic gives 0.75 and VerticalSeismic 1.0. Persistent trips the
// assert in debug builds and otherwise gives 1.0.
double GammaRE(Situation situation) {
    assert(situation != Situation::Persistent);
    return situation == Situation::Seismic ? 0.75 : 1.0;
}

}  // namespace vemo
