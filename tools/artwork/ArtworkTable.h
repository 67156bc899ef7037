#pragma once
// Every PNG of the editor: how its frames are arranged (the image-strip
// control's layout codes), how many there are and the size of one frame.
// The generator draws from this table and the tests check the bundle by it.

#include <cstddef>

struct ArtworkEntry
{
    const char* file;
    int layout;
    int frames;
    int frameWidth;
    int frameHeight;
};

inline constexpr ArtworkEntry kArtwork[] = {
    {"main_background.png", 0, 1, 730, 460},
    {"edit_screen_background.png", 0, 1, 730, 460},
    {"scrollbar-handle.png", 0, 1, 10, 24},
    {"tube.png", 4, 43, 22, 180},
    {"midi-learn-led.png", 0, 1, 24, 6},
    {"1_on.png", 2, 2, 170, 16},
    {"2_on.png", 2, 2, 170, 16},
    {"3_on.png", 2, 2, 170, 16},
    {"4_on.png", 2, 2, 170, 16},
    {"5_on.png", 2, 2, 170, 16},
    {"6_on.png", 2, 2, 170, 16},
    {"7_on.png", 2, 2, 170, 16},
    {"8_on.png", 2, 2, 170, 16},
    {"clip_button.png", 1, 2, 20, 12},
    {"preset_editor_on.png", 2, 2, 44, 16},
    {"small_button_on.png", 2, 2, 36, 16},
    {"midi-button.png", 1, 3, 40, 18},
    {"blank_logo.png", 1, 1, 170, 44},
    {"about-box.png", 1, 1, 240, 130},
    {"scrollbar-arrow-up.png", 2, 2, 14, 7},
    {"scrollbar-arrow-down.png", 2, 2, 14, 7},
    {"L_on.png", 2, 2, 16, 14},
    {"R_on.png", 2, 2, 16, 14},
    {"main_label_source.png", 0, 1, 60, 10},
    {"main_label_process.png", 0, 1, 60, 10},
    {"main_label_mod.png", 0, 1, 60, 10},
    {"note_label_frequency.png", 0, 1, 94, 11},
    {"dest_modamp.png", 0, 1, 94, 11},
    {"proc_label_holdtime.png", 0, 1, 94, 11},
    {"proc_label_cutoffslope.png", 0, 1, 94, 10},
    {"proc_label_lofreqhifreq.png", 0, 1, 94, 10},
    {"proc_label_semitones.png", 0, 1, 94, 10},
    {"proc_label_time.png", 0, 1, 94, 10},
    {"proc_label_timeconthresh.png", 0, 1, 94, 10},
    {"phase_ophase_label.png", 0, 1, 38, 10},
    {"phase_lfomod_label.png", 0, 1, 38, 10},
    {"phase_ms_interval_label.png", 0, 1, 38, 12},
    {"proc_text_hz.png", 0, 1, 12, 9},
    {"proc_text_ms.png", 0, 1, 14, 9},
    {"proc_text_percent.png", 0, 1, 10, 10},
    {"proc_text_q.png", 0, 1, 10, 9},
    {"proc_text_st.png", 0, 1, 14, 10},
    {"proc_text_nd.png", 0, 1, 14, 10},
    {"proc_text_rd.png", 0, 1, 14, 10},
    {"proc_text_th.png", 0, 1, 14, 10},
    {"mod_text_percent.png", 0, 1, 10, 10},
    {"output_label.png", 0, 1, 28, 12},
    {"output_text_percent.png", 0, 1, 10, 12},
};

inline constexpr size_t kArtworkCount = sizeof(kArtwork) / sizeof(kArtwork[0]);

// Whole strip size: stacked layouts grow downwards, side-by-side ones rightwards.
constexpr int artworkWidth(const ArtworkEntry& e) { return e.layout == 3 || e.layout == 4 ? e.frameWidth * e.frames : e.frameWidth; }
constexpr int artworkHeight(const ArtworkEntry& e) { return e.layout == 1 || e.layout == 2 ? e.frameHeight * e.frames : e.frameHeight; }

// Colours the tests look for on screen.
namespace ArtworkColours
{
inline constexpr unsigned kTopBar = 0xff181c22;
inline constexpr unsigned kMainPanel = 0xff262c34;
inline constexpr unsigned kBrowserPanel = 0xffecf0e8;
inline constexpr unsigned kFrame = 0xff5a646e;
inline constexpr unsigned kSliderPanel = 0xff38404c;
inline constexpr unsigned kEditPanel = 0xff46505f;
inline constexpr unsigned kEditPanelFrame = 0xff2896c8;
inline constexpr unsigned kTubeGlass = 0xffc8dce6;
inline constexpr unsigned kTubeFill = 0xff30c070;
// Behind the slider section's number and name rows, and behind the description.
inline constexpr unsigned kSliderRowBox = 0xff96a2b0;
inline constexpr unsigned kDescriptionBox = 0xffd8e0e8;
}
