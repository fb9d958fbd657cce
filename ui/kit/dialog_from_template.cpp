/*
 * Builds a QDialog from a DialogTemplate. The constructor takes the template's font, measures
 * dialog units with it, creates each listed control (standard kinds here, Custom kinds through the
 * caller's factory), places it, chains the tab stops and indexes it by id. Afterwards the
 * WinAPI-style accessors find controls through that index and dispatch on the widget's Qt type.
 * SetMenuBar shifts every control down, and GrowWithWindow records each control's place for
 * resizeEvent to restore and stretch. Call SetMenuBar before GrowWithWindow, because the places
 * GrowWithWindow records are the ones resizeEvent puts back.
 */
#include "kit/dialog_from_template.h"

#include <QCheckBox>
#include <QComboBox>
#include <QFontMetrics>
#include <QGroupBox>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QMenuBar>
#include <QPushButton>
#include <QRadioButton>
#include <QTreeWidget>

#include "resources.h"

namespace vemo::ui {

namespace {

// These are the ids the constructor wires to OnOK and OnCancel, when a button carries them.
constexpr int kIdOk = 1;
constexpr int kIdCancel = 2;

// The flat button look: a thin single-line border instead of the bevel.
constexpr const char* kFlatButtonStyle =
    "QPushButton { border: 1px solid palette(shadow); background: palette(button); padding: 0px; }"
    "QPushButton:default { border: 2px solid palette(shadow); }"
    "QPushButton:pressed { background: palette(mid); }"
    "QPushButton:disabled { color: palette(mid); }";

// Custom kinds get no widget here and fall through to nullptr; CreateControl sends them to the
// dialog's factory instead.
QWidget* CreateStandardControl(const ControlTemplate& item, QWidget* parent) {
    const QString& text = item.text;
    switch (item.kind) {
        case ControlKind::DefaultButton:
        case ControlKind::Button: {
            auto* button = new QPushButton(text, parent);
            // Enter always presses the default button, whichever button has the focus.
            button->setDefault(item.kind == ControlKind::DefaultButton);
            // With auto-default off, a plain button that has the focus does not take over the
            // default role.
            button->setAutoDefault(item.kind == ControlKind::DefaultButton);
            if (item.flags & kFlat) button->setStyleSheet(QString::fromLatin1(kFlatButtonStyle));
            return button;
        }
        case ControlKind::Static: {
            auto* label = new QLabel(text, parent);
            label->setAlignment(Qt::AlignLeft | Qt::AlignTop);
            // Plain text keeps a template text containing '<' from being read as rich text.
            label->setTextFormat(Qt::PlainText);
            return label;
        }
        case ControlKind::GroupBox:
            return new QGroupBox(text, parent);
        case ControlKind::Edit:
            return new QLineEdit(text, parent);
        case ControlKind::List: {
            // A list is a flat, non-editable QTreeWidget with no expand decorations, where one
            // whole row is selected at a time.
            auto* list = new QTreeWidget(parent);
            list->setRootIsDecorated(false);
            list->setItemsExpandable(false);
            list->setUniformRowHeights(true);
            list->setSelectionMode(QAbstractItemView::SingleSelection);
            list->setSelectionBehavior(QAbstractItemView::SelectRows);
            list->setEditTriggers(QAbstractItemView::NoEditTriggers);
            // Columns can't be dragged into a new order, and the last one keeps its own width
            // instead of filling the rest.
            list->header()->setSectionsMovable(false);
            list->header()->setStretchLastSection(false);
            return list;
        }
        case ControlKind::Picture:
        case ControlKind::Icon: {
            auto* picture = new QLabel(parent);
            picture->setAlignment(Qt::AlignLeft | Qt::AlignTop);
            // A Picture shows its bitmap at the bitmap's size, while an Icon is drawn at 32×32
            // pixels.
            picture->setPixmap(item.kind == ControlKind::Picture ? res::LoadBitmapResource(item.resource)
                                                                 : res::LoadIconResource(item.resource).pixmap(32, 32));
            return picture;
        }
        case ControlKind::Radio: {
            auto* radio = new QRadioButton(text, parent);
            // Each pair is kept consistent by its handlers, never by grouping.
            radio->setAutoExclusive(false);
            return radio;
        }
        case ControlKind::CheckBox:
            return new QCheckBox(text, parent);
        case ControlKind::DropList:
            // The template's text is ignored here, so the owning dialog fills the choices.
            return new QComboBox(parent);
        case ControlKind::Custom:
            break;
    }
    return nullptr;
}

}  // namespace

// baseX is the rounded average advance of the 52 letters, and baseY is the font's line height. For
// example, if the letters advance 312 px, baseX is 6.
DialogUnits::DialogUnits(const QFont& font) {
    const QFontMetrics metrics(font);
    const QString letters = QStringLiteral("ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz");
    baseX_ = qRound(metrics.horizontalAdvance(letters) / 52.0);
    baseY_ = metrics.height();
}

QRect DialogUnits::ToPixels(int x, int y, int cx, int cy) const {
    // Each value is rounded on its own. With baseX 6 and baseY 12, a width of 50 units becomes 75
    // px and a height of 14 units becomes 21 px.
    const auto horizontal = [this](int units) { return qRound(units * baseX_ / 4.0); };
    const auto vertical = [this](int units) { return qRound(units * baseY_ / 8.0); };
    return {horizontal(x), vertical(y), horizontal(cx), vertical(cy)};
}

QFont TemplateFont(const DialogTemplate& dialogTemplate) {
    QFont font;
    font.setFamilies(dialogTemplate.fontFamilies);
    font.setPointSize(dialogTemplate.pointSize);
    return font;
}

TemplateDialog::TemplateDialog(const DialogTemplate& dialogTemplate, QWidget* parent,
                               const CustomFactory& customFactory)
    : QDialog(parent, dialogTemplate.windowFlags), templateId_(dialogTemplate.id) {
    // The font is applied to the dialog before DialogUnits measures it, so the child controls
    // inherit the same metrics the layout uses.
    const QFont font = TemplateFont(dialogTemplate);
    setFont(font);
    setWindowTitle(dialogTemplate.caption);

    const DialogUnits units(font);
    // The dialog stays at this fixed size until GrowWithWindow lifts the limits. For the About
    // template (235×63 units) with baseX 6 and baseY 12, it comes to 353×95 px.
    setFixedSize(units.ToPixels(0, 0, dialogTemplate.cx, dialogTemplate.cy).size());

    QWidget* previousTabStop = nullptr;
    QWidget* firstTabStop = nullptr;
    // The list order is the tab order: each tab stop is chained after the previous one.
    for (const ControlTemplate& item : dialogTemplate.controls) {
        QWidget* widget = CreateControl(item, customFactory);
        QRect geometry = units.ToPixels(item.x, item.y, item.cx, item.cy);
        // The fallback fonts run wider than the template's: a label keeps its
        // whole text rather than clipping it.
        if (item.kind == ControlKind::Static) geometry.setWidth(qMax(geometry.width(), widget->sizeHint().width()));
        widget->setGeometry(geometry);
        // Every control is enabled unless kDisabled is set, whatever its state was on creation.
        widget->setEnabled(!(item.flags & kDisabled));
        if (item.flags & kTabStop) {
            widget->setFocusPolicy(Qt::StrongFocus);
            if (previousTabStop) setTabOrder(previousTabStop, widget);
            previousTabStop = widget;
            if (!firstTabStop) firstTabStop = widget;
        } else if (widget->focusPolicy() != Qt::NoFocus) {
            widget->setFocusPolicy(Qt::ClickFocus);
        }
        // Controls without an id can't be looked up, but they still move with SetMenuBar and
        // GrowWithWindow. If two controls share an id, emplace keeps the first.
        if (item.id != kNoId) controls_.emplace(item.id, widget);
        templateWidgets_.push_back(widget);
    }
    // The dialog opens with the focus on its first tab stop.
    if (firstTabStop) firstTabStop->setFocus();

    // These are wired only when the control with id 1 or 2 is a button.
    if (QAbstractButton* ok = button(kIdOk)) connect(ok, &QAbstractButton::clicked, this, [this] { OnOK(); });
    if (QAbstractButton* cancel = button(kIdCancel)) {
        connect(cancel, &QAbstractButton::clicked, this, [this] { OnCancel(); });
    }
}

QWidget* TemplateDialog::CreateControl(const ControlTemplate& item, const CustomFactory& customFactory) {
    QWidget* widget = item.kind == ControlKind::Custom ? customFactory(item, this) : CreateStandardControl(item, this);
    // The object name is the decimal id, for example "1".
    if (item.id != kNoId) widget->setObjectName(QString::number(item.id));
    return widget;
}

// Returns nullptr for kNoId or for an id that no control has.
QWidget* TemplateDialog::control(int id) const {
    const auto found = controls_.find(id);
    return found == controls_.end() ? nullptr : found->second;
}

// Returns nullptr when the id is unknown or its control isn't a button.
QAbstractButton* TemplateDialog::button(int id) const { return controlAs<QAbstractButton>(id); }

void TemplateDialog::SetMenuBar(QMenuBar* bar) {
    // A menu bar that the platform shows outside the window takes no room.
    const int barHeight = bar->isNativeMenuBar() ? 0 : bar->sizeHint().height();
    bar->setGeometry(0, 0, width(), barHeight);
    menuBar_ = bar;
    for (QWidget* widget : templateWidgets_) widget->move(widget->x(), widget->y() + barHeight);
    // This grows from the current size, so each further call shifts every control and enlarges the
    // dialog again.
    setFixedSize(width(), height() + barHeight);
}

void TemplateDialog::GrowWithWindow(int growingId) {
    QWidget* growing = control(growingId);
    Q_ASSERT(growing);
    // For example, if the growing control spans (10,40)–(199,139), a control at left 210, top 50
    // moves right, one at top 150 moves down, one at (210,150) moves both ways, and one at (10,10)
    // stays where it is.
    const QRect room = growing->geometry();
    anchored_.clear();
    for (QWidget* widget : templateWidgets_) {
        const QRect home = widget->geometry();
        const bool grows = widget == growing;
        // Beside the growing control: right of it and not wholly above it.
        const bool right = !grows && home.left() > room.right() && home.bottom() >= room.top();
        const bool down = !grows && home.top() > room.bottom();
        anchored_.push_back({widget, home, right, down, grows});
    }
    // A non-empty least size is what lets resizeEvent start repositioning.
    leastSize_ = size();
    setMinimumSize(leastSize_);
    // This lifts the maximum that setFixedSize set, so the window can now be enlarged and
    // maximised.
    setMaximumSize(QWIDGETSIZE_MAX, QWIDGETSIZE_MAX);
}

void TemplateDialog::resizeEvent(QResizeEvent* event) {
    QDialog::resizeEvent(event);
    // Before GrowWithWindow, leastSize_ is the empty default, so the template layout is left
    // alone.
    if (leastSize_.isEmpty()) return;
    const int wider = qMax(0, width() - leastSize_.width());
    const int taller = qMax(0, height() - leastSize_.height());
    for (const Anchored& a : anchored_) {
        QRect place = a.home;
        // A control that is both right and down of the growing control moves diagonally. Each
        // place is computed from its home, so repeated resizes don't accumulate drift.
        if (a.grows) place.adjust(0, 0, wider, taller);
        if (a.right) place.translate(wider, 0);
        if (a.down) place.translate(0, taller);
        a.widget->setGeometry(place);
    }
    // The menu bar follows the window's width and keeps its own height.
    if (menuBar_) menuBar_->resize(width(), menuBar_->height());
}

// The first matching type wins. A combo box gives its current choice; a list, a custom widget or
// an unknown id gives an empty string.
QString TemplateDialog::GetDlgItemText(int id) const {
    QWidget* widget = control(id);
    if (auto* edit = qobject_cast<QLineEdit*>(widget)) return edit->text();
    if (auto* label = qobject_cast<QLabel*>(widget)) return label->text();
    if (auto* abstractButton = qobject_cast<QAbstractButton*>(widget)) return abstractButton->text();
    if (auto* group = qobject_cast<QGroupBox*>(widget)) return group->title();
    if (auto* list = qobject_cast<QComboBox*>(widget)) return list->currentText();
    return {};
}

// A combo box or list is left unchanged, and an unknown id does nothing.
void TemplateDialog::SetDlgItemText(int id, const QString& text) {
    QWidget* widget = control(id);
    if (auto* edit = qobject_cast<QLineEdit*>(widget)) edit->setText(text);
    if (auto* label = qobject_cast<QLabel*>(widget)) label->setText(text);
    if (auto* abstractButton = qobject_cast<QAbstractButton*>(widget)) abstractButton->setText(text);
    if (auto* group = qobject_cast<QGroupBox*>(widget)) group->setTitle(text);
}

void TemplateDialog::CheckDlgButton(int id, bool checked) {
    if (QAbstractButton* target = button(id)) {
        // The button is made checkable first, so even a push button can hold the check state.
        target->setCheckable(true);
        target->setChecked(checked);
    }
}

// An unknown id reads as unchecked.
bool TemplateDialog::IsDlgButtonChecked(int id) const {
    const QAbstractButton* target = button(id);
    return target && target->isChecked();
}

void TemplateDialog::OnOK() { accept(); }

void TemplateDialog::OnCancel() { reject(); }

}  // namespace vemo::ui
