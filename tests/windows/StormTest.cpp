// Storms through the real event pump: while the character walks, or while the furniture in front of
// it is repainted pixel by pixel, key presses and releases, a click on "Run" or the close of the main
// window arrive at a yield of the action, at every yield in turn. Nothing may crash, and once the
// storm is over the room is one the program could have reached: no walk or dispatch under way, an
// empty key buffer, the character on exactly one enterable cell, and the stage as the engine alone
// draws it after the same "Run"s and the actions that completed.
#include <QPushButton>
#include <QtTest>

#include <functional>
#include <vector>

#include "Keys.h"
#include "ProgramFixture.h"
#include "ScreenlessHost.h"
#include "Session.h"

using namespace toval;

namespace {

// The two actions a storm breaks into, started from the default room's build (the character on
// (1, 1), facing right at an item box).
enum class Action {
    Walk,     // Down: the four-frame walk to (2, 1) and the repaint there
    Repaint,  // Enter: nothing to use, then the 800-point repaint in front of the item box
};

// What arrives at the yields of the action.
enum class Storm {
    Keys,     // a press and a release of an arrow or Enter at every yield
    Presses,  // a press at every yield, released only once the action is over
    Run,      // one click on "Run", at yield k, for every k in turn
    Close,    // the close of the main window at yield k, for every k in turn
};

constexpr std::array<Qt::Key, 5> StormKeys = {Qt::Key_Up, Qt::Key_Left, Qt::Key_Return, Qt::Key_Right,
                                              Qt::Key_Down};

int KeyCodeOf(Action action) {
    return action == Action::Walk ? KeyCode::Down : KeyCode::Enter;
}
Qt::Key QtKeyOf(Action action) {
    return action == Action::Walk ? Qt::Key_Down : Qt::Key_Return;
}

// The same room driven through the engine alone, step for step with the program, on the program's
// own sprites; its yields are numbered as the program's are.
struct Mirror {
    ScreenlessHost host;
    Session session{host};
    Room& room = session.room();

    explicit Mirror(const SpriteSet& sprites) : host(sprites) {}

    void Run() { session.PressRun(); }
    void Close() { session.CloseMainWindow(); }
    // A key typed on the stage; `atYield` runs at that yield of the action it starts.
    void Type(int code, long atYield = 0, const std::function<void()>& what = {}) {
        long yields = 0;
        host.onYield = [&] {
            if (++yields == atYield)
                what();
        };
        session.PressKey(code);
        session.ReleaseKey();
        host.onYield = nullptr;
    }
};

}  // namespace

Q_DECLARE_METATYPE(Action)
Q_DECLARE_METATYPE(Storm)

class StormTest : public QObject {
    Q_OBJECT
    std::unique_ptr<TestProgram> program;
    std::unique_ptr<Mirror> mirror;
    long yieldNo = 0;
    bool inHook = false;

    EventPump& pump() { return program->host.pump(); }
    MainWindow* frmMain() { return program->host.frmMain(); }

    // A key as the window system delivers it to the main window, handled before this returns.
    void key(bool press, Qt::Key code) {
        QTest::simulateEvent(frmMain()->windowHandle(), press, code, Qt::NoModifier, QString(), false);
    }
    void type(Qt::Key code) {
        key(true, code);
        key(false, code);
    }

    // Runs `what` at every yield of the actions from now on, numbering the yields from 1. Events it
    // delivers run inside the yield, so no storm starts inside another.
    void atEveryYield(std::function<void(long)> what) {
        yieldNo = 0;
        pump().onYield = [this, what] {
            if (inHook) {
                return;
            }
            inHook = true;
            what(++yieldNo);
            inHook = false;
        };
    }

    // The yields of the action when nothing disturbs it, in both; then both build the room again.
    long quietYields(Action action) {
        atEveryYield([](long) {});
        type(QtKeyOf(action));
        pump().onYield = nullptr;
        mirror->Type(KeyCodeOf(action));
        run();
        return yieldNo;
    }

    void run() {
        program->RunRoom();
        mirror->Run();
    }

    // The yields a sweep tries: the first and last ones, those around the walk's frames, and a
    // spread of the rest.
    static std::vector<long> sweep(long yields) {
        std::vector<long> at = {1, 2, yields - 1, yields};
        for (long frame : {2000, 4000, 6000, 8000})
            for (long k = frame - 1; k <= frame + 1; ++k)
                at.push_back(k);
        for (long k = 3; k < yields; k += yields / 100 + 1)
            at.push_back(k);
        std::erase_if(at, [yields](long k) { return k < 1 || k > yields; });
        return at;
    }

    // The state the program must be in once every handler has returned, and the room as the
    // mirror has it.
    void verify() {
        const Room& room = program->room;
        QCOMPARE(room.IsWalking, False);
        QCOMPARE(room.IsDispatching, False);
        QCOMPARE(bool(frmMain()), mirror->host.mainWindowLoaded());
        if (frmMain()) {
            QCOMPARE(frmMain()->keyBuffer(), std::string());
        }
        int characters = 0;
        for (int row = 1; row <= room.CharGrid.rows(); ++row) {
            for (int column = 1; column <= room.CharGrid.columns(); ++column) {
                if (room.CharGrid.at(row, column) == u'O') {
                    ++characters;
                    QCOMPARE(IsWalkable(room, column, row), True);
                }
            }
        }
        QCOMPARE(characters, 1);

        const Room& expected = mirror->room;
        QCOMPARE(room.CharGrid, expected.CharGrid);
        QCOMPARE(room.Facing, expected.Facing);
        QCOMPARE(room.IsDrinking, expected.IsDrinking);
        QCOMPARE(std::pair(room.CharX, room.CharY), std::pair(expected.CharX, expected.CharY));
        if (frmMain()) {
            QVERIFY(*program->host.Stage() == *mirror->host.Stage());
            QVERIFY(*program->host.Snapshot() == *mirror->host.Snapshot());
        }
    }

private slots:
    void init() {
        program = std::make_unique<TestProgram>();
        program->RunRoom();
        mirror = std::make_unique<Mirror>(program->host.Sprites());
        mirror->Run();
    }
    void cleanup() {
        mirror.reset();
        program.reset();
    }

    void theWindowsBuildWhatTheEngineBuilds() { verify(); }

    void storm_data() {
        QTest::addColumn<Action>("action");
        QTest::addColumn<Storm>("storm");
        for (auto [name, action] : {std::pair{"walk", Action::Walk}, {"repaint", Action::Repaint}}) {
            const QByteArray n(name);
            QTest::newRow(n + ", keys") << action << Storm::Keys;
            QTest::newRow(n + ", presses") << action << Storm::Presses;
            QTest::newRow(n + ", Run") << action << Storm::Run;
            QTest::newRow(n + ", close") << action << Storm::Close;
        }
    }

    void storm() {
        QFETCH(Action, action);
        QFETCH(Storm, storm);
        const long quiet = quietYields(action);

        if (storm == Storm::Keys || storm == Storm::Presses) {
            const bool releases = storm == Storm::Keys;
            atEveryYield([this, releases](long k) {
                const Qt::Key code = StormKeys[static_cast<std::size_t>(k) % StormKeys.size()];
                key(true, code);
                if (releases) {
                    key(false, code);
                }
            });
            type(QtKeyOf(action));
            pump().onYield = nullptr;
            // Every key of the storm was dropped: the one action ran, whole, and no other.
            QCOMPARE(yieldNo, quiet);
            mirror->Type(KeyCodeOf(action));
            verify();
            // The keys still held come up after the action and find nothing to do.
            for (Qt::Key code : StormKeys)
                key(false, code);
            verify();
        } else {
            const bool close = storm == Storm::Close;
            for (long at : sweep(quiet)) {
                atEveryYield([this, at, close](long k) {
                    if (k == at) {
                        close ? void(frmMain()->close()) : program->Run();
                    }
                });
                type(QtKeyOf(action));
                pump().onYield = nullptr;
                QVERIFY(yieldNo >= at);
                mirror->Type(KeyCodeOf(action), at,
                             [this, close] { close ? mirror->Close() : mirror->Run(); });
                verify();
                if (QTest::currentTestFailed()) {
                    qInfo() << (close ? "closed" : "Run") << "at yield" << at << "of" << quiet;
                    return;
                }
                if (close) {
                    // The closed window goes once its key handler is over; "Run" brings a new one.
                    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
                    run();
                }
            }
        }
        // After the storm the program plays on.
        type(Qt::Key_Down);
        mirror->Type(KeyCode::Down);
        verify();
    }
};

QTEST_MAIN(StormTest)
#include "StormTest.moc"
