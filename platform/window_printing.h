// Printing a window: its client area with every child control (and the picture boxes'
// persistent images) rendered onto one page of the printer, at the top-left of the
// printable area, at the size it has on a 96 DPI screen, reduced to fit when the page is
// smaller. A QPrinter writing PDF works without any printer.
#pragma once

class QPrinter;
class QWidget;

namespace umbrane {

// False when the printer could not be started or the page not written.
bool PrintWindow(QWidget& window, QPrinter& printer);

}  // namespace umbrane
