// line-data-tool: the building-line editor's line-data reader and writer from the command
// line, for checking them on files from elsewhere.
//
//   line-data-tool roundtrip IN OUT   reads IN into empty tables as the editor reads a file
//                                     and writes OUT as the editor saves one
//   line-data-tool sample N OUT       writes the editor's sample set N (1 or 2)
//
// Exit 0 on success, and after `--help` has given the usage; 2 with the usage on standard
// error for a bad command line (commandline/usage.h), and with one line for a file the
// reader refuses (one it cannot read, with the reason, or one that holds no line data); 1
// when OUT cannot be written (it is then unchanged, also when it is not a regular file or
// may not be written) or the machine fails the run (no memory left). The lines end as every
// runner's do (commandline/one_line_end.h).
// IN and OUT are taken as the bytes given, which need not be valid text; an OUT that is a
// symbolic link stays one and the file it points to is written. A line names a file as
// messagetext::NameInMessage spells it, so a newline or a byte that is not UTF-8 in a name
// neither breaks the line nor reads as another name.

#include <QByteArray>
#include <QString>

#include <optional>
#include <stdexcept>
#include <string>

#include "commandline/file_failure_line.h"
#include "commandline/one_line_end.h"
#include "commandline/usage.h"
#include "core/bounded_file_reading.h"
#include "datafiles/line_data_file.h"
#include "datafiles/number_lines.h"
#include "messagetext/name_in_message_bytes.h"
#include "processstart/process_start.h"
#include "safefile/save_file_atomically.h"
#include "samples/sample_line_data.h"

namespace {

using umbrane::commandline::FileFailureLine;

// A command line or an IN the tool refuses; it exits 2.
class Refusal : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

// IN as the editor reads a line-data file (ReadLineDataFile), with the reason it was
// refused: the file cannot be read, or what it holds is no line data.
umbrane::LineDataRead ReadIn(const std::string& in) {
  umbrane::FileReadFailure failure = umbrane::FileReadFailure::kNone;
  int systemError = 0;
  const std::optional<std::string> text =
      umbrane::ReadBoundedFile(in, umbrane::kLargestDataFile, &failure, &systemError);
  if (!text) {
    throw Refusal(FileFailureLine("cannot read", in,
                                  umbrane::FileReadFailureReason(failure, systemError, umbrane::kLargestDataFile)));
  }
  std::optional<umbrane::LineDataRead> read = umbrane::ReadLineDataText(*text);
  if (!read) {
    throw Refusal(messagetext::NameInMessageBytes(in) +
                  " holds no line data: its first two lines are not the north angle and the photo box's four numbers");
  }
  return std::move(*read);
}

// Loads what was read into empty tables and saves it as the editor's writer writes it.
int Write(const umbrane::LineDataRead& read, const std::string& out) {
  const umbrane::LineDataModel model = umbrane::ModelOf(read);
  const std::string bytes = umbrane::WriteLineDataText(model.header, *model.buildings, *model.walls);
  QString failure;
  if (!safefile::SaveFileAtomicallyAtPathBytes(QByteArray(out.data(), static_cast<qsizetype>(out.size())),
                                              QByteArray(bytes.data(), static_cast<qsizetype>(bytes.size())),
                                              &failure)) {
    // The save's own words name the file it could not write (the one a link leads to, where
    // OUT is a link) and say why.
    throw umbrane::commandline::ResultsNotWritten(failure.toStdString());
  }
  return 0;
}

constexpr umbrane::commandline::Usage kUsage{
    "line-data-tool", "usage: line-data-tool roundtrip IN OUT | line-data-tool sample 1|2 OUT\n"};

int Run(char** argv) {
  const std::string command = argv[1];
  const std::string out = argv[3];
  if (command == "roundtrip") return Write(ReadIn(argv[2]), out);
  if (command == "sample") {
    const std::string set = argv[2];
    const std::optional<umbrane::LineDataRead> read =
        set == "1" || set == "2" ? umbrane::ReadSampleLineData(set[0] - '0') : std::nullopt;
    if (!read) throw Refusal("no sample set " + messagetext::NameInMessageBytes(set) + " (there are sets 1 and 2)");
    return Write(*read, out);
  }
  return umbrane::commandline::RefuseUnknown(kUsage, "command", command);
}

}  // namespace

int main(int argc, char** argv) {
  // A file-size limit then fails the save, which leaves OUT as it was, instead of killing
  // the tool halfway; and no file the tool opens takes the number of a closed standard
  // stream, where a message would be written into it.
  processstart::PrepareProcess();
  if (const auto answered = umbrane::commandline::AnswerCommandLine(kUsage, argc, argv, {}, {3, 3})) return *answered;
  // The save is all or nothing, so memory that runs out leaves OUT as it was.
  return umbrane::commandline::RunToOneLine<Refusal>("line-data-tool", [argv] { return Run(argv); },
                                                 "not enough memory; nothing was written");
}
