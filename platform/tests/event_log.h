// A list of the events a control raised, as short texts, so a test compares a whole
// sequence in one assertion.
#pragma once

#include <QString>
#include <string>
#include <vector>

#include "platform/mouse_events.h"

namespace umbrane::testing {

using EventLog = std::vector<std::string>;

// Records MouseDown/MouseUp/MouseMove/Click/DblClick/LostCapture as "down 1 (x,y)",
// "click", "lost 1", ...
inline void RecordMouseEvents(MouseEvents& events, EventLog& log) {
  auto text = [](const char* name, int button, float x, float y) {
    return std::string(name) + " " + std::to_string(button) + " (" +
           QString::number(x).toStdString() + "," + QString::number(y).toStdString() + ")";
  };
  events.MouseDown = [&log, text](int b, int, float x, float y) { log.push_back(text("down", b, x, y)); };
  events.MouseUp = [&log, text](int b, int, float x, float y) { log.push_back(text("up", b, x, y)); };
  events.MouseMove = [&log, text](int b, int, float x, float y) { log.push_back(text("move", b, x, y)); };
  events.Click = [&log] { log.push_back("click"); };
  events.DblClick = [&log] { log.push_back("dblclick"); };
  events.LostCapture = [&log](int buttons) { log.push_back("lost " + std::to_string(buttons)); };
}

}  // namespace umbrane::testing
