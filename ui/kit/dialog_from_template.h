#pragma once

#include <QDialog>
#include <QFont>
#include <QRect>

#include <functional>
#include <map>
#include <vector>

#include "kit/dialog_description.h"

class QAbstractButton;
class QMenuBar;

namespace vemo::ui {

// Converts dialog units with the metrics of a dialog's font: a horizontal unit
// is a quarter of the average character width, a vertical one an eighth of
// the character height.
class DialogUnits {
public:
    explicit DialogUnits(const QFont& font);
    QRect ToPixels(int x, int y, int cx, int cy) const;
    int baseX() const { return baseX_; }
    int baseY() const { return baseY_; }

private:
    int baseX_;
    int baseY_;
};

QFont TemplateFont(const DialogTemplate& dialogTemplate);

// A dialog created from its template: every control placed in dialog units,
// addressed by its numeric id, tab order as listed. Button 1 runs OnOK and
// button 2 OnCancel, as Enter and Escape do.
class TemplateDialog : public QDialog {
    Q_OBJECT
public:
    using CustomFactory = std::function<QWidget*(const ControlTemplate&, QWidget* parent)>;

    TemplateDialog(const DialogTemplate& dialogTemplate, QWidget* parent, const CustomFactory& customFactory = {});

    int templateId() const { return templateId_; }
    QWidget* control(int id) const;
    template <class T>
    T* controlAs(int id) const {
        return qobject_cast<T*>(control(id));
    }
    QAbstractButton* button(int id) const;

    // Puts the menu bar above the template's area, as a window's menu sits
    // above its client area: every control keeps its place in that area and
    // the dialog grows by the bar's height.
    void SetMenuBar(QMenuBar* bar);

    // Lets the window be resized and maximised from the size it has now, its
    // least: the control growingId takes the room gained; the controls to its
    // right move with the window's right edge, those below it with the bottom
    // edge, and the rest, above it, keep their places. At the least size
    // every control stands where the template put it.
    void GrowWithWindow(int growingId);

    QString GetDlgItemText(int id) const;
    void SetDlgItemText(int id, const QString& text);
    void CheckDlgButton(int id, bool checked);
    bool IsDlgButtonChecked(int id) const;

protected:
    virtual void OnOK();
    virtual void OnCancel();
    void resizeEvent(QResizeEvent* event) override;

private:
    QWidget* CreateControl(const ControlTemplate& item, const CustomFactory& customFactory);

    // A control's place at the least size, and how it follows the window.
    struct Anchored {
        QWidget* widget;
        QRect home;
        bool right, down, grows;
    };

    int templateId_;
    std::map<int, QWidget*> controls_;
    std::vector<QWidget*> templateWidgets_;  // every control, with an id or without
    QMenuBar* menuBar_ = nullptr;
    QSize leastSize_;                 // empty while the window keeps its size
    std::vector<Anchored> anchored_;  // filled by GrowWithWindow
};

}  // namespace vemo::ui
