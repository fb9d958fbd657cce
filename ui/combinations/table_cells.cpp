/*
 * Turns load combinations and load cases into rows of display strings for the dialog's tables,
 * with a matching list of column titles for each. Both kinds of row end with the shared N, V, M
 * part from LoadTitles and LoadCells, so each cell lines up with its title.
 */
#include "combinations/table_cells.h"

#include "combinations/combination_texts.h"

namespace vemo::ui {

namespace {

QString Utf8(const char* text) { return QString::fromUtf8(text); }
QString Utf8(const std::string& text) { return QString::fromStdString(text); }

// Same order as LoadCells below: N, V, M.
QStringList LoadTitles() { return {Utf8(texts::kColumnN), Utf8(texts::kColumnV), Utf8(texts::kColumnM)}; }

QStringList LoadCells(const LoadTexts& loads) { return {Utf8(loads.n), Utf8(loads.v), Utf8(loads.m)}; }

}  // namespace

QStringList CombinationColumnTitles() {
    return QStringList{Utf8(texts::kColumnName), Utf8(texts::kColumnSituation)} + LoadTitles();
}

QStringList LoadCaseColumnTitles() {
    return QStringList{Utf8(texts::kColumnName), Utf8(texts::kColumnAction), Utf8(texts::kColumnGroup),
                       Utf8(texts::kColumnPsiC), Utf8(texts::kColumnPsiE)} +
           LoadTitles();
}

// The situation is shown by its text; the loads are shown by their stored strings, as typed.
QStringList CombinationCells(const LoadCombination& row) {
    return QStringList{Utf8(row.name), Utf8(SituationText(row.situation))} + LoadCells(row.loads);
}

QStringList LoadCaseCells(const LoadCase& loadCase) {
    return QStringList{Utf8(loadCase.name), Utf8(LoadActionText(loadCase.action)), Utf8(loadCase.group),
                       Utf8(loadCase.psiC), Utf8(loadCase.psiE)} +
           LoadCells(loadCase.loads);
}

}  // namespace vemo::ui
