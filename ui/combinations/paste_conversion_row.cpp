/*
 * Builds one row of controls in the owner's layout and reads them back as a PasteConversion: a
 * negate check box for each of the three loads, then a combo box each for the force unit and the
 * moment unit. Every toggle and every index change runs the given callback, so the owner can
 * refresh its preview and then call conversion() for the current choice.
 */
#include "combinations/paste_conversion_row.h"

#include <QCheckBox>
#include <QComboBox>
#include <QHBoxLayout>
#include <QLabel>

#include "combinations/combination_texts.h"

namespace vemo::ui {

namespace {

QString Utf8(const char* text) { return QString::fromUtf8(text); }

// The load names, in the order of negate_ and of PasteConversion's negate array; each one labels a
// check box and ends its object name, as "negateN".
constexpr const char* kLoadNames[] = {"N", "V", "M"};

}  // namespace

PasteConversionRow::PasteConversionRow(QWidget& owner, QBoxLayout& layout, const std::function<void()>& changed) {
    auto* options = new QHBoxLayout;
    for (int field = 0; field < 3; ++field) {
        auto* negate = new QCheckBox(QLatin1String(kLoadNames[field]) + Utf8(texts::kPasteNegate), &owner);
        negate->setObjectName(QStringLiteral("negate") + QLatin1String(kLoadNames[field]));
        QObject::connect(negate, &QCheckBox::toggled, &owner, changed);
        negate_[field] = negate;
        options->addWidget(negate);
    }
    options->addSpacing(16);
    options->addWidget(new QLabel(Utf8(texts::kPasteForceUnit), &owner));
    forceUnit_ = new QComboBox(&owner);
    forceUnit_->setObjectName(QStringLiteral("forceUnit"));
    // The items follow kPastedForceUnits in order, so an item's index is that unit's index in the
    // array, which conversion() relies on.
    for (PastedForceUnit unit : kPastedForceUnits) forceUnit_->addItem(Utf8(PastedForceUnitText(unit)));
    options->addWidget(forceUnit_);
    options->addWidget(new QLabel(Utf8(texts::kPasteMomentUnit), &owner));
    momentUnit_ = new QComboBox(&owner);
    momentUnit_->setObjectName(QStringLiteral("momentUnit"));
    for (PastedMomentUnit unit : kPastedMomentUnits) momentUnit_->addItem(Utf8(PastedMomentUnitText(unit)));
    options->addWidget(momentUnit_);
    options->addStretch();
    layout.addLayout(options);
    // Connected only after the items were added, so filling the boxes does not run changed while
    // the row is built.
    for (QComboBox* units : {forceUnit_, momentUnit_}) {
        QObject::connect(units, &QComboBox::currentIndexChanged, &owner, changed);
    }
}

PasteConversion PasteConversionRow::conversion() const {
    PasteConversion conversion;
    for (int field = 0; field < 3; ++field)
        conversion.negate[static_cast<std::size_t>(field)] = negate_[field]->isChecked();
    // The index picks the unit from the same array the box was filled from.
    conversion.force = kPastedForceUnits[static_cast<std::size_t>(forceUnit_->currentIndex())];
    conversion.moment = kPastedMomentUnits[static_cast<std::size_t>(momentUnit_->currentIndex())];
    return conversion;
}

}  // namespace vemo::ui
