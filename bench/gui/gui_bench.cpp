// Measures what a user waits for: the main dialog shown after start, and the
// report rendered in the results window after Calculate on 100 bolts, with
// the run's results drawn over the layout before it, after a pause and at
// once after an edit; and the resident memory with the results window open. Run with any Qt platform (offscreen, or xcb
// under Xvfb).

#include <QAbstractButton>
#include <QApplication>
#include <QElapsedTimer>
#include <QFile>
#include <QLineEdit>
#include <QStandardPaths>

#include <algorithm>
#include <cstdio>
#include <unistd.h>
#include <vector>

#include "main/bolt_group_dlg.h"
#include "main/bolt_group_dlg_ids.h"
#include "vemo/grid.h"
#include "results/html_view.h"
#include "kit/modal_host.h"
#include "results/report_preparer.h"
#include "results/results_window.h"

namespace {

namespace ids = vemo::ui::bolt_group_ids;

// Milliseconds since the kernel started this process.
double ProcessAgeMs() {
    QFile stat(QStringLiteral("/proc/self/stat"));
    QFile uptime(QStringLiteral("/proc/uptime"));
    if (!stat.open(QIODevice::ReadOnly) || !uptime.open(QIODevice::ReadOnly)) return -1;
    const QByteArray line = stat.readAll();
    const QList<QByteArray> fields = line.mid(line.lastIndexOf(')') + 2).split(' ');
    const double startTicks = fields.value(19).toDouble();  // field 22 of the whole line
    const double upSeconds = uptime.readAll().split(' ').value(0).toDouble();
    return (upSeconds - startTicks / double(sysconf(_SC_CLK_TCK))) * 1000.0;
}

double ResidentMb() {
    QFile status(QStringLiteral("/proc/self/status"));
    if (!status.open(QIODevice::ReadOnly)) return -1;
    for (const QByteArray& line : status.readAll().split('\n')) {
        if (line.startsWith("VmRSS:")) return line.mid(6).trimmed().split(' ').value(0).toDouble() / 1024.0;
    }
    return -1;
}

// Returns once the widget has been painted at least once more.
class PaintWaiter : public QObject {
public:
    explicit PaintWaiter(QWidget* widget) : widget_(widget) { widget_->installEventFilter(this); }
    ~PaintWaiter() override { widget_->removeEventFilter(this); }
    void Wait() {
        while (!painted_) QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents);
    }

protected:
    bool eventFilter(QObject*, QEvent* event) override {
        if (event->type() == QEvent::Paint) painted_ = true;
        return false;
    }

private:
    QWidget* widget_;
    bool painted_ = false;
};

// Shows the results window, waits for the report to be painted, closes it.
class TimingHost final : public vemo::ui::ModalHost {
public:
    QElapsedTimer clock;
    std::vector<double> renderedMs;
    double residentWithResultsMb = 0;
    int messages = 0;

    void ShowMessage(QWidget*, const QString& text) override {
        ++messages;
        std::fprintf(stderr, "message: %s\n", qPrintable(text));
    }
    int RunModal(QDialog& dialog) override {
        ShowModeless(dialog);
        return QDialog::Rejected;
    }
    void ShowModeless(QDialog& dialog) override {
        auto& results = static_cast<vemo::ui::CResultDlg&>(dialog);
        {
            PaintWaiter waiter(results.view()->viewport());
            results.show();
            waiter.Wait();
        }
        renderedMs.push_back(double(clock.nsecsElapsed()) / 1e6);
        residentWithResultsMb = ResidentMb();
        results.reject();
    }
    QString AskSaveFileName(QWidget*, const QString&, const QString&, const QString&) override { return {}; }
    QString AskOpenFileName(QWidget*, const QString&, const QString&, const QString&) override { return {}; }
    vemo::ui::SaveChoice AskSaveChanges(QWidget*, const QString&) override { return vemo::ui::SaveChoice::Cancel; }
    bool AskPrint(QWidget*, QPrinter&) override { return false; }
};

double Median(std::vector<double> values) {
    std::sort(values.begin(), values.end());
    return values.empty() ? 0 : values[values.size() / 2];
}

}  // namespace

int main(int argc, char** argv) {
    QElapsedTimer sinceMain;
    sinceMain.start();
    QApplication application(argc, argv);
    QStandardPaths::setTestModeEnabled(true);

    TimingHost host;
    vemo::ui::CBoltGroupDlg dialog(host);
    {
        PaintWaiter waiter(&dialog);
        dialog.show();
        waiter.Wait();
    }
    const double shownSinceMain = double(sinceMain.nsecsElapsed()) / 1e6;
    const double shownSinceExec = ProcessAgeMs();

    vemo::BoltTable grid;
    vemo::GenerateGrid(grid, 10, 10, 80, 100);
    vemo::ui::CaseDocument& document = dialog.document();
    document.SetBolts(QStringLiteral("grid"), grid);
    const char* loads[] = {"100", "50", "20"};
    for (int field = 0; field < 3; ++field) document.SetLoad(vemo::kLoadFields[field], loads[field]);

    // A user pauses between the last edit and 计算, and the program imports
    // the report then; one who types and presses Enter at once leaves it no
    // time, and 计算 imports the file itself.
    constexpr int kRuns = 15;
    for (const bool paused : {true, false}) {
        for (int type : {ids::kTypeLeft, ids::kTypeRight}) {
            dialog.button(type)->click();
            host.renderedMs.clear();
            for (int run = 0; run < kRuns; ++run) {
                bool prepared = false;
                const QMetaObject::Connection waiting = QObject::connect(
                    &dialog.reportPreparer(), &vemo::ui::ReportPreparer::prepared, [&prepared] { prepared = true; });
                // A changed load clears the last run's results, so that every
                // run draws the overlay afresh, as after an edit.
                document.SetLoad(vemo::LoadField::N, run % 2 == 0 ? "100" : "101");
                QCoreApplication::sendPostedEvents();
                while (paused && !prepared) QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents);
                QObject::disconnect(waiting);
                host.clock.start();
                dialog.button(1)->click();
                if (!dialog.results()) ++host.messages;
            }
            const auto [fastest, slowest] = std::minmax_element(host.renderedMs.begin(), host.renderedMs.end());
            std::printf(
                "calculate-to-rendered with the layout's results, %s, 100 bolts, %s: median %.1f ms, min %.1f ms, "
                "max %.1f ms (%zu runs)\n",
                type == ids::kTypeLeft ? "shear" : "tension", paused ? "after a pause" : "at once",
                Median(host.renderedMs), *fastest, *slowest, host.renderedMs.size());
        }
    }
    std::printf("start-to-shown: %.1f ms since main, %.0f ms since exec\n", shownSinceMain, shownSinceExec);
    std::printf("resident memory with the results window open: %.1f MB\n", host.residentWithResultsMb);
    std::printf("report size: %zu bytes\n", dialog.lastReport().size());
    return host.messages == 0 ? 0 : 1;
}
