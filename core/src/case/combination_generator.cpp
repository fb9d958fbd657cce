/*
 * Turns a list of load cases and generator options into a table of factored load combinations.
 * GenerateCombinations checks the options, then ReadCases parses every case's texts into exact
 * decimals and fills in default groups and ψ factors, and only then builds a Generator, whose Run
 * adds the basic rows and after them the seismic rows into one shared rows_ vector. Any refusal
 * comes back as a message with an empty table, and AddRow stops the run once kMaxGeneratedRows
 * rows exist. Cases sharing a group exclude each other: GroupCases collects the groups, and
 * ForEachChoice enumerates every pick of at most one case per group.
 */
#include <array>
#include <cassert>
#include <utility>

#include "text/exact_decimal.h"
#include "vemo/load_cases.h"
#include "vemo/messages.h"
#include "vemo/number_format.h"

namespace vemo {

namespace {

// A case with its texts read: the loads, the factors that apply and the group.
struct ReadCase {
    LoadAction action = LoadAction::Permanent;
    std::string group;
    ExactDecimal psiC, psiE;
    std::array<ExactDecimal, 3> loads;  // N, V, M
};

std::string CaseLabel(const LoadCase& loadCase) {
    return std::string(kMsgLoadCaseHead) + loadCase.name + kMsgLoadCaseNameTail;
}

// "" counts as blank too, since find_first_not_of then gives npos.
bool IsBlank(std::string_view text) { return text.find_first_not_of(" \t\r\n") == std::string_view::npos; }

// Reads one text of a case; "" gives fallback. Gives the message on failure.
std::optional<std::string> ReadField(const LoadCase& loadCase, const char* field, const std::string& text,
                                     const ExactDecimal& fallback, ExactDecimal& value) {
    // Only an exactly empty text takes the fallback; any other text, blank ones included, goes
    // through ExactDecimal::Read.
    if (text.empty()) {
        value = fallback;
        return std::nullopt;
    }
    const DecimalReading reading = ExactDecimal::Read(text);
    if (reading.value) {
        value = *reading.value;
        return std::nullopt;
    }
    // The message names the case and the field and quotes the text as typed, telling an
    // out-of-range number apart from a text that is not a number.
    const char* fault = reading.error == DecimalTextError::OutOfRange ? kMsgLoadCaseOutOfRange : kMsgLoadCaseNotNumber;
    return CaseLabel(loadCase) + "的" + field + fault + "“" + text + "”。";
}

std::optional<std::string> ReadPsi(const LoadCase& loadCase, const char* field, const std::string& text,
                                   const char* fallback, ExactDecimal& value) {
    if (auto fault = ReadField(loadCase, field, text, ExactDecimal::Of(fallback), value)) return fault;
    // ψ must lie in [0, 1]: 1.2 gives 1 − 1.2 = −0.2, which is negative and refused, while exactly
    // 0 and exactly 1 pass.
    if (value.IsNegative() || (ExactDecimal::Of("1") - value).IsNegative()) {
        return CaseLabel(loadCase) + "的" + field + kMsgLoadCasePsiRange + "“" + text + "”。";
    }
    return std::nullopt;
}

// Stops at the first fault, leaving read partly filled; GenerateCombinations then returns only the
// message. A blank name is reported by its 1-based position, and names are compared exactly, so
// "D" and "D " count as different cases.
std::optional<std::string> ReadCases(std::span<const LoadCase> cases, std::vector<ReadCase>& read) {
    if (cases.empty()) return std::string(kMsgNoLoadCases);
    for (std::size_t i = 0; i < cases.size(); ++i) {
        const LoadCase& c = cases[i];
        if (IsBlank(c.name)) return kMsgOrdinal + FormatInt(static_cast<std::int32_t>(i + 1)) + kMsgLoadCaseNameBlank;
        for (std::size_t j = 0; j < i; ++j) {
            if (cases[j].name == c.name) return CaseLabel(c) + kMsgLoadCaseNameRepeated;
        }
        ReadCase r;
        r.action = c.action;
        // An empty group takes DefaultGroup of the name and action; any other text is used as
        // typed, so equal group texts put cases in the same exclusive group.
        r.group = c.group.empty() ? DefaultGroup(c.name, c.action) : c.group;
        const ExactDecimal zero;
        const std::array<std::pair<const char*, const std::string*>, 3> loads = {
            {{"N", &c.loads.n}, {"V", &c.loads.v}, {"M", &c.loads.m}}};
        for (std::size_t k = 0; k < loads.size(); ++k) {
            if (auto fault = ReadField(c, loads[k].first, *loads[k].second, zero, r.loads[k])) return fault;
        }
        // ψc is read only for actions with a combination factor, and ψE only for actions with a
        // seismic factor; other cases keep the default-constructed ExactDecimal.
        if (HasCombinationFactor(c.action)) {
            if (auto fault = ReadPsi(c, "ψc", c.psiC, DefaultPsiC(c.action), r.psiC)) return fault;
        }
        if (HasSeismicFactor(c.action)) {
            if (auto fault = ReadPsi(c, "ψE", c.psiE, DefaultPsiE(c.action), r.psiE)) return fault;
        }
        read.push_back(std::move(r));
    }
    return std::nullopt;
}

// A factor applied to one case, indexed into both cases_ and read_, which share positions.
struct Term {
    ExactDecimal factor;
    std::size_t loadCase;
};
using Terms = std::vector<Term>;

// Cases that exclude each other, in the order of their first case; each
// group's cases in input order.
using Groups = std::vector<std::vector<std::size_t>>;

// Groups are matched by exact group text: cases W1 (group "W"), L (group "L") and W2 (group "W")
// give [[0, 2], [1]].
template <typename Wanted>
Groups GroupCases(const std::vector<ReadCase>& cases, Wanted wanted) {
    Groups groups;
    std::vector<std::string> names;
    for (std::size_t i = 0; i < cases.size(); ++i) {
        if (!wanted(cases[i])) continue;
        std::size_t g = 0;
        while (g < names.size() && names[g] != cases[i].group) ++g;
        if (g == names.size()) {
            names.push_back(cases[i].group);
            groups.emplace_back();
        }
        groups[g].push_back(i);
    }
    return groups;
}

// Calls visit with every choice of one option of each list, the first list
// changing slowest; visit returns false to stop. Gives false when stopped.
template <typename Option, typename Visit>
bool ForEachChoice(const std::vector<std::vector<Option>>& lists, Visit visit) {
    // An empty list leaves nothing to choose, so visit is never called and this counts as not
    // stopped; no lists at all give exactly one visit, with an empty choice.
    for (const auto& list : lists) {
        if (list.empty()) return true;
    }
    std::vector<std::size_t> at(lists.size(), 0);
    std::vector<Option> choice(lists.size());
    while (true) {
        for (std::size_t g = 0; g < lists.size(); ++g) choice[g] = lists[g][at[g]];
        if (!visit(choice)) return false;
        std::size_t g = lists.size();
        while (g > 0 && ++at[g - 1] == lists[g - 1].size()) at[--g] = 0;
        if (g == 0) return true;
    }
}

class Generator {
public:
    Generator(std::span<const LoadCase> cases, std::vector<ReadCase> read, const GeneratorOptions& options)
        : cases_(cases), read_(std::move(read)), factors_(FactorsFor(options)) {
        // permanent_ holds the permanent cases in input order, and every row's permanent terms
        // follow that order.
        for (std::size_t i = 0; i < read_.size(); ++i) {
            if (read_[i].action == LoadAction::Permanent) permanent_.push_back(i);
        }
    }

    // Gives false when the table would grow beyond kMaxGeneratedRows.
    bool Run() { return BasicRows() && SeismicRows(); }

    // Moves the rows out, so this is meant to be called once, after Run.
    std::vector<GeneratedCombination> TakeRows() { return std::move(rows_); }

private:
    std::span<const LoadCase> cases_;
    std::vector<ReadCase> read_;
    GeneratorFactors factors_;
    std::vector<std::size_t> permanent_;
    std::vector<GeneratedCombination> rows_;

    // γQ·γL of a case.
    ExactDecimal LeadFactor(const ReadCase& c) const {
        // Floor live load uses factors_.floorLive and every other variable action
        // factors_.variable; only floor and roof live loads also take the design-life factor γL,
        // so with γQ 1.5 and γL 1.1 the lead factor is 1.65.
        const bool live = c.action == LoadAction::FloorLive || c.action == LoadAction::RoofLive;
        const ExactDecimal gammaQ =
            ExactDecimal::Of(c.action == LoadAction::FloorLive ? factors_.floorLive : factors_.variable);
        return live ? gammaQ * ExactDecimal::Of(factors_.designLife) : gammaQ;
    }

    Terms PermanentTerms(const ExactDecimal& gammaG) const {
        Terms terms;
        for (std::size_t i : permanent_) terms.push_back({gammaG, i});
        return terms;
    }

    bool AddRow(Situation situation, const Terms& terms) {
        // The limit is checked before adding, so the table never holds more than kMaxGeneratedRows
        // rows and Run stops at the first row past it.
        if (rows_.size() == kMaxGeneratedRows) return false;
        GeneratedCombination row;
        row.situation = situation;
        std::array<ExactDecimal, 3> sums;
        for (const Term& term : terms) {
            assert(!term.factor.IsZero());
            const std::string factor = term.factor.ToText(1);
            // A '+' goes before each term after the first unless its factor is negative; each
            // term's factor text is also stored in row.terms beside the case index.
            if (!row.name.empty() && !term.factor.IsNegative()) row.name += '+';
            row.name += factor + cases_[term.loadCase].name;
            row.terms.push_back({factor, term.loadCase});
            for (std::size_t k = 0; k < sums.size(); ++k)
                sums[k] = sums[k] + term.factor * read_[term.loadCase].loads[k];
        }
        row.loads = {sums[0].ToText(3), sums[1].ToText(3), sums[2].ToText(3)};
        rows_.push_back(std::move(row));
        return true;
    }

    // Each group absent (nullopt) or one of its cases whose ψc is not 0.
    std::vector<std::vector<std::optional<std::size_t>>> CompanionOptions(const Groups& groups) const {
        std::vector<std::vector<std::optional<std::size_t>>> options;
        for (const auto& group : groups) {
            options.push_back({std::nullopt});
            for (std::size_t i : group) {
                if (!read_[i].psiC.IsZero()) options.back().push_back(i);
            }
        }
        return options;
    }

    // Adds a row of base plus the chosen companions at γQ·ψc·γL, for every choice.
    bool AddCompanionRows(const Terms& base, const Groups& groups) {
        return ForEachChoice(CompanionOptions(groups), [&](const std::vector<std::optional<std::size_t>>& choice) {
            Terms terms = base;
            for (const auto& i : choice) {
                // A companion's factor is its lead factor times ψc, for example 1.5 × 0.7 = 1.05.
                if (i) terms.push_back({LeadFactor(read_[*i]) * read_[*i].psiC, *i});
            }
            return AddRow(Situation::Persistent, terms);
        });
    }

    // With one permanent case, variable cases L and W in separate groups, both with ψc not 0, and
    // permanentLedRows false, this gives 1 permanent-alone row plus 2 γG × 2 leads × 2 companion
    // choices = 9 rows.
    bool BasicRows() {
        const Groups groups = GroupCases(read_, [](const ReadCase& c) { return IsVariableAction(c.action); });
        if (!permanent_.empty()) {
            const Terms alone = PermanentTerms(ExactDecimal::Of(factors_.permanentAlone));
            // Only when permanentLedRows is set do the permanent-alone terms take companion rows;
            // otherwise they give a single row.
            if (factors_.permanentLedRows ? !AddCompanionRows(alone, groups) : !AddRow(Situation::Persistent, alone)) {
                return false;
            }
        }
        std::vector<const char*> gammas = {factors_.permanent};
        // The favourable γG is tried only when there are permanent cases for it to scale.
        if (!permanent_.empty()) gammas.push_back(factors_.permanentFavourable);
        for (const char* gammaG : gammas) {
            for (std::size_t lead = 0; lead < read_.size(); ++lead) {
                if (!IsVariableAction(read_[lead].action)) continue;
                Terms base = PermanentTerms(ExactDecimal::Of(gammaG));
                base.push_back({LeadFactor(read_[lead]), lead});
                Groups others;
                for (const auto& group : groups) {
                    // Every case in a group shares its group text, so the first case stands for
                    // the group; the lead's own group is left out because its cases exclude the
                    // lead.
                    if (read_[group.front()].group != read_[lead].group) others.push_back(group);
                }
                if (!AddCompanionRows(base, others)) return false;
            }
        }
        return true;
    }

    // The earthquake terms of one row before their signs, and its situation.
    struct SeismicPattern {
        Terms terms;
        Situation situation;
    };

    // With only horizontal cases each gives one pattern at γEh; with only vertical cases each
    // gives one VerticalSeismic pattern at γEv; with both, each pair gives two patterns, one led
    // by each direction with the other at the companion factor, so 2 horizontal and 1 vertical
    // give 4 patterns. No earthquake cases give none.
    std::vector<SeismicPattern> SeismicPatterns() const {
        std::vector<std::size_t> horizontal, vertical;
        for (std::size_t i = 0; i < read_.size(); ++i) {
            if (read_[i].action == LoadAction::HorizontalSeismic) horizontal.push_back(i);
            if (read_[i].action == LoadAction::VerticalSeismic) vertical.push_back(i);
        }
        const ExactDecimal gammaEh = ExactDecimal::Of(factors_.horizontalSeismic);
        const ExactDecimal gammaEv = ExactDecimal::Of(factors_.verticalSeismic);
        const ExactDecimal companion = ExactDecimal::Of(factors_.seismicCompanion);
        std::vector<SeismicPattern> patterns;
        if (vertical.empty()) {
            for (std::size_t h : horizontal) patterns.push_back({{{gammaEh, h}}, Situation::Seismic});
        } else if (horizontal.empty()) {
            for (std::size_t v : vertical) patterns.push_back({{{gammaEv, v}}, Situation::VerticalSeismic});
        } else {
            for (std::size_t h : horizontal) {
                for (std::size_t v : vertical) {
                    patterns.push_back({{{gammaEh, h}, {companion, v}}, Situation::Seismic});
                    patterns.push_back({{{companion, h}, {gammaEv, v}}, Situation::Seismic});
                }
            }
        }
        return patterns;
    }

    bool SeismicRows() {
        const std::vector<SeismicPattern> patterns = SeismicPatterns();
        if (patterns.empty()) return true;
        // Unlike companions, a gravity group has no absent option, so every row takes one case
        // from each group with a seismic factor and ψE not 0; when there are none, ForEachChoice
        // still visits once and rows carry only permanent and earthquake terms.
        const Groups gravity =
            GroupCases(read_, [](const ReadCase& c) { return HasSeismicFactor(c.action) && !c.psiE.IsZero(); });
        const ExactDecimal psiW = ExactDecimal::Of(factors_.windInSeismic);
        // Wind enters seismic rows only when ψw is not 0, each chosen wind case at ψw times the
        // wind factor in seismic rows.
        const Groups wind = psiW.IsZero()
                                ? Groups{}
                                : GroupCases(read_, [](const ReadCase& c) { return c.action == LoadAction::Wind; });
        const ExactDecimal windFactor = psiW * ExactDecimal::Of(factors_.windFactorInSeismic);

        std::vector<const char*> gammas = {factors_.seismicPermanent};
        // The favourable γG is added only when there is a permanent or gravity term for it to
        // scale.
        if (!permanent_.empty() || !gravity.empty()) gammas.push_back(factors_.permanentFavourable);
        for (const char* gammaText : gammas) {
            const ExactDecimal gammaG = ExactDecimal::Of(gammaText);
            for (const SeismicPattern& pattern : patterns) {
                const bool more = ForEachChoice(gravity, [&](const std::vector<std::size_t>& gravityChoice) {
                    return ForEachChoice(wind, [&](const std::vector<std::size_t>& windChoice) {
                        Terms base = PermanentTerms(gammaG);
                        // A gravity case takes γG × ψE, so it changes along with the γG tried.
                        for (std::size_t i : gravityChoice) base.push_back({gammaG * read_[i].psiE, i});
                        return AddSignedRows(base, pattern, windChoice, windFactor);
                    });
                });
                if (!more) return false;
            }
        }
        return true;
    }

    // base ± each earthquake term (+ first, the first term's sign changing
    // slowest), then the wind.
    bool AddSignedRows(const Terms& base, const SeismicPattern& pattern, const std::vector<std::size_t>& windChoice,
                       const ExactDecimal& windFactor) {
        // Each earthquake term takes both signs, giving 2 or 4 rows; the first term's sign is the
        // highest bit, so two terms go (+,+), (+,−), (−,+), (−,−).
        const std::size_t signCount = std::size_t{1} << pattern.terms.size();
        for (std::size_t signs = 0; signs < signCount; ++signs) {
            Terms terms = base;
            for (std::size_t k = 0; k < pattern.terms.size(); ++k) {
                const bool negative = (signs >> (pattern.terms.size() - 1 - k)) & 1u;
                const Term& e = pattern.terms[k];
                terms.push_back({negative ? -e.factor : e.factor, e.loadCase});
            }
            for (std::size_t i : windChoice) terms.push_back({windFactor, i});
            if (!AddRow(pattern.situation, terms)) return false;
        }
        return true;
    }
};

}  // namespace

// Options are checked before the cases, and the first fault found is returned with an empty table;
// the row limit is reported only after every case has been read.
GeneratedTable GenerateCombinations(std::span<const LoadCase> cases, const GeneratorOptions& options) {
    if (auto fault = CheckGeneratorOptions(options)) return {{}, *fault};
    std::vector<ReadCase> read;
    if (auto fault = ReadCases(cases, read)) return {{}, *fault};
    Generator generator(cases, std::move(read), options);
    if (!generator.Run()) return {{}, kMsgTooManyGeneratedRows};
    return {generator.TakeRows(), {}};
}

}  // namespace vemo
