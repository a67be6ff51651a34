#include "X11AutoRepeat.h"

#include <QGuiApplication>

#if defined(TOVAL_HAVE_XCB) && QT_CONFIG(xcb)
#define TOVAL_X11 1

#include <QAbstractNativeEventFilter>
#include <QByteArray>
#include <QPointer>
#include <cstdlib>
#include <deque>
#include <memory>
#include <vector>

#include <xcb/xcb.h>
#ifdef TOVAL_HAVE_XCB_XKB
// The keyboard extension's header names a struct member `explicit`, a keyword of C++.
#define explicit explicit_
#include <xcb/xkb.h>
#undef explicit
#endif
#endif

namespace toval {

#ifndef TOVAL_X11

bool SetDetectableAutoRepeat(bool /*on*/) {
    return true;  // no X connection of ours, so no pairs: Qt flags the repeats of other window systems
}

AutoRepeatJudge* AutoRepeatJudge::Active() {
    return nullptr;
}

#else

namespace {

// The program's connection to the X server, or nullptr on every other platform.
xcb_connection_t* x11Connection() {
    if (!qGuiApp || QGuiApplication::platformName() != QLatin1String("xcb")) {
        return nullptr;
    }
    const auto* x11 = qGuiApp->nativeInterface<QNativeInterface::QX11Application>();
    return x11 ? x11->connection() : nullptr;
}

// Sets the connection's detectable auto-repeat and tells whether it is on now.
bool askForDetectableAutoRepeat([[maybe_unused]] xcb_connection_t* connection, [[maybe_unused]] bool on) {
#ifdef TOVAL_HAVE_XCB_XKB
    const xcb_query_extension_reply_t* extension = xcb_get_extension_data(connection, &xcb_xkb_id);
    if (!extension || !extension->present) {
        return false;
    }
    const std::unique_ptr<xcb_xkb_use_extension_reply_t, decltype(&free)> use(
        xcb_xkb_use_extension_reply(
            connection, xcb_xkb_use_extension(connection, XCB_XKB_MAJOR_VERSION, XCB_XKB_MINOR_VERSION),
            nullptr),
        free);
    if (!use || !use->supported) {
        return false;
    }
    constexpr uint32_t detectable = XCB_XKB_PER_CLIENT_FLAG_DETECTABLE_AUTO_REPEAT;
    const std::unique_ptr<xcb_xkb_per_client_flags_reply_t, decltype(&free)> flags(
        xcb_xkb_per_client_flags_reply(connection,
                                       xcb_xkb_per_client_flags(connection, XCB_XKB_ID_USE_CORE_KBD,
                                                                detectable, on ? detectable : 0, 0, 0, 0),
                                       nullptr),
        free);
    return flags && (flags->value & detectable) != 0;
#else
    return false;  // built without the keyboard extension's library: the server sends pairs
#endif
}

// The judge on the X connection. It sees every event of the connection in the order the server sent
// it, as Qt takes it up and before Qt turns it into a key event for a widget, so by the time the stage
// gets a release, the judge has seen that release and everything before it. A marker is a client
// message the program sends itself through the server: it comes back after every event the server had
// sent before, and the server sends both halves of a repeat at once, so once the marker is back, a
// release that no press has followed is real.
class XcbAutoRepeatJudge final : public AutoRepeatJudge, public QAbstractNativeEventFilter {
public:
    explicit XcbAutoRepeatJudge(xcb_connection_t* connection) : connection_(connection) {
        const char name[] = "_TOVAL_KEY_EVENTS_MARKER";
        const std::unique_ptr<xcb_intern_atom_reply_t, decltype(&free)> atom(
            xcb_intern_atom_reply(connection, xcb_intern_atom(connection, false, sizeof name - 1, name),
                                  nullptr),
            free);
        markerAtom_ = atom ? atom->atom : xcb_atom_t{XCB_ATOM_NONE};
        // A window of our own that nobody sees receives the markers: an event sent to it without an
        // event mask goes to its creator, this connection.
        markerWindow_ = xcb_generate_id(connection);
        const xcb_screen_t* screen = xcb_setup_roots_iterator(xcb_get_setup(connection)).data;
        xcb_create_window(connection, XCB_COPY_FROM_PARENT, markerWindow_, screen->root, 0, 0, 1, 1, 0,
                          XCB_WINDOW_CLASS_INPUT_ONLY, XCB_COPY_FROM_PARENT, 0, nullptr);
        xcb_flush(connection);
        QCoreApplication::instance()->installNativeEventFilter(this);
    }

    bool IsRepeat(quint32 keycode, quint64 time) const override {
        for (auto release = releases_.rbegin(); release != releases_.rend(); ++release) {
            if (release->keycode == keycode && release->time == static_cast<xcb_timestamp_t>(time)) {
                return release->verdict == Verdict::Repeat;
            }
        }
        return false;
    }

    void AfterPendingEvents(QObject* context, std::function<void()> then) override {
        const quint32 marker = ++markers_;
        waiters_.push_back({marker, context, std::move(then)});
        xcb_client_message_event_t event{};
        event.response_type = XCB_CLIENT_MESSAGE;
        event.format = 32;
        event.window = markerWindow_;
        event.type = markerAtom_;
        event.data.data32[0] = marker;
        xcb_send_event(connection_, false, markerWindow_, XCB_EVENT_MASK_NO_EVENT,
                       reinterpret_cast<const char*>(&event));
        xcb_flush(connection_);
    }

    bool nativeEventFilter(const QByteArray& eventType, void* message, qintptr* /*result*/) override {
        if (eventType != "xcb_generic_event_t") {
            return false;
        }
        const auto* event = static_cast<const xcb_generic_event_t*>(message);
        switch (event->response_type & 0x7f) {  // the high bit marks an event sent by a client
            case XCB_KEY_PRESS: {
                const auto* key = reinterpret_cast<const xcb_key_press_event_t*>(event);
                if (!releases_.empty() && releases_.back().verdict == Verdict::Unknown) {
                    const Release& last = releases_.back();
                    const bool repeat = last.keycode == key->detail && last.time == key->time;
                    releases_.back().verdict = repeat ? Verdict::Repeat : Verdict::Release;
                }
                return false;
            }
            case XCB_KEY_RELEASE: {
                const auto* key = reinterpret_cast<const xcb_key_release_event_t*>(event);
                closeLastRelease();
                releases_.push_back({key->detail, key->time, Verdict::Unknown});
                if (releases_.size() > RememberedReleases) {
                    releases_.pop_front();
                }
                return false;
            }
            case XCB_CLIENT_MESSAGE: {
                const auto* marker = reinterpret_cast<const xcb_client_message_event_t*>(event);
                if (marker->window != markerWindow_ || marker->type != markerAtom_) {
                    return false;
                }
                closeLastRelease();
                wakeWaiters(marker->data.data32[0]);
                return true;  // ours alone
            }
            default:
                return false;
        }
    }

private:
    static constexpr std::size_t RememberedReleases = 64;

    enum class Verdict { Repeat, Release, Unknown };

    struct Release {
        quint32 keycode;
        xcb_timestamp_t time;
        Verdict verdict;
    };
    struct Waiter {
        quint32 marker;
        QPointer<QObject> context;
        std::function<void()> then;
    };

    // A key event or a marker came after the last release, and no press of its key at its time.
    void closeLastRelease() {
        if (!releases_.empty() && releases_.back().verdict == Verdict::Unknown) {
            releases_.back().verdict = Verdict::Release;
        }
    }

    // Qt is in the middle of taking up the server's events here, so the waiters run from the event
    // loop: a release they dispatch may start a walk, which lets events run.
    void wakeWaiters(quint32 marker) {
        std::erase_if(waiters_, [marker](Waiter& waiter) {
            if (waiter.marker > marker) {
                return false;
            }
            if (waiter.context) {
                QMetaObject::invokeMethod(waiter.context, std::move(waiter.then), Qt::QueuedConnection);
            }
            return true;
        });
    }

    xcb_connection_t* connection_;
    xcb_atom_t markerAtom_ = XCB_ATOM_NONE;
    xcb_window_t markerWindow_ = XCB_WINDOW_NONE;
    std::deque<Release> releases_;  // the last releases the server sent, oldest first
    std::vector<Waiter> waiters_;
    quint32 markers_ = 0;
};

std::unique_ptr<XcbAutoRepeatJudge> judge;
bool judging = false;  // the server sends repeats as pairs

}  // namespace

bool SetDetectableAutoRepeat(bool on) {
    xcb_connection_t* connection = x11Connection();
    if (!connection) {
        return true;
    }
    judging = !askForDetectableAutoRepeat(connection, on);
    if (judging && !judge) {
        judge = std::make_unique<XcbAutoRepeatJudge>(connection);
        // Gone with the application, while its event loop, which the judge filters, is still there.
        qAddPostRoutine([] {
            judge.reset();
            judging = false;
        });
    }
    return !judging;
}

AutoRepeatJudge* AutoRepeatJudge::Active() {
    return judging ? judge.get() : nullptr;
}

#endif

}  // namespace toval
