#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "vemo/bolt_table.h"

// The front ends' number fields. A command that reads them takes a text only
// when it is wholly a number (ParseWholeNumber: white space around it and a
// Chinese input method's full-width forms allowed); any other text is
// refused with a message that names the field and the text, and the command
// changes nothing. A text is never read by its leading number there: "1OO"
// (letters O) is not 1. Case files keep that reading, and vemo-calc warns of
// it (LenientNumber).

namespace vemo {

// The commands that read number fields; the refusal says what each did not do.
enum class FieldCommand {
    Calculate,      // 计算: the load fields N, V, M
    AddBolt,        // 添加: X, Y
    ModifyBolt,     // 修改: X, Y
    QuickModel,     // 快速建模: the counts and spacings
    CheckSettings,  // the capacity check dialog's 确定: n_v, ∑t, n_f, μ; the detailing dialog's: d0, t, distances, l1
};

// The refusal of a field's text by the command, or nullopt. A text that is
// empty once white space is trimmed is the command's own matter (the load
// fields read it as 0, 添加 does nothing) and is not refused here.
std::optional<std::string> NumberFieldRefusal(std::string_view field, std::string_view text, FieldCommand command);

// The note a number field shows, as it is typed, while a command would
// refuse its text; nullopt for a text that is empty or wholly a number.
std::optional<std::string> NumberFieldNote(std::string_view text);

// The texts of the quick modeling dialog.
struct GridTexts {
    std::string rows;
    std::string columns;
    std::string rowSpacing;
    std::string columnSpacing;
};

// 快速建模: the table becomes the grid (GenerateGrid) when every field is
// filled and wholly a number, the counts are whole numbers of at least 1
// and each spacing is greater than 0. Otherwise gives the refusal, naming
// the first field at fault, and leaves the table as it was.
std::optional<std::string> ApplyQuickModel(const GridTexts& texts, BoltTable& table);

}  // namespace vemo
