// Held keys on a real X server. The program's windows run on an Xvfb of the test's own, whose
// auto-repeat starts 150 ms into a hold and repeats every 20 ms; keys go down and up through the
// XTEST extension from a second connection, as a keyboard's would, timed by the server itself. A held
// arrow walks once however many repeats come, and chords act as the headless program has them act
// for the same presses and releases. Every case runs against both kinds of server: one that sends a
// held key's repeats as presses alone (detectable auto-repeat, which the program asks for), and one
// that sends each repeat as a release and a press.
#include <QAbstractNativeEventFilter>
#include <QLineEdit>
#include <QtTest>

#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <sys/prctl.h>
#include <sys/wait.h>
#include <unistd.h>
#include <xcb/xcb.h>
#include <xcb/xtest.h>

#include <chrono>
#include <iostream>
#include <memory>
#include <string>
#include <vector>

#include "HeadlessRun.h"
#include "KeySequence.h"
#include "ProgramFixture.h"
#include "Session.h"
#include "StageView.h"
#include "X11AutoRepeat.h"

using namespace toval;
using namespace std::chrono_literals;

namespace {

// An Xvfb on a free display, with the fast auto-repeat above. It ends with the test, also when the
// test dies.
class VirtualXServer {
public:
    VirtualXServer() {
        int ready[2];
        if (pipe(ready) != 0) {
            error_ = "no pipe for Xvfb's display number";
            return;
        }
        // Xvfb picks a free display and writes its number to `ready` once it takes connections.
        const std::string fd = std::to_string(ready[1]);
        const char* argv[] = {"Xvfb",         "-displayfd", fd.c_str(), "-screen",     "0",
                              "1280x1024x24", "-ardelay",   "150",      "-arinterval", "20",
                              "-nolisten",    "tcp",        nullptr};
        pid_ = fork();
        if (pid_ == 0) {
            prctl(PR_SET_PDEATHSIG, SIGKILL);
            close(ready[0]);
            const int null = open("/dev/null", O_WRONLY);
            dup2(null, STDOUT_FILENO);
            dup2(null, STDERR_FILENO);
            execvp(argv[0], const_cast<char* const*>(argv));
            _exit(127);
        }
        close(ready[1]);
        std::string number;
        pollfd wait{ready[0], POLLIN, 0};
        char c = 0;
        while (poll(&wait, 1, 20000) == 1 && read(ready[0], &c, 1) == 1 && c != '\n') {
            number += c;
        }
        close(ready[0]);
        if (pid_ < 0 || number.empty()) {
            error_ = "Xvfb did not start (apt-get install xvfb)";
            return;
        }
        display_ = ":" + number;
    }
    ~VirtualXServer() {
        if (pid_ > 0) {
            kill(pid_, SIGTERM);
            waitpid(pid_, nullptr, 0);
        }
    }
    VirtualXServer(const VirtualXServer&) = delete;
    VirtualXServer& operator=(const VirtualXServer&) = delete;

    const std::string& display() const { return display_; }  // empty when it did not start
    const char* error() const { return error_; }

private:
    pid_t pid_ = -1;
    std::string display_;
    const char* error_ = "";
};

VirtualXServer* server = nullptr;

// The arrows' X key symbols, and those of Enter, Escape and two letters.
constexpr xcb_keysym_t Left = 0xff51, Up = 0xff52, Right = 0xff53, Down = 0xff54;
constexpr xcb_keysym_t Return = 0xff0d, Escape = 0xff1b, LetterH = 0x68, LetterI = 0x69;

// One key going down or up, `delay` after the one before it, as the server counts time.
struct FakeKey {
    bool press;
    xcb_keysym_t key;
    std::chrono::milliseconds delay = 0ms;
};

// A keyboard on the server: XTEST presses and releases from a connection of its own, and a marker
// that reaches the program after them.
class Keyboard {
public:
    explicit Keyboard(const std::string& display) : connection_(xcb_connect(display.c_str(), nullptr)) {
        const char name[] = "_TOVAL_TEST_KEYS_SENT";
        const std::unique_ptr<xcb_intern_atom_reply_t, decltype(&free)> atom(
            xcb_intern_atom_reply(connection_, xcb_intern_atom(connection_, false, sizeof name - 1, name),
                                  nullptr),
            free);
        marker = atom ? atom->atom : xcb_atom_t{XCB_ATOM_NONE};
    }
    ~Keyboard() { xcb_disconnect(connection_); }
    Keyboard(const Keyboard&) = delete;
    Keyboard& operator=(const Keyboard&) = delete;

    bool connected() const { return !xcb_connection_has_error(connection_) && marker != XCB_ATOM_NONE; }

    // Sends the keys, then the marker to `window`. The server holds each key's request back for its
    // delay, and the marker behind them, so they reach the program in order and timed as given
    // however busy the test is.
    void play(const std::vector<FakeKey>& keys, xcb_window_t window) {
        for (const FakeKey& key : keys) {
            xcb_test_fake_input(connection_, key.press ? XCB_KEY_PRESS : XCB_KEY_RELEASE, keycodeOf(key.key),
                                static_cast<uint32_t>(key.delay.count()), XCB_NONE, 0, 0, 0);
        }
        xcb_client_message_event_t event{};
        event.response_type = XCB_CLIENT_MESSAGE;
        event.format = 32;
        event.window = window;
        event.type = marker;
        xcb_send_event(connection_, false, window, XCB_EVENT_MASK_NO_EVENT,
                       reinterpret_cast<const char*>(&event));
        xcb_flush(connection_);
    }

    xcb_atom_t marker = XCB_ATOM_NONE;

private:
    // The key of the server's keyboard that types `keysym`.
    xcb_keycode_t keycodeOf(xcb_keysym_t keysym) {
        const xcb_setup_t* setup = xcb_get_setup(connection_);
        const int count = setup->max_keycode - setup->min_keycode + 1;
        const std::unique_ptr<xcb_get_keyboard_mapping_reply_t, decltype(&free)> mapping(
            xcb_get_keyboard_mapping_reply(
                connection_,
                xcb_get_keyboard_mapping(connection_, setup->min_keycode, static_cast<uint8_t>(count)),
                nullptr),
            free);
        if (!mapping) {
            return 0;
        }
        const xcb_keysym_t* symbols = xcb_get_keyboard_mapping_keysyms(mapping.get());
        const int perKey = mapping->keysyms_per_keycode;
        for (int i = 0; i < count * perKey; ++i) {
            if (symbols[i] == keysym) {
                return static_cast<xcb_keycode_t>(setup->min_keycode + i / perKey);
            }
        }
        return 0;
    }

    xcb_connection_t* connection_;
};

// Notices the keyboard's marker as it reaches the program.
class MarkerWatch : public QAbstractNativeEventFilter {
public:
    explicit MarkerWatch(xcb_atom_t marker) : marker_(marker) {}
    bool nativeEventFilter(const QByteArray& eventType, void* message, qintptr* /*result*/) override {
        if (eventType != "xcb_generic_event_t") {
            return false;
        }
        const auto* event = static_cast<const xcb_generic_event_t*>(message);
        if ((event->response_type & 0x7f) != XCB_CLIENT_MESSAGE ||
            reinterpret_cast<const xcb_client_message_event_t*>(event)->type != marker_) {
            return false;
        }
        seen = true;
        return true;
    }
    bool seen = false;

private:
    xcb_atom_t marker_;
};

// A hall of 3 rows by 12 open cells, the character in its middle (row 2, column 6), facing right.
QString lines(const QStringList& rows) {
    return rows.join('\n') + '\n';
}
const QString HallMap = lines({"OOOOOOOOOOOO", "OOOOOOOOOOOO", "OOOOOOOOOOOO"});
const QString HallChar = lines({"XXXXXXXXXXXX", "XXXXXOXXXXXX", "XXXXXXXXXXXX"});
const QString HallFurni = lines({"000000000000", "000000000000", "000000000000"});

std::u16string crlf(const QString& text) {
    return QString(text).replace('\n', "\r\n").toStdU16String();
}

// The headless program, given the same keys as the windows.
struct Mirror {
    ScreenlessHost host;
    Session session{host};
    explicit Mirror(const SpriteSet& sprites) : host(sprites) {}
};

// A press and, `held` later, the release of one key.
std::vector<FakeKey> hold(xcb_keysym_t key, std::chrono::milliseconds held) {
    return {{true, key}, {false, key, held}};
}

}  // namespace

Q_DECLARE_METATYPE(std::vector<FakeKey>)

class HeldKeyTest : public QObject {
    Q_OBJECT
    std::unique_ptr<Keyboard> keyboard;
    std::unique_ptr<MarkerWatch> markerWatch;
    std::unique_ptr<TestProgram> program;
    std::unique_ptr<Mirror> mirror;
    int keyDowns = 0;  // presses and releases that reached the room
    int keyUps = 0;

    MainWindow& frmMain() { return *program->host.frmMain(); }

    // Plays `keys` on the server and waits until they have all reached the program and the room has
    // come to rest as the headless program's has after `script`.
    void play(const std::vector<FakeKey>& keys, const char* script) {
        std::string error;
        const auto events = ParseKeySequence(script, error);
        QVERIFY2(events, error.c_str());
        PlayEvents(mirror->session, *events);

        keyDowns = keyUps = 0;
        markerWatch->seen = false;
        keyboard->play(keys, static_cast<xcb_window_t>(frmMain().winId()));
        QTRY_VERIFY_WITH_TIMEOUT(markerWatch->seen, 10000);
        // A release may still wait for its verdict, then start its action.
        const Room& room = program->room;
        QTRY_VERIFY_WITH_TIMEOUT(room.IsDispatching == False &&
                                     room.CharGrid == mirror->session.room().CharGrid &&
                                     room.Facing == mirror->session.room().Facing,
                                 3000);
        QTest::qWait(50);  // nothing more comes
        QCOMPARE(frmMain().keyBuffer(), std::string());
        QCOMPARE(room.CharGrid, mirror->session.room().CharGrid);
        QCOMPARE(room.Facing, mirror->session.room().Facing);
        QVERIFY(*program->host.Stage() == *mirror->host.Stage());
    }

    static SettingsTexts texts() { return {u"26,26,26", crlf(HallMap), crlf(HallChar), crlf(HallFurni)}; }

    // The character's column.
    int column() {
        const std::optional<GridCell> cell = CharacterCell(program->room);
        return cell ? cell->column : 0;
    }

private slots:
    void initTestCase_data() {
        QTest::addColumn<bool>("detectable");
        QTest::newRow("presses alone") << true;
        QTest::newRow("release and press pairs") << false;
    }

    void initTestCase() {
        keyboard = std::make_unique<Keyboard>(server->display());
        QVERIFY2(keyboard->connected(), "no second connection to the X server");
        markerWatch = std::make_unique<MarkerWatch>(keyboard->marker);
        qApp->installNativeEventFilter(markerWatch.get());
    }

    void init() {
        QFETCH_GLOBAL(bool, detectable);
        // The program asks for presses alone; turned off, the server sends every repeat as a pair.
        QCOMPARE(SetDetectableAutoRepeat(detectable), detectable);
        QCOMPARE(AutoRepeatJudge::Active() == nullptr, detectable);

        program = std::make_unique<TestProgram>();
        program->SetGrids(HallMap, HallChar, HallFurni);
        program->RunRoom();
        QVERIFY(program->messages.empty());
        connect(&frmMain().stageView(), &StageView::KeyDown, this, [this] { ++keyDowns; });
        connect(&frmMain().stageView(), &StageView::KeyUp, this, [this] { ++keyUps; });

        mirror = std::make_unique<Mirror>(program->host.Sprites());
        mirror->session.texts() = texts();
        mirror->session.PressRun();
        QVERIFY(*program->host.Stage() == *mirror->host.Stage());
    }

    void cleanup() {
        mirror.reset();
        program.reset();
    }

    // Twenty holds of half a second, right and left in turn: each one walks one cell, at its release.
    void aHeldArrowWalksOnce() {
        for (int n = 0; n < 20; ++n) {
            const bool right = n % 2 == 0;
            play(hold(right ? Right : Left, 500ms), right ? "d39 d39 u39" : "d37 d37 u37");
            if (QTest::currentTestFailed()) {
                qInfo() << "hold" << n + 1 << "of 20:" << keyDowns << "presses," << keyUps << "releases";
                return;
            }
            QCOMPARE(column(), right ? 7 : 6);
            QVERIFY2(keyDowns >= 5, "the hold did not repeat");
            QCOMPARE(keyUps, 1);
        }
    }

    void chords_data() {
        QTest::addColumn<std::vector<FakeKey>>("keys");
        QTest::addColumn<QString>("script");
        QTest::addColumn<bool>("repeats");
        // Both keys down and up before the first repeat: one diagonal step, facing the second key.
        QTest::newRow("Right+Up") << std::vector<FakeKey>{{true, Right},
                                                          {true, Up},
                                                          {false, Up},
                                                          {false, Right}}
                                  << "39+38" << false;
        QTest::newRow("Down+Left") << std::vector<FakeKey>{{true, Down},
                                                           {true, Left},
                                                           {false, Left},
                                                           {false, Down}}
                                   << "40+37" << false;
        // The second key held past the delay repeats: its release finds three codes and more, and the
        // first key's walk starts.
        QTest::newRow("Right, Up held")
            << std::vector<FakeKey>{{true, Right}, {true, Up}, {false, Up, 500ms}, {false, Right}}
            << "d39 d38 d38 u38 u39" << true;
        QTest::newRow("Up, Left held, Up let go last")
            << std::vector<FakeKey>{{true, Up}, {true, Left}, {false, Left, 500ms}, {false, Up, 100ms}}
            << "d38 d37 d37 u37 u38" << true;
    }

    void chords() {
        QFETCH(std::vector<FakeKey>, keys);
        QFETCH(QString, script);
        QFETCH(bool, repeats);
        play(keys, qPrintable(script));
        if (repeats) {
            QVERIFY2(keyDowns >= 5, "the held key did not repeat");
        } else {
            QCOMPARE(keyDowns, 2);
        }
    }

    // The chat line keeps the keyboard for itself: arrows, letters and Enter typed there never reach
    // the stage, and Enter says the line; Escape hands the keyboard back, and the arrows walk again.
    void theChatLineKeepsItsKeysUntilEscape() {
        auto* line = frmMain().findChild<QLineEdit*>("txtMessage");
        line->setFocus(Qt::MouseFocusReason);
        QTRY_COMPARE(QApplication::focusWidget(), line);
        const auto tap = [](xcb_keysym_t key) {
            return std::vector<FakeKey>{{true, key}, {false, key, 30ms}};
        };
        std::vector<FakeKey> keys;
        for (const xcb_keysym_t key : {Down, Left, LetterH, LetterI, Return, Return}) {
            keys.insert(keys.end(), {{true, key, 30ms}, {false, key, 30ms}});
        }
        play(keys, "");
        QCOMPARE(keyDowns + keyUps, 0);
        QCOMPARE(program->session.chat().log().size(), std::size_t(1));
        QVERIFY(program->session.chat().log().back().text == u"hi");
        QCOMPARE(line->text(), QString());

        play(tap(Escape), "");
        QCOMPARE(QApplication::focusWidget(), &frmMain().stageView());
        play(tap(Down), "40");
        QCOMPARE(keyUps, 1);
    }
};

// The exit status of a run that could not start an X server.
constexpr int SkipStatus = 77;

int main(int argc, char* argv[]) {
    VirtualXServer xvfb;
    server = &xvfb;
    if (xvfb.display().empty()) {
        // ctest reads this status as a skip (SKIP_RETURN_CODE), and shows the reason.
        std::cout << "SKIP: no X server to hold keys on: " << xvfb.error() << std::endl;
        return SkipStatus;
    }
    qputenv("DISPLAY", QByteArray::fromStdString(xvfb.display()));
    qputenv("QT_QPA_PLATFORM", "xcb");
    QApplication app(argc, argv);
    HeldKeyTest test;
    return QTest::qExec(&test, argc, argv);
}

#include "HeldKeyTest.moc"
