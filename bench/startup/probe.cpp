// SPDX-License-Identifier: GPL-3.0-or-later
// Copyright (C) 2026 The RUXAMO authors
// Starts a program on the current X display and reports how long it took from
// exec to its top-level window being on screen, and its memory at that moment.
//
//   startup_probe [-t SECONDS] PROGRAM [ARG...]
//   -> map_ms=31.42 expose_ms=31.50 paint_ms=33.07 settled_ms=33.07 cpu_ms=29.80 rss_kib=30100
//      pss_kib=22100 anon_kib=3050
//
// With a reparenting window manager the client's own MapNotify comes before the
// frame is mapped, so "mapped" here means viewable: the client window and every
// ancestor mapped. "Painted" is the first damage to the client window once it is
// viewable, i.e. the program has drawn into it (toolkits that paint on Expose
// leave the window background unset, so the server's own fill does not count).
// "Settled" is the last such paint before a quiet quarter of a second: a program
// that moves or redraws its window after showing it pays for that there. The
// memory figures and the CPU time of the program's threads are read once settled.
// Everything is event-driven: substructure events on the root window, structure
// and exposure events and a Damage object on each new top-level window.
#include <X11/Xatom.h>
#include <X11/Xlib.h>
#include <X11/extensions/Xdamage.h>

#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <ctime>
#include <filesystem>
#include <fstream>
#include <optional>
#include <string>
#include <unordered_map>

extern char** environ;

namespace {

double now_ms() {
    timespec ts{};
    clock_gettime(CLOCK_MONOTONIC, &ts);
    return static_cast<double>(ts.tv_sec) * 1e3 + static_cast<double>(ts.tv_nsec) / 1e6;
}

// Value in kB of the first line of a /proc file that starts with key.
long proc_kib(const std::string& path, const std::string& key) {
    std::ifstream in(path);
    std::string line;
    while (std::getline(in, line)) {
        if (line.compare(0, key.size(), key) == 0)
            return std::strtol(line.c_str() + key.size(), nullptr, 10);
    }
    return -1;
}

// CPU time of all the process's threads so far, from the scheduler's own
// nanosecond counts: less disturbed by other load than the wall-clock times.
double cpu_ms(const std::string& proc) {
    double ns = 0;
    std::error_code ec;
    for (const auto& task : std::filesystem::directory_iterator(proc + "/task", ec)) {
        std::ifstream in(task.path() / "schedstat");
        double run_ns = 0;
        if (in >> run_ns) ns += run_ns;
    }
    return ns / 1e6;
}

std::optional<long> window_pid(Display* dpy, Window w, Atom net_wm_pid) {
    Atom type = None;
    int format = 0;
    unsigned long count = 0, after = 0;
    unsigned char* data = nullptr;
    std::optional<long> pid;
    if (XGetWindowProperty(dpy, w, net_wm_pid, 0, 1, False, XA_CARDINAL, &type, &format, &count,
                           &after, &data) == Success &&
        type == XA_CARDINAL && format == 32 && count == 1)
        pid = *reinterpret_cast<long*>(data);
    if (data) XFree(data);
    return pid;
}

bool is_viewable(Display* dpy, Window w) {
    XWindowAttributes attrs{};
    return XGetWindowAttributes(dpy, w, &attrs) && attrs.map_state == IsViewable;
}

// Windows may vanish between an event and our query of them: not an error here.
int ignore_x_error(Display*, XErrorEvent*) { return 0; }

int usage() {
    std::fprintf(stderr, "usage: startup_probe [-t SECONDS] PROGRAM [ARG...]\n");
    return 2;
}

} // namespace

int main(int argc, char** argv) {
    double timeout_s = 30;
    int first = 1;
    if (argc > 2 && std::strcmp(argv[1], "-t") == 0) {
        timeout_s = std::atof(argv[2]);
        first = 3;
    }
    if (first >= argc) return usage();

    Display* dpy = XOpenDisplay(nullptr);
    if (!dpy) {
        std::fprintf(stderr, "startup_probe: cannot open display\n");
        return 2;
    }
    // The program must not inherit our X connection.
    fcntl(ConnectionNumber(dpy), F_SETFD, FD_CLOEXEC);
    XSetErrorHandler(ignore_x_error);
    int damage_event = 0, damage_error = 0;
    if (!XDamageQueryExtension(dpy, &damage_event, &damage_error)) {
        std::fprintf(stderr, "startup_probe: the X server has no DAMAGE extension\n");
        return 2;
    }
    const Window root = DefaultRootWindow(dpy);
    const Atom net_wm_pid = XInternAtom(dpy, "_NET_WM_PID", False);
    XSelectInput(dpy, root, SubstructureNotifyMask);
    XSync(dpy, False);

    const double t0 = now_ms();
    pid_t pid = 0;
    if (int rc = posix_spawnp(&pid, argv[first], nullptr, nullptr, argv + first, environ);
        rc != 0) {
        std::fprintf(stderr, "startup_probe: cannot start %s: %s\n", argv[first],
                     std::strerror(rc));
        return 2;
    }

    // Top-level windows created since the start, with their pid once known.
    std::unordered_map<Window, std::optional<long>> tops;
    Window target = None;
    double map_ms = -1, expose_ms = -1, paint_ms = -1, settled_ms = -1;
    constexpr double quiet_ms = 250;
    const double deadline = t0 + timeout_s * 1e3;
    int status = 0;

    for (;;) {
        if (!XPending(dpy)) {
            if (paint_ms >= 0 && now_ms() - t0 - settled_ms >= quiet_ms) break;
            const double left = deadline - now_ms();
            if (left <= 0 && paint_ms < 0) {
                std::fprintf(stderr, "startup_probe: no window painted within %g s\n", timeout_s);
                kill(pid, SIGKILL);
                waitpid(pid, &status, 0);
                return 1;
            }
            pollfd pfd{ConnectionNumber(dpy), POLLIN, 0};
            // Wake up now and then to notice a program that died without a window,
            // and in time to end the quiet period.
            poll(&pfd, 1, 10);
            if (waitpid(pid, &status, WNOHANG) == pid) {
                std::fprintf(stderr, "startup_probe: %s ended before its window settled\n",
                             argv[first]);
                return 1;
            }
            continue;
        }
        XEvent ev;
        XNextEvent(dpy, &ev);
        const double t = now_ms() - t0;

        if (ev.type == CreateNotify && ev.xcreatewindow.parent == root) {
            const Window w = ev.xcreatewindow.window;
            tops.emplace(w, std::nullopt);
            XSelectInput(dpy, w, StructureNotifyMask | ExposureMask);
            XDamageCreate(dpy, w, XDamageReportRawRectangles);
            XFlush(dpy);
        } else if (ev.type == DestroyNotify) {
            tops.erase(ev.xdestroywindow.window);
        } else if (ev.type == MapNotify && target == None) {
            // Either the client itself (no window manager) or its frame was mapped.
            for (auto& [w, owner] : tops) {
                if (!owner) owner = window_pid(dpy, w, net_wm_pid);
                if (owner && *owner == pid && is_viewable(dpy, w)) {
                    target = w;
                    map_ms = t;
                    break;
                }
            }
        } else if (ev.type == Expose && ev.xexpose.window == target && expose_ms < 0) {
            expose_ms = t;
        } else if (ev.type == damage_event + XDamageNotify) {
            const auto& dev = reinterpret_cast<const XDamageNotifyEvent&>(ev);
            if (dev.drawable == target && target != None) {
                if (paint_ms < 0) paint_ms = t;
                settled_ms = t;
            }
        }
    }

    const std::string proc = "/proc/" + std::to_string(pid);
    const long rss = proc_kib(proc + "/status", "VmRSS:");
    const long pss = proc_kib(proc + "/smaps_rollup", "Pss:");
    const long anon = proc_kib(proc + "/smaps_rollup", "Anonymous:");
    const double cpu = cpu_ms(proc);
    kill(pid, SIGKILL);
    waitpid(pid, &status, 0);
    XCloseDisplay(dpy);

    std::printf("map_ms=%.2f expose_ms=%.2f paint_ms=%.2f settled_ms=%.2f cpu_ms=%.2f rss_kib=%ld "
                "pss_kib=%ld "
                "anon_kib=%ld\n",
                map_ms, expose_ms, paint_ms, settled_ms, cpu, rss, pss, anon);
    return 0;
}
