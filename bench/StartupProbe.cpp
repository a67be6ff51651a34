// The program's start as main() makes it, with the moments that matter printed on the monotonic clock
// (nanoseconds, the clock every process shares), so that a launcher can tell the start-up time and
// /usr/bin/time the peak memory of each stage:
//   toval-startup-probe show   the settings window shown, then quit
//   toval-startup-probe run    and "Run" pressed, the main window shown with the room
//   toval-startup-probe walk   and the character walked one cell down
// A room file after the stage opens that room in the settings window before it is shown.
// Lines printed: "main <ns>", "shown <ns>", "run <ns>", "walk <ns>".

#include <QApplication>
#include <QKeyEvent>
#include <QPushButton>
#include <QTest>
#include <QTimer>

#include <chrono>
#include <cstdio>
#include <cstring>

#include "MainWindow.h"
#include "Program.h"
#include "RoomDocument.h"
#include "StageView.h"

namespace {

void Print(const char* moment) {
    const auto now = std::chrono::steady_clock::now().time_since_epoch();
    std::printf("%s %lld\n", moment,
                static_cast<long long>(std::chrono::duration_cast<std::chrono::nanoseconds>(now).count()));
    std::fflush(stdout);
}

// Calls back once, after the first paint of the watched window has been put on the screen.
class FirstPaint : public QObject {
public:
    explicit FirstPaint(std::function<void()> then) : then_(std::move(then)) {}
    bool eventFilter(QObject* watched, QEvent* event) override {
        if (event->type() == QEvent::Paint && then_) {
            watched->removeEventFilter(this);
            QTimer::singleShot(0, std::exchange(then_, nullptr));
        }
        return false;
    }

private:
    std::function<void()> then_;
};

}  // namespace

int main(int argc, char* argv[]) {
    Print("main");
    const char* until = argc > 1 ? argv[1] : "show";
    QApplication app(argc, argv);
    toval::Program program;
    toval::QtHost& host = program.host;
    toval::SettingsWindow& frmSettings = program.frmSettings;

    // The key handlers run before sendEvent returns; the walk lets other events run meanwhile.
    const auto walk = [&] {
        toval::StageView& stage = host.frmMain()->stageView();
        QKeyEvent press(QEvent::KeyPress, Qt::Key_Down, Qt::NoModifier);
        QKeyEvent release(QEvent::KeyRelease, Qt::Key_Down, Qt::NoModifier);
        QApplication::sendEvent(&stage, &press);
        QApplication::sendEvent(&stage, &release);
        Print("walk");
        QCoreApplication::quit();
    };
    const auto run = [&] {
        frmSettings.findChild<QPushButton*>("Command1")->click();
        if (!QTest::qWaitForWindowExposed(host.frmMain())) {
            std::fprintf(stderr, "the main window did not show\n");
            QCoreApplication::exit(1);
            return;
        }
        Print("run");
        std::strcmp(until, "walk") == 0 ? walk() : QCoreApplication::quit();
    };
    FirstPaint shown([&] {
        Print("shown");
        std::strcmp(until, "show") == 0 ? QCoreApplication::quit() : run();
    });
    frmSettings.installEventFilter(&shown);
    if (argc > 2) {
        frmSettings.document().open(QString::fromLocal8Bit(argv[2]));
    }
    frmSettings.show();
    return app.exec();
}
