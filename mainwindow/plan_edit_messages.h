#pragma once
// The texts the plan editing, project and picture commands show, and the one way they show
// a text that only needs its OK.

#include <QString>

#include "buildings/outline_edits.h"
#include "platform/dialogs.h"

namespace umbrane::plan_edit_messages {

inline constexpr const char* kTableFull = kBuildingTableFullMessage;
inline constexpr char kDamagedData[] = "データが壊れています。";
inline constexpr char kProtectedName[] = "このデータは保存できません。";
inline constexpr char kProjectExtension[] = "拡張子は dat または txt にして下さい。";
inline constexpr char kOverwriteProject[] = "同じファイル名があります上書きしますか？";
inline constexpr char kOverwritePicture[] = "既存ファイルに上書きしますか？";
inline constexpr char kPrintFailed[] = "印刷できませんでした。";

// The main window's caption; an open project's name follows it.
inline constexpr char kCaptionPrefix[] = "日照障害予測/";

inline void Tell(const char* text) { MsgBox(QString::fromUtf8(text)); }

}  // namespace umbrane::plan_edit_messages
