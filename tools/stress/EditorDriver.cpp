#include "EditorDriver.h"

#include <X11/Xlib.h>
#include <X11/extensions/XTest.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <random>
#include <thread>

namespace
{
using Clock = std::chrono::steady_clock;

// Points in the window (editor coordinates; the window lies at the screen's
// origin, as no window manager moves it).
constexpr int kEditButtonX = 389, kEditButtonY = 33;
constexpr int kTempoSyncX = 295, kTempoSyncY = 30;
constexpr int kCategoryX = 60, kPresetX = 230;
constexpr int kFirstRowY = 94, kRowHeight = 14;

// A bare server without a window manager raises some errors the framework
// does not expect; Xlib's default would end the process.
int ignoreXError(Display*, XErrorEvent*) { return 0; }

void click(Display* display, int x, int y)
{
    XTestFakeMotionEvent(display, DefaultScreen(display), x, y, CurrentTime);
    XTestFakeButtonEvent(display, 1, True, CurrentTime);
    XTestFakeButtonEvent(display, 1, False, CurrentTime);
    XFlush(display);
}

VstIntPtr call(AEffect* e, VstInt32 opcode, void* ptr = nullptr)
{
    return e->dispatcher(e, opcode, 0, 0, ptr, 0.0f);
}

bool openEditor(AEffect* e, Window window)
{
    ERect* rect = nullptr;
    call(e, effEditGetRect, &rect);
    return rect != nullptr && call(e, effEditOpen, reinterpret_cast<void*>(window)) != 0;
}
} // namespace

bool driveEditor(AEffect* e, const std::atomic<bool>& running)
{
    XInitThreads();
    XSetErrorHandler(ignoreXError);
    Display* display = XOpenDisplay(nullptr);
    if (display == nullptr)
    {
        std::fprintf(stderr, "korvane-stress: no X display\n");
        return false;
    }
    int event = 0, error = 0, major = 0, minor = 0;
    if (!XTestQueryExtension(display, &event, &error, &major, &minor))
    {
        std::fprintf(stderr, "korvane-stress: the X server has no XTest\n");
        XCloseDisplay(display);
        return false;
    }
    const int screen = DefaultScreen(display);
    const Window window = XCreateSimpleWindow(display, RootWindow(display, screen), 0, 0, 730, 460, 0,
                                              BlackPixel(display, screen), BlackPixel(display, screen));
    XMapWindow(display, window);
    XSync(display, False);
    if (!openEditor(e, window))
    {
        std::fprintf(stderr, "korvane-stress: the editor did not open\n");
        XDestroyWindow(display, window);
        XCloseDisplay(display);
        return false;
    }

    // The clicks come from a thread and a display connection of their own:
    // the server hands them to the editor whichever idle call is running,
    // and an idle call lasts as long as the message queue has work.
    std::atomic<long> clicks {0};
    std::thread clicker([&running, &clicks] {
        Display* own = XOpenDisplay(nullptr);
        if (own == nullptr)
            return;
        std::mt19937 rng(5);
        for (long action = 0; running.load(); ++action)
        {
            // Edit screen and back (the panels read every module), a
            // category, a preset of the open category, tempo sync.
            switch (action % 6)
            {
            case 0:
            case 2: click(own, kEditButtonX, kEditButtonY); break;
            case 3: click(own, kCategoryX, kFirstRowY + kRowHeight * int(rng() % 12)); break;
            case 4: click(own, kPresetX, kFirstRowY + kRowHeight * int(rng() % 8)); break;
            case 5: click(own, kTempoSyncX, kTempoSyncY); break;
            default: break;
            }
            if (action % 6 != 1)
                ++clicks;
            std::this_thread::sleep_for(std::chrono::milliseconds(150));
        }
        XCloseDisplay(own);
    });

    long reopenings = 0, idles = 0;
    Clock::duration longestIdle {};
    auto nextReopen = Clock::now() + std::chrono::seconds(3);
    while (running.load())
    {
        while (XPending(display) > 0)
        {
            XEvent ignored;
            XNextEvent(display, &ignored);
        }
        const auto idleStart = Clock::now();
        call(e, effEditIdle);
        const auto now = Clock::now();
        ++idles;
        longestIdle = std::max(longestIdle, now - idleStart);
        if (now >= nextReopen && running.load())
        {
            // A new editor reads the whole bank and record while it is built.
            call(e, effEditClose);
            if (!openEditor(e, window))
            {
                std::fprintf(stderr, "korvane-stress: the editor did not open again\n");
                break;
            }
            ++reopenings;
            nextReopen = Clock::now() + std::chrono::seconds(3);
        }
        std::this_thread::sleep_for(std::chrono::milliseconds(5));
    }
    clicker.join();
    call(e, effEditClose);
    XDestroyWindow(display, window);
    XCloseDisplay(display);
    std::printf("korvane-stress: editor idled %ld times (longest %.1f ms), %ld clicks, %ld reopenings\n", idles,
                std::chrono::duration<double, std::milli>(longestIdle).count(), clicks.load(), reopenings);
    return true;
}
