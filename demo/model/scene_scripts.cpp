/*
 * Holds the two demos as constant tables with one row per scene and copies the chosen table,
 * column by column, into the script that the scene player reads. The introductions are kept apart
 * from the script and handed out by pointer.
 */
#include "demo/model/scene_scripts.h"

namespace umbrane {
namespace {

// Rows are filled by position, and the two panels differ in order: the message gives its width
// before its left edge, the hint its left edge before its width.
struct SceneRow {
  const char* message;
  std::int16_t duration;
  float messageWidth;
  float messageLeft;
  const char* focusText;
  float focusLeft;
  float focusWidth;
};

using SceneRows = std::array<SceneRow, kDemoSceneCount>;

// Demo 1 traces the roofs vertex by vertex (scene 2) and then the walls (scene 3).
constexpr SceneRows kDemo1Scenes = {{
    {"最初に３D画像を読み込みます。", 2, 400, -180, "", -230, 413},
    {"平面画像の高度、傾斜画像の高度をセットします。", 5, 450, -230, "必ずこの時、画像の高度を入力してください。", -200, 450},
    {"ビルの屋上をラインで結びます。", 37, 470, -250, "注意、この時、1つの屋上では、必ず終点は始点と一致させます。", -312, 621},
    {"ビルの側壁のラインを屋上から地上まで引きます。", 20, 450, -230, "注意、この時必ず屋上の点から地上まで引き、ラインは1本でもOK", -330, 653},
    {"「画像消去」ボタンで画像を消去し、描いたラインを確認します。", 5, 500, -280, "", -330, 653},
    {"「平面図表示」ボタンを押すと平面図を表示し、ビルの高さを表示します。", 5, 550, -330, "", -330, 653},
    {"確認ができたら「閉じる」ボタンを押します。", 5, 430, -210, "", -330, 653},
}};

// Demo 2 picks each roof with one double-click; its scene 3 has no message of its own.
constexpr SceneRows kDemo2Scenes = {{
    {"最初に３D画像を読み込みます。", 2, 400, -180, "", -230, 413},
    {"平面画像の高度、傾斜画像の高度をセットします。", 5, 450, -230, "必ずこの時、画像の高度を入力してください。", -200, 450},
    {"注意、ビルの屋上でダブルクリックします。", 36, 470, -250, "注意、ビルの屋上でダブルクリックします。", -312, 621},
    {"", 10, 450, -230, "ここでうまく屋上ラインと壁のラインが描けなかった時は手動で描きます。", -330, 653},
    {"「画像消去」ボタンで画像を消去し、描いたラインを確認します。", 10, 500, -280, "", -330, 653},
    {"「平面図表示」ボタンを押すと平面図を表示し、ビルの高さを表示します。", 5, 550, -330, "", -330, 653},
    {"確認ができたら「閉じる」ボタンを押します。", 5, 430, -210, "", -330, 653},
}};

// The entries are views of string literals, so they stay valid for the whole run.
constexpr std::array<std::string_view, kDemoIntroductionLineCount> kDemo1Introduction = {
    "このデモはGPS衛星の電波受信状況を周辺障害の影響",
    "を計算して行います。",
    "周辺障害の状況はGoogle Earthの3D画像を用いて作成",
    "します。この3D画像から障害物作成には屋上の輪郭と",
    "壁簿状況を線で結んで作成します。",
    "GPS衛星の電波受信状況は受信可能衛星数と。",
    "衛星の配置によるGDOPを用いて行います。",
};

constexpr std::array<std::string_view, kDemoIntroductionLineCount> kDemo2Introduction = {
    "このデモはデモー１同様にGPS衛星の電波受信状況を",
    "周辺障害の影響を計算して行います。",
    "違いはGoogle Earthの3D画像を用いて作成する",
    "障害物データの作成方法です。この場合はGoogle",
    "Earth 3D画像において屋上の境界がハッキリして",
    "いることが重要です。その他はデモー1と同じです",
    "",
};

// Entries 0 to 6 are all overwritten, so one demo's script can replace the other's without
// clearing; entries 7 to 10 are left alone.
void Fill(const SceneRows& rows, DemoScript& script) {
  for (int s = 0; s < kDemoSceneCount; ++s) {
    const SceneRow& row = rows[static_cast<std::size_t>(s)];
    script.mSceneMessage.Set(s, row.message);
    // A scene plays one step more than its duration, because the countdown includes 0. In scene 2,
    // demo 1's 37 gives 38 steps, reaching vertex slots 0 to 37, while demo 2's 36 gives 37 steps:
    // seven picks of five ticks and two ticks over. Changing a duration therefore changes how much
    // gets drawn.
    script.mSceneDuration.Set(s, row.duration);
    script.mSceneMessageWidth.Set(s, row.messageWidth);
    script.mSceneMessageLeft.Set(s, row.messageLeft);
    script.mSceneFocusText.Set(s, row.focusText);
    script.mSceneFocusLeft.Set(s, row.focusLeft);
    script.mSceneFocusWidth.Set(s, row.focusWidth);
  }
}

}  // namespace

void SetUpDemo1Script(DemoScript& script) { Fill(kDemo1Scenes, script); }
void SetUpDemo2Script(DemoScript& script) { Fill(kDemo2Scenes, script); }

// The result points at a constant with static storage, so the caller does not own it, but must
// check for null.
const std::array<std::string_view, kDemoIntroductionLineCount>* DemoIntroductionLines(int demo) {
  if (demo == 1) return &kDemo1Introduction;
  if (demo == 2) return &kDemo2Introduction;
  return nullptr;
}

}  // namespace umbrane
