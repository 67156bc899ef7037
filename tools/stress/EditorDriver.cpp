#include "EditorDriver.h"

#include <X11/Xlib.h>
#include <X11/extensions/XTest.h>
#include <X11/keysym.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <random>
#include <thread>
#include <vector>

namespace
{
using Clock = std::chrono::steady_clock;

// Points in the window (editor coordinates; the window lies at the screen's
// origin, as no window manager moves it).
constexpr int kEditButtonX = 389, kEditButtonY = 33;
constexpr int kTempoSyncX = 295, kTempoSyncY = 30;
constexpr int kRandomX = 340, kRandomY = 31;
constexpr int kCategoryX = 60, kPresetX = 230;
constexpr int kFirstRowY = 94, kRowHeight = 14;
// The slider section: column k's tube and rows lie kColumnStep * k to the right.
constexpr int kColumnStep = 50;
constexpr int kTubeX = 395, kTubeTop = 151, kTubeHeight = 180;
constexpr int kRowX = 395;
// The centres of the value, maximum, minimum and name rows.
constexpr int kSliderRowY[] = {127, 95, 346, 381};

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

// A press, a drag through steps moves and the release.
void drag(Display* display, int x, int fromY, int toY, int steps)
{
    const int screen = DefaultScreen(display);
    XTestFakeMotionEvent(display, screen, x, fromY, CurrentTime);
    XTestFakeButtonEvent(display, 1, True, CurrentTime);
    XFlush(display);
    for (int i = 1; i <= steps; ++i)
    {
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
        XTestFakeMotionEvent(display, screen, x, fromY + (toY - fromY) * i / steps, CurrentTime);
        XFlush(display);
    }
    XTestFakeButtonEvent(display, 1, False, CurrentTime);
    XFlush(display);
}

// keys: X key names ("5", "period", "Return"), each pressed and released.
void typeKeys(Display* display, const std::vector<const char*>& keys)
{
    for (const char* name : keys)
    {
        const KeyCode code = XKeysymToKeycode(display, XStringToKeysym(name));
        if (code == 0)
            continue;
        XTestFakeKeyEvent(display, code, True, CurrentTime);
        XTestFakeKeyEvent(display, code, False, CurrentTime);
    }
    XFlush(display);
}

// A row of the slider section clicked (its field opens), a number (a name
// on the name row) typed over what it shows, and Return.
void typeIntoSliderRow(Display* display, std::mt19937& rng, int column, int row)
{
    static const char* const digits[] = {"0", "1", "2", "3", "4", "5", "6", "7", "8", "9"};
    static const char* const letters[] = {"a", "e", "k", "o", "r", "s", "v"};
    click(display, kRowX + kColumnStep * column, kSliderRowY[row]);
    std::this_thread::sleep_for(std::chrono::milliseconds(30));
    std::vector<const char*> keys;
    if (row == 3)
        for (int i = 0; i < 6; ++i)
            keys.push_back(letters[rng() % 7]);
    else
    {
        if (rng() % 4 == 0)
            keys.push_back("minus");
        keys.push_back(digits[rng() % 10]);
        keys.push_back(digits[rng() % 10]);
        keys.push_back("period");
        keys.push_back(digits[rng() % 10]);
    }
    keys.push_back("Return");
    typeKeys(display, keys);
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

bool driveEditor(AEffect* e, const std::atomic<bool>& running, double seconds)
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
    // typing: a field of the slider section may be open; the editor is not
    // closed under it.
    std::atomic<long> clicks {0};
    std::atomic<bool> typing {false};
    const auto editScreenFrom = Clock::now() + std::chrono::duration_cast<Clock::duration>(std::chrono::duration<double>(seconds / 2.0));
    std::thread clicker([&running, &clicks, &typing, editScreenFrom] {
        Display* own = XOpenDisplay(nullptr);
        if (own == nullptr)
            return;
        std::mt19937 rng(5);
        for (long action = 0; running.load(); ++action)
        {
            // Edit screen and back (the panels read every module), a
            // category, a preset of the open category, tempo sync; on the
            // main screen the slider section's edits: a tube dragged, RANDOM,
            // a value, range end or name typed (they write the record while
            // the host's threads replace it). The edit screen only in the
            // second half: under the sanitizer its refreshes after the host's
            // program changes fill the message thread for seconds, and the
            // clicks meant for the main screen would wait or land on the panels.
            const bool editScreenRound = Clock::now() >= editScreenFrom;
            const int column = int(rng() % 4);
            switch (action % 9)
            {
            case 0:
            case 2:
                if (editScreenRound)
                    click(own, kEditButtonX, kEditButtonY);
                break;
            case 3: click(own, kCategoryX, kFirstRowY + kRowHeight * int(rng() % 12)); break;
            case 4: click(own, kPresetX, kFirstRowY + kRowHeight * int(rng() % 8)); break;
            case 5: click(own, kTempoSyncX, kTempoSyncY); break;
            case 6:
            {
                const int x = kTubeX + kColumnStep * column;
                const int low = kTubeTop + kTubeHeight - 5 - int(rng() % 80);
                const int high = kTubeTop + 5 + int(rng() % 80);
                if (rng() % 2 == 0)
                    drag(own, x, low, high, 8);
                else
                    drag(own, x, high, low, 8);
                break;
            }
            case 7: click(own, kRandomX, kRandomY); break;
            case 8:
                typing.store(true);
                typeIntoSliderRow(own, rng, column, int(action / 9 % 4));
                break;
            default: break;
            }
            if (action % 9 != 1)
                ++clicks;
            std::this_thread::sleep_for(std::chrono::milliseconds(150));
            typing.store(false);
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
        if (now >= nextReopen && running.load() && !typing.load())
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
