// messagetext::NameInMessage for code that may see no Qt header, such as the tools of the
// GUI-free libraries: a name held as bytes, spelt the same way, as UTF-8.
#pragma once

#include <string>
#include <string_view>

namespace messagetext {

std::string NameInMessageBytes(std::string_view name);

}  // namespace messagetext
