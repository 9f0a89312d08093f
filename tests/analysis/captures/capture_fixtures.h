#pragma once
// Small captures of every layout the readers know, written the way each
// program writes them, with the figures worked out by hand. Their frame
// times are chosen so that the frame rates come out round: 10 ms is 100 FPS,
// 12.5 ms 80, 20 ms 50, 25 ms 40, 40 ms 25.

#include <ostream>
#include <string>
#include <vector>

#include "analysis/captures/capture_model.h"

namespace korvale::test {

// A run's name, its frames with a frame time and those without.
struct ExpectedRun {
    std::string name;
    std::int64_t frames;
    std::int64_t withoutValue;
};

// Figures of the default run as their texts; "-" for none.
struct ExpectedFigures {
    std::string average, minimum, maximum, median, p1, p01, low1, low01;
    std::int64_t stutterFrames;
};

struct CaptureFixture {
    const char* name;
    std::string text;
    std::string frameTimeColumn;  // empty for the layout's own
    CaptureLayout layout;
    std::string chosenColumn;
    std::vector<ExpectedRun> runs;
    size_t defaultRun;
    ExpectedFigures pooled;
    bool endsEarly = false;
};
// Names a case in a test's output, where gtest would print its bytes.
inline void PrintTo(const CaptureFixture& fixture, std::ostream* out) { *out << fixture.name; }

// PresentMon 2.3.1 on: a byte-order mark, two processes interleaved, the
// desktop compositor with more frames than the game, "NA", a frame dropped
// (0.0 in the display column) and no break after the last line.
inline const std::string kCurrentLayout =
    "\xEF\xBB\xBF"
    "Application,ProcessID,SwapChainAddress,PresentRuntime,TimeInSeconds,MsBetweenPresents,"
    "MsBetweenDisplayChange,MsBetweenAppStart\n"
    "game.exe,100,0x1A,DXGI,0.0,10.0,10.0,12.5\n"
    "dwm.exe,50,0x2B,DXGI,0.0,16.0,16.0,16.0\n"
    "game.exe,100,0x1A,DXGI,0.01,20.0,NA,20.0\n"
    "dwm.exe,50,0x2B,DXGI,0.016,16.0,16.0,16.0\n"
    "game.exe,100,0x1A,DXGI,0.03,NA,30.0,NA\n"
    "dwm.exe,50,0x2B,DXGI,0.032,16.0,16.0,16.0\n"
    "dwm.exe,50,0x2B,DXGI,0.048,16.0,16.0,16.0\n"
    "game.exe,100,0x1A,DXGI,0.04,10.0,0.0,7.5";

// PresentMon 1.x names its columns in lower case from 1.7 on; the second
// frame was dropped, so its display change reads 0. CR LF breaks.
inline const std::string kVersion1Layout =
    "Application,ProcessID,SwapChainAddress,Runtime,SyncInterval,PresentFlags,Dropped,TimeInSeconds,"
    "msInPresentAPI,msBetweenPresents,AllowsTearing,PresentMode,msBetweenDisplayChange\r\n"
    "app.exe,7,0x0000000000000001,DXGI,1,0,0,0.1,0.1,12.5000,0,Hardware: Legacy Flip,12.5000\r\n"
    "app.exe,7,0x0000000000000001,DXGI,1,0,1,0.2,0.1,7.5000,0,Hardware: Legacy Flip,0.0000\r\n"
    "app.exe,7,0x0000000000000001,DXGI,1,0,0,0.3,0.1,20.0000,0,Hardware: Legacy Flip,27.5000\r\n";

// PresentMon 2.0 to 2.3.0: FrameTime and the CPUStartQPC time axis; two
// swap chains of one process are two runs of the same name.
inline const std::string kVersion2Layout =
    "Application,ProcessID,SwapChainAddress,PresentRuntime,CPUStartQPC,FrameTime,CPUBusy,CPUWait,GPULatency\n"
    "app.exe,9,0x10,DXGI,1000,25.0,20.0,5.0,1.0\n"
    "app.exe,9,0x20,DXGI,1100,40.0,30.0,10.0,1.0\n"
    "app.exe,9,0x10,DXGI,2000,25.0,20.0,5.0,1.0\n"
    "app.exe,9,0x10,DXGI,3000,50.0,45.0,5.0,1.0\n";

// PresentMon 2.0.0 writes no FrameTime: it is CPUBusy + CPUWait.
inline const std::string kVersion200Layout =
    "Application,ProcessID,SwapChainAddress,PresentRuntime,CPUStartQPC,CPUBusy,CPUWait,GPULatency\n"
    "app.exe,9,0x10,DXGI,1000,8.0,2.0,1.0\n"
    "app.exe,9,0x10,DXGI,2000,15.0,NA,1.0\n"
    "app.exe,9,0x10,DXGI,3000,35.5,4.5,1.0\n";

// The PresentMon app's capture: the current columns, CPUStartTime, sensors.
// One frame stutters: 100 ms against an average of 28.
inline const std::string kAppCapture =
    "Application,ProcessID,SwapChainAddress,PresentRuntime,TimeInSeconds,MsBetweenPresents,"
    "MsBetweenDisplayChange,CPUStartTime,MsBetweenAppStart,GPUPower,GPUTemperature,CPUUtilization\n"
    "r5.exe,18660,0x1F7,DXGI,0,10.0000,10.0000,0,10.0000,53.7450,86.0000,55.5077\n"
    "r5.exe,18660,0x1F7,DXGI,0.01,10.0000,10.0000,10.0,10.0000,54.0000,86.0000,NA\n"
    "r5.exe,18660,0x1F7,DXGI,0.02,100.0000,100.0000,20.0,100.0000,54.0000,86.0000,55.0000\n"
    "r5.exe,18660,0x1F7,DXGI,0.12,10.0000,10.0000,120.0,10.0000,54.0000,87.0000,55.0000\n"
    "r5.exe,18660,0x1F7,DXGI,0.13,10.0000,10.0000,130.0,10.0000,54.0000,87.0000,55.0000\n";

// FrameView: the system beside each frame, the process in the 7th column.
inline const std::string kFrameViewLog =
    "Application,GPU,CPU,Resolution,Runtime,AllowsTearing,ProcessID,SwapChainAddress,SyncInterval,PresentFlags,"
    "PresentMode,Dropped,TimeInSeconds,MsBetweenPresents,MsBetweenDisplayChange,GPU0Clk(MHz),CPUUtil(%)\n"
    "AlanWake2.exe,NVIDIA GeForce RTX 4060 Ti,12th Gen Intel(R) Core(TM) i7-12700,3840x2160,D3D12,1,11720,"
    "0x000001610132BAA0,0,512,Hardware Composed: Independent Flip,0,0.000,40.000,40.000,2774,32\n"
    "AlanWake2.exe,NVIDIA GeForce RTX 4060 Ti,12th Gen Intel(R) Core(TM) i7-12700,3840x2160,D3D12,1,11720,"
    "0x000001610132BAA0,0,512,Hardware Composed: Independent Flip,0,0.040,10.000,10.000,2774,32\n";

// CapFrameX: two runs of one game; the frame times as JSON numbers, one of them an integer.
inline const std::string kCapFrameX = R"({
  "Hash": "DF7C",
  "Info": {"ProcessName": "Judgment.exe", "GameName": "Judgment", "GPU": "NVIDIA GeForce GTX 1070",
           "Comment": "1440p ultra", "GpuCount": null},
  "Runs": [
    {"Hash": "3A41", "CaptureData": {"TimeInSeconds": [0, 0.01], "MsBetweenPresents": [10.0, 20],
                                     "Dropped": [false, false]},
     "SensorData2": {"MeasureTime": {"Name": "MeasureTime", "Type": "Time", "Values": [0.1]}}},
    {"Hash": "3A42", "CaptureData": {"MsBetweenPresents": [25.0, 25.0, 50.0], "MsBetweenDisplayChange": [25, 0, 50]}}
  ]
})";

inline std::vector<CaptureFixture> CaptureFixtures() {
    using L = CaptureLayout;
    return {
        {"current layout",
         kCurrentLayout,
         "",
         L::PresentMonCurrent,
         "MsBetweenPresents",
         {{"game.exe (100)", 3, 1}, {"dwm.exe (50)", 4, 0}},
         0,
         // 10, 20, 10 ms: 3 frames in 40 ms.
         {"75", "50", "100", "100", "50", "50", "50", "50", 0}},
        {"current layout, display column",
         kCurrentLayout,
         "msbetweendisplaychange",
         L::PresentMonCurrent,
         "MsBetweenDisplayChange",
         {{"game.exe (100)", 2, 2}, {"dwm.exe (50)", 4, 0}},
         0,
         // 10 and 30 ms; NA and the dropped frame's 0.0 are no values.
         {"50", "33.3333333333333", "100", "100", "33.3333333333333", "33.3333333333333", "33.3333333333333",
          "33.3333333333333", 0}},
        {"current layout, app start",
         kCurrentLayout,
         "MsBetweenAppStart",
         L::PresentMonCurrent,
         "MsBetweenAppStart",
         {{"game.exe (100)", 3, 1}, {"dwm.exe (50)", 4, 0}},
         0,
         // 12.5, 20, 7.5 ms.
         {"75", "50", "133.333333333333", "80", "50", "50", "50", "50", 0}},
        {"version 1 layout",
         kVersion1Layout,
         "",
         L::PresentMon1,
         "msBetweenPresents",
         {{"app.exe (7)", 3, 0}},
         0,
         {"75", "50", "133.333333333333", "80", "50", "50", "50", "50", 0}},
        {"version 1 layout, dropped frame",
         kVersion1Layout,
         "MsBetweenDisplayChange",
         L::PresentMon1,
         "msBetweenDisplayChange",
         {{"app.exe (7)", 2, 1}},
         0,
         {"50", "36.3636363636364", "80", "80", "36.3636363636364", "36.3636363636364", "36.3636363636364",
          "36.3636363636364", 0}},
        {"version 2 layout",
         kVersion2Layout,
         "",
         L::PresentMon2,
         "FrameTime",
         {{"app.exe (9)", 3, 0}, {"app.exe (9)", 1, 0}},
         0,
         // Both swap chains pooled: 25, 40, 25, 50 ms.
         {"28.5714285714286", "20", "40", "40", "20", "20", "20", "20", 0}},
        {"version 2.0.0 layout",
         kVersion200Layout,
         "",
         L::PresentMon2,
         "CPUBusy + CPUWait",
         {{"app.exe (9)", 2, 1}},
         0,
         // 8 + 2 and 35.5 + 4.5 ms; the NA part leaves a frame without value.
         {"40", "25", "100", "100", "25", "25", "25", "25", 0}},
        {"PresentMon app capture",
         kAppCapture,
         "",
         L::PresentMonApp,
         "MsBetweenPresents",
         {{"r5.exe (18660)", 5, 0}},
         0,
         {"35.7142857142857", "10", "100", "100", "10", "10", "10", "10", 1}},
        {"FrameView log",
         kFrameViewLog,
         "",
         L::FrameView,
         "MsBetweenPresents",
         {{"AlanWake2.exe (11720)", 2, 0}},
         0,
         {"40", "25", "100", "100", "25", "25", "25", "25", 0}},
        {"CapFrameX, two runs",
         kCapFrameX,
         "",
         L::CapFrameX,
         "MsBetweenPresents",
         {{"Judgment.exe run 1", 2, 0}, {"Judgment.exe run 2", 3, 0}},
         1,
         // 10, 20, 25, 25, 50 ms: 5 frames in 130 ms.
         {"38.4615384615385", "20", "100", "40", "20", "20", "20", "20", 0}},
        {"CapFrameX, display column",
         kCapFrameX,
         "MsBetweenDisplayChange",
         L::CapFrameX,
         "MsBetweenDisplayChange",
         {{"Judgment.exe run 1", 0, 0}, {"Judgment.exe run 2", 2, 1}},
         1,
         {"26.6666666666667", "20", "40", "40", "20", "20", "20", "20", 0}},
        {"current layout cut in its last row",
         kCurrentLayout.substr(0, kCurrentLayout.rfind(",0.04,")),
         "",
         L::PresentMonCurrent,
         "MsBetweenPresents",
         {{"game.exe (100)", 2, 2}, {"dwm.exe (50)", 4, 0}},
         0,
         {"66.6666666666667", "50", "100", "100", "50", "50", "50", "50", 0}},
        {"version 1 layout cut in a number",
         kVersion1Layout.substr(0, kVersion1Layout.rfind("20.0000,0") + 2),
         "",
         L::PresentMon1,
         "msBetweenPresents",
         {{"app.exe (7)", 3, 0}},
         0,
         // The last frame time reads "20".
         {"75", "50", "133.333333333333", "80", "50", "50", "50", "50", 0}},
        {"CapFrameX cut in its second run",
         kCapFrameX.substr(0, kCapFrameX.find("25.0, 50.0")),
         "",
         L::CapFrameX,
         "MsBetweenPresents",
         {{"Judgment.exe run 1", 2, 0}, {"Judgment.exe run 2", 1, 0}},
         0,
         {"54.5454545454545", "40", "100", "50", "40", "40", "40", "40", 0},
         true},
    };
}

}  // namespace korvale::test
