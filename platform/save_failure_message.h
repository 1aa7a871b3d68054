// What a window says when a save failed. "保存できませんでした。" alone leaves the user
// guessing what to change; where the system's code of the failed step names a cause a user
// can act on (a full disk or quota, the file-size limit, a missing permission, a read-only
// file system, a loop of links), the message says it in Japanese, and any other code gives
// the system's own words. The save's own refusals (a target that is not a regular file, a
// loop of links, another user's link, a folder no file may be made in, a target replaced
// while it was saved; safefile/save_refusal.h) each say why in Japanese too.
// GUI-free: the windows show the text, this only makes it.
#pragma once

#include <QString>

namespace umbrane {

// The reason for `systemError` (an errno value, or a save's negative SaveRefusal) as a
// sentence to show under the headline; empty for 0, which names no failure.
QString SaveFailureReason(int systemError);

// `headline`, and on the next line the reason when there is one.
QString SaveFailureMessage(const QString& headline, int systemError);

// The windows' message for a file they could not save: "保存できませんでした。" and its reason.
QString SaveFailedMessage(int systemError);

}  // namespace umbrane
