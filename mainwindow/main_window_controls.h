#pragma once
// Every control kind the main window is built from.
#include "platform/drop_down_list.h"
#include "platform/label.h"
#include "platform/option_button.h"
#include "platform/picture_box.h"
#include "platform/scroll_bar.h"
#include "platform/ss_command.h"
#include "platform/ss_frame.h"
#include "platform/ss_panel.h"
#include "platform/ss_ribbon.h"
#include "platform/text_box.h"
#include "platform/units.h"
