// A small GUI host: loads the plug-in, opens its editor in a plain X window
// and runs the editor's idle loop for a while, so the window can be looked at
// or photographed under Xvfb.

#include <X11/Xlib.h>

#include <pthread.h>
#include <signal.h>

#include <atomic>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <functional>
#include <string>
#include <thread>
#include <vector>

#include "PluginHost.h"

namespace
{
// SIGTERM or SIGINT ends the loop early and the editor is still closed
// properly; SIGUSR1 makes the host automate while the editor is open. All
// stay blocked in every thread (the plug-in's threads inherit the mask) and
// the loop collects them, whatever handlers get installed.
sigset_t hostSignals()
{
    sigset_t set;
    sigemptyset(&set);
    sigaddset(&set, SIGTERM);
    sigaddset(&set, SIGINT);
    sigaddset(&set, SIGUSR1);
    return set;
}

// The signal waiting, or 0.
int pendingSignal()
{
    const sigset_t set = hostSignals();
    const timespec now {0, 0};
    const int signal = sigtimedwait(&set, nullptr, &now);
    return signal > 0 ? signal : 0;
}

// Real hosts keep running on X errors; the framework raises some under a
// bare server without a window manager, and Xlib's default would exit.
int reportXError(Display* display, XErrorEvent* error)
{
    char text[256] = {};
    XGetErrorText(display, error->error_code, text, sizeof(text) - 1);
    std::fprintf(stderr, "X error ignored: %s (request %d)\n", text, int(error->request_code));
    return 0;
}

// A desktop's window manager creates these atoms; a bare server (Xvfb) has
// none of them. The framework looks them up only if they exist, and without
// them it names None as the property when it sets the window's protocols and
// at every check of whether the window is minimised: a BadAtom each time.
// Created before the plug-in opens its own connection, they make those
// checks find no state, as on a desktop before the manager sets one.
void createWindowManagerAtoms(Display* display)
{
    static const char* const names[] = {"WM_STATE", "WM_CHANGE_STATE", "WM_PROTOCOLS", "WM_DELETE_WINDOW",
                                        "WM_TAKE_FOCUS", "_NET_WM_PING"};
    for (const char* name : names)
        XInternAtom(display, name, False);
}

void usage()
{
    std::fprintf(stderr, "usage: korvane-guihost BUNDLE [--seconds S] [--program N] [--param I=V]... [--cc C=V]...\n"
                         "                       [--play sine:FREQ:AMP] [--close editor|unload]\n"
                         "Opens the editor in an X window for S seconds (default 5), or until SIGTERM.\n"
                         "At the end the host closes the editor and unloads; with --close unload it\n"
                         "unloads with the editor still open, as a careless host does.\n"
                         "--play feeds a stereo sine through the plug-in on a second thread at real-time pace.\n"
                         "Each edit the plug-in reports (begin, automate, end) is printed as it comes. On SIGUSR1\n"
                         "the host sets the --param values again and, without --play, sends each MIDI\n"
                         "controller C with value V (channel 1) in one silent block.\n");
}

struct Sine
{
    double frequency = 0.0;
    float amplitude = 0.0f;
};

bool parseSine(const std::string& text, Sine& sine)
{
    double f = 0.0, a = 0.0;
    if (std::sscanf(text.c_str(), "sine:%lf:%lf", &f, &a) != 2 || !(f > 0.0) || !std::isfinite(a))
        return false;
    sine = {f, float(a)};
    return true;
}

// Blocks as an audio thread sends them, one every block length, until told to stop.
void play(PluginHost& host, Sine sine, const std::atomic<bool>& running)
{
    constexpr int kFrames = 512;
    constexpr double kRate = 44100.0;
    std::vector<float> inL(kFrames), inR(kFrames), outL(kFrames), outR(kFrames);
    float* in[2] = {inL.data(), inR.data()};
    float* out[2] = {outL.data(), outR.data()};
    double phase = 0.0;
    const double step = 2.0 * M_PI * sine.frequency / kRate;
    auto next = std::chrono::steady_clock::now();
    while (running.load())
    {
        for (int i = 0; i < kFrames; ++i)
        {
            inL[size_t(i)] = inR[size_t(i)] = sine.amplitude * float(std::sin(phase));
            phase = std::fmod(phase + step, 2.0 * M_PI);
        }
        host.process(in, out, kFrames);
        next += std::chrono::duration_cast<std::chrono::steady_clock::duration>(std::chrono::duration<double>(kFrames / kRate));
        std::this_thread::sleep_until(next);
    }
}
}

int main(int argc, char** argv)
{
    if (argc < 2)
    {
        usage();
        return 2;
    }
    const std::string bundle = argv[1];
    double seconds = 5.0;
    int program = -1;
    std::vector<std::pair<int, float>> params;
    std::vector<MidiEventSpec> controllers;
    bool playing = false;
    bool closeEditorFirst = true;
    Sine sine;
    for (int i = 2; i < argc; ++i)
    {
        const std::string arg = argv[i];
        if (i + 1 >= argc)
        {
            usage();
            return 2;
        }
        const std::string value = argv[++i];
        if (arg == "--seconds")
            seconds = std::atof(value.c_str());
        else if (arg == "--program")
            program = std::atoi(value.c_str());
        else if (arg == "--param" && value.find('=') != std::string::npos)
            params.emplace_back(std::atoi(value.c_str()), float(std::atof(value.c_str() + value.find('=') + 1)));
        else if (arg == "--cc" && value.find('=') != std::string::npos)
        {
            MidiEventSpec cc;
            cc.bytes[0] = 0xB0;
            cc.bytes[1] = uint8_t(std::atoi(value.c_str()) & 0x7F);
            cc.bytes[2] = uint8_t(std::atoi(value.c_str() + value.find('=') + 1) & 0x7F);
            controllers.push_back(cc);
        }
        else if (arg == "--play" && parseSine(value, sine))
            playing = true;
        else if (arg == "--close" && (value == "editor" || value == "unload"))
            closeEditorFirst = value == "editor";
        else
        {
            usage();
            return 2;
        }
    }

    const sigset_t blocked = hostSignals();
    pthread_sigmask(SIG_BLOCK, &blocked, nullptr);
    XInitThreads();
    XSetErrorHandler(reportXError);
    Display* display = XOpenDisplay(nullptr);
    if (display == nullptr)
    {
        std::fprintf(stderr, "cannot open the X display\n");
        return 1;
    }
    createWindowManagerAtoms(display);

    PluginHost host;
    if (!host.load(bundle))
    {
        std::fprintf(stderr, "cannot load %s: %s\n", bundle.c_str(), host.error().c_str());
        XCloseDisplay(display);
        return 1;
    }
    if ((host.effect()->flags & effFlagsHasEditor) == 0)
    {
        std::fprintf(stderr, "the plug-in has no editor\n");
        return 1;
    }
    host.reportEdits = true;
    host.resume();
    if (program >= 0)
        host.setProgram(program);
    for (const auto& [index, value] : params)
        host.setParam(index, value);

    ERect* rect = nullptr;
    host.dispatch(effEditGetRect, 0, 0, &rect);
    const int width = rect != nullptr ? rect->right - rect->left : 0;
    const int height = rect != nullptr ? rect->bottom - rect->top : 0;
    std::printf("editor rect %dx%d\n", width, height);
    std::fflush(stdout);
    if (width <= 0 || height <= 0)
        return 1;

    const int screen = DefaultScreen(display);
    const Window window = XCreateSimpleWindow(display, RootWindow(display, screen), 0, 0, unsigned(width),
                                              unsigned(height), 0, BlackPixel(display, screen), BlackPixel(display, screen));
    XStoreName(display, window, "Korvane");
    XSelectInput(display, window, StructureNotifyMask | ExposureMask);
    XMapWindow(display, window);
    XMoveWindow(display, window, 0, 0);
    XSync(display, False);

    const auto opened = host.dispatch(effEditOpen, 0, 0, reinterpret_cast<void*>(window));
    std::printf("effEditOpen returned %d\n", int(opened));
    std::fflush(stdout);

    std::atomic<bool> running {true};
    std::thread player;
    if (playing)
        player = std::thread(play, std::ref(host), sine, std::cref(running));

    // Host automation and MIDI while the editor is open: nothing of it is reported back.
    auto automate = [&] {
        for (const auto& [index, value] : params)
            host.setParam(index, value);
        const bool send = !playing && !controllers.empty();
        if (send)
        {
            host.sendMidi(controllers);
            std::vector<float> silence(512, 0.0f);
            float* io[2] = {silence.data(), silence.data()};
            host.process(io, io, 512);
        }
        std::printf("automated %zu parameter(s), sent %zu controller(s)\n", params.size(), send ? controllers.size() : 0);
        std::fflush(stdout);
    };

    const auto end = std::chrono::steady_clock::now() + std::chrono::duration<double>(seconds);
    for (;;)
    {
        const int signal = pendingSignal();
        if (signal == SIGUSR1)
            automate();
        else if (signal != 0 || std::chrono::steady_clock::now() >= end)
            break;
        while (XPending(display) > 0)
        {
            XEvent event;
            XNextEvent(display, &event);
        }
        host.dispatch(effEditIdle);
        std::this_thread::sleep_for(std::chrono::milliseconds(20));
    }

    // What the window left selected, for the tests that type into it.
    std::printf("program %d\n", int(host.dispatch(effGetProgram)));
    if (closeEditorFirst)
        host.dispatch(effEditClose);
    running.store(false);
    if (player.joinable())
        player.join();
    host.suspend();
    host.unload();
    XDestroyWindow(display, window);
    XCloseDisplay(display);
    std::printf("closed OK\n");
    return 0;
}
