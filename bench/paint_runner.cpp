// SPDX-FileCopyrightText: 2026 Orlimo developers
//
// SPDX-License-Identifier: GPL-3.0-or-later

// Times a program's start-up to its first painted frame from outside, on an X server: the
// clock runs from just before the spawn to the moment the X server reports (Damage extension,
// raw rectangles) that the program's top-level window has been painted all over, and the
// program's peak resident set is read from /proc at that moment. Nothing polls: the runner
// blocks on the X connection and wakes on each event. With two commands it alternates them
// (A B A B ...) and reports the medians of the times, the peaks and the pair ratios A/B.
//
// Usage: paint_runner [--pairs N] [--grab PREFIX] [--close] [--dumps PREFIX] [--timeout S]
//                     [--lab N --homes FOLDER] [--keys N [--prelude KEYS] --cycle KEYS]
//                     [--resize N --to WIDTHxHEIGHT] [--quiet MS] [--count-around 1]
//                     -- COMMAND_A... [-- COMMAND_B...]
//   --pairs N      timed pairs after one untimed warm-up pair (default 20); one command: N runs
//   --grab PREFIX  stop the program at its first full paint and save the window's pixels as
//                  PREFIX.ppm and its _NET_WM_ICON property as PREFIX.icon (one run, no timing)
//   --close        at the first full paint, close the window as the window manager's close
//                  button does and wait for the program to end (for profilers that write their
//                  figures at the end)
//   --dumps PREFIX at the first full paint, count the files PREFIX.1, PREFIX.2 ... that exist
//                  ("%p" in PREFIX stands for the program's pid)
//                  (a profiler's dumps, one after each image the program sends to the server,
//                  written before the image leaves the program) and print "dumps_at_cover N"
//   --lab N        a lab server: start N instances of each command one after another, each once
//                  the one before has painted its window all over, each with a home and XDG
//                  folders of its own, new and empty, under FOLDER (--homes); with all N
//                  running, read each one's proportional and unique memory from
//                  /proc/PID/smaps_rollup, then end them; no timing
//   --keys N       start the command, wait for its first full paint, press the --prelude keys
//                  once and then the --cycle keys N times, as a keyboard does (XTest); a key
//                  written NAME=KEY is timed from its press to the end of the frame the
//                  program paints for it, and reported by NAME as median and worst of N.
//                  KEYS: comma-separated key names (a digit, a letter, Tab, Return, space,
//                  BackSpace, F11, equal, minus), each with "ctrl+" before it for the key held
//                  with Control; with --grab, the window's pixels after the last key go to
//                  PREFIX.ppm
//   --resize N --to WIDTHxHEIGHT
//                  start the command, wait for its first full paint, then ask the window
//                  manager for N sizes from the window's own to WIDTHxHEIGHT in even steps, as a
//                  learner dragging the frame's corner does; each step is timed from the request
//                  to the end of the frame painted for it, and reported with its size
//   --quiet MS     with --keys or --resize: how long the program paints nothing before a
//                  frame counts as ended (default 30; more under a profiler)
//   --count-around with --keys or --resize, under callgrind: before each timed key or step the
//                  runner has callgrind write a dump (callgrind_control -d), and again once its
//                  frame has ended, and prints "counted NAME N" for the dump N that holds the
//                  instructions the program executed for it (the dumps are named as --dumps
//                  PREFIX gives them)
// The window manager must be running on $DISPLAY; the runner waits for it.
#include "pairfigures.h"
#include "procstatus.h"

#include <algorithm>
#include <cctype>
#include <cerrno>
#include <cinttypes>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fcntl.h>
#include <fstream>
#include <map>
#include <memory>
#include <poll.h>
#include <spawn.h>
#include <sstream>
#include <string>
#include <sys/stat.h>
#include <sys/syscall.h>
#include <sys/wait.h>
#include <unistd.h>
#include <vector>
#include <xcb/damage.h>
#include <xcb/xcb.h>
#include <xcb/xtest.h>

extern char** environ;

namespace {

using Command = std::vector<char*>;

[[noreturn]] void fail(const char* message) {
    std::fprintf(stderr, "paint_runner: %s\n", message);
    std::exit(2);
}

std::int64_t deadlineAfter(double seconds) {
    return bench::monotonicNanoseconds() + static_cast<std::int64_t>(seconds * 1e9);
}

// Which cells of a window have been painted since it took its current size.
class Coverage {
public:
    void resize(int width, int height) {
        if (width == m_width && height == m_height) {
            return;
        }
        m_width = width;
        m_height = height;
        m_cells.assign(static_cast<std::size_t>(width) * static_cast<std::size_t>(height), false);
        m_painted = 0;
    }
    void paint(int x, int y, int width, int height) {
        const int right = std::min(m_width, x + width);
        const int bottom = std::min(m_height, y + height);
        for (int row = std::max(0, y); row < bottom; ++row) {
            for (int column = std::max(0, x); column < right; ++column) {
                const std::size_t cell = static_cast<std::size_t>(row) * m_width + column;
                if (!m_cells[cell]) {
                    m_cells[cell] = true;
                    ++m_painted;
                }
            }
        }
    }
    bool complete() const { return m_width > 0 && m_painted == m_cells.size(); }
    int width() const { return m_width; }
    int height() const { return m_height; }

private:
    int m_width = 0;
    int m_height = 0;
    std::vector<bool> m_cells;
    std::size_t m_painted = 0;
};

class Display {
public:
    Display() {
        m_connection = xcb_connect(nullptr, nullptr);
        if (xcb_connection_has_error(m_connection)) {
            fail("cannot connect to the X server named by $DISPLAY");
        }
        m_root = xcb_setup_roots_iterator(xcb_get_setup(m_connection)).data->root;
        const xcb_query_extension_reply_t* damage =
            xcb_get_extension_data(m_connection, &xcb_damage_id);
        if (!damage || !damage->present) {
            fail("the X server has no Damage extension");
        }
        m_damageEvent = damage->first_event;
        xcb_damage_query_version_reply_t* version = xcb_damage_query_version_reply(
            m_connection, xcb_damage_query_version(m_connection, 1, 1), nullptr);
        std::free(version);
        m_pidAtom = atom("_NET_WM_PID");
        m_iconAtom = atom("_NET_WM_ICON");
        m_protocolsAtom = atom("WM_PROTOCOLS");
        m_deleteAtom = atom("WM_DELETE_WINDOW");
        m_wmCheckAtom = atom("_NET_SUPPORTING_WM_CHECK");
        const std::uint32_t mask =
            XCB_EVENT_MASK_SUBSTRUCTURE_NOTIFY | XCB_EVENT_MASK_PROPERTY_CHANGE;
        xcb_change_window_attributes(m_connection, m_root, XCB_CW_EVENT_MASK, &mask);
        xcb_flush(m_connection);
    }
    ~Display() { xcb_disconnect(m_connection); }

    // Blocks until the window manager has announced itself on the root window.
    void waitForWindowManager() {
        const std::int64_t deadline = deadlineAfter(20);
        while (!hasProperty(m_root, m_wmCheckAtom)) {
            std::unique_ptr<xcb_generic_event_t, decltype(&std::free)> event(nextEvent(deadline),
                                                                             &std::free);
            if (!event) {
                fail("no window manager announced itself on $DISPLAY within 20 s");
            }
        }
    }

    struct Frame {
        std::int64_t at = 0; // monotonic nanoseconds at the event that completed the cover
        xcb_window_t window = 0;
        int width = 0;
        int height = 0;
        int damageEvents = 0;           // raw rectangles the window reported up to the cover
        xcb_damage_damage_t damage = 0; // still reporting the window when it was kept
    };

    // Waits until a top-level window of the process is painted all over; 0 on timeout or when
    // the process ended first (its pid is then reaped by the caller). With keepDamage the
    // window's Damage object goes on reporting its paints (for waitForFrame); the caller
    // destroys it.
    Frame waitForFullPaint(pid_t pid, int childDescriptor, double timeoutSeconds,
                           bool keepDamage = false) {
        const std::int64_t deadline = deadlineAfter(timeoutSeconds);
        std::map<xcb_window_t, Watched> watched;
        for (;;) {
            std::unique_ptr<xcb_generic_event_t, decltype(&std::free)> event(
                nextEvent(deadline, childDescriptor), &std::free);
            if (!event) {
                return {};
            }
            const std::uint8_t type = event->response_type & 0x7F;
            if (type == XCB_CREATE_NOTIFY) {
                const auto* created = reinterpret_cast<xcb_create_notify_event_t*>(event.get());
                if (created->parent == m_root && !created->override_redirect) {
                    // Damage is created before the window can be mapped, so no paint is missed.
                    const xcb_damage_damage_t damage = xcb_generate_id(m_connection);
                    xcb_damage_create(m_connection, damage, created->window,
                                      XCB_DAMAGE_REPORT_LEVEL_RAW_RECTANGLES);
                    xcb_flush(m_connection);
                    watched[created->window].damage = damage;
                }
            } else if (type == m_damageEvent + XCB_DAMAGE_NOTIFY) {
                const auto* notify = reinterpret_cast<xcb_damage_notify_event_t*>(event.get());
                const auto found = watched.find(notify->drawable);
                if (found == watched.end()) {
                    continue;
                }
                Watched& window = found->second;
                if (window.owner == Owner::Unknown) {
                    window.owner = propertyCardinal(notify->drawable, m_pidAtom) == pid
                                       ? Owner::Program
                                       : Owner::Other;
                }
                if (window.owner != Owner::Program) {
                    continue;
                }
                ++window.events;
                if (std::getenv("PAINT_RUNNER_TRACE")) {
                    std::fprintf(stderr, "damage %.3f ms: %dx%d+%d+%d of %dx%d\n",
                                 static_cast<double>(m_lastEventAt) / 1e6, notify->area.width,
                                 notify->area.height, notify->area.x, notify->area.y,
                                 notify->geometry.width, notify->geometry.height);
                }
                window.coverage.resize(notify->geometry.width, notify->geometry.height);
                window.coverage.paint(notify->area.x, notify->area.y, notify->area.width,
                                      notify->area.height);
                if (window.coverage.complete()) {
                    Frame frame;
                    frame.at = m_lastEventAt;
                    frame.window = notify->drawable;
                    frame.width = window.coverage.width();
                    frame.height = window.coverage.height();
                    frame.damageEvents = window.events;
                    for (const auto& [id, other] : watched) {
                        if (keepDamage && id == frame.window) {
                            frame.damage = other.damage;
                        } else {
                            xcb_damage_destroy(m_connection, other.damage);
                        }
                    }
                    xcb_flush(m_connection);
                    return frame;
                }
            }
        }
    }

    // The window's pixels, top row first, 3 bytes a pixel (red, green, blue).
    std::vector<unsigned char> pixels(xcb_window_t window, int width, int height) {
        xcb_get_image_reply_t* image =
            xcb_get_image_reply(m_connection,
                                xcb_get_image(m_connection, XCB_IMAGE_FORMAT_Z_PIXMAP, window, 0, 0,
                                              static_cast<std::uint16_t>(width),
                                              static_cast<std::uint16_t>(height), ~0u),
                                nullptr);
        if (!image) {
            fail("cannot read the window's pixels");
        }
        const unsigned char* data = xcb_get_image_data(image);
        const int stride = xcb_get_image_data_length(image) / height;
        std::vector<unsigned char> rgb;
        rgb.reserve(static_cast<std::size_t>(width) * height * 3);
        for (int row = 0; row < height; ++row) {
            for (int column = 0; column < width; ++column) {
                const unsigned char* pixel = data + row * stride + column * 4; // BGRX, depth 24
                rgb.insert(rgb.end(), {pixel[2], pixel[1], pixel[0]});
            }
        }
        std::free(image);
        return rgb;
    }

    std::string propertyBytes(xcb_window_t window, xcb_atom_t property) {
        xcb_get_property_reply_t* reply =
            xcb_get_property_reply(m_connection,
                                   xcb_get_property(m_connection, 0, window, property,
                                                    XCB_GET_PROPERTY_TYPE_ANY, 0, 1u << 24),
                                   nullptr);
        std::string bytes;
        if (reply) {
            bytes.assign(static_cast<const char*>(xcb_get_property_value(reply)),
                         static_cast<std::size_t>(xcb_get_property_value_length(reply)));
            std::free(reply);
        }
        return bytes;
    }

    xcb_atom_t iconAtom() const { return m_iconAtom; }

    void destroyDamage(xcb_damage_damage_t damage) {
        xcb_damage_destroy(m_connection, damage);
        xcb_flush(m_connection);
    }

    // The key code that types the key symbol in the server's keyboard map; 0 when none does.
    xcb_keycode_t keycodeFor(xcb_keysym_t symbol) {
        const xcb_setup_t* setup = xcb_get_setup(m_connection);
        const int count = setup->max_keycode - setup->min_keycode + 1;
        xcb_get_keyboard_mapping_reply_t* map = xcb_get_keyboard_mapping_reply(
            m_connection,
            xcb_get_keyboard_mapping(m_connection, setup->min_keycode,
                                     static_cast<std::uint8_t>(count)),
            nullptr);
        if (!map) {
            fail("cannot read the keyboard map");
        }
        const xcb_keysym_t* symbols = xcb_get_keyboard_mapping_keysyms(map);
        xcb_keycode_t found = 0;
        for (int code = 0; code < count && !found; ++code) {
            // Only the unshifted symbol: a key that needs Shift would need Shift pressed too.
            if (symbols[code * map->keysyms_per_keycode] == symbol) {
                found = static_cast<xcb_keycode_t>(setup->min_keycode + code);
            }
        }
        std::free(map);
        return found;
    }

    // A key pressed or released as the keyboard does, through the XTest extension; returns the
    // clock just before the request leaves.
    std::int64_t fakeKey(xcb_keycode_t code, bool press) {
        xcb_test_fake_input(m_connection, press ? XCB_KEY_PRESS : XCB_KEY_RELEASE, code,
                            XCB_CURRENT_TIME, XCB_NONE, 0, 0, 0);
        const std::int64_t at = bench::monotonicNanoseconds();
        xcb_flush(m_connection);
        return at;
    }

    // Keys held down repeat no more: a key is held until the frame painted for it has ended, which
    // under a profiler takes longer than the server waits before it repeats a key (and a
    // repeated F11 would toggle full screen again and again).
    void stopKeyRepeat() {
        const std::uint32_t off[] = {XCB_AUTO_REPEAT_MODE_OFF};
        xcb_change_keyboard_control(m_connection, XCB_KB_AUTO_REPEAT_MODE, off);
        xcb_flush(m_connection);
    }

    // Asks for the window's size, as a window manager's resize does: under a window manager the
    // request goes to it, and it gives the window the size. Returns the clock just before the
    // request leaves.
    std::int64_t askSize(xcb_window_t window, int width, int height) {
        const std::uint32_t values[] = {static_cast<std::uint32_t>(width),
                                        static_cast<std::uint32_t>(height)};
        xcb_configure_window(m_connection, window,
                             XCB_CONFIG_WINDOW_WIDTH | XCB_CONFIG_WINDOW_HEIGHT, values);
        const std::int64_t at = bench::monotonicNanoseconds();
        xcb_flush(m_connection);
        return at;
    }

    // The window's size now.
    std::pair<int, int> size(xcb_window_t window) {
        xcb_get_geometry_reply_t* geometry =
            xcb_get_geometry_reply(m_connection, xcb_get_geometry(m_connection, window), nullptr);
        if (!geometry) {
            fail("cannot read the window's size");
        }
        const std::pair<int, int> size{geometry->width, geometry->height};
        std::free(geometry);
        return size;
    }

    // Makes the window the active one as a pager or a click on it does: asked of the window
    // manager, which gives it the focus in its own time (a window that is slow to start, under a
    // profiler, may not take a focus set behind the window manager's back).
    void focus(xcb_window_t window) {
        xcb_client_message_event_t message{};
        message.response_type = XCB_CLIENT_MESSAGE;
        message.format = 32;
        message.window = window;
        message.type = atom("_NET_ACTIVE_WINDOW");
        message.data.data32[0] = 2; // from a pager
        message.data.data32[1] = XCB_CURRENT_TIME;
        xcb_send_event(m_connection, 0, m_root,
                       XCB_EVENT_MASK_SUBSTRUCTURE_REDIRECT | XCB_EVENT_MASK_SUBSTRUCTURE_NOTIFY,
                       reinterpret_cast<const char*>(&message));
        xcb_set_input_focus(m_connection, XCB_INPUT_FOCUS_POINTER_ROOT, window, XCB_CURRENT_TIME);
        xcb_flush(m_connection);
    }

    // Waits for the window's next paint and then until it has painted nothing for quietMs: the
    // clock at the last paint of that burst, the end of the frame; 0 when nothing is painted
    // within timeoutSeconds. With waitForPaint false, it only waits for the quiet and returns
    // the clock then.
    std::int64_t waitForFrame(xcb_window_t window, double quietMs, double timeoutSeconds,
                              bool waitForPaint = true) {
        const std::int64_t deadline = deadlineAfter(timeoutSeconds);
        std::int64_t last = 0;
        for (;;) {
            const std::int64_t until =
                last || !waitForPaint
                    ? std::min(deadline, (last ? last : bench::monotonicNanoseconds()) +
                                             static_cast<std::int64_t>(quietMs * 1e6))
                    : deadline;
            std::unique_ptr<xcb_generic_event_t, decltype(&std::free)> event(nextEvent(until),
                                                                             &std::free);
            if (!event) {
                if (last || !waitForPaint) {
                    return last ? last : bench::monotonicNanoseconds();
                }
                return 0;
            }
            const std::uint8_t type = event->response_type & 0x7F;
            if (type != m_damageEvent + XCB_DAMAGE_NOTIFY) {
                continue;
            }
            const auto* notify = reinterpret_cast<xcb_damage_notify_event_t*>(event.get());
            if (notify->drawable != window) {
                continue;
            }
            last = m_lastEventAt;
            if (std::getenv("PAINT_RUNNER_TRACE")) {
                std::fprintf(stderr, "frame damage %.3f ms: %dx%d+%d+%d\n",
                             static_cast<double>(m_lastEventAt) / 1e6, notify->area.width,
                             notify->area.height, notify->area.x, notify->area.y);
            }
        }
    }

    // What the window manager sends when its close button is pressed.
    void close(xcb_window_t window) {
        xcb_client_message_event_t message{};
        message.response_type = XCB_CLIENT_MESSAGE;
        message.format = 32;
        message.window = window;
        message.type = m_protocolsAtom;
        message.data.data32[0] = m_deleteAtom;
        message.data.data32[1] = XCB_CURRENT_TIME;
        xcb_send_event(m_connection, 0, window, XCB_EVENT_MASK_NO_EVENT,
                       reinterpret_cast<const char*>(&message));
        xcb_flush(m_connection);
    }

private:
    enum class Owner { Unknown, Program, Other };
    struct Watched {
        xcb_damage_damage_t damage = 0;
        Owner owner = Owner::Unknown;
        int events = 0;
        Coverage coverage;
    };

    xcb_atom_t atom(const char* name) {
        xcb_intern_atom_reply_t* reply = xcb_intern_atom_reply(
            m_connection,
            xcb_intern_atom(m_connection, 0, static_cast<std::uint16_t>(std::strlen(name)), name),
            nullptr);
        if (!reply) {
            fail("cannot intern an atom");
        }
        const xcb_atom_t atom = reply->atom;
        std::free(reply);
        return atom;
    }

    bool hasProperty(xcb_window_t window, xcb_atom_t property) {
        return !propertyBytes(window, property).empty();
    }

    long propertyCardinal(xcb_window_t window, xcb_atom_t property) {
        const std::string bytes = propertyBytes(window, property);
        std::uint32_t value = 0;
        if (bytes.size() < sizeof value) {
            return -1;
        }
        std::memcpy(&value, bytes.data(), sizeof value);
        return static_cast<long>(value);
    }

    // The next event, blocking on the connection until one arrives or the deadline passes;
    // with a child's pid descriptor, also gives up (nullptr) once that child has ended.
    xcb_generic_event_t* nextEvent(std::int64_t deadline, int childDescriptor = -1) {
        for (;;) {
            if (xcb_generic_event_t* event = xcb_poll_for_event(m_connection)) {
                m_lastEventAt = bench::monotonicNanoseconds();
                if ((event->response_type & 0x7F) == 0) {
                    std::free(event); // an error reply to a request on a vanished window
                    continue;
                }
                return event;
            }
            if (xcb_connection_has_error(m_connection)) {
                fail("the X connection broke");
            }
            const std::int64_t left = deadline - bench::monotonicNanoseconds();
            if (left <= 0) {
                return nullptr;
            }
            pollfd waited[2] = {{xcb_get_file_descriptor(m_connection), POLLIN, 0},
                                {childDescriptor, POLLIN, 0}};
            const int ready = ::poll(waited, childDescriptor >= 0 ? 2 : 1,
                                     static_cast<int>(left / 1'000'000 + 1));
            if (ready < 0 && errno != EINTR) {
                fail("poll on the X connection failed");
            }
            if (childDescriptor >= 0 && (waited[1].revents & POLLIN)) {
                m_ended = true;
                return nullptr;
            }
        }
    }

public:
    bool ended() const { return m_ended; }
    void resetEnded() { m_ended = false; }

private:
    xcb_connection_t* m_connection = nullptr;
    xcb_window_t m_root = 0;
    std::uint8_t m_damageEvent = 0;
    xcb_atom_t m_pidAtom = 0, m_iconAtom = 0, m_protocolsAtom = 0, m_deleteAtom = 0,
               m_wmCheckAtom = 0;
    std::int64_t m_lastEventAt = 0;
    bool m_ended = false;
};

// A descriptor that becomes readable when the child ends, so its end is waited for, not
// polled.
int childDescriptor(pid_t pid) {
    const int descriptor = static_cast<int>(syscall(SYS_pidfd_open, pid, 0));
    if (descriptor < 0) {
        fail("pidfd_open failed (Linux 5.3 or later is needed)");
    }
    return descriptor;
}

// Waits for the child (ours) for at most the given time after the signal, kills it if it has
// not ended by then, and reaps it.
void endChild(pid_t pid, int descriptor, int signal, double seconds) {
    if (signal) {
        kill(pid, signal);
    }
    pollfd ended{descriptor, POLLIN, 0};
    if (::poll(&ended, 1, static_cast<int>(seconds * 1000)) == 0) {
        std::fprintf(stderr, "paint_runner: pid %d did not end within %.0f s; killed\n",
                     static_cast<int>(pid), seconds);
        kill(pid, SIGKILL);
    }
    int status = 0;
    waitpid(pid, &status, 0);
    close(descriptor);
}

struct Run {
    double milliseconds = 0;
    long peakKilobytes = 0;
    Display::Frame frame;
};

struct Options {
    int pairs = 20;
    const char* grab = nullptr;
    bool close = false;
    const char* dumps = nullptr;
    double timeout = 60;
    int lab = 0;
    const char* homes = nullptr;
    int keys = 0;
    const char* prelude = "";
    const char* cycle = nullptr;
    int resize = 0;
    int toWidth = 0;
    int toHeight = 0;
    double quietMs = 30;
    bool countAround = false;
};

// Starts the command with the environment given (the runner's own when empty); the clock just
// before the spawn is in started.
pid_t spawn(Command command, std::int64_t& started, const std::vector<std::string>& environment) {
    command.push_back(nullptr);
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    // The platform plugins' warnings are the same in every run and say nothing about speed.
    if (!std::getenv("BENCH_SHOW_STDERR")) {
        posix_spawn_file_actions_addopen(&actions, STDERR_FILENO, "/dev/null", O_WRONLY, 0);
        posix_spawn_file_actions_addopen(&actions, STDOUT_FILENO, "/dev/null", O_WRONLY, 0);
    }
    std::vector<char*> variables;
    for (const std::string& variable : environment) {
        variables.push_back(const_cast<char*>(variable.c_str()));
    }
    variables.push_back(nullptr);
    started = bench::monotonicNanoseconds();
    pid_t child = 0;
    if (posix_spawnp(&child, command[0], &actions, nullptr, command.data(),
                     environment.empty() ? environ : variables.data()) != 0) {
        std::perror(command[0]);
        std::exit(2);
    }
    posix_spawn_file_actions_destroy(&actions);
    return child;
}

// Saves the pixels as PREFIX.ppm.
void savePixels(const std::string& prefix, const std::vector<unsigned char>& rgb, int width,
                int height) {
    if (std::FILE* file = std::fopen((prefix + ".ppm").c_str(), "wb")) {
        std::fprintf(file, "P6\n%d %d\n255\n", width, height);
        std::fwrite(rgb.data(), 1, rgb.size(), file);
        std::fclose(file);
    }
}

Run runOnce(Display& display, const Command& command, const Options& options) {
    std::int64_t started = 0;
    const pid_t child = spawn(command, started, {});
    const int descriptor = childDescriptor(child);
    Run run;
    display.resetEnded();
    run.frame = display.waitForFullPaint(child, descriptor, options.timeout);
    if (!run.frame.window) {
        const bool ended = display.ended();
        endChild(child, descriptor, SIGKILL, 5);
        std::fprintf(stderr, "paint_runner: %s %s before its window was painted all over\n",
                     command[0], ended ? "ended" : "timed out");
        std::exit(2);
    }
    run.milliseconds = static_cast<double>(run.frame.at - started) / 1e6;
    const std::string status = "/proc/" + std::to_string(child) + "/status";
    run.peakKilobytes = bench::statusKilobytes("VmHWM", status.c_str());
    if (options.grab) {
        kill(child, SIGSTOP); // the first frame, before the program can paint another
        const std::vector<unsigned char> rgb =
            display.pixels(run.frame.window, run.frame.width, run.frame.height);
        const std::string icon = display.propertyBytes(run.frame.window, display.iconAtom());
        kill(child, SIGCONT);
        const std::string prefix = options.grab;
        savePixels(options.grab, rgb, run.frame.width, run.frame.height);
        if (std::FILE* file = std::fopen((prefix + ".icon").c_str(), "wb")) {
            std::fwrite(icon.data(), 1, icon.size(), file);
            std::fclose(file);
        }
    }
    if (options.dumps) {
        kill(child, SIGSTOP); // no further dump while they are counted
        std::string prefix = options.dumps;
        if (const std::size_t at = prefix.find("%p"); at != std::string::npos) {
            prefix.replace(at, 2, std::to_string(child));
        }
        int count = 0;
        while (access((prefix + '.' + std::to_string(count + 1)).c_str(), F_OK) == 0) {
            ++count;
        }
        kill(child, SIGCONT);
        std::printf("dumps_at_cover %d\n", count);
    }
    if (options.close) {
        display.close(run.frame.window);
        endChild(child, descriptor, 0, options.timeout);
    } else {
        endChild(child, descriptor, SIGKILL, 5);
    }
    return run;
}

// The runner's environment with a home and XDG folders of the instance's own, made new.
std::vector<std::string> environmentWithHome(const std::string& folder) {
    const std::pair<const char*, const char*> folders[] = {
        {"HOME", "home"},          {"XDG_CONFIG_HOME", "config"}, {"XDG_CACHE_HOME", "cache"},
        {"XDG_DATA_HOME", "data"}, {"XDG_STATE_HOME", "state"},
    };
    std::vector<std::string> environment;
    for (char** variable = environ; *variable; ++variable) {
        const std::string entry = *variable;
        const std::string name = entry.substr(0, entry.find('='));
        if (std::none_of(std::begin(folders), std::end(folders),
                         [&](const auto& f) { return name == f.first; })) {
            environment.push_back(entry);
        }
    }
    mkdir(folder.c_str(), 0700);
    for (const auto& [name, leaf] : folders) {
        const std::string path = folder + '/' + leaf;
        if (mkdir(path.c_str(), 0700) != 0) {
            fail("cannot make an instance's folders under --homes (they must be new)");
        }
        environment.push_back(std::string(name) + '=' + path);
    }
    return environment;
}

struct Memory {
    long pss = -1;    // kB
    long unique = -1; // Private_Clean + Private_Dirty, kB
    long rss = -1;
};

Memory memoryOf(pid_t pid) {
    std::ifstream rollup("/proc/" + std::to_string(pid) + "/smaps_rollup");
    Memory memory;
    long privateClean = -1, privateDirty = -1;
    std::string line;
    while (std::getline(rollup, line)) {
        std::istringstream fields(line);
        std::string name;
        long kilobytes = 0;
        if (!(fields >> name >> kilobytes)) {
            continue;
        }
        if (name == "Pss:") {
            memory.pss = kilobytes;
        } else if (name == "Rss:") {
            memory.rss = kilobytes;
        } else if (name == "Private_Clean:") {
            privateClean = kilobytes;
        } else if (name == "Private_Dirty:") {
            privateDirty = kilobytes;
        }
    }
    if (privateClean >= 0 && privateDirty >= 0) {
        memory.unique = privateClean + privateDirty;
    }
    return memory;
}

// The lab server: N instances of the command, started one after another on the one X server,
// each once the one before it has painted all over, all running when their memory is read.
void runLab(Display& display, const Command& command, const char* name, const Options& options) {
    struct Instance {
        pid_t pid;
        int descriptor;
    };
    std::vector<Instance> instances;
    for (int index = 0; index < options.lab; ++index) {
        const std::string folder =
            std::string(options.homes) + '/' + name + '-' + std::to_string(index);
        std::int64_t started = 0;
        const pid_t child = spawn(command, started, environmentWithHome(folder));
        const int descriptor = childDescriptor(child);
        instances.push_back({child, descriptor});
        display.resetEnded();
        const Display::Frame frame = display.waitForFullPaint(child, descriptor, options.timeout);
        if (!frame.window) {
            for (const Instance& instance : instances) {
                endChild(instance.pid, instance.descriptor, SIGKILL, 5);
            }
            fail("an instance of the lab ended or timed out before its window was painted");
        }
    }
    // What the last one does right after its first frame is done before anything is read.
    display.waitForFrame(XCB_NONE, 500, 5, false);
    std::vector<double> pss, unique;
    for (int index = 0; index < options.lab; ++index) {
        const Memory memory = memoryOf(instances[static_cast<std::size_t>(index)].pid);
        std::printf("instance %s %d pss_kB %ld unique_kB %ld rss_kB %ld\n", name, index, memory.pss,
                    memory.unique, memory.rss);
        pss.push_back(static_cast<double>(memory.pss));
        unique.push_back(static_cast<double>(memory.unique));
    }
    for (const Instance& instance : instances) {
        endChild(instance.pid, instance.descriptor, SIGTERM, 10);
    }
    auto total = [](const std::vector<double>& values) {
        double sum = 0;
        for (const double value : values) {
            sum += value;
        }
        return sum;
    };
    std::printf("lab %s instances %d pss_kB median %.0f total %.0f unique_kB median %.0f total "
                "%.0f\n",
                name, options.lab, bench::median(pss), total(pss), bench::median(unique),
                total(unique));
}

struct Key {
    std::string name; // empty: not timed
    xcb_keycode_t code = 0;
    xcb_keycode_t modifier = 0; // held with it, 0 for none
};

// "digit=1,Tab,check=Return": the keys in order, the named ones timed.
std::vector<Key> keysFrom(Display& display, const std::string& list) {
    const std::map<std::string, xcb_keysym_t> named{
        {"Tab", 0xff09}, {"Return", 0xff0d}, {"space", 0x20}, {"BackSpace", 0xff08},
        {"F11", 0xffc8}, {"equal", 0x3d},    {"minus", 0x2d}};
    constexpr xcb_keysym_t controlKey = 0xffe3; // Control_L
    std::vector<Key> keys;
    std::istringstream items(list);
    std::string item;
    while (std::getline(items, item, ',')) {
        if (item.empty()) {
            continue;
        }
        Key key;
        const std::size_t equals = item.find('=');
        if (equals != std::string::npos) {
            key.name = item.substr(0, equals);
            item = item.substr(equals + 1);
        }
        if (item.rfind("ctrl+", 0) == 0) {
            item = item.substr(5);
            key.modifier = display.keycodeFor(controlKey);
            if (!key.modifier) {
                fail("Control is not on the server's keyboard");
            }
        }
        xcb_keysym_t symbol = 0;
        if (const auto found = named.find(item); found != named.end()) {
            symbol = found->second;
        } else if (item.size() == 1 && std::isalnum(static_cast<unsigned char>(item[0]))) {
            symbol = static_cast<xcb_keysym_t>(std::tolower(static_cast<unsigned char>(item[0])));
        }
        key.code = symbol ? display.keycodeFor(symbol) : 0;
        if (!key.code) {
            fail("a key of --prelude or --cycle is not on the server's keyboard");
        }
        keys.push_back(key);
    }
    return keys;
}

// A key pressed and released as a learner does; for a timed key, the milliseconds from the
// press to the end of the frame the program paints for it. Either way it returns once the
// program has painted nothing for a while, so that no key's frame spills into the next one's.
double press(Display& display, xcb_window_t window, const Key& key, double quietMs,
             double timeoutSeconds) {
    if (key.modifier) {
        display.fakeKey(key.modifier, true);
    }
    const std::int64_t pressed = display.fakeKey(key.code, true);
    if (std::getenv("PAINT_RUNNER_TRACE")) {
        std::fprintf(stderr, "pressed %d at %.3f\n", key.code, static_cast<double>(pressed) / 1e6);
    }
    double milliseconds = 0;
    if (!key.name.empty()) {
        const std::int64_t frame = display.waitForFrame(window, quietMs, timeoutSeconds);
        if (!frame) {
            fail("a timed key press was not followed by a paint in time");
        }
        milliseconds = static_cast<double>(frame - pressed) / 1e6;
    } else {
        display.waitForFrame(window, quietMs, timeoutSeconds, false);
    }
    display.fakeKey(key.code, false);
    if (key.modifier) {
        display.fakeKey(key.modifier, false);
    }
    display.waitForFrame(window, quietMs, timeoutSeconds, false);
    return milliseconds;
}

// Has callgrind, running the program, write a dump now and waits until it has; the dumps are
// counted by the files their prefix names.
void dumpCounts(pid_t pid) {
    const std::string target = std::to_string(pid);
    Command command{const_cast<char*>("callgrind_control"), const_cast<char*>("-d"),
                    const_cast<char*>(target.c_str())};
    std::int64_t started = 0;
    const pid_t control = spawn(command, started, {});
    int status = 0;
    waitpid(control, &status, 0);
    if (!WIFEXITED(status) || WEXITSTATUS(status) != 0) {
        fail("callgrind_control -d failed (is the program running under callgrind?)");
    }
}

int dumpsPresent(const Options& options, pid_t pid) {
    std::string prefix = options.dumps ? options.dumps : "";
    if (const std::size_t at = prefix.find("%p"); at != std::string::npos) {
        prefix.replace(at, 2, std::to_string(pid));
    }
    int count = 0;
    while (access((prefix + '.' + std::to_string(count + 1)).c_str(), F_OK) == 0) {
        ++count;
    }
    return count;
}

// Runs the timed action with, under --count-around, a callgrind dump before it and one after
// its frame, and names the dump that holds its instructions.
template <class Action>
double counted(const Options& options, pid_t pid, const std::string& name, Action action) {
    if (options.countAround) {
        dumpCounts(pid);
    }
    const double milliseconds = action();
    if (options.countAround) {
        dumpCounts(pid);
        std::printf("counted %s %d\n", name.c_str(), dumpsPresent(options, pid));
    }
    return milliseconds;
}

// A program started and its window painted all over, focused, and quiet again after the
// activation's repaint: where the keys and the size requests of a round begin.
struct ShownWindow {
    pid_t child;
    int descriptor;
    Display::Frame frame;
};

ShownWindow showWindow(Display& display, const Command& command, const Options& options) {
    std::int64_t started = 0;
    const pid_t child = spawn(command, started, {});
    const int descriptor = childDescriptor(child);
    display.resetEnded();
    const Display::Frame frame = display.waitForFullPaint(child, descriptor, options.timeout, true);
    if (!frame.window) {
        endChild(child, descriptor, SIGKILL, 5);
        fail("the program ended or timed out before its window was painted all over");
    }
    // The window manager gives a new window the focus; it is given here again so that the keys
    // reach it whatever the window manager's policy, and the activation's repaint is awaited.
    display.focus(frame.window);
    display.waitForFrame(frame.window, std::max(200.0, options.quietMs), 10 * options.timeout / 60,
                         false);
    return {child, descriptor, frame};
}

void runKeys(Display& display, const Command& command, const Options& options) {
    const std::vector<Key> prelude = keysFrom(display, options.prelude);
    const std::vector<Key> cycle = keysFrom(display, options.cycle ? options.cycle : "");
    display.stopKeyRepeat();
    const auto [child, descriptor, frame] = showWindow(display, command, options);
    for (const Key& key : prelude) {
        press(display, frame.window, key, options.quietMs, options.timeout);
    }
    std::map<std::string, std::vector<double>> times;
    for (int round = 0; round < options.keys; ++round) {
        for (const Key& key : cycle) {
            if (key.name.empty()) {
                press(display, frame.window, key, options.quietMs, options.timeout);
                continue;
            }
            times[key.name].push_back(counted(options, child, key.name, [&] {
                return press(display, frame.window, key, options.quietMs, options.timeout);
            }));
        }
    }
    if (options.grab) {
        // What the keys left on the screen, to see that they reached the controls meant.
        savePixels(options.grab, display.pixels(frame.window, frame.width, frame.height),
                   frame.width, frame.height);
    }
    display.destroyDamage(frame.damage);
    endChild(child, descriptor, SIGKILL, 5);
    for (const auto& [name, values] : times) {
        std::printf("key %s presses %zu median_ms %.3f worst_ms %.3f\n", name.c_str(),
                    values.size(), bench::median(values),
                    *std::max_element(values.begin(), values.end()));
    }
}

// The learner drags the frame's corner: N sizes, from the window's own to the one given, each
// timed from the request to the end of the frame the program paints for it.
void runResize(Display& display, const Command& command, const Options& options) {
    const auto [child, descriptor, frame] = showWindow(display, command, options);
    const auto [fromWidth, fromHeight] = display.size(frame.window);
    std::vector<double> times;
    for (int step = 1; step <= options.resize; ++step) {
        const int width = fromWidth + (options.toWidth - fromWidth) * step / options.resize;
        const int height = fromHeight + (options.toHeight - fromHeight) * step / options.resize;
        const double milliseconds = counted(options, child, "step", [&] {
            const std::int64_t asked = display.askSize(frame.window, width, height);
            const std::int64_t painted =
                display.waitForFrame(frame.window, options.quietMs, options.timeout);
            if (!painted) {
                fail("a resize step was not followed by a paint");
            }
            return static_cast<double>(painted - asked) / 1e6;
        });
        const auto [gotWidth, gotHeight] = display.size(frame.window);
        std::printf("step %d size %dx%d ms %.3f\n", step, gotWidth, gotHeight, milliseconds);
        times.push_back(milliseconds);
    }
    display.destroyDamage(frame.damage);
    endChild(child, descriptor, SIGKILL, 5);
    std::printf("resize steps %zu median_ms %.3f worst_ms %.3f\n", times.size(),
                bench::median(times), *std::max_element(times.begin(), times.end()));
}

void printRun(const char* name, const Run& run) {
    std::printf("run %s ms %.3f peak_kB %ld size %dx%d damage_events %d\n", name, run.milliseconds,
                run.peakKilobytes, run.frame.width, run.frame.height, run.frame.damageEvents);
}

} // namespace

int main(int argc, char* argv[]) {
    Options options;
    int at = 1;
    for (; at < argc && std::strcmp(argv[at], "--") != 0; ++at) {
        const std::string option = argv[at];
        if (at + 1 >= argc) {
            fail("an option lacks its value, or no command follows --");
        }
        if (option == "--pairs") {
            options.pairs = std::atoi(argv[++at]);
        } else if (option == "--grab") {
            options.grab = argv[++at];
        } else if (option == "--timeout") {
            options.timeout = std::atof(argv[++at]);
        } else if (option == "--close") {
            options.close = true;
        } else if (option == "--dumps") {
            options.dumps = argv[++at];
        } else if (option == "--lab") {
            options.lab = std::atoi(argv[++at]);
        } else if (option == "--homes") {
            options.homes = argv[++at];
        } else if (option == "--keys") {
            options.keys = std::atoi(argv[++at]);
        } else if (option == "--prelude") {
            options.prelude = argv[++at];
        } else if (option == "--cycle") {
            options.cycle = argv[++at];
        } else if (option == "--resize") {
            options.resize = std::atoi(argv[++at]);
        } else if (option == "--to") {
            if (std::sscanf(argv[++at], "%dx%d", &options.toWidth, &options.toHeight) != 2) {
                fail("--to takes WIDTHxHEIGHT");
            }
        } else if (option == "--quiet") {
            options.quietMs = std::atof(argv[++at]);
        } else if (option == "--count-around") {
            options.countAround = std::atoi(argv[++at]) != 0;
        } else {
            fail("unknown option; usage: paint_runner [--pairs N] [--grab PREFIX] [--close] "
                 "[--dumps PREFIX] [--timeout SECONDS] [--lab N --homes FOLDER] "
                 "[--keys N [--prelude KEYS] --cycle KEYS] [--resize N --to WIDTHxHEIGHT] "
                 "[--quiet MS] [--count-around 1] -- COMMAND_A... [-- COMMAND_B...]");
        }
    }
    std::vector<Command> commands;
    for (; at < argc; ++at) {
        if (std::strcmp(argv[at], "--") == 0) {
            commands.emplace_back();
        } else {
            commands.back().push_back(argv[at]);
        }
    }
    if (commands.empty() || commands.size() > 2 ||
        std::any_of(commands.begin(), commands.end(), [](const Command& c) { return c.empty(); })) {
        fail("give one or two commands, each after --");
    }
    Display display;
    display.waitForWindowManager();

    if (options.lab > 0) {
        if (!options.homes) {
            fail("--lab needs --homes FOLDER");
        }
        runLab(display, commands[0], "A", options);
        if (commands.size() == 2) {
            runLab(display, commands[1], "B", options);
        }
        return 0;
    }
    if (options.keys > 0) {
        if (commands.size() != 1 || !options.cycle) {
            fail("--keys takes one command and a --cycle");
        }
        runKeys(display, commands[0], options);
        return 0;
    }
    if (options.resize > 0) {
        if (commands.size() != 1 || options.toWidth <= 0 || options.toHeight <= 0) {
            fail("--resize takes one command and --to WIDTHxHEIGHT");
        }
        runResize(display, commands[0], options);
        return 0;
    }

    if (options.grab || commands.size() == 1) {
        const int runs = options.grab ? 1 : options.pairs;
        for (int run = 0; run < runs; ++run) {
            printRun("A", runOnce(display, commands[0], options));
        }
        return 0;
    }
    runOnce(display, commands[0], options);
    runOnce(display, commands[1], options);
    bench::PairFigures figures;
    for (int pair = 0; pair < options.pairs; ++pair) {
        const Run a = runOnce(display, commands[0], options);
        const Run b = runOnce(display, commands[1], options);
        printRun("A", a);
        printRun("B", b);
        figures.add(a, b);
    }
    std::printf("pairs %d\n", options.pairs);
    figures.print("time_ms A %.2f B %.2f ratio %.3f min %.3f max %.3f\n",
                  "peak_kB A %.0f B %.0f ratio %.3f min %.3f max %.3f\n");
    return 0;
}
