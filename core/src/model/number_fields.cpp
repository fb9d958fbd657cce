#include "vemo/number_fields.h"

#include <utility>

#include "vemo/grid.h"
#include "vemo/messages.h"
#include "vemo/number_parse.h"

namespace vemo {

namespace {

bool IsBlank(std::string_view text) {
    // What ParseWholeNumber passes over around a number, the ideographic space too.
    return AsciiNumberText(text).find_first_not_of(" \t\n\v\f\r") == std::string::npos;
}

const char* RefusalTail(FieldCommand command) {
    switch (command) {
        case FieldCommand::Calculate:
            return kMsgFieldNotNumberCalculate;
        case FieldCommand::AddBolt:
            return kMsgFieldNotNumberAdd;
        case FieldCommand::ModifyBolt:
            return kMsgFieldNotNumberModify;
        case FieldCommand::QuickModel:
            return kMsgFieldNotNumberApply;
        case FieldCommand::CheckSettings:
            break;
    }
    return kMsgFieldNotNumberCheck;
}

}  // namespace

std::optional<std::string> NumberFieldRefusal(std::string_view field, std::string_view text, FieldCommand command) {
    if (IsBlank(text) || ParseWholeNumber(text)) return std::nullopt;
    return std::string(field) + kMsgFieldNotNumber + std::string(text) + RefusalTail(command);
}

std::optional<std::string> NumberFieldNote(std::string_view text) {
    if (IsBlank(text) || ParseWholeNumber(text)) return std::nullopt;
    return std::string(kMsgFieldNoteNotNumber);
}

std::optional<std::string> ApplyQuickModel(const GridTexts& texts, BoltTable& table) {
    const std::pair<const char*, const std::string*> fields[] = {
        {kFieldGridRows, &texts.rows},
        {kFieldGridColumns, &texts.columns},
        {kFieldRowSpacing, &texts.rowSpacing},
        {kFieldColumnSpacing, &texts.columnSpacing},
    };
    for (const auto& [name, text] : fields) {
        if (IsBlank(*text)) return std::string(kMsgGridFieldEmpty);
    }
    for (const auto& [name, text] : fields) {
        if (auto refusal = NumberFieldRefusal(name, *text, FieldCommand::QuickModel)) return refusal;
    }
    // A mistyped count is refused before it can empty the table.
    if (auto refusal = GridCountRefusal(texts.rows, texts.columns)) return refusal;
    for (const auto& [name, text] : {fields[2], fields[3]}) {
        if (!(*ParseWholeNumber(*text) > 0.0)) {
            return std::string(name) + kMsgGridSpacingNotPositive + *text + kMsgGridSpacingTail;
        }
    }
    return GenerateGrid(table, *ParseWholeNumber(texts.rows), *ParseWholeNumber(texts.columns),
                        *ParseWholeNumber(texts.rowSpacing), *ParseWholeNumber(texts.columnSpacing));
}

}  // namespace vemo
