#pragma once

#include <QStringList>

#include "vemo/load_cases.h"
#include "vemo/load_combination.h"

// How the 荷载组合… dialog's tables and the paste preview title their columns
// and show a row or a load case, cell by cell; N, V, M are the last three.

namespace vemo::ui {

QStringList CombinationColumnTitles();  // 名称, 工况, N（拉为正）, V, M
QStringList LoadCaseColumnTitles();     // 名称, 类型, 互斥组, ψc, ψE, N（拉为正）, V, M

QStringList CombinationCells(const LoadCombination& row);
QStringList LoadCaseCells(const LoadCase& loadCase);

}  // namespace vemo::ui
